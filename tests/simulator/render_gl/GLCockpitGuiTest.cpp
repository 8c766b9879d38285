// The OpenGL cockpit on a real context (SDL offscreen, EGL + llvmpipe) with the demo glider: the
// resting state after every routine, the panel in the places the kit's renderer puts it, black
// texels left out, the panel culled behind the eye, the yaw string's flutter, and the message
// window. With KX_COCKPIT_PICTURES set to a folder the pictures are written there as BMP.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "AC.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "DemoCockpitFixture.h"
#include "Fonts.h"
#include "GLAufrufe.h"
#include "GLBild.h"
#include "GLCockpit.h"
#include "GLKontext.h"
#include "GLKontextTest.h"
#include "GLLinien.h"
#include "GLText.h"
#include "Kit3DSoftware.h"
#include "Navigationsanzeige.h"
#include "Tasten_Ansicht.h"
#include "Pictures.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Zeichenroutinen.h"
#include "fliegen_Hilfsmotor.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Pixel;

constexpr int kW = 800, kH = 600;
constexpr Pixel kHimmel = kx::kit::rgb(120, 170, 230);


// The frame read back, top row first, as a kit buffer.
kx::kit::Buffer leseFenster() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kW) * kH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  kx::kit::Buffer b(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(kH - 1 - y) * kW + x) * 3];
      b.row(y)[x] = kx::kit::rgb(p[0], p[1], p[2]);
    }
  return b;
}

bool himmel(Pixel p) {
  return std::abs(kx::kit::redOf(p) - 120) <= 2 && std::abs(kx::kit::greenOf(p) - 170) <= 2 &&
         std::abs(kx::kit::blueOf(p) - 230) <= 2;
}

class GLCockpitGuiTest : public GLKontextTest {
 protected:
  static void SetUpTestSuite() { OeffneKontext(kW, kH); }

