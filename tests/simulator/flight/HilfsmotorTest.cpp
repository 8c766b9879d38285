// The auxiliary engine of the demo motor glider: the state machine driven by the engine key and
// by slot 9 reporting its sound finished, the speed ramp, fuel, sound off, the thrust table, the
// engine's drag, and the self-launch roll up to the lift-off.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "Tasten_Optionen.h"
#include "AC.h"
#include "FakeServices.h"
#include "FlightFixture.h"
#include "ObjekteTools.h"
#include "SoundU.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Hilfsmotor.h"

namespace {

constexpr float kF = 40;  // frames per second

class AuxEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    kx::test::loadDemoMotorGlider();
    SetzeOptionstastenZurueck();
    SetzeBodenkontaktZurueck();
    SetzeTastenZurueck();
    kx::test::setUpFreeFlight(25, kF);
    Bildzaehler = 1000;
    MotorErlaubt = 1;
    sounds = std::make_unique<kx::test::SoundFolder>();
  }
  void TearDown() override {
    sounds.reset();
    useFlightModelClock(nullptr);
  }

  // One frame: the keys held, then the engine as the frame step runs it.
  void frame(std::initializer_list<int> tasten = {}) {
    fake.keys.down = tasten;
    VerarbeiteTasten();
    UpdateAuxEngine();
    ++Bildzaehler;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A tap of the engine key after its repeat guard has let go, then the key released.
  void tapE() {
    frames(static_cast<int>(kF / 4) + 2);
    frame({scan::kE});
    frame();
  }

  // (MotorEingeschaltet, MotorLaeuft, MotorAnlassen) as three digits.
  static int zustand() { return 100 * MotorEingeschaltet + 10 * MotorLaeuft + MotorAnlassen; }

  kxtest::FakeServices fake;
  std::unique_ptr<kx::test::SoundFolder> sounds;
};

constexpr int kAus = 0, kAnlassen = 101, kLaeuft = 110, kAuslaufen = 10, kAbstellen = 1;

TEST_F(AuxEngine, TheSixTransitionsFollowTheKeyTheSoundAndTheFuel) {
  const auto& slot9 = [&] { return sounds->audio().slot(kHilfsmotorSlot); };

  // off -> starting: the key, below the start speed.
  ASSERT_EQ(zustand(), kAus);
  tapE();
  EXPECT_EQ(zustand(), kAnlassen);
  EXPECT_EQ(sounds->fileIn(kHilfsmotorSlot), "hilfsmotor_an_13s.wav");
  frames(100);
  EXPECT_EQ(zustand(), kAnlassen) << "the sequence lasts as long as its sound";

  // starting -> running: slot 9 finished.
  sounds->finish(kHilfsmotorSlot);
  frame();
  EXPECT_EQ(zustand(), kLaeuft);
  EXPECT_EQ(sounds->fileIn(kHilfsmotorSlot), "Hilfsmotor.wav");
  EXPECT_TRUE(slot9().playing);
  EXPECT_TRUE(slot9().looping);

  // running -> stopping: the key, whatever the speed.
  Gasstellung = Motordrehzahl = 80;
  tapE();
  EXPECT_EQ(zustand(), kAbstellen);
  EXPECT_FLOAT_EQ(Motordrehzahl, 10);
  EXPECT_EQ(sounds->fileIn(kHilfsmotorSlot), "hilfsmotor_aus_13s.wav");
  EXPECT_FALSE(slot9().looping);
  tapE();
  EXPECT_EQ(zustand(), kAbstellen) << "a second press inside the sequence does nothing";

  // stopping -> off: slot 9 finished.
  sounds->finish(kHilfsmotorSlot);
  frame();
  EXPECT_EQ(zustand(), kAus);

  // Running again, with fuel for a second at full speed.
  tapE();
  sounds->finish(kHilfsmotorSlot);
  frame();
  ASSERT_EQ(zustand(), kLaeuft);
  Gasstellung = Motordrehzahl = 100;
  Kraftstoff = 0.0043f;

  // running -> running down: the fuel used up.
  int laufend = 0;
  while (zustand() == kLaeuft && laufend < 1000) {
    frame();
    ++laufend;
  }
  EXPECT_NEAR(laufend, kF, 1);
  EXPECT_EQ(zustand(), kAuslaufen);
  EXPECT_LE(Kraftstoff, 0);
  EXPECT_EQ(sounds->fileIn(kHilfsmotorSlot), "Hilfsmotor.wav") << "still turning";

  // running down -> stopping: at 10 % after winding down at 30 % a second.
  int auslaufend = 0;
  while (zustand() == kAuslaufen && auslaufend < 1000) {
    frame();
    ++auslaufend;
  }
  EXPECT_NEAR(auslaufend, 3 * kF, 2);
  EXPECT_EQ(zustand(), kAbstellen);
  EXPECT_LE(Motordrehzahl, 10);
  EXPECT_EQ(sounds->fileIn(kHilfsmotorSlot), "hilfsmotor_aus_13s.wav");
  EXPECT_FALSE(slot9().looping);
  sounds->finish(kHilfsmotorSlot);
  frame();
  EXPECT_EQ(zustand(), kAus);
}

