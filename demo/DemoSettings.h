#pragma once
// The settings file of the demo installation.
#include <filesystem>
#include <string>

#include "SetupFile.h"

namespace kx::demo {

// A free flight from the home airfield over the demo landscape in the demo glider, started on the
// ground and launched by the airfield's winch: 800 x 600, keyboard, English, metric units, sound
// on, OpenGL driver.
SetupType demoSettings();

// The demo settings with an air start instead: free flight 1000 m above the ground, 3 km south of
// the home airfield, heading north.
SetupType demoAirStartSettings();

// The demo settings with a task of demoTask (DemoTasks.h), the one the planner's last-task files
// show, started on the ground at the home airfield Waldwiese: `taskType` 2 goal flight to
// Eulenheide, 3 out-and-return, 4 triangle (both back home), 5 orientation flight (air start) to
// Eulenheide; turn points by position
// (`documentation` 0) or by photo (1); departure below 1000 m. Types 2 to 4 are flown against the
// first three built-in competitors with skills 3, 6 and 9. Other types give demoSettings().
SetupType demoTaskSettings(int32_t taskType, int32_t documentation = 0);

// Writes `settings` (the free flight of demoSettings() when none) to <root>/Daten/KSXInfo.txt.
bool writeDemoSettings(const std::filesystem::path& root, std::string& error);
bool writeDemoSettings(const std::filesystem::path& root, const SetupType& settings, std::string& error);

}  // namespace kx::demo
