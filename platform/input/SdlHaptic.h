#pragma once
// SDL's force feedback of an open joystick.
#include <memory>

#include "Haptic.h"

struct _SDL_Joystick;

namespace kx::input {

// Null when the joystick has no force feedback.
std::unique_ptr<Haptic> openSdlHaptic(_SDL_Joystick* joystick);

}  // namespace kx::input
