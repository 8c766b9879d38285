#pragma once
// The demo landscape kLandscapeName: terrain heights, its airfields and the competitor
// definitions (aircraft, tow plane, winch) they use.
//
// The landscape covers 256 x 256 landscape cells (57.1 km east-west, 59.4 km north-south) with
// its north-west corner at the origin of the height file, so its bounds in the local frame are
// x 0..kLandscapeWidth, y 0..kLandscapeHeight (x east, y south, m).
#include <array>
#include <filesystem>
#include <string>

namespace kx::demo {

inline constexpr double kOriginLongitude = 9.0;  // deg, west edge
inline constexpr double kOriginLatitude = 52.0;  // deg, north edge
inline constexpr int kLandscapeCells = 256;      // cells per side
inline constexpr double kLandscapeWidth = kLandscapeCells * 223.080215;   // m
inline constexpr double kLandscapeHeight = kLandscapeCells * 231.899023;  // m

// Indexes of the entries of the demo Kumpelinfo.txt. The launcher's built-in competitors fly
// definitions 0, 1, 2, 14, 15 and 16, so those are glider types; every definition but the winch,
// the cable end, the tow plane and the traffic's car and balloon is one.
inline constexpr int kDefinitionFirstGlider = 0;  // the demo glider type
inline constexpr int kDefinitionWinch = 3;
inline constexpr int kDefinitionCableEnd = 4;
inline constexpr int kDefinitionTowPlane = 5;
inline constexpr int kDefinitionCar = 17;      // traffic: a car
inline constexpr int kDefinitionBalloon = 18;  // traffic: a hot-air balloon
inline constexpr int kDefinitionCount = 19;

struct DemoAirfield {
  const char* name;
  const char* code;
  int launch;          // 1 winch, 2 aerotow
  double x, y;         // m, runway centre
  double heading;      // deg, runway direction (circuit on the left); the opposite one has it on the right
  double length;       // m
  double width;        // m
  double launchDistance;  // m from runway point 1 to the launch point (the winch)
};
inline constexpr DemoAirfield kDemoAirfields[] = {
    {"Waldwiese", "HW01", 1, 22000.0, 26000.0, 70.0, 800.0, 30.0, 700.0},
    {"Eulenheide", "HW02", 2, 36000.0, 33970.0, 120.0, 900.0, 40.0, 30.0},
};

// Every airfield lies at least 18 km inside the west, east and north edges and 23 km inside the
// south edge, where the task planner offers list points. Airportinfo.txt numbers them from 0.

// The four points (x, y in m) of a runway block of Airportinfo.txt: the reference point 50 m
// inside the threshold of `headingDeg`, then three points around it; `circuitSide` -1 left.
std::array<std::array<double, 2>, 4> demoRunwayPoints(const DemoAirfield& a, double headingDeg,
                                                      int circuitSide);

// Ground elevation of the demo terrain (m above sea level, up positive) at a point of the local
// frame; flat around the airfields, fading to 0 well outside the landscape.
double demoElevation(double x, double y);

// Writes Daten/Landschaften/<name>/heights.txh, Airportinfo.txt and Notlandeplaetze.txt (the two
// emergency-field models of DemoModels.h) and
// Daten/Objekte/Kumpelinfo.txt below `root`.
bool writeDemoLandscape(const std::filesystem::path& root, std::string& error);
// The text of heights.txh (full size, CR LF lines).
std::string demoHeightFile();

}  // namespace kx::demo
