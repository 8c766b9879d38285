#pragma once
// What differs between the three simulator builds, as one table: each program hands its back-end
// (Kestrix_Soft, Kestrix_D3D, Kestrix_GL) to the simulator at start-up with setBackend(); until
// then, and in tests, the headless default serves (the kit's software path, see KitBackend.h).
// Nothing else in the simulator asks which build it is.
//
// The simulator calls the table through the functions of namespace kx::sim::backend, declared
// beside their callers (here, Bodentexturen.h, Cockpit_Instrumente.h, Navigationsanzeige.h,
// Kartenseite.h); each forwards to the same operation of the installed back-end.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Buffer.h"
#include "Kit3D.h"
#include "SimulatorServices.h"
#include "Window.h"

namespace kx::sim {

class Backend {
 public:
  virtual ~Backend() = default;

  // ---- Window and frame -------------------------------------------------------------------
  // The 3D device label of the loading screen (`Geraetename`).
  virtual const char* deviceLabel() = 0;
  // The graphics-interface version line under it (empty: no line).
  virtual std::string graphicsVersionLine(kx::window::Window& window) = 0;
  // How the main window shows the page.
  virtual kx::window::Presentation presentation() = 0;
  // The build's last word on the main window's options (the kit builds take them as they are).
  virtual void adjustWindow(kx::window::WindowOptions& options) = 0;
  // True for the build whose run ends with the wipe of the screen.
  virtual bool wipesScreen() = 0;
  // True for the build that draws both cloud styles and so keeps the settings' `Wolkengrafik`;
  // the others draw only the realistic clouds (0).
  virtual bool keepsCloudStyle() = 0;
  // True for the build whose placed objects keep their own sight distance from the placement file,
  // capped by the settings' object sight distance; the others take the settings' value for all.
  virtual bool keepsObjectSightDistance() = 0;
  // True for the build that scales the object and generated-scenery ranges with the sight range
  // at the flight set-up (and puts the generated scenery 1000 m farther); the others scale by a
  // fixed 450 m per settings step.
  virtual bool scalesRangesWithSight() = 0;
  // True for the builds that haze the ground textures through the kit's haze table; the OpenGL
  // build fogs while it draws and computes no table.
  virtual bool usesHazeTable() = 0;
  // The kit's 3D renderer of the build, drawing into `page` (software) or into the window's
  // OpenGL context; nullptr when it cannot be made (`error` says why). A build that does not draw
  // through the kit's 3D returns nullptr and leaves `error` empty.
  virtual std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer& page,
                                                              std::string& error) = 0;
  // The page presentation of the frame loop: the kit builds use the kit's own (`kit`).
  virtual kx::sim::Display& display(kx::sim::Display& kit) = 0;
  // True for the builds whose two-window cockpit window the simulator opens after the start-up
  // and draws through the kit, with a renderer of its own from createRenderer (Cockpitfenster.h);
  // the OpenGL build opens and draws its own.
  virtual bool drawsCockpitWindowWithKit() = 0;
  // The cockpit window's pass of a frame, with its `renderer` in use and its context current:
  // before it `page` is made ready, after it what the renderer drew is brought into the page.
  virtual void beginCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) = 0;
  virtual void finishCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) = 0;
  // Start-up, after the flight set-up: what the build's drawing needs before the first picture
  // (the kit builds load the panel font texture). Throws StartupError when it cannot.
  virtual void prepareDrawing() = 0;
  // The end of the build's drawing, first in GebeAnzeigeFrei while the main window still stands:
  // what the build keeps of the window's graphics (contexts, texture names) is released and
  // forgotten, so that a next start-up in the process begins as the first did.
  virtual void releaseDrawing() = 0;
  // The render routine: draws one frame of the 3D view.
  virtual void renderScene() = 0;
  // Reads the finished 3D frame into `Bildschirmpuffer` before a picture of it is saved (photos,
  // screenshots); the kit builds draw it there already.
  virtual void readFrameIntoPage() = 0;
  // The logo of the frame step: loaded once, drawn every frame while `LogoAnzeigen` = 1.
  virtual void loadLogo() = 0;
  virtual void drawLogo() = 0;
  // One video frame of the frame step while `VideoaufnahmeLaeuft` = 1.
  virtual void captureVideoFrame() = 0;

  // ---- Ground textures, sky and clouds (Bodentexturen.h) ----------------------------------
  virtual void createGroundTextureHandles() = 0;
  virtual void loadLowResTextures(int32_t c, int32_t r) = 0;
  virtual void loadHiResTextures(int32_t c, int32_t r) = 0;
  virtual void chooseLowResWindow() = 0;
  virtual void loadPatchTexture(int32_t p, int32_t c, int32_t r) = 0;
  virtual void releasePatchTexture(int32_t slot) = 0;
  virtual float lowResTexCoordX(float x) = 0;
  virtual float lowResTexCoordY(float y) = 0;
  virtual float hiResTexCoordX(float x) = 0;
  virtual float hiResTexCoordY(float y) = 0;
  virtual void createCloudTextures() = 0;
  virtual void loadSkyTextures() = 0;
  virtual void loadSunTexture() = 0;
  virtual void drawSunAtStart(double tageszeit) = 0;
  virtual void cloudListPrepared() = 0;
  virtual void farGridColoursChanged() = 0;
  virtual void showLoadingMessage() = 0;
  // The task map is drawn into kit buffer `puffer` (Aufgabenkarte.h).
  virtual void taskMapDrawn(int32_t puffer) = 0;

  // ---- Moving-map page (Kartenseite.h) ----------------------------------------------------
  // True for the build whose map page reaches the window with red and blue exchanged: the page's
  // colours are then handed to the kit exchanged, so that they show as in the other builds.
  virtual bool exchangesMapColours() = 0;
  // The map page is drawn into `Bildschirmpuffer`; the build adds its own marks and puts the page
  // where the frame shows it (the kit builds present the page as it is).
  virtual void mapPageDrawn() = 0;

  // ---- Cockpit (Cockpit_Instrumente.h, Navigationsanzeige.h) ------------------------------
  virtual void createInstrumentSheetTexture() = 0;
  virtual void createPanelTextures() = 0;
  virtual void drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge,
                          float basis, float halbeBreite, float versatzQuer, float versatzTief) = 0;
  virtual void drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie,
                             float breite, float hoehe, int32_t rot, int32_t gruen, int32_t blau) = 0;
  virtual void drawCompassStrip() = 0;
  virtual void drawYawString() = 0;
  virtual void drawViewfinder() = 0;
};

// Installs the program's back-end; it must outlive the run. The simulator keeps a reference.
void setBackend(Backend& backend);
// The installed back-end, or the headless default.
Backend& currentBackend();
// Puts the headless default back (tests).
void resetBackend();

// The back-end of the program: defined once by each program's back-end library (simulator/programs,
// simulator/render_gl), never by the simulator library; the program's main() installs it.
Backend& programBackend();

}  // namespace kx::sim

namespace kx::sim::backend {

const char* deviceLabel();
std::string graphicsVersionLine(kx::window::Window& window);
kx::window::Presentation presentation();
void adjustWindow(kx::window::WindowOptions& options);
bool wipesScreen();
bool keepsCloudStyle();
bool keepsObjectSightDistance();
bool scalesRangesWithSight();
bool usesHazeTable();
std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer& page,
                                                     std::string& error);
kx::sim::Display& display(kx::sim::Display& kit);
bool drawsCockpitWindowWithKit();
void beginCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page);
void finishCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page);
void prepareDrawing();
void releaseDrawing();
void renderScene();
void readFrameIntoPage();
void loadLogo();
void drawLogo();
void captureVideoFrame();

}  // namespace kx::sim::backend