  void SetUp() override {
    GLKontextTest::SetUp();
    if (HasFatalFailure()) return;
    root_ = fs::temp_directory_path() / ("kx_gl_cockpit_" + std::to_string(::getpid()));
    ASSERT_TRUE(kx::test::LadeDemoCockpit(
        root_, kW, kH, true,
        {SetzeOptionstastenZurueck, SetzeAnsichtZurueck, SetzeSollfahrttoolsZurueck, SetzeZeichenroutinenZurueck,
         SetzeTransformationenZurueck, SetzeGLBildZurueck, SetzeGLTextZurueck, SetzeGLLinienZurueck,
         SetzeGLCockpitZurueck}));
    Sprache = 2;
    SetzeSprachtexte();
    for (float& f : Einheitenfaktoren) f = 1.0f;
    Sichtfenster[0] = 0;
    Sichtfenster[1] = kW - 1;
    Sichtfenster[2] = 0;
    Sichtfenster[3] = kH - 1;
    Bildseitenverhaeltnis = static_cast<float>(kW) / kH;
    MipmapsAn = 1;  // as the settings reader leaves it
    Texturfilterung = 1;
    Meldungspuffer = kx::kit::allocateBuffer(Cockpitdaten.Meldungsbereich[2], Cockpitdaten.Meldungsbereich[3]);
    LadeSchriften();
    Meldungsschrift = arial12;
    HauptfensterDC->makeCurrent();
    glViewport(0, 0, kW, kH);
    LadeSchrifttexturGL();
    LadeInstrumententextur();  // and the sheet's texture through this build
    LadeInstrumentenbrett();   // and the panel's quarters

    // A glider in a climbing turn with ballast, the engine off, the flight running.
    Fahrt = 25;
    FlugzeugZ = -1234;
    Hoehenmesserdruck = 1013;
    EnergievarioMittel = 2.4f;
    Kompasskurs = 75;
    Simulationszeit = 14 * 3600 + 30 * 60 + 10;
    Wasserballast = 100;
    Trimmung = 3 / 57.3f;
    FahrwerkAusgefahren = 1;
    MacCready = 2.5f;
    SimulationLaeuft = 1;
    Cockpitansicht = 1;
    BerechneWinkelfunktionen();
    BerechneDrehmatrizen();
    RichteCockpitGLEin();
  }
  void TearDown() override {
    kx::gl::resetGLCalls();
    kx::kit::setRenderer3D(nullptr);
    kx::kit::freeAllBuffers();
    kx::kit::freeAllFonts();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void himmelGL() {
    SetzeStartzustandGL();
    glClearColor(120 / 255.0f, 170 / 255.0f, 230 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
  }

  // The cockpit branch of BereiteBildVorGL over a flat sky.
  kx::kit::Buffer cockpitGL(bool nurBrett) {
    himmelGL();
    SetzeProjektionGL(0.05f, 30);
    glDisable(GL_DEPTH_TEST);
    ZeichneInstrumentenbrettGL();
    if (!nurBrett) {
      ZeichneInstrumente();
      ZeichneCockpitHilfslinienGL();
      ZeichneCockpitAnzeigenGL();
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    if (!nurBrett) {
      ZeichneStatustexteGL();
      ErneuereMeldungenGL();
    }
    return leseFenster();
  }

  void speichere(const kx::kit::Buffer& b, const char* name) {
    kx::test::speichereBild("KX_COCKPIT_PICTURES", b, name);
  }

  fs::path root_;
};

TEST_F(GLCockpitGuiTest, EveryRoutineReturnsToTheRestingState) {
  Cockpitdaten.Schalter[19] = Cockpitdaten.Schalter[20] = 1;
  MotorEingeschaltet = 1;
  MotorAnlassen = 1;
  Fotosucher = 1;
  DatenboxImCockpit = 1;
  Navigationsseite = 1;
  LegeNavigationspufferAn();
  ZeigeMeldung(1, 0, 1, 1, "Towing released");
  struct Row {
    const char* name;
    std::function<void()> draw;
  } const rows[] = {
      {"LadeInstrumententexturGL", LadeInstrumententexturGL},
      {"LadeInstrumentenbretttexturenGL", LadeInstrumentenbretttexturenGL},
      {"ZeichneInstrumentenbrettGL", ZeichneInstrumentenbrettGL},
      {"ZeichneInstrumentbildGL", ZeichneInstrumentbildGL},
      {"ZeichneFadenGL streaming", ZeichneFadenGL},
      {"ZeichneFadenGL hanging", [] { Fahrt = 2; ZeichneFadenGL(); Fahrt = 25; }},
      {"ZeichneInstrumente", ZeichneInstrumente},
      {"ZeichneCockpitHilfslinienGL", ZeichneCockpitHilfslinienGL},
      {"ZeichneCockpitAnzeigenGL", ZeichneCockpitAnzeigenGL},
      {"ZeichneStatustexteGL", ZeichneStatustexteGL},
      {"ZeichneFotoRahmenGL", ZeichneFotoRahmenGL},
      {"ErneuereMeldungenGL", ErneuereMeldungenGL},
      {"ZeichneNavigationsanzeigeGL", [] { Navigationsseite = 1; ZeichneNavigationsanzeigeGL(); }},
  };
  for (const Row& r : rows) {
    SetzeStartzustandGL();
    SetzeProjektionGL(0.05f, 30);
    ASSERT_EQ(restingStateFaults(), "") << "before " << r.name;
    GLint vorher = 0, nachher = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &vorher);
    r.draw();
    EXPECT_EQ(restingStateFaults(), "") << r.name;
    // Only the status texts leave the depth function, at GL_LEQUAL.
    glGetIntegerv(GL_DEPTH_FUNC, &nachher);
    EXPECT_EQ(nachher, std::string(r.name) == "ZeichneStatustexteGL" ? GL_LEQUAL : vorher) << r.name;
  }
}

TEST_F(GLCockpitGuiTest, PanelLiesWhereTheKitPutsItAndItsBlackIsSeeThrough) {
  const kx::kit::Buffer brett = cockpitGL(true);
  speichere(brett, "cockpit_gl_panel.bmp");
  const kx::kit::Buffer alles = cockpitGL(false);
  speichere(alles, "cockpit_gl.bmp");

  // The kit's software renderer draws the same panel quarters through its own projection.
  kx::kit::SoftwareRenderer3D soft;
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  kx::kit::clear(*seite, kHimmel);
  soft.setTarget({seite->pixels(), kW, kH, kW});
  kx::kit::setRenderer3D(&soft);
  // The kit builds' view is as wide as their fixed scale makes it; with the OpenGL build's field
  // of view (Bildwinkel, vertical) both must agree.
  soft.setView({0, kW - 1, 0, kH - 1}, kH / (kW * std::tan(Bildwinkel / 2 / 57.29578)));
  ErzeugeInstrumentenbretttexturen();
  soft.setDepthRange(0.05, 30);
  soft.clearDepth();
  ZeichneInstrumentenbrett();
  soft.flush();
  speichere(*seite, "cockpit_kit_panel.bmp");

  int gleich = 0, panel = 0, durchsichtig = 0, gesicht = 0, gesichtKit = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool a = himmel(brett.at(x, y)), b = himmel(seite->at(x, y));
      gleich += a == b ? 1 : 0;
      panel += a ? 0 : 1;
      gesicht += kx::test::Panelflaeche(brett.at(x, y)) ? 1 : 0;
      gesichtKit += kx::test::Panelflaeche(seite->at(x, y)) ? 1 : 0;
    }
  // The panel covers a good part of the view, and both builds agree on nearly every pixel.
  EXPECT_GT(panel, kW * kH / 12);
  EXPECT_GT(gleich, kW * kH * 97 / 100);
  // What covers it is the panel picture: its face between the dials over most of it.
  EXPECT_GT(gesicht, panel * 7 / 10);
  EXPECT_GT(gesichtKit, panel * 7 / 10);
  // Where the panel picture is pure black (its instrument faces' holes) the sky shows: the kit
  // and the OpenGL frame agree on those too, and there are some inside the panel's rows.
  for (int y = kH / 2; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (himmel(brett.at(x, y)) && himmel(seite->at(x, y))) ++durchsichtig;
  EXPECT_GT(durchsichtig, 0);
  // The instruments add needles and texts over the panel.
  int anders = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) anders += brett.at(x, y) != alles.at(x, y) ? 1 : 0;
  EXPECT_GT(anders, 500);
}

TEST_F(GLCockpitGuiTest, PanelBehindTheEyeIsNotDrawn) {
  // Moved back until its origin lies 0.15 m in front of the eye; the panel's lower part would
  // still be in view.
  for (int i = 0; i < 3; ++i) {
    Punkt3D& o = Cockpitdaten.Panelursprung;
    float f = 0, r = 0, d = 0;
    CockpitpunktZuSicht(o.x, o.y, o.z, f, r, d);
    o.x += 0.15f - f;
  }
  for (Punkt3D& p : Panelpunkte) p.x = Cockpitdaten.Panelursprung.x;
  const kx::kit::Buffer b = cockpitGL(true);
  speichere(b, "cockpit_gl_behind.bmp");
  for (int y = 0; y < kH; y += 7)
    for (int x = 0; x < kW; x += 7) ASSERT_TRUE(himmel(b.at(x, y))) << x << ", " << y;
}

TEST_F(GLCockpitGuiTest, YawStringFluttersOnlyWhileTheFlightRuns) {
  const float a = Cockpitdaten.Fadenamplitude;
  EXPECT_FLOAT_EQ(a, 0.003f);
  EXPECT_EQ(Cockpitdaten.Fadenfarbe[0], 220);
  ZeichneFadenGL();
  EXPECT_FLOAT_EQ(Cockpitdaten.Fadenamplitude, -a);
  ZeichneFadenGL();
  EXPECT_FLOAT_EQ(Cockpitdaten.Fadenamplitude, a);
  SimulationLaeuft = 0;
  ZeichneFadenGL();
  EXPECT_FLOAT_EQ(Cockpitdaten.Fadenamplitude, a);
  SimulationLaeuft = 1;
  Fahrt = 5;
  ZeichneFadenGL();
  EXPECT_FLOAT_EQ(Cockpitdaten.Fadenamplitude, a);
}

TEST_F(GLCockpitGuiTest, MessageWindowShowsOnlyWhileAMessageLivesInItsSheetColours) {
  const int w = Cockpitdaten.Meldungsbereich[2], h = Cockpitdaten.Meldungsbereich[3];
  himmelGL();
  ErneuereMeldungenGL();
  const kx::kit::Buffer leer = leseFenster();
  for (int y = 0; y < kH; y += 5)
    for (int x = 0; x < kW; x += 5) ASSERT_TRUE(himmel(leer.at(x, y))) << x << ", " << y;

  Bildzaehler = 100;
  Framerate = 20;
  ZeigeMeldung(2, 0, 1, 1, "STALL!!");
  himmelGL();
  ErneuereMeldungenGL();
  const kx::kit::Buffer b = leseFenster();
  speichere(b, "cockpit_gl_messages.bmp");
  // The window's top-left corner lies at (W - 360, 30) from the top; its pixels are the sheet's.
  const kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);
  ASSERT_NE(blatt, nullptr);
  const int X = Cockpitdaten.Meldungsbereich[0], Y = Cockpitdaten.Meldungsbereich[1];
  // The window's extent: the orthographic projection over 0 .. W - 1 may move it by a pixel.
  int links = kW, oben = kH, rechts = -1, unten = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (!himmel(b.at(x, y))) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
        oben = std::min(oben, y);
        unten = std::max(unten, y);
      }
  EXPECT_NEAR(links, kW - 360, 1);
  EXPECT_NEAR(oben, 30, 1);
  // Where the kit builds put the demo cockpit's window, 20 pixels from the view's right edge, but
  // for the pixel of the projection.
  EXPECT_NEAR(links, (kW - 1) - w - 20, 2);
  EXPECT_EQ(unten - oben + 1, h);
  EXPECT_EQ(rechts - links + 1, std::min(w, kW - links));
  const int x0 = links, y0 = oben;
  for (const int d : {0, 6}) {
    EXPECT_EQ(b.at(x0 + d, y0 + d), blatt->at(X + d, Y + d)) << d;
    EXPECT_EQ(b.at(x0 + 5, y0 + h - 1 - d), blatt->at(X + 5, Y + h - 1 - d)) << d;
  }
  // The highlighted text in red, as the kit builds show it.
  int rot = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) rot += b.at(x, y) == kx::kit::rgb(255, 10, 10) ? 1 : 0;
  EXPECT_GT(rot, 10);
}

}  // namespace

