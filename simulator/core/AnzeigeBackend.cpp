/*
 * Keeps one global pointer to the installed back-end and routes each simulator query and drawing
 * step through it. setBackend stores the address, resetBackend clears it, and currentBackend
 * returns the installed back-end or, when none is installed, a headless KitBackend that is built
 * on first use. Each forwarder in kx::sim::backend calls currentBackend() again on every call and
 * caches nothing. A back-end installed or reset between two calls therefore takes effect at the
 * next call. Calls made before setBackend go to the headless default, so no call order is
 * required.
 */
#include "AnzeigeBackend.h"

#include "Aufgabenkarte.h"
#include "Bodentexturen.h"
#include "Cockpit_Instrumente.h"
#include "Kartenseite.h"
#include "KitBackend.h"
#include "Navigationsanzeige.h"

namespace kx::sim {

namespace {

// A function-local static: it is constructed only if some call arrives while nothing is installed,
// and it lives until program exit. After a reset it is reused with whatever state it kept from
// earlier use.
Backend& headlessBackend() {
  static KitBackend headless;
  return headless;
}

// A non-owning address; nothing here deletes the back-end it points to, and null selects the
// headless default.
Backend* g_backend = nullptr;

}  // namespace

// Replaces any earlier installation without telling the previous back-end.
void setBackend(Backend& backend) { g_backend = &backend; }

Backend& currentBackend() { return g_backend ? *g_backend : headlessBackend(); }

// Only the pointer is cleared, and the next forwarded call goes to the headless instance.
void resetBackend() { g_backend = nullptr; }

}  // namespace kx::sim

namespace kx::sim::backend {

const char* deviceLabel() { return currentBackend().deviceLabel(); }
std::string graphicsVersionLine(kx::window::Window& window) { return currentBackend().graphicsVersionLine(window); }
kx::window::Presentation presentation() { return currentBackend().presentation(); }
void adjustWindow(kx::window::WindowOptions& options) { currentBackend().adjustWindow(options); }
bool wipesScreen() { return currentBackend().wipesScreen(); }
bool keepsCloudStyle() { return currentBackend().keepsCloudStyle(); }
bool keepsObjectSightDistance() { return currentBackend().keepsObjectSightDistance(); }
bool scalesRangesWithSight() { return currentBackend().scalesRangesWithSight(); }
bool usesHazeTable() { return currentBackend().usesHazeTable(); }
// Ownership of the new renderer passes to the caller through the unique_ptr. `error` is filled by
// the back-end and only read by the caller when the result is null.
std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer& page,
                                                     std::string& error) {
  return currentBackend().createRenderer(window, page, error);
}
// The caller hands in the kit's own display and uses whichever reference comes back, which may be
// that same object.
kx::sim::Display& display(kx::sim::Display& kit) { return currentBackend().display(kit); }
bool drawsCockpitWindowWithKit() { return currentBackend().drawsCockpitWindowWithKit(); }
void beginCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) {
  currentBackend().beginCockpitPage(renderer, page);
}
void finishCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) {
  currentBackend().finishCockpitPage(renderer, page);
}
void prepareDrawing() { currentBackend().prepareDrawing(); }
void releaseDrawing() { currentBackend().releaseDrawing(); }
void renderScene() { currentBackend().renderScene(); }
void readFrameIntoPage() { currentBackend().readFrameIntoPage(); }
void loadLogo() { currentBackend().loadLogo(); }
void drawLogo() { currentBackend().drawLogo(); }
void captureVideoFrame() { currentBackend().captureVideoFrame(); }

void createGroundTextureHandles() { currentBackend().createGroundTextureHandles(); }
// The column and row arguments are passed through unchanged; their meaning is the back-end's.
void loadLowResTextures(int32_t c, int32_t r) { currentBackend().loadLowResTextures(c, r); }
void loadHiResTextures(int32_t c, int32_t r) { currentBackend().loadHiResTextures(c, r); }
void chooseLowResWindow() { currentBackend().chooseLowResWindow(); }
void loadPatchTexture(int32_t p, int32_t c, int32_t r) { currentBackend().loadPatchTexture(p, c, r); }
void releasePatchTexture(int32_t slot) { currentBackend().releasePatchTexture(slot); }
// The texture-coordinate mapping is entirely the back-end's, because each build lays out its
// textures differently.
float lowResTexCoordX(float x) { return currentBackend().lowResTexCoordX(x); }
float lowResTexCoordY(float y) { return currentBackend().lowResTexCoordY(y); }
float hiResTexCoordX(float x) { return currentBackend().hiResTexCoordX(x); }
float hiResTexCoordY(float y) { return currentBackend().hiResTexCoordY(y); }
void createCloudTextures() { currentBackend().createCloudTextures(); }
void loadSkyTextures() { currentBackend().loadSkyTextures(); }
void loadSunTexture() { currentBackend().loadSunTexture(); }
void drawSunAtStart(double tageszeit) { currentBackend().drawSunAtStart(tageszeit); }
void cloudListPrepared() { currentBackend().cloudListPrepared(); }
void farGridColoursChanged() { currentBackend().farGridColoursChanged(); }
void showLoadingMessage() { currentBackend().showLoadingMessage(); }
// `puffer` is a kit buffer handle and is passed through as it is.
void taskMapDrawn(int32_t puffer) { currentBackend().taskMapDrawn(puffer); }
bool exchangesMapColours() { return currentBackend().exchangesMapColours(); }
void mapPageDrawn() { currentBackend().mapPageDrawn(); }

void createInstrumentSheetTexture() { currentBackend().createInstrumentSheetTexture(); }
void createPanelTextures() { currentBackend().createPanelTextures(); }
void drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge, float basis,
                float halbeBreite, float versatzQuer, float versatzTief) {
  currentBackend().drawNeedle(form, rot, gruen, blau, winkel, laenge, basis, halbeBreite, versatzQuer, versatzTief);
}
void drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie, float breite,
                   float hoehe, int32_t rot, int32_t gruen, int32_t blau) {
  currentBackend().drawPanelText(stil, text, tiefe, mitte, grundlinie, breite, hoehe, rot, gruen, blau);
}
void drawCompassStrip() { currentBackend().drawCompassStrip(); }
void drawYawString() { currentBackend().drawYawString(); }
void drawViewfinder() { currentBackend().drawViewfinder(); }

}  // namespace kx::sim::backend
