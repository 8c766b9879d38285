// Kestrix_GL: the simulator draws its 3D view with its own OpenGL (this library) in place of the
// kit's 3D; pages the kit still draws (loading screen, pause page, slide show, first picture)
// reach the window through the screen buffer memory and the exchange pass.
#include <GL/gl.h>

#include <string>

#include "AnzeigeBackend.h"
#include "Aufwind_Wolken.h"
#include "Autogen.h"
#include "Buffer.h"
#include "Cockpit_Instrumente.h"
#include "Fonts.h"
#include "GLCockpit.h"
#include "GLCockpitteile.h"
#include "GLAufgabenlinien.h"
#include "GLBodentexturen.h"
#include "GLHimmel.h"
#include "GLLandeflaechen.h"
#include "fliegen_Start.h"
#include "GLLandschaft.h"
#include "GLWolken.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLLinien.h"
#include "GLModelle.h"
#include "GLModelltexturen.h"
#include "GLStaubSeile.h"
#include "GLText.h"
#include "StartupError.h"
#include "Variablen.h"
#include "ObjekteTools_Texturen.h"
#include "GLObjekte.h"
#include "moveobjekte.h"
#include "Win_Verwaltung_Anzeige.h"

namespace {

// The thermal aid's dots: OpenGL takes the colour bytes as intensities, 1 for the kit's 255.
void ThermikhilfePunkteGL(int32_t anzahl, uint8_t rot, uint8_t gruen, uint8_t blau, const Punkt3D& oben,
                          const Punkt3D& unten) {
  ZeichnePunktlinie3DGL(static_cast<uint16_t>(anzahl), oben.x, oben.y, oben.z, unten.x, unten.y, unten.z,
                        rot ? 1 : 0, gruen ? 1 : 0, blau ? 1 : 0);
}

// A piece of a released tow rope: a thin half-transparent grey line.
void LosesSeilGL(const Punkt3D& a, const Punkt3D& b) {
  ZeichneWeltlinie3DGL(a.x, a.y, a.z, b.x, b.y, b.z, 1, 0.66f, 0.66f, 0.66f, 0.5f);
}

// A moving object's model; its far limit was applied before the call.
void ObjektModellGL(Animationszustand* animation, int32_t modell, bool flugzeugModell, float x, float y, float z,
                    float gier, float roll, float nick, float abstand, float overlayAbstand) {
  ZeichneModellGL(animation, modell, flugzeugModell, x, y, z, gier, roll, nick, abstand, abstand, overlayAbstand);
}

// The own tow rope sags from the tow plane's tail to the glider's hook.
void SchleppseilGL(const Punkt3D& haken, const Punkt3D& heck) {
  ZeichneSeilDurchhangGL(heck.x, heck.y, heck.z, haken.x, haken.y, haken.z, Seildurchhang);
}

// The rope of an airfield glider on tow.
void ObjektseilGL(const Punkt3D& segler, const Punkt3D& heck) {
  ZeichneObjektseilGL(heck.x, heck.y, heck.z, segler.x, segler.y, segler.z);
}

// An airfield's winch cable: to a glider in winch launch or to the sinking cable end.
void WindenseilGL(const Punkt3D& a, const Punkt3D& b) { ZeichneObjektseilGL(a.x, a.y, a.z, b.x, b.y, b.z); }

// The moving objects in this build: models through ZeichneModellGL, ropes and cables in grey that
// fades with distance.
ObjektZeichnung ObjektZeichnungGL() {
  ObjektZeichnung z;
  z.modell = ObjektModellGL;
  z.schleppseil = SchleppseilGL;
  z.objektseil = ObjektseilGL;
  z.losesSeil = LosesSeilGL;
  z.windenseil = WindenseilGL;
  z.namensschild = ZeichneNamensschildGL;
  return z;
}

// The frame loop's presentation in the OpenGL build; the kit's page work is the kit display's.
class GLAnzeige final : public kx::sim::Display {
 public:
  kx::sim::Display* kit = nullptr;

