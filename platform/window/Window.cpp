/*
 * Presents finished kit buffers in SDL2 windows, either by blitting into the window surface or by
 * uploading them to a texture drawn in the window's own OpenGL context. fitRect is the one piece
 * of geometry shared by draw(), windowToPicture() and pictureToWindow(), so drawing and mouse
 * mapping agree on where the picture sits and how it is scaled. Every open window is entered in a
 * shared map keyed by SDL window id. pumpEvents() uses that map to turn event positions into
 * picture pixels for the SDL mouse, and SdlMouse::warp uses it to go the other way. For OpenGL,
 * draw() creates the texture that drawRects() later needs, and readPixels() reads the back buffer,
 * so it belongs before swap().
 */
#include "Window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Input.h"

namespace kx::window {
namespace {

// The picture's place in the window: scaled to fit, centred, aspect kept.
SDL_Rect fitRect(int pw, int ph, int dw, int dh) {
  // Degenerate sizes give the whole drawable, with negative sizes clamped to 0, instead of
  // dividing by zero below.
  if (pw <= 0 || ph <= 0 || dw <= 0 || dh <= 0) return {0, 0, std::max(dw, 0), std::max(dh, 0)};
  // Equal sizes skip the scaling arithmetic, so a 1:1 window has no rounding at all.
  if (pw == dw && ph == dh) return {0, 0, dw, dh};
  // scale = min(dw / pw, dh / ph)
  int w = dw, h = static_cast<int>(int64_t(ph) * dw / pw);
  if (h > dh) {
    h = dh;
    w = static_cast<int>(int64_t(pw) * dh / ph);
  }
  // Integer halving centres the picture, so the example above gives {240, 0, 1440, 1080}; an odd
  // leftover pixel goes to the right or bottom bar.
  return {(dw - w) / 2, (dh - h) / 2, w, h};
}

// Set by pumpEvents, read by quitRequested, and only cleared by clearQuitRequest, so one close
// request stays visible until it is handled.
bool quitFlag = false;

// The open windows by SDL window id. Each window shares in the list it stands in, so a window
// that a static object of another file owns and destroys at the program's exit, after this file's
// own static objects, still finds the list to leave it.
using WindowList = std::map<Uint32, Window*>;
// The map is built on first use, whatever the order in which files' static objects start; each
// window copies this pointer into Impl::openWindows, which keeps the map alive.
const std::shared_ptr<WindowList>& openWindowList() {
  static const std::shared_ptr<WindowList> w = std::make_shared<WindowList>();
  return w;
}
WindowList& openWindows() { return *openWindowList(); }

class SdlMouse final : public EventMouse {
 public:
  // Picks the window with mouse focus, else keyboard focus, else the lowest id in the map.
  void warp(int x, int y) override {
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus) focus = SDL_GetKeyboardFocus();
    auto& windows = openWindows();
    Window* w = nullptr;
    if (focus) {
      auto it = windows.find(SDL_GetWindowID(focus));
      if (it != windows.end()) w = it->second;
    }
    if (!w && !windows.empty()) {
      w = windows.begin()->second;
      focus = SDL_GetWindowFromID(windows.begin()->first);
    }
    // x_ and y_ take the new picture position before the early return, so they change even when no
    // window can move the pointer.
    x_ = x;
    y_ = y;
    if (!w || !focus) return;
    int wx = 0, wy = 0;
    // The picture position is mapped into window pixels, so in a scaled full-screen window the
    // pointer lands on the same picture spot.
    w->pictureToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(focus, wx, wy);
  }
};

SdlMouse& sdlMouse() {
  static SdlMouse m;
  return m;
}

// Returns a reference to the pointer so installMouse can set it; nullptr means mouse() falls back
// to the SDL mouse.
Mouse*& installedMouse() {
  static Mouse* m = nullptr;
  return m;
}

bool startVideo(std::string* error) {
  // Video is started once; later calls return true at once, and on failure `error` gets SDL's own
  // text.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  return true;
}

MouseButton buttonOf(Uint8 b) {
  // Any button other than right and middle, side buttons included, is reported as Left.
  return b == SDL_BUTTON_RIGHT ? MouseButton::Right : b == SDL_BUTTON_MIDDLE ? MouseButton::Middle : MouseButton::Left;
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint texture = 0;
  // The sizes the texture storage was allocated with: draw() reallocates when the buffer size
  // differs, and drawRects() requires them to equal the drawable.
  int textureW = 0, textureH = 0;
  // Reused by readPixels() so the bottom-up read does not allocate on every call.
  std::vector<uint32_t> scratch;
  bool displayMode = false;  // full screen in a display mode of its own
  std::shared_ptr<WindowList> openWindows;  // the list this window stands in
};

namespace {

// Full screen in the display's mode of exactly the picture's size, the closest to the asked
// colour depth; false (the window left as it is) when the display has no such mode.
bool enterDisplayMode(SDL_Window* window, const WindowOptions& options) {
  // SDL's negative error result falls back to display 0.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_DisplayMode wanted{};
  wanted.w = options.width;
  wanted.h = options.height;
  // Only 16 asks for RGB565; any other positive value asks for RGB888.
  wanted.format = options.fullscreenModeBits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  SDL_DisplayMode mode{};
  if (!SDL_GetClosestDisplayMode(display, &wanted, &mode)) return false;
  // The closest mode may have another size, and that counts as having no mode.
  if (mode.w != options.width || mode.h != options.height) return false;
  if (SDL_SetWindowDisplayMode(window, &mode) != 0) return false;
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return false;
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the masked flags
  // equal SDL_WINDOW_FULLSCREEN only for an exclusive mode, not for desktop full screen.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
}

}  // namespace

void installMouse(Mouse* m) { installedMouse() = m; }

Mouse& mouse() {
  Mouse* m = installedMouse();
  return m ? *m : sdlMouse();
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
  // Sizes rejected by kx::kit::validSize fail before SDL video is even started.
  if (!kx::kit::validSize(options.width, options.height)) {
    if (error) *error = "bad window size";
    return nullptr;
  }
  const bool gl = options.presentation == Presentation::OpenGL;
  // SDL would back a plain window's surface with an OpenGL texture, which without a graphics card
  // is Mesa's software OpenGL again: its threads and a present of several milliseconds. A plain
  // window is copied to the screen as it is.
  if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!startVideo(error)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  w->options_ = options;
  w->impl_ = std::make_unique<Impl>();
  Uint32 flags = 0;
  if (gl) flags |= SDL_WINDOW_OPENGL;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  // fullscreenDesktop implies a borderless window.
  if (options.borderless || options.fullscreenDesktop) flags |= SDL_WINDOW_BORDERLESS;
  if (options.fullscreenDesktop) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = options.centred ? int(SDL_WINDOWPOS_CENTERED) : options.x;
  const int y = options.centred ? int(SDL_WINDOWPOS_CENTERED) : options.y;
  if (gl) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // These attributes are read when the context is created below, and sharing is with whatever
    // context is current at that moment.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, options.shareContext ? 1 : 0);
  }
  // A depth buffer of the asked size, else 24, else 16 bits; the asked stencil buffer, else none.
  const int stencil = std::max(0, options.stencilBits);
  // With depthBits 32 and stencilBits 8, the order is 32/8, 24/8, 16/8, 24/0, 16/0; with the
  // default 24, the first two tries are the same request.
  const int tries[5][2] = {{options.depthBits, stencil}, {24, stencil}, {16, stencil}, {24, 0}, {16, 0}};
  // A software window breaks out after the first pass, so it gets exactly one SDL_CreateWindow
  // attempt.
  for (const auto& [depth, stencilBits] : tries) {
    if (gl) {
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
      SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    }
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    // A window whose context fails is destroyed, and the next pair of sizes starts with a new
    // window.
    if (w->impl_->window && gl) {
      w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
      if (!w->impl_->context) {
        SDL_DestroyWindow(w->impl_->window);
        w->impl_->window = nullptr;
      }
    }
    if (w->impl_->window || !gl) break;
  }
  if (!w->impl_->window) {
    // After every try has failed, SDL_GetError holds the last failure.
    if (error) *error = std::string("window: ") + SDL_GetError();
    return nullptr;
  }
  // When no display mode is entered, displayMode stays false and the window keeps its flags.
  if (options.fullscreenModeBits > 0) w->impl_->displayMode = enterDisplayMode(w->impl_->window, options);
  // In full screen the window keeps the keyboard, so the desktop does not take Alt and Ctrl with
  // function keys.
  if (options.fullscreenDesktop || w->impl_->displayMode) SDL_SetWindowKeyboardGrab(w->impl_->window, SDL_TRUE);
  // The new context is left current, so the caller's own OpenGL calls reach this window.
  if (gl) SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  if (options.hideCursor) SDL_ShowCursor(SDL_DISABLE);
  // The shared pointer is copied before the window is registered, so the destructor can still
  // erase the entry even at program exit.
  w->impl_->openWindows = openWindowList();
  (*w->impl_->openWindows)[SDL_GetWindowID(w->impl_->window)] = w.get();
  return w;
}

