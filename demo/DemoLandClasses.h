#pragma once
// The land-class map of the demo landscape: what covers the ground at a point (fields, meadows,
// forest, villages, water, marsh, moor). It is the one source of the thermal map and of the land
// classes other landscape files derive from.
#include <cstdint>
#include <filesystem>
#include <string>

namespace kx::demo {

enum class LandClass { Field, Village, Meadow, Forest, Water, Marsh, Moor };

// Land class at a point of the local frame (x east, y south, m).
LandClass demoLandClass(double x, double y);

// The thermal map's colour of a land class (0x00RRGGBB, the exact colours the simulator's
// thermal map compares): fields 2, villages 4, meadows 6, forest and water 8, marsh 10, moor 255.
uint32_t thermalMapColour(LandClass c);

// Pixels of the thermal map picture per side; one pixel per landscape cell.
inline constexpr int kThermalMapSize = 256;
inline constexpr const char* kThermalMapPicture = "HochwaldThermik.pcx";

// Writes Daten/Landschaften/<name>/<name>.tvi and its map picture below `root`.
bool writeDemoThermalMap(const std::filesystem::path& root, std::string& error);
// The text of the .tvi file (CR LF lines).
std::string demoThermalMapText();

}  // namespace kx::demo
