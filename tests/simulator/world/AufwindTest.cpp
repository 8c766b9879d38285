#include "Aufwind.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "Variablen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Flat ground at z = 0 over a landscape of 57 x 59 km from the origin, settings of a mid-strength
// day at 13:00, the glider high above the ground.
class AufwindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeAufwindZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    Thermikstaerke = 3;
    Windstaerke = 0;
    Windrichtung = 0;
    Boeenstaerke = 2;
    Flugmodell = 0;
    Framerate = 20;
    Bildzaehler = 1;
    HoeheUeberGrund = -1000;
    Schraeglage = 0;
    Wolkenbasis = WolkenbasisMax = 1500;
    WolkenbasisZeit = 55000;
    Startzeit = 46800;
    Simulationszeit = 46800;
    RandSeed = 12345;
  }

  // Thermal `i` of kind `art` at the origin: strength 3, top at z = -1500, rise time 500 s, both
  // radius factors 1, aged two rise times (no front, no fading).
  ThermikTyp& thermal(int32_t i, char art) {
    if (AnzahlThermiken <= i) AnzahlThermiken = i + 1;
    ThermikTyp& t = Thermiken[i];
    t = ThermikTyp{};
    t.Art = art;
    t.Staerke = 3;
    t.Obergrenze = -1500;
    t.Steigzeit = 500;
    t.Radiusfaktor1 = t.Radiusfaktor2 = 1;
    t.Lebensfaktor = 6;
    t.Alter = 1000;
    t.Steigfront = -t.Staerke * t.Alter;
    t.Untergrenze = 7 * t.Steigzeit * t.Staerke + t.Steigfront;
    return t;
  }
};

TEST_F(AufwindTest, LiftProfileOfBothKindsWithoutAgeFrontOrGround) {
  // Kind 'b': R = 250 x 3 = 750 m, s = 3 x 500 / 1500 = 1. Kind 'a': R = 250 x 1.3 = 325 m, s = 3.
  thermal(0, 'b');
  const float Rb = 750;
  const struct {
    float d, lift;
  } b[] = {{0, 1}, {Rb / 2, 0.5f}, {Rb, 0}, {2 * Rb, -1.0f / 8}, {3 * Rb, -2.0f / 24}, {5 * Rb, 0}, {6 * Rb, 0}};
  for (const auto& c : b) EXPECT_NEAR(ThermikSteigen(0, c.d, 0, -1000), c.lift, 1e-5) << "b at " << c.d;

  const float Ra = 325;
  for (int32_t i = 0; i < 8; ++i) {
    thermal(i, 'a');
    const float f = static_cast<float>(std::max(1, i - 2));
    EXPECT_NEAR(ThermikSteigen(i, 0, 0, -1000), 3, 1e-5) << i;
    EXPECT_NEAR(ThermikSteigen(i, 0.7f * Ra, 0, -1000), 2.4f, 1e-4) << i;
    EXPECT_NEAR(ThermikSteigen(i, Ra, 0, -1000), 0, 1e-5) << i;
    EXPECT_NEAR(ThermikSteigen(i, 2 * Ra, 0, -1000), -3 / (4 * f), 1e-5) << i;
    EXPECT_NEAR(ThermikSteigen(i, 5 * Ra, 0, -1000), 0, 1e-5) << i;
  }

  // Top at -1500: 100 m above it nothing, 99 m above it still lift; at the lower end nothing.
  thermal(0, 'b');
  EXPECT_EQ(ThermikSteigen(0, 0, 0, -1600), 0.0f);
  EXPECT_GT(ThermikSteigen(0, 0, 0, -1599), 0.9f);
  EXPECT_EQ(ThermikSteigen(0, 0, 0, Thermiken[0].Untergrenze), 0.0f);
  EXPECT_EQ(ThermikSteigen(kKeineThermik, 0, 0, -1000), 0.0f);
  EXPECT_EQ(ThermikSteigen(8, 0, 0, -1000), 0.0f);  // not in use
  EXPECT_EQ(Thermiken[0].Schwach, 0);

  // The easy model doubles R and r1 (same core) and quarters the sink.
  Flugmodell = 1;
  EXPECT_NEAR(ThermikSteigen(0, Rb, 0, -1000), 0.5f, 1e-5);
  EXPECT_NEAR(ThermikSteigen(0, 4 * Rb, 0, -1000), -1.0f / 32, 1e-5);
}