std::string Window::openGLVersion() {
  // Empty for a software window, or when the context cannot be made current.
  if (!impl_->context || !makeCurrent()) return {};
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!text) return {};
  // The string starts "major.minor[.release] vendor information".
  std::string version(text);
  // A string without a blank yields npos, and substr then keeps the whole string; "4.6.0 vendor"
  // becomes "4.6.0" here.
  const size_t end = version.find_first_of(" ", 0);
  version = version.substr(0, end);
  const size_t firstDot = version.find('.');
  const size_t secondDot = firstDot == std::string::npos ? firstDot : version.find('.', firstDot + 1);
  // "4.6.0" is cut at its second dot to "4.6"; "3.1" has no second dot and is returned as it is.
  return secondDot == std::string::npos ? version : version.substr(0, secondDot);
}

Window::~Window() {
  if (!impl_) return;
  // The entry is erased while the SDL window still exists, because SDL_GetWindowID needs it.
  if (impl_->window && impl_->openWindows) impl_->openWindows->erase(SDL_GetWindowID(impl_->window));
  if (impl_->context) {
    // The texture belongs to this context, so the context is made current before the texture is
    // deleted.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    if (impl_->texture) glDeleteTextures(1, &impl_->texture);
    SDL_GL_DeleteContext(impl_->context);
  }
  if (impl_->window) SDL_DestroyWindow(impl_->window);
}

