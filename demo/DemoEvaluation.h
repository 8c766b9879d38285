#pragma once
// What the evaluation tool reads beyond the last flight: its fixed-frame map picture
// Daten/Menu/HuegellandMAP.bmp and an archive Archiv/ of two earlier flights of the demo triangle.
#include <filesystem>
#include <string>

namespace kx::demo {

// The map covers 8.00..10.92 deg east and 52.65..51.005 deg north (the demo landscape lies inside).
inline constexpr int kEvaluationMapWidth = 824;
inline constexpr int kEvaluationMapHeight = 834;
inline constexpr const char* kArchivedFlights[2] = {"Dreieck-A", "Dreieck-B"};

// The map picture's colour at a pixel (the terrain's height tint; water blue below 1 m).
bool writeEvaluationMap(const std::filesystem::path& file, std::string& error);
bool writeDemoEvaluation(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
