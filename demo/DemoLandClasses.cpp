/*
 * Decides the land class at any point of the demo landscape from fixed circular spots, the
 * distance to the airfields and layered value noise, and writes the thermal map picture and its
 * .tvi description from those classes. Every result depends only on the coordinates, so repeated
 * runs give the same files.
 */
#include "DemoLandClasses.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "NumberFormat.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

using kx::files::formatReal;

// Mixes the lattice coordinates and the seed by wrapping unsigned multiplications and xor-shifts;
// equal inputs always give equal results.
uint32_t hash(int32_t i, int32_t j, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Value noise in 0..1 on a lattice of `cell` metres.
double noise(double x, double y, double cell, uint32_t seed) {
  // Example: x = 7500 on a 6000 m lattice gives fx = 1.25, i = 1 and u = smooth(0.25) = 0.15625.
  const double fx = x / cell, fy = y / cell;
  const int32_t i = static_cast<int32_t>(std::floor(fx)), j = static_cast<int32_t>(std::floor(fy));
  const double u = smooth(fx - i), v = smooth(fy - j);
  // Dividing the 32-bit hash by 2^32 maps it to [0, 1).
  auto at = [&](int32_t a, int32_t b) { return hash(a, b, seed) / 4294967296.0; };
  const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * u;
  const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * u;
  return top + (bottom - top) * v;
}

double patches(double x, double y, double cell, uint32_t seed) {
  // 65% coarse noise plus 35% noise three times finer with another seed; as a weighted mean of two
  // values in [0, 1) it stays in [0, 1).
  return 0.65 * noise(x, y, cell, seed) + 0.35 * noise(x, y, cell / 3.0, seed + 17);
}

struct Spot {
  double x, y, radius;
};
// Lakes and raised bogs, well away from the airfields.
constexpr Spot kLakes[] = {{10000, 12000, 1600}, {46000, 14000, 1100}, {49000, 51000, 1300}};
constexpr Spot kMoors[] = {{8000, 46000, 1500}, {31000, 7000, 900}};

bool inside(const Spot& s, double x, double y, uint32_t seed) {
  // A ragged shore: the radius varies by a quarter with the direction-free noise.
  const double r = s.radius * (0.85 + 0.3 * noise(x, y, 400.0, seed));
  return std::hypot(x - s.x, y - s.y) < r;
}

}  // namespace

// The first matching test wins: lakes, moors, the 1200 m around airfields, then forest, village
// and marsh noise, and fields or meadows elsewhere, so where the forest noise exceeds 0.62 no
// village or marsh appears.
LandClass demoLandClass(double x, double y) {
  for (const Spot& s : kLakes)
    if (inside(s, x, y, 5)) return LandClass::Water;
  for (const Spot& s : kMoors)
    if (inside(s, x, y, 6)) return LandClass::Moor;
  // Grass around the runways.
  for (const DemoAirfield& a : kDemoAirfields)
    if (std::hypot(x - a.x, y - a.y) < 1200.0) return LandClass::Meadow;
  if (patches(x, y, 6000.0, 1) > 0.62) return LandClass::Forest;
  if (patches(x, y, 2500.0, 2) > 0.78) return LandClass::Village;
  if (patches(x, y, 5000.0, 3) > 0.8) return LandClass::Marsh;
  return patches(x, y, 3000.0, 4) > 0.5 ? LandClass::Field : LandClass::Meadow;
}

uint32_t thermalMapColour(LandClass c) {
  switch (c) {
    case LandClass::Field: return 0x00B400;    // class 2
    case LandClass::Village: return 0x00FF00;  // class 4
    case LandClass::Meadow: return 0xFF8200;   // class 6
    case LandClass::Forest: return 0xFF0000;   // class 8
    case LandClass::Water: return 0x0000FF;    // class 8
    case LandClass::Marsh: return 0x786E5A;    // class 10 (any other colour)
    case LandClass::Moor: return 0xFFFFFF;     // class 255
  }
  // Reached only for a value outside the enumerators; it gives the marsh colour.
  return 0x786E5A;
}

std::string demoThermalMapText() {
  // The map's bounds: west and north at the origin, east and south offset by the landscape's size.
  const double west = kOriginLongitude, east = kOriginLongitude + kLandscapeWidth / 68530.59675852;
  const double north = kOriginLatitude, south = kOriginLatitude - kLandscapeHeight / 111312.14072877;
  const std::string n = std::to_string(kThermalMapSize);
  // Lines: picture name, width, height, then west, east, south and north with 8 decimals.
  return std::string(kThermalMapPicture) + "\r\n" + n + "\r\n" + n + "\r\n" + formatReal(west, 0, 8) + "\r\n" +
         formatReal(east, 0, 8) + "\r\n" + formatReal(south, 0, 8) + "\r\n" + formatReal(north, 0, 8) + "\r\n";
}

bool writeDemoThermalMap(const fs::path& root, std::string& error) {
  const fs::path folder = root / "Daten" / "Landschaften" / kLandscapeName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  kx::kit::Buffer map(kThermalMapSize, kThermalMapSize);
  // Metres of ground per pixel; each pixel takes the class at its centre.
  const double px = kLandscapeWidth / kThermalMapSize, py = kLandscapeHeight / kThermalMapSize;
  for (int row = 0; row < kThermalMapSize; ++row)
    for (int col = 0; col < kThermalMapSize; ++col)
      map.plot(col, row, thermalMapColour(demoLandClass((col + 0.5) * px, (row + 0.5) * py)));
  // Only a generic message is set here, without the status text.
  if (kx::kit::writePcx(folder / kThermalMapPicture, map) != kx::kit::PictureStatus::Ok) {
    error = (folder / kThermalMapPicture).string() + ": cannot be written";
    return false;
  }
  // The .tvi is written only after its picture succeeded.
  return kx::files::writeFileAtomic(folder / (std::string(kLandscapeName) + ".tvi"), demoThermalMapText(),
                                    &error);
}

}  // namespace kx::demo
