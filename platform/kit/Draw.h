#pragma once
// 2D primitives of the graphics kit. Everything draws into the given buffer in one colour and is
// limited by the buffer's clip rectangle; coordinates outside it are fine.
#include <span>

#include "Buffer.h"

namespace kx::kit {

struct Point {
  int x = 0, y = 0;
};

void drawPoint(Buffer& b, int x, int y, Pixel colour);
// Line including both end points.
void drawLine(Buffer& b, int x1, int y1, int x2, int y2, Pixel colour);
// Line with a 16-bit dash pattern: bit 15 gives the first pixel, bit 14 the next, and so on,
// repeating every 16 pixels; a set bit draws. 0x3333 is two on, two off.
void drawDashedLine(Buffer& b, int x1, int y1, int x2, int y2, uint16_t pattern, Pixel colour);
// Filled rectangle between two corners (in any order).
void fillRect(Buffer& b, int x1, int y1, int x2, int y2, Pixel colour);
// Rectangle outline between two corners whose left and right edges are `borderX` pixels thick
// and top and bottom edges `borderY` pixels, inside the rectangle.
void drawFrame(Buffer& b, int x1, int y1, int x2, int y2, int borderX, int borderY, Pixel colour);
// Circle and ellipse outlines and filled discs about (cx, cy); a radius 0 is one pixel.
void drawCircle(Buffer& b, int cx, int cy, int radius, Pixel colour);
void fillCircle(Buffer& b, int cx, int cy, int radius, Pixel colour);
void drawEllipse(Buffer& b, int cx, int cy, int radiusX, int radiusY, Pixel colour);
void fillEllipse(Buffer& b, int cx, int cy, int radiusX, int radiusY, Pixel colour);
// Circular arc about (cx, cy) from `startTenths` to `endTenths` (tenths of a degree). Angle 0
// points right (+x), angles grow counter-clockwise on the screen (900 points up); the arc runs
// counter-clockwise from start to end.
void drawArc(Buffer& b, int cx, int cy, int radius, int startTenths, int endTenths, Pixel colour);
// Filled polygon (even-odd rule, pixel centres inside the outline are set); its outline
// points are included, so a degenerate polygon still shows as a line.
void fillPolygon(Buffer& b, std::span<const Point> points, Pixel colour);
// Open polyline through the points, and the closed outline of a polygon.
void drawPolyline(Buffer& b, std::span<const Point> points, Pixel colour);
void drawPolygon(Buffer& b, std::span<const Point> points, Pixel colour);

}  // namespace kx::kit
