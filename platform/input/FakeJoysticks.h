#pragma once
// Joysticks for tests: the devices and positions the test puts in.
#include <vector>

#include "Joystick.h"

namespace kx::input {

class FakeJoysticks : public Joysticks {
 public:
  struct Device {
    DeviceCaps caps;
    DevicePosition position;
    bool readable = true;  // false: read() fails
  };
  std::vector<Device> devices;
  int reads = 0;           // read() calls

  // Adds a device with the usual 0 .. 65535 ranges and centred axes; returns its number.
  int add(const std::string& name, int32_t axes, uint32_t caps);

  int count() override { return static_cast<int>(devices.size()); }
  bool capabilities(int device, DeviceCaps& caps) override;
  bool read(int device, DevicePosition& position) override;
};

}  // namespace kx::input