namespace {

TEST_F(GLCockpitGuiTest, DataBandAlongTheTopAndTheViewfinderInsideTheEdges) {
  Cockpitansicht = 0;
  Fotosucher = 1;
  Navigationsseite = 1;
  himmelGL();
  ZeichneStatustexteGL();
  const kx::kit::Buffer b = leseFenster();
  speichere(b, "cockpit_gl_status.bmp");
  EXPECT_EQ(Navigationsseite, 0);
  // The band: grey 0.66 at alpha 0.8 over the sky across the top n + 2 rows (n = 17 at 800).
  const Pixel band = b.at(kW - 3, 2);
  EXPECT_NEAR(kx::kit::redOf(band), std::lround(0.8 * 168 + 0.2 * 120), 3);
  EXPECT_NEAR(kx::kit::blueOf(band), std::lround(0.8 * 168 + 0.2 * 230), 3);
  EXPECT_TRUE(himmel(b.at(kW - 3, 22)));
  // The readings in black.
  int schwarz = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < kW; ++x) schwarz += b.at(x, y) == kx::kit::rgb(0, 0, 0) ? 1 : 0;
  EXPECT_GT(schwarz, 30);
  // The viewfinder's outline 50 pixels inside the edges, yellow blended at 0.4.
  const Pixel rahmen = b.at(kW / 3, kH - 1 - 50);
  EXPECT_NEAR(kx::kit::redOf(rahmen), std::lround(0.4 * 247 + 0.6 * 120), 3);
  EXPECT_NEAR(kx::kit::blueOf(rahmen), std::lround(0.4 * 115 + 0.6 * 230), 3);
  EXPECT_TRUE(himmel(b.at(kW / 3, kH - 1 - 52)));
}

