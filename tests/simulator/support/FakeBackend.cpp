// The back-end every simulator test links in place of a build's: software presentation and the
// kit's software renderer, with the wipe.
#include "AnzeigeBackend.h"
#include "Bodentexturen_Kit.h"
#include "Cockpit_Kit.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Foto.h"
#include "Zeichenroutinen.h"
#include "Kit3DSoftware.h"

namespace kx::sim::backend {

// Fixed texts, so tests see the same label and version line on any machine.
const char* deviceLabel() { return "Test device"; }

std::string graphicsVersionLine(kx::window::Window&) { return "Test version 1.0"; }

kx::window::Presentation presentation() { return kx::window::Presentation::Software; }

bool keepsCloudStyle() { return false; }

bool wipesScreen() { return true; }

// The software renderer draws straight into the page; the stride equals the page width, so rows
// are packed. The error text is left untouched.
std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window&, kx::kit::Buffer& page,
                                                     std::string&) {
  auto r = std::make_unique<kx::kit::SoftwareRenderer3D>();
  r->setTarget({page.pixels(), page.width(), page.height(), page.width()});
  return r;
}

void adjustWindow(kx::window::WindowOptions&) {}

// Passes the kit display through unchanged.
kx::sim::Display& display(kx::sim::Display& kit) { return kit; }

void prepareDrawing() { LadeSchrifttextur(); }

void renderScene() { ZeichneSzeneMitKit(); }

// Empty because the software renderer has already drawn into the page.
void readFrameIntoPage() {}

void loadLogo() { LadeLogo(); }

void drawLogo() { ZeichneLogo(); }

void captureVideoFrame() { NimmVideobildAuf(); }

}  // namespace kx::sim::backend
