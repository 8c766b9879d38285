/*
 * Holds the SDL video subsystem, a hidden window and a GL context, created in that order and
 * released in reverse by the destructor. Each member records how far construction got. A failed
 * step keeps SDL's error text and leaves ok() false. load passes SDL's lookup of GL functions to a
 * renderer.
 */
#pragma once
// An off-screen OpenGL context of w x h pixels for the OpenGL back-end's tests and benchmark:
// SDL2 with SDL_VIDEODRIVER=offscreen (EGL + Mesa llvmpipe), compatibility profile.
#include <SDL.h>

#include <cstdlib>
#include <string>

namespace kx::kit::test {

class GLContext {
 public:
  GLContext(int width, int height) {
    // The last argument 0 keeps any SDL_VIDEODRIVER already set in the environment, so a run can
    // choose another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 0);
    window_ = SDL_CreateWindow("kit3d", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error_ = SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window_, context_);
  }
  ~GLContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Copying is deleted because two owners would release the context, the window and the subsystem
  // twice.
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  static void* load(const char* name) { return SDL_GL_GetProcAddress(name); }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string error_;
};

}  // namespace kx::kit::test