  void selectPage() override { kit->selectPage(); }
  void clearPage() override { kit->clearPage(); }
  // A page of the kit: exchange pass, drawn into both buffers around the swap.
  void present() override { ZeigePausenbildGL(); }
  // A 3D frame: the buffer swap.
  void presentFrame() override { ZeigeFertigesBildGL(); }
  // The end of the run: the fade when the end videos are on; the page copy follows either way.
  void wipe() override {
    if (Animationen == 1) BlendeAusGL();
  }
  void drawPauseScreen() override { kit->drawPauseScreen(); }
  void leavePause() override { kit->leavePause(); }
  // The first picture exists only in OpenGL: it is read into the screen buffer first.
  void revealFirstPicture() override {
    if (ZweiFensterModus == 1) MacheHauptfensterAktuell();
    LiesBildInBildschirmpufferGL();
    kit->revealFirstPicture();
  }
  void showWindow() override { kit->showWindow(); }
  // The build keeps no kit textures; the fonts go.
  void freeTexturesAndFonts() override { kx::kit::freeAllFonts(); }
  void freeBuffers() override { kit->freeBuffers(); }
  // The contexts are released (GebeAnzeigeFrei's first step), the cockpit window closed before
  // the main window.
  void restoreDisplay() override { kit->restoreDisplay(); }
};

GLAnzeige g_anzeige;

// Every table of the build's drawing at its start values: the contexts released and the windows
// this library opened closed, and every texture name forgotten, the model texture cache's too;
// they all belonged to the context. The model cache frees through the kit again.
void SetzeZeichnungGLZurueck() {
  SetzeGLKontextZurueck();
  SetzeGLBildZurueck();
  SetzeGLBodentexturenZurueck();
  SetzeGLCockpitZurueck();
  SetzeGLLinienZurueck();
  SetzeGLTextZurueck();
  SetzeGLHimmelZurueck();
  SetzeGLWolkenZurueck();
  SetzeGLLandschaftZurueck();
  VergissModelltexturenGL();
  setModelTextureRelease(nullptr);
}

// The build's back-end: the OpenGL drawing of this library in every operation.
class GLBackend final : public kx::sim::Backend {
 public:
  const char* deviceLabel() override { return "OpenGL"; }

  // The OpenGL build's loading screen has no version line.
  std::string graphicsVersionLine(kx::window::Window&) override { return {}; }

  kx::window::Presentation presentation() override { return kx::window::Presentation::OpenGL; }

  // The OpenGL drawing works in window pixels of Bildbreite x Bildhoehe: a desktop of another size
  // gets a window of the picture's size in its middle in place of the scaled full-screen page.
  void adjustWindow(kx::window::WindowOptions& options) override {
    int w = 0, h = 0;
    if (options.fullscreenDesktop && !(kx::window::desktopSize(w, h) && w == options.width && h == options.height)) {
      options.fullscreenDesktop = false;
      options.borderless = true;
      options.centred = true;
    }
    // One-window mode asks for a display mode of the picture's size at the texture depth; where
    // the display has none the window above stays.
    if (ZweiFensterModus == 0) options.fullscreenModeBits = Texturfarbtiefe == 16 ? 16 : 32;
    options.depthBits = 32;
    std::string fehler;
    WaehlePixelformatGL(fehler);  // a failure shows when the window is opened
  }

  bool keepsCloudStyle() override { return true; }
  bool keepsObjectSightDistance() override { return true; }
  bool scalesRangesWithSight() override { return true; }
  // Fog replaces the haze table.
  bool usesHazeTable() override { return false; }

  bool wipesScreen() override { return false; }

  std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window&, kx::kit::Buffer&, std::string& error) override {
    error.clear();
    return nullptr;
  }

  kx::sim::Display& display(kx::sim::Display& kit) override {
    g_anzeige.kit = &kit;
    return g_anzeige;
  }

  // The cockpit window is this build's own (GLKontext.h), opened and drawn in its context.
  bool drawsCockpitWindowWithKit() override { return false; }
  void beginCockpitPage(kx::kit::Renderer3D&, kx::kit::Buffer&) override {}
  void finishCockpitPage(kx::kit::Renderer3D&, kx::kit::Buffer&) override {}

  void prepareDrawing() override {
    // Nothing of a run before this one in the process: its names meant nothing in this context.
    SetzeZeichnungGLZurueck();
    SetzeDunstfarbeGL();
    HRTexturenAn = 0;  // this build starts a flight with the hi-res textures off
    AutoGenInstanzenGrenze = kAutoGenInstanzenRaum;  // 4000 generated-object instances
    HauptfensterDC = Hauptfenster();
    std::string fehler;
    if (!InitialisiereOpenGL(fehler)) throw StartupError(Anzeigefehler(Startfehler::Darstellung3D, fehler));
    // The model texture cache holds OpenGL texture names in this build.
    setModelTextureRelease([](int32_t handle) {
      const GLuint name = static_cast<GLuint>(handle);
      if (name != 0) glDeleteTextures(1, &name);
    });
    LadeSchrifttexturGL();
    Szenenteile.ZeichneThermikhilfe = [] { ZeichneThermikhilfe(ThermikhilfePunkteGL); };
    Szenenteile.ZeichneSonneGL = [] { ZeichneSonneGL(static_cast<float>(Simulationszeit)); };
    Szenenteile.ZeichneWolkenGL = ZeichneWolkenGL;
    SetzeWolkenschattenGL();
    SetzeFernfarbeGL();
    Szenenteile.ZeichneHimmelGL = ZeichneHimmelGL;
    Szenenteile.ZeichneGrobgelaende = ZeichneGrobgelaendeGL;
    Szenenteile.ZeichneNahgelaende = ZeichneNahgelaendeGL;
    Szenenteile.ZeichneLandehilfeGL = ZeichneLandehilfeGL;
    Szenenteile.ZeichneStartlinieGL = ZeichneStartlinieGL;
    Szenenteile.ZeichneZiellinieGL = ZeichneZiellinieGL;
    Szenenteile.ZeichneEigenesFlugzeug = ZeichneEigenesFlugzeugGL;
    Szenenteile.ZeichneCockpitModell = ZeichneCockpitModellGL;
    Szenenteile.ZeichneCockpitTeileGL = ZeichneCockpitTeileGL;
    SetzeObjektZeichnung(ObjektZeichnungGL());
    Szenenteile.ZeichneWindenseilGL = ZeichneWindenseilGL;
    Szenenteile.ZeichneSchlepperStaubGL = ZeichneSchlepperStaubGL;
    Szenenteile.ZeichneFlugzeugStaubGL = ZeichneFlugzeugStaubGL;
    Szenenteile.ZeichneBallastspur = ZeichneBallastspur;
    Szenenteile.ZeichneFlugspur = ZeichneFlugspurGL;
    Szenenteile.BewegeUndZeichneObjekte = BewegeUndZeichneObjekte;
    RichteCockpitGLEin();
    if (ZweiFensterModus == 1) {
      if (!InitialisiereCockpitOpenGL(fehler)) {
        throw StartupError(Anzeigefehler(Startfehler::Cockpitfenster, fehler));
      }
      MacheCockpitfensterAktuell();
      LadeSchrifttextur2GL();
      MacheHauptfensterAktuell();
    }
  }

