#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <unistd.h>

#include "AC.h"
#include "FakeJoysticks.h"
#include "Joysticktools.h"
#include "Paths.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Variablen.h"

namespace fs = std::filesystem;
using kx::input::FakeJoysticks;

namespace {

constexpr float kGrad = 57.3f;
constexpr float kS = 5.0f / kGrad;  // view step

// A glider in flight at 30 m/s, 30 frames/s, stall speed 20 m/s (Fahrtfaktor 1.5), and the
// controls' rates of that frame.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeACZurueck();
    SetzeSteuerungZurueck();
    SetzeJoysticktoolsZurueck();
    Klappenstellung = 1;
    Polarkennwerte[1] = 20;
    CaTabelle[1].AlphaMax = 12 / kGrad;
    Rollratenfaktor = 1.0f;
    Rollbeschleunigungsfaktor = 0.1f;
    Nickratenfaktor = 0.3f;
    Seitenruderausschlag = 10 / kGrad;
    Seitenruderrate = 0.5f;
    Seitenruderrollfaktor = 1.0f;
    Wendemomentfaktor = 1.0f;
    Spiralfaktor = 0.5f;
    Spiralkosinus = std::cos(Spiralfaktor);
    Traegheitsfaktor = 2.0f;
    Flugzeugmasse = 300;
    Cockpitdaten.KnueppelwegQuer = 10;
    Cockpitdaten.KnueppelwegLaengs = 8;
    Framerate = 30;
    Fahrt = 30;
    Trimmung = 2 / kGrad;
    Ausgeklinkt = 1;
    SimulationLaeuft = 1;
    Ca = 1.0f;
    SeitenruderEmpfindlichkeit = 1.0f;
    computeControlRates();
  }
  void TearDown() override {
    useJoysticks(nullptr);
    kx::files::setInstallationRoot({});
    if (!root_.empty()) fs::remove_all(root_);
  }

  // A joystick with throttle, twist rudder and hat, found by the start-up's probe.
  void withJoystick(int32_t eingabegeraet) {
    root_ = fs::temp_directory_path() /
            ("kx_ctl_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "EXE");
    kx::files::setInstallationRoot(root_);
    fake_.add("Stick", 4, kx::input::kCapsZ | kx::input::kCapsR | kx::input::kCapsPov);
    useJoysticks(&fake_);
    Eingabegeraet = eingabegeraet;
    ASSERT_EQ(setUpInputDevice(), "");
  }
  // Puts the stick where LiesJoystick reads the given scaled values.
  static uint32_t raw(int32_t v) {
    const double r = std::nearbyint(32768.0 + v * 32.768);
    return static_cast<uint32_t>(std::clamp(r, 0.0, 65535.0));
  }
  void stick(int32_t x, int32_t y) {
    fake_.devices[0].position.x = raw(x);
    fake_.devices[0].position.y = raw(y);
  }

  FakeJoysticks fake_;
  fs::path root_;
};

TEST_F(Controls, RatesOfTheFrame) {
  EXPECT_FLOAT_EQ(Fahrtfaktor, 1.5f);
  EXPECT_FLOAT_EQ(Bildzeit, 1 / 30.0f);
  EXPECT_FLOAT_EQ(Steuerzeit, 0.05f);
  EXPECT_FLOAT_EQ(HoehenruderMax, (12 - 2 + 4) / kGrad);
  EXPECT_FLOAT_EQ(Hoehenruderschritt, HoehenruderMax / 30);
  EXPECT_FLOAT_EQ(RollrateMax, 0.05f);
  EXPECT_FLOAT_EQ(Rollbeschleunigung, 0.005f);
  EXPECT_FLOAT_EQ(SeitenruderMax, 10 / kGrad);
  EXPECT_FLOAT_EQ(Seitenruderschritt, 0.025f);
  Ueberzogen = 1;
  Fahrt = 100;  // clamped to 2
  MaxWasserballast = 100;
  Wasserballast = 100;
  computeControlRates();
  EXPECT_FLOAT_EQ(Fahrtfaktor, 2.0f);
  EXPECT_FLOAT_EQ(Hoehenruderschritt, 0.3f / 30);
  EXPECT_FLOAT_EQ(Rollbeschleunigung, 0.1f * 2 / 30 * 0.6f);
  Fahrt = 1;  // clamped to 0.4
  computeControlRates();
  EXPECT_FLOAT_EQ(Fahrtfaktor, 0.4f);
}

