// Attitude: angle of attack following trim and limits, stall entry and exit, spin entry and the
// recovery kinds, overspeed, load, buffet, turbulence and gusts, and the messages they show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AC.h"
#include "Aufwind.h"
#include "Cockpit.h"
#include "FlightFixture.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "fliegen.h"

namespace {

constexpr float kGrad = 57.3f;

class Attitude : public ::testing::Test {
 protected:
  void SetUp() override {
    kx::test::loadDemoGlider();
    kx::test::setUpFreeFlight(30, 30);
    Bildzaehler = 1000;
    Gewicht = (Flugzeugmasse + Wasserballast + Zusatzmasse) * 9.81f;
    Auftrieb = Gewicht;
  }
  void TearDown() override { useFlightModelClock(nullptr); }

  static float amax() { return CaTabelle[Klappenstellung].AlphaMax; }
  static float vmax() { return Polarkennwerte[7 * kPolarMaxFahrt + Klappenstellung]; }
  // The stall speed at the glider's weight and height.
  static float stallFahrt() {
    return std::sqrt(2 * Gewicht / (Luftdichte(-FlugzeugZ) * Flaechengroesse * CaTabelle[Klappenstellung].CaMax));
  }

  // The kept message of a row as "text" (normal) or "!text" (highlighted); "-" when none is live.
  static std::string meldung(int zeile) {
    const MeldungTyp& m = Meldungen[zeile];
    if (Bildzaehler >= m.Ablauf) return "-";
    EXPECT_EQ(m.Ausrichtung, 0) << "row " << zeile << " centred";
    return (m.Farbe == 1 ? "!" : "") + m.Text.str();
  }
  static void englisch() {
    Sprache = 2;
    SetzeSprachtexte();
  }

