#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kx::kit {
namespace {

// Radii beyond this draw nothing (far larger than any buffer; keeps loops bounded).
constexpr int64_t kMaxRadius = 1 << 20;

void hspan(Buffer& b, int x1, int x2, int y, Pixel colour) {
  const Rect& c = b.clip();
  if (y < c.top || y > c.bottom) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, c.left);
  x2 = std::min(x2, c.right);
  if (x1 > x2) return;
  std::fill(b.row(y) + x1, b.row(y) + x2 + 1, colour);
}

// Line by steps along the major axis; pixel k is (major0 + k, minor0 + round(k * dMinor / dMajor)).
// Only the steps that can fall inside the clip rectangle are visited.
// Cuts a line with far-away end points down to the part near `clip` (Liang-Barsky), so that the
// integer stepping below never overflows. False when nothing of it is near.
bool cutFarLine(const Rect& clip, int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
  constexpr int64_t kFar = int64_t(1) << 24;
  auto far = [&](int64_t v) { return v > kFar || v < -kFar; };
  if (!far(x1) && !far(y1) && !far(x2) && !far(y2)) return true;
  const double dx = double(x2 - x1), dy = double(y2 - y1);
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {double(x1) - (clip.left - 2), double(clip.right + 2) - double(x1),
                       double(y1) - (clip.top - 2), double(clip.bottom + 2) - double(y1)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double ox = double(x1), oy = double(y1);
  x1 = std::llround(ox + t0 * dx);
  y1 = std::llround(oy + t0 * dy);
  x2 = std::llround(ox + t1 * dx);
  y2 = std::llround(oy + t1 * dy);
  return true;
}

template <typename Plot>
void walkLine(const Rect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, Plot plot) {
  if (!cutFarLine(clip, x1, y1, x2, y2)) return;
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady;
  const int64_t m = xMajor ? ady : adx;
  const int64_t sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t maj0 = xMajor ? x1 : y1, min0 = xMajor ? y1 : x1;
  if (n == 0) {
    plot(x1, y1, int64_t(0));
    return;
  }
  // Steps whose major coordinate lies inside the clip range.
  const int64_t lo = xMajor ? clip.left : clip.top, hi = xMajor ? clip.right : clip.bottom;
  int64_t k0 = sMaj > 0 ? lo - maj0 : maj0 - hi;
  int64_t k1 = sMaj > 0 ? hi - maj0 : maj0 - lo;
  // And whose minor coordinate can lie inside (approximately, widened by one step).
  if (m > 0) {
    const int64_t mlo = xMajor ? clip.top : clip.left, mhi = xMajor ? clip.bottom : clip.right;
    int64_t a = sMin > 0 ? mlo - min0 : min0 - mhi;
    int64_t c = sMin > 0 ? mhi - min0 : min0 - mlo;
    k0 = std::max(k0, (a * n) / m - 2);
    k1 = std::min(k1, (c * n) / m + 2);
  } else {
    const int64_t mlo = xMajor ? clip.top : clip.left, mhi = xMajor ? clip.bottom : clip.right;
    if (min0 < mlo || min0 > mhi) return;
  }
  k0 = std::max<int64_t>(k0, 0);
  k1 = std::min(k1, n);
  for (int64_t k = k0; k <= k1; ++k) {
    const int64_t minor = min0 + sMin * ((2 * k * m + n) / (2 * n));
    const int64_t major = maj0 + sMaj * k;
    if (xMajor) plot(major, minor, k);
    else plot(minor, major, k);
  }
}

void plot64(Buffer& b, int64_t x, int64_t y, Pixel colour) {
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
  b.plot(static_cast<int>(x), static_cast<int>(y), colour);
}

// Keeps far-away columns far away without wrapping round.
int narrow(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

// Half width of row dy of an ellipse with radii rx, ry; -1 outside.
int halfWidth(int64_t rx, int64_t ry, int64_t dy) {
  if (ry == 0) return dy == 0 ? static_cast<int>(rx) : -1;
  // Pixel (x, dy) is inside when x^2 / (rx^2 + rx) + dy^2 / (ry^2 + ry) <= 1: the half-pixel
  // widened ellipse that the midpoint circle draws for rx = ry.
  const double fy = 1.0 - double(dy * dy) / double(ry * ry + ry);
  if (fy < 0) return -1;
  return static_cast<int>(std::floor(std::sqrt(double(rx * rx + rx) * fy) + 1e-9));
}

void ellipseRows(Buffer& b, int cx, int cy, int rx, int ry, Pixel colour, bool filled) {
  if (rx < 0 || ry < 0 || rx > kMaxRadius || ry > kMaxRadius) return;
  const Rect& c = b.clip();
  const int64_t y0 = std::max<int64_t>(-ry, int64_t(c.top) - cy);
  const int64_t y1 = std::min<int64_t>(ry, int64_t(c.bottom) - cy);
  for (int64_t dy = y0; dy <= y1; ++dy) {
    const int w = halfWidth(rx, ry, dy);
    if (w < 0) continue;
    const int y = static_cast<int>(cy + dy);
    const int64_t xl = int64_t(cx) - w, xr = int64_t(cx) + w;
    if (filled) {
      hspan(b, narrow(xl), narrow(xr), y, colour);
      continue;
    }
    // Outline: the pixels of this row whose outward neighbour row does not cover them, at
    // least the edge pixel (so the outline is closed and symmetric).
    const int outer = halfWidth(rx, ry, std::abs(dy) + 1);
    const int from = std::max(0, std::min(w, outer + 1));
    hspan(b, narrow(int64_t(cx) + from), narrow(xr), y, colour);
    hspan(b, narrow(xl), narrow(int64_t(cx) - from), y, colour);
  }
}

}  // namespace

void drawPoint(Buffer& b, int x, int y, Pixel colour) { b.plot(x, y, colour); }

void drawLine(Buffer& b, int x1, int y1, int x2, int y2, Pixel colour) {
  if (b.clip().empty()) return;
  if (y1 == y2) {
    hspan(b, x1, x2, y1, colour);
    return;
  }
  walkLine(b.clip(), x1, y1, x2, y2, [&](int64_t x, int64_t y, int64_t) { plot64(b, x, y, colour); });
}

void drawDashedLine(Buffer& b, int x1, int y1, int x2, int y2, uint16_t pattern, Pixel colour) {
  if (b.clip().empty()) return;
  walkLine(b.clip(), x1, y1, x2, y2, [&](int64_t x, int64_t y, int64_t k) {
    if (pattern & (0x8000u >> (k & 15))) plot64(b, x, y, colour);
  });
}

void fillRect(Buffer& b, int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const Rect r = intersect({x1, x2, y1, y2}, b.clip());
  if (r.empty()) return;  // beside the clip: no row may be filled backwards
  for (int y = r.top; y <= r.bottom; ++y) std::fill(b.row(y) + r.left, b.row(y) + r.right + 1, colour);
}

void drawFrame(Buffer& b, int x1, int y1, int x2, int y2, int borderX, int borderY, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (borderX <= 0 && borderY <= 0) return;
  borderX = std::max(borderX, 0);
  borderY = std::max(borderY, 0);
  const int64_t w = int64_t(x2) - x1 + 1, h = int64_t(y2) - y1 + 1;
  if (2 * int64_t(borderX) >= w || 2 * int64_t(borderY) >= h) {
    fillRect(b, x1, y1, x2, y2, colour);
    return;
  }
  if (borderY > 0) {
    fillRect(b, x1, y1, x2, y1 + borderY - 1, colour);
    fillRect(b, x1, y2 - borderY + 1, x2, y2, colour);
  }
  if (borderX > 0) {
    fillRect(b, x1, y1 + borderY, x1 + borderX - 1, y2 - borderY, colour);
    fillRect(b, x2 - borderX + 1, y1 + borderY, x2, y2 - borderY, colour);
  }
}

void drawCircle(Buffer& b, int cx, int cy, int radius, Pixel colour) {
  ellipseRows(b, cx, cy, radius, radius, colour, false);
}
void fillCircle(Buffer& b, int cx, int cy, int radius, Pixel colour) {
  ellipseRows(b, cx, cy, radius, radius, colour, true);
}
void drawEllipse(Buffer& b, int cx, int cy, int radiusX, int radiusY, Pixel colour) {
  ellipseRows(b, cx, cy, radiusX, radiusY, colour, false);
}
void fillEllipse(Buffer& b, int cx, int cy, int radiusX, int radiusY, Pixel colour) {
  ellipseRows(b, cx, cy, radiusX, radiusY, colour, true);
}

void drawArc(Buffer& b, int cx, int cy, int radius, int startTenths, int endTenths, Pixel colour) {
  if (radius < 0 || radius > kMaxRadius) return;
  int64_t start = startTenths % 3600, end = endTenths % 3600;
  if (start < 0) start += 3600;
  if (end < 0) end += 3600;
  int64_t sweep = end - start;
  if (sweep <= 0) sweep += 3600;
  if (int64_t(endTenths) - startTenths >= 3600) sweep = 3600;
  // About one step per pixel of arc length.
  const double a0 = start * M_PI / 1800.0, da = sweep * M_PI / 1800.0;
  const int steps = std::max(1, static_cast<int>(std::ceil(da * radius)));
  auto at = [&](int i) {
    const double a = a0 + da * i / steps;
    return Point{static_cast<int>(std::lround(cx + radius * std::cos(a))),
                 static_cast<int>(std::lround(cy - radius * std::sin(a)))};
  };
  Point prev = at(0);
  b.plot(prev.x, prev.y, colour);
  for (int i = 1; i <= steps; ++i) {
    const Point p = at(i);
    if (std::abs(p.x - prev.x) > 1 || std::abs(p.y - prev.y) > 1) drawLine(b, prev.x, prev.y, p.x, p.y, colour);
    else b.plot(p.x, p.y, colour);
    prev = p;
  }
}

void fillPolygon(Buffer& b, std::span<const Point> points, Pixel colour) {
  if (points.empty() || b.clip().empty()) return;
  int minY = points[0].y, maxY = points[0].y;
  for (const Point& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  minY = std::max(minY, b.clip().top);
  maxY = std::min(maxY, b.clip().bottom);
  std::vector<double> xs;
  const size_t n = points.size();
  for (int y = minY; y <= maxY; ++y) {
    xs.clear();
    const double sy = y + 0.5;
    for (size_t i = 0; i < n; ++i) {
      const Point& a = points[i];
      const Point& c = points[(i + 1) % n];
      if (a.y == c.y) continue;
      const double ya = a.y + 0.5, yc = c.y + 0.5;
      // Half-open in y so that shared vertices count once.
      if ((sy >= ya && sy < yc) || (sy >= yc && sy < ya))
        xs.push_back(a.x + 0.5 + (sy - ya) * double(c.x - a.x) / double(c.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double l = std::ceil(xs[i] - 0.5), r = std::floor(xs[i + 1] - 0.5);
      if (r < l) continue;
      hspan(b, static_cast<int>(std::max(l, -1e9)), static_cast<int>(std::min(r, 1e9)), y, colour);
    }
  }
  drawPolygon(b, points, colour);
}

void drawPolyline(Buffer& b, std::span<const Point> points, Pixel colour) {
  if (points.size() == 1) b.plot(points[0].x, points[0].y, colour);
  for (size_t i = 1; i < points.size(); ++i)
    drawLine(b, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour);
}

void drawPolygon(Buffer& b, std::span<const Point> points, Pixel colour) {
  drawPolyline(b, points, colour);
  if (points.size() > 2)
    drawLine(b, points.back().x, points.back().y, points.front().x, points.front().y, colour);
}

}  // namespace kx::kit
