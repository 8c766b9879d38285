#include <gtest/gtest.h>

#include <climits>

#include "Draw.h"

namespace kx::kit {
namespace {

constexpr Pixel W = rgb(255, 255, 255);

int count(const Buffer& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.at(x, y) != 0;
  return n;
}

TEST(DrawTest, LinesIncludeBothEndsInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  for (const Case& c : {Case{2, 3, 12, 7, 11}, Case{12, 7, 2, 3, 11}, Case{5, 1, 5, 15, 15}, Case{1, 9, 9, 1, 9},
                        Case{4, 4, 4, 4, 1}, Case{15, 2, 3, 2, 13}}) {
    Buffer b(20, 20);
    drawLine(b, c.x1, c.y1, c.x2, c.y2, W);
    EXPECT_EQ(b.at(c.x1, c.y1), W) << c.x1 << "," << c.y1;
    EXPECT_EQ(b.at(c.x2, c.y2), W) << c.x2 << "," << c.y2;
    EXPECT_EQ(count(b), c.pixels);
  }
}

TEST(DrawTest, LinesStayInsideTheClipRectangleWhateverTheirEnds) {
  Buffer b(20, 20);
  b.setClip({5, 14, 5, 14});
  drawLine(b, 0, 0, 19, 19, W);
  EXPECT_EQ(b.at(4, 4), 0u);
  EXPECT_EQ(b.at(5, 5), W);
  EXPECT_EQ(b.at(14, 14), W);
  EXPECT_EQ(b.at(15, 15), 0u);
  EXPECT_EQ(count(b), 10);
  // Far-away and extreme end points neither crash nor take long; the visible part is drawn.
  Buffer c(20, 20);
  drawLine(c, INT_MIN, 10, INT_MAX, 10, W);
  drawLine(c, -2000000000, -2000000000, 2000000000, 2000000000, W);
  EXPECT_EQ(c.at(0, 10), W);
  EXPECT_EQ(c.at(19, 10), W);
  EXPECT_EQ(c.at(7, 7), W);
}

TEST(DrawTest, DashPatternStartsWithTheHighBit) {
  Buffer b(20, 3);
  drawDashedLine(b, 0, 1, 19, 1, 0x3333, W);  // 0011 0011 ...
  for (int x = 0; x < 20; ++x) EXPECT_EQ(b.at(x, 1) == W, x % 4 >= 2) << x;
  Buffer c(20, 3);
  drawDashedLine(c, 0, 1, 19, 1, 0x3030, W);  // two on, six off
  EXPECT_EQ(count(c), 6);
}

TEST(DrawTest, RectanglesAndFrames) {
  Buffer b(12, 12);
  fillRect(b, 8, 9, 2, 3, W);  // corners in any order
  EXPECT_EQ(count(b), 7 * 7);
  EXPECT_EQ(b.at(2, 3), W);
  EXPECT_EQ(b.at(8, 9), W);
  // Beside the buffer, on rows it has: nothing is filled.
  fillRect(b, 20, 2, 30, 5, W);
  fillRect(b, -30, 2, -20, 5, W);
  EXPECT_EQ(count(b), 7 * 7);
  Buffer f(12, 12);
  drawFrame(f, 1, 1, 10, 8, 2, 1, W);
  EXPECT_EQ(f.at(1, 4), W);
  EXPECT_EQ(f.at(2, 4), W);
  EXPECT_EQ(f.at(3, 4), 0u);  // two pixels thick in x
  EXPECT_EQ(f.at(5, 1), W);
  EXPECT_EQ(f.at(5, 2), 0u);  // one pixel thick in y
  EXPECT_EQ(f.at(10, 8), W);
  EXPECT_EQ(f.at(11, 9), 0u);
  Buffer g(12, 12);
  drawFrame(g, 0, 0, 3, 3, 5, 5, W);  // borders wider than the box fill it
  EXPECT_EQ(count(g), 16);
}

TEST(DrawTest, FilledCircleEdgesMatchTheOutline) {
  Buffer fill(41, 41), line(41, 41);
  fillCircle(fill, 20, 20, 10, W);
  drawCircle(line, 20, 20, 10, W);
  for (auto [x, y] : {std::pair{30, 20}, {10, 20}, {20, 10}, {20, 30}}) {
    EXPECT_EQ(fill.at(x, y), W);
    EXPECT_EQ(line.at(x, y), W);
  }
  for (auto [x, y] : {std::pair{31, 20}, {9, 20}, {20, 9}, {20, 31}, {28, 28}}) EXPECT_EQ(fill.at(x, y), 0u);
  EXPECT_EQ(line.at(20, 20), 0u);
  // Every outline pixel lies on the filled disc, and the outline is symmetric.
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x) {
      if (line.at(x, y)) {
        EXPECT_EQ(fill.at(x, y), W) << x << "," << y;
      }
      EXPECT_EQ(line.at(x, y), line.at(40 - x, y));
      EXPECT_EQ(line.at(x, y), line.at(y, x));
    }
  Buffer dot(5, 5);
  fillCircle(dot, 2, 2, 0, W);
  EXPECT_EQ(count(dot), 1);
  Buffer huge(5, 5);
  fillCircle(huge, 2, 2, INT_MAX, W);  // absurd radius: nothing, no endless loop
  drawCircle(huge, 2, 2, -3, W);
  EXPECT_EQ(count(huge), 0);
}

TEST(DrawTest, EllipsesReachTheirRadii) {
  Buffer b(41, 41);
  fillEllipse(b, 20, 20, 15, 5, W);
  EXPECT_EQ(b.at(35, 20), W);
  EXPECT_EQ(b.at(36, 20), 0u);
  EXPECT_EQ(b.at(20, 15), W);
  EXPECT_EQ(b.at(20, 14), 0u);
  Buffer o(41, 41);
  drawEllipse(o, 20, 20, 15, 5, W);
  EXPECT_EQ(o.at(5, 20), W);
  EXPECT_EQ(o.at(20, 25), W);
  EXPECT_EQ(o.at(20, 20), 0u);
}

TEST(DrawTest, ArcsRunCounterClockwiseFromTheRight) {
  // 90 to 180 degrees: the upper-left quarter only.
  Buffer b(41, 41);
  drawArc(b, 20, 20, 10, 900, 1800, W);
  EXPECT_EQ(b.at(20, 10), W);  // up
  EXPECT_EQ(b.at(10, 20), W);  // left
  EXPECT_EQ(b.at(30, 20), 0u);
  EXPECT_EQ(b.at(20, 30), 0u);
  for (int y = 21; y < 41; ++y)
    for (int x = 0; x < 41; ++x) EXPECT_EQ(b.at(x, y), 0u);
  // 270 to 360 (0): the lower-right quarter; a sweep passing 0 wraps.
  Buffer c(41, 41);
  drawArc(c, 20, 20, 10, 2700, 3600, W);
  EXPECT_EQ(c.at(20, 30), W);
  EXPECT_EQ(c.at(30, 20), W);
  EXPECT_EQ(c.at(10, 20), 0u);
  Buffer d(41, 41);
  drawArc(d, 20, 20, 10, 3150, 450, W);
  EXPECT_EQ(d.at(30, 20), W);
  EXPECT_EQ(d.at(10, 20), 0u);
}

TEST(DrawTest, PolygonsFillTheirInsideAndOutline) {
  Buffer b(20, 20);
  const Point tri[] = {{2, 2}, {17, 2}, {2, 17}};
  fillPolygon(b, tri, W);
  EXPECT_EQ(b.at(2, 2), W);
  EXPECT_EQ(b.at(17, 2), W);
  EXPECT_EQ(b.at(2, 17), W);
  EXPECT_EQ(b.at(5, 5), W);
  EXPECT_EQ(b.at(12, 12), 0u);
  EXPECT_EQ(b.at(1, 2), 0u);
  // A quadrilateral (the barogram's terrain strip) leaves no gap between neighbours.
  Buffer q(20, 20);
  const Point a[] = {{0, 5}, {10, 8}, {10, 19}, {0, 19}};
  const Point c[] = {{10, 8}, {19, 3}, {19, 19}, {10, 19}};
  fillPolygon(q, a, W);
  fillPolygon(q, c, W);
  for (int y = 9; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(q.at(x, y), W) << x << "," << y;
  Buffer clipped(20, 20);
  clipped.setClip({0, 9, 0, 9});
  fillPolygon(clipped, tri, W);
  EXPECT_EQ(clipped.at(12, 3), 0u);
  EXPECT_EQ(clipped.at(9, 3), W);
  fillPolygon(clipped, std::span<const Point>{}, W);
}

}  // namespace
}  // namespace kx::kit
