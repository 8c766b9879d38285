/*
 * Draws the demo's sky pictures and saves them as PCX files: a horizon band and a sky cap in the
 * landscape folder, and a sun disc and three flare layers in Daten/Allgemeines. mix blends colour
 * channels with t clamped to 0..1. The band's top row and the cap's outer texels both take the
 * kRand colour, where the two meet. writeDemoSky saves in a fixed order and stops at the first
 * failed save.
 */
#include "DemoSky.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "DemoInstallation.h"
#include "Pictures.h"

namespace kx::demo {

namespace fs = std::filesystem;
using kx::kit::Buffer;
using kx::kit::rgb;

namespace {

// The colour where the horizon band meets the cap.
constexpr int kRandRot = 118, kRandGruen = 164, kRandBlau = 222;

// Example: mix(240, 118, 0.5) = lround(240 − 61) = 179.
int mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0))); }

bool save(const fs::path& path, const Buffer& picture, std::string& error) {
  std::error_code ec;
  // The folder error is ignored; only writePcx's status decides the result.
  fs::create_directories(path.parent_path(), ec);
  if (kx::kit::writePcx(path, picture) == kx::kit::PictureStatus::Ok) return true;
  error = path.string() + ": cannot be written";
  return false;
}

}  // namespace

Buffer horizonPicture() {
  Buffer b(256, 256);
  for (int v = 0; v < 256; ++v) {
    // The geometric horizon lies about a third of the way up the band: hazy below, bluer above.
    const double t = std::pow(std::max(0.0, (185 - v) / 185.0), 0.8);
    const kx::kit::Pixel c = rgb(mix(240, kRandRot, t), mix(246, kRandGruen, t), mix(248, kRandBlau, t));
    for (int u = 0; u < 256; ++u) b.row(v)[u] = c;
  }
  return b;
}

Buffer skyCapPicture() {
  Buffer b(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // The dome's upper ring takes texels 92 (diagonals) to 128 (axes) from the centre: the
      // colour is even out there, so the ring shows no corners.
      const double t = 1.0 - std::min(1.0, std::hypot(x - 127.0, y - 127.0) / 92.0);
      // At the centre t = 1, giving (62, 112, 196); from 92 texels out, t = 0, giving the kRand
      // colour.
      b.row(y)[x] = rgb(mix(kRandRot, 62, t), mix(kRandGruen, 112, t), mix(kRandBlau, 196, t));
    }
  }
  return b;
}

Buffer sunPicture() {
  Buffer b(128, 128, rgb(0, 0, 0));
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double d = std::hypot(x - 63.5, y - 63.5);
      // Only texels within 14 of the centre are painted, shading from (255, 252, 235) to (255,
      // 236, 190); the rest stays black.
      if (d <= 14.0) b.row(y)[x] = rgb(255, mix(252, 236, d / 14.0), mix(235, 190, d / 14.0));
    }
  }
  return b;
}

Buffer flarePicture(int layer) {
  Buffer b(128, 128, rgb(0, 0, 0));
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double d = std::hypot(x - 63.5, y - 63.5);
      double v = 0;
      // Layer 1 is a full-bright core of radius 12, fading to black at 16. Layer 2 is a ring at
      // radius 30 peaking at grey 64. Any other layer is a quadratic glow peaking at 115 and
      // reaching 0 at radius 60.
      if (layer == 1) {
        v = d <= 12.0 ? 1.0 : std::max(0.0, 1.0 - (d - 12.0) / 4.0);
      } else if (layer == 2) {
        v = 0.25 * std::max(0.0, 1.0 - std::fabs(d - 30.0) / 6.0);
      } else {
        v = 0.45 * std::pow(std::max(0.0, 1.0 - d / 60.0), 2.0);
      }
      const int g = static_cast<int>(std::lround(255.0 * v));
      b.row(y)[x] = rgb(g, g, g);
    }
  }
  return b;
}

bool writeDemoSky(const fs::path& root, std::string& error) {
  const fs::path landscape = root / "Daten" / "Landschaften" / kLandscapeName;
  return save(landscape / "horizont.PCX", horizonPicture(), error) &&
         save(landscape / "himmel_hell.PCX", skyCapPicture(), error) &&
         save(root / "Daten" / "Allgemeines" / "Sonne.PCX", sunPicture(), error) &&
         save(root / "Daten" / "Allgemeines" / "Flare1.PCX", flarePicture(1), error) &&
         save(root / "Daten" / "Allgemeines" / "Flare2.PCX", flarePicture(2), error) &&
         save(root / "Daten" / "Allgemeines" / "Flare3.PCX", flarePicture(3), error);
}

}  // namespace kx::demo
