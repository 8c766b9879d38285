#pragma once
// Test helpers: a temporary installation tree and a settings file in the launcher's layout
// (texts padded to 35, integers %10d, reals %10.5f, each followed by " !" and a comment).
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kxtest {

// <tmp>/kx_sim_<pid>_<n>/ with EXE/, Daten/, Daten/Videos/, Daten/Anim/; set as the installation
// root for the test's lifetime; removed afterwards.
class TempInstallation {
 public:
  // Below a fresh temporary folder, in its sub-folder `unterordner` when one is given.
  explicit TempInstallation(const std::string& unterordner = "");
  ~TempInstallation();
  TempInstallation(const TempInstallation&) = delete;
  TempInstallation& operator=(const TempInstallation&) = delete;
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path exe() const { return root_ / "EXE"; }
  std::filesystem::path daten() const { return root_ / "Daten"; }

 private:
  std::filesystem::path ordner_, root_;
};

struct Competitor {
  std::string name;
  int32_t definition = 1;
  int32_t skill = 5;
};

// The launcher's settings record, line by line; defaults are a plain valid file.
struct SettingsFixture {
  std::string pilot = "Erika Muster", club = "LSV Hochwald", registration = "D-1234";
  int32_t resolution = 2;
  std::string landscape = "Hochwald", gliderType = "Kestrel15";
  int32_t thermals = 5, wind = 3, windDirection = 270, gusts = 2, startTime = 36000, ballast = 0,
          sound = 1, randomControl = 0, flightModel = 0, navModel = 0, documentation = 0,
          scenario = 9, ownAirfield = 0, goalAirfield = 1;
  double lat[8] = {50.1, 8.1, 50.2, 8.2, 50.3, 8.3, 50.4, 8.4};
  int32_t departureHeight = 1000, arrivalHeight = 200, inputDevice = 0, cheat = 0;
  std::vector<Competitor> competitors;
  int32_t countOverride = INT32_MIN;  // written as the count when set
  int32_t outside = 1, buddyInfo = 1, cloudHelp = 0, landingShock = 1, spin = 1, unbreakable = 0,
          driver = 3, volume = 600, menuPage = 2, language = 2, units = 1, timeFromStart = 0,
          drawTurnPoints = 1, docCamera = 0, copilot = 0, ropeBreak = 0, cloudGraphics = 1,
          animations = 0, sightFactor = 7, objectSight = 10, objectDensity = 10, airbrakes = 0,
          joystickId = 1, noTimeLapse = 0, rudder = 5, autoGen1 = 8, autoGen2 = 10,
          aviWidth = 320, aviHeight = 240, aviRate = 8, aviQuality = 10000, aviSize = 300,
          aviCodec = 0, sightWithHeight = 1;
  std::string videoPath;  // padded/cut to exactly 80
  int32_t reduced = 0, cockpitMotion = 7, reflections = 1, engine = 1, selfLaunch = 1,
          textureDepth = 16, maxFramerate = 25, cardMode = 0, twoWindow = 0, grass = 1;

  // The file text, CR LF line ends; `lines` > 0 keeps only that many lines.
  std::string text(int lines = 0) const;
  // Writes <root>/Daten/KSXInfo.txt.
  void write(const std::filesystem::path& root, int lines = 0) const;
};

}  // namespace kxtest
