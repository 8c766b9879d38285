#pragma once
// The settings file of the demo installation.
#include <filesystem>
#include <string>

#include "SetupFile.h"

namespace kx::demo {

// A free flight from the home airfield over the demo landscape in the demo glider: 800 x 600,
// keyboard, English, metric units, sound on, OpenGL driver.
SetupType demoSettings();

// Writes demoSettings() to <root>/Daten/KSXInfo.txt.
bool writeDemoSettings(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
