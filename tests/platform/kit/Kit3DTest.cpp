// The 3D kit's render-state table, projection and the software rasteriser, by pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Kit3D.h"
#include "Kit3DScene.h"
#include "Kit3DSoftware.h"

namespace kx::kit {
namespace {

TEST(RenderStateTable, KitNumbersMapToDepthStates) {
  struct Case {
    int32_t flags;
    bool test, write;
    float bias;
  } cases[] = {{0, false, false, 0},  {1, true, true, 0},           {4, false, false, 0},
               {5, true, true, 0},    {8, true, false, kDepthBias}, {9, true, true, 0},
               {10, true, false, 0},  {12, true, true, 0},          {13, true, true, 0},
               {14, true, false, kDepthBias}, {77, false, false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(renderStateFor(c.flags), (RenderState{c.test, c.write, c.bias})) << "flags " << c.flags;
  }
}

TEST(Projection, CentreFocalAndFieldOfView) {
  Projection p;
  p.setView({0, 799, 0, 599}, 1.0);
  double sx, sy;
  ASSERT_TRUE(p.project({0, 0, 10}, sx, sy));
  EXPECT_DOUBLE_EQ(sx, 400.0);
  EXPECT_DOUBLE_EQ(sy, 300.0);
  ASSERT_TRUE(p.project({10, 5, 10}, sx, sy));  // 45 degrees right reaches the right edge
  EXPECT_DOUBLE_EQ(sx, 800.0);
  EXPECT_DOUBLE_EQ(sy, 100.0);
  EXPECT_NEAR(p.horizontalFieldOfView(), 90.0, 1e-9);
  EXPECT_FALSE(p.project({1, 1, 0}, sx, sy));
  EXPECT_FALSE(p.project({1, 1, -3}, sx, sy));
  int px, py;
  p.setView({0, 1023, 0, 767}, 0.93);
  ASSERT_TRUE(p.projectToPixel({0, 0, 5}, px, py));
  EXPECT_EQ(px, 512);
  EXPECT_EQ(py, 384);
  EXPECT_NEAR(p.focal(), 0.93 * 512, 1e-9);
}

class Software : public ::testing::Test {
 protected:
  static constexpr int W = 200, H = 200;
  static constexpr uint32_t kBack = 0x010203;
  void SetUp() override {
    pixels.assign(W * H, kBack);
    r.setTarget({pixels.data(), W, H, W});
    r.setView({0, W - 1, 0, H - 1}, 1.0);  // focal 100 px, centre (100, 100)
    r.setDepthRange(1, 1000);
    r.clearDepth();
  }
  // The renderer queues its drawing: reading the target completes it first.
  uint32_t at(int x, int y) {
    r.flush();
    return pixels[static_cast<size_t>(y) * W + x];
  }
  long untouched() {
    r.flush();
    return std::count(pixels.begin(), pixels.end(), kBack);
  }
  std::vector<uint32_t> pixels;
  SoftwareRenderer3D r;
};

TEST_F(Software, TexturedQuadMapsTexelsPerspectiveCorrect) {
  // 2 x 2 texture on a square seen straight on, then on a floor receding into the distance.
  const uint32_t tex[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const TextureHandle h = r.createTexture(tex, 2, 2, std::nullopt);
  ASSERT_NE(h, kNoTexture);
  r.selectTexture(h);
  r.setRenderState(13);
  // Texel coordinates address texel centres: 0..1 spans both texels, each one half.
  const TexPoint3 quad[4] = {{-5, 5, 10, -0.5, -0.5}, {5, 5, 10, 1.5, -0.5}, {5, -5, 10, 1.5, 1.5}, {-5, -5, 10, -0.5, 1.5}};
  r.drawTexturedPolygon(quad, 4);  // covers pixels 50..149 both ways
  EXPECT_EQ(at(60, 60), 0xFF0000u);
  EXPECT_EQ(at(140, 60), 0x00FF00u);
  EXPECT_EQ(at(60, 140), 0x0000FFu);
  EXPECT_EQ(at(140, 140), 0xFFFFFFu);
  EXPECT_EQ(at(49, 60), kBack);
  EXPECT_EQ(at(150, 60), kBack);
  EXPECT_EQ(at(50, 50), 0xFF0000u);
  EXPECT_EQ(at(149, 149), 0xFFFFFFu);
}

TEST_F(Software, PerspectiveCorrectNotAffine) {
  // Four texels along v on a floor from depth 2 to 10, v growing with the depth: the boundary
  // between texels k-1 and k lies at depth 2 + 2k (rows 150, 133.3, 125). An affine mapping would
  // put them at rows 180, 160 and 140.
  const uint32_t stripes[4] = {0x000010, 0x000020, 0x000030, 0x000040};
  r.selectTexture(r.createTexture(stripes, 1, 4, std::nullopt));
  r.setRenderState(13);
  const TexPoint3 floor[4] = {{-40, -2, 2, 0, -0.5}, {40, -2, 2, 0, -0.5}, {40, -2, 10, 0, 3.5}, {-40, -2, 10, 0, 3.5}};
  r.drawTexturedPolygon(floor, 4);
  for (int k = 1; k <= 3; ++k) {
    const double z = 2.0 + 2.0 * k;
    const double row = 100 + 100 * 2 / z;  // texel k-1 below, texel k above
    EXPECT_EQ(at(100, static_cast<int>(row) + 2), 0x000010u * k) << k;
    EXPECT_EQ(at(100, static_cast<int>(row) - 2), 0x000010u * (k + 1)) << k;
  }
}

TEST_F(Software, DepthOrderOfOverlappingPolygons) {
  const Point3 nearSquare[4] = {{-4, 4, 10}, {4, 4, 10}, {4, -4, 10}, {-4, -4, 10}};
  const Point3 farSquare[4] = {{0, 6, 20}, {12, 6, 20}, {12, -6, 20}, {0, -6, 20}};
  r.setRenderState(12);
  r.setColourRGB(255, 0, 0);
  r.drawPolygon(nearSquare, 4);
  r.setColourRGB(0, 0, 255);
  r.drawPolygon(farSquare, 4);  // drawn later but behind
  EXPECT_EQ(at(120, 100), 0xFF0000u);  // overlap: the near one stays
  EXPECT_EQ(at(145, 100), 0x0000FFu);  // far square outside the near one
  EXPECT_EQ(at(70, 100), 0xFF0000u);
  EXPECT_NEAR(r.depthAt(120, 100), 0.1f, 1e-6);

  // State 0 neither tests nor writes: the later polygon wins, the depth stays.
  r.setRenderState(0);
  r.setColourRGB(0, 255, 0);
  r.drawPolygon(farSquare, 4);
  EXPECT_EQ(at(120, 100), 0x00FF00u);
  EXPECT_NEAR(r.depthAt(120, 100), 0.1f, 1e-6);
  // State 14 tests but does not write.
  r.setRenderState(14);
  r.setColourRGB(9, 9, 9);
  const Point3 midSquare[4] = {{-1, 1, 5}, {1, 1, 5}, {1, -1, 5}, {-1, -1, 5}};
  r.drawPolygon(midSquare, 4);
  EXPECT_EQ(at(100, 100), 0x090909u);
  EXPECT_NEAR(r.depthAt(100, 100), 0.1f, 1e-6);
}

TEST_F(Software, OverlayPassFillsOnlyTheHolesOfAKeyedTexture) {
  // The model renderer's "T" pass: a textured face (13) then the same face flat (14) covers it
  // (the overlay wins over its own face); flat (14) first then textured (13) shows the texture
  // over the flat and the flat only in the transparent texels.
  const uint32_t tex[2] = {0x00FF00, 0x000000};  // left texel opaque, right texel transparent
  r.selectTexture(r.createTexture(tex, 2, 1, 0x000000));
  const TexPoint3 face[4] = {{-5, 5, 10, -0.5, 0}, {5, 5, 10, 1.5, 0}, {5, -5, 10, 1.5, 0}, {-5, -5, 10, -0.5, 0}};
  Point3 flat[4];
  for (int i = 0; i < 4; ++i) flat[i] = {face[i].x, face[i].y, face[i].z};
  r.setRenderState(13);
  r.drawTexturedPolygon(face, 4);
  r.setRenderState(14);
  r.setColourRGB(255, 0, 255);
  r.drawPolygon(flat, 4);
  EXPECT_EQ(at(60, 100), 0xFF00FFu);
  EXPECT_EQ(at(140, 100), 0xFF00FFu);

  std::fill(pixels.begin(), pixels.end(), kBack);
  r.clearDepth();
  r.setRenderState(14);
  r.drawPolygon(flat, 4);
  r.setRenderState(13);
  r.drawTexturedPolygon(face, 4);
  EXPECT_EQ(at(60, 100), 0x00FF00u);
  EXPECT_EQ(at(140, 100), 0xFF00FFu);
}

TEST_F(Software, TransparentColourIsNeverDrawn) {
  const uint32_t tex[4] = {0x123456, 0xFF00FF, 0xFF00FF, 0x123456};
  const TextureHandle keyed = r.createTexture(tex, 2, 2, 0xFF00FF);
  const TextureHandle plain = r.createTexture(tex, 2, 2, std::nullopt);
  const TexPoint3 quad[4] = {{-5, 5, 10, -0.5, -0.5}, {5, 5, 10, 1.5, -0.5}, {5, -5, 10, 1.5, 1.5}, {-5, -5, 10, -0.5, 1.5}};
  r.setRenderState(13);
  r.selectTexture(keyed);
  r.drawTexturedPolygon(quad, 4);
  EXPECT_EQ(at(60, 60), 0x123456u);
  EXPECT_EQ(at(140, 60), kBack);
  EXPECT_EQ(r.depthAt(140, 60), 0.0f);  // a transparent texel leaves the depth alone too
  EXPECT_EQ(at(60, 140), kBack);
  EXPECT_EQ(at(140, 140), 0x123456u);
  r.clearDepth();
  r.selectTexture(plain);
  r.drawTexturedPolygon(quad, 4);
  EXPECT_EQ(at(140, 60), 0xFF00FFu);
}

TEST_F(Software, PolygonCutByTheNearPlane) {
  // A floor 2 m below the eye from 5 m behind to 10 m ahead. Cut at depth 1 its near edge lies at
  // row 100 + 100 * 2 / 1 = 300 (below the screen); its far edge at row 120.
  const Point3 floor[4] = {{-50, -2, -5}, {50, -2, -5}, {50, -2, 10}, {-50, -2, 10}};
  r.setRenderState(12);
  r.setColourRGB(0, 200, 0);
  r.drawPolygon(floor, 4);
  EXPECT_EQ(at(100, 119), kBack);
  EXPECT_EQ(at(100, 120), 0x00C800u);
  EXPECT_EQ(at(100, 199), 0x00C800u);
  EXPECT_EQ(at(0, 199), 0x00C800u);
  EXPECT_EQ(at(100, 60), kBack);  // nothing of the part behind the eye shows above the horizon

  // With the near distance at 4 the near edge comes up to row 100 + 100 * 2 / 4 = 150.
  std::fill(pixels.begin(), pixels.end(), kBack);
  r.clearDepth();
  r.setDepthRange(4, 1000);
  r.drawPolygon(floor, 4);
  EXPECT_EQ(at(100, 149), 0x00C800u);
  EXPECT_EQ(at(100, 150), kBack);
  // The far distance cuts as well: at 5 the floor ends at row 140.
  std::fill(pixels.begin(), pixels.end(), kBack);
  r.clearDepth();
  r.setDepthRange(1, 5);
  r.drawPolygon(floor, 4);
  EXPECT_EQ(at(100, 139), kBack);
  EXPECT_EQ(at(100, 140), 0x00C800u);
  // Wholly behind the eye: nothing.
  std::fill(pixels.begin(), pixels.end(), kBack);
  const Point3 behind[3] = {{-5, 0, -1}, {5, 0, -1}, {0, 5, -3}};
  r.setDepthRange(1, 1000);
  r.drawPolygon(behind, 3);
  EXPECT_EQ(untouched(), W * H);
}

TEST_F(Software, AdjacentPolygonsLeaveNoGapAndDrawNoPixelTwice) {
  // A fan of thin slices around a point, drawn with state 0 in a colour that differs per slice:
  // every pixel of the disc is covered by exactly one slice, so the counted area matches.
  std::vector<int> hits(W * H, 0);
  r.setRenderState(0);
  constexpr int kSlices = 37;
  for (int i = 0; i < kSlices; ++i) {
    const double a0 = 2 * M_PI * i / kSlices, a1 = 2 * M_PI * (i + 1) / kSlices;
    const Point3 tri[3] = {{0.3, 0.1, 10}, {8 * std::cos(a0), 8 * std::sin(a0), 10}, {8 * std::cos(a1), 8 * std::sin(a1), 10}};
    std::fill(pixels.begin(), pixels.end(), kBack);
    r.drawPolygon(tri, 3);
    r.flush();
    for (int k = 0; k < W * H; ++k) hits[k] += pixels[k] != kBack;
  }
  int inside = 0;
  for (int k = 0; k < W * H; ++k) {
    EXPECT_LE(hits[k], 1) << "pixel " << k % W << "," << k / W;
    inside += hits[k];
  }
  for (int y = 40; y < 160; ++y)  // well inside the disc of radius 80 px
    for (int x = 40; x < 160; ++x)
      if ((x - 100) * (x - 100) + (y - 100) * (y - 100) < 75 * 75) {
        EXPECT_EQ(hits[y * W + x], 1);
      }
  EXPECT_NEAR(inside, M_PI * 80 * 80 * std::cos(M_PI / kSlices) * std::sin(M_PI / kSlices) / (M_PI / kSlices), 200);
}

TEST_F(Software, LinesClipAtTheNearPlaneAndTestDepth) {
  r.setRenderState(14);
  r.setColourRGB(255, 255, 0);
  // From behind the eye to 10 m ahead, 1 m below: only the part from depth 1 is drawn, which
  // starts at row 100 + 100 / 1 = 200 (the bottom edge) and ends at row 110.
  r.drawLine({0, -1, -5}, {0, -1, 10});
  EXPECT_EQ(at(100, 199), 0xFFFF00u);
  EXPECT_EQ(at(100, 111), 0xFFFF00u);
  EXPECT_EQ(at(100, 108), kBack);
  // Hidden behind a nearer square.
  const Point3 square[4] = {{-4, 4, 10}, {4, 4, 10}, {4, -4, 10}, {-4, -4, 10}};
  r.setRenderState(12);
  r.setColourRGB(255, 0, 0);
  r.drawPolygon(square, 4);
  r.setRenderState(14);
  r.setColourRGB(0, 255, 255);
  r.drawLine({-10, 0.5, 20}, {10, 0.5, 20});
  EXPECT_EQ(at(100, 97), 0xFF0000u);
  EXPECT_EQ(at(145, 97), 0x00FFFFu);
}

TEST_F(Software, ViewRectangleLimitsDrawingAndTexturesAreManaged) {
  r.setView({50, 149, 50, 149}, 1.0);  // centre (100, 100), focal 50
  r.setRenderState(0);
  r.setColourRGB(1, 1, 1);
  const Point3 big[4] = {{-100, 100, 10}, {100, 100, 10}, {100, -100, 10}, {-100, -100, 10}};
  r.drawPolygon(big, 4);
  EXPECT_EQ(at(49, 100), kBack);
  EXPECT_EQ(at(50, 50), 0x010101u);
  EXPECT_EQ(at(149, 149), 0x010101u);
  EXPECT_EQ(at(150, 100), kBack);

  const uint32_t texel = 0x777777;
  EXPECT_EQ(r.createTexture(nullptr, 1, 1, std::nullopt), kNoTexture);
  EXPECT_EQ(r.createTexture(&texel, 0, 1, std::nullopt), kNoTexture);
  const TextureHandle a = r.createTexture(&texel, 1, 1, std::nullopt);
  const TextureHandle b = r.createTexture(&texel, 1, 1, std::nullopt);
  EXPECT_NE(a, b);
  r.releaseTexture(a);
  EXPECT_EQ(r.createTexture(&texel, 1, 1, std::nullopt), a);  // the freed handle is used again
  r.releaseTexture(12345);
  r.selectTexture(b);
  r.releaseTexture(b);  // a released texture draws nothing
  std::fill(pixels.begin(), pixels.end(), kBack);
  const TexPoint3 quad[3] = {{-1, 1, 10, 0, 0}, {1, 1, 10, 0, 0}, {0, -1, 10, 0, 0}};
  r.drawTexturedPolygon(quad, 3);
  EXPECT_EQ(untouched(), W * H);
  r.releaseAllTextures();
  for (int i = 0; i < kMaxTextures; ++i) ASSERT_NE(r.createTexture(&texel, 1, 1, std::nullopt), kNoTexture);
  EXPECT_EQ(r.createTexture(&texel, 1, 1, std::nullopt), kNoTexture);
  EXPECT_EQ(r.liveTextures(), kMaxTextures);
}

TEST_F(Software, SceneIsDeterministic) {
  test::drawScene(r, W, H);
  const std::vector<uint32_t> first = pixels;
  std::fill(pixels.begin(), pixels.end(), kBack);
  SoftwareRenderer3D other;
  other.setTarget({pixels.data(), W, H, W});
  test::drawScene(other, W, H);
  EXPECT_EQ(pixels, first);
}

TEST_F(Software, SkyDrawnLastUnderCoverageGivesTheSamePicture) {
  test::drawScene(r, W, H);
  const std::vector<uint32_t> first = pixels;
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    std::fill(pixels.begin(), pixels.end(), kBack);
    SoftwareRenderer3D late;
    late.setThreadCount(threads);
    late.setTarget({pixels.data(), W, H, W});
    test::drawScene(late, W, H, true);
    late.flush();
    EXPECT_EQ(pixels, first);
  }
}

// A long queue, set up by several threads in stretches, draws what the same calls draw when each
// is completed at once: every call keeps the view, depth range, state, colour, coverage and
// texture it was made with, also a texture released and its handle reused while still queued.
TEST_F(Software, AQueuedFrameDrawsAsIfEveryCallWereCompletedAtOnce) {
  auto draw = [](SoftwareRenderer3D& q, std::vector<uint32_t>& out, bool eachAtOnce) {
    out.assign(W * H, kBack);
    q.setTarget({out.data(), W, H, W});
    q.setDepthRange(1, 1000);
    q.clearDepth();
    uint32_t seed = 7;
    auto next = [&seed](int n) { return static_cast<int>(((seed = seed * 1103515245u + 12345u) >> 8) % n); };
    const uint32_t first[4] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    const uint32_t second[4] = {0x0F0E0D, 0x0C0B0A, 0x090807, 0x060504};
    TextureHandle tex = q.createTexture(first, 2, 2, std::nullopt);
    for (int i = 0; i < 900; ++i) {
      switch (i % 7) {
        case 0: q.setView(next(2) ? ViewRect{0, W - 1, 0, H - 1} : ViewRect{20, 169, 30, 179}, 0.8 + 0.1 * next(4)); break;
        case 1: q.setDepthRange(1 + next(3), 60 + next(200)); break;
        case 2: q.setRenderState(next(2) ? 0 : 13); break;
        case 3: q.setCoverage(next(3) == 0 ? Coverage::Mark : next(2) ? Coverage::Under : Coverage::Off); break;
        default: break;
      }
      if (i == 450) {  // released while queued: its polygons keep the old texels
        q.releaseTexture(tex);
        tex = q.createTexture(second, 2, 2, std::nullopt);
      }
      if (i == 600) q.clearDepth();
      q.setColourRGB(next(256), next(256), next(256));
      const double x = next(40) - 20, y = next(40) - 20, z = 5 + next(80), a = 1 + next(8);
      if (i % 11 == 0) {
        q.drawLine({x - a, y, z}, {x + a, y + a, z + next(30) - 15});
      } else if (i % 2) {
        const Point3 quad[4] = {{x - a, y + a, z}, {x + a, y + a, z + 3}, {x + a, y - a, z}, {x - a, y - a, z - 2}};
        q.drawPolygon(quad, 4);
      } else {
        q.selectTexture(tex);
        const TexPoint3 tri[3] = {{x - a, y + a, z, 0, 0}, {x + a, y + a, z, 2, 0}, {x, y - a, z - 4, 1, 2}};
        q.drawTexturedPolygon(tri, 3);
      }
      if (eachAtOnce) q.flush();
    }
    q.flush();
  };
  std::vector<uint32_t> queued, immediate;
  SoftwareRenderer3D many, one;
  many.setThreadCount(4);
  one.setThreadCount(1);
  draw(many, queued, false);
  draw(one, immediate, true);
  EXPECT_LT(std::count(immediate.begin(), immediate.end(), kBack), W * H / 2);
  EXPECT_EQ(queued, immediate);
}

TEST_F(Software, CoverageMarksDrawnPixelsOnlyAndClears) {
  ASSERT_TRUE(r.setCoverage(Coverage::Mark));
  r.clearCoverage();
  r.setRenderState(0);
  r.setColourRGB(255, 0, 0);
  const Point3 left[4] = {{-10, 10, 10}, {0, 10, 10}, {0, -10, 10}, {-10, -10, 10}};  // columns 0..99
  r.drawPolygon(left, 4);
  // A keyed texel draws nothing and so leaves its pixel to the background.
  const uint32_t keyed[2] = {0x00FF00, 0x000000};
  r.selectTexture(r.createTexture(keyed, 2, 1, 0x000000u));
  const TexPoint3 right[4] = {{0, 10, 10, 0, 0}, {10, 10, 10, 1, 0}, {10, -10, 10, 1, 0}, {0, -10, 10, 0, 0}};
  r.drawTexturedPolygon(right, 4);  // green on 100..149, keyed on 150..199
  r.setCoverage(Coverage::Under);
  r.setColourRGB(0, 0, 255);
  const Point3 all[4] = {{-10, 10, 10}, {10, 10, 10}, {10, -10, 10}, {-10, -10, 10}};
  r.drawPolygon(all, 4);
  r.drawLine({-10, 0.05, 10}, {10, 0.05, 10});
  EXPECT_EQ(at(50, 50), 0xFF0000u);
  EXPECT_EQ(at(120, 50), 0x00FF00u);
  EXPECT_EQ(at(180, 50), 0x0000FFu);
  EXPECT_EQ(at(50, 99), 0xFF0000u);  // the line too stays under the marked pixels
  EXPECT_EQ(at(180, 99), 0x0000FFu);
  // Cleared coverage lets everything through; Off draws regardless.
  r.clearCoverage();
  r.setColourRGB(9, 9, 9);
  r.drawPolygon(left, 4);
  EXPECT_EQ(at(50, 50), 0x090909u);
  r.setCoverage(Coverage::Off);
  r.setColourRGB(7, 7, 7);
  r.drawPolygon(all, 4);
  EXPECT_EQ(at(120, 50), 0x070707u);
  // A depth clear forgets the coverage as well.
  r.setCoverage(Coverage::Mark);
  r.drawPolygon(left, 4);
  r.clearDepth();
  r.setCoverage(Coverage::Under);
  r.setColourRGB(5, 5, 5);
  r.drawPolygon(all, 4);
  EXPECT_EQ(at(50, 50), 0x050505u);
}

// A plain rasteriser kept as the measure of the fast one: every polygon through all six clip
// planes, one exact perspective division per pixel, double precision throughout, one thread.
class Reference {
 public:
  Reference(int w, int h)
      : pixels(size_t(w) * h, kBackground), texel(size_t(w) * h, -1), depth(size_t(w) * h, 0.0f), w_(w), h_(h) {
    projection.setView({0, w - 1, 0, h - 1}, 1.0);
  }
  static constexpr uint32_t kBackground = 0x010203;
  struct Tex {
    const uint32_t* texels = nullptr;  // nullptr: flat
    int width = 0, height = 0;
    std::optional<uint32_t> key;
  };
  void draw(const TexPoint3* in, int n, const Tex& tex) {
    struct V {
      double x, y, z, u, v;
    };
    std::vector<V> poly, next;
    for (int i = 0; i < n; ++i) poly.push_back({in[i].x, in[i].y, in[i].z, in[i].u, in[i].v});
    const double f = projection.focal(), cx = projection.centreX(), cy = projection.centreY();
    const double L = -8.0, R = w_ + 8.0, T = -8.0, B = h_ + 8.0;
    const double planes[6][4] = {{0, 0, 1, -nearDistance}, {0, 0, -1, farDistance}, {f, 0, cx - L, 0},
                                 {-f, 0, R - cx, 0},        {0, -f, cy - T, 0},       {0, f, B - cy, 0}};
    for (const auto& p : planes) {
      next.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const V& a = poly[i];
        const V& b = poly[(i + 1) % poly.size()];
        const double da = p[0] * a.x + p[1] * a.y + p[2] * a.z + p[3];
        const double db = p[0] * b.x + p[1] * b.y + p[2] * b.z + p[3];
        if (da >= 0) next.push_back(a);
        if ((da >= 0) != (db >= 0)) {
          const double t = da / (da - db);
          next.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
                          a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)});
        }
      }
      poly.swap(next);
    }
    struct S {
      double sx, sy, w, uw, vw;
    };
    std::vector<S> s;
    for (const V& v : poly) {
      const double w = 1 / v.z;
      s.push_back({cx + f * v.x * w, cy - f * v.y * w, w, v.u * w, v.v * w});
    }
    for (size_t i = 1; i + 1 < s.size(); ++i) triangle(s[0], s[i], s[i + 1], tex);
  }
  template <class S>
  void triangle(const S& a, const S& b, const S& c, const Tex& tex) {
    const double area = (b.sx - a.sx) * (c.sy - a.sy) - (c.sx - a.sx) * (b.sy - a.sy);
    if (!(std::fabs(area) > 1e-12)) return;
    auto at = [&](double fa, double fb, double fc, double x, double y) {
      const double dx = ((fb - fa) * (c.sy - a.sy) - (fc - fa) * (b.sy - a.sy)) / area;
      const double dy = ((fc - fa) * (b.sx - a.sx) - (fb - fa) * (c.sx - a.sx)) / area;
      return fa + dx * (x - a.sx) + dy * (y - a.sy);
    };
    const S* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const S* p, const S* q) { return p->sy < q->sy; });
    auto edgeX = [](const S& p, const S& q, double y) { return p.sx + (y - p.sy) * (q.sx - p.sx) / (q.sy - p.sy); };
    auto centre = [](double x) { return static_cast<int>(std::ceil(x - 0.5)); };
    for (int y = std::max(0, centre(v[0]->sy)); y <= std::min(h_ - 1, centre(v[2]->sy) - 1); ++y) {
      const double yc = y + 0.5;
      const double xa = edgeX(*v[0], *v[2], yc);
      const double xb = yc < v[1]->sy ? edgeX(*v[0], *v[1], yc) : edgeX(*v[1], *v[2], yc);
      for (int x = std::max(0, centre(std::min(xa, xb))); x <= std::min(w_ - 1, centre(std::max(xa, xb)) - 1); ++x) {
        const double w = at(a.w, b.w, c.w, x + 0.5, yc);
        const float wf = static_cast<float>(w);
        float& z = depth[size_t(y) * w_ + x];
        if (state.depthTest && !(wf > z)) continue;
        uint32_t colour = this->colour;
        int tx = 0, ty = 0;
        if (tex.texels) {
          tx = std::clamp(static_cast<int>(std::floor(at(a.uw, b.uw, c.uw, x + 0.5, yc) / w + 0.5)), 0, tex.width - 1);
          ty = std::clamp(static_cast<int>(std::floor(at(a.vw, b.vw, c.vw, x + 0.5, yc) / w + 0.5)), 0, tex.height - 1);
          colour = tex.texels[size_t(ty) * tex.width + tx];
          if (tex.key && colour == *tex.key) continue;
        }
        pixels[size_t(y) * w_ + x] = colour;
        texel[size_t(y) * w_ + x] = tex.texels ? ty * tex.width + tx : -1;
        if (state.depthWrite) z = wf;
      }
    }
  }

  Projection projection;
  double nearDistance = 1, farDistance = 1000;
  RenderState state = renderStateFor(13);
  uint32_t colour = 0xFFFFFF;
  std::vector<uint32_t> pixels;
  std::vector<int> texel;  // index of the texel drawn, -1: none
  std::vector<float> depth;

 private:
  int w_, h_;
};

