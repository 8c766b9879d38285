// A run left in the air: the demo's air start flies and the test returns without the end of the
// run. What the run still holds (its window, renderer, buffers, fonts, sounds) is destroyed with
// the program's static objects at exit, and the process must exit cleanly: a heap fault there
// fails the test program.
#include <gtest/gtest.h>
#include <malloc.h>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"

namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second

TEST(UnfinishedRunE2ETest, AnAirStartLeftInTheAirExitsCleanly) {
  // Freed blocks are overwritten at once, so a use after free at exit shows every time.
  mallopt(M_PERTURB, 0xA5);
  kxtest::TempInstallation inst;
  std::string fehler;
  SetupType s = kx::demo::demoAirStartSettings();
  s.MaxFramerate = 0;  // the frame cap would wait on the fake clock
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  for (int k = 0; k < 5 * 25; ++k) {
    fake.clock.now += kBildUs;
    ASSERT_FALSE(AppIdle());
  }
  EXPECT_EQ(Bruch, 0);
  EXPECT_EQ(LaufZuEnde, 0);
}

}  // namespace
