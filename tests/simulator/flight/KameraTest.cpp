// Cameras and the view keys: the bearing and the heading fold, the view switching table, the
// distance and zoom limits, the photo viewfinder, the return to the cockpit, the reload of the
// surroundings and the cameras over a stub terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "AC.h"
#include "Bodentexturen.h"
#include "Cockpit.h"
#include "FakeServices.h"
#include "FlightFixture.h"
#include "KeysFixture.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten.h"
#include "Tasten_Ansicht.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

namespace {

// Degrees per radian as these tests convert: 57.3, not 180/π ≈ 57.2958. So 5 degrees is 5/57.3 ≈
// 0.08726 rad, and 90 degrees is 1.5706806 rad, the head yaw the viewfinder cases expect.
constexpr float kGrad = 57.3f;

// Flattens every cell of the height grid to z. Heights count negative upward: the orbit case puts
// the eye at -303, 3 m above ground at -300. So setTerrain(-400) puts the ground 400 m above
// height zero.
void setTerrain(float z) {
  for (auto& spalte : Hoehengitter)
    for (float& h : spalte) h = z;
}

// Each test starts a free flight with the camera, view, message, landscape-tool and ground-texture
// state reset, then forces a known view. Table-driven tests call SetUp() again per case so one
// case's globals cannot leak into the next.
class Kamera : public kx::test::KeysFixture {
 protected:
  void SetUp() override {
    StarteFreienFlug({SetzeKameraZurueck, SetzeAnsichtZurueck, SetzeMeldungenZurueck, SetzeLandschafttoolsZurueck,
                      SetzeBodentexturenZurueck});
    // The fly-by limit check expects the English text "Switch distance:  50 m", so the language is
    // chosen before SetzeSprachtexte builds the texts.
    Sprache = 2;
    SetzeSprachtexte();
    Einheitenfaktoren[0] = 1;
    // No airfields by default; the cockpit-head test adds one before it checks the airfield look.
    AnzahlFlugplaetze = 0;
    // These defaults (outside views allowed, one window, task 1, scenario 1) match most rows of
    // the switching table, which overrides them per case.
    AussenansichtErlaubt = 1;
    ZweiFensterModus = 0;
    Aufgabentyp = 1;
    Startszenario = 1;
    // Only the cockpit flag is on, so flags() starts as "C".
    Cockpitansicht = 1;
    Orbitansicht = Verfolgeransicht = Platzansicht = Vorbeiflugansicht = Standkamera = 0;
    Zielansicht = Platzblick = Zielblick = FreieKamera = Fremdansicht = Kartenseite = 0;
    // Camera at zero azimuth and elevation, 30 m out, with the eye on the glider so no test starts
    // from a stale eye position.
    KameraAzimut = KameraElevation = 0;
    KameraAbstand = 30;
    AugeX = FlugzeugX;
    AugeY = FlugzeugY;
    AugeZ = FlugzeugZ;
  }
};

// The main view flags as letters: C cockpit, O orbit, V chase, P airfield, F fly-by, S fixed,
// Z task point, p airfield look, z task-point look, K free camera.
std::string flags() {
  // Letters are appended in this fixed order, so expected strings must follow it: "Cp", "CO",
  // "Cz", never "pC".
  std::string s;
  if (Cockpitansicht) s += 'C';
  if (Orbitansicht) s += 'O';
  if (Verfolgeransicht) s += 'V';
  if (Platzansicht) s += 'P';
  if (Vorbeiflugansicht) s += 'F';
  if (Standkamera) s += 'S';
  if (Zielansicht) s += 'Z';
  if (Platzblick) s += 'p';
  if (Zielblick) s += 'z';
  if (FreieKamera) s += 'K';
  return s;
}

// ---- Bearing and fold ---------------------------------------------------------------------------

TEST(KameraPeilung, FourQuadrantsAndDyZeroAndTheFold) {
  // dx and dy are offsets of the target from (10, 20); grad is the expected bearing. Negative dy
  // is north (0°) and positive dx is east (90°), turning clockwise. The last row, 1 m west over
  // 1000 m north, gives 360 − atan(1/1000)·57.3 ≈ 359.94, just short of 360 rather than folded to
  // 0.
  struct Case {
    float dx, dy, grad;
  } const cases[] = {
      {0, -100, 0},     {100, -100, 45},  {100, 0, 90},    {100, 100, 135}, {0, 100, 180},
      {-100, 100, 225}, {-100, 0, 270},   {-100, -100, 315}, {-1, -1000, 359.94f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    EXPECT_NEAR(KameraPeilung(10, 20, 10 + c.dx, 20 + c.dy), c.grad, 0.1f);
    // The airfield and task-point cameras' factor: the same quadrants, no 1-degree step.
    EXPECT_NEAR(KameraPeilung(10, 20, 10 + c.dx, 20 + c.dy, 57.3f), c.grad, 0.1f);
  }
  // Input heading and its expected fold into [0, 360): -10 → 350, 725 → 5, -720 → 0. 1e30 is only
  // range-checked.
  const std::pair<float, float> faltungen[] = {
      {359, 359}, {-10, 350}, {725, 5}, {360, 0}, {0, 0}, {-720, 0}, {1e30f, 0}};
  for (const auto& [ein, aus] : faltungen) {
    const float r = FalteBlickkurs(ein);
    EXPECT_GE(r, 0.0f) << ein;
    EXPECT_LT(r, 360.0f) << ein;
    // Above 1e6 the float spacing is at least 0.0625, and near 1e30 it is far larger than 360. The
    // exact remainder means little there, so only the range is checked.
    if (std::fabs(ein) < 1e6f) {
      EXPECT_NEAR(r, aus, 1e-3f) << ein;
    }
  }
  // NaN and both infinities must still yield a finite heading; no range is asserted for them.
  for (float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()}) {
    EXPECT_TRUE(std::isfinite(FalteBlickkurs(f)));
  }
}

// ---- View switching -----------------------------------------------------------------------------

TEST_F(Kamera, ViewKeysByPermissionWindowsAndTaskType) {
  // S and A are the Ctrl and Alt scan codes. z(d) assumes digit codes run consecutively from
  // kZiffer1: z(7) = kZiffer1 + 6.
  constexpr int S = scan::kCtrl, A = scan::kAlt;
  auto z = [](int d) { return scan::kZiffer1 + d - 1; };
  // aussen allows outside views, zweiFenster is the two-window mode, and von and nach are the
  // flags before and after. The table shows task 5 blocking F5, Ctrl+F5 and Ctrl+7; two windows
  // blocking Ctrl+F5, Ctrl+F6 and Alt+7; and scenarios 7 and 4 blocking Ctrl+3 and Alt+4.
  struct Case {
    const char* name;
    std::vector<int> tasten;
    bool aussen;
    bool zweiFenster;
    int aufgabe;
    int szenario;
    const char* von;  // flags before
    const char* nach;
  } const cases[] = {
      {"F4", {scan::kF4}, true, false, 1, 1, "C", "O"},
      {"F4 forbidden", {scan::kF4}, false, false, 1, 1, "C", "C"},
      {"F5", {scan::kF5}, true, false, 1, 1, "C", "P"},
      {"F5 task 5", {scan::kF5}, true, false, 5, 1, "C", "C"},
      {"Ctrl+F5", {S, scan::kF5}, true, false, 1, 1, "O", "Cp"},
      {"Ctrl+F5 toggles off", {S, scan::kF5}, true, false, 1, 1, "Cp", "C"},
      {"Ctrl+F5 two windows", {S, scan::kF5}, true, true, 1, 1, "C", "C"},
      {"Ctrl+F5 task 5", {S, scan::kF5}, true, false, 5, 1, "C", "C"},
      {"F6", {scan::kF6}, true, false, 1, 1, "C", "V"},
      {"F6 forbidden", {scan::kF6}, false, false, 1, 1, "C", "C"},
      {"Ctrl+F6", {S, scan::kF6}, true, false, 1, 1, "C", "S"},
      {"Ctrl+F6 two windows", {S, scan::kF6}, true, true, 1, 1, "C", "C"},
      {"Ctrl+7", {S, z(7)}, true, false, 1, 1, "O", "Cz"},
      {"Ctrl+7 task 5", {S, z(7)}, true, false, 5, 1, "O", "O"},
      {"Alt+7", {A, z(7)}, true, false, 1, 1, "C", "Z"},
      {"Alt+7 forbidden", {A, z(7)}, false, false, 1, 1, "C", "C"},
      {"Alt+7 two windows", {A, z(7)}, true, true, 1, 1, "C", "C"},
      {"Ctrl+3", {S, z(3)}, true, false, 1, 6, "C", "Cz"},
      {"Ctrl+3 no task points", {S, z(3)}, true, false, 1, 7, "C", "C"},
      {"Alt+4", {A, z(4)}, true, false, 1, 5, "C", "Z"},
      {"Alt+4 one turn point", {A, z(4)}, true, false, 1, 4, "C", "C"},
      {"Ctrl+2", {S, z(2)}, true, false, 1, 9, "O", "Cz"},
      {"F7", {scan::kF7}, true, false, 1, 1, "C", "F"},
      {"F8", {scan::kF8}, true, false, 1, 1, "C", "S"},
      {"F8 forbidden", {scan::kF8}, false, false, 1, 1, "C", "C"},
      {"F1", {scan::kF1}, true, false, 1, 1, "V", "C"},
      {"F2 from the chase camera", {scan::kF2}, true, false, 1, 1, "V", "O"},
      {"F2 forbidden keeps the camera", {scan::kF2}, false, false, 1, 1, "V", "V"},
      {"F3 from the fixed camera", {scan::kF3}, true, false, 1, 1, "S", "O"},
      {"F2 in the cockpit leaves the airfield look", {scan::kF2}, true, false, 1, 1, "Cp", "CO"},
      {"Ctrl+F3 from the airfield camera", {S, scan::kF3}, true, false, 1, 1, "P", "O"},
      {"Ctrl+S", {S, scan::kS}, true, false, 1, 1, "V", "K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TEST_F ran SetUp once before the body; rerunning it here resets every global for each case.
    SetUp();
    AussenansichtErlaubt = c.aussen ? 1 : 0;
    ZweiFensterModus = c.zweiFenster ? 1 : 0;
    Aufgabentyp = c.aufgabe;
    Startszenario = c.szenario;
    const std::string von = c.von;
    // von only ever holds C, O, V, P, S and p. The F, Z, z and K flags keep SetUp's zeros.
    Cockpitansicht = von.find('C') != std::string::npos;
    Orbitansicht = von.find('O') != std::string::npos;
    Verfolgeransicht = von.find('V') != std::string::npos;
    Platzansicht = von.find('P') != std::string::npos;
    Standkamera = von.find('S') != std::string::npos;
    Platzblick = von.find('p') != std::string::npos;
    // Kept to measure the 5-degree turn of F2 and F3 after the keys are handled.
    const float azimut = KameraAzimut;
    fake.keys.down = std::set<int>(c.tasten.begin(), c.tasten.end());
    VerarbeiteTasten();
    EXPECT_EQ(flags(), c.nach);
    // Rows ending in the cockpit are skipped. "F2 forbidden keeps the camera" (V stays V) is still
    // checked, so the turn happens even when the view does not change.
    if (c.tasten.size() == 1 && (c.tasten[0] == scan::kF2 || c.tasten[0] == scan::kF3) &&
        Cockpitansicht == 0) {
      // F2 and F3 turn the camera by 5 degrees, whether or not they change the view.
      EXPECT_NEAR(std::fabs(KameraAzimut - azimut) * kGrad, 5.0f, 1e-3f);
    }
  }
}

// ---- Limits ---------------------------------------------------------------------------------------

TEST_F(Kamera, DistanceAndFieldOfViewLimits) {
  Cockpitansicht = 0;
  Orbitansicht = 1;
  KameraAbstand = 6;
  // Three F11 presses from 6, and three F12 presses from 247, would overshoot unless the distance
  // is clamped. The results pin the orbit range to 5..250 m.
  for (int i = 0; i < 3; ++i) frame({scan::kF11});
  EXPECT_FLOAT_EQ(KameraAbstand, 5);
  KameraAbstand = 247;
  for (int i = 0; i < 3; ++i) frame({scan::kF12});
  EXPECT_FLOAT_EQ(KameraAbstand, 250);

  Orbitansicht = 0;
  Vorbeiflugansicht = 1;
  Vorbeiflugdistanz = 60;
  // The fly-by distance gets the same treatment with four presses: 60 stops at 50 and 245 stops at
  // 250.
  for (int i = 0; i < 4; ++i) frame({scan::kF11});
  EXPECT_FLOAT_EQ(Vorbeiflugdistanz, 50);
  // Message slot 2 reports the clamped value.
  EXPECT_EQ(Meldungen[2].Text.view(), "Switch distance:  50 m");
  Vorbeiflugdistanz = 245;
  for (int i = 0; i < 4; ++i) frame({scan::kF12});
  EXPECT_FLOAT_EQ(Vorbeiflugdistanz, 250);

  // Alt+F11 and Alt+F12 in the cockpit: 2 degrees a step, guarded for 1/8 s, so held they step
  // about 8 times a second.
  Vorbeiflugansicht = 0;
  Cockpitansicht = 1;
  // At 60 frames a second, 60 frames is one second of holding the keys.
  Framerate = 60;
  Bildwinkel = 60;
  for (int i = 0; i < 60; ++i) frame({scan::kAlt, scan::kF11});
  // Eight 2-degree steps take 60 down to 44, so schritte is 8. The 7..9 band allows for where the
  // guard's window falls in the frame count.
  const float schritte = (60 - Bildwinkel) / 2;
  EXPECT_GE(schritte, 7);
  EXPECT_LE(schritte, 9);
  // 300 more frames is about 40 steps, far more than needed, so the results show the limits: 20 at
  // the bottom and 60 at the top.
  for (int i = 0; i < 300; ++i) frame({scan::kAlt, scan::kF11});
  EXPECT_FLOAT_EQ(Bildwinkel, 20);
  for (int i = 0; i < 300; ++i) frame({scan::kAlt, scan::kF12});
  EXPECT_FLOAT_EQ(Bildwinkel, 60);
}

// ---- Photo viewfinder -------------------------------------------------------------------------------

TEST_F(Kamera, EnterOpensTheViewfinderOnlyInPhotoTasks) {
  // aufgabe is the task type, doku and kamera set WPDokumentation and DokuKamera, and gier is the
  // expected head yaw. DokuKamera 0 gives +90/57.3 = 1.5706806 rad and 1 gives the negative. Only
  // tasks 3 and 4 with doku 1 open the viewfinder.
  struct Case {
    int aufgabe, doku, kamera;
    bool sucher;
    float gier;
  } const cases[] = {
      {3, 1, 0, true, 1.5706806f}, {4, 1, 1, true, -1.5706806f}, {3, 0, 0, false, 0},
      {1, 1, 0, false, 0},         {2, 1, 0, false, 0},          {5, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.aufgabe) + " " + std::to_string(c.doku));
    SetUp();
    Aufgabentyp = c.aufgabe;
    WPDokumentation = c.doku;
    DokuKamera = c.kamera;
    Cockpitansicht = 0;
    Orbitansicht = 1;
    // A non-zero neutral pitch lets the check below show that Kopfwinkel is taken from it.
    KopfwinkelNeutral = 0.1f;
    frame({scan::kEnter});
    EXPECT_EQ(Fotosucher == 1, c.sucher);
    EXPECT_FLOAT_EQ(KopfwinkelGier, c.gier);
    EXPECT_EQ(flags(), c.sucher ? "C" : "O");
    if (c.sucher) {
      EXPECT_FLOAT_EQ(Kopfwinkel, 0.1f);
      frame();             // Enter let go
      Bildzaehler += 100;  // past the key's guard
      frame({scan::kEnter});
      EXPECT_EQ(Fotosucher, 0) << "the second Enter closes it";
    }
  }
}

// ---- SetzeCockpitsicht ------------------------------------------------------------------------------

TEST_F(Kamera, CockpitViewTakesTheNeutralPitchOfTheScreenWidth) {
  // Row k of the view classes holds -2k degrees. Widths 640..1600 pick rows 1..6, so 1024 gives
  // row 3: -6/57.3 ≈ -0.1047 rad. 1920 matches no row and leaves 0.3.
  for (int k = 1; k <= 6; ++k) Cockpitdaten.Sichtklassen[k][1] = -2.0f * k;  // degrees
  struct Case {
    int breite;
    int zeile;      // 0: the old value stays
    bool tasteF1;
  } const cases[] = {{640, 1, false}, {800, 2, false}, {1024, 3, false}, {1280, 4, false},
                     {1400, 5, false}, {1600, 6, false}, {1600, 5, true},  {1920, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.breite) + (c.tasteF1 ? " F1" : ""));
    // Moves the frame counter past the F1 guard. The guard stamp checked below equals the counter,
    // or one less when F1 went through frame().
    Bildzaehler += 100;  // past the key's guard
    Bildbreite = c.breite;
    KopfwinkelNeutral = 0.3f;
    Cockpitansicht = 0;
    Orbitansicht = 1;
    if (c.tasteF1) {
      frame({scan::kF1});
    } else {
      SetzeCockpitsicht();
    }
    EXPECT_FLOAT_EQ(KopfwinkelNeutral, c.zeile == 0 ? 0.3f : -2.0f * c.zeile / kGrad);
    EXPECT_FLOAT_EQ(Kopfwinkel, KopfwinkelNeutral);
    EXPECT_EQ(flags(), "C");
    EXPECT_EQ(Tastensperre[ansicht::kF1], Bildzaehler - (c.tasteF1 ? 1 : 0));
  }
  // Already neutral: the shake's offset goes.
  Cockpitversatz = 0.02f;
  SetzeCockpitsicht();
  EXPECT_FLOAT_EQ(Cockpitversatz, 0);
  // Ctrl+F1: the same, looking 50 degrees up.
  frame();
  frame({scan::kCtrl, scan::kF1});
  EXPECT_NEAR(Kopfwinkel * kGrad, 50, 1e-3f);
}

