// Two whole runs in one process, each its start-up, a short flight and the end of the run: the
// second ends as the first did, with its track and result files written, and draws what the first
// drew.
#include <gtest/gtest.h>

#include <filesystem>

#include "Buffer.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "GanzerLauf.h"
#include "Pictures.h"
#include "SettingsFixture.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;
// The page of the last frame before the close: the cockpit view after the same frames, the same
// keys and the same clock in every run.
kx::kit::Buffer Seite() {
  const kx::kit::Buffer* b = kx::kit::bufferByHandle(Bildschirmpuffer);
  return b ? *b : kx::kit::Buffer{};
}

TEST(TwoRunsE2ETest, ASecondRunInOneProcessEndsAndDrawsAsTheFirstDid) {
  kxtest::TempInstallation inst;
  std::string fehler;
  SetupType s = kx::demo::demoAirStartSettings();
  s.MaxFramerate = 0;  // the frame cap would wait on the fake clock
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), s, fehler)) << fehler;
  const fs::path allgemein = inst.root() / "Daten" / "Allgemeines";
  kx::kit::Buffer bilder[2];
  for (int lauf = 1; lauf <= 2; ++lauf) {
    SCOPED_TRACE(lauf);
    fs::remove(allgemein / "results.txt");
    fs::remove(allgemein / "flightpath.trs");
    bilder[lauf - 1] = kxtest::FliegeGanzenLauf({}, Seite);
    EXPECT_TRUE(fs::exists(allgemein / "results.txt"));
    EXPECT_TRUE(fs::exists(allgemein / "flightpath.trs"));
  }
  const kx::kit::Buffer &erstes = bilder[0], &zweites = bilder[1];
  ASSERT_GT(erstes.width(), 0);
  ASSERT_EQ(erstes.width(), zweites.width());
  ASSERT_EQ(erstes.height(), zweites.height());
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
    kx::kit::writeBmp(fs::path(ordner) / "two_runs_1.bmp", erstes);
    kx::kit::writeBmp(fs::path(ordner) / "two_runs_2.bmp", zweites);
  }
  // Both runs fly the same frames on the same clock: the pictures are the same to the pixel.
  int anders = 0;
  for (int y = 0; y < erstes.height(); ++y)
    for (int x = 0; x < erstes.width(); ++x) anders += erstes.at(x, y) != zweites.at(x, y);
  EXPECT_EQ(anders, 0) << "of " << erstes.width() * erstes.height() << " pixels";
}

}  // namespace