TEST_F(AufwindTest, FadingFrontAndGroundEachHalveTheLift) {
  ThermikTyp& t = thermal(0, 'b');
  // Fading: weak in the first half, half the lift half a rise time past 7 rise times.
  t.Alter = 7.4f * t.Steigzeit;
  t.Untergrenze = 1e6f;
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -1000), 0.6f, 1e-5);
  EXPECT_EQ(t.Schwach, 1);
  t.Schwach = 0;
  t.Alter = 7.5f * t.Steigzeit;
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -1000), 0.5f, 1e-5);
  EXPECT_EQ(t.Schwach, 0);
  t.Alter = 8 * t.Steigzeit;
  EXPECT_EQ(ThermikSteigen(0, 0, 0, -1000), 0.0f);

  // The rising front at -750 m (half a rise time): 50 m above it half the lift.
  thermal(0, 'b');
  t.Alter = 250;
  t.Steigfront = -t.Staerke * t.Alter;
  t.Untergrenze = 1e6f;
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -800), 0.5f, 1e-5);
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -700), 1.0f, 1e-5);

  // Near the ground the lift fades with the caller's own height: half at 25 m, none on the ground.
  thermal(0, 'b');
  HoeheUeberGrund = -25;
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -1000), 0.5f, 1e-5);
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -1000, -25), 0.5f, 1e-5);
  EXPECT_EQ(ThermikSteigen(0, 0, 0, -1000, 0), 0.0f);
  // An object 500 m up keeps its full lift while the pilot stands on the ground.
  HoeheUeberGrund = 0;
  EXPECT_EQ(ThermikSteigen(0, 0, 0, -1000), 0.0f);
  EXPECT_NEAR(ThermikSteigen(0, 0, 0, -1000, -500), 1.0f, 1e-5);
}

TEST_F(AufwindTest, CirclingDirectionFollowsThePilotOnlyInsideAThermal) {
  thermal(0, 'b');
  thermal(1, 'b').Drehsinn = -1;
  Bildzaehler = 64;
  Schraeglage = 0.5f;
  AktuelleThermik = kKeineThermik;
  EXPECT_GT(ThermikSteigen(1, 0, 0, -1000), 0);  // a competitor's query: nothing written
  EXPECT_EQ(Thermiken[1].Drehsinn, -1);
  AktuelleThermik = 1;
  EXPECT_GT(ThermikSteigen(0, 0, 0, -1000), 0);
  EXPECT_EQ(Thermiken[1].Drehsinn, 1);
  Schraeglage = -0.5f;
  Bildzaehler = 65;  // only every 64th frame
  ThermikSteigen(0, 0, 0, -1000);
  EXPECT_EQ(Thermiken[1].Drehsinn, 1);
}

TEST_F(AufwindTest, CountOverTheDay) {
  ThermikAnzahlMax = 100;
  const struct {
    double t;
    int32_t n;
  } cases[] = {{28800, 2},  {32400, 2},  {34200, 30},  {36000, 60}, {39600, 80}, {43200, 100},
               {48000, 100}, {54000, 100}, {63000, 50}, {72000, 2},  {75600, 2}};
  for (const auto& c : cases) {
    ThermikAnzahlNachZeit(c.t);
    EXPECT_EQ(ThermikAnzahlSoll, c.n) << c.t;
  }
  // 57 x 59 km at strength 5: 3363 x sin(45 deg) x 0.1 thermals; the table caps a huge landscape.
  Thermikstaerke = 5;
  InitThermik();
  EXPECT_EQ(ThermikAnzahlMax, 238);
  EXPECT_EQ(ThermikenProSchritt, 238 / 4);
  SetzeLandschaftsgrenzen(0.0f, 300000.0f, 0.0f, 300000.0f);
  Thermikstaerke = 10;
  InitThermik();
  EXPECT_EQ(ThermikAnzahlMax, kThermikenMax);
  // Before 09:00 the target is 2, yet one thermal is visited per sub-step; the visits grow with
  // the target over the day.
  Startzeit = 25200;
  InitThermik();
  EXPECT_EQ(ThermikAnzahlSoll, 2);
  EXPECT_EQ(ThermikenProSchritt, 1);
  ThermikAnzahlNachZeit(43200);
  EXPECT_EQ(ThermikenProSchritt, kThermikenMax / 4);
}