  // The in-flight checks once per sub-step, the frame counter running.
  static void check(int substeps) {
    for (int i = 0; i < substeps; ++i) {
      ++Bildzaehler;
      checkStallSpinAndLoad();
    }
  }
};

TEST_F(Attitude, AngleOfAttackStepsTowardsTrimWithinTheStallLimit) {
  Trimmung = 4 / kGrad;
  BerechneFluglage();
  const float schritt = NickrateMax / Framerate / 6;
  EXPECT_NEAR(Anstellwinkel, std::min(schritt, Trimmung / Framerate), 1e-7) << "limited step";
  for (int i = 0; i < 30 * 30; ++i) BerechneFluglage();
  EXPECT_NEAR(Anstellwinkel, Trimmung, 1e-4);

  Hoehenruder = 1;  // far beyond the stall
  for (int i = 0; i < 30 * 30; ++i) BerechneFluglage();
  EXPECT_FLOAT_EQ(Anstellwinkel, amax() + 0.05f);
}

TEST_F(Attitude, OnTheGroundTheAngleOfAttackStaysBetweenZeroAndRest) {
  Abgehoben = 1;
  AmBoden = 1;
  Fahrt = 5;  // below 0.9 of the stall speed
  Grundgeschwindigkeit = 25;  // bumps
  Einziehfahrwerk = 1;
  FahrwerkAusgefahren = 0;
  const float ruhe = Bodenanstellwinkel - 3 / kGrad;
  Anstellwinkel = ruhe;
  float kleinster = 1, groesster = -1;
  for (int i = 0; i < 3000; ++i) {
    BerechneFluglage();
    kleinster = std::min(kleinster, Anstellwinkel);
    groesster = std::max(groesster, Anstellwinkel);
  }
  EXPECT_NEAR(FahrwerkEingezogenWinkel, -3 / kGrad, 1e-5);
  EXPECT_FLOAT_EQ(FahrwerkEingezogenTiefe, 0.3f);
  EXPECT_GE(kleinster, 0);
  EXPECT_LE(groesster, ruhe + 1e-6f);
  EXPECT_LT(kleinster, groesster) << "the runway shakes it";
}

TEST_F(Attitude, ControlsReturnToNeutralInTheAirAndAboveTheirSpeedsOnTheGround) {
  const struct {
    uint8_t amBoden;
    float grundgeschwindigkeit;
    bool ruder, quer, hoehe;  // which values move back
  } faelle[] = {
      {0, 30, true, true, true},
      {1, 11, true, true, false},
      {1, 7, true, false, false},
      {1, 4, false, false, false},
  };
  for (const auto& f : faelle) {
    AmBoden = f.amBoden;
    Grundgeschwindigkeit = f.grundgeschwindigkeit;
    Seitenruder = Rollrate = Hoehenruder = 0.05f;
    SeitenruderAktiv = QuerruderAktiv = HoehenruderAktiv = 0;
    Hoehenruderschritt = 0.01f;
    BerechneFluglage();
    EXPECT_EQ(Seitenruder < 0.05f, f.ruder) << int(f.amBoden) << " " << f.grundgeschwindigkeit;
    EXPECT_EQ(Rollrate < 0.05f, f.quer) << int(f.amBoden) << " " << f.grundgeschwindigkeit;
    EXPECT_EQ(Hoehenruder < 0.05f, f.hoehe) << int(f.amBoden) << " " << f.grundgeschwindigkeit;
  }
}

TEST_F(Attitude, ControlsAndDisturbancesSumIntoBankAndSideslip) {
  Rollrate = 0.01f;
  Seitenruderrollen = 0.002f;
  ThermikRollwinkel = 0.003f;
  Seitenruder = 0.04f;
  Wendemoment = -0.01f;
  QuerruderAktiv = SeitenruderAktiv = WendemomentAktiv = SeitenruderrollenAktiv = 1;
  BerechneFluglage();
  EXPECT_NEAR(Schraeglage, 0.015f + Spiralneigung, 1e-6);
  EXPECT_FLOAT_EQ(Schiebewinkel, 0.03f);
  EXPECT_FLOAT_EQ(Ruderschieben, 0.03f);

  Autopilot = 1;  // holds the bank; the sideslip still follows the rudder
  const float bank = Schraeglage;
  BerechneFluglage();
  EXPECT_FLOAT_EQ(Schraeglage, bank);
}

TEST_F(Attitude, AfterAGroundContactTheAttitudeIsFrozen) {
  Landezustand = 4;
  AufsetzAnstellwinkel = 0.1f;
  AufsetzSchraeglage = 0.2f;
  BerechneFluglage();
  EXPECT_FLOAT_EQ(Anstellwinkel, 0.1f);
  EXPECT_FLOAT_EQ(Schraeglage, 0.2f);
  Landezustand = 5;
  Strukturbruch = 1;
  BerechneFluglage();
  EXPECT_FLOAT_EQ(Schraeglage, 0.1f) << "the broken glider rolls away";
}

TEST_F(Attitude, StallWithoutSpinTogglesWithTheAngleOfAttack) {
  TrudelnErlaubt = 0;
  englisch();
  Fahrt = stallFahrt();
  Anstellwinkel = amax() + 0.01f;
  const float nick = Nickwinkel;
  check(1);
  EXPECT_EQ(Ueberzogen, 1);
  EXPECT_EQ(ImTrudeln, 0);
  EXPECT_NEAR(Nickwinkel - nick, Abkippnickrate / Framerate, 1e-6) << "the nose drops";
  EXPECT_EQ(meldung(1), "!STALL!!");
  EXPECT_EQ(meldung(2), "Push stick forward");

  Anstellwinkel = amax() + Schuettelbeginn / kGrad + 0.001f;  // still in the buffet band
  check(1);
  EXPECT_EQ(Ueberzogen, 1);
  Anstellwinkel = amax() + Schuettelbeginn / kGrad - 0.001f;
  check(1);
  EXPECT_EQ(Ueberzogen, 0);
  EXPECT_EQ(ImTrudeln, 0);
  for (int zeile = 1; zeile <= 3; ++zeile) {
    EXPECT_EQ(meldung(zeile), "") << "row " << zeile << " blanked for two seconds";
  }
}

// The wing pulled beyond its stall angle stalls where the load factor flown needs that angle: at
// 1.5 times the 1 g stall speed only above 2.25 g (with a tenth of the speed to spare, 1.86 g).
TEST_F(Attitude, AStallNeedsTheLoadFactorFlownAtThatSpeed) {
  const struct {
    float fahrt;  // share of the 1 g stall speed
    float lastvielfaches;
    uint8_t ueberzogen;
  } faelle[] = {{1.0f, 1.0f, 1}, {1.05f, 0.5f, 1}, {1.5f, 1.0f, 0}, {1.5f, 1.7f, 0}, {1.5f, 2.0f, 1},
                {1.5f, 3.0f, 1}, {2.0f, 3.0f, 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.fahrt) + " x stall speed, " + std::to_string(f.lastvielfaches) + " g");
    SetUp();
    englisch();
    TrudelnErlaubt = 0;
    Fahrt = f.fahrt * stallFahrt();
    GeflogenesLastvielfaches = f.lastvielfaches;
    Anstellwinkel = amax() + 0.01f;
    check(1);
    EXPECT_EQ(Ueberzogen, f.ueberzogen);
    EXPECT_EQ(meldung(1), f.ueberzogen ? "!STALL!!" : "-");
  }
}

