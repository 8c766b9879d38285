/*
 * Adapts SDL's joystick subsystem to the Joysticks interface. The constructor starts the subsystem
 * and the destructor closes every opened device before shutting it down. Devices are opened on
 * first use by joystick() and cached in open_, so capabilities, read and openHaptic share one
 * handle per index. read() polls SDL, then converts the axes, the first hat and up to 32 buttons
 * into a DevicePosition.
 */
#include <SDL.h>

#include <array>

#include "Joystick.h"
#include "SdlHaptic.h"

namespace kx::input {

// Returns the hat position in hundredths of a degree, clockwise from up: SDL_HAT_RIGHT gives 9000,
// which is 90 degrees.
uint32_t hatFromSdl(uint8_t bits) {
  switch (bits) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return kHatCentred;  // centred, or an impossible combination
  }
}

// Moves the signed range up by 32768, so -32768 becomes 0, 0 becomes 32768 and 32767 becomes
// 65535. Widening to int32_t first keeps the sum from wrapping.
uint32_t axisFromSdl(int16_t value) { return static_cast<uint32_t>(int32_t{value} + 32768); }

namespace {

class SdlJoysticks : public Joysticks {
 public:
  SdlJoysticks() { ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }

  ~SdlJoysticks() override {
    for (SDL_Joystick*& j : open_) {
      if (j) SDL_JoystickClose(j);
      j = nullptr;
    }
    // The subsystem is quit only if its init succeeded, so the counts stay matched.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  int count() override {
    if (!ready_) return 0;
    const int n = SDL_NumJoysticks();
    // A negative count is SDL's error result and reads as no devices. Devices past kMaxDevices are
    // hidden because open_ has only that many slots.
    return n < 0 ? 0 : (n > kMaxDevices ? kMaxDevices : n);
  }

  bool capabilities(int device, DeviceCaps& caps) override {
    SDL_Joystick* j = joystick(device);
    if (!j) return false;
    caps = DeviceCaps{};
    const char* name = SDL_JoystickName(j);
    caps.name = name ? name : "";
    const int axes = SDL_JoystickNumAxes(j);
    // Clamped to 4 because read() reports only x, y, z and r.
    caps.axes = axes < 0 ? 0 : (axes > 4 ? 4 : axes);
    if (axes >= 3) caps.caps |= kCapsZ;
    if (axes >= 4) caps.caps |= kCapsR;
    if (SDL_JoystickNumHats(j) > 0) caps.caps |= kCapsPov;
    return true;
  }

  bool read(int device, DevicePosition& position) override {
    SDL_Joystick* j = joystick(device);
    if (!j) return false;
    SDL_JoystickUpdate();
    // An unplugged device reads as failure, but its handle stays cached in open_.
    if (!SDL_JoystickGetAttached(j)) return false;
    const int axes = SDL_JoystickNumAxes(j);
    // Axes the device lacks read as 32768, the centre.
    auto axis = [&](int i) { return i < axes ? axisFromSdl(SDL_JoystickGetAxis(j, i)) : 32768u; };
    position.x = axis(0);
    position.y = axis(1);
    position.z = axis(2);
    position.r = axis(3);
    position.pov = SDL_JoystickNumHats(j) > 0 ? hatFromSdl(SDL_JoystickGetHat(j, 0)) : kHatCentred;
    position.buttons = 0;
    const int buttons = SDL_JoystickNumButtons(j);
    // The limit of 32 keeps 1u << b defined and inside the mask.
    for (int b = 0; b < buttons && b < 32; ++b) {
      if (SDL_JoystickGetButton(j, b)) position.buttons |= 1u << b;
    }
    return true;
  }

  std::unique_ptr<Haptic> openHaptic(int device) override { return openSdlHaptic(joystick(device)); }

 private:
  // Opens the device on first use and keeps it open.
  SDL_Joystick* joystick(int device) {
    if (!ready_ || device < 0 || device >= count()) return nullptr;
    // A reference into the slot, so a newly opened handle is stored for later calls.
    SDL_Joystick*& j = open_[static_cast<size_t>(device)];
    if (!j) j = SDL_JoystickOpen(device);
    return j;
  }

  bool ready_ = false;
  std::array<SDL_Joystick*, kMaxDevices> open_{};
};

}  // namespace

std::unique_ptr<Joysticks> makeSdlJoysticks() { return std::make_unique<SdlJoysticks>(); }

}  // namespace kx::input
