#include "Win_Verwaltung_Startszenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AC.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Tasten_Optionen.h"
#include "Kartenseite.h"
#include "fliegen_Start.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "fliegen.h"
#include "Variablen.h"

namespace {

constexpr float kGrad = 57.3f;
constexpr float kBodenabstand = -0.9f;
constexpr float kNichts = std::numeric_limits<float>::quiet_NaN();  // column not checked

void flatGround(float z) {
  for (auto& spalte : Hoehengitter)
    for (float& v : spalte) v = z;
}

// Flat ground 200 m above sea level, one airfield whose runway points east from (20000, 20000)
// with its reference point 100 m further east and the circuit on the left, an aerotow airfield
// with a tow plane flying at 25 m/s; a glider of 300 kg, 10.5 m^2 and a lift curve
// Ca = 0.4 + 0.1 per degree.
class StartszenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeACZurueck();
    SetzeKumpelinfoZurueck();
    SetzeOptionstastenZurueck();
    SetzeSteuerungZurueck();
    SetzeTransformationenZurueck();
    SetzeFliegenZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    flatGround(-200.0f);

    AnzahlFlugplaetze = 1;
    FlugplatzTyp& p = Flugplaetze[0];
    p.Bahnpunkt1 = Punkt3D{20000.0f, 20000.0f, -200.0f};
    p.Bezugspunkt = Punkt3D{20100.0f, 20000.0f, -200.0f};
    p.Bahnrichtung = 90.0f / kGrad;
    p.Platzrundenseite = -1;
    p.Startart = 2;
    p.Schlepptyp = 0;
    AnzahlKumpelDefinitionen = 1;
    KumpelDefinitionen[0].Polarpunkte[0][0] = 25.0f;
    EigenerFlugplatz = 0;

    Flugzeugmasse = 300.0f;
    Flaechengroesse = 10.5f;
    Klappenzahl = 1;
    for (int k = 0; k < kCaPunkte; ++k) {
      CaTabelle[1].Alpha[k] = static_cast<float>(k - 20) / kGrad;
      CaTabelle[1].Ca[k] = 0.4f + 0.1f * static_cast<float>(k - 20);
    }
    TrimmungMin = -2.0f / kGrad;
    Trimmung = 3.0f / kGrad;
    Bodenabstand = kBodenabstand;
    Bodenanstellwinkel = 6.0f / kGrad;
    BremsklappenSchritt = 0.25f;

    Wolkenbasis = 1500.0f;
    Abflughoehe = 1000.0f;
    // Turn point 1 due east of the runway: air starts come from the west.
    Wendepunkt1Laenge = MeterZuLaenge(50000.0f);
    Wendepunkt1Breite = MeterZuBreite(20000.0f);
    StartpunktLaenge = MeterZuLaenge(30000.0f);
    StartpunktBreite = MeterZuBreite(30000.0f);
    AnzahlKonkurrenten = 5;
    RandSeed = 12345;
  }
};

