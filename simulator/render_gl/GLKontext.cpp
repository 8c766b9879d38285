#include "GLKontext.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdio>

#include "AC.h"
#include "Cockpitfenster.h"
#include "GLAufrufe.h"
#include "Variablen.h"

kx::window::Window* HauptfensterDC;
kx::window::Window* CockpitfensterDC;
float Nebelfarbe[4];
float DunstfarbeGL[3];

namespace {

// The windows this unit opened itself. Plain pointers: a window must be closed by BeendeOpenGL
// while the window layer still stands, never by the destruction of statics at exit.
kx::window::Window* eigenesHauptfenster = nullptr;
kx::window::Window* eigenesCockpitfenster = nullptr;

// Wrap constant of the third texture coordinate (a 2D texture ignores it).
constexpr GLenum kTextureWrapR = 0x8072;
// GL_CLAMP_TO_EDGE (OpenGL 1.2).
constexpr GLint kTextureClampToEdge = 0x812F;

}  // namespace

bool WaehlePixelformatGL(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  // 8 bits per channel also for Texturfarbtiefe 16, so that read-back frames stay 24-bit.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  return true;
}

namespace {

// A window with a context and a 32-bit depth buffer (the window layer falls back to 24 and 16).
std::unique_ptr<kx::window::Window> openContextWindow(kx::window::WindowOptions options, std::string& error) {
  options.depthBits = 32;
  return kx::window::Window::open(options, &error);
}

bool checkVersion(std::string& error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (OpenGLVersionReicht(version)) return true;
  error = std::string("OpenGL 1.2 or later is needed; this system offers ") + (version ? version : "none");
  return false;
}

}  // namespace

void SetzeDunstfarbeGL() {
  DunstfarbeGL[0] = 225.0f / 255.0f;
  DunstfarbeGL[1] = 235.0f / 255.0f;
  DunstfarbeGL[2] = 235.0f / 255.0f;
}

void SetzeStartzustandGL() {
  glColor3f(1, 1, 1);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_FLAT);
  glDepthFunc(GL_LESS);
  Nebelfarbe[0] = DunstfarbeGL[0];
  Nebelfarbe[1] = DunstfarbeGL[1];
  Nebelfarbe[2] = DunstfarbeGL[2];
  Nebelfarbe[3] = 1.0f;
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glHint(GL_FOG_HINT, GL_FASTEST);
  // Dunstweite is the object sight range.
  glFogf(GL_FOG_START, Sichtweite[0] * 0.5f);
  glDisable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  // The rest of the resting state, which OpenGL's defaults would otherwise leave different until
  // the first texture is made.
  glDepthMask(GL_TRUE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glMatrixMode(GL_PROJECTION);
}

