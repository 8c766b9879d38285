// The OpenGL back-end against the software back-end: the same scene, the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DScene.h"
#include "Kit3DSoftware.h"

namespace kx::kit {
namespace {

constexpr int W = 320, H = 240;

class OpenGL : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!context.ok()) GTEST_SKIP() << "no OpenGL context: " << context.error();
    gl = std::make_unique<OpenGLRenderer3D>(&test::GLContext::load, W, H);
    ASSERT_TRUE(gl->ok());
  }
  // Clears colour through a flat polygon in state 0 covering the whole view, so both back-ends
  // start from the same background without a colour-clear call in the interface.
  static void background(Renderer3D& r) {
    r.setView({0, W - 1, 0, H - 1}, 1.0);
    r.setDepthRange(1, 100);
    r.setRenderState(0);
    r.setColourRGB(1, 2, 3);
    const Point3 all[4] = {{-100, 100, 10}, {100, 100, 10}, {100, -100, 10}, {-100, -100, 10}};
    r.drawPolygon(all, 4);
  }
  std::vector<uint32_t> readGL() {
    std::vector<uint32_t> out(W * H, 0);
    gl->readBack({out.data(), W, H, W});
    return out;
  }
  test::GLContext context{W, H};
  std::unique_ptr<OpenGLRenderer3D> gl;
};

TEST_F(OpenGL, SceneMatchesTheSoftwareBackEnd) {
  std::vector<uint32_t> soft(W * H, 0);
  SoftwareRenderer3D sw;
  sw.setTarget({soft.data(), W, H, W});
  background(sw);
  test::drawScene(sw, W, H);

  background(*gl);
  test::drawScene(*gl, W, H);
  const std::vector<uint32_t> hard = readGL();

  double sum = 0;
  int differing = 0;
  for (int i = 0; i < W * H; ++i) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(int((soft[i] >> shift) & 0xFF) - int((hard[i] >> shift) & 0xFF));
    sum += d / 3.0;
    differing += d != 0;
  }
  const double mean = sum / (W * H);
  std::printf("mean difference %.4f, differing pixels %d of %d\n", mean, differing, W * H);
  EXPECT_LT(mean, 1.5);
  EXPECT_LT(differing, W * H / 50);
  // Probes that hold in both: sky above, near wall in front of the far wall, keyed tree.
  const std::vector<uint32_t>* both[2] = {&soft, &hard};
  for (const std::vector<uint32_t>* img : both) {
    const auto& p = *img;
    auto at = [&](int x, int y) { return p[static_cast<size_t>(y) * W + x]; };
    EXPECT_TRUE(at(160, 10) == 0x3060C0u || at(160, 10) == 0x5080E0u);
    EXPECT_EQ(at(150, 110), 0xC82828u);  // near wall over the far one
    EXPECT_EQ(at(200, 110), 0x2828C8u);  // far wall alone
  }
}

TEST_F(OpenGL, SkyDrawnLastUnderCoverageGivesTheSamePicture) {
  background(*gl);
  test::drawScene(*gl, W, H);
  const std::vector<uint32_t> first = readGL();
  background(*gl);
  ASSERT_TRUE(gl->setCoverage(Coverage::Off));  // the test context has a stencil buffer
  test::drawScene(*gl, W, H, true);
  EXPECT_EQ(readGL(), first);
}

TEST_F(OpenGL, DepthClearForgetsTheCoverage) {
  background(*gl);
  gl->clearDepth();
  gl->setView({0, W - 1, 0, H - 1}, 1.0);
  gl->setDepthRange(1, 1000);
  gl->setRenderState(0);
  ASSERT_TRUE(gl->setCoverage(Coverage::Mark));
  gl->setColourRGB(255, 0, 0);
  const Point3 left[4] = {{-10, 10, 10}, {0, 10, 10}, {0, -10, 10}, {-10, -10, 10}};
  gl->drawPolygon(left, 4);
  const Point3 all[4] = {{-10, 10, 10}, {10, 10, 10}, {10, -10, 10}, {-10, -10, 10}};
  gl->setCoverage(Coverage::Under);
  gl->setColourRGB(0, 0, 255);
  gl->drawPolygon(all, 4);
  EXPECT_EQ(readGL()[120 * W + 100], 0xFF0000u);  // marked: kept
  gl->clearDepth();
  gl->setColourRGB(0, 255, 0);
  gl->drawPolygon(all, 4);
  gl->setCoverage(Coverage::Off);
  EXPECT_EQ(readGL()[120 * W + 100], 0x00FF00u);
}

