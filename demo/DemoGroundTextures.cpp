/*
 * Paints the demo landscape's ground pictures and writes them with their index files. A terrain
 * cache samples elevation and land classes once, groundColour turns a point into a colour from
 * runways, land class and slope, and paint fills a square buffer from it on several threads.
 * writeDemoGroundTextures paints one master picture of the whole landscape, cuts it into HR tiles
 * and 2 x 2-averaged LR tiles, then paints the airfield patches separately and draws the two cloud
 * pictures. The terrain and the runway frames are function-local statics built on first use, and
 * each writer stops at the first failure with its message in `error`.
 */
#include "DemoGroundTextures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "AtomicWrite.h"
#include "DemoInstallation.h"
#include "DemoLandClasses.h"
#include "DemoLandscape.h"
#include "DemoNoise.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

using kx::files::formatReal;

using kx::kit::Buffer;
using kx::kit::Pixel;
using kx::kit::rgb;

// Grid cell width and height; all coordinates here are metres of the local frame (x east, y
// south).
constexpr double kDx = kZellbreite;
constexpr double kDy = kZellhoehe;
// The pictures are painted by this many threads side by side.
constexpr int kPaintThreads = 4;

// Blends the lattice values at the four corners around (x, y) with smoothstep weights t*t*(3-2t).
// Example: x = 2.25 gives i = 2 and u = 0.15625, so with v = 0 the result is 84% of corner 2 and
// 16% of corner 3. Only the cloud puff uses it.
double smoothNoise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto i = static_cast<int32_t>(fx), j = static_cast<int32_t>(fy);
  auto s = [](double t) { return t * t * (3.0 - 2.0 * t); };
  const double u = s(x - fx), v = s(y - fy);
  const double a = latticeValue(i, j, seed), b = latticeValue(i + 1, j, seed);
  const double c = latticeValue(i, j + 1, seed), d = latticeValue(i + 1, j + 1, seed);
  return (a + (b - a) * u) * (1.0 - v) + (c + (d - c) * u) * v;
}

// ---- The terrain and its land classes, sampled on grids -----------------------------------

constexpr int kSamplesPerCell = 2;
// Sample i lies at x = (i - kMargin) * kDx / kSamplesPerCell, so sample 4 is the landscape's west
// edge.
constexpr int kMargin = 4;  // samples beyond every edge of the landscape
// Two samples per cell, one more for the far edge, and the margin on both sides.
constexpr int kSamples = kLandscapeCells * kSamplesPerCell + 1 + 2 * kMargin;
// The land-class map is sampled four times per cell (about 56 m); pictures pick a sample near
// each pixel with a little jitter, so the class edges are ragged rather than stepped.
constexpr int kClassesPerCell = 4;
// No margin here: class sample i is taken at the centre (i + 0.5) / 4 of a cell.
constexpr int kClassSamples = kLandscapeCells * kClassesPerCell;

