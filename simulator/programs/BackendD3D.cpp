// Kestrix_D3D: the kit's hardware path. The 3D scene is drawn through OpenGL in the main window's
// context; the page is presented through the window's OpenGL path, a frame by its tiles that
// differ from the scene.
#include <SDL.h>

#include <vector>

#include "KitBackend.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung.h"
#include "Variablen.h"
#include "Kit3DOpenGL.h"
#include "moveobjekte.h"
#include "moveobjekte_Namen.h"

namespace {

// The page is presented as an opaque picture over the window, so the 3D scene is read back into
// it before the 2D overlays (message line, panel, texts) are drawn on top. What the scene draws in
// 2D between its 3D parts (the yaw string, lamps, dotted lines, needle hubs) goes onto a page
// cleared to a key colour and stays over the read-back picture.
constexpr kx::kit::Pixel kSzenenSchluessel = kx::kit::rgb(1, 2, 3);

// The kit's page presentation, with a frame shown by bringing only what differs from the scene:
// the read-back leaves the scene on the drawable, so the page's tiles that match it need neither
// upload nor drawing.
class D3DAnzeige final : public kx::sim::Display {
 public:
  void use(kx::sim::Display& kit) { kit_ = &kit; }
  // The scene was read into the page, and the drawable still shows it.
  void sceneRead() { sceneOnDrawable_ = true; }

  void selectPage() override { kit_->selectPage(); }
  void clearPage() override { kit_->clearPage(); }
  void present() override {
    sceneOnDrawable_ = false;
    kit_->present();
  }
  void presentFrame() override {
    if (!presentChangedTiles()) present();
    sceneOnDrawable_ = false;
  }
  void wipe() override { kit_->wipe(); }
  void drawPauseScreen() override { kit_->drawPauseScreen(); }
  void leavePause() override { kit_->leavePause(); }
  void revealFirstPicture() override { kit_->revealFirstPicture(); }
  void showWindow() override { kit_->showWindow(); }
  void freeTexturesAndFonts() override { kit_->freeTexturesAndFonts(); }
  void freeBuffers() override { kit_->freeBuffers(); }
  void restoreDisplay() override { kit_->restoreDisplay(); }

 private:
  bool presentChangedTiles() {
    auto* r = dynamic_cast<kx::kit::OpenGLRenderer3D*>(kx::kit::renderer3D());
    const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    kx::window::Window* fenster = Hauptfenster();
    if (!sceneOnDrawable_ || !r || !seite || !fenster) return false;
    if (!r->changedTiles(*seite, kTile, tiles_) || !fenster->drawRects(*seite, tiles_))
      return false;
    fenster->swap();
    return true;
  }
  static constexpr int kTile = 32;
  kx::sim::Display* kit_ = nullptr;
  bool sceneOnDrawable_ = false;
  std::vector<kx::kit::Rect> tiles_;
};

D3DAnzeige g_anzeige;

// The competitors' name labels wait for the read-back: their letters' soft edges are blended over
// the scene behind them, not over the key colour.
std::vector<Namensschild> g_namensschilder;

void MerkeNamensschild(int32_t k) {
  Namensschild schild;
  if (NamensschildFuer(k, schild)) g_namensschilder.push_back(std::move(schild));
}

void ZeichneGemerkteNamensschilder() {
  for (const Namensschild& schild : g_namensschilder) ZeichneNamensschild(schild);
  g_namensschilder.clear();
}

class D3DBackend final : public kx::sim::KitBackend {
 public:
  const char* deviceLabel() override { return "3D hardware (OpenGL)"; }

  // The hardware path draws through OpenGL here, so its version line names that.
  std::string graphicsVersionLine(kx::window::Window& window) override {
    const std::string version = window.openGLVersion();
    return version.empty() ? std::string() : "OpenGL version " + version;
  }

  kx::window::Presentation presentation() override { return kx::window::Presentation::OpenGL; }

  bool wipesScreen() override { return false; }

  // A stencil buffer keeps the renderer's coverage (the sky drawn only where the terrain left it).
  void adjustWindow(kx::window::WindowOptions& options) override { options.stencilBits = 8; }

  kx::sim::Display& display(kx::sim::Display& kit) override {
    g_anzeige.use(kit);
    return g_anzeige;
  }

  void prepareDrawing() override {
    KitBackend::prepareDrawing();
    ObjektZeichnung zeichnung = KitObjektZeichnung();
    zeichnung.namensschild = MerkeNamensschild;
    SetzeObjektZeichnung(zeichnung);
  }

  std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer&,
                                                      std::string& error) override {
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

  // The cockpit window's renderer draws in that window's context: its page keeps the 2D drawing
  // of the pass over the key colour, and the panel is read back into the rest.
  void beginCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) override {
    kx::kit::clear(page, kSzenenSchluessel);
    if (auto* r = dynamic_cast<kx::kit::OpenGLRenderer3D*>(&renderer)) r->clearColour(0);
  }
  void finishCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) override {
    if (auto* r = dynamic_cast<kx::kit::OpenGLRenderer3D*>(&renderer)) {
      r->readBackUnderKey({page.pixels(), page.width(), page.height(), page.width()}, kSzenenSchluessel);
    }
  }

  void renderScene() override {
    g_namensschilder.clear();
    if (kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer)) kx::kit::clear(*seite, kSzenenSchluessel);
    ZeichneSzeneMitKit([] {
      auto* r = dynamic_cast<kx::kit::OpenGLRenderer3D*>(kx::kit::renderer3D());
      kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
      if (r && seite) {
        r->readBackUnderKey({seite->pixels(), seite->width(), seite->height(), seite->width()}, kSzenenSchluessel);
        g_anzeige.sceneRead();
      }
      ZeichneGemerkteNamensschilder();
    });
  }
};

}  // namespace

kx::sim::Backend& kx::sim::programBackend() {
  static D3DBackend backend;
  return backend;
}
