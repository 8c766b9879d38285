/*
 * Holds the one table of frame-framing calls. realCalls fills each member with a lambda over the
 * GL, GLU, window or SDL call. current keeps the table in a function-local static built on first
 * use, and gl hands it out read-only. installGLCalls overwrites only the members a test supplies;
 * those stay in place until resetGLCalls rebuilds the whole table from realCalls.
 */
#include "GLAufrufe.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include "GLKontext.h"

namespace kx::gl {
namespace {

GLCalls realCalls() {
  GLCalls c;
  c.viewport = [](int x, int y, int w, int h) { glViewport(x, y, w, h); };
  c.clear = [](unsigned mask) { glClear(mask); };
  c.enable = [](unsigned cap) { glEnable(cap); };
  c.disable = [](unsigned cap) { glDisable(cap); };
  c.depthRange = [](double n, double f) { glDepthRange(n, f); };
  c.perspective = [](double fovy, double aspect, double n, double f) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovy, aspect, n, f);
  };
  c.ortho2D = [](double l, double r, double b, double t) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(l, r, b, t);
  };
  c.makeCurrent = [](Context context) {
    // Any context other than Main selects the cockpit window, and a null window makes the call do
    // nothing.
    kx::window::Window* w = context == Context::Main ? HauptfensterDC : CockpitfensterDC;
    if (w) w->makeCurrent();
  };
  c.swap = [](Context context) {
    kx::window::Window* w = context == Context::Main ? HauptfensterDC : CockpitfensterDC;
    if (w) w->swap();
  };
  // Negative waits become 0 before the unsigned conversion, which would otherwise turn -1 into a
  // huge delay.
  c.sleep = [](int ms) { SDL_Delay(static_cast<Uint32>(ms < 0 ? 0 : ms)); };
  return c;
}

GLCalls& current() {
  static GLCalls c = realCalls();
  return c;
}

}  // namespace

const GLCalls& gl() { return current(); }

void installGLCalls(const GLCalls& calls) {
  GLCalls& c = current();
  // Empty std::function members are skipped, so a partial table keeps the entries installed before
  // it.
  if (calls.viewport) c.viewport = calls.viewport;
  if (calls.clear) c.clear = calls.clear;
  if (calls.enable) c.enable = calls.enable;
  if (calls.disable) c.disable = calls.disable;
  if (calls.depthRange) c.depthRange = calls.depthRange;
  if (calls.perspective) c.perspective = calls.perspective;
  if (calls.ortho2D) c.ortho2D = calls.ortho2D;
  if (calls.makeCurrent) c.makeCurrent = calls.makeCurrent;
  if (calls.swap) c.swap = calls.swap;
  if (calls.sleep) c.sleep = calls.sleep;
}

void resetGLCalls() { current() = realCalls(); }

}  // namespace kx::gl