// Both grids are filled once in the constructor and only read afterwards, which lets the painting
// threads share one instance.
struct Terrain {
  std::vector<float> elevation;   // m
  std::vector<LandClass> classes;  // [row * kClassSamples + column]
  Terrain() : elevation(kSamples * kSamples), classes(static_cast<size_t>(kClassSamples) * kClassSamples) {
    for (int j = 0; j < kSamples; ++j) {
      const double y = (j - kMargin) * kDy / kSamplesPerCell;
      for (int i = 0; i < kSamples; ++i) {
        elevation[j * kSamples + i] = static_cast<float>(demoElevation((i - kMargin) * kDx / kSamplesPerCell, y));
      }
    }
    // Each call fills every `step`-th row from `first`, so the threads write disjoint rows and
    // need no locking. The elevation grid above is filled on this thread alone.
    auto rows = [this](int first, int step) {
      for (int j = first; j < kClassSamples; j += step)
        for (int i = 0; i < kClassSamples; ++i)
          classes[static_cast<size_t>(j) * kClassSamples + i] =
              demoLandClass((i + 0.5) * kDx / kClassesPerCell, (j + 0.5) * kDy / kClassesPerCell);
    };
    std::vector<std::thread> threads;
    // Threads 1..3 take rows k, k + 4, ...; the calling thread takes rows 0, 4, 8, ... All are
    // joined before the constructor returns.
    for (int k = 1; k < kPaintThreads; ++k) threads.emplace_back(rows, k, kPaintThreads);
    rows(0, kPaintThreads);
    for (std::thread& t : threads) t.join();
  }
  // Bilinear elevation at (x, y) and its gradient (per m).
  double height(double x, double y, double& dx, double& dy) const {
    // Grid coordinate of x; x = 0 gives gx = 4. Clamping below kSamples - 1 keeps i + 1 inside the
    // grid, so points beyond the margin take edge values.
    const double gx = std::clamp(x / kDx * kSamplesPerCell + kMargin, 0.0, kSamples - 1.001);
    const double gy = std::clamp(y / kDy * kSamplesPerCell + kMargin, 0.0, kSamples - 1.001);
    const int i = static_cast<int>(gx), j = static_cast<int>(gy);
    const double u = gx - i, v = gy - j;
    const std::vector<float>& g = elevation;
    const double a = g[j * kSamples + i], b = g[j * kSamples + i + 1];
    const double c = g[(j + 1) * kSamples + i], d = g[(j + 1) * kSamples + i + 1];
    // The bilinear patch's partial derivatives, divided by the sample spacing to give metres of
    // rise per metre.
    dx = ((b - a) * (1 - v) + (d - c) * v) / (kDx / kSamplesPerCell);
    dy = ((c - a) * (1 - u) + (d - b) * u) / (kDy / kSamplesPerCell);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
  }
  LandClass landClass(double x, double y) const {
    // One jitter offset per 9 m square, (value - 0.5) * 0.9 class samples on each axis, so
    // neighbouring squares pick different samples near a class edge.
    const int32_t i = static_cast<int32_t>(std::floor(x / 9.0)), j = static_cast<int32_t>(std::floor(y / 9.0));
    const double jx = (latticeValue(i, j, 61u) - 0.5) * 0.9, jy = (latticeValue(i, j, 62u) - 0.5) * 0.9;
    // Truncation after the jitter picks the sample; the clamp keeps points at or beyond the edges
    // on the outermost samples.
    const int c = std::clamp(static_cast<int>(x / kDx * kClassesPerCell + jx), 0, kClassSamples - 1);
    const int r = std::clamp(static_cast<int>(y / kDy * kClassesPerCell + jy), 0, kClassSamples - 1);
    return classes[static_cast<size_t>(r) * kClassSamples + c];
  }
};

// Built on the first call (the whole sampling cost lands there); C++ makes the initialisation of a
// function-local static happen once even if threads race to it.
const Terrain& terrain() {
  static const Terrain t;
  return t;
}

// A runway's frame: its direction and its bounding box.
struct RunwayFrame {
  // Points into kDemoAirfields.
  const DemoAirfield* airfield;
  // Unit vector of the heading: sin and -cos, so heading 0 points towards -y.
  double ux, uy;
  // A square of centre plus or minus (half length + width); it contains the whole turned runway,
  // so points outside it are skipped without projecting.
  double xmin, xmax, ymin, ymax;
};

const std::vector<RunwayFrame>& runways() {
  static const std::vector<RunwayFrame> frames = [] {
    std::vector<RunwayFrame> v;
    for (const DemoAirfield& a : kDemoAirfields) {
      // Same degrees-per-radian divisor as demoRunwayPoints uses.
      const double h = a.heading / 57.3;
      const double reach = a.length / 2.0 + a.width;
      v.push_back({&a, std::sin(h), -std::cos(h), a.x - reach, a.x + reach, a.y - reach, a.y + reach});
    }
    return v;
  }();
  return frames;
}

