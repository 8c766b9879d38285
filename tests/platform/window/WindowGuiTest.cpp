// Opens real windows on SDL's offscreen driver (EGL + llvmpipe for OpenGL) and reads back what
// was presented.
#include <gtest/gtest.h>

#include "Draw.h"
#include "Input.h"
#include "MessageBox.h"
#include "Window.h"

namespace kx::window {
namespace {

using kx::kit::Buffer;
using kx::kit::rgb;

Buffer testPicture(int w, int h) {
  Buffer b(w, h, rgb(20, 40, 60));
  kx::kit::fillRect(b, 0, 0, w / 2 - 1, h / 2 - 1, rgb(255, 0, 0));
  kx::kit::fillRect(b, w / 2, h / 2, w - 1, h - 1, rgb(0, 0, 255));
  kx::kit::drawLine(b, 0, h - 1, w - 1, h - 1, rgb(0, 255, 0));
  b.row(0)[w - 1] = rgb(255, 255, 0);
  return b;
}

int differences(const Buffer& a, const Buffer& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

TEST(WindowGuiTest, SoftwarePresentationReadsBack) {
  WindowOptions o;
  o.width = 96;
  o.height = 64;
  std::string error;
  auto w = Window::open(o, &error);
  ASSERT_TRUE(w) << error;
  const Buffer picture = testPicture(96, 64);
  w->present(picture);
  pumpEvents();
  Buffer back;
  ASSERT_TRUE(w->readPixels(back));
  EXPECT_EQ(differences(back, picture), 0);
  EXPECT_FALSE(quitRequested());
  EXPECT_EQ(w->openGLVersion(), "") << "a software window has no OpenGL version";
  EXPECT_FALSE(w->usesOpenGL()) << "SDL must not present a software window through OpenGL";
}

TEST(WindowGuiTest, OpenGLPresentationReadsBack) {
  WindowOptions o;
  o.width = 96;
  o.height = 64;
  o.presentation = Presentation::OpenGL;
  std::string error;
  auto w = Window::open(o, &error);
  ASSERT_TRUE(w) << error;
  const Buffer picture = testPicture(96, 64);
  // Twice: the second frame reuses the texture.
  for (int frame = 0; frame < 2; ++frame) {
    w->draw(picture);
    Buffer back;
    ASSERT_TRUE(w->readPixels(back));
    EXPECT_EQ(differences(back, picture), 0) << "frame " << frame;
    w->swap();
  }
  pumpEvents();
  const std::string version = w->openGLVersion();
  ASSERT_GE(version.size(), 3u);
  EXPECT_TRUE(version[0] >= '1' && version[0] <= '9' && version[1] == '.') << version;
  EXPECT_EQ(version.find('.', 2), std::string::npos) << "major.minor only: " << version;
}

TEST(WindowGuiTest, PicturePositionsMapThroughTheWindow) {
  WindowOptions o;
  o.width = 80;
  o.height = 60;
  auto w = Window::open(o);
  ASSERT_TRUE(w);
  int px = 0, py = 0, wx = 0, wy = 0;
  w->pictureToWindow(40, 30, wx, wy);
  w->windowToPicture(wx, wy, px, py);
  EXPECT_EQ(px, 40);
  EXPECT_EQ(py, 30);
  int dw = 0, dh = 0;
  EXPECT_TRUE(desktopSize(dw, dh));
  EXPECT_GT(dw, 0);
  // With no display a message goes to stderr instead of blocking.
  showMessage(MessageKind::Error, "Kestrix", "test message (headless: stderr)");
}

}  // namespace
}  // namespace kx::window

namespace kx::window {
namespace {

TEST(WindowGuiTest, FullScreenScalesThePictureIntoTheDesktop) {
  WindowOptions o;
  o.width = 80;
  o.height = 60;
  o.fullscreenDesktop = true;
  o.hideCursor = true;
  std::string error;
  auto w = Window::open(o, &error);
  ASSERT_TRUE(w) << error;
  int dw = 0, dh = 0;
  w->drawableSize(dw, dh);
  Buffer picture(80, 60, rgb(200, 10, 10));
  w->present(picture);
  Buffer back;
  ASSERT_TRUE(w->readPixels(back));
  EXPECT_EQ(back.width(), dw);
  EXPECT_EQ(back.at(dw / 2, dh / 2), rgb(200, 10, 10));
  // The picture's centre maps to the window's centre and back.
  int wx = 0, wy = 0, px = 0, py = 0;
  w->pictureToWindow(40, 30, wx, wy);
  EXPECT_NEAR(wx, dw / 2, 1 + dw / 80);
  w->windowToPicture(wx, wy, px, py);
  EXPECT_NEAR(px, 40, 1);
  EXPECT_NEAR(py, 30, 1);
}

}  // namespace
}  // namespace kx::window

namespace kx::window {
namespace {

// Full screen in a display mode of the picture's size when one is asked for, the drawable area
// then the picture's size; else the window as the other options make it.
TEST(WindowGuiTest, DisplayModeOfThePicturesSizeOrTheWindowAsItIs) {
  int dw = 0, dh = 0;
  ASSERT_TRUE(desktopSize(dw, dh));
  struct Row {
    int width, height, bits;
    bool mode;
  } const rows[] = {{dw, dh, 32, true}, {dw, dh, 16, true}, {97, 61, 0, false}};
  for (const Row& r : rows) {
    WindowOptions o;
    o.width = r.width;
    o.height = r.height;
    o.presentation = Presentation::OpenGL;
    o.fullscreenModeBits = r.bits;
    std::string error;
    auto w = Window::open(o, &error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->inDisplayMode(), r.mode) << r.width << " x " << r.height;
    int ww = 0, wh = 0;
    w->drawableSize(ww, wh);
    EXPECT_EQ(ww, r.width);
    EXPECT_EQ(wh, r.height);
  }
}

}  // namespace
}  // namespace kx::window
