#pragma once
// Joysticks for tests: the devices and positions the test puts in.
#include <set>
#include <vector>

#include "Joystick.h"

namespace kx::input {

// Force feedback that records every call as a line of text: "<effect> start", "<effect> stop",
// "<effect> power <p>", "<effect> period <ms>", "<effect> force <x> <y>", "autocentre on|off".
class FakeHaptic : public Haptic {
 public:
  std::set<EffectType> unsupported;      // create() refuses these types
  std::vector<EffectDefinition> effects;  // created, by handle
  std::vector<std::string> calls;

  // The calls naming `effect` ("" every call), in order.
  std::vector<std::string> callsOf(const std::string& effect) const;

  int create(const EffectDefinition& effect) override;
  void start(int handle) override { record(handle, "start"); }
  void stop(int handle) override { record(handle, "stop"); }
  void setPower(int handle, int32_t power) override;
  void setPeriod(int handle, int32_t periodMs) override;
  void setForce(int handle, int32_t x, int32_t y) override;
  void setAutoCentre(bool on) override { calls.push_back(on ? "autocentre on" : "autocentre off"); }

 private:
  void record(int handle, const std::string& what);
};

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

  // Force feedback of device 0 (not owned); null: none.
  FakeHaptic* haptic = nullptr;
  std::unique_ptr<Haptic> openHaptic(int device) override;
};

}  // namespace kx::input