// Ailerons: dead zone, square law, slew and follow rules in one table (one frame each).
TEST_F(Controls, StickAilerons) {
  withJoystick(1);
  const float a = Rollbeschleunigung;  // 0.005; RollrateMax 0.05
  struct Case {
    int32_t x;
    float before, after;
    uint8_t aktiv;
  };
  const Case cases[] = {
      {70, 0.01f, 0.01f, 0},     // inside the dead zone: untouched
      {-70, 0.01f, 0.01f, 0},
      {570, 0.0f, 0.5f * a, 1},  // target 0.25 * 0.05 = 0.0125, far: half the roll acceleration
      {-570, 0.0f, -0.5f * a, 1},
      {570, 0.0105f, 0.0105f + 0.002f * 3 / 30, 1},  // close: 3/Framerate of the difference
      {1000, 0.0f, 0.5f * a, 1},
  };
  for (const Case& c : cases) {
    Rollrate = c.before;
    stick(c.x, 0);
    VerarbeiteJoystick();
    EXPECT_NEAR(Rollrate, c.after, 1e-6f) << c.x << " " << c.before;
    EXPECT_EQ(QuerruderAktiv, c.aktiv) << c.x;
  }
  // Held, the roll rate settles at the square of the deflection past the dead zone.
  const float full = 0.93f * 0.93f * 0.05f;  // 1000 less the dead zone, squared
  for (const auto& [x, target] :
       {std::pair{570, 0.25f * 0.05f}, std::pair{1000, full}, std::pair{-1000, -full}}) {
    Rollrate = 0;
    stick(x, 0);
    for (int i = 0; i < 300; ++i) VerarbeiteJoystick();
    EXPECT_NEAR(Rollrate, target, 1e-5f) << x;
    EXPECT_NEAR(KnueppelQuer, target / 0.05f * 10, 1e-3f) << x;
  }
  // Stalled or in a spin entry the ailerons do nothing; below 4 m/s the stick does nothing.
  for (int c = 0; c < 3; ++c) {
    Ueberzogen = c == 0;
    Trudelphase = c == 1 ? 1 : 0;
    Fahrt = c == 2 ? 4.0f : 30.0f;
    Rollrate = 0.02f;
    stick(1000, 0);
    VerarbeiteJoystick();
    EXPECT_EQ(Rollrate, 0.02f) << c;
  }
}

TEST_F(Controls, StickElevator) {
  withJoystick(1);
  const float up = (12 - 2 + 4) / kGrad;
  const float down = (1 + 12) / kGrad;
  const float full = 0.93f * 0.93f;  // 1000 less the dead zone, squared: characteristic k(9)
  struct Case {
    int32_t y;
    float hoehenruder, rest, laengs;
    uint8_t aktiv;
  };
  const Case cases[] = {
      {70, 0, 1, 0, 0},
      {-70, 0, 1, 0, 0},
      {570, up * 0.25f, 0.75f, -2, 1},   // round(2.5) = 2: k = 1
      {-570, -down * 0.25f, 0.75f, 2, 1},
      {1000, up * full * 0.88f, 1 - full, -full * 8, 1},
      {-1000, -down * full * 0.88f, 1 - full, full * 8, 1},
  };
  for (const Case& c : cases) {
    Hoehenruder = 0.1f;
    stick(0, c.y);
    VerarbeiteJoystick();
    EXPECT_NEAR(Hoehenruder, c.hoehenruder, 1e-6f) << c.y;
    EXPECT_NEAR(Knueppelrest, c.rest, 1e-6f) << c.y;
    EXPECT_NEAR(KnueppelLaengs, c.laengs, 1e-4f) << c.y;
    EXPECT_EQ(HoehenruderAktiv, c.aktiv) << c.y;
  }
  // Inside the dead zone the elevator is exactly neutral.
  stick(0, 50);
  VerarbeiteJoystick();
  EXPECT_EQ(Hoehenruder, 0.0f);
}

TEST_F(Controls, StickCentreIsSubtracted) {
  withJoystick(1);
  JoystickMitteX = 100;
  stick(170, 0);  // 70 from the centre: dead zone
  VerarbeiteJoystick();
  EXPECT_EQ(QuerruderAktiv, 0);
  EXPECT_EQ(JoystickX, 70);
}

