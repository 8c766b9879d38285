#pragma once
// The demo landscape's traffic file MoveObjects.txt: two cars on a loop of village streets near
// the home airfield with a stop on it, a powered aircraft flying circuits at Eulenheide with its
// take-off and landing roll, a low-level flyer following the terrain around Waldwiese, a hot-air
// balloon drifting with the wind, and two aircraft parked beside Waldwiese's runway.
#include <filesystem>
#include <string>
#include <vector>

namespace kx::demo {

// One route point as the file writes it.
struct DemoTrafficPoint {
  double x = 0, y = 0;      // m, local frame (x east, y south)
  double height = 0;        // m above z = 0
  int speed = 0, climb = 0, mode = 0;  // Fahrtstufe, Steigstufe, Modus
  double aboveGround = 0;   // m
  double pointSpeed = 0, pointClimb = 0;  // m/s
};

struct DemoTrafficObject {
  std::string name;
  int definition = 0;       // Kumpelinfo.txt index
  int start = 0;            // starting route point
  std::vector<DemoTrafficPoint> route;
};

// Names of the objects, in the file's order.
inline constexpr const char* kDemoCar1 = "Auto Waldwiese 1";
inline constexpr const char* kDemoCar2 = "Auto Waldwiese 2";
inline constexpr const char* kDemoCircuitFlyer = "Platzrunde Eulenheide";
inline constexpr const char* kDemoTerrainFlyer = "Tiefflieger";
inline constexpr const char* kDemoBalloon = "Ballon";
inline constexpr const char* kDemoParkedGlider = "Abgestellt Kestrel";
inline constexpr const char* kDemoParkedTowPlane = "Abgestellt Zugvogel";

std::vector<DemoTrafficObject> demoTrafficObjects();
// The text of MoveObjects.txt (CR LF lines).
std::string demoTrafficFile();
// Writes Daten/Landschaften/<name>/MoveObjects.txt below `root`.
bool writeDemoTraffic(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