// One case: polygons drawn in order by the fast rasteriser (over several threads and with a
// texture mode) and by the reference; at most `tolerance` of the covered pixels may differ.
struct Case {
  const char* name;
  std::vector<std::vector<TexPoint3>> polygons;
  int texWidth = 0, texHeight = 0;  // 0: flat
  int32_t renderState = 13;
  int32_t textureMode = 0;
  double tolerance = 0.0;
};

std::vector<uint32_t> noise(int w, int h) {
  std::vector<uint32_t> t(size_t(w) * h);
  uint32_t seed = 12345;
  for (uint32_t& c : t) c = (seed = seed * 134775813u + 1u) >> 8;
  return t;
}

// The number of differing pixels.
int compareWithReference(const Case& c) {
  SCOPED_TRACE(c.name);
  constexpr int W = 160, H = 120;
  Reference ref(W, H);
  std::vector<uint32_t> pixels(size_t(W) * H, Reference::kBackground);
  SoftwareRenderer3D fast;
  fast.setThreadCount(3);
  fast.setTarget({pixels.data(), W, H, W});
  fast.setView({0, W - 1, 0, H - 1}, 1.0);
  fast.setDepthRange(ref.nearDistance, ref.farDistance);
  fast.clearDepth();
  fast.setRenderState(c.renderState);
  fast.setTextureMode(c.textureMode);
  ref.state = renderStateFor(c.renderState);
  const std::vector<uint32_t> texels = noise(std::max(1, c.texWidth), std::max(1, c.texHeight));
  Reference::Tex tex;
  if (c.texWidth > 0) {
    fast.selectTexture(fast.createTexture(texels.data(), c.texWidth, c.texHeight, std::nullopt));
    tex = {texels.data(), c.texWidth, c.texHeight, std::nullopt};
  }
  for (size_t i = 0; i < c.polygons.size(); ++i) {
    const uint32_t colour = 0x203040 + 0x101010 * static_cast<uint32_t>(i);
    fast.setColourRGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    ref.colour = colour;
    const auto& p = c.polygons[i];
    if (tex.texels) {
      fast.drawTexturedPolygon(p.data(), static_cast<int>(p.size()));
    } else {
      std::vector<Point3> flat;
      for (const TexPoint3& q : p) flat.push_back({q.x, q.y, q.z});
      fast.drawPolygon(flat.data(), static_cast<int>(flat.size()));
    }
    ref.draw(p.data(), static_cast<int>(p.size()), tex);
  }
  fast.flush();
  // Where the two differ on a texture, the fast one is at most one texel off the exact one.
  auto nextTexel = [&](size_t i) {
    if (ref.texel[i] < 0 || pixels[i] == Reference::kBackground) return false;
    const int tx = ref.texel[i] % c.texWidth, ty = ref.texel[i] / c.texWidth;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = std::clamp(tx + dx, 0, c.texWidth - 1), y = std::clamp(ty + dy, 0, c.texHeight - 1);
        if (texels[size_t(y) * c.texWidth + x] == pixels[i]) return true;
      }
    return false;
  };
  int covered = 0, differing = 0, farOff = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    covered += ref.pixels[i] != Reference::kBackground || pixels[i] != Reference::kBackground;
    differing += ref.pixels[i] != pixels[i];
    farOff += ref.pixels[i] != pixels[i] && !nextTexel(i);
  }
  EXPECT_GT(covered, 0);
  EXPECT_EQ(farOff, 0);
  EXPECT_LE(differing, c.tolerance * covered) << differing << " of " << covered << " pixels differ";
  return differing;
}