TEST_F(AufwindTest, ThermalMapClassesFromThePictureColours) {
  const fs::path dir = fs::temp_directory_path() / ("kx_tvi_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Eight columns of 2 km, two rows: every cell samples one pixel.
  kx::kit::Buffer map(8, 2);
  const uint32_t colours[8] = {0xFF0000, 0xFF8200, 0x00FF00, 0x00B400, 0xFFFFFF, 0x0000FF, 0xFF6E00, 0x00A000};
  const int32_t classes[8] = {8, 6, 4, 2, 255, 8, 10, 10};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 2; ++y) map.plot(x, y, colours[x]);
  ASSERT_EQ(kx::kit::writePcx(dir / "karte.pcx", map), kx::kit::PictureStatus::Ok);
  LandschaftUrsprung = {9.0f, 52.0f};
  const double east = 9.0 + 16000.0 / kMeterProGradLaenge, south = 52.0 - 4000.0 / kMeterProGradBreite;
  std::ofstream(dir / "Test.tvi") << "  karte.pcx \r\n8\r\n2\r\n9.0\r\n" << std::to_string(east) << "\r\n"
                                  << std::to_string(south) << "\r\n52.0\r\n";
  std::string fehler;
  ASSERT_TRUE(LeseThermikkarte(dir / "Test.tvi", fehler)) << fehler;
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(ThermikklasseBei(2000.0f * j + 10, 10), classes[j]) << j;
    EXPECT_EQ(ThermikklasseBei(2000.0f * j + 10, 2010), classes[j]) << j;
  }
  EXPECT_EQ(ThermikklasseBei(16010, 10), 6);   // east of the picture
  EXPECT_EQ(ThermikklasseBei(10, 4010), 6);    // south of it
  EXPECT_EQ(ThermikklasseBei(-2010, 10), 6);   // west of the origin: outside the table
  EXPECT_EQ(ThermikklasseBei(500000, 10), 6);
  SetzeThermikklasse(0, -2010, 10);            // nothing written outside
  SetzeThermikklasse(0, 10, 10);
  EXPECT_EQ(ThermikklasseBei(10, 10), 0);

  // A missing picture leaves every cell at class 10; a missing .tvi ends the start-up.
  std::ofstream(dir / "Ohne.tvi") << "fehlt.pcx\r\n8\r\n2\r\n9.0\r\n9.2\r\n51.9\r\n52.0\r\n";
  ASSERT_TRUE(LeseThermikkarte(dir / "Ohne.tvi", fehler));
  EXPECT_EQ(ThermikklasseBei(10, 10), 10);
  EXPECT_FALSE(LeseThermikkarte(dir / "Nicht.tvi", fehler));
  EXPECT_NE(fehler.find("Nicht.tvi"), std::string::npos);
  std::ofstream(dir / "Kurz.tvi") << "..\\karte.pcx\r\n8\r\n2\r\n9.0\r\n9.2\r\n51.9\r\n52.0\r\n";
  EXPECT_FALSE(LeseThermikkarte(dir / "Kurz.tvi", fehler));
  fs::remove_all(dir);
}