TEST_F(Controls, StickAdverseYawOnlyWithoutAutokoordination) {
  withJoystick(2);
  ASSERT_EQ(Autokoordination, 0);
  Wendemomentfaktor = 50;
  stick(1000, 0);
  for (int i = 0; i < 300; ++i) VerarbeiteJoystick();
  // 0.7 * SeitenruderMax * q * factor / 100 * 300 / mass * max(0.6, |Ca|)
  EXPECT_NEAR(Wendemoment, 0.7f * 10 / kGrad * 0.93f * 0.5f, 1e-5f);
  EXPECT_EQ(WendemomentAktiv, 1);
  // A tiny adverse yaw is exactly 0.
  stick(0, 0);
  for (int i = 0; i < 300; ++i) VerarbeiteJoystick();
  EXPECT_EQ(Wendemoment, 0.0f);
  EXPECT_EQ(WendemomentAktiv, 0);
}

// With Autokoordination no stick, key or pedal input makes adverse yaw or rudder roll.
TEST_F(Controls, AutokoordinationBlocksAdverseYawAndRudderRoll) {
  withJoystick(2);
  Autokoordination = 1;
  Schiebewinkel = 0.1f;
  fake_.devices[0].position.r = raw(-1000);
  stick(1000, 0);
  for (int i = 0; i < 50; ++i) {
    VerarbeiteJoystick();
    RolleLinks();
    RolleRechts();
    TreteSeitenruderLinks();
    TreteSeitenruderRechts();
  }
  EXPECT_EQ(Wendemoment, 0.0f);
  EXPECT_EQ(Seitenruderrollen, 0.0f);
  EXPECT_EQ(WendemomentAktiv, 0);
  EXPECT_EQ(SeitenruderrollenAktiv, 0);
}

// Buttons pan the view and keep the stick from flying the glider.
TEST_F(Controls, ButtonOnePansTheViewInsteadOfFlying) {
  withJoystick(1);
  Cockpitansicht = 1;
  fake_.devices[0].position.buttons = 1;
  stick(-1000, 1000);  // left and back
  Rollrate = 0.01f;
  VerarbeiteJoystick();
  EXPECT_EQ(Rollrate, 0.01f);
  EXPECT_FLOAT_EQ(KopfwinkelGier, kS);
  EXPECT_FLOAT_EQ(Kopfwinkel, kS);
  EXPECT_EQ(GeraeuschFahrt, 9999.0f);
  // The head stops at 150 degrees of yaw and 75 degrees of pitch; forward it reaches -15.
  for (int i = 0; i < 40; ++i) VerarbeiteJoystick();
  EXPECT_NEAR(KopfwinkelGier, 30 * kS, 1e-4f);
  EXPECT_NEAR(Kopfwinkel, 15 * kS, 1e-4f);
  stick(1000, -1000);
  for (int i = 0; i < 80; ++i) VerarbeiteJoystick();
  EXPECT_NEAR(KopfwinkelGier, -30 * kS, 1e-4f);
  EXPECT_NEAR(Kopfwinkel, -3 * kS, 1e-4f);
  // Outside, the camera turns; a small deflection does nothing.
  Cockpitansicht = 0;
  Orbitansicht = 1;
  stick(-1000, 1000);
  VerarbeiteJoystick();
  EXPECT_FLOAT_EQ(KameraAzimut, -kS);
  EXPECT_FLOAT_EQ(KameraElevation, -kS);
  stick(500, 500);
  VerarbeiteJoystick();
  EXPECT_FLOAT_EQ(KameraAzimut, -kS);
  // Button 2 marks the flight sounds for recomputing, every frame it is held.
  fake_.devices[0].position.buttons = 2;
  GeraeuschFahrt = 20;
  VerarbeiteJoystick();
  EXPECT_EQ(GeraeuschFahrt, 9999.0f);
}

