// The debriefing's documentation forms: every cross box and every photo frame has a caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "DemoInstallation.h"
#include "Pictures.h"

namespace fs = std::filesystem;

namespace {

// Dark pixels (text) in the box x0..x1 x y0..y1 of the picture.
int dark(const kx::kit::Picture& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += kx::kit::greenOf(p.image.at(x, y)) < 170;
  return n;
}

}  // namespace

TEST(DemoDebrief, CrossBoxesAndPhotoFramesHaveCaptions) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_debrief_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string error;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, error)) << error;
  const fs::path general = root / "Daten" / "Allgemeines";
  for (const char* suffix : {"", "_e", "_f"}) {
    const auto confirmation = kx::kit::readJpeg(general / (std::string("Flugbestaetigung") + suffix + ".JPG"));
    const auto photos = kx::kit::readJpeg(general / (std::string("Fotodokumentation") + suffix + ".JPG"));
    ASSERT_TRUE(confirmation.ok() && photos.ok()) << suffix;
    // Under each box of the aircraft class and task rows.
    for (const auto& [x, y] : {std::pair{192, 311}, {369, 311}, {538, 312}, {715, 312}, {160, 389}, {326, 387},
                               {437, 388}, {586, 387}, {576, 936}, {207, 907}}) {
      EXPECT_GT(dark(confirmation, x - 20, y + 16, x + 20, y + 27), 10) << suffix << " box " << x << "," << y;
    }
    // Above each photo frame (lower-left corners).
    for (const auto& [x, y] : {std::pair{66, 633}, {418, 632}, {68, 922}, {421, 921}}) {
      EXPECT_GT(dark(photos, x, y - 276, x + 40, y - 266), 10) << suffix << " frame " << x << "," << y;
    }
  }
  fs::remove_all(root);
}
