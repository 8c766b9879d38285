#pragma once
// Game controllers as the simulator's joystick code sees them: up to 16 devices, each with its
// capabilities and a position read of four axes (X, Y, Z, R), a point-of-view hat and buttons.
//
// Raw axis positions run 0 .. 65535 with the centre at 32768; the hat is in hundredths of a degree
// clockwise from forward (0, 4500, 9000 right, ... 31500) and kHatCentred when released. The layer
// applies no dead zone and no scaling: that is the caller's business.
#include <cstdint>
#include <memory>
#include <string>

#include "Haptic.h"

namespace kx::input {

inline constexpr int kMaxDevices = 16;

// Capability bits.
inline constexpr uint32_t kCapsZ = 1;    // a Z axis (throttle)
inline constexpr uint32_t kCapsR = 2;    // an R axis (rudder or twist)
inline constexpr uint32_t kCapsPov = 16; // a point-of-view hat

inline constexpr uint32_t kHatCentred = 65535;

struct AxisRange {
  uint32_t min = 0;
  uint32_t max = 65535;
};

struct DeviceCaps {
  std::string name;      // product name, UTF-8
  int32_t axes = 0;      // axes in use
  uint32_t caps = 0;     // kCapsZ | kCapsR | kCapsPov
  AxisRange x, y, z, r;
};

struct DevicePosition {
  uint32_t x = 32768, y = 32768, z = 32768, r = 32768;
  uint32_t pov = kHatCentred;
  uint32_t buttons = 0;  // bit n: button n + 1 pressed
};

class Joysticks {
 public:
  virtual ~Joysticks() = default;
  // Devices attached, at most kMaxDevices; numbered 0 .. count() - 1.
  virtual int count() = 0;
  // False when the device does not exist or cannot be opened.
  virtual bool capabilities(int device, DeviceCaps& caps) = 0;
  // The current position; false when the device cannot be read (it is gone).
  virtual bool read(int device, DevicePosition& position) = 0;
  // The device's force feedback; null when it has none.
  virtual std::unique_ptr<Haptic> openHaptic(int device) = 0;
};

// The devices SDL sees (its first four axes as X, Y, Z, R and its first hat).
std::unique_ptr<Joysticks> makeSdlJoysticks();

// SDL's hat bits (SDL_HAT_UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8) as hundredths of a degree.
uint32_t hatFromSdl(uint8_t bits);
// SDL's axis value -32768 .. 32767 as a raw position 0 .. 65535.
uint32_t axisFromSdl(int16_t value);

}  // namespace kx::input
