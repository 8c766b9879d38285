#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// What the debriefing reads beyond the flight files: its menu picture
// "Daten/Menu/Nachbesprechung.jpg" (800 x 600: an evening sky over hills with a barograph trace)
// and the empty screenshot folder "Daten/Fotos/ShootsDebrief". False with `error` on failure.
bool writeDemoDebrief(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
