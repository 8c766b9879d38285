#pragma once
// The SDL2 window of a program and the presentation of finished kit buffers in it.
//
// A window shows pictures of a fixed size (the picture size, e.g. Bildbreite x Bildhoehe). In a
// plain window the client area has that size; with `fullscreenDesktop` the window covers the
// desktop and the picture is scaled into it keeping its aspect (black bars). Mouse positions are
// given in picture pixels either way.
//
// Two presentation paths:
// - Software: draw() copies the buffer to the window surface, swap() shows it.
// - OpenGL: the window has an OpenGL context (compatibility profile); draw() draws the buffer as
//   a textured quad over the whole viewport of the current context, swap() swaps the buffers. The
//   context can also be used for the program's own OpenGL drawing between frames.
// readPixels() reads back what draw() put on the window (for OpenGL: call it before swap()).
#include <memory>
#include <span>
#include <string>

#include "Buffer.h"

namespace kx::window {

enum class Presentation { Software, OpenGL };

struct WindowOptions {
  std::string title = "Kestrix";
  int width = 800, height = 600;  // picture size in pixels
  Presentation presentation = Presentation::Software;
  bool fullscreenDesktop = false;  // borderless, covering the desktop
  // > 0: full screen in a display mode of the picture's size at this colour depth (16 or 32
  // bits), the desktop's mode coming back when the window closes. Without such a mode the window
  // stays as the other options make it.
  int fullscreenModeBits = 0;
  bool borderless = false;
  bool hideCursor = false;
  bool hidden = false;  // opened hidden; show() makes it visible
  bool centred = true;  // else placed at (x, y)
  int x = 0, y = 0;
  // OpenGL: share objects (textures) with the context current at the time of opening.
  bool shareContext = false;
  int depthBits = 24;  // asked for first; 24 and then 16 bits when the system has no such buffer
  int stencilBits = 0;  // asked for; none when the system has no such buffer
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a window (starting SDL video when needed); nullptr and `error` set on failure.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);

  int width() const { return options_.width; }
  int height() const { return options_.height; }
  Presentation presentation() const { return options_.presentation; }
  // Size of the window's drawable area in pixels (the desktop when full screen).
  void drawableSize(int& w, int& h) const;
  // True when the window is full screen in a display mode of its own (`fullscreenModeBits`).
  bool inDisplayMode() const;

  void show();
  void hide();
  void raise();
  void showCursor(bool visible);
  // Makes this window's OpenGL context current (OpenGL windows only).
  bool makeCurrent();
  // True when OpenGL draws this window: its own context, or SDL presenting a plain window's
  // surface through a renderer.
  bool usesOpenGL() const;
  // "major.minor" of the OpenGL context, empty for a software window.
  std::string openGLVersion();

  // Presentation: draw a finished buffer (scaled to the window when sizes differ), then swap.
  void draw(const kx::kit::Buffer& buffer);
  void swap();
  void present(const kx::kit::Buffer& buffer) {
    draw(buffer);
    swap();
  }
  // OpenGL: draws only the given rectangles of `buffer` over what the drawable holds (the rest of
  // the picture is there already), when the buffer fills the drawable unscaled; false (nothing
  // drawn) otherwise, and for a software window. Then swap().
  bool drawRects(const kx::kit::Buffer& buffer, std::span<const kx::kit::Rect> rects);
  // Reads back the window's pixels (drawable size) into `out`; false when it cannot.
  bool readPixels(kx::kit::Buffer& out);

  // Window pixels <-> picture pixels.
  void windowToPicture(int wx, int wy, int& px, int& py) const;
  void pictureToWindow(int px, int py, int& wx, int& wy) const;

  struct Impl;

 private:
  Window() = default;
  std::unique_ptr<Impl> impl_;
  WindowOptions options_;
};

// Processes the pending window events: mouse events go to the SDL mouse, a quit request or a
// closed window sets the quit flag. Call once per frame and inside every wait.
void pumpEvents();
bool quitRequested();
void clearQuitRequest();

// The desktop size of the first display; false when no video is available.
bool desktopSize(int& width, int& height);

}  // namespace kx::window
