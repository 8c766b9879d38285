// The OpenGL cockpit's layout and visibility rules, without a context: status-text sizes and the
// data band, which status items show, the yaw string, the compass strip, the ballast bar, the
// sheet's transparency and the viewfinder's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "AC.h"
#include "Buffer.h"
#include "GLBild.h"
#include "GLCockpit.h"
#include "Flugverkehr.h"
#include "GLText.h"
#include "Navigationsanzeige.h"
#include "Strings.h"
#include "Tasten_Ansicht.h"
#include "Tasten_Optionen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Foto.h"
#include "fliegen_Kamera.h"

namespace {

using S = StatusteilGL;

TEST(GLCockpitTest, StatusTextSizesAndDataBandFollowTheScreenWidth) {
  struct Row {
    int32_t breite, k, m, n;
  } const rows[] = {{640, 12, 8, 13},   {800, 15, 12, 17},  {1024, 19, 12, 17},
                    {1280, 23, 12, 20}, {1400, 23, 16, 21}, {1600, 23, 16, 21}};
  for (const Row& r : rows) {
    const StatustextMasseGL g = StatustextMasse(r.breite);
    EXPECT_EQ(g.k, r.k) << r.breite;
    EXPECT_EQ(g.m, r.m) << r.breite;
    EXPECT_EQ(g.n, r.n) << r.breite;
    const DatenleisteGL d = DatenleistePositionen(g.k);
    EXPECT_EQ(d.kursLabel, static_cast<int32_t>(std::nearbyint(45.4 * r.k))) << r.breite;
    EXPECT_EQ(d.kursWert, static_cast<int32_t>(std::nearbyint(51.7 * r.k))) << r.breite;
  }
  const DatenleisteGL d = DatenleistePositionen(15);
  EXPECT_EQ(d.kursLabel, 681);
  EXPECT_EQ(d.kursWert, 776);
  EXPECT_EQ(d.fahrtLabel, 15);
  EXPECT_EQ(d.varioLabel, 210);
  EXPECT_EQ(d.hoeheLabel, 480);
  EXPECT_EQ(d.fahrtWert, 135);
  EXPECT_EQ(d.hoeheWert, 610);  // round(610.5) to the even neighbour
  EXPECT_EQ(d.fahrtEinheit, 144);
  EXPECT_EQ(d.gradEinheit, 780);
}

// At every screen width and in every language the data band's labels, values and units stand apart:
// each drawn text ends before the next begins ("Speed:" never runs into "113.9").
TEST(GLCockpitTest, DataBandTextsNeverOverlap) {
  const auto spanne = [](int32_t x, int32_t groesse, int32_t ausrichtung, std::string_view text) {
    int32_t links = INT32_MAX, rechts = INT32_MIN;
    for (const TextquadGL& q : TextquadsGL(x, 0, groesse, ausrichtung, text)) {
      links = std::min(links, q.x0);
      rechts = std::max(rechts, q.x1);
    }
    return std::pair{links, rechts};
  };
  for (int32_t sprache = 1; sprache <= 3; ++sprache) {
    Sprache = sprache;
    Einheitenflag = sprache == 2 ? 1 : 0;
    SetzeSprachtexte();
    for (int32_t breite : {640, 800, 1024, 1280, 1400, 1600}) {
      SCOPED_TRACE(testing::Message() << "language " << sprache << ", width " << breite);
      const StatustextMasseGL g = StatustextMasse(breite);
      const DatenleisteGL d = DatenleistePositionen(g.k);
      const int32_t m = DatenleisteSchriftGL(g);
      // In the band's order: label, value (right-aligned), unit, for speed, climb, height, heading.
      const std::pair<int32_t, int32_t> teile[] = {
          spanne(d.fahrtLabel, m, -1, TxtFahrt),   spanne(d.fahrtWert, m, 1, "188.9"),
          spanne(d.fahrtEinheit, m, -1, EinheitFahrt), spanne(d.varioLabel, m, -1, TxtVario),
          spanne(d.varioWert, m, 1, "-2.40"),      spanne(d.steigenEinheit, m, -1, EinheitSteigen),
          spanne(d.hoeheLabel, m, -1, TxtHueG),    spanne(d.hoeheWert, m, 1, "12345"),
          spanne(d.hoeheEinheit, m, -1, EinheitHoehe), spanne(d.kursLabel, m, -1, TxtKurs),
          spanne(d.kursWert, m, 1, " 359"),        spanne(d.gradEinheit, m, -1, EinheitGrad)};
      for (size_t i = 1; i < std::size(teile); ++i) EXPECT_LT(teile[i - 1].second, teile[i].first) << "part " << i;
      EXPECT_LE(teile[std::size(teile) - 1].second, breite);
      EXPECT_GE(m, g.m * 3 / 4);  // still the status texts' size, near enough
    }
  }
}

class StatusteileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeAnsichtZurueck();
    FramerateAnzeigen = 0;
    Cockpitansicht = 1;
    DatenboxImCockpit = 0;
  }
  void TearDown() override { SetzeVariablenZurueck(); }
};