void Window::drawableSize(int& w, int& h) const {
  // For OpenGL the drawable size is taken in pixels, which can differ from the window size SDL
  // reports.
  if (impl_->context) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  else SDL_GetWindowSize(impl_->window, &w, &h);
}

bool Window::inDisplayMode() const { return impl_->displayMode; }

bool Window::usesOpenGL() const {
  // A software window can still be shown through an SDL renderer behind its surface, which also
  // counts here.
  return impl_->context != nullptr || SDL_GetRenderer(impl_->window) != nullptr;
}

void Window::show() { SDL_ShowWindow(impl_->window); }
void Window::hide() { SDL_HideWindow(impl_->window); }
void Window::raise() { SDL_RaiseWindow(impl_->window); }
void Window::showCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool Window::makeCurrent() {
  return impl_->context && SDL_GL_MakeCurrent(impl_->window, impl_->context) == 0;
}

void Window::windowToPicture(int wx, int wy, int& px, int& py) const {
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  const SDL_Rect r = fitRect(width(), height(), dw, dh);
  // A drawable of zero size, as with a minimised window, leaves positions unchanged.
  if (r.w <= 0 || r.h <= 0) {
    px = wx;
    py = wy;
    return;
  }
  // With r = {240, 0, 1440, 1080} and width 800, wx = 960 gives (960-240)*800/1440 = 400. Points
  // in the black bars come out negative or past the picture and are not clamped.
  px = static_cast<int>(int64_t(wx - r.x) * width() / r.w);
  py = static_cast<int>(int64_t(wy - r.y) * height() / r.h);
}