// The runway under (x, y), with the position along and across it (m from its centre).
const RunwayFrame* runwayAt(double x, double y, double& along, double& across) {
  // The first runway whose rectangle holds the point wins. `along` and `across` are written for
  // every runway whose box passes, so after a null return they may hold values of a rejected
  // runway.
  for (const RunwayFrame& f : runways()) {
    if (x < f.xmin || x > f.xmax || y < f.ymin || y > f.ymax) continue;
    const DemoAirfield& a = *f.airfield;
    // Projection onto the runway's axes. Example: heading 90 gives ux = sin(90 / 57.3), about 1,
    // and uy about 0, so a point 100 m east of the centre has along about 100 and across about 0.
    along = (x - a.x) * f.ux + (y - a.y) * f.uy;
    across = -(x - a.x) * f.uy + (y - a.y) * f.ux;
    if (std::abs(along) <= a.length / 2.0 && std::abs(across) <= a.width / 2.0) return &f;
  }
  return nullptr;
}

// Scales each channel by f and truncates: a channel of 200 at f = 0.96 becomes 192.
Pixel shade(Pixel p, double f) {
  return rgb(static_cast<int>(kx::kit::redOf(p) * f), static_cast<int>(kx::kit::greenOf(p) * f),
             static_cast<int>(kx::kit::blueOf(p) * f));
}

// A patchwork of fields in a slightly turned grid: strips of 220 m, cut into fields of 200..500 m
// with the cuts shifted from strip to strip.
Pixel field(double x, double y, double grain) {
  // Rotates the coordinates into the field grid's axes: u along the strips, v across them.
  const double u = x * 0.955 + y * 0.296, v = -x * 0.296 + y * 0.955;
  const int32_t fj = static_cast<int32_t>(std::floor(v / 220.0));
  // Every field in strip fj has the same length.
  const double length = 200.0 + 300.0 * latticeValue(fj, 0, 17u);
  // The per-strip offset shifts the cuts. Example: u = 1000, length 400 and an offset of 250 give
  // fi = floor(1250 / 400) = 3.
  const int32_t fi = static_cast<int32_t>(std::floor((u + 500.0 * latticeValue(fj, 1, 17u)) / length));
  static const Pixel crops[] = {rgb(180, 170, 96), rgb(110, 142, 62), rgb(136, 108, 80),
                                rgb(150, 170, 84), rgb(192, 182, 124), rgb(124, 150, 66)};
  // The field's colour is fixed by its (fi, fj) hash, one of the six.
  Pixel c = crops[latticeHash(fi, fj, 3u) % 6];
  // 14 m furrows along u: every even one is 4% darker.
  if (static_cast<int64_t>(std::floor(u / 14.0)) % 2 == 0) c = shade(c, 0.96);
  // grain is in -0.5..0.5 here when latticeValue is in 0..1, giving up to 3% brighter or darker.
  return shade(c, 1.0 + grain * 0.06);
}