TEST_F(StatusteileTest, FreeCameraVideoAndVerdictsDecideWhatShows) {
  // Everything that can show at once in the cockpit view.
  auto alles = [] {
    Fotosucher = 1;
    DatenboxImCockpit = 1;
    FramerateAnzeigen = 1;
    Zeitraffer = 1;
    Flugende = 1;
    PositionEingefroren = 1;
    Autopilot = 1;
    Landezustand = 2;
    Bildzaehler = 11;
    SimulationLaeuft = 0;
    Schraeglage = 0;
    Bremsklappen = 0.5f;
  };
  alles();
  EXPECT_EQ(SichtbareStatusteileGL(),
            (std::vector<S>{S::Fotosucher, S::Datenleiste, S::Framerate, S::Zeitraffer, S::BeendenDurchEsc,
                            S::PositionEingefroren, S::Autopilot, S::Landeurteil, S::StartHinweis,
                            S::BremsklappenWarnung}));
  // The free camera skips items 1 to 10 and shows its "S".
  FreieKamera = 1;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::FreieKameraS}));
  FreieKamera = 0;
  // A video recording skips items 5 to 10 and shows its "R".
  VideoaufnahmeLaeuft = 1;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::Fotosucher, S::Datenleiste, S::VideoR}));
  // Stopped at its limit while still switched on: the finished texts, also with the free camera.
  VideospeicherVoll = 1;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::Fotosucher, S::Datenleiste, S::VideoBeendet, S::VideoR}));
  FreieKamera = 1;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::VideoBeendet, S::VideoR, S::FreieKameraS}));
  FreieKamera = 0;
  VideoaufnahmeLaeuft = 0;
  EXPECT_EQ(SichtbareStatusteileGL().size(), 10u);
  VideospeicherVoll = 0;

  struct Row {
    const char* name;
    void (*change)();
    bool verdict, startHint;
  } const rows[] = {
      {"verdict 0", [] { Landezustand = 0; }, false, true},
      {"verdict 5", [] { Landezustand = 5; }, true, true},
      {"verdict 7", [] { Landezustand = 7; }, true, true},
      {"frame 10", [] { Bildzaehler = 10; }, true, false},
      {"started", [] { SimulationLaeuft = 1; }, true, false},
      {"wings not level", [] { Schraeglage = 0.21f / 57.3f; }, true, false},
      {"wings not level, Space kept", [] { Schraeglage = 0.21f / 57.3f; StartVorgemerkt = 1; }, true, true},
      {"other aircraft's view", [] { Fremdansicht = 1; }, false, true},
  };
  for (const Row& r : rows) {
    SetUp();
    alles();
    r.change();
    const std::vector<S> teile = SichtbareStatusteileGL();
    auto hat = [&](S s) { return std::find(teile.begin(), teile.end(), s) != teile.end(); };
    EXPECT_EQ(hat(S::Landeurteil), r.verdict) << r.name;
    EXPECT_EQ(hat(S::StartHinweis), r.startHint) << r.name;
    EXPECT_EQ(hat(S::BremsklappenWarnung), r.startHint) << r.name;
  }
}

