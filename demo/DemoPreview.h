#pragma once
// The registration painting data and launcher preview model of the demo's glider types, in
// Daten/AC-Daten/<type>/, and the pilot picture Daten/Menu/PILOT.BMP.
#include <filesystem>
#include <string>

namespace kx::demo {

// Registration marks of <type>.POS: three, two on texture 1 (upper wing, fuselage) and one on
// texture 2 (fin).
struct DemoMark {
  int x, y, height, texture, r, g, b;
};
inline constexpr DemoMark kDemoMarks[] = {
    {24, 40, 40, 1, 20, 20, 110},
    {24, 170, 28, 1, 20, 20, 110},
    {16, 30, 32, 2, 180, 20, 20},
};

// Writes for the glider and the motor glider <type>.POS, the templates <type>_256_1.OK.BMP and <type>_256_2.OK.BMP (256 x 256), their
// painted copies <type>_256_1.BMP and <type>_256_2.BMP as the launcher would leave them before a
// registration is typed, the preview model kAircraftPreviewModel (fuselage, wings, tail, a
// translucent canopy and a textured face) and PILOT.BMP (64 x 64). False with `error` set when a
// file cannot be written.
bool writeDemoPreview(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
