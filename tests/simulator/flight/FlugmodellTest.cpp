// The flight model step: steady glide and turn against the demo glider's polar, the table
// lookups, air density, flap blend, ground effect, guards, frame clock, lift-off, thermal moments.
#include <gtest/gtest.h>

#include <cmath>

#include "AC.h"
#include "FlightFixture.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

constexpr float kGrad = 57.3f;
constexpr float kPi = 3.14159265f;

class FlightModel : public ::testing::Test {
 protected:
  void SetUp() override {
    kx::test::loadDemoGlider();
    kx::test::setUpFreeFlight(30, 30);
  }
  void TearDown() override { useFlightModelClock(nullptr); }

  // One sub-step of the attitude and the flight model; the position unit would keep the ground
  // speed, here the air is still.
  static void fly(int substeps) {
    for (int i = 0; i < substeps; ++i) {
      BerechneFluglage();
      BerechneFlugmodell();
      Grundgeschwindigkeit = Fahrt;
    }
  }
};

// What the polar says for a steady glide at lift coefficient ca and the present density:
// L = W cos(gamma), D = W sin(gamma), tan(gamma) = CD / CL.
struct Gleitflug {
  float fahrt, sinken, gleitzahl;
};
Gleitflug polarAt(float ca) {
  const float cw = Widerstandsbeiwert(Klappenstellung, ca);
  const float gamma = std::atan(cw / ca);
  const float gewicht = (Flugzeugmasse + Wasserballast + Zusatzmasse) * 9.81f;
  const float v = std::sqrt(2 * gewicht * std::cos(gamma) /
                            (Luftdichte(-FlugzeugZ) * Flaechengroesse * ca));
  return {v, v * std::sin(gamma), ca / cw};
}

TEST_F(FlightModel, TrimmedGlideSettlesOnThePolar) {
  for (const float trimmGrad : {0.0f, 2.0f, 6.0f}) {
    SCOPED_TRACE(trimmGrad);
    kx::test::setUpFreeFlight(45, 30);
    Trimmung = trimmGrad / kGrad;
    fly(55 * 30);
    const float fahrtVorher = Fahrt;
    fly(5 * 30);
    const float sinken = -Fahrt * std::sin(Nickwinkel);
    const float gleitzahl = std::cos(Nickwinkel) / -std::sin(Nickwinkel);
    const Gleitflug polar = polarAt(Auftriebsbeiwert(Klappenstellung, Anstellwinkel));

    EXPECT_NEAR(Anstellwinkel, Trimmung, 1e-4);
    EXPECT_NEAR(Fahrt, fahrtVorher, 0.05f) << "steady";
    EXPECT_NEAR(Fahrt, polar.fahrt, 0.02f * polar.fahrt);
    EXPECT_NEAR(sinken, polar.sinken, 0.03f * polar.sinken);
    EXPECT_NEAR(gleitzahl, polar.gleitzahl, 0.03f * polar.gleitzahl);
    EXPECT_GT(gleitzahl, 20) << "a glider, not a brick";
  }
}

TEST_F(FlightModel, BankedTurnRateIsGTanBankOverSpeed) {
  Trimmung = 2 / kGrad;
  const float bank = 30 / kGrad;
  for (int i = 0; i < 60 * 30; ++i) {
    Schraeglage = bank;
    fly(1);
  }
  const float erwartet = 9.81f * std::tan(bank) / Fahrt;
  EXPECT_NEAR(Gierinkrement * Framerate, erwartet, 0.03f * erwartet);
  EXPECT_GT(Gierinkrement, 0) << "right wing down turns clockwise";
  // More than a circle later the heading is still within one turn.
  EXPECT_GT(Kurswinkel, -kPi);
  EXPECT_LE(Kurswinkel, kPi);
}

TEST_F(FlightModel, HeadingKeepsItsIncrementsAfterHoursOfCircling) {
  // An unwrapped single at 6000 rad would move in steps of about 0.0005 rad.
  Kurswinkel = 6000;
  Trimmung = 2 / kGrad;
  Schraeglage = 30 / kGrad;
  fly(1);
  const float vorher = Kurswinkel;
  fly(1);
  EXPECT_NEAR(Kurswinkel - vorher, Gierinkrement, 1e-6);
  EXPECT_LE(std::fabs(Kurswinkel), kPi);
}

