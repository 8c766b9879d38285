/*
 * Tests the window layer's input helpers without video: the table from PC scan codes to SDL
 * scancodes, the install points for a fake keyboard, mouse and message boxes, and line breaking of
 * message box text. Passing nullptr to an install call puts the real implementation back, so each
 * test leaves the global state as it found it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Input.h"
#include "MessageBox.h"

namespace kx::window {
namespace {

TEST(InputTest, ScanCodesMapToTheirKeys) {
  struct Case {
    int pc;
    std::vector<int> sdl;
  };
  // Codes 28 and 83 each stand for two keys; 0 and 99 lie outside the table and map to nothing.
  const Case cases[] = {
      {1, {SDL_SCANCODE_ESCAPE}},
      {2, {SDL_SCANCODE_1}},
      {5, {SDL_SCANCODE_4}},
      {11, {SDL_SCANCODE_0}},
      {25, {SDL_SCANCODE_P}},
      {28, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
      {29, {SDL_SCANCODE_LCTRL}},  // left Ctrl only
      {42, {SDL_SCANCODE_LSHIFT}},
      {49, {SDL_SCANCODE_N}},
      {56, {SDL_SCANCODE_LALT}},
      {57, {SDL_SCANCODE_SPACE}},
      {59, {SDL_SCANCODE_F1}},
      {68, {SDL_SCANCODE_F10}},
      {72, {SDL_SCANCODE_KP_8}},  // not the cursor key
      {80, {SDL_SCANCODE_KP_2}},
      {78, {SDL_SCANCODE_KP_PLUS}},
      {83, {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_DELETE}},
      {87, {SDL_SCANCODE_F11}},
      {88, {SDL_SCANCODE_F12}},
      {0, {}},
      {99, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sdlScancodesFor(c.pc), c.sdl) << c.pc;
  // No code from 1 to 88 maps to the right Ctrl or the right Alt.
  for (int pc = 1; pc <= 88; ++pc)
    for (int sdl : sdlScancodesFor(pc)) {
      EXPECT_NE(sdl, SDL_SCANCODE_RCTRL);
      EXPECT_NE(sdl, SDL_SCANCODE_RALT);
    }
}

TEST(InputTest, InstalledFakesAnswerAndRealOnesReturn) {
  FakeKeyboard keys;
  installKeyboard(&keys);
  // keyDown(0) asks whether any key is held: false at first, true while 57 is pressed, false again
  // once it is released.
  EXPECT_FALSE(keyDown(0));
  keys.press(57);
  EXPECT_TRUE(keyDown(0));
  EXPECT_TRUE(keyDown(57));
  EXPECT_FALSE(keyDown(1));
  keys.release(57);
  EXPECT_FALSE(keyDown(0));
  installKeyboard(nullptr);
  EXPECT_FALSE(keyDown(1));  // the SDL keyboard without video: nothing held

  FakeMouse m;
  installMouse(&m);
  m.move(10, 20);
  m.press(MouseButton::Right);
  EXPECT_TRUE(mouse().buttonDown(MouseButton::Right));
  // The two events are the move and the press, in that order; taking them empties the queue, as
  // the next check shows.
  const auto events = mouse().takeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, MouseEventKind::Down);
  EXPECT_EQ(events[1].x, 10);
  EXPECT_TRUE(mouse().takeEvents().empty());
  // The warp reaches the installed fake, which moves its position and records the warp.
  mouse().warp(3, 4);
  EXPECT_EQ(m.x(), 3);
  ASSERT_EQ(m.warps.size(), 1u);
  installMouse(nullptr);

  FakeMessageBoxes boxes;
  installMessageBoxes(&boxes);
  showMessage(MessageKind::Information, "Kestrix", "no joystick found, switching to keyboard!!");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "no joystick found, switching to keyboard!!");
  installMessageBoxes(nullptr);
}

// A box's text in lines of 20 characters: broken at blanks, a path after a "/", UTF-8 by
// characters and never inside one; the text's own line ends stay.
TEST(InputTest, ABoxsTextIsBrokenIntoLinesThatFit) {
  // Twenty "Ä", each two bytes in UTF-8, so 40 bytes but exactly one 20-character line.
  const std::string ae20 = [] {
    std::string t;
    for (int i = 0; i < 20; ++i) t += "\u00c4";
    return t;
  }();
  const struct {
    std::string text, box;
  } cases[] = {
      {"kurz", "kurz"},
      {"eins zwei drei vier fuenf sechs", "eins zwei drei vier\nfuenf sechs"},
      {"/tmp/kx_box/Daten/KSXInfo.txt:27: turn", "/tmp/kx_box/Daten/\nKSXInfo.txt:27: turn"},
      {"Kopf:\n" + ae20 + "\u00c4\u00c4 x", "Kopf:\n" + ae20 + "\n\u00c4\u00c4 x"},
  };
  // "eins zwei drei vier" is 19 characters, and adding " fuenf" would make 25, so the line breaks
  // at that blank. The path breaks after its last "/" that fits, and 22 "Ä" with no blank break
  // after the twentieth character.
  for (const auto& c : cases) EXPECT_EQ(boxText(c.text, 20), c.box) << c.text;
}

}  // namespace
}  // namespace kx::window
