// Space pressed at the first second of the demo's ground start, while the start-up still levels
// the wings, is kept: the flight starts on the first frame the wings are level, and the launch
// follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DemoLauf.h"
#include "Tasten.h"
#include "Variablen.h"

namespace {

bool waagerecht() { return std::fabs(Schraeglage) < 0.2f / 57.3f; }

TEST(FruehstartE2ETest, SpaceAtTheFirstSecondStartsTheFlightOnceTheWingsAreLevel) {
  kxtest::TempInstallation inst;
  std::string fehler;
  // The demo's ground start behind the winch.
  ASSERT_TRUE(kxtest::ErzeugeDemo(inst, kx::demo::demoSettings(), fehler)) << fehler;

  kxtest::DemoLauf lauf;
  kxtest::Pilot& pilot = lauf.pilot();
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
}

}  // namespace