TEST_F(StatusteileTest, TheChosenObjectsBoxAndTheViewedAircraftsBand) {
  SetzeFlugverkehrZurueck();
  AnzahlVerkehrsobjekte = 3;
  DatenboxImCockpit = 1;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::Datenleiste}));
  // F9 or F10 chose object 2: its name box.
  Objektwahl = 1;
  GewaehltesObjekt = 2;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::Objektname, S::Datenleiste}));
  GewaehltesObjekt = 3;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::Datenleiste})) << "no such object";
  // Viewing another aircraft: its band in place of the own data band.
  Objektwahl = 0;
  Fremdansicht = 1;
  FremdobjektNr = 1;
  EXPECT_EQ(SichtbareStatusteileGL(), (std::vector<S>{S::Fremdleiste}));
  SetzeFlugverkehrZurueck();
}

// The capture of a recording stopped at its limit writes nothing and leaves it switched on, so the
// finished texts stay until the pilot switches it off.
TEST_F(StatusteileTest, ARecordingStoppedAtItsLimitStaysSwitchedOn) {
  AviOffen = 1;
  VideospeicherVoll = 1;
  VideoaufnahmeLaeuft = 1;
  Videobildzahl = 7;
  for (int i = 0; i < 3; ++i) NimmVideobildAufGL();
  EXPECT_EQ(VideoaufnahmeLaeuft, 1);
  EXPECT_EQ(Videobildzahl, 7);
  const std::vector<S> teile = SichtbareStatusteileGL();
  EXPECT_NE(std::find(teile.begin(), teile.end(), S::VideoBeendet), teile.end());
  SetzeFotoZurueck();
}

TEST(GLCockpitTest, YawStringHangsUpToFiveAndAHalfAndIsDeflectedAtMostSixtyFiveDegrees) {
  EXPECT_EQ(FadenformGL(5.5f), 0);
  EXPECT_EQ(FadenformGL(4.5f), 1);
  EXPECT_EQ(FadenformGL(0.0f), 5);
  EXPECT_EQ(FadenformGL(-3.0f), 5);
  const Punkt3D A{2.5f, 0, -0.75f};
  const FadenGL haengend = FadenGeometrieGL(A, 5.5f, 0, 0.003f);
  ASSERT_EQ(haengend.anzahl, 4);
  EXPECT_FLOAT_EQ(haengend.punkte[3].x, A.x - 0.15f);
  EXPECT_FLOAT_EQ(haengend.punkte[3].z, A.z - 0.05f);

  const FadenGL gerade = FadenGeometrieGL(A, 40, 0, 0);
  ASSERT_EQ(gerade.anzahl, 3);
  EXPECT_FLOAT_EQ(gerade.punkte[1].x, A.x - 0.15f);
  EXPECT_FLOAT_EQ(gerade.punkte[2].x, A.x - 0.16f);
  EXPECT_FLOAT_EQ(gerade.punkte[1].y, A.y);
  // Five times the sideslip, held at 65 degrees beyond 13.
  for (const float grad : {20.0f, -20.0f, 14.0f}) {
    const FadenGL f = FadenGeometrieGL(A, 40, grad / 57.3f, 0);
    const float a = std::copysign(65 / 57.3f, grad);
    EXPECT_NEAR(f.punkte[1].y, A.y - 0.03f * std::sin(a), 1e-6) << grad;
    EXPECT_NEAR(f.punkte[1].x, A.x - 0.15f * std::cos(a), 1e-6) << grad;
  }
  const FadenGL zehn = FadenGeometrieGL(A, 40, 10 / 57.3f, 0);
  EXPECT_NEAR(zehn.punkte[1].y, A.y - 0.03f * std::sin(50 / 57.3f), 1e-6);
  // The flutter offsets: amplitude / 3 and amplitude, both times airspeed / 40.
  const FadenGL flattern = FadenGeometrieGL(A, 40, 0, 0.003f);
  EXPECT_NEAR(flattern.punkte[1].y, A.y - 0.001f, 1e-7);
  EXPECT_NEAR(flattern.punkte[2].y, A.y - 0.004f, 1e-7);
}