// ---- LadeUmgebungNeu --------------------------------------------------------------------------------

TEST_F(Kamera, SurroundingsReloadOnlyForAnotherBlock) {
  // Tile (c, r) spans x from c·10 km to (c+1)·10 km and y likewise, for both resolutions. The eye
  // at 16000, 16000 lies in tile (1, 1).
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      for (KachelTyp* k : {&LRKacheln[c][r], &HRKacheln[c][r]}) {
        *k = KachelTyp{};
        k->Name = "none.jpg";
        k->xWest = c * 10000.0f;
        k->xOst = (c + 1) * 10000.0f;
        k->yNord = r * 10000.0f;
        k->ySued = (r + 1) * 10000.0f;
      }
    }
  }
  LRKachelSpalten = LRKachelZeilen = HRKachelSpalten = HRKachelZeilen = 3;
  HRTexturenAn = 1;
  AugeX = AugeY = 16000;
  // Choosing the tiles before the reload means the first reload finds the eye still in the same
  // block.
  WaehleLRKachel();
  WaehleHRKachel();
  // A loader that runs fills its working array: one pixel there means it did not.
  LRArbeitsfeld.assign(1, 0);
  HRArbeitsfeld.assign(1, 0);
  ::testing::internal::CaptureStderr();
  // Same block: neither loader runs and both arrays keep their single pixel, but FramerateNeustart
  // is still set.
  LadeUmgebungNeu();
  EXPECT_EQ(LRArbeitsfeld.size(), 1u);
  EXPECT_EQ(HRArbeitsfeld.size(), 1u);
  EXPECT_EQ(FramerateNeustart, 1);
  // The eye moves to tile (0, 0), and both loaders fill whole square blocks.
  AugeX = AugeY = 4000;
  LadeUmgebungNeu();
  EXPECT_EQ(LRArbeitsfeld.size(), size_t{kLRBlockseite} * kLRBlockseite);
  EXPECT_EQ(HRArbeitsfeld.size(), size_t{kHRBlockseite} * kHRBlockseite);
  EXPECT_EQ(GeladeneHRSpalte, 0);
  // With high-res textures off, only the low-res loader may refill its array on the next block
  // change.
  HRTexturenAn = 0;
  LRArbeitsfeld.assign(1, 0);
  HRArbeitsfeld.assign(1, 0);
  AugeX = AugeY = 26000;
  LadeUmgebungNeu();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(LRKachelSpalte, 1);
  EXPECT_EQ(LRArbeitsfeld.size(), size_t{kLRBlockseite} * kLRBlockseite);
  EXPECT_EQ(HRArbeitsfeld.size(), 1u) << "no hi-res textures while they are off";
}