// Runways come first, then the land class; water, streets and runways return before the slope
// shading, so only the other colours are shaded.
Pixel groundColour(double x, double y) {
  const Terrain& t = terrain();
  // One grain value per 15 m square, shared by all the land classes below.
  const int32_t gi = static_cast<int32_t>(std::floor(x / 15.0)), gj = static_cast<int32_t>(std::floor(y / 15.0));
  const double grain = latticeValue(gi, gj, 91u) - 0.5;
  double along = 0, across = 0;
  if (const RunwayFrame* runway = runwayAt(x, y, along, across)) {
    // Airfields with launch 1 have grass runways in 6 m stripes across; the others are grey with a
    // 1.6 m wide centre line painted for 15 m of every 30 m.
    if (runway->airfield->launch == 1) {
      // Mown grass in stripes.
      return (static_cast<int>(std::floor(across / 6.0)) & 1) ? rgb(126, 168, 78) : rgb(140, 180, 90);
    }
    return std::abs(across) < 0.8 && std::fmod(std::abs(along), 30.0) < 15.0 ? rgb(235, 235, 235) : rgb(92, 92, 96);
  }
  Pixel c = 0;
  switch (t.landClass(x, y)) {
    case LandClass::Water:
      return rgb(48, 82, 112 + static_cast<int>(grain * 10));
    case LandClass::Village: {
      // Streets 10 m wide every 120 m; taking abs mirrors the grid about both axes. Example: x =
      // 245 gives fmod 5, a street.
      const bool street = std::fmod(std::abs(x), 120.0) < 10.0 || std::fmod(std::abs(y), 120.0) < 10.0;
      if (street) return rgb(128, 126, 122);
      // 40 m lots: hash values 0 and 1 take the first colour, 2 the second, 3 and 4 the third.
      const uint32_t h =
          latticeHash(static_cast<int32_t>(std::floor(x / 40.0)), static_cast<int32_t>(std::floor(y / 40.0)), 5u) % 5;
      c = h < 2 ? rgb(160, 74, 54) : h == 2 ? rgb(112, 112, 118) : rgb(104, 136, 72);
      break;
    }
    case LandClass::Forest:
      c = rgb(50 + static_cast<int>(grain * 20), 82 + static_cast<int>(grain * 24), 40);
      break;
    case LandClass::Meadow:
      c = rgb(112 + static_cast<int>(grain * 14), 158 + static_cast<int>(grain * 16), 70);
      break;
    case LandClass::Marsh:
      // About 15% of the 15 m squares take the first colour, when latticeValue is spread evenly
      // over 0..1.
      c = latticeValue(gi, gj, 93u) < 0.15 ? rgb(70, 96, 100) : rgb(98 + static_cast<int>(grain * 16), 116, 74);
      break;
    case LandClass::Moor:
      c = rgb(118 + static_cast<int>(grain * 20), 98 + static_cast<int>(grain * 14), 88);
      break;
    case LandClass::Field:
      c = field(x, y, grain);
      break;
  }
  // Slopes facing the north-west light are brighter.
  double gx = 0, gy = 0;
  // Only the gradient is used; the returned height is dropped.
  t.height(x, y, gx, gy);
  // Example: a rise of 0.04 m per m both east and south gives 1 + 2.5 * 0.08 = 1.2.
  return shade(c, std::clamp(1.0 + 2.5 * (gx + gy), 0.72, 1.25));
}

// ---- Pictures -------------------------------------------------------------------------------

// A picture of `size` pixels covering [x0, x0 + width) x [y0, y0 + height).
Buffer paint(double x0, double y0, double width, double height, int size) {
  // Each pixel samples the centre of its square of ground, (px + 0.5) * width / size.
  Buffer b(size, size);
  auto rows = [&](int first, int step) {
    for (int py = first; py < size; py += step) {
      const double y = y0 + (py + 0.5) * height / size;
      Pixel* row = b.row(py);
      for (int px = 0; px < size; ++px) row[px] = groundColour(x0 + (px + 0.5) * width / size, y);
    }
  };
  terrain();  // made once, before the threads share it
  std::vector<std::thread> threads;
  // Rows are split between the threads as in Terrain; every thread writes only its own rows of b.
  for (int k = 1; k < kPaintThreads; ++k) threads.emplace_back(rows, k, kPaintThreads);
  rows(0, kPaintThreads);
  for (std::thread& t : threads) t.join();
  return b;
}

// The whole landscape at the HR pictures' resolution; the LR pictures are its 2 x 2 means.
constexpr int kMasterSize = kHiResTiles * 512;

// No bounds check: the caller keeps the size x size square inside the master.
Buffer copyArea(const Buffer& master, int left, int top, int size) {
  Buffer b(size, size);
  for (int y = 0; y < size; ++y) std::copy_n(master.row(top + y) + left, size, b.row(y));
  return b;
}

