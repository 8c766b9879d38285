// A run left in the air: the demo's air start flies and the test returns without the end of the
// run. What the run still holds (its window, renderer, buffers, fonts, sounds) is destroyed with
// the program's static objects at exit, and the process must exit cleanly: a heap fault there
// fails the test program (ctest runs it with the C library set to show one every time).
#include <gtest/gtest.h>

#include <filesystem>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"

namespace {

class UnfinishedRunE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fehler;
    SetupType s = kx::demo::demoAirStartSettings();
    s.MaxFramerate = 0;  // the frame cap would wait on the fake clock
    ASSERT_TRUE(kx::demo::generateDemoInstallation(inst_.root(), s, fehler)) << fehler;
  }

  // The start-up and `sekunden` of flight.
  void Fliege(int sekunden) {
    SetzeVariablenZurueck();
    FormCreate();
    kxtest::Pilot(fake_).frames(sekunden * 25);
    EXPECT_EQ(Bruch, 0);
    EXPECT_EQ(LaufZuEnde, 0);
  }

  kxtest::TempInstallation inst_;
  kxtest::FakeServices fake_;
};

TEST_F(UnfinishedRunE2ETest, AnAirStartLeftInTheAirExitsCleanly) { Fliege(5); }

// The first run ends as a pilot ends it; the second is left in the air.
TEST_F(UnfinishedRunE2ETest, ASecondRunLeftInTheAirAfterAWholeOneExitsCleanly) {
  Fliege(2);
  ASSERT_TRUE(kxtest::Pilot(fake_).close());
  EXPECT_TRUE(std::filesystem::exists(inst_.daten() / "Allgemeines" / "results.txt"));
  Fliege(2);
}

}  // namespace