void Window::pictureToWindow(int px, int py, int& wx, int& wy) const {
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  const SDL_Rect r = fitRect(width(), height(), dw, dh);
  // std::max(…, 1) keeps a zero picture size from dividing by zero.
  wx = r.x + static_cast<int>(int64_t(px) * r.w / std::max(width(), 1));
  wy = r.y + static_cast<int>(int64_t(py) * r.h / std::max(height(), 1));
}

namespace {

// Textured quads of the page over the viewport (x, y, w, h): no depth, blending, stencil or
// scissor; the three matrices pushed as identities. endPageQuads() pops them.
void beginPageQuads(int x, int y, int w, int h) {
  // Turns off state that the program's own OpenGL drawing may have left on; the callers push all
  // attributes first, so that state comes back afterwards.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glViewport(x, y, w, h);
  // With identity matrices, vertices from -1 to 1 cover exactly the viewport.
  for (const GLenum matrix : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(matrix);
    glPushMatrix();
    glLoadIdentity();
  }
}

void endPageQuads() {
  // The matrices are popped in the reverse order they were pushed. The matrix mode this leaves
  // behind is restored by the caller's glPopAttrib, because GL_ALL_ATTRIB_BITS includes the
  // transform state.
  for (const GLenum matrix : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
    glMatrixMode(matrix);
    glPopMatrix();
  }
}

}  // namespace

