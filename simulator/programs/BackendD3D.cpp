// Kestrix_D3D: the kit's hardware path. The 3D scene is drawn through OpenGL in the main window's
// context; the page is presented through the window's OpenGL path.
#include <SDL.h>

#include "AnzeigeBackend.h"
#include "Bodentexturen_Kit.h"
#include "Cockpit_Kit.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Foto.h"
#include "Zeichenroutinen.h"
#include "Kit3DOpenGL.h"

namespace kx::sim::backend {

const char* deviceLabel() { return "3D hardware (OpenGL)"; }

// The hardware path draws through OpenGL here, so its version line names that.
std::string graphicsVersionLine(kx::window::Window& window) {
  const std::string version = window.openGLVersion();
  return version.empty() ? std::string() : "OpenGL version " + version;
}

kx::window::Presentation presentation() { return kx::window::Presentation::OpenGL; }

bool keepsCloudStyle() { return false; }

bool wipesScreen() { return false; }

std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer&,
                                                     std::string& error) {
  window.makeCurrent();
  int w = 0, h = 0;
  window.drawableSize(w, h);
  auto r = std::make_unique<kx::kit::OpenGLRenderer3D>(
      [](const char* name) { return SDL_GL_GetProcAddress(name); }, w, h);
  if (!r->ok()) {
    error = "OpenGL 2.1 with shaders is not available";
    return nullptr;
  }
  return r;
}

void adjustWindow(kx::window::WindowOptions&) {}

kx::sim::Display& display(kx::sim::Display& kit) { return kit; }

void prepareDrawing() { LadeSchrifttextur(); }

// The page is presented as an opaque picture over the window, so the 3D scene is read back into
// it before the 2D overlays (message line, panel, texts) are drawn on top. What the scene draws in
// 2D between its 3D parts (the yaw string, lamps, dotted lines, needle hubs) goes onto a page
// cleared to a key colour and stays over the read-back picture.
constexpr kx::kit::Pixel kSzenenSchluessel = kx::kit::rgb(1, 2, 3);

void renderScene() {
  if (kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer)) kx::kit::clear(*seite, kSzenenSchluessel);
  ZeichneSzeneMitKit([] {
    static kx::kit::Buffer szene;
    auto* r = dynamic_cast<kx::kit::OpenGLRenderer3D*>(kx::kit::renderer3D());
    kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    if (!r || !seite) return;
    if (szene.width() != seite->width() || szene.height() != seite->height()) {
      szene = kx::kit::Buffer(seite->width(), seite->height());
    }
    r->readBack({szene.pixels(), szene.width(), szene.height(), szene.width()});
    kx::kit::fillKeyFrom(*seite, szene, kSzenenSchluessel);
  });
}

void readFrameIntoPage() {}

void loadLogo() { LadeLogo(); }

void drawLogo() { ZeichneLogo(); }

void captureVideoFrame() { NimmVideobildAuf(); }

}  // namespace kx::sim::backend
