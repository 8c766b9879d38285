#pragma once
// The last flight of the demo installation: a synthesised triangle over the demo landscape, written
// as Daten/Allgemeines/flightpath.trs and results.txt through the track and result file library.
//
// The flight: a winch launch from the home airfield, thermals circled at 38 degrees of bank that
// drift with the demo settings' wind, glides at 100 to 130 km/h sinking by the demo glider's polar,
// the start point, two turn points, the finish at the start point and a landing at the home
// airfield with its roll-out. One sample every 2 s; everything is deterministic.
#include <filesystem>
#include <string>
#include <vector>

#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"

namespace kx::demo {

// The task in the local frame (x east, y south, m): start and finish point, turn points 1 and 2.
struct DemoTaskPoint {
  double x, y;
};
inline constexpr DemoTaskPoint kDemoTaskPoints[3] = {
    {24500.0, 24000.0},  // start and finish point, 3 km north-east of the home airfield
    {46000.0, 13000.0},  // turn point 1
    {42000.0, 49500.0},  // turn point 2
};
inline constexpr int kDemoFlightNumber = 24137;
inline constexpr const char* kDemoFlightDate = "14.06.26";

struct DemoFlight {
  kx::flightfiles::Flugwegdatei track;
  kx::flightfiles::Ergebnisdatei result;
  // Samples circled in each thermal: indexes into track.Punkte, first and one past the last.
  struct Thermal {
    size_t first, end;
  };
  std::vector<Thermal> thermals;
};

// Local metres of a position of the files (the simulator's projection about the landscape origin).
double demoEastOf(double longitude);
double demoSouthOf(double latitude);

DemoFlight synthesiseDemoFlight();

// Writes the two files of the demo's last flight below `root`.
bool writeDemoFlight(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