TEST_F(FlightModel, LiftTableClampsAtTheEndsAndInterpolatesBetween) {
  const CaTabelleTyp& t = CaTabelle[1];
  const struct {
    float alpha, ca;
  } faelle[] = {
      {t.Alpha[0] - 1, t.Ca[0]},                                   // below the first point
      {t.Alpha[0], t.Ca[0]},                                       // at the first point
      {t.Alpha[40], t.Ca[40]},                                     // at the last point
      {t.Alpha[40] + 1, t.Ca[40]},                                 // beyond the last point
      {(t.Alpha[22] + t.Alpha[23]) / 2, (t.Ca[22] + t.Ca[23]) / 2},  // halfway
      {t.Alpha[22] + 0.25f * (t.Alpha[23] - t.Alpha[22]), 0.75f * t.Ca[22] + 0.25f * t.Ca[23]},
  };
  for (const auto& f : faelle) EXPECT_NEAR(Auftriebsbeiwert(1, f.alpha), f.ca, 1e-5) << f.alpha;
}

TEST_F(FlightModel, DragTableClampsAtTheEndsAndInterpolatesBetween) {
  const CwTabelleTyp& t = CwTabelle[1];
  const struct {
    float ca, cw;
  } faelle[] = {
      {-5, t.Cw[0]},
      {t.Ca[0], t.Cw[0]},
      {t.Ca[30], t.Cw[30]},
      {5, t.Cw[30]},
      {(t.Ca[14] + t.Ca[15]) / 2, (t.Cw[14] + t.Cw[15]) / 2},
  };
  for (const auto& f : faelle) EXPECT_NEAR(Widerstandsbeiwert(1, f.ca), f.cw, 1e-6) << f.ca;
}

TEST(Luftdichte, SeaLevelAndTwoThousandMetres) {
  EXPECT_FLOAT_EQ(Luftdichte(0), 1.225f);
  EXPECT_NEAR(Luftdichte(2000), 1.225 - 0.2341834 + 0.0156, 1e-5);
}

TEST_F(FlightModel, FlapChangeBlendsLiftOverOneSecondPerStepAndDragAtOnce) {
  // Flap settings 2 and 4 with flat lift curves of 0.5 and 0.9 and drag polars of their own.
  Klappenzahl = 4;
  for (int f = 2; f <= 4; ++f) {
    CaTabelle[f] = CaTabelle[1];
    CwTabelle[f] = CwTabelle[1];
    for (float& c : CaTabelle[f].Ca) c = f == 2 ? 0.5f : 0.9f;
    for (float& c : CwTabelle[f].Cw) c *= static_cast<float>(f);
    Polarkennwerte[f] = Polarkennwerte[1];
  }
  kx::test::setUpFreeFlight(30, 20);
  Klappenstellung = 4;
  KlappenwechselVon = 2;
  KlappenwechselNach = 4;
  KlappenwechselAnteil = 0;

  BerechneFlugmodell();
  EXPECT_NEAR(Ca, 0.5f + 0.4f * (1.0f / 20) / 2, 1e-5);
  EXPECT_NEAR(Cw, Widerstandsbeiwert(4, Ca), 1e-6) << "drag of the new setting at once";
  for (int i = 1; i < 20; ++i) BerechneFlugmodell();
  EXPECT_NEAR(Ca, 0.7f, 1e-4) << "halfway after one second";
  for (int i = 20; i < 40; ++i) BerechneFlugmodell();
  EXPECT_EQ(KlappenwechselVon, 4);
  EXPECT_EQ(KlappenwechselAnteil, 0);
  BerechneFlugmodell();
  EXPECT_FLOAT_EQ(Ca, 0.9f);

  // And back down from 4 to 3: the share counts into negative values.
  Klappenstellung = 3;
  KlappenwechselNach = 3;
  for (float& c : CaTabelle[3].Ca) c = 0.7f;
  for (int i = 0; i < 10; ++i) BerechneFlugmodell();
  EXPECT_NEAR(KlappenwechselAnteil, -0.5f, 1e-5);
  EXPECT_NEAR(Ca, 0.8f, 1e-4);
  for (int i = 10; i < 20; ++i) BerechneFlugmodell();
  EXPECT_EQ(KlappenwechselVon, 3);
}