// What the pilot is told in the air, by situation and flight model (0 realistic, 1 easy).
TEST_F(Attitude, MessagesOfSpinStallWarningAndOverspeed) {
  enum Lage { Trudeln, Warnband, Ueberfahrt };
  const struct {
    const char* name;
    Lage lage;
    int32_t flugmodell, trudelart;
    const char* zeilen[3];  // rows 1 to 3
  } faelle[] = {
      {"spin kind 1", Trudeln, 0, 1, {"!SPINNING!!", "RELEASE STICK!!", "STRAIGHT RUDDER!!"}},
      {"spin kind 2", Trudeln, 0, 2, {"!SPINNING!!", "Push stick forward", "STRAIGHT RUDDER!!"}},
      {"spin kind 3", Trudeln, 1, 3,
       {"!SPINNING!!", "Apply opposite rudder!!", "Push stick forward"}},
      {"spin kind 4", Trudeln, 0, 4, {"!SPINNING!!", "RELEASE STICK!!", "Apply opposite rudder!!"}},
      {"spin kind 99", Trudeln, 0, 99, {"!SPINNING!!", "-", "-"}},
      {"warning band, easy", Warnband, 1, 1, {"!RELEASE STICK!!", "-", "-"}},
      {"warning band, realistic", Warnband, 0, 1, {"-", "-", "-"}},
      {"overspeed, easy", Ueberfahrt, 1, 1, {"SLOW DOWN!!", "-", "-"}},
      {"overspeed, realistic", Ueberfahrt, 0, 1, {"-", "-", "-"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    englisch();
    TrudelnErlaubt = 0;
    Flugmodell = f.flugmodell;
    Trudelart = f.trudelart;
    switch (f.lage) {
      case Trudeln:
        ImTrudeln = 1;
        Trudelgieren = 0.04f;
        Anstellwinkel = amax();
        Fahrt = stallFahrt();
        break;
      case Warnband: Anstellwinkel = amax() + Schuettelbeginn / kGrad / 4; break;
      case Ueberfahrt: Fahrt = vmax() + 5; break;
    }
    check(1);
    for (int zeile = 1; zeile <= 3; ++zeile) {
      EXPECT_EQ(meldung(zeile), f.zeilen[zeile - 1]) << "row " << zeile;
    }
  }
}

TEST_F(Attitude, StallYawWithRudderBuildsIntoASpinInTheSameTimeAtEveryFrameRate) {
  kx::test::SoundFolder sounds;
  for (const float rate : {25.0f, 60.0f, 200.0f}) {
    SCOPED_TRACE(rate);
    SetzeFluglageZurueck();
    ImTrudeln = 0;
    Framerate = rate;
    TrudelnErlaubt = 1;
    Ruderschieben = Trudelschwelle;
    Schiebewinkel = 0.1f;
    Anstellwinkel = amax() + 0.01f;
    Fahrt = stallFahrt();
    check(1);
    EXPECT_EQ(TrudelnEntwickelt, 1);
    EXPECT_EQ(Trudelphase, 1);
    int substeps = 1;
    while (ImTrudeln == 0 && substeps < 1000) {
      check(1);
      ++substeps;
    }
    ASSERT_EQ(ImTrudeln, 1);
    // The first call, then the yaw grows for 0.72 s, then the entry.
    EXPECT_NEAR(static_cast<float>(substeps - 2) / rate, 0.72f, 1.0f / rate);
    EXPECT_LT(Trudelgieren, 0) << "yaw against the sideslip";
    EXPECT_NEAR(std::fabs(Trudelgieren), Trudelrate / Framerate, 0.01f * Trudelrate / Framerate);
    EXPECT_EQ(sounds.fileIn(6), "jipi.wav");
  }
}

// A spin exists only near the stall speed: faster, a building stall yaw runs down without a spin
// and a spin that gathered speed has become a spiral dive.
TEST_F(Attitude, NoSpinWellAboveTheStallSpeed) {
  TrudelnErlaubt = 1;
  Anstellwinkel = amax() + 0.01f;
  Seitenruder = Trudelschwelle * 2;
  BerechneFluglage();
  Anstellwinkel = amax() + 0.01f;
  Fahrt = 1.3f * stallFahrt();
  check(static_cast<int>(3 * Framerate));
  EXPECT_EQ(ImTrudeln, 0);
  EXPECT_EQ(TrudelnEntwickelt, 0);
  Fahrt = 1.1f * stallFahrt();
  check(static_cast<int>(3 * Framerate));
  ASSERT_EQ(ImTrudeln, 1) << "the same stall with rudder spins at 1.1 times the stall speed";
  Fahrt = 1.3f * stallFahrt();
  check(1);
  EXPECT_EQ(ImTrudeln, 0);
  EXPECT_EQ(Trudelrollen, 0);
}

TEST_F(Attitude, SpinRecoveryOfEachKind) {
  // alphaUnterMax: degrees below the stall angle; the stick-forward kinds need 2.
  const struct {
    int32_t art;
    float trudelgieren, ruderschieben, alphaUnterMax;
    bool ausgeleitet;
  } faelle[] = {
      {1, 0.04f, 0.0f, 0, true},     // rudder neutral
      {1, 0.04f, -0.05f, 0, false},  // rudder held with the spin
      {1, -0.04f, 0.0f, 0, true},
      {1, -0.04f, 0.05f, 0, false},
      {2, 0.04f, 0.0f, 3, true},     // exactly no sideslip, stick forward
      {2, 0.04f, 0.001f, 3, false},
      {2, 0.04f, 0.0f, 1, false},    // stick not forward enough
      {3, 0.04f, 0.2f, 3, true},     // opposite rudder beyond half the threshold
      {3, 0.04f, 0.1f, 3, false},
      {3, 0.04f, 0.2f, 1, false},
      {3, -0.04f, -0.2f, 3, true},
      {4, 0.04f, 0.2f, 0, true},     // as 3 without the stick
      {4, -0.04f, 0.2f, 0, false},
      {99, 0.04f, 0.03f, 0, true},   // anything near neutral
      {99, 0.04f, -0.04f, 0, false},
  };
  Trudelschwelle = 0.3f;
  for (const auto& f : faelle) {
    Trudelart = f.art;
    ImTrudeln = 1;
    Trudelrollen = 0.01f;
    Trudelgieren = f.trudelgieren;
    Ruderschieben = f.ruderschieben;
    Anstellwinkel = amax() - f.alphaUnterMax / kGrad;
    PruefeTrudelausleitung();
    EXPECT_EQ(ImTrudeln == 0, f.ausgeleitet)
        << "kind " << f.art << " yaw " << f.trudelgieren << " rudder " << f.ruderschieben
        << " alpha " << f.alphaUnterMax;
    if (f.ausgeleitet) {
      EXPECT_EQ(Trudelrollen, 0);
    }
  }
}

TEST_F(Attitude, StallYawDampsOutAfterRecovery) {
  Seitenruderschritt = 0.35f / Framerate;
  Trudelphase = 1;
  Trudelgieren = Trudelrate / Framerate;
  for (int i = 0; i < 300 && Trudelphase != 0; ++i) DaempfeTrudelgieren();
  EXPECT_EQ(Trudelgieren, 0);
  EXPECT_EQ(Trudelphase, 0) << "the stick's ailerons wait for this";
  EXPECT_EQ(SchiebewinkelTrudeln, 0);

  Framerate = 5;  // a step beyond the remaining yaw ends it, no overshoot
  Seitenruderschritt = 0.35f / Framerate;
  Trudelphase = 3;
  Trudelgieren = 0.6f * Seitenruderschritt;
  DaempfeTrudelgieren();
  EXPECT_EQ(Trudelgieren, 0);
  EXPECT_EQ(Trudelphase, 0);
}

TEST_F(Attitude, OverspeedShakesThenBreaksUnlessUnbreakable) {
  kx::test::SoundFolder sounds;
  Fahrt = vmax() + 7;
  check(1);
  EXPECT_EQ(UeberfahrtVibration, 1);
  EXPECT_EQ(Strukturbruch, 0);
  EXPECT_GT(Schuettelwert, 0);

  Unzerbrechlich = 1;
  Fahrt = vmax() + 15;
  check(1);
  EXPECT_EQ(Strukturbruch, 0);
  EXPECT_FLOAT_EQ(Fahrt, vmax() + 10);

  Unzerbrechlich = 0;
  Fahrt = vmax() + 8;
  check(1);
  EXPECT_EQ(Strukturbruch, 1);
  EXPECT_EQ(sounds.fileIn(6), "bumm.wav");

  Fahrt = vmax() - 1;
  check(1);
  EXPECT_EQ(UeberfahrtVibration, 0);
}

TEST_F(Attitude, LoadAboveTheLimitBreaksTheGlider) {
  Auftrieb = Lastgrenze * Gewicht;
  check(1);
  EXPECT_FLOAT_EQ(Lastvielfaches, Lastgrenze);
  EXPECT_EQ(Strukturbruch, 0) << "exactly the limit holds";

  Auftrieb = Lastgrenze * Gewicht * 1.001f;
  check(1);
  EXPECT_EQ(Strukturbruch, 1);
  EXPECT_EQ(Landezustand, 5);

  kx::test::setUpFreeFlight(30, 30);
  Strukturbruch = 0;
  Landezustand = 0;
  Unzerbrechlich = 1;
  check(1);
  EXPECT_EQ(Strukturbruch, 0);
}

TEST_F(Attitude, BuffetNoiseStartsOnceFollowsTheAngleAndStops) {
  kx::test::SoundFolder sounds;
  Anstellwinkel = amax() + Schuettelbeginn / kGrad / 4;  // three quarters into the band
  check(1);
  EXPECT_EQ(BuffetTonAn, 1);
  EXPECT_EQ(sounds.fileIn(Rollgeraeuschslot), "airbrake.wav");
  EXPECT_EQ(sounds.audio().slot(Rollgeraeuschslot).hz, 27000);
  EXPECT_GT(Schuettelwert, 0);
  const int loads = sounds.audio().slot(Rollgeraeuschslot).loads;
  check(5);
  EXPECT_EQ(sounds.audio().slot(Rollgeraeuschslot).loads, loads) << "adjusted, not restarted";

  Anstellwinkel = amax() + 2 * Schuettelbeginn / kGrad;  // below the band
  check(1);
  EXPECT_EQ(BuffetTonAn, 0);
  EXPECT_FALSE(sounds.audio().slot(Rollgeraeuschslot).playing);
  EXPECT_EQ(Schuettelwert, 0);
}

TEST_F(Attitude, ShakeRisesToItsPeakAndFallsBack) {
  CockpitbewegungAn = 1;
  const float d = 2 * 20 / Framerate;  // 4/3 per call at 30 frames/s
  // Up past the peak 2, down to 0, then a new shake starts.
  const float werte[] = {d, 2 * d, d, 0, d};
  for (const float w : werte) {
    Schuetteln(2);
    EXPECT_NEAR(Schuettelwert, w, 1e-5);
  }
  EXPECT_FLOAT_EQ(SchuettelKopfversatz, Schuettelwert / 400);

  CockpitbewegungAn = 0;
  Schuetteln(2);
  EXPECT_EQ(Schuettelwert, 0);
  EXPECT_EQ(SchuettelKopfversatz, 0);
}

TEST_F(Attitude, TurbulenceFromWindFadesWithHeightAndNeverGoesNegative) {
  const struct {
    float wind, boeen, hoehe, ballast, erwartet;
  } faelle[] = {
      {10, 1, -1000, 0, 2 * (10 - 1000 * 10 / 2500.0f)},
      {10, 1, -50, 0, 2 * (10 - 50 * 10 / 2500.0f) / 4},
      {10, 1, -10, 0, 2 * 10 * (10 - 10 * 10 / 2500.0f) / 100},
      {10, 1, -3000, 0, 0},             // above 2500 m no wind turbulence
      {0, 1, -1000, 180, 0},            // ballast would take it below 0
      {10, 40, -1000, 0, 100},          // at most 100
  };
  for (const auto& f : faelle) {
    Windstaerke = f.wind;
    Boeenstaerke = f.boeen;
    HoeheUeberGrund = f.hoehe;
    Wasserballast = f.ballast;
    BerechneTurbulenz();
    EXPECT_NEAR(Turbulenz, f.erwartet, 1e-4) << f.wind << " " << f.hoehe << " " << f.ballast;
  }
}

// In the thermal the glider is in: rising to the edge, then fading out to five radii; over the top
// five times as strong.
TEST_F(Attitude, TurbulenceOfTheThermalTheGliderIsIn) {
  SetzeAufwindZurueck();
  AnzahlThermiken = 1;
  ThermikTyp& th = Thermiken[0];
  th.X = 0;
  th.Y = 0;
  th.Staerke = 2;
  th.Steigzeit = 400;
  th.Obergrenze = -1500;
  th.Untergrenze = 0;
  Windstaerke = 0;
  Boeenstaerke = 1;
  HoeheUeberGrund = -800;
  Wasserballast = 0;
  FlugzeugY = 0;
  const auto turbulenz = [&](int32_t thermik, float x, float z) {
    AktuelleThermik = thermik;
    FlugzeugX = x;
    FlugzeugZ = z;
    BerechneTurbulenz();
    return Turbulenz;
  };
  const float r = ThermikRadius(0, -800);
  ASSERT_GT(r, 10);
  EXPECT_NEAR(turbulenz(0, 0, -800), 0, 1e-4);                  // calm in the core
  EXPECT_NEAR(turbulenz(0, r / 2, -800), 2 * 2 * 0.5f, 1e-3);   // s d / R
  EXPECT_NEAR(turbulenz(0, 2 * r, -800), 2 * 3 * 2, 1e-3);      // (4 - (d - R) / R) s
  EXPECT_NEAR(turbulenz(0, 5.5f * r, -800), 0, 1e-4);           // beyond five radii
  EXPECT_NEAR(turbulenz(kKeineThermik, r / 2, -800), 0, 1e-4);  // in no thermal
  const float rOben = ThermikRadius(0, -1600);
  EXPECT_NEAR(turbulenz(0, rOben / 2, -1600), 2 * 10 * 0.5f, 1e-3);  // over the top
  SetzeAufwindZurueck();
}

TEST_F(Attitude, NoGustsWithoutTurbulence) {
  for (const float boeen : {0.0f, 1.0f, -1.0f}) {
    Windstaerke = 0;  // no wind and (no thermal): no turbulence
    Boeenstaerke = boeen;
    BerechneTurbulenz();
    ASSERT_EQ(Turbulenz, 0);
    for (int i = 0; i < 20000; ++i) {
      BerechneLagestoerungen();
      ASSERT_EQ(Boeenrollen, 0);
      ASSERT_EQ(Boeenschieben, 0);
      ASSERT_EQ(Boeennicken, 0);
    }
  }
  Turbulenz = 50;
  Boeenstaerke = -1;  // a negative strength is no range for the generator
  for (int i = 0; i < 20000; ++i) BerechneLagestoerungen();
  EXPECT_EQ(Boeensumme, 0);
}

TEST_F(Attitude, GustsComeAndGoInTurbulentAir) {
  RandSeed = 12345;
  Turbulenz = 40;
  Boeenstaerke = 1;
  int mitBoee = 0;
  float groesste = 0;
  for (int i = 0; i < 30 * 600; ++i) {
    BerechneLagestoerungen();
    if (Boeenschieben != 0 || Boeennicken != 0 || Boeenrollen != 0) ++mitBoee;
    groesste = std::max(groesste, std::fabs(Boeenschieben));
    EXPECT_FLOAT_EQ(Boeensumme, (Boeennicken + Boeenrollen + Boeenschieben) * 50);
  }
  EXPECT_GT(mitBoee, 0);
  EXPECT_LT(mitBoee, 30 * 600);
  EXPECT_LE(groesste, 40.0f / 800 * 1.01f) << "a sideslip gust peaks at its target";
}

}  // namespace
