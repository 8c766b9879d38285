// Kestrix_Soft: the page is copied to the window; the kit's own rasteriser draws the 3D scene
// straight into the page; the run ends with the wipe.
#include "AnzeigeBackend.h"
#include "Bodentexturen_Kit.h"
#include "Cockpit_Kit.h"
#include "Gelaende.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Foto.h"
#include "Zeichenroutinen.h"
#include "Kit3DSoftware.h"

namespace kx::sim::backend {

const char* deviceLabel() { return "Kestrix software"; }

std::string graphicsVersionLine(kx::window::Window&) { return {}; }

kx::window::Presentation presentation() { return kx::window::Presentation::Software; }

bool keepsCloudStyle() { return false; }

bool wipesScreen() { return true; }

std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window&, kx::kit::Buffer& page,
                                                     std::string&) {
  auto r = std::make_unique<kx::kit::SoftwareRenderer3D>();
  r->setTarget({page.pixels(), page.width(), page.height(), page.width()});
  return r;
}

void adjustWindow(kx::window::WindowOptions&) {}

kx::sim::Display& display(kx::sim::Display& kit) { return kit; }

// The rasteriser saves work on the terrain: cheaper render flags with depth.
void prepareDrawing() {
  LadeSchrifttextur();
  GelaendeFlagsNachTiefe = 1;
}

void renderScene() { ZeichneSzeneMitKit(); }

void readFrameIntoPage() {}

void loadLogo() { LadeLogo(); }

void drawLogo() { ZeichneLogo(); }

void captureVideoFrame() { NimmVideobildAuf(); }

}  // namespace kx::sim::backend