TEST_F(GLCockpitGuiTest, ARecordingStoppedAtItsLimitSaysSoInRedBelowTheTop) {
  // Red pixels of the window's middle columns in the rows from 40 to 100 below the top edge.
  auto rotOben = [](const kx::kit::Buffer& b) {
    int rot = 0;
    for (int y = 40; y < 100; ++y)
      for (int x = 100; x < kW - 100; ++x) {
        const Pixel p = b.at(x, y);
        rot += kx::kit::redOf(p) > 200 && kx::kit::greenOf(p) < 60 && kx::kit::blueOf(p) < 60 ? 1 : 0;
      }
    return rot;
  };
  Cockpitansicht = 0;
  VideoaufnahmeLaeuft = 1;
  himmelGL();
  ZeichneStatustexteGL();
  EXPECT_EQ(rotOben(leseFenster()), 0);
  VideospeicherVoll = 1;
  himmelGL();
  ZeichneStatustexteGL();
  const kx::kit::Buffer b = leseFenster();
  speichere(b, "cockpit_gl_video_finished.bmp");
  EXPECT_GT(rotOben(b), 50);
  VideospeicherVoll = 0;
  VideoaufnahmeLaeuft = 0;
}

}  // namespace

namespace {

// The navigation page's pixels as the kit drew them, upright and in their colours, 8 pixels from
// the left and 25 from the top, also for a page whose rows are no multiple of 4 pixels long.
TEST_F(GLCockpitGuiTest, NavigationPageShowsThePagesPixelsUprightAtItsPlace) {
  Cockpitdaten.Navigationsseite[2] = 203;
  LegeNavigationspufferAn();
  const int w = Cockpitdaten.Navigationsseite[2], h = Cockpitdaten.Navigationsseite[3];
  // Red in the page's top-left corner and blue in its bottom-right one, from the sheet.
  kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);
  ASSERT_NE(blatt, nullptr);
  const int X = Cockpitdaten.Navigationsseite[0], Y = Cockpitdaten.Navigationsseite[1];
  blatt->row(Y)[X] = kx::kit::rgb(255, 0, 0);
  blatt->row(Y + h - 1)[X + w - 1] = kx::kit::rgb(0, 0, 255);
  Navigationsseite = 1;
  himmelGL();
  ZeichneNavigationsanzeigeGL();
  const kx::kit::Buffer b = leseFenster();
  speichere(b, "cockpit_gl_navigation.bmp");
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Navigationspuffer);
  ASSERT_NE(seite, nullptr);
  // The orthographic projection over 0 .. W - 1 may move the page by a pixel.
  int besteFehler = w * h, besteDx = 0, besteDy = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int fehler = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fehler += b.at(8 + dx + x, 25 + dy + y) != seite->at(x, y);
      if (fehler < besteFehler) {
        besteFehler = fehler;
        besteDx = dx;
        besteDy = dy;
      }
    }
  EXPECT_EQ(besteFehler, 0) << besteDx << ", " << besteDy;
  EXPECT_EQ(b.at(8 + besteDx, 25 + besteDy), kx::kit::rgb(255, 0, 0));
  EXPECT_EQ(b.at(8 + besteDx + w - 1, 25 + besteDy + h - 1), kx::kit::rgb(0, 0, 255));
  // Sky right of the page and below it.
  EXPECT_TRUE(himmel(b.at(8 + besteDx + w + 1, 25 + besteDy + h / 2)));
  EXPECT_TRUE(himmel(b.at(8 + besteDx + w / 2, 25 + besteDy + h + 1)));
}

}  // namespace
