#pragma once
#include <filesystem>
#include <string>

#include "DemoSettings.h"

namespace kx::demo {

inline constexpr const char* kLandscapeName = "Hochwald";
inline constexpr const char* kGliderType = "Kestrel15";

// Writes the demo installation below `root` (EXE/ and Daten/ with every data folder).
// Returns false and sets `error` when something cannot be written.
bool generateDemoInstallation(const std::filesystem::path& root, std::string& error);
// The same with `settings` in its settings file in place of demoSettings().
bool generateDemoInstallation(const std::filesystem::path& root, const SetupType& settings, std::string& error);

}  // namespace kx::demo