// ---- Cameras over a stub terrain ----------------------------------------------------------------------

TEST_F(Kamera, OrbitCameraStaysAboveTheTerrainAndNearHeightZero) {
  // gelaende is the ground height, flugzeug the glider's z, and augeZ the expected eye z. At
  // elevation 0.5 the plain eye sits 30·sin 0.5 ≈ 14.38 m lower in z. Case 1: -310 + 14.38 =
  // -295.6 is under the -300 ground, so -303. Case 2: -5 + 14.38 = 9.38, clamped to 0.5. Case 3:
  // -500 − 5.21 = -505.21.
  struct Case {
    float gelaende, flugzeug, elevation, augeZ;
  } const cases[] = {
      {-300, -310, 0.5f, -303},  // the eye would dip into the hill: 3 m above it
      {10, -5, 0.5f, 0.5f},      // ground below height zero: never more than 0.5 m below it
      {0, -500, -0.17452f, -500 + 30 * std::sin(-0.17452f)},  // free: the plain orbit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gelaende);
    setTerrain(c.gelaende);
    FlugzeugZ = c.flugzeug;
    Cockpitansicht = 0;
    Orbitansicht = 1;
    KameraAbstand = 30;
    KameraAzimut = 1.0f;
    KameraElevation = c.elevation;
    BewegeKamera();
    EXPECT_NEAR(AugeZ, c.augeZ, 1e-3f);
    // Only the height is clamped; the horizontal distance stays 30·cos(elevation).
    EXPECT_NEAR(std::hypot(AugeX - FlugzeugX, AugeY - FlugzeugY), 30 * std::cos(c.elevation), 1e-2f);
    // Azimuth 1 rad gives 57.3 + 90 = 147.3 degrees.
    EXPECT_NEAR(Blickkurs, 1.0f * kGrad + 90, 1e-3f);
  }
}

