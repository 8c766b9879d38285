// The final-approach start over each demo airfield, in calm air and without input but the space
// bar: Kestrix_Soft flies to a full stop on the runway, judges it a landing
// (result file line 10) and the last track sample stands on the runway.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoLandscape.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"

namespace {
namespace fs = std::filesystem;

class RunwayLanding : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kx_landing_" + std::to_string(GetParam()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const std::string demo = std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root_.string() + "'";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
    fs::remove(root_ / "EXE" / "Auswahl");  // nothing to start after the run
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_P(RunwayLanding, FinalApproachEndsInALandingOnTheRunway) {
  const int platz = GetParam();
  SetupType s = kx::demo::demoSettings();
  s.Startszenario = 11;  // final approach
  s.EigenerFlugplatz = s.Zielflugplatz = platz;
  s.Windstaerke = 0;
  s.Boeenstaerke = 0;
  s.Thermikstaerke = 1;  // calm air: no thermal's turbulence rolls the glider off the centre line
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoSettings(root_, s, error)) << error;

  const std::string program = std::string(KX_EXE_DIR) + "/Kestrix_Soft";
  // Space starts the flight; after the touchdown (some 50 s later) the pilot pulls the airbrakes
  // full out (keypad . held) to brake the roll; the glider stops on the runway; Esc pauses, Enter
  // ends the run.
  const std::string command = "cd '" + (root_ / "EXE").string() + "' && KESTRIX_ROOT='" + root_.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "
                              "KESTRIX_KEY_SCRIPT='57@5000-5600,83@56000-60000,1@85000-85500,28@86500-87000' "
                              "timeout 180 '" + program + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const fs::path allgemein = root_ / "Daten" / "Allgemeines";
  kx::flightfiles::Ergebnisdatei result;
  const auto r = kx::flightfiles::readResultFile(allgemein / "results.txt", result);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(result.Gelandet);

  kx::flightfiles::Flugwegdatei track;
  const auto t = kx::flightfiles::readTrackFile(allgemein / "flightpath.trs", track);
  ASSERT_TRUE(t.ok()) << t.error;
  ASSERT_FALSE(track.Punkte.empty());
  const FlugwegpunktTyp& letzter = track.Punkte.back();
  EXPECT_LT(letzter.Luftgeschwindigkeit, 1.0f);
  // The last sample on the runway: along it within its length, across within its half width.
  const kx::demo::DemoAirfield& a = kx::demo::kDemoAirfields[platz];
  const double x = (letzter.Laengengrad - kx::demo::kOriginLongitude) * 68530.59675852 - a.x;
  const double y = (kx::demo::kOriginLatitude - letzter.Breitengrad) * 111312.14072877 - a.y;
  const double h = a.heading / 57.3;
  const double laengs = x * std::sin(h) - y * std::cos(h);
  const double quer = x * std::cos(h) + y * std::sin(h);
  EXPECT_LT(std::fabs(laengs), a.length / 2) << "along " << laengs << ", across " << quer;
  EXPECT_LT(std::fabs(quer), a.width / 2) << "along " << laengs << ", across " << quer;
}

// The home airfield Waldwiese and the other one, Eulenheide.
INSTANTIATE_TEST_SUITE_P(DemoAirfields, RunwayLanding, ::testing::Values(0, 1));

}  // namespace