// A square of side 2a at depth z, centred on (x, y), texels 0..tw-1 across.
std::vector<TexPoint3> square(double x, double y, double z, double a, double tw, double th) {
  return {{x - a, y + a, z, -0.5, -0.5}, {x + a, y + a, z, tw - 0.5, -0.5}, {x + a, y - a, z, tw - 0.5, th - 0.5},
          {x - a, y - a, z, -0.5, th - 0.5}};
}
// A wall 1 m to the left from depth 1.2 to 6, t texels along: the depth changes along every row
// and the texels stay about a pixel or larger.
std::vector<TexPoint3> sideWall(double t) {
  return {{-1, 3, 1.2, 0, 0}, {-1, 3, 6, t, 0}, {-1, -2, 6, t, t}, {-1, -2, 1.2, 0, t}};
}
// A floor 2 m below the eye from depth z0 to z1, wide 2a, texels 0..tw-1 across and th deep.
std::vector<TexPoint3> floorQuad(double z0, double z1, double a, double tw, double th) {
  return {{-a, -2, z0, 0, th}, {a, -2, z0, tw, th}, {a, -2, z1, tw, 0}, {-a, -2, z1, 0, 0}};
}

TEST(SoftwareAgainstReference, FrustumPlanesSizesThinPolygonsAndTies) {
  const Case cases[] = {
      {"crosses the near plane", {floorQuad(-5, 40, 30, 64, 64)}, 64, 64, 13, 16, 0.01},
      {"crosses the far plane", {floorQuad(5, 3000, 300, 64, 64)}, 64, 64, 13, 16, 0.01},
      {"crosses the left and right planes", {square(0, 0, 10, 30, 32, 32)}, 32, 32, 13, 0, 0.01},
      {"crosses the top and bottom planes", {square(0, 0, 10, 6, 16, 16), {{-2, 40, 12, 0, 0}, {2, 40, 12, 15, 0}, {0, -40, 12, 7, 15}}}, 16, 16, 13, 0, 0.01},
      {"crosses every plane at once", {floorQuad(-5, 3000, 3000, 256, 256)}, 256, 256, 13, 16, 0.02},
      {"wholly outside", {square(500, 0, 10, 1, 4, 4), square(0, 0, -10, 1, 4, 4), square(0, 0, 5000, 1, 4, 4), square(0, 0, 10, 4, 4, 4)}, 4, 4, 13, 0, 0.0},
      {"very small", {square(0.013, 0.021, 10, 0.04, 2, 2), square(3, 2, 10, 0.002, 2, 2), square(-2, 1, 10, 0.07, 2, 2)}, 2, 2, 13, 0, 0.0},
      {"very thin", {{{-30, 0.01, 10, 0, 0}, {30, 0.0, 10, 63, 0}, {30, 0.09, 10, 63, 1}}, {{1, -8, 10, 0, 0}, {1.1, 8, 10, 0, 31}, {1.01, -8, 10, 1, 0}}}, 64, 32, 13, 0, 0.02},
      {"a wall receding along the rows", {sideWall(8)}, 8, 8, 13, 16, 0.12},
      {"spans shorter than the subdivision", {{{0, 0, 4, 0, 0}, {0.5, 6, 30, 15, 15}, {0.9, -6, 30, 0, 15}}, {{-3, 0, 5, 0, 0}, {-2.7, 3, 9, 7, 0}, {-2.5, -3, 3, 0, 7}}}, 16, 16, 13, 16, 0.08},
      {"spans shorter than the subdivision, close-up mode", {{{0, 0, 4, 0, 0}, {0.5, 6, 30, 15, 15}, {0.9, -6, 30, 0, 15}}}, 16, 16, 13, 4, 0.02},
      {"texture of 1 x 1", {floorQuad(2, 60, 20, 1, 1)}, 1, 1, 13, 16, 0.0},
      {"texture of 3 x 5", {floorQuad(2, 60, 20, 3, 5)}, 3, 5, 13, 16, 0.02},
      {"texture of 8192 x 1", {floorQuad(2, 60, 20, 8192, 1)}, 8192, 1, 13, 16, 0.05},
      {"texture of 1 x 8192", {floorQuad(2, 60, 20, 1, 8192)}, 1, 8192, 13, 16, 0.05},
      {"texture of 2048 x 2048 far away", {floorQuad(200, 900, 600, 2048, 2048)}, 2048, 2048, 9, 16, 0.05},
      {"texture of 256 x 256 in mode 8", {floorQuad(2, 200, 80, 256, 256)}, 256, 256, 9, 8, 0.02},
      {"flat polygons", {floorQuad(-5, 500, 100, 0, 0), square(0, 1, 20, 3, 0, 0)}, 0, 0, 12, 0, 0.0},
      {"depth ties, later face kept out", {square(0, 0, 10, 3, 8, 8), square(0.5, 0.5, 10, 3, 8, 8)}, 8, 8, 13, 0, 0.0},
      {"depth ties, test only", {square(0, 0, 10, 3, 8, 8), square(0.5, 0.5, 10, 3, 8, 8)}, 8, 8, 14, 0, 0.0},
      {"depth ties, flat", {floorQuad(2, 60, 20, 0, 0), floorQuad(2, 60, 20, 0, 0)}, 0, 0, 12, 0, 0.0},
  };
  for (const Case& c : cases) compareWithReference(c);
}

TEST(SoftwareAgainstReference, CloseUpModeIsNearerTheExactPictureThanTheFarMode) {
  // A wall from right beside the eye: linear steps over 16 pixels miss more texel boundaries
  // than over 4.
  Case c{"wall", {sideWall(8)}, 8, 8, 13, 16, 0.12};
  const int far = compareWithReference(c);
  c.textureMode = 4;
  const int close = compareWithReference(c);
  EXPECT_LT(close, far);
  EXPECT_GT(far, 0);
}

}  // namespace
}  // namespace kx::kit