void Window::draw(const kx::kit::Buffer& buffer) {
  if (buffer.empty()) return;
  if (!impl_->context) {
    // Software path: the blit goes into the window surface, which swap() then shows with
    // SDL_UpdateWindowSurface.
    SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
    if (!surface) return;
    // This wraps the buffer's pixels as a 32-bit RGB888 surface of pitch width*4 without copying
    // them. The const_cast is needed only for SDL's parameter type, because the surface is used
    // solely as a blit source and freed below.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<kx::kit::Pixel*>(buffer.pixels()), buffer.width(), buffer.height(), 32, buffer.width() * 4,
        SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    SDL_Rect r = fitRect(buffer.width(), buffer.height(), surface->w, surface->h);
    // Unscaled: the bars are cleared only when the picture is smaller than the surface.
    if (r.w == buffer.width() && r.h == buffer.height()) {
      if (r.w != surface->w || r.h != surface->h) SDL_FillRect(surface, nullptr, 0);
      SDL_BlitSurface(source, nullptr, surface, &r);
    } else {
      // Scaled: the whole surface is cleared first, so the bars are black around the scaled
      // picture.
      SDL_FillRect(surface, nullptr, 0);
      SDL_BlitScaled(source, nullptr, surface, &r);
    }
    SDL_FreeSurface(source);
    return;
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  const SDL_Rect r = fitRect(buffer.width(), buffer.height(), dw, dh);
  const bool scaled = r.w != buffer.width() || r.h != buffer.height();

  // All server and client state is saved, so the program's OpenGL settings survive drawing the
  // page; both are popped at the end.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // The clear only happens when bars show, and the scissor is turned off so that it reaches the
  // whole drawable.
  if (r.w != dw || r.h != dh) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glActiveTexture(GL_TEXTURE0);
  // Storage is allocated only when the texture is first made or the buffer size changes; otherwise
  // each frame only uploads a sub-image into it.
  if (!impl_->texture || impl_->textureW != buffer.width() || impl_->textureH != buffer.height()) {
    if (!impl_->texture) glGenTextures(1, &impl_->texture);
    glBindTexture(GL_TEXTURE_2D, impl_->texture);
    // Unsized, so that the driver may store the texels as they are uploaded (Mesa then copies
    // the page; for GL_RGBA8 it swaps red and blue of every pixel, ten times slower).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, buffer.width(), buffer.height(), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    impl_->textureW = buffer.width();
    impl_->textureH = buffer.height();
  }
  glBindTexture(GL_TEXTURE_2D, impl_->texture);
  // Linear filtering smooths a scaled picture, while nearest filtering copies the pixels exactly
  // at 1:1.
  const GLint filter = scaled ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // The unpack state is set explicitly, because the program may have changed it; rows are read
  // tightly packed at 4 bytes per pixel.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, buffer.width(), buffer.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  buffer.pixels());

  // OpenGL counts viewport y from the bottom, so the top offset r.y becomes dh - (r.y + r.h); r =
  // {240, 0, 1440, 1080} in dh 1080 gives y 0.
  beginPageQuads(r.x, dh - (r.y + r.h), r.w, r.h);
  // Buffer row 0 (the top) is texture row t = 0.
  glBegin(GL_QUADS);
  glColor4f(1, 1, 1, 1);
  // t = 0 goes on the top vertex (y = +1), so the picture appears upright.
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glTexCoord2f(1, 0);
  glVertex2f(1, 1);
  glTexCoord2f(1, 1);
  glVertex2f(1, -1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, -1);
  glEnd();
  endPageQuads();
  glPopClientAttrib();
  glPopAttrib();
}

bool Window::drawRects(const kx::kit::Buffer& buffer, std::span<const kx::kit::Rect> rects) {
  if (!impl_->context || buffer.empty()) return false;
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  // These checks require an unscaled buffer and a texture that an earlier draw() left at the
  // drawable's size; otherwise the call returns false and the caller can fall back to draw().
  if (dw != buffer.width() || dh != buffer.height() || !impl_->texture || impl_->textureW != dw ||
      impl_->textureH != dh)
    return false;
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, impl_->texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The row length is the buffer width, and the skip values point at the rectangle's corner, so
  // each rectangle is read straight out of buffer.pixels() without copying.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, buffer.width());
  // Inclusive bounds of the drawable; every rectangle is clipped to them in both loops.
  const kx::kit::Rect all{0, dw - 1, 0, dh - 1};
  for (const kx::kit::Rect& given : rects) {
    const kx::kit::Rect r = kx::kit::intersect(given, all);
    if (r.empty()) continue;
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.top);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.width(), r.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    buffer.pixels());
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  beginPageQuads(0, 0, dw, dh);
  glMatrixMode(GL_PROJECTION);
  // glOrtho is multiplied onto the identity pushed by beginPageQuads, so vertices are given in
  // buffer pixels with y growing downward.
  glOrtho(0, dw, dh, 0, -1, 1);  // buffer pixels, row 0 at the top
  glMatrixMode(GL_MODELVIEW);
  glBegin(GL_QUADS);
  glColor4f(1, 1, 1, 1);
  for (const kx::kit::Rect& given : rects) {
    const kx::kit::Rect r = kx::kit::intersect(given, all);
    if (r.empty()) continue;
    // The bounds are inclusive, hence the +1. For example, left 10 and right 19 on dw 800 give x
    // from 10 to 20 and s from 0.0125 to 0.025.
    const float x0 = float(r.left), x1 = float(r.right + 1), y0 = float(r.top), y1 = float(r.bottom + 1);
    glTexCoord2f(x0 / dw, y0 / dh);
    glVertex2f(x0, y0);
    glTexCoord2f(x1 / dw, y0 / dh);
    glVertex2f(x1, y0);
    glTexCoord2f(x1 / dw, y1 / dh);
    glVertex2f(x1, y1);
    glTexCoord2f(x0 / dw, y1 / dh);
    glVertex2f(x0, y1);
  }
  glEnd();
  endPageQuads();
  glPopClientAttrib();
  glPopAttrib();
  return true;
}