TEST_F(Kamera, FlyByCameraJumpsOnTheFirstStepBeyondItsDistance) {
  setTerrain(0);
  // A fixed seed keeps the jump's placement repeatable within the 20 m tolerances below.
  RandSeed = 12345;
  Vorbeiflugdistanz = 100;
  Kurswinkel = 0;
  Nickwinkel = 0;
  FlugzeugX = 0;
  FlugzeugY = 0;
  FlugzeugZ = -500;
  AugeX = 50;
  AugeY = 10;
  AugeZ = -500;
  Cockpitansicht = 0;
  Vorbeiflugansicht = 1;
  int sprung = -1;
  // The glider moves 10 m east each step, and the loop records the first step that moves the eye.
  // At step 14 the glider is √(40² + 10²)·… that is, (90, 0) against (50, 10), 90.55 m away. At
  // step 15 it is √(100² + 10²) ≈ 100.5 m away, past 100.
  for (int i = 0; i < 20 && sprung < 0; ++i) {
    FlugzeugX = 10.0f * i;
    const float x = AugeX;
    BewegeKamera();
    if (AugeX != x) sprung = i;
  }
  // 51 m away at the start; at x = 150 the glider is 100.5 m past the eye: the jump, 80 m ahead.
  EXPECT_EQ(sprung, 15);
  EXPECT_NEAR(AugeX, 150 + 80, 20.0f);
  EXPECT_NEAR(AugeY, 0, 20.0f);
  // The jump keeps the eye at the glider's height.
  EXPECT_FLOAT_EQ(AugeZ, -500);
  // Aimed back at the glider.
  EXPECT_NEAR(Blickkurs, KameraPeilung(AugeX, AugeY, FlugzeugX, FlugzeugY), 0.1f);
}

