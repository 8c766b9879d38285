// The frame step flies the demo glider with the joystick: stick and rudder pedals bank and yaw it.
#include <gtest/gtest.h>

#include <cmath>

#include "AC.h"
#include "FakeJoysticks.h"
#include "FakeServices.h"
#include "FlightFixture.h"
#include "Joysticktools.h"
#include "Paths.h"
#include "SettingsFixture.h"
#include "Steuerung.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"

namespace {

// Raw position at which the joystick layer reads the scaled value v (-1000 .. 1000).
uint32_t raw(int32_t v) {
  // Centre 32768 plus 32.768 per unit, rounded and clamped: v = 0 gives 32768, v = -1000 gives 0,
  // and v = 1000 gives 65536, clamped to 65535.
  return static_cast<uint32_t>(std::clamp(std::nearbyint(32768.0 + v * 32.768), 0.0, 65535.0));
}

TEST(LiveControls, StickAndPedalsBankAndYawTheGliderInTheFrameStep) {
  struct Fall {
    const char* was;
    int32_t x, ruder;
    bool bank, gier;
  };
  const Fall faelle[] = {
      {"hands off", 0, 0, false, false},
      {"full right stick", 1000, 0, true, true},
      {"full right stick and pedal", 1000, 1000, true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Built inside the loop, so each case starts from a fresh installation, fake services and
    // glider.
    kxtest::TempInstallation inst;
    kxtest::FakeServices fake;
    kx::test::loadDemoGlider();
    SetzeBildschleifeZurueck();
    SetzeJoysticktoolsZurueck();
    Basisverzeichnis = kx::files::basePathWindows();
    kx::test::setUpFreeFlight(100 / 3.6f, 30);
    Trimmung = Anstellwinkel = 4 / 57.3f;
    Bildzaehler = 0;
    FramerateMesszeit = static_cast<double>(LiesMillisekunden());

    kx::input::FakeJoysticks joysticks;
    joysticks.add("Stick", 4, kx::input::kCapsZ | kx::input::kCapsR | kx::input::kCapsPov);
    useJoysticks(&joysticks);
    Eingabegeraet = 2;  // joystick with rudder pedals
    SeitenruderEmpfindlichkeit = 1;
    // The device must set up without an error text before the fake stick's positions mean
    // anything.
    ASSERT_EQ(setUpInputDevice(), "");
    joysticks.devices[0].position.x = raw(f.x);
    joysticks.devices[0].position.r = raw(f.ruder);

    const float kurs = Kurswinkel;
    // Three seconds at 30 frames per second: each frame advances the fake clock by 1'000'000 / 30
    // = 33333 ticks, and each call must report work done.
    for (int i = 0; i < 3 * 30; ++i) {
      fake.clock.now += 1'000'000 / 30;
      ASSERT_FALSE(AppIdle());
    }
    // Detached before the fake joysticks leave scope at the end of this case.
    useJoysticks(nullptr);
    // Bank must exceed 10 degrees and the heading change 2 degrees; 57.3 converts degrees to
    // radians.
    EXPECT_EQ(std::fabs(Schraeglage) > 10 / 57.3f, f.bank) << Schraeglage * 57.3f << " degrees";
    EXPECT_EQ(std::fabs(wrapAngle(Kurswinkel - kurs)) > 2 / 57.3f, f.gier)
        << wrapAngle(Kurswinkel - kurs) * 57.3f << " degrees";
    if (f.bank) {
      EXPECT_GT(Schraeglage, 0) << "right stick, right wing down";
    }
  }
}

}  // namespace
