#pragma once
// The demo landscape's placed scenery: placedobjects.txt with a village of houses around a church
// north of the home airfield, a factory beside it, stands of trees along the river and a
// hangar and a windsock at each airfield; and Daten/Objekte/airportobjects.txt naming the boards
// beside every runway and the landing cross near its reference point.
#include <filesystem>
#include <string>
#include <vector>

namespace kx::demo {

struct DemoPlacedObject {
  double x, y;          // m, local frame (x east, y south)
  double yawDeg;        // model x axis, degrees as the file holds them
  std::string model;
};

// The objects in file order (file index = position in the list).
const std::vector<DemoPlacedObject>& demoPlacedObjects();

// Where the objects the picture tests look for stand (m, local frame).
struct DemoSceneryPoint {
  double x, y;
};
DemoSceneryPoint demoHangar(int airfield);
DemoSceneryPoint demoWindsock(int airfield);
DemoSceneryPoint demoChurch();

// The text of placedobjects.txt and of airportobjects.txt (code page 1252, CR LF).
std::string demoPlacedObjectsFile();
std::string demoAirportObjectsFile();

// Writes both files below `root`; false with `error` set on failure.
bool writeDemoScenery(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
