// Each simulator program runs a whole (short) run on a fresh demo installation, headless: the
// scripted keys hold Esc (the pause question) and then Enter (end the run); the program must exit
// with status 0 after starting the selection program once, leaving the track and result files of
// the run (a free flight in the demo settings) in place of the demo's last flight, and reading
// every model of the demo without a console line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "Buffer.h"
#include "DemoCockpitFixture.h"
#include "DemoMotorGlider.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "Pictures.h"
#include "SceneryPictures.h"

namespace {
namespace fs = std::filesystem;

class SimulatorRun : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kx_e2e_" + std::string(GetParam()) + "_" +
                                         std::to_string(::getpid()));
    fs::remove_all(root_);
    const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root_.string() + "'";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
    marker_ = root_ / "auswahl_started.txt";
    const fs::path auswahl = root_ / "EXE" / "Auswahl";
    std::ofstream(auswahl) << "#!/bin/sh\necho \"$(pwd)\" >> '" << marker_.string() << "'\n";
    fs::permissions(auswahl, fs::perms::owner_all);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_, marker_;
};

TEST_P(SimulatorRun, EscThenEnterEndsTheRunAndStartsTheSelectionProgram) {
  const std::string program = std::string(KX_EXE_DIR) + "/" + GetParam();
  ASSERT_TRUE(fs::exists(program)) << program;
  const std::string command = "cd '" + (root_ / "EXE").string() + "' && KESTRIX_ROOT='" +
                              root_.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              // Space starts the flight; G opens the navigation page, 3 chooses
                              // its mode, F held for a second takes one screenshot; Esc pauses,
                              // Enter ends the run.
                              "KESTRIX_KEY_SCRIPT='57@4000-4500,34@4700-4900,4@5000-5100,33@5200-6200,"
                              "1@6600-7100,28@8000-8500' "
                              "timeout 120 '" +
                              program + "' 2> '" + (root_ / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream errIn(root_ / "stderr.txt");
  std::stringstream err;
  err << errIn.rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << err.str();
  EXPECT_EQ(WEXITSTATUS(status), 0) << err.str();
  // Every model the start-up reads (the glider's, the competitors', the airfield objects') is there.
  EXPECT_EQ(err.str().find("Data not found"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("model not loaded"), std::string::npos) << err.str();

  std::ifstream in(marker_);
  std::stringstream lines;
  lines << in.rdbuf();
  // One start, in the EXE folder.
  EXPECT_EQ(lines.str(), fs::canonical(root_ / "EXE").string() + "\n");

  kx::flightfiles::Ergebnisdatei result;
  const auto r = kx::flightfiles::readResultFile(root_ / "Daten" / "Allgemeines" / "results.txt", result);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(result.Aufgabentyp, 1);
  EXPECT_EQ(result.Pilotenname, "Demo Pilot");
  kx::flightfiles::Flugwegdatei track;
  const auto t = kx::flightfiles::readTrackFile(root_ / "Daten" / "Allgemeines" / "flightpath.trs", track);
  EXPECT_TRUE(t.ok()) << t.error;
  EXPECT_GT(track.Zusammenfassung.Flugzeit, 0.0f);

  // The screenshot key held for a second left one numbered screenshot in the photo folder (beside
  // the demo's photos).
  int fotos = 0;
  for (const auto& e : fs::directory_iterator(root_ / "Daten" / "Fotos")) {
    fotos += std::regex_match(e.path().filename().string(), std::regex(".*[0-9]{5}\\.PCX")) ? 1 : 0;
  }
  EXPECT_EQ(fotos, 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, SimulatorRun,
                         ::testing::Values("Kestrix_Soft", "Kestrix_D3D", "Kestrix_GL"),
                         [](const auto& p) { return std::string(p.param); });

// The demo's motor glider launched as the README has it, at a pilot's pace: the trim fully nose up,
// Space while the start-up still levels the wings, the engine key close after it, full power
// (Shift and 0 held until the engine runs), time lapse for the roll and the climb. The engine key
// pressed while the start waits acts once the flight starts: the engine runs and the glider
// climbs under power. One step off: Space first, the trim held while the start waits, then E.
struct Selbststart {
  const char* name;
  const char* program;
  const char* keys;
};

void PrintTo(const Selbststart& s, std::ostream* os) { *os << s.name; }

class SelfLaunch : public ::testing::TestWithParam<Selbststart> {};

// Keypad 1 (79) trims nose up: a first tap holds the script until the handler asks for keys (the
// fourth frame), so the times after it count from there. Space (57), E (18), Shift (42) with 0
// (11) held from before the engine runs, T (20) time lapse; Esc, Enter. The wings are level some
// 4.7 s after the fourth frame, later on a slow machine: E comes before.
constexpr const char* kNachDemReadme =
    "79@0-100,79@200-2700,57@2900-3100,18@3400-3600,42@5000-29000,11@5100-28900,20@6000-6100,"
    "1@30000-30500,28@31000-31500";
constexpr const char* kTrimmungImWarten =
    "57@0-200,79@400-2400,18@2600-2800,42@5000-29000,11@5100-28900,20@6000-6100,"
    "1@30000-30500,28@31000-31500";

TEST_P(SelfLaunch, TheEngineKeyPressedWhileTheStartWaitsStartsTheEngine) {
  const fs::path root = fs::temp_directory_path() / ("kx_e2e_selfstart_" + std::string(GetParam().name) + "_" +
                                                     std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "'";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);
  SetupType s = kx::demo::demoSettings();
  s.Flugzeugtyp = kx::demo::kMotorGliderType;
  s.MotorErlaubt = 1;
  s.Selbststart = 1;
  s.Startszenario = 9;  // ground start at the home airfield, free flight
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoSettings(root, s, error)) << error;

  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "KESTRIX_KEY_SCRIPT='" + GetParam().keys + "' timeout 120 '" +
                              std::string(KX_EXE_DIR) + "/" + GetParam().program + "' 2> '" +
                              (root / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  kx::flightfiles::Ergebnisdatei result;
  const auto r = kx::flightfiles::readResultFile(root / "Daten" / "Allgemeines" / "results.txt", result);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(result.MitMotor);
  EXPECT_GT(result.Motorlaufzeit, 10.0) << "the engine did not run";
  kx::flightfiles::Flugwegdatei track;
  const auto t = kx::flightfiles::readTrackFile(root / "Daten" / "Allgemeines" / "flightpath.trs", track);
  ASSERT_TRUE(t.ok()) << t.error;
  ASSERT_FALSE(track.Punkte.empty());
  // The climb under power from the airfield.
  float hoechste = track.Punkte.front().Flughoehe;
  int mitMotor = 0;
  for (const FlugwegpunktTyp& p : track.Punkte) {
    if (p.MotorAn != 1.0f) continue;
    ++mitMotor;
    hoechste = std::max(hoechste, p.Flughoehe);
  }
  EXPECT_GT(mitMotor, 0);
  EXPECT_GT(hoechste - track.Punkte.front().Flughoehe, 30.0f) << "no climb under power";
  std::error_code ec;
  fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Programs, SelfLaunch,
                         ::testing::Values(Selbststart{"Kestrix_Soft", "Kestrix_Soft", kNachDemReadme},
                                           Selbststart{"Kestrix_D3D", "Kestrix_D3D", kNachDemReadme},
                                           Selbststart{"Kestrix_GL", "Kestrix_GL", kNachDemReadme},
                                           Selbststart{"Kestrix_Soft_TrimWhileTheStartWaits", "Kestrix_Soft",
                                                       kTrimmungImWarten}),
                         [](const auto& p) { return std::string(p.param.name); });

// Replaces the value at the start of the settings line that carries `mark`.
void setSetting(const fs::path& settings, const std::string& mark, int value) {
  std::ifstream in(settings, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  std::string text = all.str();
  const size_t at = text.find(mark);
  ASSERT_NE(at, std::string::npos) << mark;
  const size_t begin = text.find_first_not_of(' ', text.rfind('\n', at) + 1);
  const size_t digits = text.find_first_not_of("-0123456789", begin);
  text.replace(begin, digits - begin, std::to_string(value));
  std::ofstream(settings, std::ios::binary) << text;
}

// The panel in a screenshot of the cockpit view: the row where its dark face begins in the middle
// column below the top fifth (the status texts' rows: the start prompt's dark band), and its left
// and right edges a fifth of the height below that.
struct Umriss {
  int oben = -1, links = -1, rechts = -1;
};
bool panelFarbe(kx::kit::Pixel p) {
  const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
  return std::max({r, g, b}) < 90 && std::max({r, g, b}) - std::min({r, g, b}) < 20;
}
bool panelLauf(const kx::kit::Buffer& b, int x, int y, int dx, int dy) {
  for (int i = 0; i < 6; ++i)
    if (!panelFarbe(b.at(x + i * dx, y + i * dy))) return false;
  return true;
}
Umriss panelUmriss(const kx::kit::Buffer& b) {
  Umriss u;
  const int w = b.width(), h = b.height();
  for (int y = h / 5; y + 6 < h && u.oben < 0; ++y)
    if (panelLauf(b, w / 2 + 20, y, 0, 1)) u.oben = y;
  if (u.oben < 0) return u;
  const int zeile = std::min(h - 1, u.oben + h / 5);
  for (int x = 0; x + 6 < w && u.links < 0; ++x)
    if (panelLauf(b, x, zeile, 1, 0)) u.links = x;
  for (int x = w - 1; x - 6 >= 0 && u.rechts < 0; --x)
    if (panelLauf(b, x, zeile, -1, 0)) u.rechts = x;
  return u;
}

// The view of the three programs at one screen size: each takes a screenshot of the cockpit at a
// ground start of the demo (no gusts, no cockpit motion, so that the head stays still). The panel
// has one outline in all three, the whole of it is on the screen, its face shows under the sky, and
// nothing of the loading screen is left beside it.
class SameView : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SameView, ThePanelHasOneOutlineInEveryBuild) {
  const auto [aufloesung, breite] = GetParam();
  const fs::path root = fs::temp_directory_path() / ("kx_e2e_view_" + std::to_string(breite) + "_" +
                                                     std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "'";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  const fs::path settings = root / "Daten" / "KSXInfo.txt";
  setSetting(settings, " !Aufloesung", aufloesung);
  setSetting(settings, " !Startscenario", 9);  // ground start at the home airfield, free flight
  setSetting(settings, " !Boeenstaerke", 0);
  setSetting(settings, "Cockpitbewegungen", 0);
  const fs::path auswahl = root / "EXE" / "Auswahl";
  std::ofstream(auswahl) << "#!/bin/sh\nexit 0\n";
  fs::permissions(auswahl, fs::perms::owner_all);

  std::map<std::string, kx::kit::Buffer> bilder;
  for (const char* program : {"Kestrix_Soft", "Kestrix_D3D", "Kestrix_GL"}) {
    SCOPED_TRACE(program);
    const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                                "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                                // F at the ground start every two seconds, as a loaded
                                // machine may show the first picture late (the last one
                                // counts); Esc, Enter.
                                "KESTRIX_KEY_SCRIPT='33@4000-4100,33@6000-6100,33@8000-8100,33@10000-10100,"
                                "33@12000-12100,33@14000-14100,1@15000-15500,28@16000-16500' "
                                "timeout 120 '" + std::string(KX_EXE_DIR) + "/" + program + "' 2> '" +
                                (root / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::vector<fs::path> fotos;
    for (const auto& e : fs::directory_iterator(root / "Daten" / "Fotos"))
      if (std::regex_match(e.path().filename().string(), std::regex(".*[0-9]{5}\\.PCX"))) fotos.push_back(e.path());
    if (fotos.empty()) continue;
    std::sort(fotos.begin(), fotos.end());
    kx::kit::Picture bild = kx::kit::readPcx(fotos.back());
    ASSERT_TRUE(bild.ok()) << fotos.back();
    if (const char* ordner = std::getenv("KX_FRAME_DIR")) {
      kx::kit::writeBmp(fs::path(ordner) / (std::string(program) + "_" + std::to_string(breite) + ".bmp"), bild.image);
    }
    bilder.emplace(program, std::move(bild.image));
    for (const fs::path& f : fotos) fs::remove(f);
  }
  ASSERT_EQ(bilder.size(), 3u);
  for (const auto& [program, bild] : bilder) {
    SCOPED_TRACE(program);
    const Umriss u = panelUmriss(bild), gl = panelUmriss(bilder.at("Kestrix_GL"));
    const int w = bild.width(), h = bild.height();
    ASSERT_GT(u.oben, h / 5);
    EXPECT_NEAR(u.oben, gl.oben, 0.01 * h);
    EXPECT_NEAR(u.links, gl.links, 0.01 * w);
    EXPECT_NEAR(u.rechts, gl.rechts, 0.01 * w);
    // The panel fills between half and four fifths of the width (4:3 and 5:4 screens), and starts
    // high enough for its lower row of instruments to fit (about 0.38 of the height below its top).
    EXPECT_GT(u.rechts - u.links, 0.5 * w);
    EXPECT_LT(u.rechts - u.links, 0.8 * w);
    EXPECT_LT(u.oben, 0.56 * h);
    // What the pilot sees: the sky above the panel, and the panel's face between its dials.
    EXPECT_GT(kx::test::anteil(bild, 20, h * 4 / 10, kx::test::himmel), 0.6);
    EXPECT_GT(kx::test::Panelflaechenanteil(bild, h * 62 / 100), 0.4);
    // Nothing of the loading screen's desk (brown wood) beside or under the panel: at most the
    // blended edges of the orange and yellow marks on the dials.
    int holz = 0;
    for (int y = h / 2; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const kx::kit::Pixel p = bild.at(x, y);
        const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
        holz += r > g + 30 && g > b + 15 && r > 70 && r < 180;
      }
    EXPECT_LT(holz, w * h / 400);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A machine without a sound device: OpenAL's ALSA output finds no card (ALSA itself would print
// a page of errors), and the simulator's own line is all that is printed.
TEST(SimulatorSound, WithoutASoundDeviceOnlyTheSimulatorSaysSo) {
  const fs::path root = fs::temp_directory_path() / ("kx_e2e_nosound_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "'";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  std::ofstream(root / "EXE" / "Auswahl") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root / "EXE" / "Auswahl", fs::perms::owner_all);
  std::ofstream(root / "alsoft.conf") << "[alsa]\ndevice = hw:99,0\n";
  const std::string command = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                              "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=alsa "
                              "ALSOFT_CONF='" + (root / "alsoft.conf").string() +
                              "' KESTRIX_KEY_SCRIPT='1@3000-3500,28@4000-4500' timeout 120 '" +
                              std::string(KX_EXE_DIR) + "/Kestrix_Soft' 2> '" + (root / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(root / "stderr.txt");
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(in, z);) zeilen.push_back(z);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), "Kestrix: no sound device found, the flight is silent"),
            zeilen.end());
  for (const std::string& z : zeilen) EXPECT_EQ(z.rfind("Kestrix: ", 0), 0u) << z;
  std::error_code ec;
  fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Screens, SameView, ::testing::Values(std::pair{3, 1024}, std::pair{4, 1280}),
                         [](const auto& p) { return std::to_string(p.param.second); });

}  // namespace