TEST(GLCockpitTest, CompassStripCoordinates) {
  // Reference column 128 and row 300, a strip 60 x 20 mm on a panel of scale 1.
  EXPECT_FLOAT_EQ(KompassFlatterfaktorGL(0, 0.7), 1.0f);
  EXPECT_FLOAT_EQ(KompassFlatterfaktorGL(1, 0.5), 0.985f);
  struct Row {
    float kurs, faktor;
    int32_t spalte;
  } const rows[] = {
      {0, 1, 128 + 72},             // 0.4 * 180
      {90, 1, 128 + 36},            // 0.4 * 90
      {90, 0.985f, 128 + 35},       // round(35.46)
      {180, 1, 128},
  };
  for (const Row& r : rows) {
    const KompassbandGL k = KompassbandKoordinatenGL(128, 300, 60, 20, 1, r.kurs, 0, r.faktor);
    EXPECT_FLOAT_EQ(k.s0, (r.spalte - 30) / 255.0f) << r.kurs;
    EXPECT_FLOAT_EQ(k.s1, k.s0 + 60 / 255.0f) << r.kurs;
    EXPECT_FLOAT_EQ(k.t0, 76 / 255.0f) << r.kurs;
    EXPECT_FLOAT_EQ(k.t1, k.t0 + 20 / 255.0f) << r.kurs;
  }
  // The sideslip turns the strip like the heading; a panel scale of 0.5 doubles the sheet width.
  const KompassbandGL s = KompassbandKoordinatenGL(128, 300, 60, 20, 0.5f, 80, 10 / 57.3f, 1);
  EXPECT_FLOAT_EQ(s.s0, (128 + 36 - 60) / 255.0f);
  EXPECT_FLOAT_EQ(s.s1 - s.s0, 120 / 255.0f);
}

TEST(GLCockpitTest, BallastBarEmptiesFromTheTop) {
  const Punkt3D o{0.8f, 0.1f, -0.2f};
  const int32_t ecken[4] = {-40, 10, -30, 70};
  Punkt3D q[4];
  EXPECT_FALSE(BallastbalkenGL(o, ecken, 0, 100, q));
  struct Row {
    float ballast, oben;
  } const rows[] = {{100, 10}, {50, 40}, {1, 69.4f}};
  for (const Row& r : rows) {
    ASSERT_TRUE(BallastbalkenGL(o, ecken, r.ballast, 100, q)) << r.ballast;
    EXPECT_NEAR(q[0].z, o.z + r.oben / 1000, 1e-6) << r.ballast;
    EXPECT_NEAR(q[2].z, o.z + 0.07f, 1e-6) << r.ballast;
    EXPECT_NEAR(q[0].y, o.y - 0.04f, 1e-6);
    EXPECT_NEAR(q[1].y, o.y - 0.03f, 1e-6);
    EXPECT_FLOAT_EQ(q[3].x, o.x);
  }
}

TEST(GLCockpitTest, SheetTexelsOfPureBlackAreTransparent) {
  kx::kit::Buffer bild(512, 512, kx::kit::rgb(10, 20, 30));
  bild.plot(256 + 3, 256 + 2, 0);
  bild.plot(256 + 4, 256 + 2, kx::kit::rgb(0, 0, 1));
  const std::vector<uint8_t> t = BlattTexelGL(bild, 256, 256);
  auto texel = [&](int x, int y) { return &t[(static_cast<size_t>(y) * 256 + x) * 4]; };
  EXPECT_EQ(texel(3, 2)[3], 0);
  EXPECT_EQ(texel(4, 2)[3], 255);
  EXPECT_EQ(texel(4, 2)[2], 1);
  EXPECT_EQ(texel(0, 0)[0], 10);
  EXPECT_EQ(texel(0, 0)[1], 20);
  EXPECT_EQ(texel(0, 0)[2], 30);
}

TEST(GLCockpitTest, ViewfinderClock) {
  EXPECT_EQ(FotoUhrzeit(3725), "1 :02");
  EXPECT_EQ(FotoUhrzeit(36000), "10 :00");
}

}  // namespace
