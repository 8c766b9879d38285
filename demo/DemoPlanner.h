#pragma once
// The task planner's files of the demo installation: EXE/CAIRNSET.INI and in Daten/Menu the map
// and satellite pictures of the demo landscape, their calibration, the pin and marker bitmaps and
// the point lists WPListe.txt and UserWPListe.txt, and the task file Dreieck.WPS.
#include <filesystem>
#include <string>

#include "DemoLandscape.h"

namespace kx::demo {

// The map pictures cover the whole landscape: about 50 m per pixel.
inline constexpr int kPlannerMapWidth = 1142;
inline constexpr int kPlannerMapHeight = 1187;
inline constexpr double kPlannerMetresPerPixelX = kLandscapeWidth / kPlannerMapWidth;
inline constexpr double kPlannerMetresPerPixelY = kLandscapeHeight / kPlannerMapHeight;

// File names in Daten/Menu.
inline constexpr const char* kPlannerMap = "HochwaldMAP.bmp";
inline constexpr const char* kPlannerSatellite = "HochwaldSAT.bmp";
inline constexpr const char* kPlannerCalibration = "HochwaldMAP.cal";

bool writeDemoPlanner(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
