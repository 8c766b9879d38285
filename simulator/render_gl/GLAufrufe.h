#pragma once
// The OpenGL calls that decide the order of a frame (viewport, clears, switches, depth range,
// projections, the context in use and the buffer swaps), behind one table so that tests can record
// the order of a frame without a context. Every drawing routine calls OpenGL directly; only the
// frame's framing goes through here.
#include <functional>

namespace kx::gl {

// The two rendering contexts of two-window mode.
enum class Context { Main = 0, Cockpit = 1 };

struct GLCalls {
  std::function<void(int x, int y, int width, int height)> viewport;
  std::function<void(unsigned mask)> clear;
  std::function<void(unsigned capability)> enable;
  std::function<void(unsigned capability)> disable;
  std::function<void(double zNear, double zFar)> depthRange;
  // Selects the projection matrix and replaces it by a perspective (fovy in degrees).
  std::function<void(double fovy, double aspect, double zNear, double zFar)> perspective;
  // Selects the projection matrix and replaces it by an orthographic projection (window pixels).
  std::function<void(double left, double right, double bottom, double top)> ortho2D;
  // Makes a window's context current.
  std::function<void(Context context)> makeCurrent;
  // Shows a window's back buffer.
  std::function<void(Context context)> swap;
  // Waits (the fade's steps).
  std::function<void(int milliseconds)> sleep;
};

// The calls in use: the real ones unless a test installed others.
const GLCalls& gl();
// Replaces the calls (members left empty keep the real ones); resetGLCalls restores them all.
void installGLCalls(const GLCalls& calls);
void resetGLCalls();

}  // namespace kx::gl