  void releaseDrawing() override { SetzeZeichnungGLZurueck(); }

  void renderScene() override { BereiteBildVorGL(); }

  void readFrameIntoPage() override { LiesBildInBildschirmpufferGL(); }

  void loadLogo() override { LadeLogoGL(); }

  void drawLogo() override { ZeichneLogoGL(); }

  void captureVideoFrame() override { NimmVideobildAufGL(); }

  // The ground textures are this build's own (GLBodentexturen.h).

  void createGroundTextureHandles() override { ErzeugeTexturHandlesGL(); }

  void loadLowResTextures(int32_t c, int32_t r) override { LadeLRTexturenGL(c, r); }

  void loadHiResTextures(int32_t c, int32_t r) override { LadeHRTexturenGL(c, r); }

  void chooseLowResWindow() override { WaehleLRTexturfensterGL(); }

  void loadPatchTexture(int32_t p, int32_t c, int32_t r) override { LadePatchTexturGL(p, c, r); }

  void releasePatchTexture(int32_t slot) override { GebePatchtexturFreiGL(slot); }

  float lowResTexCoordX(float x) override { return LRTexturPixelXGL(x); }
  float lowResTexCoordY(float y) override { return LRTexturPixelYGL(y); }
  float hiResTexCoordX(float x) override { return HRTexturPixelXGL(x); }
  float hiResTexCoordY(float y) override { return HRTexturPixelYGL(y); }

  void createCloudTextures() override { ErzeugeWolkenTexturenGL(); }

  // The cockpit's textures from the kit buffers the pictures were loaded into. In two-window mode
  // the cockpit window's context shares the texture names, so one set serves both windows.
  void createInstrumentSheetTexture() override { LadeInstrumententexturGL(); }
  void createPanelTextures() override { LadeInstrumentenbretttexturenGL(); }

  // ZeichneInstrumente's drawing: needle colours as 0..255, panel texts in grey 190.
  void drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge, float basis,
                  float halbeBreite, float versatzQuer, float versatzTief) override {
    ZeichneZeigerGL(form, versatzQuer, versatzTief, basis, laenge, halbeBreite, static_cast<float>(rot),
                    static_cast<float>(gruen), static_cast<float>(blau), winkel);
  }

  void drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie, float breite,
                     float hoehe, int32_t rot, int32_t gruen, int32_t blau) override {
    ZeichneText3DGL(stil, text, tiefe, mitte, grundlinie, breite, hoehe, static_cast<float>(rot) / 255.0f,
                    static_cast<float>(gruen) / 255.0f, static_cast<float>(blau) / 255.0f);
  }

  void drawCompassStrip() override { ZeichneInstrumentbildGL(); }

  void drawYawString() override { ZeichneFadenGL(); }

  void drawViewfinder() override { ZeichneFotoRahmenGL(); }

  void loadSkyTextures() override { LadeHimmelTexturenGL(); }

  void loadSunTexture() override { LadeSonnenTexturGL(); }

  void drawSunAtStart(double tageszeit) override { ZeichneSonneGL(static_cast<float>(tageszeit)); }

  void cloudListPrepared() override { BereiteWolkenVorGL(); }

  void taskMapDrawn(int32_t puffer) override {
    if (kx::kit::Buffer* karte = kx::kit::bufferByHandle(puffer)) TauscheRotBlau(*karte, karte->width(), karte->height());
  }

  // The map page reaches the window through the screen buffer memory, red and blue exchanged.
  bool exchangesMapColours() override { return true; }
  void mapPageDrawn() override { ZeichneKartenseiteGL(); }

  void farGridColoursChanged() override { BerechneGitterFarbenGL(); }

  void showLoadingMessage() override { ZeigeLademeldungGL(); }
};

}  // namespace

kx::sim::Backend& kx::sim::programBackend() {
  static GLBackend backend;
  return backend;
}
