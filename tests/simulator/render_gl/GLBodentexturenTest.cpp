// The OpenGL build's ground textures, pure parts: texture coordinates, tile cutting, cloud alpha
// and the soft edges of patches.
#include <gtest/gtest.h>

#include <vector>

#include "Bodentexturen.h"
#include "GLBodentexturen.h"
#include "Variablen.h"

namespace {

TEST(BodentexturenGLTest, TextureCoordinatesRoundHalfEvenOrTruncateWithAFloor) {
  SetzeVariablenZurueck();
  // 10 m per pixel in both blocks.
  HRBlock = {0, 10240, 0, 10240, 10240, 10240};
  LRBlock = {0, 20480, 0, 20480, 20480, 20480};
  struct Case {
    bool hr;
    float x;
    int32_t modus;
    float s;
  } const cases[] = {
      {true, 25, 0, 2.0f / 256},      // 2.5 px rounds to the even 2
      {true, 35, 0, 4.0f / 256},      // 3.5 px to 4
      {true, 35, 1, 3.0f / 256},      // truncated
      {true, 0, 0, 0.0f},
      {true, 0, 1, 0.002f},           // the floor of GrafikkartenModus 1
      {true, 2405, 0, 0.0f},          // 240.5 px in tile 1 rounds down to its origin
      {true, 9610, 0, 1.0f / 256},    // the last tile: 961 - 960
      {true, 10230, 0, 63.0f / 256},  // its last picture pixel stays below 64/256
      {false, 2485, 0, 0.0f},         // LR: 248.5 px, tile 1
      {false, 19850, 1, 1.0f / 256},  // the last LR tile: 1985 - 1984
      {false, 19845, 1, 0.002f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hr) + " " + std::to_string(c.x) + " " + std::to_string(c.modus));
    GrafikkartenModus = c.modus;
    EXPECT_FLOAT_EQ(c.hr ? HRTexturPixelXGL(c.x) : LRTexturPixelXGL(c.x), c.s);
    EXPECT_FLOAT_EQ(c.hr ? HRTexturPixelYGL(c.x) : LRTexturPixelYGL(c.x), c.s);
  }
  SetzeVariablenZurueck();
}

// RGB bytes that encode the pixel's position.
void encode(std::vector<uint8_t>& block, int seite) {
  block.resize(static_cast<size_t>(seite) * seite * 3);
  for (int y = 0; y < seite; ++y)
    for (int x = 0; x < seite; ++x) {
      uint8_t* p = &block[(static_cast<size_t>(y) * seite + x) * 3];
      p[0] = static_cast<uint8_t>(x & 0xFF);
      p[1] = static_cast<uint8_t>(y & 0xFF);
      p[2] = static_cast<uint8_t>(((x >> 8) << 4) | (y >> 8));
    }
}
std::pair<int, int> decode(const uint8_t* p) { return {p[0] | ((p[2] >> 4) << 8), p[1] | ((p[2] & 15) << 8)}; }

TEST(BodentexturenGLTest, EdgeTilesKeepTheirStripInTheFirstTexels) {
  struct Case {
    int seite, links, oben, breite, hoehe, u, v, x, y;
  } const cases[] = {
      {1024, 240, 480, 256, 256, 0, 0, 240, 480},     // interior HR tile (1, 2)
      {1024, 240, 480, 256, 256, 255, 255, 495, 735},
      {1024, 960, 240, 64, 256, 0, 7, 960, 247},      // HR column 4: 64 columns from 960
      {1024, 960, 240, 64, 256, 63, 7, 1023, 247},
      {1024, 960, 960, 64, 64, 63, 63, 1023, 1023},   // HR corner
      {2048, 1984, 496, 64, 256, 10, 0, 1994, 496},   // LR column 8 from 1984, not stretched
      {2048, 744, 1984, 256, 64, 0, 63, 744, 2047},   // LR row 8
  };
  std::vector<uint8_t> block1024, block2048;
  encode(block1024, 1024);
  encode(block2048, 2048);
  std::vector<uint8_t> kachel(kRGBTexturBytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.links) + " " + std::to_string(c.oben) + " texel " + std::to_string(c.u) + " " +
                 std::to_string(c.v));
    SchneideKachelGL((c.seite == 1024 ? block1024 : block2048).data(), c.seite, c.links, c.oben, c.breite, c.hoehe,
                     kachel.data());
    const auto [x, y] = decode(&kachel[(static_cast<size_t>(c.v) * 256 + c.u) * 3]);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(BodentexturenGLTest, CloudAlphaSoftAndHard) {
  struct Case {
    int r, g, b;
    int32_t wolkengrafik;
    int alpha;
  } const cases[] = {
      {0, 0, 0, 0, 0},         // black is clear
      {100, 0, 0, 0, 150},     // 1.5 x red
      {169, 0, 0, 0, 254},     // 253.5 to the even 254
      {170, 0, 0, 0, 255},     // opaque from 170
      {0, 255, 255, 0, 0},     // only red counts
      {229, 229, 229, 1, 0},   // hard: any channel 230 or more
      {230, 0, 0, 1, 255},
      {0, 0, 230, 1, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WolkenalphaGL(c.r, c.g, c.b, c.wolkengrafik), c.alpha) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(BodentexturenGLTest, PatchEdgesFadeTowardsNeighboursWithoutAPatch) {
  auto alpha = [](const std::vector<uint8_t>& rgba, int x, int y) { return int(rgba[(y * 128 + x) * 4 + 3]); };
  std::vector<uint8_t> rgba(128 * 128 * 4, 255);
  BlendePatchraenderGL(rgba.data(), true, false, false, false);  // no patch to the west
  EXPECT_EQ(alpha(rgba, 0, 50), 0);
  EXPECT_EQ(alpha(rgba, 8, 50), 128);
  EXPECT_EQ(alpha(rgba, 15, 50), 240);
  EXPECT_EQ(alpha(rgba, 16, 50), 255);
  EXPECT_EQ(alpha(rgba, 127, 50), 255);
  EXPECT_EQ(alpha(rgba, 50, 0), 255);

  rgba.assign(128 * 128 * 4, 255);
  BlendePatchraenderGL(rgba.data(), false, true, true, true);
  EXPECT_EQ(alpha(rgba, 127, 60), 0);   // east
  EXPECT_EQ(alpha(rgba, 119, 60), 128);
  EXPECT_EQ(alpha(rgba, 60, 0), 0);     // north
  EXPECT_EQ(alpha(rgba, 60, 127), 0);   // south
  EXPECT_EQ(alpha(rgba, 123, 4), 64);   // east and north: the lower of the two
  EXPECT_EQ(alpha(rgba, 0, 60), 255);

  rgba.assign(128 * 128 * 4, 255);
  BlendePatchraenderGL(rgba.data(), false, false, false, false);  // patches on all four sides
  for (size_t k = 3; k < rgba.size(); k += 4) ASSERT_EQ(rgba[k], 255);
}

}  // namespace