// The hat: 8 directions x cockpit head, orbit camera and free camera.
TEST_F(Controls, HatPansHeadAndCamera) {
  struct Case {
    int32_t hat;
    int nick, gier;  // head steps: pitch up +, yaw left +
  };
  const Case cases[] = {{0, 1, 0},     {4500, 1, -1}, {9000, 0, -1}, {13500, -1, -1},
                        {18000, -1, 0}, {22500, -1, 1}, {27000, 0, 1}, {31500, 1, 1}};
  for (const Case& c : cases) {
    for (int view = 0; view < 3; ++view) {
      Cockpitansicht = view == 0;
      FreieKamera = view == 2;
      Orbitansicht = view == 1;
      Kopfwinkel = KopfwinkelGier = KameraAzimut = KameraElevation = 0;
      JoystickHat = c.hat;
      SchwenkeBlickMitHat();
      if (view == 0) {
        EXPECT_FLOAT_EQ(Kopfwinkel, c.nick * kS) << c.hat;
        EXPECT_FLOAT_EQ(KopfwinkelGier, c.gier * kS) << c.hat;
        EXPECT_EQ(KameraAzimut, 0.0f);
      } else {
        const float sign = view == 1 ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(KameraElevation, -sign * c.nick * kS) << c.hat << " view " << view;
        EXPECT_FLOAT_EQ(KameraAzimut, sign * c.gier * kS) << c.hat << " view " << view;
        EXPECT_EQ(Kopfwinkel, 0.0f);
      }
    }
  }
}

TEST_F(Controls, HatLimitsAndSpecialViews) {
  Cockpitansicht = 1;
  // Straight down stops 10 degrees below the neutral pitch, a diagonal at -10 degrees.
  KopfwinkelNeutral = -4 * kS;
  JoystickHat = 18000;
  for (int i = 0; i < 20; ++i) SchwenkeBlickMitHat();
  EXPECT_NEAR(Kopfwinkel, -6 * kS, 1e-4f);
  Kopfwinkel = 0;
  JoystickHat = 13500;
  for (int i = 0; i < 40; ++i) SchwenkeBlickMitHat();
  EXPECT_NEAR(Kopfwinkel, -2 * kS, 1e-4f);
  EXPECT_NEAR(KopfwinkelGier, -30 * kS, 1e-4f);
  // A hat press leaves the view toward the airfield.
  Platzblick = 1;
  JoystickHat = 9000;
  SchwenkeBlickMitHat();
  EXPECT_EQ(Platzblick, 0);
  EXPECT_EQ(Cockpitansicht, 1);
  EXPECT_EQ(Orbitansicht, 1);
  // Outside, a chase camera becomes the orbit camera (only with outside views allowed).
  for (int erlaubt : {0, 1}) {
    Cockpitansicht = 0;
    Orbitansicht = 0;
    Verfolgeransicht = 1;
    AussenansichtErlaubt = erlaubt;
    SchwenkeBlickMitHat();
    EXPECT_EQ(Orbitansicht, erlaubt);
    EXPECT_EQ(Verfolgeransicht, 1 - erlaubt);
  }
}

// Keys: the roll rate reaches its limit after about Rollratenfaktor / Rollbeschleunigungsfaktor
// frames at any frame rate, 1 / 0.6 times as many with full water ballast.
TEST_F(Controls, RollKeysReachTheLimitInTheSameNumberOfFrames) {
  for (float ballast : {0.0f, 1.0f}) {
    for (float fps : {15.0f, 30.0f, 60.0f}) {
      Framerate = fps;
      MaxWasserballast = 100;
      Wasserballast = 100 * ballast;
      computeControlRates();
      Rollrate = 0;
      int frames = 0;
      while (Rollrate < RollrateMax && frames < 100) {
        RolleRechts();
        ++frames;
      }
      const int expected = ballast > 0 ? 17 : 10;
      EXPECT_NEAR(frames, expected, 1) << fps << " " << ballast;
      RolleRechts();
      EXPECT_EQ(Rollrate, RollrateMax);  // held at the limit
      EXPECT_EQ(KnueppelQuer, 12.0f);
    }
  }
  // Below 6 m/s the roll keys do nothing, the pitch keys still work.
  Fahrt = 6;
  computeControlRates();
  Rollrate = 0;
  QuerruderAktiv = 0;
  RolleLinks();
  EXPECT_EQ(Rollrate, 0.0f);
  EXPECT_EQ(QuerruderAktiv, 0);
  ZieheKnueppel();
  EXPECT_GT(Hoehenruder, 0.0f);
}