TEST_F(AufwindTest, StartUpPopulationKeepsItsRules) {
  for (auto& spalte : Thermikkarte)
    for (auto& k : spalte) k = 2;
  Thermikstaerke = 5;
  InitThermik();
  ASSERT_TRUE(ErzeugeThermik(kKeineThermik));
  ASSERT_EQ(AnzahlThermiken, ThermikAnzahlSoll);
  ASSERT_EQ(AnzahlThermiken, 238);
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    const ThermikTyp& t = Thermiken[i];
    EXPECT_GE(t.X, Thermikbereich.xmin);
    EXPECT_LE(t.X, Thermikbereich.xmax);
    EXPECT_GE(t.Y, Thermikbereich.ymin);
    EXPECT_LE(t.Y, Thermikbereich.ymax);
    EXPECT_GE(t.Radiusfaktor1, 0.81f);
    EXPECT_LE(t.Radiusfaktor1, 1.80f);
    EXPECT_GE(t.Radiusfaktor2, 0.81f);
    EXPECT_LE(t.Radiusfaktor2, 1.80f);
    EXPECT_EQ(t.Drehsinn, i % 2 == 1 ? 1 : -1);
    EXPECT_TRUE(t.Art == 'a' || t.Art == 'b');
    EXPECT_GE(t.Lebensfaktor, 4.0f);
    EXPECT_LE(t.Lebensfaktor, 8.0f);
    EXPECT_NEAR(t.Obergrenze, -Wolkenbasis, 1e-3);
    for (int32_t k = 0; k < i; ++k) {
      const bool nachbarn = std::abs(static_cast<int>(t.X / 1000) - static_cast<int>(Thermiken[k].X / 1000)) <= 1 &&
                            std::abs(static_cast<int>(t.Y / 1000) - static_cast<int>(Thermiken[k].Y / 1000)) <= 1;
      EXPECT_FALSE(nachbarn) << i << " and " << k;
    }
  }
  // The same seed repeats the population.
  std::vector<ThermikTyp> erste(Thermiken, Thermiken + AnzahlThermiken);
  RandSeed = 12345;
  ErzeugeThermik(kKeineThermik);
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    EXPECT_EQ(Thermiken[i].X, erste[i].X);
    EXPECT_EQ(Thermiken[i].Y, erste[i].Y);
    EXPECT_EQ(Thermiken[i].Staerke, erste[i].Staerke);
    EXPECT_EQ(Thermiken[i].Alter, erste[i].Alter);
  }
  // No area, no thermals.
  SetzeLandschaftsgrenzen(0, 0, 0, 0);
  EXPECT_FALSE(ErzeugeThermik(kKeineThermik));
  EXPECT_EQ(AnzahlThermiken, 0);
}

TEST_F(AufwindTest, UpdateDriftsWrapsAndEndsAtMostOneThermal) {
  InitThermik();
  ThermikAnzahlSoll = 1;
  ThermikenProSchritt = 1;
  ThermikTyp& t = thermal(0, 'b');
  t.X = Thermikbereich.xmax - 1;
  t.Y = 30000;
  WindgeschwX = 100;  // 100 / 20 = 5 m per visit
  Framerate = 20;
  AktualisiereThermik();
  EXPECT_EQ(ThermikEreignis, 0);
  EXPECT_EQ(Thermiken[0].X, Thermikbereich.xmin);
  EXPECT_EQ(Thermiken[0].Y, 30000);
  WindgeschwX = 0;

  // Five ended thermals: one end per sub-step, re-created in place while the target is not passed,
  // deleted when it is.
  for (int32_t i = 0; i < 5; ++i) {
    thermal(i, 'b').X = 5000.0f * (i + 1);
    Thermiken[i].Y = 5000;
    Thermiken[i].Alter = 1e6f;
  }
  ThermikenProSchritt = 5;
  ThermikAnzahlSoll = 5;
  ThermikZeiger = 0;
  AktualisiereThermik();
  EXPECT_EQ(ThermikEreignis, 2);
  EXPECT_EQ(ThermikEreignisIndex, 0);
  EXPECT_EQ(AnzahlThermiken, 5);
  EXPECT_EQ(Thermiken[0].Alter, 0.0f);
  EXPECT_EQ(Thermiken[1].Alter, 1e6f);
  ThermikAnzahlSoll = 3;
  AktualisiereThermik();
  EXPECT_EQ(ThermikEreignis, -1);
  EXPECT_EQ(ThermikEreignisIndex, 1);
  EXPECT_EQ(AnzahlThermiken, 4);
  EXPECT_EQ(Thermiken[1].X, 15000.0f);  // the later ones moved down
}

TEST_F(AufwindTest, DeletionRenumbersHeldIndexes) {
  for (int32_t i = 0; i < 4; ++i) thermal(i, 'b').X = static_cast<float>(i);
  const struct {
    int32_t vorher, geloescht, nachher;
  } cases[] = {{3, 1, 2}, {1, 1, kKeineThermik}, {0, 1, 0}, {kKeineThermik, 1, kKeineThermik}};
  for (const auto& c : cases) {
    int32_t i = c.vorher;
    NummeriereThermikindexUm(i, c.geloescht);
    EXPECT_EQ(i, c.nachher) << c.vorher;
  }
  AktuelleThermik = 3;
  LoescheThermik(1);
  EXPECT_EQ(AnzahlThermiken, 3);
  EXPECT_EQ(AktuelleThermik, 2);
  EXPECT_EQ(Thermiken[2].X, 3.0f);
  LoescheThermik(2);
  EXPECT_EQ(AktuelleThermik, kKeineThermik);
}

