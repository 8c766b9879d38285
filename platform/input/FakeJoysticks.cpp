#include "FakeJoysticks.h"

namespace kx::input {

int FakeJoysticks::add(const std::string& name, int32_t axes, uint32_t caps) {
  Device d;
  d.caps.name = name;
  d.caps.axes = axes;
  d.caps.caps = caps;
  devices.push_back(d);
  return count() - 1;
}

bool FakeJoysticks::capabilities(int device, DeviceCaps& caps) {
  if (device < 0 || device >= count()) return false;
  caps = devices[static_cast<size_t>(device)].caps;
  return true;
}

bool FakeJoysticks::read(int device, DevicePosition& position) {
  ++reads;
  if (device < 0 || device >= count() || !devices[static_cast<size_t>(device)].readable) {
    return false;
  }
  position = devices[static_cast<size_t>(device)].position;
  return true;
}

}  // namespace kx::input
