/*
 * Checks the global state after reset: the seeded random sequence, the values InitialisiereFlug
 * derives from weather, view, wind, picture and frame settings, and the data paths it builds from
 * the installation folder and the names. Each test first calls SetzeVariablenZurueck, and the
 * table test repeats it for each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Variablen.h"

namespace {

class VariablenTest : public ::testing::Test {
 protected:
  void SetUp() override { SetzeVariablenZurueck(); }
};

TEST_F(VariablenTest, RandomIsTheLinearCongruentialSequence) {
  // From seed 0 the first five draws below 1000 are fixed, and so is the seed after them. A range
  // of zero or below yields 0.
  RandSeed = 0;
  const int32_t expected[] = {0, 31, 861, 202, 272};
  for (int32_t e : expected) EXPECT_EQ(Random(1000), e);
  EXPECT_EQ(RandSeed, 1172187917u);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
}

TEST_F(VariablenTest, ReproducibleWeatherRepeatsAndVaryingWeatherDiffers) {
  // Each call resets all variables, so two calls differ only in the value of Zufallssteuerung.
  auto cloudBase = [](int32_t steuerung) {
    SetzeVariablenZurueck();
    Zufallssteuerung = steuerung;
    Thermikstaerke = 10;
    Startzeit = 36000;
    InitialisiereFlug();
    return std::make_pair(WolkenbasisMax, WolkenbasisZeit);
  };
  EXPECT_EQ(cloudBase(0), cloudBase(0));
  bool differs = false;
  // With -1 two flights may by chance get the same cloud base. Up to five tries keep the test from
  // failing on such a coincidence.
  for (int i = 0; i < 5 && !differs; ++i) differs = cloudBase(-1) != cloudBase(-1);
  EXPECT_TRUE(differs);
}

TEST_F(VariablenTest, InitialisiereFlugTable) {
  struct Case {
    int32_t thermik;
    int64_t start;
    int32_t sichtFaktor;
    float windStaerke, windRichtungGrad;
    int32_t spalten, zeilen;
  } cases[] = {
      {10, 36000, 0, 0.1f, 0, 79, 77},
      {1, 50000, 10, 5.0f, 90, 115, 111},
      {5, 60000, 5, 2.0f, 180, 97, 93},
  };
  for (const Case& c : cases) {
    SetzeVariablenZurueck();
    Thermikstaerke = c.thermik;
    Startzeit = c.start;
    SichtweitenFaktor = c.sichtFaktor;
    Windstaerke = c.windStaerke;
    Windrichtung = c.windRichtungGrad / 57.3f;
    SichtweiteObjekte = 10;
    AutoGenDichte1 = 0;
    Bildbreite = 1024;
    Bildhoehe = 768;
    MaxFramerate = 30;
    InitialisiereFlug();

    SCOPED_TRACE(c.thermik);
    // Each visibility step adds 400 m to 9000 m, so factor 10 gives 13000 m and a far range of
    // 16000 m.
    EXPECT_EQ(Sichtweite[0], 9000.0f + 400.0f * c.sichtFaktor);
    EXPECT_EQ(Sichtweite[1], Sichtweite[0] + 3000.0f);
    EXPECT_EQ(NahgitterSpalten, c.spalten);
    EXPECT_EQ(NahgitterZeilen, c.zeilen);
    // The peak cloud base grows with thermal strength. With strength 10 it lies from 2000 up to
    // but not including 2500 m, and its peak time falls after 50000 s and at most 58000 s.
    EXPECT_GE(WolkenbasisMax, 1000.0f + 100.0f * c.thermik);
    EXPECT_LT(WolkenbasisMax, 1000.0f + 150.0f * c.thermik);
    EXPECT_GT(WolkenbasisZeit, 50000.0f);
    EXPECT_LE(WolkenbasisZeit, 58000.0f);
    // Before the peak time the base rises in proportion to the start time, and after it falls as
    // peak time over start time. The result is clamped to 700..3200 m.
    const float roh = c.start < WolkenbasisZeit ? WolkenbasisMax * c.start / WolkenbasisZeit
                                                 : WolkenbasisMax * WolkenbasisZeit / c.start;
    EXPECT_FLOAT_EQ(Wolkenbasis, std::fmin(std::fmax(roh, 700.0f), 3200.0f));
    // A direction of 90 degrees and strength 5 give X of 5 and Y of about 0. 180 degrees gives Y
    // of +2, since Y is the negated cosine.
    EXPECT_NEAR(WindgeschwX, c.windStaerke * std::sin(c.windRichtungGrad / 57.3f), 1e-5);
    EXPECT_NEAR(WindgeschwY, -c.windStaerke * std::cos(c.windRichtungGrad / 57.3f), 1e-5);
    // InitialisiereFlug replaces the 10 and the 0 set above with these fixed values.
    EXPECT_EQ(SichtweiteObjekte, 6500.0f);
    EXPECT_EQ(AutoGenDichte1, 2000.0f);
    EXPECT_EQ(AutoGenSichtweiteHalb, 1000.0f);
    // The view window ends one pixel inside the picture, at width - 1 and height - 1.
    EXPECT_EQ(Sichtfenster[1], 1023);
    EXPECT_EQ(Sichtfenster[3], 767);
    // 30 frames per second give 1000000 / 30 = 33333 microseconds, with the fraction dropped.
    EXPECT_EQ(Bilddauer, 33333);
    EXPECT_EQ(Simulationszeit, static_cast<double>(c.start));
    EXPECT_EQ(Bildzaehler, 1);
    EXPECT_EQ(Cockpitansicht, 1);
    EXPECT_EQ(Motordrehzahl, 10.0f);
  }
}

TEST_F(VariablenTest, CloudBaseIsLowerAfterThePeakTime) {
  Thermikstaerke = 10;
  // A start time of 70000 s is after every peak time, so only the falling branch applies.
  Startzeit = 70000;  // after every possible peak time (50000..58000 s)
  InitialisiereFlug();
  EXPECT_LT(Wolkenbasis, WolkenbasisMax);
  EXPECT_FLOAT_EQ(Wolkenbasis, WolkenbasisMax * WolkenbasisZeit / 70000.0f);
}

TEST_F(VariablenTest, PathsFollowTheInstallationAndNames) {
  // The paths join the folder and the names with backslashes exactly as written, including the
  // differing case of "daten" and "Daten".
  Basisverzeichnis = "\\kx\\";
  Landschaftsname = "Hochwald";
  Flugzeugtyp = "Kestrel15";
  InitialisiereFlug();
  EXPECT_EQ(Datenpfade.Hoehen, "\\kx\\daten\\Landschaften\\Hochwald\\heights.txh");
  EXPECT_EQ(Datenpfade.HRKachelindex, "\\kx\\daten\\Landschaften\\Hochwald\\HRHochwald.tei");
  EXPECT_EQ(Datenpfade.Flugzeugordner, "\\kx\\Daten\\AC-Daten\\Kestrel15\\");
  EXPECT_EQ(Datenpfade.Kumpelinfo, "\\kx\\Daten\\Objekte\\Kumpelinfo.txt");
  EXPECT_EQ(Datenpfade.Fontbild, "\\kx\\Daten\\Allgemeines\\Fonts\\Font6_12_9.PCX");
  EXPECT_EQ(Datenpfade.Flugwegdatei, "\\kx\\Daten\\Allgemeines\\flightpath.trs");
}

}  // namespace