bool InitialisiereOpenGL(std::string& error) {
  if (!HauptfensterDC) {
    if (!WaehlePixelformatGL(error)) return false;
    kx::window::WindowOptions o;
    o.title = "Kestrix";
    o.width = Bildbreite;
    o.height = Bildhoehe;
    o.presentation = kx::window::Presentation::OpenGL;
    eigenesHauptfenster = openContextWindow(o, error).release();
    if (!eigenesHauptfenster) {
      error = "The OpenGL window could not be opened: " + error;
      return false;
    }
    HauptfensterDC = eigenesHauptfenster;
  }
  if (!HauptfensterDC->makeCurrent()) {
    error = std::string("The OpenGL context could not be made current: ") + SDL_GetError();
    BeendeOpenGL();
    return false;
  }
  if (!checkVersion(error)) {
    BeendeOpenGL();
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
  SetzeStartzustandGL();
  return true;
}

bool InitialisiereCockpitOpenGL(std::string& error) {
  if (!HauptfensterDC || !HauptfensterDC->makeCurrent()) {
    error = "The cockpit window needs the main window's context";
    return false;
  }
  if (!WaehlePixelformatGL(error)) return false;
  kx::window::WindowOptions o;
  o.title = kCockpitfensterTitel;
  o.width = Bildbreite;
  o.height = Bildhoehe;
  o.presentation = kx::window::Presentation::OpenGL;
  o.shareContext = true;  // texture names of the main context are valid in both
  o.borderless = true;
  o.centred = false;  // to the right of the main window, which lies at (0, 0)
  o.x = Bildbreite;
  o.y = 0;
  eigenesCockpitfenster = openContextWindow(o, error).release();
  if (!eigenesCockpitfenster) {
    error = "The cockpit window could not be opened: " + error;
    HauptfensterDC->makeCurrent();
    return false;
  }
  CockpitfensterDC = eigenesCockpitfenster;
  CockpitfensterDC->makeCurrent();
  SDL_GL_SetSwapInterval(0);
  SetzeStartzustandGL();
  HauptfensterDC->makeCurrent();
  return true;
}

void MacheHauptfensterAktuell() { kx::gl::gl().makeCurrent(kx::gl::Context::Main); }
void MacheCockpitfensterAktuell() { kx::gl::gl().makeCurrent(kx::gl::Context::Cockpit); }

void BeendeOpenGL() {
  CockpitfensterDC = nullptr;
  delete eigenesCockpitfenster;
  eigenesCockpitfenster = nullptr;
  HauptfensterDC = nullptr;
  delete eigenesHauptfenster;
  eigenesHauptfenster = nullptr;
}

TexturfilterGL WaehleTexturfilterGL(uint8_t mipmaps, uint8_t filter, uint8_t texturfilterung) {
  const bool linear = texturfilterung == 1 && filter == 1;
  if (mipmaps == 1)
    return linear ? TexturfilterGL{GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}
                  : TexturfilterGL{GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST};
  return linear ? TexturfilterGL{GL_LINEAR, GL_LINEAR} : TexturfilterGL{GL_NEAREST, GL_NEAREST};
}

// Clamping stops at the edge texel: OpenGL's plain clamp blends the border colour (black) into the
// edge under linear filtering, a dark seam wherever textures meet (the panel's pieces, ground tiles).
int32_t TexturwiederholungGL(int32_t grafikkartenModus) {
  return grafikkartenModus == 1 ? GL_REPEAT : kTextureClampToEdge;
}

void ErzeugeTexturGL(int32_t width, int32_t height, uint8_t mipmaps, uint8_t filter, int32_t internalFormat,
                     int32_t format, const void* pixels, uint32_t& texture) {
  GLuint name = 0;
  glGenTextures(1, &name);
  texture = name;
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const GLint wrap = TexturwiederholungGL(GrafikkartenModus);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, kTextureWrapR, kTextureClampToEdge);
  const TexturfilterGL f = WaehleTexturfilterGL(mipmaps, filter, Texturfilterung);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f.minification);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f.magnification);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, static_cast<GLenum>(format), GL_UNSIGNED_BYTE,
               pixels);
  if (MipmapsAn == 1 && mipmaps == 1)
    gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, static_cast<GLenum>(format), GL_UNSIGNED_BYTE,
                      pixels);
}

void SetzeProjektionGL(float zNear, float zFar) {
  kx::gl::gl().perspective(Bildwinkel, Bildseitenverhaeltnis, zNear, zFar);
}

double NahprojektionSichtwinkel(int32_t zweiFensterEinstellung) { return CockpitfensterSichtwinkel(zweiFensterEinstellung); }

void SetzeNahprojektionGL() {
  const double aspect = Bildhoehe > 0 ? static_cast<double>(Bildbreite) / Bildhoehe : 1.0;
  kx::gl::gl().perspective(NahprojektionSichtwinkel(ZweiFensterEinstellung), aspect, 0.05, 10.0);
}

bool OpenGLVersionReicht(const char* version) {
  if (!version) return false;
  int major = 0, minor = 0;
  if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 1 || (major == 1 && minor >= 2);
}

void SetzeGLKontextZurueck() {
  BeendeOpenGL();
  for (float& v : Nebelfarbe) v = 0;
  for (float& v : DunstfarbeGL) v = 0;
}