TEST_F(Controls, PitchKeys) {
  const float step = 0.5f * Hoehenruderschritt;
  ZieheKnueppel();
  EXPECT_FLOAT_EQ(Hoehenruder, step);
  EXPECT_EQ(HoehenruderAktiv, 1);
  EXPECT_EQ(KnueppelLaengs, -15.0f);
  EXPECT_NEAR(Knueppelrest, 1 - step / HoehenruderMax, 1e-6f);
  for (int i = 0; i < 200; ++i) ZieheKnueppel();
  EXPECT_EQ(Hoehenruder, HoehenruderMax);
  EXPECT_EQ(Knueppelrest, 0.0f);
  // On the rope the elevator is softened: at 25 frames a second a frame adds a step and keeps 0.8
  // of it. Held for the same time at any frame rate, the key gives the same elevator.
  Ausgeklinkt = 0;
  for (const auto& [rate, faktor] : {std::pair{25.0f, 0.8f}, std::pair{100.0f, 0.9457416f}}) {
    SCOPED_TRACE(rate);
    Framerate = rate;
    computeControlRates();
    Hoehenruder = HoehenruderMax;
    ZieheKnueppel();
    EXPECT_FLOAT_EQ(Hoehenruder, faktor * HoehenruderMax);
  }
  const auto gehalten = [](float rate, float sekunden) {
    Framerate = rate;
    computeControlRates();
    Hoehenruder = 0;
    for (int i = 0; i < std::lround(sekunden * rate); ++i) ZieheKnueppel();
    return Hoehenruder;
  };
  Framerate = 25;
  computeControlRates();
  const float vierSchritte = 4 * 0.5f * Hoehenruderschritt;
  EXPECT_FLOAT_EQ(gehalten(25, 0.04f), 0.8f * vierSchritte / 4);
  EXPECT_NEAR(gehalten(25, 2), vierSchritte, 1e-3f * vierSchritte) << "settles at four steps";
  for (const float sekunden : {0.2f, 1.0f}) {
    const float langsam = gehalten(25, sekunden);
    EXPECT_NEAR(gehalten(200, sekunden), langsam, 1e-3f * langsam) << sekunden << " s";
  }
  Framerate = 30;
  computeControlRates();
  for (int i = 0; i < 400; ++i) DrueckeKnueppel();
  EXPECT_EQ(Hoehenruder, -HoehenruderMax);
  EXPECT_EQ(KnueppelLaengs, 15.0f);
  // Stalled, the keys move at Nickratenfaktor per second.
  Ueberzogen = 1;
  computeControlRates();
  Hoehenruder = 0;
  DrueckeKnueppel();
  EXPECT_FLOAT_EQ(Hoehenruder, -0.5f * 0.3f / 30);
}

// Rolling left makes 0.5 / 0.6 of the adverse yaw of rolling right at the same roll rate.
TEST_F(Controls, RollKeyAdverseYaw) {
  Autokoordination = 0;
  Seitenruderschritt = 1.0f;  // a step large enough to reach the target in one frame
  Rollrate = RollrateMax;
  RolleRechts();
  const float rechts = Wendemoment;
  Wendemoment = 0;
  Rollrate = -RollrateMax;
  RolleLinks();
  const float links = Wendemoment;
  EXPECT_FLOAT_EQ(rechts, 0.6f * RollrateMax * RollrateMax);
  EXPECT_FLOAT_EQ(links, -0.5f * RollrateMax * RollrateMax);
  EXPECT_EQ(WendemomentAktiv, 1);
}

TEST_F(Controls, RudderKeys) {
  TreteSeitenruderLinks();
  EXPECT_FLOAT_EQ(Seitenruder, Seitenruderschritt);
  EXPECT_EQ(SeitenruderAktiv, 1);
  for (int i = 0; i < 100; ++i) TreteSeitenruderLinks();
  EXPECT_EQ(Seitenruder, SeitenruderMax);
  for (int i = 0; i < 200; ++i) TreteSeitenruderRechts();
  EXPECT_EQ(Seitenruder, -SeitenruderMax);
  // Slower below 25 m/s.
  Seitenruder = 0;
  Fahrt = 12.5f;
  TreteSeitenruderLinks();
  EXPECT_FLOAT_EQ(Seitenruder, Seitenruderschritt / 2);
  // Rudder roll grows by one step per call and stops growing at its limit; a zero step (no
  // rudder at 0 m/s) must return at once.
  Autokoordination = 0;
  Fahrt = 0;
  Seitenruder = 0;
  TreteSeitenruderLinks();
  EXPECT_EQ(Seitenruderrollen, 0.0f);
  EXPECT_EQ(SeitenruderrollenAktiv, 1);
  Seitenruder = SeitenruderMax;
  TreteSeitenruderLinks();
  const float r = SeitenruderMax * Rollbeschleunigung / 180;
  EXPECT_FLOAT_EQ(Seitenruderrollen, -r);
  for (int i = 0; i < 10000; ++i) TreteSeitenruderLinks();
  EXPECT_GE(std::fabs(Seitenruderrollen), 1.0f / 30 / 32);
  EXPECT_LT(std::fabs(Seitenruderrollen), 1.0f / 30 / 32 + r);
}

