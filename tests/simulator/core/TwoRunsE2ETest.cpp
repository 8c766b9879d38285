// Two whole runs in one process, each its start-up, a short flight and the end of the run: the
// second ends as the first did, with its track and result files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t kBildUs = 40'000;  // 25 frames a second

// One run: the start-up, Space, two seconds of flight, the window closed and the end of the run.
void Fliege() {
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  auto bild = [&](std::set<int> tasten = {}) {
    fake.keys.down = std::move(tasten);
    fake.clock.now += kBildUs;
    EXPECT_FALSE(AppIdle());
  };
  for (int k = 0; k < 10; ++k) bild();
  for (int k = 0; k < 3; ++k) bild({scan::kSpace});
  for (int k = 0; k < 50; ++k) bild();
  EXPECT_EQ(SimulationLaeuft, 1);
  fake.keys.close = true;
  bild();
  fake.keys.close = false;
  bool ende = false;
  for (int k = 0; k < 10 && !ende; ++k) ende = AppIdle();
  EXPECT_TRUE(ende);
  GebeAnzeigeFrei();
}

TEST(TwoRunsE2ETest, ASecondRunInOneProcessEndsAsTheFirstDid) {
  kxtest::TempInstallation inst;
  std::string fehler;
  SetupType s = kx::demo::demoAirStartSettings();
  s.MaxFramerate = 0;  // the frame cap would wait on the fake clock
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), s, fehler)) << fehler;
  const fs::path allgemein = inst.root() / "Daten" / "Allgemeines";
  for (int lauf = 1; lauf <= 2; ++lauf) {
    SCOPED_TRACE(lauf);
    fs::remove(allgemein / "results.txt");
    fs::remove(allgemein / "flightpath.trs");
    Fliege();
    EXPECT_TRUE(fs::exists(allgemein / "results.txt"));
    EXPECT_TRUE(fs::exists(allgemein / "flightpath.trs"));
  }
}

}  // namespace