TEST_F(FlightModel, GroundEffectAddsLiftAndTakesDragAtTheGround) {
  Anstellwinkel = 4 / kGrad;
  const auto forces = [](float hoehe) {
    kx::test::setUpFreeFlight(30, 30);
    Anstellwinkel = 4 / kGrad;
    HoeheUeberGrund = hoehe;
    BerechneFlugmodell();
    return std::pair{Auftrieb, Widerstand};
  };
  const auto [auftrieb5, widerstand5] = forces(-5);
  const auto [auftrieb0, widerstand0] = forces(0);
  const auto [auftrieb25, widerstand25] = forces(-2.5f);
  EXPECT_NEAR(auftrieb0 / auftrieb5, 1.15, 1e-5);
  EXPECT_NEAR(widerstand0 / widerstand5, 0.8, 1e-5);
  EXPECT_NEAR(auftrieb25 / auftrieb5, 1.075, 1e-5);
  EXPECT_NEAR(widerstand25 / widerstand5, 0.9, 1e-5);
}

TEST_F(FlightModel, GuardsHoldLiftSpeedAndLiftCoefficient) {
  Strukturbruch = 1;
  BerechneFlugmodell();
  EXPECT_EQ(Auftrieb, 100);
  Strukturbruch = 0;

  kx::test::setUpFreeFlight(0.5f, 30);
  BerechneFlugmodell();
  EXPECT_GE(Fahrt, 3) << "in the air";

  kx::test::setUpFreeFlight(30, 30);
  Anstellwinkel = -6.0f / kGrad;  // the demo glider's zero-lift angle
  BerechneFlugmodell();
  EXPECT_FLOAT_EQ(Ca, 0.01f);
}

TEST_F(FlightModel, MeasuredFrameRateFallsBackToFramerate) {
  const struct {
    int64_t differenz;  // µs between the counter reads
    float erwartet;
  } faelle[] = {
      {0, 30},            // counter has not moved: no division by zero
      {-100, 30},         // counter went back
      {1000000 / 32, 32},  // close to Framerate: taken
      {1000000 / 34, 30},  // more than 3 off: Framerate
      {1000000 / 26, 30},
  };
  for (const auto& f : faelle) {
    kx::test::fakeClockMicroseconds = 1000000;
    resetFlightModelClock();
    kx::test::fakeClockMicroseconds += f.differenz;
    BerechneFlugmodell();
    EXPECT_NEAR(EchteFramerate, f.erwartet, 0.01f) << f.differenz;
  }
}

TEST_F(FlightModel, WindDriftsByTheWindPerSubStep) {
  WindgeschwX = 6;
  WindgeschwY = -3;
  BerechneFlugmodell();
  EXPECT_FLOAT_EQ(WindversatzX, 0.2f);
  EXPECT_FLOAT_EQ(WindversatzY, -0.1f);
}