TEST_F(AufwindTest, AWholeDayAtTimeLapseStartingAtSeven) {
  for (auto& spalte : Thermikkarte)
    for (auto& k : spalte) k = 4;
  Thermikstaerke = 5;
  Windstaerke = 5;
  Windrichtung = 1.0f;
  WindgeschwX = Windstaerke * std::sin(Windrichtung);
  WindgeschwY = -Windstaerke * std::cos(Windrichtung);
  Startzeit = 25200;
  Simulationszeit = 25200;
  Framerate = 2;
  InitThermik();
  ErzeugeThermik(kKeineThermik);
  int32_t ereignisse[3] = {};  // deleted, added, re-created
  int32_t hoechsteAnzahl = 0;
  for (int32_t schritt = 0; Simulationszeit < 75600; ++schritt) {
    AktualisiereThermik();
    if (ThermikEreignis == -1) ++ereignisse[0];
    if (ThermikEreignis == 1) ++ereignisse[1];
    if (ThermikEreignis == 2) ++ereignisse[2];
    hoechsteAnzahl = std::max(hoechsteAnzahl, AnzahlThermiken);
    Simulationszeit += 1.0 / Framerate;
    if (schritt % 4 == 3) Bildzaehler += 1;
  }
  EXPECT_GT(ereignisse[0], 0);
  EXPECT_GT(ereignisse[1], 100);
  EXPECT_GT(ereignisse[2], 0);
  EXPECT_EQ(hoechsteAnzahl, ThermikAnzahlMax);
  EXPECT_LT(AnzahlThermiken, ThermikAnzahlMax);
  EXPECT_GE(Wolkenbasis, 700.0f);
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    const ThermikTyp& t = Thermiken[i];
    ASSERT_TRUE(std::isfinite(t.X) && std::isfinite(t.Y) && std::isfinite(t.Alter) &&
                std::isfinite(t.Untergrenze) && std::isfinite(t.Steigzeit))
        << i;
    EXPECT_GE(t.X, Thermikbereich.xmin);
    EXPECT_LE(t.X, Thermikbereich.xmax);
    EXPECT_TRUE(std::isfinite(ThermikSteigen(i, t.X, t.Y, t.Obergrenze + 10)));
  }
}

TEST_F(AufwindTest, GustIsATriangularPulse) {
  // Nothing in the first 4 s (100 frames at 25 frames a second) or in the easy model: not even a
  // random draw.
  Framerate = 25;
  Bildzaehler = 100;
  const uint32_t seed = RandSeed;
  for (int i = 0; i < 10; ++i) BerechneBoeen();
  EXPECT_EQ(RandSeed, seed);
  EXPECT_EQ(BoeAktiv, 0);
  Bildzaehler = 200;
  Flugmodell = 1;
  BerechneBoeen();
  EXPECT_EQ(RandSeed, seed);
  Flugmodell = 0;

  Fahrt = 30;
  for (Bildzaehler = 101; BoeAktiv == 0 && Bildzaehler < 100000; ++Bildzaehler) BerechneBoeen();
  ASSERT_EQ(BoeAktiv, 1);
  ASSERT_NE(BoeAmplitude, 0.0f);
  EXPECT_LE(std::fabs(BoeAmplitude), 0.5f * Thermikstaerke / 30 * Boeenstaerke);
  EXPECT_GT(BoeEnde, BoeMitte);
  EXPECT_EQ(BoeMitte, BoeStart + (BoeEnde - BoeStart) / 2);
  for (; Bildzaehler <= BoeEnde; ++Bildzaehler) {
    BerechneBoeen();
    const int32_t f = Bildzaehler;
    float soll = 0;
    if (f < BoeEnde) {
      soll = f <= BoeMitte ? BoeAmplitude * (f - BoeStart) / (BoeMitte - BoeStart)
                           : BoeAmplitude * (1 - static_cast<float>(f - BoeMitte) / (BoeEnde - BoeMitte));
    }
    EXPECT_NEAR(Boee, soll, 1e-5) << f;
    if (f == BoeMitte) {
      EXPECT_EQ(Boee, BoeAmplitude);
    }
  }
  EXPECT_EQ(Boee, 0.0f);
  EXPECT_EQ(BoeAktiv, 0);
}

}  // namespace