TEST_F(Kamera, CockpitHeadFollowsPanelTwoWindowsAndAirfieldLook) {
  setTerrain(0);
  CockpitbewegungAn = 0;
  KopfwinkelNeutral = 0.1f;
  Kopfwinkel = 0.5f;
  KopfwinkelGier = 0.3f;
  CockpitAnzeigeAn = 0;
  BewegeKamera();
  EXPECT_FLOAT_EQ(Kopfwinkel, 0.1f) << "panel hidden: the head returns to neutral";
  EXPECT_FLOAT_EQ(KopfwinkelGier, 0);
  EXPECT_FLOAT_EQ(Kopfdrehung, 0.1f);
  // The view pitch adds the angle of attack to the neutral head pitch and subtracts the shake's
  // head offset.
  EXPECT_NEAR(Sichtnick, Anstellwinkel + 0.1f - SchuettelKopfversatz, 1e-6f);

  CockpitAnzeigeAn = 1;
  CockpitbewegungAn = 1;
  Cockpitbewegung = 10;
  Schraeglage = 0.4f;
  Kopfwinkel = 0.5f;
  KopfwinkelGier = 0.3f;
  ZweiFensterModus = 1;
  BewegeKamera();
  // In two-window mode the head stays straight even with the panel shown and cockpit motion on.
  EXPECT_FLOAT_EQ(Kopfdrehung, 0);
  EXPECT_FLOAT_EQ(KopfdrehungGier, 0);

  // The airfield look: the head turns to a point north of a glider heading east; below 10 m
  // above it the plain cockpit view returns.
  ZweiFensterModus = 0;
  Schraeglage = 0;
  AnzahlFlugplaetze = 1;
  // 2000 m north of the glider, since negative y is north as in the bearing test. The glider heads
  // east, so the head turns +90°, about 1.5708 rad.
  Flugplaetze[0].Bezugspunkt = Punkt3D{FlugzeugX, FlugzeugY - 2000, 0};
  AktuellerFlugplatz = 0;
  Kurswinkel = 0;
  Nickwinkel = 0;
  Drehmatrizen();
  Platzblick = 1;
  // 50 m above the flat ground at height zero. Setting -5 below drops under the 10 m limit, so the
  // look ends and only the cockpit flag stays.
  FlugzeugZ = -50;
  AugeX = FlugzeugX;
  AugeY = FlugzeugY;
  AugeZ = FlugzeugZ;
  BewegeKamera();
  EXPECT_EQ(Platzblick, 1);
  EXPECT_NEAR(KopfdrehungGier, 1.5708f, 0.02f);
  EXPECT_NEAR(Sichtgier, -KopfdrehungGier, 1e-6f);
  FlugzeugZ = -5;
  BewegeKamera();
  EXPECT_EQ(Platzblick, 0);
  EXPECT_EQ(flags(), "C");
}

