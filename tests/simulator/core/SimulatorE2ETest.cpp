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
#include <fstream>
#include <regex>
#include <sstream>

#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"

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

}  // namespace
