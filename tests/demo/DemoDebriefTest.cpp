// The debriefing's documentation forms: every cross box and every photo frame has a caption and no
// label runs into a box; the high-score list holds only flights that went in; the task map's
// airfield names stay clear of the start marker the track plot draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <unistd.h>

#include "DemoInstallation.h"
#include "DemoLandscape.h"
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

TEST(DemoDebrief, FormsAndHighScoreList) {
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
    // Inside and just around each box no label: the task length's label, beside the Orientation
    // box, stands over its entry line.
    for (const auto& [x, y] : {std::pair{192, 311}, {369, 311}, {538, 312}, {715, 312}, {160, 389}, {326, 387},
                               {437, 388}, {586, 387}, {576, 936}, {207, 907}}) {
      EXPECT_EQ(dark(confirmation, x - 6, y - 1, x + 6, y + 10), 0) << suffix << " in box " << x << "," << y;
      EXPECT_EQ(dark(confirmation, x + 10, y - 3, x + 13, y + 12), 0) << suffix << " right of box " << x << "," << y;
      EXPECT_EQ(dark(confirmation, x - 13, y - 3, x - 10, y + 12), 0) << suffix << " left of box " << x << "," << y;
    }
    EXPECT_GT(dark(confirmation, 620, 362, 680, 378), 10) << suffix << " task length label";
    // Above each photo frame (lower-left corners).
    for (const auto& [x, y] : {std::pair{66, 633}, {418, 632}, {68, 922}, {421, 921}}) {
      EXPECT_GT(dark(photos, x, y - 276, x + 40, y - 266), 10) << suffix << " frame " << x << "," << y;
    }
  }
  // The high-score list holds flights that went in: points above 0, in descending order.
  std::ifstream list(general / "Highscore.txt", std::ios::binary);
  std::string line;
  int previous = INT32_MAX, lines = 0;
  while (std::getline(list, line)) {
    const size_t end = line.find_last_not_of(" \r");
    const int points = std::atoi(line.substr(line.find_last_of(' ', end) + 1).c_str());
    EXPECT_GT(points, 0) << line;
    EXPECT_LE(points, previous) << line;
    previous = points;
    ++lines;
  }
  EXPECT_GE(lines, 4);
  fs::remove_all(root);
}

// The track plot marks the start with white discs of radius 12 (and their frame of up to 12
// pixels) at the start point, a runway end of the home airfield: no pixel of an airfield's name lies
// there, at either end of any runway.
TEST(DemoDebrief, AirfieldNamesStayClearOfTheStartDisc) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_debrief_map_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string error;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, error)) << error;
  kx::kit::Picture map;
  for (const auto& e : fs::recursive_directory_iterator(root / "Daten"))
    if (e.path().filename().string().ends_with("Karte.PCX")) map = kx::kit::readPcx(e.path());
  ASSERT_TRUE(map.ok());
  const double mx = kx::demo::kLandscapeWidth / map.image.width(), my = kx::demo::kLandscapeHeight / map.image.height();
  for (const kx::demo::DemoAirfield& a : kx::demo::kDemoAirfields) {
    const double x = a.x / mx, y = a.y / my, r = a.heading / 57.3;
    const double dx = std::sin(r) * a.length / 2 / mx, dy = -std::cos(r) * a.length / 2 / my;
    int imKreis = 0;
    for (const double s : {-1.0, 1.0}) {
      const double ex = x + s * dx, ey = y + s * dy;
      for (int py = int(ey) - 13; py <= int(ey) + 13; ++py)
        for (int px = int(ex) - 13; px <= int(ex) + 13; ++px) {
          if (std::hypot(px - ex, py - ey) > 12.5) continue;
          if (std::abs(std::hypot(px - x, py - y) - 14) < 1.5) continue;  // the airfield's circle
          const kx::kit::Pixel p = map.image.at(px, py);
          imKreis += kx::kit::blueOf(p) > 120 && kx::kit::redOf(p) < 80 && kx::kit::greenOf(p) < 80;
        }
    }
    EXPECT_EQ(imKreis, 0) << a.name;
  }
  fs::remove_all(root);
}