TEST_F(Kamera, FreeCameraStaysBetweenTheGroundAndTwoAndAHalfKilometres) {
  setTerrain(-400);
  FreieKamera = 1;
  Cockpitansicht = 0;
  KameraAzimut = 0;
  KameraElevation = -0.5f;  // looking down
  // The left mouse button moves the eye 1 m along azimuth 0, so x grows by cos 0. The eye at
  // -401.2 is then raised to -401, 1 m above the ground at -400.
  MausLinks = 1;
  AugeX = 1000;
  AugeY = 1000;
  AugeZ = -401.2f;
  BewegeFreieKamera();
  EXPECT_FLOAT_EQ(AugeZ, -401) << "1 m above the ground";
  EXPECT_NEAR(AugeX, 1000 + std::cos(0.0f), 1e-3f);
  MausLinks = 0;
  // 3000 m is above the ceiling, so the eye is pulled down to 2500 m.
  AugeZ = -3000;
  BewegeFreieKamera();
  EXPECT_FLOAT_EQ(AugeZ, -2500);
  // Keypad + and - only with the free camera.
  AugeZ = -2499.9f;
  // Keypad + raises the eye, but not past 2500 m.
  frame({scan::kNumPlus});
  EXPECT_FLOAT_EQ(AugeZ, -2500);
  AugeZ = -500;
  // With Ctrl, keypad − lowers the eye by 10 m: -500 → -490. From -401.5 it stops at -401, 1 m
  // above the ground.
  frame({scan::kNumMinus, scan::kCtrl});
  EXPECT_FLOAT_EQ(AugeZ, -490);
  AugeZ = -401.5f;
  frame({scan::kNumMinus, scan::kCtrl});
  EXPECT_FLOAT_EQ(AugeZ, -401);
  // Already within 1 m of the ground, the key leaves the eye where it is rather than lifting it.
  AugeZ = -400.5f;
  frame({scan::kNumMinus});
  EXPECT_FLOAT_EQ(AugeZ, -400.5f) << "less than 1 m above the ground: no lower";
}

}  // namespace

