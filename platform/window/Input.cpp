/*
 * Keys asked for by PC set-1 scan code are looked up in a table of SDL scancodes, and a key counts
 * as down when SDL's live keyboard state holds any of its SDL keys or the last event pump noted a
 * press of one. The pump calls forgetKeyPresses and then noteKeyPress for each press, so a short
 * tap stays visible until the next pump. keyboard() returns a test-installed Keyboard when one is
 * set, else one static SdlKeyboard, and keyDown forwards to it.
 */
#include "Input.h"

#include <SDL.h>

#include <array>

namespace kx::window {
namespace {

// Several entries may share a PC code (28 for Return and keypad Enter), so every lookup scans the
// whole table.
struct KeyEntry {
  int pc;
  SDL_Scancode sdl;
};

// PC scan codes (set 1) and the SDL keys carrying them. Right-hand Ctrl and Alt have none: only
// the left-hand modifiers carry 29 and 56. The cursor keys carry none either: they are not the
// keypad's 2, 4, 6 and 8. SDL reports the keypad keys whatever the NumLock state.
constexpr KeyEntry kKeys[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1}, {3, SDL_SCANCODE_2}, {4, SDL_SCANCODE_3}, {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5}, {7, SDL_SCANCODE_6}, {8, SDL_SCANCODE_7}, {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9}, {11, SDL_SCANCODE_0}, {12, SDL_SCANCODE_MINUS}, {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE}, {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q}, {17, SDL_SCANCODE_W}, {18, SDL_SCANCODE_E}, {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T}, {21, SDL_SCANCODE_Y}, {22, SDL_SCANCODE_U}, {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O}, {25, SDL_SCANCODE_P}, {26, SDL_SCANCODE_LEFTBRACKET}, {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN}, {28, SDL_SCANCODE_KP_ENTER},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A}, {31, SDL_SCANCODE_S}, {32, SDL_SCANCODE_D}, {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G}, {35, SDL_SCANCODE_H}, {36, SDL_SCANCODE_J}, {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L}, {39, SDL_SCANCODE_SEMICOLON}, {40, SDL_SCANCODE_APOSTROPHE}, {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT}, {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z}, {45, SDL_SCANCODE_X}, {46, SDL_SCANCODE_C}, {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B}, {49, SDL_SCANCODE_N}, {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA}, {52, SDL_SCANCODE_PERIOD}, {53, SDL_SCANCODE_SLASH}, {53, SDL_SCANCODE_KP_DIVIDE},
    {54, SDL_SCANCODE_RSHIFT}, {55, SDL_SCANCODE_KP_MULTIPLY}, {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE}, {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1}, {60, SDL_SCANCODE_F2}, {61, SDL_SCANCODE_F3}, {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5}, {64, SDL_SCANCODE_F6}, {65, SDL_SCANCODE_F7}, {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9}, {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR}, {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7}, {71, SDL_SCANCODE_HOME},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9}, {73, SDL_SCANCODE_PAGEUP},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1}, {79, SDL_SCANCODE_END},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3}, {81, SDL_SCANCODE_PAGEDOWN},
    {82, SDL_SCANCODE_KP_0}, {82, SDL_SCANCODE_INSERT},
    {83, SDL_SCANCODE_KP_PERIOD}, {83, SDL_SCANCODE_DELETE},
    {87, SDL_SCANCODE_F11}, {88, SDL_SCANCODE_F12},
};

// SDL scan codes pressed in the last event pump.
std::array<bool, SDL_NUM_SCANCODES>& pressedInPump() {
  // Indexed by SDL scancode; set by noteKeyPress and cleared all at once by forgetKeyPresses.
  static std::array<bool, SDL_NUM_SCANCODES> p{};
  return p;
}

SdlKeyboard& sdlKeyboard() {
  static SdlKeyboard k;
  return k;
}

// A reference to the pointer lets installKeyboard store into it; nullptr selects the SDL keyboard.
Keyboard*& installedKeyboard() {
  static Keyboard* k = nullptr;
  return k;
}

}  // namespace

// Every matching entry is collected in table order: 71 gives the keypad 7 and Home, and an unused
// code such as 84 gives an empty list.
std::vector<int> sdlScancodesFor(int pcScanCode) {
  std::vector<int> r;
  for (const KeyEntry& e : kKeys)
    if (e.pc == pcScanCode) r.push_back(static_cast<int>(e.sdl));
  return r;
}

bool SdlKeyboard::keyDown(int scanCode) const {
  // Before SDL video is started, every key reads as up, noted presses included.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return false;
  const auto& pressed = pressedInPump();
  // Code 0 asks for any key: anything held now in SDL's state or pressed in the last pump.
  if (scanCode == 0) {
    for (int i = 0; i < count; ++i)
      if (state[i]) return true;
    for (bool p : pressed)
      if (p) return true;
    return false;
  }
  for (const KeyEntry& e : kKeys)
    if (e.pc == scanCode && ((e.sdl < count && state[e.sdl]) || pressed[e.sdl])) return true;
  return false;
}

void forgetKeyPresses() { pressedInPump().fill(false); }

void noteKeyPress(int sdlScancode) {
  // Codes outside SDL's range are ignored rather than written past the array.
  if (sdlScancode >= 0 && sdlScancode < SDL_NUM_SCANCODES) pressedInPump()[size_t(sdlScancode)] = true;
}

void installKeyboard(Keyboard* keyboard) { installedKeyboard() = keyboard; }

Keyboard& keyboard() {
  Keyboard* k = installedKeyboard();
  return k ? *k : sdlKeyboard();
}

bool keyDown(int scanCode) { return keyboard().keyDown(scanCode); }

}  // namespace kx::window