// Each output pixel is the truncated mean of a 2 x 2 block, so a 2 * size square is read; channels
// 10, 11, 11 and 12 give 44 / 4 = 11.
Buffer halfArea(const Buffer& master, int left, int top, int size) {
  Buffer b(size, size);
  for (int y = 0; y < size; ++y) {
    const Pixel* a = master.row(top + 2 * y) + left;
    const Pixel* c = master.row(top + 2 * y + 1) + left;
    for (int x = 0; x < size; ++x) {
      const Pixel p[4] = {a[2 * x], a[2 * x + 1], c[2 * x], c[2 * x + 1]};
      int r = 0, g = 0, bl = 0;
      for (Pixel q : p) {
        r += kx::kit::redOf(q);
        g += kx::kit::greenOf(q);
        bl += kx::kit::blueOf(q);
      }
      b.row(y)[x] = rgb(r / 4, g / 4, bl / 4);
    }
  }
  return b;
}

// Latitude subtracts because y grows southward; both use 8 decimals.
std::string longitude(double x) { return formatReal(kOriginLongitude + x / kMeterProGradLaenge, 0, 8); }
std::string latitude(double y) { return formatReal(kOriginLatitude - y / kMeterProGradBreite, 0, 8); }

// A failure to create the folder is ignored here; writeFileAtomic reports the failing write.
bool writeText(const fs::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return kx::files::writeFileAtomic(path, text, &error);
}

// Writes nothing itself: turns a picture writer's status into true on Ok, or false with the path
// and status text in `error`.
bool writePicture(kx::kit::PictureStatus status, const fs::path& path, std::string& error) {
  if (status == kx::kit::PictureStatus::Ok) return true;
  error = path.string() + ": " + kx::kit::pictureStatusText(status);
  return false;
}

// One tile set: the index file and its pictures.
bool writeTiles(const fs::path& landscape, const Buffer& master, bool hiRes, std::string& error) {
  // HR: 8 x 8 tiles of 32 cells at 512 px; LR: 2 x 2 tiles of 128 cells at 1024 px.
  const int tiles = hiRes ? kHiResTiles : kLowResTiles;
  const int cells = hiRes ? kHiResCellsPerTile : kLowResCellsPerTile;
  const int size = hiRes ? 512 : 1024;
  const char* kind = hiRes ? "HR" : "LR";
  const fs::path folder = landscape / (hiRes ? "HRSat" : "LRSat");
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string index = std::string(kLandscapeName) + " " + kind + " tiles\r\n";
  // Line 2 is not read: metres per pixel (LR) and pixels per landscape cell (HR).
  index += hiRes ? std::to_string(size / cells) + "\r\n" : formatReal(cells * kDx / size, 0, 3) + "\r\n";
  index += std::to_string(tiles) + " " + std::to_string(tiles) + "\r\n" + std::to_string(size) + "\r\n";
  // Row-major. Each entry is five lines: west and east longitude, then latitude(y0), the northern
  // edge, and latitude(y1), then a name such as HR_3_5.jpg (column, then row).
  for (int r = 0; r < tiles; ++r) {
    for (int c = 0; c < tiles; ++c) {
      const double x0 = c * cells * kDx, x1 = (c + 1) * cells * kDx;
      const double y0 = r * cells * kDy, y1 = (r + 1) * cells * kDy;
      const std::string name = std::string(kind) + "_" + std::to_string(c) + "_" + std::to_string(r) + ".jpg";
      index += longitude(x0) + "\r\n" + longitude(x1) + "\r\n" + latitude(y0) + "\r\n" + latitude(y1) + "\r\n" +
               name + "\r\n";
      // The master is 4096 px across: HR tiles copy a 512 px square 1:1, and LR tiles average a
      // 2048 px square down to 1024.
      const int step = kMasterSize / tiles;
      Buffer picture = hiRes ? copyArea(master, c * step, r * step, size) : halfArea(master, c * step, r * step, size);
      // A failed picture ends the set before the index is written.
      if (!writePicture(kx::kit::writeJpeg(folder / name, picture, 82), folder / name, error)) return false;
    }
  }
  // The index is named kind + landscape name, such as LRHochwald.tei.
  return writeText(landscape / (std::string(kind) + kLandscapeName + ".tei"), index, error);
}

