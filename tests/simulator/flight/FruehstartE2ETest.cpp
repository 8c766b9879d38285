// Space pressed at the first second of the demo's ground start, while the start-up still levels
// the wings, is kept: the flight starts on the first frame the wings are level, and the launch
// follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "SettingsFixture.h"
#include "Steuerung.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"

namespace {

kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

bool waagerecht() { return std::fabs(Schraeglage) < 0.2f / 57.3f; }

TEST(FruehstartE2ETest, SpaceAtTheFirstSecondStartsTheFlightOnceTheWingsAreLevel) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();  // the demo's ground start behind the winch
  s.MaxFramerate = 0;  // the fake clock sets the pace
  s.Aufloesung = 1;
  s.SichtweitenFaktor = 1;
  s.SichtweiteObjekte = 1;
  s.Objektdichte = 1;
  s.AutoGenDichte1 = s.AutoGenDichte2 = 0;
  s.Grasbueschel = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  SetzeTastenZurueck();
  {
    FormCreate();
    kxtest::Pilot pilot(fake);
    pilot.frames(24);
    ASSERT_FALSE(waagerecht()) << "the start-up has the wings to level";
    pilot.frames(3, {scan::kSpace});
    EXPECT_EQ(SimulationLaeuft, 0);
    // No key more: the start comes within a frame of the wings' being level.
    const int bisWaagerecht = pilot.until(waagerecht, 25 * 20);
    ASSERT_TRUE(waagerecht());
    pilot.until([] { return SimulationLaeuft == 1; }, 1);
    EXPECT_EQ(SimulationLaeuft, 1) << "after " << bisWaagerecht << " frames of levelling";
    pilot.until([] { return Abgehoben == 1; }, 25 * 20);
    EXPECT_EQ(Abgehoben, 1) << "the winch launch follows";
    EXPECT_TRUE(pilot.close());
  }
  useFlightModelClock(nullptr);
  g_fake = nullptr;
}

}  // namespace
