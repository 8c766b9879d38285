// The 3D kit's render-state table, projection and the software rasteriser, by pixel probes.
#include <gtest/gtest.h>

#include <cmath>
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
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * W + x]; }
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
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBack), W * H);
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
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBack), W * H);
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

}  // namespace
}  // namespace kx::kit