TEST_F(AuxEngine, TooFastToStartGivesAMessageAndNoSequence) {
  Fahrt = static_cast<float>(MotorstartMaxFahrt) + 0.1f;
  tapE();
  EXPECT_EQ(zustand(), kAus);
  EXPECT_EQ(sounds->fileIn(kHilfsmotorSlot), "");
}

TEST_F(AuxEngine, SpeedFollowsTheSettingAtFortyPercentASecondAndSetsThePitch) {
  tapE();
  sounds->finish(kHilfsmotorSlot);
  frame();
  ASSERT_EQ(zustand(), kLaeuft);
  ASSERT_FLOAT_EQ(Motordrehzahl, 10);

  // 10 -> 100 % takes 2.25 s and stops exactly at 100.
  Gasstellung = 100;
  frames(static_cast<int>(2.25f * kF) - 1);
  EXPECT_LT(Motordrehzahl, 100);
  frames(1);
  EXPECT_NEAR(Motordrehzahl, 100, 1e-3);
  frames(5);
  EXPECT_FLOAT_EQ(Motordrehzahl, 100);

  // Down to 50 % in 1.25 s, stopping at 50.
  Gasstellung = 50;
  frames(static_cast<int>(1.25f * kF) + 3);
  EXPECT_FLOAT_EQ(Motordrehzahl, 50);

  // Pitch: 5 m/s above 25 m/s, 40 % above idle at 5.67 a percent, on top of 120; slot 9 at
  // 16000 + 15 x that.
  Fahrt = 30;
  frame();
  EXPECT_NEAR(Motortonhoehe, 5 + 40 * 5.6666666f + 120, 1e-3);
  EXPECT_EQ(sounds->audio().slot(kHilfsmotorSlot).hz, 16000 + std::lround(Motortonhoehe * 15));

  // Shift with a digit sets the power while the engine runs.
  frame({scan::kShift, scan::kZiffer0});
  EXPECT_FLOAT_EQ(Gasstellung, 100);
}

TEST_F(AuxEngine, WithSoundOffEachSequenceEndsInTheFrameOfTheKey) {
  sounds.reset();  // sound off
  ASSERT_EQ(SoundAn, 0);
  frame({scan::kE});
  EXPECT_EQ(zustand(), kLaeuft);
  frames(static_cast<int>(kF / 4) + 2);
  frame({scan::kE});
  EXPECT_EQ(zustand(), kAus);
}

TEST_F(AuxEngine, AGliderWithoutEngineRunsNoBranch) {
  Motorwert = 0;
  const float kraftstoff = Kraftstoff;
  for (const int z : {kAnlassen, kLaeuft, kAuslaufen, kAbstellen}) {
    SCOPED_TRACE(z);
    MotorEingeschaltet = static_cast<uint8_t>(z / 100);
    MotorLaeuft = static_cast<uint8_t>(z / 10 % 10);
    MotorAnlassen = static_cast<uint8_t>(z % 10);
    Gasstellung = 100;
    Motordrehzahl = 50;
    sounds->finish(kHilfsmotorSlot);
    UpdateAuxEngine();
    EXPECT_EQ(zustand(), z);
    EXPECT_FLOAT_EQ(Motordrehzahl, 50);
    EXPECT_FLOAT_EQ(Kraftstoff, kraftstoff);
  }
  // Nor does the flight model add thrust or the engine's drag.
  MotorEingeschaltet = MotorLaeuft = 1;
  BerechneFlugmodell();
  const float cw = Cw;
  EXPECT_FLOAT_EQ(Schub, 0);
  MotorEingeschaltet = MotorLaeuft = 0;
  kx::test::setUpFreeFlight(25, kF);
  BerechneFlugmodell();
  EXPECT_FLOAT_EQ(Cw, cw);
}