TEST_F(FlightModel, LiftOffOnceWhenThePitchRisesAboveTheGround) {
  kx::test::SoundFolder sounds;
  kx::test::setUpFreeFlight(30, 30);
  Abgehoben = 0;
  AmBoden = 1;
  HoeheUeberGrund = 0;
  Bodenneigung = 0.02f;
  Anstellwinkel = 8 / kGrad;  // lift beyond the weight pitches the nose up

  Nickwinkel = Bodenneigung;
  Fahrt = 10;  // too slow to raise the nose
  BerechneFlugmodell();
  EXPECT_EQ(Abgehoben, 0);
  EXPECT_FLOAT_EQ(Nickwinkel, Bodenneigung) << "held on the ground";

  Bodenrumpeln = 1;  // rolling on the wheel
  Fahrt = 40;
  BerechneFlugmodell();
  ASSERT_EQ(Abgehoben, 1);
  EXPECT_EQ(Bodenrumpeln, 0) << "no ground rumble once airborne";
  EXPECT_GT(Nickwinkel, Bodenneigung + 0.01f);
  EXPECT_EQ(sounds.fileIn(6), "rumps.wav");
  EXPECT_EQ(sounds.audio().slot(6).plays, 1);

  AmBoden = 1;  // still rolling on the wheel: no second lift-off
  BerechneFlugmodell();
  EXPECT_EQ(sounds.audio().slot(6).plays, 1);
}

TEST_F(FlightModel, SelfLaunchGainsNoSpeedBeforeTheEngineRuns) {
  Abgehoben = 0;
  AmBoden = 1;
  SelbststartAktiv = 1;
  Motordrehzahl = 10;
  Fahrt = 12;
  Anstellwinkel = 0;
  BerechneFlugmodell();
  EXPECT_FLOAT_EQ(Fahrt, 12);
  Motordrehzahl = 11;
  BerechneFlugmodell();
  EXPECT_NE(Fahrt, 12);
}

// Lift rising towards the west (-x) and the north (-y).
float liftGradient(float x, float y, float) { return 2 - 0.1f * x - 0.05f * y; }
float noLift(float, float, float) { return 0; }

TEST_F(FlightModel, ThermalMomentsFromTheLiftUnderWingsAndNose) {
  useLiftSource(liftGradient);
  Kompasskurs = 0;  // heading north: the right wing points east
  Rollbeschleunigung = 1;
  Hoehenruderschritt = 1;
  BerechneThermikmomente();
  // Wing tips 10 m out: w_left - w_right = 2 m/s; nose and tail 10 m: w_nose - w_tail = 1 m/s.
  EXPECT_NEAR(ThermikRollwinkel, 2.0f / 2 * Rollratenfaktor / Framerate, 1e-6)
      << "more lift under the left wing lowers the right one";
  // The pitch is an offset of the angle of attack's target, sized as at 25 frames a second.
  EXPECT_NEAR(ThermikNickwinkel, 1.0f / 4 * Nickratenfaktor / 25, 1e-6);

  Rollbeschleunigung = 0.001f;
  Hoehenruderschritt = 0.0001f;
  BerechneThermikmomente();
  EXPECT_FLOAT_EQ(ThermikRollwinkel, 0.004f);
  EXPECT_FLOAT_EQ(ThermikNickwinkel, 0.0003f * Framerate / 25);

  useLiftSource(noLift);
  BerechneThermikmomente();
  EXPECT_EQ(ThermikRollwinkel, 0);
  EXPECT_EQ(ThermikNickwinkel, 0);

  useLiftSource(liftGradient);
  Flugmodell = 1;  // the easy model has no thermal moments
  BerechneThermikmomente();
  EXPECT_EQ(ThermikRollwinkel, 0);
  useLiftSource(nullptr);
}

TEST_F(FlightModel, AerotowCouplingStaysFiniteAboveOneRopeLength) {
  FSchlepp = 1;
  Ausgeklinkt = 0;
  Seitenruder = 0.5f;  // rudder held: no heading coupling
  const float vorher = Nickwinkel;
  applyAerotowCoupling(FlugzeugX + 40, FlugzeugY, FlugzeugZ - 200);  // 200 m above
  EXPECT_NEAR(Nickwinkel - vorher, kPi / 2 / 6 / Framerate, 1e-6) << "pitches up, at most";

  Seitenruder = 0;
  Kompasskurs = 90;  // flying east, tow plane straight south of the glider: 90 degrees right
  const float kurs = Kurswinkel;
  applyAerotowCoupling(FlugzeugX, FlugzeugY + 50, FlugzeugZ);
  EXPECT_NEAR(Kurswinkel - kurs, (90 / kGrad) / 50 / Framerate, 1e-6);
}

}  // namespace