namespace {

TEST_F(Kamera, DeveloperKeysMoveTheGliderOnlyWithACheatFactor) {
  constexpr int S = scan::kCtrl, U = scan::kShift;
  struct Case {
    // mogel is the cheat factor; dx and dz are the expected moves. Factor 0 or no Ctrl moves
    // nothing. Ctrl+9 and Ctrl+3 move 50 m up or down, and Shift makes it 500. Ctrl+8 and Ctrl+2
    // move 10 m forward or back along the view heading, and Shift+8 makes it 200.
    int mogel;
    std::vector<int> tasten;
    float dx, dz;
  } const cases[] = {
      {0, {S, scan::kNum9}, 0, 0},       {1, {scan::kNum9}, 0, 0},
      {1, {S, scan::kNum9}, 0, -50},     {1, {S, U, scan::kNum9}, 0, -500},
      {1, {S, scan::kNum3}, 0, 50},      {1, {S, scan::kNum8}, 10, 0},
      {1, {S, U, scan::kNum8}, 200, 0},  {1, {S, scan::kNum2}, -10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mogel);
    Mogelfaktor = c.mogel;
    // A heading of 90 points forward moves along +x.
    Blickkurs = 90;  // looking east
    FlugzeugX = 1000;
    FlugzeugY = 2000;
    FlugzeugZ = -800;
    fake.keys.down = std::set<int>(c.tasten.begin(), c.tasten.end());
    VerschiebePosition();
    // 57.3 degrees a radian: 360 degrees is not quite a full turn, so a little sideways.
    EXPECT_NEAR(FlugzeugX, 1000 + c.dx, 0.1f);
    EXPECT_NEAR(FlugzeugY, 2000, 0.1f);
    EXPECT_FLOAT_EQ(FlugzeugZ, -800 + c.dz);
  }
}

TEST_F(Kamera, JoystickButtonTwoReturnsToTheCockpit) {
  Cockpitansicht = 0;
  Verfolgeransicht = 1;
  Kopfwinkel = 0.7f;
  // Only the last argument is set. The test expects it to leave the chase view for the cockpit
  // alone and to reset the head pitch to neutral.
  VerarbeiteJoystickKnoepfe(0, 0, 0, 1);
  EXPECT_EQ(flags(), "C");
  EXPECT_FLOAT_EQ(Kopfwinkel, KopfwinkelNeutral);
}

}  // namespace