void Window::swap() {
  // A software window shows the surface that draw() filled.
  if (impl_->context) SDL_GL_SwapWindow(impl_->window);
  else SDL_UpdateWindowSurface(impl_->window);
}

bool Window::readPixels(kx::kit::Buffer& out) {
  if (!impl_->context) {
    SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
    if (!surface || !kx::kit::validSize(surface->w, surface->h)) return false;
    out = kx::kit::Buffer(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Whatever format the surface has is converted to RGB888 rows of width*4 bytes.
    const int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_RGB888, out.pixels(), out.width() * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (rc != 0) return false;
  } else {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    if (!kx::kit::validSize(dw, dh)) return false;
    out = kx::kit::Buffer(dw, dh);
    impl_->scratch.resize(size_t(dw) * dh);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The back buffer is read, which holds what draw() put there until swap().
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, dw, dh, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, impl_->scratch.data());
    glPopClientAttrib();
    // An error reported here fails the read, although `out` already has the drawable size by then.
    if (glGetError() != GL_NO_ERROR) return false;
    // OpenGL rows run bottom to top.
    for (int y = 0; y < dh; ++y)
      std::memcpy(out.row(y), impl_->scratch.data() + size_t(dh - 1 - y) * dw, size_t(dw) * 4);
  }
  kx::kit::Pixel* p = out.pixels();
  // The top byte of each pixel is cleared, so both paths return the same values whatever alpha or
  // padding the source held.
  for (size_t i = 0, n = size_t(out.width()) * out.height(); i < n; ++i) p[i] &= 0x00FFFFFFu;
  return true;
}

void pumpEvents() {
  // Without SDL video there are no events to poll, so nothing is done.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  auto& windows = openWindows();
  // Events from windows not in the list keep their window coordinates.
  auto toPicture = [&](Uint32 id, int wx, int wy, int& px, int& py) {
    auto it = windows.find(id);
    if (it == windows.end()) {
      px = wx;
      py = wy;
      return;
    }
    it->second->windowToPicture(wx, wy, px, py);
  };
  // Key presses are forgotten before polling; after that, noteKeyPress receives each key-down
  // event that this call handles.
  forgetKeyPresses();
  while (SDL_PollEvent(&e)) {
    int px = 0, py = 0;
    switch (e.type) {
      case SDL_KEYDOWN:
        // Auto-repeat events are skipped, so a held key is noted only once.
        if (!e.key.repeat) noteKeyPress(e.key.keysym.scancode);
        break;
      case SDL_QUIT: quitFlag = true; break;
      case SDL_WINDOWEVENT:
        // Closing any one window sets the same quit flag as SDL_QUIT.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitFlag = true;
        break;
      case SDL_MOUSEMOTION:
        toPicture(e.motion.windowID, e.motion.x, e.motion.y, px, py);
        // Moves carry no button of their own, so Left is passed along with them.
        sdlMouse().record(MouseEventKind::Move, MouseButton::Left, px, py);
        break;
      case SDL_MOUSEBUTTONDOWN:
        toPicture(e.button.windowID, e.button.x, e.button.y, px, py);
        sdlMouse().record(MouseEventKind::Down, buttonOf(e.button.button), px, py);
        // A double click is recorded as a Down followed by a DoubleClick; only clicks == 2 counts,
        // so a third click adds no DoubleClick.
        if (e.button.clicks == 2) sdlMouse().record(MouseEventKind::DoubleClick, buttonOf(e.button.button), px, py);
        break;
      case SDL_MOUSEBUTTONUP:
        toPicture(e.button.windowID, e.button.x, e.button.y, px, py);
        sdlMouse().record(MouseEventKind::Up, buttonOf(e.button.button), px, py);
        break;
      default: break;
    }
  }
}

bool quitRequested() { return quitFlag; }
void clearQuitRequest() { quitFlag = false; }

bool desktopSize(int& width, int& height) {
  // Starts SDL video if needed and reads display 0.
  if (!startVideo(nullptr)) return false;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

}  // namespace kx::window
