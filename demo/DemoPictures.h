#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// Writes the pictures of Daten/Allgemeines: the loading-screen background "schreibtisch.jpg"
// (1024 x 768, a desk under a summer sky) and the logo "Logo.pcx" (128 x 128, 24 bits).
// The fonts folder Daten/Allgemeines/Fonts stays empty: the kit finds its faces among the system
// fonts. Returns false and sets `error` when a file cannot be written.
bool writeDemoPictures(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
