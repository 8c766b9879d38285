/*
 * Renders a top-down picture of the demo landscape into a pixel buffer. Heights from demoElevation
 * are sampled once every kSampleStep pixels and interpolated bilinearly for each pixel. Each pixel
 * is then shaded by its slope and coloured either by height tint and land class (Map) or by land
 * class alone (Satellite). The map style also gets contour lines, and airfield runways are drawn
 * over the finished terrain.
 */
#include "DemoMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "DemoLandClasses.h"
#include "DemoLandscape.h"
#include "Draw.h"

namespace kx::demo {

namespace {

using kx::kit::Pixel;
using kx::kit::rgb;

// Degrees per radian, rounded; a heading of 90 becomes about 1.57 rad.
constexpr double kDegree = 57.3;
// Heights are sampled on a coarser grid and interpolated: the terrain has no finer detail.
constexpr int kSampleStep = 4;

// Blends per channel with t clamped to 0..1: a=100, b=200, t=0.35 gives 135.
Pixel mix(Pixel a, Pixel b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return rgb(m(kit::redOf(a), kit::redOf(b)), m(kit::greenOf(a), kit::greenOf(b)),
             m(kit::blueOf(a), kit::blueOf(b)));
}

Pixel scale(Pixel c, double f) {
  return rgb(static_cast<int>(kit::redOf(c) * f), static_cast<int>(kit::greenOf(c) * f),
             static_cast<int>(kit::blueOf(c) * f));
}

// Height tints of an aeronautical chart: lowland green to upland brown.
Pixel tint(double h) {
  struct Stop {
    double h;
    Pixel c;
  };
  static const Stop stops[] = {{0, rgb(176, 214, 160)},   {150, rgb(196, 224, 170)},
                               {250, rgb(226, 232, 178)}, {400, rgb(236, 220, 160)},
                               {550, rgb(222, 190, 134)}, {750, rgb(200, 160, 112)}};
  // Heights below the first stop take its colour and those above 750 take the last; a height in
  // between blends its two stops, so h=200 mixes the 150 and 250 colours at t=0.5.
  if (h <= stops[0].h) return stops[0].c;
  for (size_t i = 1; i < std::size(stops); ++i) {
    if (h <= stops[i].h) return mix(stops[i - 1].c, stops[i].c, (h - stops[i - 1].h) / (stops[i].h - stops[i - 1].h));
  }
  return stops[std::size(stops) - 1].c;
}

// The ground as seen from above, by land class; fields vary from parcel to parcel.
Pixel ground(LandClass c, double x, double y) {
  switch (c) {
    case LandClass::Forest: return rgb(50, 78, 42);
    case LandClass::Water: return rgb(54, 84, 110);
    // 60 m checks: cells whose column plus row index is a multiple of 3 get the red colour, the
    // rest grey.
    case LandClass::Village: return ((static_cast<int>(x / 60) + static_cast<int>(y / 60)) % 3) ? rgb(150, 140, 130) : rgb(168, 92, 70);
    case LandClass::Marsh: return rgb(96, 112, 80);
    case LandClass::Moor: return rgb(118, 104, 86);
    case LandClass::Meadow: return rgb(110, 146, 72);
    case LandClass::Field: break;
  }
  // Each 420 x 310 m parcel gets one index; the multiply and the top four bits (0..15) mod 4
  // spread neighbouring parcels over the four field colours.
  const auto parcel = static_cast<uint32_t>(std::floor(x / 420.0) * 7919 + std::floor(y / 310.0) * 104729);
  static const Pixel fields[] = {rgb(150, 156, 92), rgb(176, 164, 112), rgb(122, 150, 78), rgb(196, 180, 120)};
  return fields[((parcel * 2654435761u) >> 28) % std::size(fields)];
}

// The map's colour: height tints, water blue, forest a green veil over the tint.
Pixel mapColour(double h, LandClass c) {
  if (c == LandClass::Water) return rgb(150, 190, 230);
  const Pixel t = tint(h);
  return c == LandClass::Forest ? mix(t, rgb(120, 170, 100), 0.35) : t;
}

}  // namespace

kx::kit::Buffer renderDemoMap(int width, int height, const DemoMapArea& area, DemoMapStyle style) {
  kx::kit::Buffer b(width, height);
  // Two extra samples per axis give the last pixel's interpolation cell its right and lower
  // corners; width 100 gives 27 columns.
  const int gw = width / kSampleStep + 2, gh = height / kSampleStep + 2;
  std::vector<double> grid(static_cast<size_t>(gw) * static_cast<size_t>(gh));
  const double sx = area.metresPerPixelX * kSampleStep, sy = area.metresPerPixelY * kSampleStep;
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i)
      grid[static_cast<size_t>(j * gw + i)] = demoElevation(area.left + i * sx, area.top + j * sy);
  // Takes sample coordinates; the cell index is clamped so i+1 and j+1 stay in the grid. gx=2.5
  // gives i=2, u=0.5.
  const auto height_at = [&](double gx, double gy) {
    const int i = std::clamp(static_cast<int>(gx), 0, gw - 2), j = std::clamp(static_cast<int>(gy), 0, gh - 2);
    const double u = gx - i, v = gy - j;
    const auto at = [&](int a, int c) { return grid[static_cast<size_t>(c * gw + a)]; };
    return (at(i, j) * (1 - u) + at(i + 1, j) * u) * (1 - v) + (at(i, j + 1) * (1 - u) + at(i + 1, j + 1) * u) * v;
  };
  Pixel* p = b.pixels();
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const double gx = static_cast<double>(c) / kSampleStep, gy = static_cast<double>(r) / kSampleStep;
      const double h = height_at(gx, gy);
      // Light from the north-west: slopes facing it are brighter.
      const double dx = (height_at(gx + 0.25, gy) - height_at(gx - 0.25, gy)) / (sx * 0.5);
      const double dy = (height_at(gx, gy + 0.25) - height_at(gx, gy - 0.25)) / (sy * 0.5);
      const double shade = std::clamp(1.0 - 2.5 * (dx + dy), 0.6, 1.25);
      const double x = area.left + c * area.metresPerPixelX, y = area.top + r * area.metresPerPixelY;
      const LandClass land = demoLandClass(x, y);
      Pixel colour = style == DemoMapStyle::Map ? mapColour(h, land) : ground(land, x, y);
      // Contour lines every 100 m on the map, where a neighbour lies in another band.
      if (style == DemoMapStyle::Map) {
        // A contour is drawn where this pixel and the pixel to its right or below lie in different
        // 100 m bands: 199 m and 201 m fall in bands 1 and 2.
        const auto band = [](double v) { return std::floor(v / 100.0); };
        const double step = 1.0 / kSampleStep;
        if (band(h) != band(height_at(gx + step, gy)) || band(h) != band(height_at(gx, gy + step)))
          colour = mix(colour, rgb(150, 110, 70), 0.6);
      }
      // The cap makes 1.1 the effective upper bound of the 0.6..1.25 range.
      p[r * width + c] = scale(colour, std::min(shade, 1.1));
    }
  }
  // Runways: a dark strip in their direction; on the map an airfield ring around them.
  for (const DemoAirfield& a : kDemoAirfields) {
    // Unit vector of the heading in the frame with y pointing south: 0 gives (0, -1), north; 90
    // gives (1, 0), east.
    const double hr = a.heading / kDegree;
    const double ux = std::sin(hr), uy = -std::cos(hr);
    const double half = a.length / 2;
    const auto px = [&](double mx) { return static_cast<int>(std::lround((mx - area.left) / area.metresPerPixelX)); };
    const auto py = [&](double my) { return static_cast<int>(std::lround((my - area.top) / area.metresPerPixelY)); };
    const Pixel strip = style == DemoMapStyle::Map ? rgb(120, 40, 120) : rgb(70, 70, 66);
    for (int w = -1; w <= 1; ++w) {
      const double ox = -uy * w * area.metresPerPixelX * 0.6, oy = ux * w * area.metresPerPixelY * 0.6;
      kx::kit::drawLine(b, px(a.x - half * ux + ox), py(a.y - half * uy + oy), px(a.x + half * ux + ox),
                        py(a.y + half * uy + oy), strip);
    }
    if (style == DemoMapStyle::Map) {
      // Half the runway length in pixels plus a 4 pixel margin, measured with the X scale; the
      // second circle thickens the ring to two pixels.
      const int radius = static_cast<int>(std::lround(half / area.metresPerPixelX)) + 4;
      kx::kit::drawCircle(b, px(a.x), py(a.y), radius, rgb(120, 40, 120));
      kx::kit::drawCircle(b, px(a.x), py(a.y), radius + 1, rgb(120, 40, 120));
    }
  }
  return b;
}

}  // namespace kx::demo