// Patches are painted afresh from groundColour at 128 px per cell, not cut from the master.
bool writePatches(const fs::path& landscape, std::string& error) {
  const fs::path folder = landscape / "HiRespatches";
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string info = "Hi-res patches of " + std::string(kLandscapeName) + "\r\n" +
                     std::to_string(std::size(kDemoPatchCells)) + "\r\n" +
                     "Nr Breite Hoehe Breitengrad Laengengrad Wert Bild\r\n";
  for (const PatchCell& cell : kDemoPatchCells) {
    const double x0 = cell.column * kDx, y0 = cell.row * kDy;
    const std::string name =
        "patch_" + std::to_string(cell.column) + "_" + std::to_string(cell.row) + ".bmp";
    Buffer picture = paint(x0, y0, kDx, kDy, 128);
    if (!writePicture(kx::kit::writeBmp(folder / name, picture), folder / name, error)) return false;
    // The reference point is the cell's centre.
    info += "1 128 128 " + latitude(y0 + kDy / 2) + " " + longitude(x0 + kDx / 2) + " 0.0 " + name + "\r\n";
  }
  return writeText(landscape / "patchinfo.txt", info, error);
}

// The cloud pictures: a soft puff whose red channel sets its alpha, and a round one whose bright
// pixels (230 and more) are opaque.
bool writeClouds(const fs::path& folder, std::string& error) {
  Buffer soft(128, 128), round(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      // The centre 63.5 makes both pictures symmetric about the middle of the 128 pixels.
      const double dx = x - 63.5, dy = y - 63.5;
      const double a = std::atan2(dy, dx);
      // The edge radius wobbles around 52 px by up to 10 px with the direction, giving a lobed
      // outline.
      const double edge = 52.0 + 6.0 * std::sin(3 * a + 0.5) + 4.0 * std::sin(7 * a);
      const double d = std::hypot(dx, dy);
      // 1 at the centre, falling linearly to 0 at the edge and staying 0 beyond it.
      const double v = std::clamp(1.0 - d / edge, 0.0, 1.0);
      const double n = 0.8 + 0.2 * smoothNoise(x / 9.0, y / 9.0, 5u);
      // The power 0.6 widens the bright core: v = 0.5 gives 255 * 0.66, about 168, before the
      // noise factor.
      const int s = static_cast<int>(255 * std::pow(v, 0.6) * n);
      soft.row(y)[x] = rgb(s, s, std::min(255, s + 4));
      // Brightness runs from 255 at the top (dy = -60 and above) down towards 225 at the bottom.
      const int g = static_cast<int>(240 + 15 * std::clamp(-dy / 60.0, -1.0, 1.0));
      round.row(y)[x] = d < 56.0 ? rgb(g, g, std::min(255, g + 3)) : rgb(0, 0, 0);
    }
  }
  // The round picture is only written when the soft one succeeded.
  return writePicture(kx::kit::writePcx(folder / "wolke128.pcx", soft), folder / "wolke128.pcx", error) &&
         writePicture(kx::kit::writePcx(folder / "wolke128rund.pcx", round), folder / "wolke128rund.pcx", error);
}

}  // namespace

// Both tile sets are cut from one master, so LR and HR show the same ground.
bool writeDemoGroundTextures(const fs::path& root, std::string& error) {
  const fs::path landscape = root / "Daten" / "Landschaften" / kLandscapeName;
  // The most expensive step; it also builds the terrain on its first call.
  const Buffer master = paint(0.0, 0.0, kLandscapeCells * kDx, kLandscapeCells * kDy, kMasterSize);
  return writeTiles(landscape, master, false, error) && writeTiles(landscape, master, true, error) &&
         writePatches(landscape, error) && writeClouds(root / "Daten" / "Allgemeines", error);
}

}  // namespace kx::demo
