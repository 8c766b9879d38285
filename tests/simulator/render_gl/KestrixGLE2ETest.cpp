// Kestrix_GL without a usable OpenGL context: a message and a non-zero status, never a run that
// draws nothing; a run in two-window mode; and a pilot who goes to the outside view and takes a
// screenshot of the own glider. (The normal run of the program is the simulator programs'
// end-to-end test.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Pictures.h"

namespace {
namespace fs = std::filesystem;

// Key-script times and time limits, longer in the sanitizer build.
std::string ms(int value) { return std::to_string(value * KX_TEST_TIME_FACTOR); }

fs::path demoInstallation(const char* name) {
  const fs::path root = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "'";
  EXPECT_EQ(std::system(demo.c_str()), 0) << demo;
  return root;
}

TEST(KestrixGLE2ETest, NoContextMeansAMessageAndAFailureStatus) {
  const fs::path root = demoInstallation("kx_gl_e2e");
  const fs::path log = root / "stderr.txt";
  // Mesa cannot make a compatibility context of version 1.1: the context creation fails.
  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "MESA_GL_VERSION_OVERRIDE=1.1 KESTRIX_KEY_SCRIPT='28@0-60000' timeout 60 '" +
                              std::string(KX_EXE_DIR) + "/Kestrix_GL' 2> '" + log.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(WEXITSTATUS(status), 124) << "the program ran on until the timeout";
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("cannot be opened"), std::string::npos) << text.str();
  std::error_code ec;
  fs::remove_all(root, ec);
}

TEST(KestrixGLE2ETest, TwoWindowModeRunsAndEnds) {
  const fs::path root = demoInstallation("kx_gl_e2e_two");
  // The settings line of two-window mode: 1 = on.
  const fs::path settings = root / "Daten" / "KSXInfo.txt";
  std::ifstream in(settings, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  std::string text = all.str();
  const size_t mark = text.find("!2-Fenster-Modus");
  ASSERT_NE(mark, std::string::npos);
  const size_t digit = text.rfind('0', mark);
  ASSERT_NE(digit, std::string::npos);
  text[digit] = '1';
  std::ofstream(settings, std::ios::binary) << text;
  const fs::path auswahl = root / "EXE" / "Auswahl";
  std::ofstream(auswahl) << "#!/bin/sh\nexit 0\n";
  fs::permissions(auswahl, fs::perms::owner_all);

  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "KESTRIX_KEY_SCRIPT='1@" + ms(3000) + "-" + ms(3500) + ",28@" + ms(4500) + "-" + ms(5000) +
                              "' timeout " + ms(60) + " '" +
                              std::string(KX_EXE_DIR) + "/Kestrix_GL'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::error_code ec;
  fs::remove_all(root, ec);
}

TEST(KestrixGLE2ETest, FromTheOutsideViewTheScreenshotShowsTheGliderInTheMiddle) {
  const fs::path root = demoInstallation("kx_gl_e2e_aussen");
  const fs::path auswahl = root / "EXE" / "Auswahl";
  std::ofstream(auswahl) << "#!/bin/sh\nexit 0\n";
  fs::permissions(auswahl, fs::perms::owner_all);
  // Space starts the flight, F4 the orbit camera behind the glider, F held takes a screenshot; Esc
  // and Enter end the run.
  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "KESTRIX_KEY_SCRIPT='57@" + ms(4000) + "-" + ms(4500) + ",62@" + ms(4600) + "-" +
                              ms(5300) + ",33@" + ms(5500) + "-" + ms(6500) + ",1@" + ms(7000) + "-" + ms(7500) +
                              ",28@" + ms(8500) + "-" + ms(9000) + "' timeout " + ms(120) + " '" +
                              std::string(KX_EXE_DIR) + "/Kestrix_GL'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  fs::path foto;
  for (const auto& e : fs::directory_iterator(root / "Daten" / "Fotos"))
    if (std::regex_match(e.path().filename().string(), std::regex(".*[0-9]{5}\\.PCX"))) foto = e.path();
  ASSERT_FALSE(foto.empty());
  const kx::kit::Picture bild = kx::kit::readPcx(foto);
  ASSERT_TRUE(bild.ok());
  // The orbit camera looks at the glider's reference point: the middle shows its warm white, a
  // colour that neither the sky, the haze, the clouds nor the ground has.
  const int mx = bild.image.width() / 2, my = bild.image.height() / 2;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const kx::kit::Pixel p = bild.image.at(mx + dx, my + dy);
      const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
      EXPECT_TRUE(r >= 200 && g >= 200 && b < r && b < g) << r << "," << g << "," << b;
    }
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