TEST_F(OpenGL, ReadBackUnderKeyFillsOnlyTheKeyedPixels) {
  background(*gl);
  test::drawScene(*gl, W, H);
  const std::vector<uint32_t> scene = readGL();
  constexpr uint32_t kKey = 0x010203, kDrawn = 0xABCDEF;
  for (int width : {W, W - 3}) {  // rows of whole groups of pixels and with some left over
    SCOPED_TRACE(width);
    std::vector<uint32_t> page(W * H, kKey);
    for (int i = 0; i < W * H; i += 7) page[i] = kDrawn;  // the 2D drawing over the scene
    gl->readBackUnderKey({page.data(), width, H, W}, kKey);
    for (int i = 0; i < W * H; ++i)
      ASSERT_EQ(page[i], i % 7 == 0 ? kDrawn : i % W < width ? scene[i] : kKey) << i;
  }
}

// The tiles of a page that differ from the picture read last; none to tell once something is
// drawn after the read or for a page of another size.
TEST_F(OpenGL, ChangedTilesAreThoseThePageChangedSinceTheRead) {
  background(*gl);
  test::drawScene(*gl, W, H);
  Buffer page(W, H);
  gl->readBack({page.pixels(), W, H, W});
  std::vector<Rect> tiles;
  ASSERT_TRUE(gl->changedTiles(page, 32, tiles));
  EXPECT_TRUE(tiles.empty());
  page.pixels()[5 * W + 40] ^= 1;          // tile (1, 0)
  page.pixels()[(H - 1) * W + W - 1] ^= 1;  // the last tile, cut at the page's edge
  ASSERT_TRUE(gl->changedTiles(page, 32, tiles));
  const std::vector<Rect> expected = {{32, 63, 0, 31}, {(W - 1) / 32 * 32, W - 1, (H - 1) / 32 * 32, H - 1}};
  EXPECT_EQ(tiles, expected);
  EXPECT_FALSE(gl->changedTiles(Buffer(W - 1, H), 32, tiles));
  gl->setColourRGB(1, 2, 3);
  const Point3 more[3] = {{-1, 1, 20}, {1, 1, 20}, {0, -1, 20}};
  gl->drawPolygon(more, 3);
  EXPECT_FALSE(gl->changedTiles(page, 32, tiles));
}