TEST_F(AuxEngine, ThrustBySpeedHeightAndEngineSpeed) {
  // M = 1100: 1430 N at most.
  ASSERT_FLOAT_EQ(Motorwert, 1100);
  struct Fall {
    float fahrt, hoehe, drehzahl, schub;
  };
  const Fall faelle[] = {
      {0, 0, 100, 1430},       // full thrust at rest
      {22.5f, 0, 100, 715},    // half way to 45 m/s
      {45, 0, 100, 0},         // none at 45 m/s
      {60, 0, 100, -100},      // braking above it, at most 100 N
      {0, 0, 50, 357.5f},      // with the square of the engine speed
      {0, 0, 20, 57.2f},
      {0, 2000, 100, 715},     // falling linearly with height
      {22.5f, 4000, 100, 0},   // nothing at 4000 m
      {0, 5000, 100, -100},    // above it a drag of at most 100 N
      {10, 4400, 100, -100},
  };
  Abgehoben = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.fahrt << " m/s, " << f.hoehe << " m, " << f.drehzahl << " %");
    Fahrt = f.fahrt;
    FlugzeugZ = -f.hoehe;
    Motordrehzahl = f.drehzahl;
    BerechneMotorschub();
    EXPECT_NEAR(Schub, f.schub, 0.01f);
  }
}

TEST_F(AuxEngine, FlightModelAddsThrustAndTheExtendedEnginesDrag) {
  const auto schritt = [](uint8_t ein, uint8_t laeuft, uint8_t anlassen, float drehzahl) {
    kx::test::setUpFreeFlight(25, kF);
    MotorEingeschaltet = ein;
    MotorLaeuft = laeuft;
    MotorAnlassen = anlassen;
    Motordrehzahl = drehzahl;
    BerechneFlugmodell();
  };
  schritt(0, 0, 0, 10);
  const float cw = Cw, fahrt = Fahrt;
  schritt(1, 0, 1, 10);  // starting
  EXPECT_NEAR(Cw, cw + 0.07f, 1e-6);
  EXPECT_FLOAT_EQ(Schub, 0);
  EXPECT_FLOAT_EQ(Fahrt, fahrt) << "the engine's drag is not in this step's drag force";
  schritt(0, 0, 1, 10);  // stopping: still extended
  EXPECT_NEAR(Cw, cw + 0.07f, 1e-6);
  schritt(1, 1, 0, 10);  // running at idle: no thrust
  EXPECT_FLOAT_EQ(Schub, 0);
  schritt(1, 1, 0, 100);
  EXPECT_NEAR(Schub, 1430 * 20 / 45.0f * (4000 - 1000) / 4000, 0.1f);  // at 25 m/s, 1000 m
  EXPECT_GT(Fahrt, fahrt);
  Kraftstoff = 0;
  schritt(1, 1, 0, 100);  // no fuel: no thrust
  EXPECT_FLOAT_EQ(Schub, 0);
}

TEST_F(AuxEngine, SelfLaunchRollsOnTheWheelAndLiftsOffAboveTheTerrainPitch) {
  SelbststartAktiv = 1;
  Abgehoben = 0;
  AmBoden = 0;
  GelaendeZ = -300;
  Bodenabstand = -0.9f;
  FlugzeugZ = GelaendeZ + Bodenabstand;
  Bodenneigung = 0.02f;
  MotorEingeschaltet = MotorLaeuft = 1;
  Motordrehzahl = 100;
  Fahrt = 20;

  // On the wheel: the pitch held at the terrain's, the roll sound and the rumble.
  Nickwinkel = 0;
  BerechneMotorschub();
  EXPECT_FLOAT_EQ(Nickwinkel, Bodenneigung);
  EXPECT_EQ(Abgehoben, 0);
  EXPECT_FLOAT_EQ(HoeheUeberGrund, 0);
  EXPECT_EQ(Bodenrumpeln, 1);
  // In the cockpit at 20 m/s: sqrt(1200) + 50 = 84.6, played as 85.
  EXPECT_EQ(sounds->audio().slot(Rollgeraeuschslot).hz, 17000);
  EXPECT_EQ(sounds->audio().slot(Rollgeraeuschslot).hundredthsDb, 85 * 50 - 5000);

  Nickwinkel = Bodenneigung + 0.0099f;
  BerechneMotorschub();
  EXPECT_EQ(Abgehoben, 0) << "within 0.01 rad of the terrain pitch";

  // Lift-off: released, 10 cm above the resting height, the bump on slot 6.
  Nickwinkel = Bodenneigung + 0.0101f;
  BerechneMotorschub();
  EXPECT_EQ(Abgehoben, 1);
  EXPECT_EQ(Ausgeklinkt, 1);
  EXPECT_EQ(AmBoden, 0);
  EXPECT_FLOAT_EQ(HoeheUeberGrund, -0.1f);
  EXPECT_FLOAT_EQ(FlugzeugZ, GelaendeZ + Bodenabstand - 0.1f);
  EXPECT_EQ(Bodenrumpeln, 0);
  EXPECT_EQ(sounds->fileIn(6), "rumps.wav");
}

}  // namespace