// Pedals: sensitivity and sign, snap to the target, no overshoot beyond one step.
TEST_F(Controls, RudderPedals) {
  withJoystick(2);
  struct Case {
    int32_t ruder;
    float empfindlichkeit;
    float target;
  };
  const Case cases[] = {{1000, 1.0f, -10 / kGrad},  // positive axis: right rudder
                        {-1000, 1.0f, 10 / kGrad},
                        {-500, 0.5f, 2.5f / kGrad},
                        {0, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    fake_.devices[0].position.r = raw(c.ruder);
    SeitenruderEmpfindlichkeit = c.empfindlichkeit;
    Seitenruder = c.target > 0 ? -2 / kGrad : 2 / kGrad;
    Pedalgeschwindigkeit = 0;
    const float start = Seitenruder;
    float furthest = 0;
    int frames = 0;
    while ((Seitenruder != c.target || Pedalgeschwindigkeit != 0) && frames < 500) {
      VerarbeiteJoystick();
      furthest = std::max(furthest, (Seitenruder - c.target) * (c.target > start ? 1 : -1));
      ++frames;
    }
    EXPECT_EQ(Seitenruder, c.target) << c.ruder;  // exactly, after the snap
    EXPECT_LT(frames, 500);
    EXPECT_LE(furthest, Seitenruderschritt + 1e-6f) << c.ruder;
    EXPECT_EQ(SeitenruderAktiv, 1);
  }
  // The autopilot holds the pedals neutral.
  Autopilot = 1;
  fake_.devices[0].position.r = raw(1000);
  for (int i = 0; i < 200; ++i) VerarbeiteJoystick();
  EXPECT_EQ(Seitenruder, 0.0f);
  // Without a rudder device (Eingabegeraet 1) the pedals are not used.
  Autopilot = 0;
  Eingabegeraet = 1;
  for (int i = 0; i < 50; ++i) VerarbeiteJoystick();
  EXPECT_EQ(Seitenruder, 0.0f);
}

TEST_F(Controls, PedalRudderRollIsOneStepPerFrame) {
  withJoystick(2);
  Autokoordination = 0;
  fake_.devices[0].position.r = raw(-1000);
  Schiebewinkel = 0;  // r = 0: nothing to add, and no endless loop
  VerarbeiteJoystick();
  EXPECT_EQ(Seitenruderrollen, 0.0f);
  EXPECT_EQ(SeitenruderrollenAktiv, 1);
  Schiebewinkel = 0.2f;
  VerarbeiteJoystick();
  const float r = std::fabs(std::sin(0.2f)) * 1.0f / 30 / 2000;
  EXPECT_FLOAT_EQ(Seitenruderrollen, -r);
}

// The throttle axis as airbrake lever, only with BremsklappenAufGashebel.
TEST_F(Controls, AirbrakeLever) {
  withJoystick(1);
  BremsklappenMax = 0.04f;
  struct Case {
    int32_t gas;
    float before, after;
  };
  const Case cases[] = {
      {-1000, 0.02f, 0.0f},       {1000, 0.0f, 0.04f},  {100, 0.013f, 0.013f},
      {-100, 0.013f, 0.013f},     {-920, 0.02f, 0.0f},  // 4 %: retracted
      {920, 0.0f, 0.04f},         // 96 %: fully out
      {200, 0.0f, 0.6f * 0.04f},
  };
  for (uint8_t lever : {0, 1}) {
    BremsklappenAufGashebel = lever;
    for (const Case& c : cases) {
      Bremsklappen = c.before;
      fake_.devices[0].position.z = raw(c.gas);
      VerarbeiteJoystick();
      EXPECT_FLOAT_EQ(Bremsklappen, lever ? c.after : c.before) << c.gas;
      if (lever && std::abs(c.gas) > 100) {
        EXPECT_EQ(BremsklappenVoll, c.after >= 0.04f ? 1 : 0) << c.gas;
      }
    }
  }
}

TEST_F(Controls, RudderAndAdverseYawReturn) {
  struct Case {
    uint8_t seitenruderAktiv, wendemomentAktiv;
    float seitenruder, wendemoment;
  };
  const float f1 = 1 - 1 / 30.0f, f2 = 1 - 2 / 30.0f;
  const Case cases[] = {{0, 0, 0.1f * f1, 0.1f * f1},
                        {1, 0, 0.1f, 0.1f * f2},
                        {0, 1, 0.1f * f2, 0.1f},
                        {1, 1, 0.1f, 0.1f}};
  for (const Case& c : cases) {
    Seitenruder = Wendemoment = 0.1f;
    SeitenruderAktiv = c.seitenruderAktiv;
    WendemomentAktiv = c.wendemomentAktiv;
    StelleSeitenruderZurueck();
    EXPECT_FLOAT_EQ(Seitenruder, c.seitenruder);
    EXPECT_FLOAT_EQ(Wendemoment, c.wendemoment);
  }
  // Below 0.001 exactly 0.
  SeitenruderAktiv = WendemomentAktiv = 0;
  Seitenruder = 0.0009f;
  Wendemoment = -0.0009f;
  StelleSeitenruderZurueck();
  EXPECT_EQ(Seitenruder, 0.0f);
  EXPECT_EQ(Wendemoment, 0.0f);
  // Rudder pedals in use keep the rudder.
  JoystickAktiv = 1;
  Eingabegeraet = 2;
  Seitenruder = 0.1f;
  StelleSeitenruderZurueck();
  EXPECT_EQ(Seitenruder, 0.1f);
}

TEST_F(Controls, AileronReturnAndSpiralStability) {
  Rollrate = 0.05f;
  KnueppelQuer = 12;
  Seitenruderrollen = 0.02f;
  StelleQuerruderZurueck();
  EXPECT_FLOAT_EQ(Rollrate, 0.05f * (1 - 3 / 30.0f));
  EXPECT_EQ(KnueppelQuer, 0.0f);
  // Halved per frame at 25 frames a second.
  EXPECT_FLOAT_EQ(Seitenruderrollen, 0.02f * std::pow(0.5f, 25 / 30.0f));
  Rollrate = 0.1f / 256 * 25 / 30;
  StelleQuerruderZurueck();
  EXPECT_EQ(Rollrate, 0.0f);
  // An active aileron and a spin leave the roll rate alone.
  QuerruderAktiv = 1;
  Rollrate = 0.05f;
  StelleQuerruderZurueck();
  EXPECT_EQ(Rollrate, 0.05f);
  QuerruderAktiv = 0;
  ImTrudeln = 1;
  StelleQuerruderZurueck();
  EXPECT_EQ(Rollrate, 0.05f);
  ImTrudeln = 0;

  // Spiral stability by bank (Spiralkosinus = cos 0.5): steep banks steepen, shallow ones flatten,
  // between the bands nothing.
  struct Case {
    float bank, pitch;
    int sign;  // of Spiralneigung
  };
  const Case cases[] = {{1.0f, 0, 1},   {-1.0f, 0, -1}, {0.2f, 0, -1}, {-0.2f, 0, 1},
                        {0.52f, 0, 0},  {0.0f, 0, 0},   {2.0f, 0, 1},  {0.2f, 3.0f, -1}};
  for (const Case& c : cases) {
    Schraeglage = c.bank;
    Nickwinkel = c.pitch;
    AmBoden = 1;
    StelleQuerruderZurueck();
    const int s = Spiralneigung > 0 ? 1 : (Spiralneigung < 0 ? -1 : 0);
    EXPECT_EQ(s, c.sign) << c.bank << " " << c.pitch;
  }
  Schraeglage = 1.0f;
  Nickwinkel = 0;
  StelleQuerruderZurueck();
  EXPECT_FLOAT_EQ(Spiralneigung, 1 / 30.0f / 20);
  // A bank that is all but level becomes exactly level in the air.
  AmBoden = 0;
  Schraeglage = 1e-5f;
  StelleQuerruderZurueck();
  EXPECT_EQ(Schraeglage, 0.0f);
}

TEST_F(Controls, ElevatorReturn) {
  const float s = Hoehenruderschritt;
  Hoehenruder = 3 * s;
  StelleHoehenruderZurueck();
  EXPECT_FLOAT_EQ(Hoehenruder, 2.5f * s);
  EXPECT_FLOAT_EQ(KnueppelLaengs, -2.5f * s / HoehenruderMax * 15);
  // A 64th per frame at 25 frames a second below the step of 25 frames a second (1.2 s at 30).
  Hoehenruder = -1.1f * s;
  StelleHoehenruderZurueck();
  EXPECT_FLOAT_EQ(Hoehenruder, -1.1f * s * std::pow(63 / 64.0f, 25 / 30.0f));
  Hoehenruder = 1.1f * s / 16;
  StelleHoehenruderZurueck();
  EXPECT_EQ(Hoehenruder, 0.0f);
  // It always ends exactly at 0.
  Hoehenruder = -HoehenruderMax;
  int calls = 0;
  while (Hoehenruder != 0 && calls < 1000) {
    StelleHoehenruderZurueck();
    ++calls;
  }
  EXPECT_EQ(Hoehenruder, 0.0f);
  HoehenruderAktiv = 1;
  Hoehenruder = 0.1f;
  StelleHoehenruderZurueck();
  EXPECT_EQ(Hoehenruder, 0.1f);
}

// The controls left alone run down in the same time at any frame rate, as at 25 frames a second:
// the rudder roll, a roll rate and the elevator, and a bank of one small roll step is kept.
TEST_F(Controls, ReturnsRunDownInTheSameTimeAtAnyFrameRate) {
  struct Gemessen {
    float rollen = 0;    // rudder roll left after 0.2 s, share of its start
    float rollrate = 0;  // s until a roll rate of 0.03 rad/s is 0
    float ruder = 0;     // s until an elevator of 0.6 steps at 25 frames a second is 0
    float bank = 0;      // bank kept after one roll step of 0.02 rad/s, rad/s
  };
  const auto miss = [](float rate) {
    Framerate = rate;
    computeControlRates();
    const float sub = 1 / rate;
    AmBoden = 0;
    Gemessen g;
    Seitenruderrollen = 0.02f * sub;
    for (int i = 0; i < std::lround(0.2f * rate); ++i) StelleQuerruderZurueck();
    g.rollen = Seitenruderrollen / (0.02f * sub);
    Rollrate = 0.03f * sub;
    int n = 0;
    for (; Rollrate != 0 && n < 1000; ++n) StelleQuerruderZurueck();
    g.rollrate = static_cast<float>(n) * sub;
    Hoehenruder = 0.6f * HoehenruderMax / 25;
    for (n = 0; Hoehenruder != 0 && n < 10000; ++n) StelleHoehenruderZurueck();
    g.ruder = static_cast<float>(n) * sub;
    Schraeglage = 0.02f * sub;
    StelleQuerruderZurueck();
    g.bank = Schraeglage * rate;
    return g;
  };
  const Gemessen bei25 = miss(25);
  EXPECT_FLOAT_EQ(bei25.rollen, 1 / 32.0f);
  EXPECT_GT(bei25.rollrate, 0.1f);
  EXPECT_GT(bei25.ruder, 1.0f);
  EXPECT_FLOAT_EQ(bei25.bank, 0.02f);
  for (float rate : {30.0f, 60.0f, 150.0f}) {
    SCOPED_TRACE(rate);
    const Gemessen g = miss(rate);
    EXPECT_NEAR(g.rollen, bei25.rollen, 0.01f * bei25.rollen);
    EXPECT_NEAR(g.rollrate, bei25.rollrate, 0.05f);
    EXPECT_NEAR(g.ruder, bei25.ruder, 0.05f * bei25.ruder);
    EXPECT_FLOAT_EQ(g.bank, 0.02f);
  }
}

TEST_F(Controls, StartValues) {
  Rollrate = 1;
  Knueppelrest = 0;
  Autokoordination = 0;
  TotzoneX = 5;
  SetzeSteuerungZurueck();
  EXPECT_EQ(Rollrate, 0.0f);
  EXPECT_EQ(Knueppelrest, 1.0f);
  EXPECT_EQ(Autokoordination, 1);
  EXPECT_EQ(TotzoneX, 70);
  EXPECT_EQ(TotzoneY, 70);
  EXPECT_EQ(TotzoneGas, 100);
  EXPECT_EQ(AchsbereichX, 1000);
  EXPECT_EQ(AchsbereichRuder, 1000);
}

}  // namespace
