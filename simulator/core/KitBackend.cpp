/*
 * Implements the kit side of the Backend interface. Each hook either forwards to the kit's own
 * drawing, texture and cockpit routines or does nothing where the kit builds need no such step.
 * The renderer is the kit's software renderer aimed at the page buffer, the display is the kit
 * display handed in, and presentation is in software. Hooks for reading a frame back, swapping map
 * colours or cloud shadows are empty because drawing already lands in the page. The boolean hooks
 * report a wipe at the end, use of the haze table, and no kept cloud style or object sight
 * distance.
 */
#include "KitBackend.h"

#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Cockpit_Instrumente.h"
#include "Himmel.h"
#include "Kit3DSoftware.h"
#include "Navigationsanzeige.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Bildschirme.h"
#include "Win_Verwaltung_Foto.h"
#include "Zeichenroutinen.h"

namespace kx::sim {

const char* KitBackend::deviceLabel() { return "Kestrix software"; }

// Returns an empty line: the software renderer has no graphics version to report.
std::string KitBackend::graphicsVersionLine(kx::window::Window&) { return {}; }

kx::window::Presentation KitBackend::presentation() { return kx::window::Presentation::Software; }

// Software presentation needs no change to the window options.
void KitBackend::adjustWindow(kx::window::WindowOptions&) {}

bool KitBackend::wipesScreen() { return true; }

bool KitBackend::keepsCloudStyle() { return false; }
bool KitBackend::keepsObjectSightDistance() { return false; }
bool KitBackend::scalesRangesWithSight() { return false; }
bool KitBackend::usesHazeTable() { return true; }

// Aims the renderer at the page's own pixel buffer and size, so what it draws lands directly in
// the page the frame presents. The error out-parameter is never written.
std::unique_ptr<kx::kit::Renderer3D> KitBackend::createRenderer(kx::window::Window&, kx::kit::Buffer& page,
                                                                std::string&) {
  auto r = std::make_unique<kx::kit::SoftwareRenderer3D>();
  r->setTarget({page.pixels(), page.width(), page.height(), page.width()});
  return r;
}

// The kit display handed in is returned as it is; no other display wraps it.
kx::sim::Display& KitBackend::display(kx::sim::Display& kit) { return kit; }

// The cockpit window's renderer draws straight into its page, on black.
bool KitBackend::drawsCockpitWindowWithKit() { return true; }
// The cockpit page is cleared to 0, which is black, before each cockpit drawing.
void KitBackend::beginCockpitPage(kx::kit::Renderer3D&, kx::kit::Buffer& page) { kx::kit::clear(page, 0); }
// Flushes the renderer so its queued drawing reaches the page before the page is used.
void KitBackend::finishCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer&) { renderer.flush(); }

// Drawing needs the font texture, loaded here.
void KitBackend::prepareDrawing() { LadeSchrifttextur(); }
// The kit's renderer and its textures go with GebeAnzeigeFrei itself.
void KitBackend::releaseDrawing() {}

void KitBackend::renderScene() { ZeichneSzeneMitKit(); }

// Nothing to read back: the software renderer has already drawn into the page.
void KitBackend::readFrameIntoPage() {}

void KitBackend::loadLogo() { LadeLogo(); }

void KitBackend::drawLogo() { ZeichneLogo(); }

void KitBackend::captureVideoFrame() { NimmVideobildAuf(); }

void KitBackend::createGroundTextureHandles() { ErzeugeTexturHandles(); }

void KitBackend::loadLowResTextures(int32_t c, int32_t r) { LadeLRTexturen(c, r); }

void KitBackend::loadHiResTextures(int32_t c, int32_t r) { LadeHRTexturen(c, r); }

void KitBackend::chooseLowResWindow() { WaehleLRTexturfenster(); }

// Only the patch number is used; the other two arguments are ignored.
void KitBackend::loadPatchTexture(int32_t p, int32_t, int32_t) { LadePatch(p); }

// Out-of-range slots are ignored. The texture is released only when a renderer exists, but the
// slot is set to kNoTexture either way.
void KitBackend::releasePatchTexture(int32_t slot) {
  if (slot < 0 || slot >= kPatchslots) return;
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->releaseTexture(PatchTexturSlots[slot].Textur);
  PatchTexturSlots[slot].Textur = kx::kit::kNoTexture;
}

// Texture coordinates come from the kit's texel mappings of the low- and high-resolution ground
// textures.
float KitBackend::lowResTexCoordX(float x) { return LRTexturPixelX(x); }
float KitBackend::lowResTexCoordY(float y) { return LRTexturPixelY(y); }
float KitBackend::hiResTexCoordX(float x) { return HRTexturPixelX(x); }
float KitBackend::hiResTexCoordY(float y) { return HRTexturPixelY(y); }

void KitBackend::createCloudTextures() { ErzeugeWolkenTexturen(); }

void KitBackend::loadSkyTextures() { LadeHimmelTexturen(); }

void KitBackend::loadSunTexture() { LadeSonnenTextur(); }

// The time of day is passed on unchanged to place the sun.
void KitBackend::drawSunAtStart(double tageszeit) { ZeichneSonne(tageszeit); }

// The kit builds draw no cloud shadows.
void KitBackend::cloudListPrepared() {}

// The kit builds show the task map's colours as drawn.
void KitBackend::taskMapDrawn(int32_t) {}

// The kit builds' map page is the page the frame presents, in the colours drawn.
bool KitBackend::exchangesMapColours() { return false; }
// Empty, in line with exchangesMapColours returning false.
void KitBackend::mapPageDrawn() {}

// The kit builds draw the far cells in the colours of BerechneGitterFarben.
void KitBackend::farGridColoursChanged() {}

void KitBackend::showLoadingMessage() { ZeigeLademeldung(); }

void KitBackend::createInstrumentSheetTexture() { ErzeugeZweitblatttextur(); }

void KitBackend::createPanelTextures() { ErzeugeInstrumentenbretttexturen(); }

void KitBackend::drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge,
                            float basis, float halbeBreite, float versatzQuer, float versatzTief) {
  // All ten needle parameters go through unchanged.
  ZeichneZeiger(form, rot, gruen, blau, winkel, laenge, basis, halbeBreite, versatzQuer, versatzTief);
}

void KitBackend::drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie,
                               float breite, float hoehe, int32_t rot, int32_t gruen, int32_t blau) {
  // The text and its placement and colour go through unchanged to the kit's 3D text.
  ZeichneText3D(stil, text, tiefe, mitte, grundlinie, breite, hoehe, rot, gruen, blau);
}

// The compass strip is the kit's instrument picture.
void KitBackend::drawCompassStrip() { ZeichneInstrumentbild(); }

void KitBackend::drawYawString() { ZeichneFaden(); }

// The photo viewfinder is the kit's photo frame.
void KitBackend::drawViewfinder() { ZeichneFotoRahmen(); }

}  // namespace kx::sim
