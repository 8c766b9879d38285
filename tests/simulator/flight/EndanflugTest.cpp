// Final-glide computer: the polar copy and its tabulation, the wind triangle, the glide ratio's
// lift coefficient, the headwind refinement and the final glide itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "AC.h"
#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Paths.h"
#include "SettingsFixture.h"
#include "UnitEndanflug.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"

namespace {
namespace fs = std::filesystem;

constexpr float kK = 1.0f, kAR = 20.0f;
const float kQ = kK / 3.14159f / kAR;  // induced factor of the test polar
constexpr float kCD0[3] = {0, 0.010f, 0.009f};

// A parabolic polar CD = CD0 + q CL^2 of `klappen` flap settings (flap 2 the better one), 350 kg
// on 10 m^2 at sea level.
void parabelPolare(int klappen) {
  SetzeEndanflugZurueck();
  EndanflugPolareTyp& p = EndanflugPolare;
  p.Klappen = klappen;
  p.K = kK;
  p.Streckung = kAR;
  p.Flaeche = 10;
  p.m = 350;
  p.rho = 1.225f;
  for (int r = 0; r < kEndanflugZeilen; ++r) {
    p.Ca[r] = r * 0.1f;
    for (int f = 1; f <= klappen; ++f) p.Cw[r][f] = kCD0[f] + kQ * p.Ca[r] * p.Ca[r];
  }
  TabelliereEndanflugPolare();
}

float besteGleitzahl(int f) { return std::sqrt(kCD0[f] / kQ) / (2 * kCD0[f]); }

TEST(Endanflug, DragFollowsTheParabolaBelowCl19) {
  parabelPolare(2);
  for (int f = 1; f <= 2; ++f) {
    for (float ca : {0.0f, 0.05f, 0.37f, 0.8f, 1.0f, 1.55f, 1.89f, -0.6f}) {
      EXPECT_NEAR(EndanflugCw(f, ca), kCD0[f] + kQ * ca * ca, 1e-6) << "flap " << f << " CL " << ca;
    }
    EXPECT_EQ(EndanflugCw(f, 1.9f), 1.0f);
    EXPECT_EQ(EndanflugCw(f, -2.5f), 1.0f);
  }
}

TEST(Endanflug, TabulationFindsEachCurvesTopAndTheSwitchPoints) {
  parabelPolare(2);
  for (int f = 1; f <= 2; ++f) {
    const int best = static_cast<int>(std::lround(std::sqrt(kCD0[f] / kQ) * 100));
    EXPECT_NEAR(Bestindex[f], best, 1) << f;
    EXPECT_NEAR(Gleitzahltabelle[Bestindex[f]][f], besteGleitzahl(f), 0.01f);
  }
  EXPECT_EQ(Gleitzahltabelle[0][1], 0.0f);  // glide ratio 0 at CL 0
  // Flap 1 opens the list at the first step; flap 2, better everywhere, takes over from there.
  ASSERT_EQ(AnzahlUmschaltpunkte, 2);
  EXPECT_EQ(Umschaltpunkte[1].Klappe, 1);
  EXPECT_EQ(Umschaltpunkte[2].Klappe, 2);
  EXPECT_NEAR(Umschaltpunkte[2].Gleitzahl, besteGleitzahl(2), 0.01f);
}

TEST(Endanflug, WindTriangle) {
  struct Fall {
    const char* was;
    float fahrt, kurs, windrichtung, wind;
    bool loesung;
    float grundfahrt, steuerkurs;
  };
  const float quer = std::asin(30.0f / 100.0f) * 180.0f / 3.14159265f;
  const Fall faelle[] = {
      {"no wind", 100, 45, 200, 0, true, 100, 45},
      {"pure headwind", 100, 90, 90, 30, true, 70, 90},
      {"pure tailwind", 100, 90, 270, 30, true, 130, 90},
      {"crosswind from the right", 100, 0, 90, 30, true, 100 * std::cos(quer * 3.14159265f / 180), quer},
      {"crosswind above the airspeed", 100, 0, 90, 120, false, 0, 0},
      {"no airspeed", 0, 0, 90, 10, false, 0, 0},
  };
  for (const Fall& f : faelle) {
    float gs = -1, hdg = -1;
    EXPECT_EQ(Winddreieck(f.fahrt, f.kurs, f.windrichtung, f.wind, gs, hdg), f.loesung) << f.was;
    if (f.loesung) {
      EXPECT_NEAR(gs, f.grundfahrt, 1e-3) << f.was;
      EXPECT_NEAR(hdg, f.steuerkurs, 1e-3) << f.was;
    } else {
      EXPECT_EQ(gs, -1) << f.was;  // nothing is written, NaN least of all
      EXPECT_EQ(hdg, -1) << f.was;
    }
  }
}

TEST(Endanflug, TheLiftCoefficientOfAGlideRatioLiesOnTheFastSide) {
  parabelPolare(1);
  const float bestCa = Bestindex[1] / 100.0f;
  for (float anteil : {0.3f, 0.6f, 0.9f}) {
    const float e = anteil * besteGleitzahl(1);
    const float ca = CaFuerGleitzahl(1, e);
    EXPECT_LT(ca, bestCa) << anteil;
    EXPECT_NEAR(ca / EndanflugCw(1, ca), e, 0.02f * e) << anteil;
  }
  EXPECT_FLOAT_EQ(CaFuerGleitzahl(1, 100), bestCa);  // beyond the top: the best glide
  // Below the first step the search interpolates from glide ratio 0 at CL 0.
  const float klein = 0.5f * Gleitzahltabelle[1][1];
  EXPECT_NEAR(CaFuerGleitzahl(1, klein), 0.005f, 1e-4);
  // A curve whose top was never found (it still rises at the table's end) is searched over the
  // whole table, not over steps 1..0.
  for (int i = 1; i <= kGleitzahlSchritte; ++i) Gleitzahltabelle[i][1] = i * 0.2f;
  Bestindex[1] = 0;
  EXPECT_NEAR(CaFuerGleitzahl(1, 30.1f), 1.505f, 1e-3);
  EXPECT_FLOAT_EQ(CaFuerGleitzahl(1, 50), 2.0f);
}

TEST(Endanflug, HeadwindRefinementOnlyWithHeadwind) {
  parabelPolare(1);
  const float e = besteGleitzahl(1);
  GleitzustandTyp still;
  ASSERT_TRUE(BerechneGleitzustand(1, e, 0, 0, 0, still));
  GleitzustandTyp z = still;
  VerbessereGegenwind(1, 0, 0, 0, z);
  EXPECT_EQ(z.Gleitzahl, still.Gleitzahl);
  EXPECT_EQ(z.Fahrt, still.Fahrt);

  GleitzustandTyp gegen;
  ASSERT_TRUE(BerechneGleitzustand(1, e, 0, 0, 40, gegen));  // 40 km/h on the nose
  z = gegen;
  VerbessereGegenwind(1, 0, 0, 40, z);
  EXPECT_LT(z.Gleitzahl, gegen.Gleitzahl);  // faster into the wind
  EXPECT_GT(z.Fahrt, gegen.Fahrt);
  EXPECT_GE(z.Grundgleitzahl, gegen.Grundgleitzahl);
}

TEST(Endanflug, ReachableTargetInStillAir) {
  parabelPolare(1);
  const float h = 1000, d = 20;
  ASSERT_TRUE(BerechneEndanflug(100, h, d, 270, 0, 0, 350, 1.225f));
  EXPECT_LE(EndanflugSchritte, 20);
  EXPECT_EQ(EndanflugKlappe, 1);
  EXPECT_NEAR(EndanflugGrundgleitzahl, EndanflugGleitzahl, 1e-3);  // still air
  EXPECT_NEAR(EndanflugReserve, h - EndanflugEnergiehoehe - 1000 * d / EndanflugGleitzahl, 0.5f);
  EXPECT_GT(EndanflugReserve, -10);
  EXPECT_LT(EndanflugReserve, 10);  // just enough: the fastest glide that arrives
  EXPECT_LT(EndanflugGleitzahl, besteGleitzahl(1));
  EXPECT_NEAR(EndanflugSteuerkurs, 270, 1e-3);
  EXPECT_GT(EndanflugMacCready, 0);
  EXPECT_TRUE(std::isfinite(EndanflugMacCready));
}

// Close to the target and far above it the glide that just arrives is faster than the glider may
// fly: no advice applies. Within the speed range, and without a known maximum speed, it does.
TEST(Endanflug, AGlideBeyondTheMaximumSpeedIsNoAdvice) {
  parabelPolare(1);
  float& vmax = Polarkennwerte[7 * kPolarMaxFahrt + 1];
  const float vorher = vmax;
  vmax = 250 / 3.6f;
  ASSERT_TRUE(BerechneEndanflug(100, 900, 1.5f, 270, 0, 0, 350, 1.225f));
  EXPECT_GT(EndanflugFahrt, 250);
  EXPECT_EQ(EndanflugUeberGleitpfad, 1);
  ASSERT_TRUE(BerechneEndanflug(100, 1000, 20, 270, 0, 0, 350, 1.225f));
  EXPECT_LT(EndanflugFahrt, 250);
  EXPECT_EQ(EndanflugUeberGleitpfad, 0);
  vmax = 0;
  ASSERT_TRUE(BerechneEndanflug(100, 900, 1.5f, 270, 0, 0, 350, 1.225f));
  EXPECT_EQ(EndanflugUeberGleitpfad, 0);
  vmax = vorher;
}

TEST(Endanflug, UnreachableTargetReportsTheMissingHeight) {
  parabelPolare(2);
  const float h = 500, d = 100;
  EXPECT_FALSE(BerechneEndanflug(100, h, d, 0, 0, 0, 350, 1.225f));
  EXPECT_EQ(EndanflugKlappe, 2);
  EXPECT_LT(EndanflugReserve, 0);
  EXPECT_NEAR(EndanflugReserve, h - EndanflugEnergiehoehe - 1000 * d / besteGleitzahl(2), 30);
}

// A headwind stronger than every airspeed of the polar: no ground is gained, whatever the height.
TEST(Endanflug, AHeadwindFasterThanTheGliderLeavesTheTargetOutOfReach) {
  parabelPolare(1);
  EXPECT_FALSE(BerechneEndanflug(100, 1000, 5, 0, 0, 400, 350, 1.225f));
  EXPECT_LT(EndanflugGrundfahrt, 0);
  EXPECT_LE(EndanflugReserve, -10);
}

TEST(Endanflug, NoCalculationCloseToTheTargetHeightOrWithoutAWindTriangle) {
  parabelPolare(1);
  ASSERT_TRUE(BerechneEndanflug(100, 1000, 20, 270, 0, 0, 350, 1.225f));
  const float fahrt = EndanflugFahrt, reserve = EndanflugReserve, kurs = EndanflugSteuerkurs;
  for (float h : {9.9f, 0.0f, -9.9f}) {
    EXPECT_FALSE(BerechneEndanflug(120, h, 5, 90, 0, 20, 350, 1.225f)) << h;
  }
  // A crosswind stronger than any airspeed of the polar.
  EXPECT_FALSE(BerechneEndanflug(120, 1000, 5, 0, 90, 900, 350, 1.225f));
  EXPECT_EQ(EndanflugFahrt, fahrt);
  EXPECT_EQ(EndanflugReserve, reserve);
  EXPECT_EQ(EndanflugSteuerkurs, kurs);
}

// The start-up's reading of the demo glider's file hands the final glide its rows, K, aspect ratio
// and area; a file the reader refuses leaves the start-up with its message.
TEST(Endanflug, TheStartUpsReadingOfTheAircraftDataGivesTheFinalGlideItsPolar) {
  kxtest::TempInstallation inst;
  std::string fehler;
  fs::create_directories(inst.daten() / "AC-Daten" / kx::demo::kGliderType);
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), fehler) && kx::demo::writeDemoAircraft(inst.root(), fehler))
      << fehler;
  kx::files::clearPathCache();
  SetzeVariablenZurueck();
  LeseEinstellungen();
  BaueDatenpfade();
  const fs::path datei = kx::files::resolve(Datenpfade.Flugzeugordner + kx::aircraft::aircraftDataFileName(Flugzeugtyp));
  std::string inhalt;
  ASSERT_TRUE(kx::files::readFile(datei, inhalt));
  const auto lese = [&](const std::string& text) {
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << text;
    SetzeEndanflugZurueck();
    return LeseFlugzeugdaten(fehler);
  };

  ASSERT_TRUE(lese(inhalt)) << fehler;
  EXPECT_EQ(EndanflugPolare.Klappen, Klappenzahl);
  EXPECT_FLOAT_EQ(EndanflugPolare.K, KFaktor);
  EXPECT_FLOAT_EQ(EndanflugPolare.Streckung, Streckung);
  EXPECT_FLOAT_EQ(EndanflugPolare.Flaeche, Flaechengroesse);
  for (int r = 0; r < kEndanflugZeilen; ++r) {
    EXPECT_NEAR(EndanflugPolare.Ca[r], r * 0.1f, 1e-6) << r;
    for (int f = 1; f <= Klappenzahl; ++f) EXPECT_EQ(EndanflugPolare.Cw[r][f], CwTabelle[f].Cw[10 + r]) << r;
  }
  EXPECT_GE(AnzahlUmschaltpunkte, 1);
  for (int f = 1; f <= Klappenzahl; ++f) EXPECT_GT(Bestindex[f], 0) << f;

  // CR-only line ends, which the reader takes, give the same polar.
  std::string nurCR = inhalt;
  nurCR.erase(std::remove(nurCR.begin(), nurCR.end(), '\n'), nurCR.end());
  const EndanflugPolareTyp vorher = EndanflugPolare;
  ASSERT_TRUE(lese(nurCR)) << fehler;
  EXPECT_FLOAT_EQ(EndanflugPolare.Streckung, vorher.Streckung);
  for (int r : {0, 20}) EXPECT_EQ(EndanflugPolare.Cw[r][1], vorher.Cw[r][1]) << r;

  // Rows 16 to 36 holding another CL grid: refused.
  std::string falsch = inhalt;
  size_t zeile16 = 0;
  for (int i = 0; i < 16; ++i) zeile16 = falsch.find('\n', zeile16) + 1;
  falsch.insert(zeile16, "0.0 0.1 0.1 0.1 0.1 0.1 0.1\r\n");
  EXPECT_FALSE(lese(falsch));
  EXPECT_NE(fehler.find(":18: the lift coefficient of the drag polar row is 0; it must be 0.1"),
            std::string::npos)
      << fehler;
}

}  // namespace