TEST_F(StartszenarioTest, ScenarioTable) {
  struct Fall {
    int32_t szenario;
    int32_t aufgabe;
    float x, y, xyToleranz;
    float zMin, zMax;
    float kurs;  // Kurswinkel
    uint8_t abgehoben, ausgeklinkt, fahrwerk;
    int32_t konkurrenten;
  };
  const float osten = 90.0f / kGrad - 1.5706806f;  // runway heading as Kurswinkel
  const float ruhe = -200.0f + kBodenabstand;
  const Fall faelle[] = {
      {1, 2, 20000, 20000, 0.01f, ruhe, ruhe, osten, 0, 0, 1, 5},
      {2, 2, 18000, 20000, 500.5f, -900, -800, 0.0f, 1, 1, 0, 5},
      {3, 3, 20000, 20000, 0.01f, ruhe, ruhe, osten, 0, 0, 1, 5},
      {4, 3, 18000, 20000, 500.5f, -900, -800, 0.0f, 1, 1, 0, 5},
      {5, 4, 20000, 20000, 0.01f, ruhe, ruhe, osten, 0, 0, 1, 5},
      {6, 4, 18000, 20000, 500.5f, -900, -800, 0.0f, 1, 1, 0, 5},
      {7, 5, kNichts, kNichts, 0, -1125, -1125, kNichts, 1, 1, 0, 0},
      {8, 1, 30000, 30000, 0.5f, -1200, -1200, -1.5706806f, 1, 1, 0, 0},
      {9, 1, 20000, 20000, 0.01f, ruhe, ruhe, osten, 0, 0, 1, 0},
      // Downwind: 600 m left of runway point 1 (north), heading west, 160 m above the airfield.
      {10, 1, 20000, 19400, 0.5f, -360, -360, 90.0f / kGrad - 4.7120419f, 1, 1, 0, 0},
      // Final: 900 m before the reference point, 110 m above it, gear down.
      {11, 1, 19200, 20000, 0.5f, -310, -310, osten, 1, 1, 1, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.szenario);
    SetUp();
    Startszenario = f.szenario;
    SimulationLaeuft = 1;
    InitStartScenario();
    EXPECT_EQ(Aufgabentyp, f.aufgabe);
    if (!std::isnan(f.x)) {
      EXPECT_NEAR(FlugzeugX, f.x, f.xyToleranz);
      EXPECT_NEAR(FlugzeugY, f.y, f.xyToleranz);
    }
    EXPECT_GE(FlugzeugZ, f.zMin - 0.01f);
    EXPECT_LE(FlugzeugZ, f.zMax + 0.01f);
    if (!std::isnan(f.kurs)) {
      EXPECT_NEAR(Kurswinkel, f.kurs, 1e-5f);
    }
    EXPECT_EQ(Abgehoben, f.abgehoben);
    EXPECT_EQ(Ausgeklinkt, f.ausgeklinkt);
    EXPECT_EQ(FahrwerkAusgefahren, f.fahrwerk);
    EXPECT_EQ(AnzahlKonkurrenten, f.konkurrenten);
    EXPECT_EQ(SimulationLaeuft, 0);
    EXPECT_EQ(Schraeglage, 0.0f);
    EXPECT_EQ(AugeX, FlugzeugX);
    EXPECT_EQ(AugeZ, FlugzeugZ);
    EXPECT_EQ(Kartenpunkt[0], FlugzeugX);
    EXPECT_EQ(LuftstartAmStartpunkt, (f.szenario >= 2 && f.szenario <= 6 && f.szenario % 2 == 0));
    EXPECT_EQ(Landehilfe, f.szenario == 11);
    EXPECT_EQ(Platzblick, f.szenario == 10);
    if (f.abgehoben == 1) {
      EXPECT_EQ(FSchlepp, 0);
      EXPECT_NEAR(Nickwinkel, -2.0f / kGrad, 1e-4f);
      EXPECT_FLOAT_EQ(Fahrt, Abhebefahrt);
    } else {
      EXPECT_EQ(FSchlepp, 1);  // the airfield launches by aerotow
      EXPECT_EQ(Nickwinkel, 0.0f);
      EXPECT_EQ(Fahrt, 0.0f);  // no wind
    }
    if (f.szenario == 11) {
      EXPECT_FLOAT_EQ(Bremsklappen, 0.5f);
      EXPECT_EQ(DatenboxImCockpit, 1);
    }
  }
}

TEST_F(StartszenarioTest, ScenarioZeroPlacesNothing) {
  Startszenario = 0;
  FlugzeugX = 1.0f;
  FlugzeugY = 2.0f;
  FlugzeugZ = 3.0f;
  Aufgabentyp = 4;
  InitStartScenario();
  EXPECT_EQ(FlugzeugX, 1.0f);
  EXPECT_EQ(FlugzeugY, 2.0f);
  EXPECT_EQ(FlugzeugZ, 3.0f);
  EXPECT_EQ(Aufgabentyp, 4);
}

TEST_F(StartszenarioTest, AirStartsKeepFiftyMetresAboveTheTerrain) {
  // Cloud base 700 m over ground at 400 m: 600 m below the base would be under the ground.
  flatGround(-400.0f);
  Wolkenbasis = 700.0f;
  for (int32_t s : {2, 4, 6, 7, 10, 11}) {
    SCOPED_TRACE(s);
    Startszenario = s;
    InitStartScenario();
    EXPECT_LE(FlugzeugZ, -400.0f - kAirStartMinHeight + 0.01f);
  }
  // Scenario 8 as it always was: base 900, terrain 200, departure height 1000 -> 850 m.
  flatGround(-200.0f);
  Wolkenbasis = 900.0f;
  Startszenario = 8;
  InitStartScenario();
  EXPECT_FLOAT_EQ(FlugzeugZ, -850.0f);
}

TEST_F(StartszenarioTest, LowDepartureHeightLeavesNoRandomRange) {
  Abflughoehe = 200.0f;
  Wolkenbasis = 3000.0f;
  Startszenario = 2;
  InitStartScenario();
  EXPECT_FLOAT_EQ(FlugzeugZ, -200.0f - 600.0f);
}

