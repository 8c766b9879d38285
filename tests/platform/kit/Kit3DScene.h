#pragma once
// A small scene that exercises every path of the 3D kit; drawn by both back-ends in the tests and
// the benchmark.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Kit3D.h"

namespace kx::kit::test {

// w x h texels in a checker of `cell`-texel squares of colours a and b.
inline std::vector<uint32_t> checker(int w, int h, int cell, uint32_t a, uint32_t b) {
  std::vector<uint32_t> t(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t[static_cast<size_t>(y) * w + x] = ((x / cell + y / cell) % 2) ? b : a;
  return t;
}

// Sky (far pass, state 8), a textured floor running behind the eye (state 9), two overlapping
// flat walls drawn far one last (state 12), a keyed "tree" (state 13) and lines (state 14).
// skyLast: the sky after the rest, only where it left the background (where the renderer keeps
// coverage; the same picture).
inline void drawScene(Renderer3D& r, int width, int height, bool skyLast = false) {
  r.setView({0, width - 1, 0, height - 1}, 1.0);
  r.clearDepth();
  const auto skyTexels = checker(64, 64, 16, 0x3060C0, 0x5080E0);
  const auto floorTexels = checker(64, 64, 8, 0x208020, 0x60A040);
  auto treeTexels = checker(32, 32, 4, 0x104010, 0x104010);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (std::abs(x - 16) > y / 2) treeTexels[static_cast<size_t>(y) * 32 + x] = 0;  // keyed black
  const TextureHandle sky = r.createTexture(skyTexels.data(), 64, 64, std::nullopt);
  const TextureHandle ground = r.createTexture(floorTexels.data(), 64, 64, std::nullopt);
  const TextureHandle tree = r.createTexture(treeTexels.data(), 32, 32, 0x000000);

  auto drawSky = [&] {
    r.setDepthRange(5000, 2000000);
    r.setRenderState(8);
    r.selectTexture(sky);
    const TexPoint3 skyQuad[4] = {{-90000, 60000, 40000, 0, 0},
                                  {90000, 60000, 40000, 63, 0},
                                  {90000, -2000, 40000, 63, 63},
                                  {-90000, -2000, 40000, 0, 63}};
    r.drawTexturedPolygon(skyQuad, 4);
  };
  skyLast = skyLast && r.setCoverage(Coverage::Mark);
  if (skyLast) {
    r.clearCoverage();
  } else {
    drawSky();
  }

  r.setDepthRange(1, 15000);
  r.setRenderState(9);
  r.selectTexture(ground);
  const TexPoint3 floorQuad[4] = {{-60, -2, -10, 0, 63},
                                  {60, -2, -10, 63, 63},
                                  {60, -2, 300, 63, 0},
                                  {-60, -2, 300, 0, 0}};
  r.drawTexturedPolygon(floorQuad, 4);

  r.setRenderState(12);
  r.setColourRGB(200, 40, 40);
  const Point3 nearWall[4] = {{-6, 4, 20}, {2, 4, 20}, {2, -2, 20}, {-6, -2, 20}};
  r.drawPolygon(nearWall, 4);
  r.setColourRGB(40, 40, 200);
  const Point3 farWall[4] = {{-2, 6, 30}, {12, 6, 30}, {12, -2, 30}, {-2, -2, 30}};
  r.drawPolygon(farWall, 4);

  r.setRenderState(13);
  r.selectTexture(tree);
  const TexPoint3 treeQuad[4] = {{-14, 6, 25, 0, 0}, {-8, 6, 25, 31, 0}, {-8, -2, 25, 31, 31}, {-14, -2, 25, 0, 31}};
  r.drawTexturedPolygon(treeQuad, 4);

  r.setRenderState(14);
  r.setColourRGB(255, 255, 0);
  r.drawLine({-30, -1.9, 2}, {30, -1.9, 120});
  r.drawLine({5, 8, 15}, {5, -2, 15});
  if (skyLast) {
    r.setCoverage(Coverage::Under);
    drawSky();
    r.setCoverage(Coverage::Off);
  }
  r.flush();
  r.releaseTexture(sky);
  r.releaseTexture(ground);
  r.releaseTexture(tree);
}

}  // namespace kx::kit::test
