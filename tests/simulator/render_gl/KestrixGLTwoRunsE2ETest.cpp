// Kestrix_GL twice in one process, each run its whole start-up, a short flight from the cockpit and
// the end of the run: the second run draws the same cockpit view as the first (textures, models,
// render state and caches start anew, whatever the first run's context left in the tables).
// With KX_FRAME_DIR set the two pictures are written there as BMP files.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoInstallation.h"
#include "GLBild.h"
#include "GanzerLauf.h"
#include "GLRueckpuffer.h"
#include "Paths.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;
// Start-up, Space, a second of flight, then the picture of the cockpit view.
kx::kit::Buffer Fliege() {
  return kxtest::FliegeGanzenLauf({6, 2, 25}, [] {
    EXPECT_EQ(Cockpitansicht, 1);
    BereiteBildVorGL();
    return LiesRueckpuffer();
  });
}

int Kanal(kx::kit::Pixel a, kx::kit::Pixel b) {
  return std::max({std::abs(kx::kit::redOf(a) - kx::kit::redOf(b)), std::abs(kx::kit::greenOf(a) - kx::kit::greenOf(b)),
                   std::abs(kx::kit::blueOf(a) - kx::kit::blueOf(b))});
}

TEST(KestrixGLTwoRunsE2ETest, ASecondRunInOneProcessDrawsTheCockpitViewTheFirstDrew) {
  const fs::path root = fs::temp_directory_path() / ("kx_gl_zwei_laeufe_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string fehler;
  SetupType s = kx::demo::demoAirStartSettings();
  s.MaxFramerate = 0;  // the frame cap would wait on the fake clock
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, s, fehler)) << fehler;
  kx::files::setInstallationRoot(root);
  kx::files::clearPathCache();

  const kx::kit::Buffer erster = Fliege();
  const kx::kit::Buffer zweiter = Fliege();
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
    kx::kit::writeBmp(fs::path(ordner) / "two_runs_gl_1.bmp", erster);
    kx::kit::writeBmp(fs::path(ordner) / "two_runs_gl_2.bmp", zweiter);
  }
  ASSERT_GT(erster.width(), 0);
  ASSERT_EQ(erster.width(), zweiter.width());
  ASSERT_EQ(erster.height(), zweiter.height());
  const int w = erster.width(), h = erster.height();
  // The first run's view is a cockpit view: sky above the nose, and the panel's dark grey (about
  // 51, 55, 61) between the instruments in the lower middle of the picture.
  const kx::kit::Pixel himmel = erster.at(w / 2, 4);
  EXPECT_GT(kx::kit::blueOf(himmel), kx::kit::redOf(himmel) + 10) << std::hex << himmel;
  int grau = 0, flaeche = 0;
  for (int y = h * 6 / 10; y < h * 9 / 10; ++y)
    for (int x = w * 3 / 10; x < w * 7 / 10; ++x, ++flaeche)
      grau += Kanal(erster.at(x, y), kx::kit::rgb(51, 55, 61)) <= 12;
  EXPECT_GT(grau, flaeche / 4);
  // The same flight on the same rasteriser: the same picture, every pixel within 2 per channel
  // (rounding of the fog).
  int anders = 0, groesste = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int d = Kanal(erster.at(x, y), zweiter.at(x, y));
      groesste = std::max(groesste, d);
      anders += d > 2;
    }
  EXPECT_EQ(anders, 0) << "largest difference " << groesste;
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
