#pragma once
// Pictures of the demo landscape seen from above: a map (height tints, hill shading, contours,
// water and forest, airfields with their runways) and a satellite-like view of the same area in
// the colours of its land classes. The task
// planner's map pictures are drawn with it, and so can any other map of the demo landscape.
#include "Buffer.h"

namespace kx::demo {

enum class DemoMapStyle { Map, Satellite };

// The area of the local frame (x east, y south, m) a picture covers: pixel column c, row r shows
// the point (left + c * metresPerPixelX, top + r * metresPerPixelY).
struct DemoMapArea {
  double left = 0, top = 0;
  double metresPerPixelX = 50, metresPerPixelY = 50;
};

kx::kit::Buffer renderDemoMap(int width, int height, const DemoMapArea& area, DemoMapStyle style);

}  // namespace kx::demo