TEST_F(OpenGL, ProbesOfTheBasicCases) {
  background(*gl);
  gl->clearDepth();
  gl->setView({0, W - 1, 0, H - 1}, 1.0);  // focal 160, centre (160, 120)
  gl->setDepthRange(1, 1000);
  const uint32_t tex[4] = {0xFF0000, 0xFF00FF, 0x0000FF, 0xFFFFFF};
  gl->selectTexture(gl->createTexture(tex, 2, 2, 0xFF00FF));
  gl->setRenderState(13);
  const TexPoint3 quad[4] = {{-5, 5, 10, -0.5, -0.5}, {5, 5, 10, 1.5, -0.5}, {5, -5, 10, 1.5, 1.5}, {-5, -5, 10, -0.5, 1.5}};
  gl->drawTexturedPolygon(quad, 4);  // pixels 80..239 x 40..199
  gl->setRenderState(12);
  gl->setColourRGB(0, 255, 0);
  const Point3 behind[4] = {{-1, 1, 20}, {1, 1, 20}, {1, -1, 20}, {-1, -1, 20}};
  gl->drawPolygon(behind, 4);  // hidden by the quad
  // Depth values compare as distances across passes with other near and far distances.
  gl->setDepthRange(15, 40);
  const Point3 behindLater[4] = {{-4, 4, 30}, {4, 4, 30}, {4, -4, 30}, {-4, -4, 30}};
  gl->drawPolygon(behindLater, 4);
  gl->setDepthRange(1, 1000);
  const Point3 floor[4] = {{-50, -2, -5}, {50, -2, -5}, {50, -2, 10}, {-50, -2, 10}};
  gl->setColourRGB(0, 200, 0);
  gl->setRenderState(0);
  gl->drawPolygon(floor, 4);  // near edge cut at depth 1, far edge at row 120 + 160 * 2 / 10 = 152
  const auto p = readGL();
  auto at = [&](int x, int y) { return p[static_cast<size_t>(y) * W + x]; };
  EXPECT_EQ(at(100, 60), 0xFF0000u);
  EXPECT_EQ(at(220, 60), 0x010203u);  // transparent texel
  EXPECT_EQ(at(100, 140), 0x0000FFu);
  EXPECT_EQ(at(159, 119), 0xFF0000u);  // the green square behind stays hidden
  EXPECT_EQ(at(10, 151), 0x010203u);
  EXPECT_EQ(at(10, 152), 0x00C800u);
  EXPECT_EQ(at(10, 239), 0x00C800u);
}

// Painter's order over many textures (more than one batch binds): ten overlapping squares, each
// of its own texture, size and colour, with a keyed corner texel; the last one drawn wins, a keyed
// texel shows the square below, and the software back-end draws the same picture.
TEST_F(OpenGL, OverlappingTexturesInPaintersOrderMatchTheSoftwareBackEnd) {
  std::vector<uint32_t> soft(W * H, 0);
  SoftwareRenderer3D sw;
  sw.setTarget({soft.data(), W, H, W});
  auto draw = [](Renderer3D& r) {
    background(r);
    r.setRenderState(0);
    for (int k = 0; k < 10; ++k) {
      const int n = 1 << (k % 4 + 1);  // 2 .. 16 texels square
      std::vector<uint32_t> texels(static_cast<size_t>(n) * n, 0x101010u * static_cast<uint32_t>(k + 1));
      texels[0] = 0xFF00FF;  // the top-left texel is keyed
      r.selectTexture(r.createTexture(texels.data(), n, n, 0xFF00FF));
      const double x = -8 + 1.5 * k, h = n - 0.5;
      const TexPoint3 q[4] = {{x, 4, 10, -0.5, -0.5}, {x + 4, 4, 10, h, -0.5}, {x + 4, 0, 10, h, h}, {x, 0, 10, -0.5, h}};
      r.drawTexturedPolygon(q, 4);
    }
  };
  draw(sw);
  sw.flush();
  draw(*gl);
  const std::vector<uint32_t> hard = readGL();
  int differing = 0;
  for (int i = 0; i < W * H; ++i) differing += soft[i] != hard[i];
  EXPECT_LT(differing, W * H / 200);
  // Square k spans x = -8 + 1.5k .. -4 + 1.5k at depth 10 (16 pixels per metre from column 160).
  const std::vector<uint32_t>* both[2] = {&soft, &hard};
  for (const std::vector<uint32_t>* img : both) {
    auto at = [&](int x, int y) { return (*img)[static_cast<size_t>(y) * W + x]; };
    for (int k = 0; k < 10; ++k) {
      const int x = static_cast<int>(160 + 16 * (-7.25 + 1.5 * k));  // left of square k + 1
      EXPECT_EQ(at(x, 110), 0x101010u * static_cast<uint32_t>(k + 1)) << "square " << k;
    }
    EXPECT_EQ(at(64, 64), 0x101010u);  // square 1's keyed corner shows square 0
  }
}

}  // namespace
}  // namespace kx::kit
