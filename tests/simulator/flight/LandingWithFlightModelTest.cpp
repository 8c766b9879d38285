// The demo glider's flight model, attitude and ground contact together: a glide onto the runway
// ends in a regular landing that rolls to rest.
#include <gtest/gtest.h>

#include "AC.h"
#include "Aufwind.h"
#include "FlightFixture.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

constexpr float kGelaende = -200.0f;

TEST(LandingWithFlightModel, GlideOntoTheRunwayRollsToRest) {
  kx::test::loadDemoGliderOverFlatGround(kGelaende, {SetzeAufwindZurueck});
  // Runway area from x 19900 to 23000 east, 60 m wide.
  const float ecken[4][2] = {{19900, 19970}, {23000, 19970}, {23000, 20030}, {19900, 20030}};
  for (int i = 0; i < 4; ++i) {
    Landeflaechen[0].Ecken[i][0] = ecken[i][0];
    Landeflaechen[0].Ecken[i][1] = ecken[i][1];
  }
  kx::test::setWingTips({0.0f, 7.5f, 0.0f}, {0.0f, -7.5f, 0.0f});

  kx::test::setUpFreeFlight(25.0f, 20.0f);
  Trimmung = 4 / 57.3f;  // about 100 km/h
  FramerateGanzzahl = 20;
  Bildzaehler = 100;
  auto subStep = [] {
    BerechneFluglage();
    BerechneFlugmodell();
    BewegeFlugzeugUndKamera();
    BerechneLagestoerungen();
    ++Bildzaehler;
  };
  // Settle into the steady glide high up, then continue it 3 m above the runway's west end.
  FlugzeugX = 15000.0f;
  FlugzeugY = 20000.0f;
  FlugzeugZ = kGelaende - 800.0f;
  for (int i = 0; i < 20 * 30; ++i) subStep();
  ASSERT_EQ(Landezustand, 0);
  ASSERT_LT(Steigen, 0.0f);
  ASSERT_GT(Steigen, -2.0f);
  FlugzeugX = 19950.0f;
  FlugzeugY = 20000.0f;
  FlugzeugZ = kGelaende + Bodenabstand - 3.0f;
  HoeheUeberGrund = -3.0f;
  GelaendeZ = kGelaende;
  Kompasskurs = 90.0f;

  bool aufgesetzt = false;
  int i = 0;
  for (; i < 20 * 120 && Flugende == 0; ++i) {
    subStep();
    if (AmBoden == 1) aufgesetzt = true;
    ASSERT_EQ(Landezustand, 0) << "sub-step " << i << " x " << FlugzeugX << " Steigen " << Steigen
                               << " Fahrt " << Fahrt;
  }
  EXPECT_TRUE(aufgesetzt);
  EXPECT_EQ(Flugende, 1) << "Fahrt " << Fahrt << " Rollgeschwindigkeit " << Rollgeschwindigkeit;
  EXPECT_EQ(Ausgerollt, 1);
  EXPECT_EQ(Bruch, 0);
  EXPECT_EQ(Aussenlandung, 0);
  EXPECT_LT(FlugzeugX, 23000.0f);
}

}  // namespace
