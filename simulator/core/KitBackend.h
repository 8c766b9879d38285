#pragma once
// The kit builds' side of the back-end table (Kestrix_Soft, Kestrix_D3D): kit texture handles over
// the cut pictures, texture coordinates in texels, the kit's cockpit drawing, the page presented
// by the kit's own display. As it stands it is the headless default: the kit's software renderer
// draws into the page, which is shown in software, and the run ends with the wipe.
#include "AnzeigeBackend.h"

namespace kx::sim {

class KitBackend : public Backend {
 public:
  const char* deviceLabel() override;
  std::string graphicsVersionLine(kx::window::Window& window) override;
  kx::window::Presentation presentation() override;
  void adjustWindow(kx::window::WindowOptions& options) override;
  bool wipesScreen() override;
  bool keepsCloudStyle() override;
  bool keepsObjectSightDistance() override;
  bool scalesRangesWithSight() override;
  bool usesHazeTable() override;
  std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer& page,
                                                      std::string& error) override;
  kx::sim::Display& display(kx::sim::Display& kit) override;
  bool drawsCockpitWindowWithKit() override;
  void beginCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) override;
  void finishCockpitPage(kx::kit::Renderer3D& renderer, kx::kit::Buffer& page) override;
  void prepareDrawing() override;
  void releaseDrawing() override;
  void renderScene() override;
  void readFrameIntoPage() override;
  void loadLogo() override;
  void drawLogo() override;
  void captureVideoFrame() override;

  void createGroundTextureHandles() override;
  void loadLowResTextures(int32_t c, int32_t r) override;
  void loadHiResTextures(int32_t c, int32_t r) override;
  void chooseLowResWindow() override;
  void loadPatchTexture(int32_t p, int32_t c, int32_t r) override;
  void releasePatchTexture(int32_t slot) override;
  float lowResTexCoordX(float x) override;
  float lowResTexCoordY(float y) override;
  float hiResTexCoordX(float x) override;
  float hiResTexCoordY(float y) override;
  void createCloudTextures() override;
  void loadSkyTextures() override;
  void loadSunTexture() override;
  void drawSunAtStart(double tageszeit) override;
  void cloudListPrepared() override;
  void farGridColoursChanged() override;
  void showLoadingMessage() override;
  void taskMapDrawn(int32_t puffer) override;
  bool exchangesMapColours() override;
  void mapPageDrawn() override;

  void createInstrumentSheetTexture() override;
  void createPanelTextures() override;
  void drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge, float basis,
                  float halbeBreite, float versatzQuer, float versatzTief) override;
  void drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie, float breite,
                     float hoehe, int32_t rot, int32_t gruen, int32_t blau) override;
  void drawCompassStrip() override;
  void drawYawString() override;
  void drawViewfinder() override;
};

}  // namespace kx::sim