TEST_F(StartszenarioTest, OrientationFlightStartsInsideTheLoadedLandscape) {
  Startszenario = 7;
  for (uint32_t seed : {1u, 77u, 4000000000u}) {
    RandSeed = seed;
    InitStartScenario();
    EXPECT_GE(FlugzeugX, Flugbereich.xmin);
    EXPECT_LE(FlugzeugX, Flugbereich.xmax);
    EXPECT_GE(FlugzeugY, Flugbereich.ymin);
    EXPECT_LE(FlugzeugY, Flugbereich.ymax);
    EXPECT_NEAR(LaengeZuMeter(StartpunktLaenge), FlugzeugX, 1.0f);
  }
}

TEST_F(StartszenarioTest, AerotowLowersTheTrimUntilTheTowPlaneCanLift) {
  // At 3 degrees the glider lifts off at about 26 m/s; the tow plane needs 30.
  KumpelDefinitionen[0].Polarpunkte[0][0] = 30.0f;
  Startszenario = 1;
  InitStartScenario();
  EXPECT_GE(Abhebefahrt, 30.0f);
  EXPECT_NEAR(Trimmung * kGrad, 1.0f, 0.01f);  // eight steps of 0.25 degrees
  EXPECT_FLOAT_EQ(KumpelDefinitionen[0].Polarpunkte[1][0], Abhebefahrt);
  EXPECT_FLOAT_EQ(Anstellwinkel, Bodenanstellwinkel);

  // The trim limit stops the lowering.
  SetUp();
  KumpelDefinitionen[0].Polarpunkte[0][0] = 30.0f;
  TrimmungMin = 1.9f / kGrad;
  Startszenario = 1;
  InitStartScenario();
  EXPECT_NEAR(Trimmung * kGrad, 2.0f, 0.01f);
  EXPECT_LT(Abhebefahrt, 30.0f);

  // Later set-up changes: the tow plane flies 2 m/s above the faster of the two speeds.
  Anstellwinkel = 3.0f / kGrad;
  BerechneMindestgeschwindigkeit();
  EXPECT_FLOAT_EQ(KumpelDefinitionen[0].Polarpunkte[1][0], 32.0f);
  Anstellwinkel = -2.0f / kGrad;
  BerechneMindestgeschwindigkeit();
  EXPECT_GT(Abhebefahrt, 30.0f);
  EXPECT_FLOAT_EQ(KumpelDefinitionen[0].Polarpunkte[1][0], Abhebefahrt + 2.0f);
}

TEST_F(StartszenarioTest, WinchWithNoLiftAtZeroAngleKeepsAFiniteLiftOffSpeed) {
  Flugplaetze[0].Startart = 1;
  for (int k = 0; k < kCaPunkte; ++k) CaTabelle[1].Ca[k] = 0.1f * static_cast<float>(k - 20);
  Startszenario = 9;
  InitStartScenario();
  EXPECT_EQ(Windenstart, 1);
  EXPECT_EQ(Trimmung, 0.0f);
  EXPECT_TRUE(std::isfinite(Abhebefahrt));
  EXPECT_GT(Abhebefahrt, 0.0f);
}

TEST_F(StartszenarioTest, SelfLaunchStartsBehindTheReferencePoint) {
  SelbststartAktiv = 1;
  Startszenario = 9;
  InitStartScenario();
  EXPECT_NEAR(FlugzeugX, 20075.0f, 0.01f);
  EXPECT_NEAR(FlugzeugY, 20000.0f, 0.01f);
  EXPECT_EQ(FSchlepp, 0);
  EXPECT_EQ(Windenstart, 0);
  EXPECT_EQ(Ausgeklinkt, 1);
}

TEST_F(StartszenarioTest, RopeBreakPlan) {
  Startszenario = 9;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    SetUp();
    RandSeed = seed * 7919u;
    SeilrissWahrscheinlichkeit = 0;
    Startszenario = 9;
    InitStartScenario();
    EXPECT_EQ(SeilrissGeplant, 0);

    SetUp();
    RandSeed = seed * 7919u;
    SeilrissWahrscheinlichkeit = 10;
    Startszenario = 9;
    InitStartScenario();
    EXPECT_EQ(SeilrissGeplant, 1);
    EXPECT_LE(SeilrissHoehe, -2.0f);
    EXPECT_GE(SeilrissHoehe, -301.0f);
  }
}

}  // namespace
