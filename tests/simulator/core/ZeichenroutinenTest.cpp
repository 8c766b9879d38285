// Drawing routines: the cut of view lines, dot sizes, glyph cells, needles and panel quads,
// checked on a recording 3D renderer and in a kit buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AC.h"
#include "Buffer.h"
#include "FakeServices.h"
#include "Kit3D.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Zeichenroutinen.h"

namespace {

using kx::kit::Point3;
using kx::kit::TexPoint3;

// Keeps what the routines hand to the 3D kit.
class Recorder : public kx::kit::Renderer3D {
 public:
  struct Call {
    char kind;  // 'p' flat polygon, 't' textured polygon, 'l' line
    int32_t state;
    kx::kit::TextureHandle texture;
    std::vector<TexPoint3> points;
  };
  std::vector<Call> calls;
  int32_t state = -1;
  kx::kit::TextureHandle texture = 0;

  void setDepthRange(double, double) override {}
  void setRenderState(int32_t flags) override { state = flags; }
  void setColourRGB(int, int, int) override {}
  void drawPolygon(const Point3* p, int n) override { add('p', p, n); }
  void drawTexturedPolygon(const TexPoint3* p, int n) override {
    calls.push_back({'t', state, texture, std::vector<TexPoint3>(p, p + n)});
  }
  void drawLine(const Point3& a, const Point3& b) override {
    const Point3 ab[2] = {a, b};
    add('l', ab, 2);
  }
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override { return 1; }
  void selectTexture(kx::kit::TextureHandle h) override { texture = h; }
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}

 private:
  void add(char kind, const Point3* p, int n) {
    Call c{kind, state, texture, {}};
    for (int i = 0; i < n; ++i) c.points.push_back({p[i].x, p[i].y, p[i].z, 0, 0});
    calls.push_back(c);
  }
};

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeTransformationenZurueck();
    SetzeZeichenroutinenZurueck();
    BerechneWinkelfunktionen();
    BerechneDrehmatrizen();
    recorder.setView({0, 799, 0, 599}, 1.0);
    kx::kit::setRenderer3D(&recorder);
  }
  void TearDown() override { kx::kit::setRenderer3D(nullptr); }
  Recorder recorder;
};

TEST(cutViewLine, CutsAtDepthOne) {
  struct Case {
    Punkt3D p1, p2;
    bool drawn;
    Punkt3D e1, e2;
  } cases[] = {
      {{0.5f, 1, 2}, {3, 4, 5}, true, {0.5f, 1, 2}, {3, 4, 5}},     // both in front: unchanged
      {{-2, 0, 0}, {3, 10, -5}, true, {1, 6, -3}, {3, 10, -5}},     // point 1 moved to depth 1
      {{3, 10, -5}, {-2, 0, 0}, true, {3, 10, -5}, {1, 6, -3}},     // point 2 likewise
      {{-2, 0, 0}, {0.5f, 1, 1}, false, {}, {}},                    // nothing reaches depth 1
      {{-2, 0, 0}, {-1, 1, 1}, false, {}, {}},
  };
  for (const Case& c : cases) {
    Punkt3D a = c.p1, b = c.p2;
    ASSERT_EQ(cutViewLine(a, b), c.drawn);
    if (!c.drawn) continue;
    EXPECT_NEAR(a.x, c.e1.x, 1e-5); EXPECT_NEAR(a.y, c.e1.y, 1e-5); EXPECT_NEAR(a.z, c.e1.z, 1e-5);
    EXPECT_NEAR(b.x, c.e2.x, 1e-5); EXPECT_NEAR(b.y, c.e2.y, 1e-5); EXPECT_NEAR(b.z, c.e2.z, 1e-5);
  }
}

TEST(Tables, DotRadiusHubRadiusAndGlyphCells) {
  const int32_t radien[][2] = {{0, 30}, {50, 30}, {51, 20}, {100, 20}, {101, 14}, {200, 14}, {201, 8},
                               {400, 8}, {401, 6}, {700, 6}, {701, 4}, {1000, 4}, {1001, 2}, {1500, 2},
                               {1501, 1}, {9000, 1}};
  for (const auto& r : radien) EXPECT_EQ(dotRadius(r[0]), r[1]) << r[0];
  // 2.5 rounds to the even 2.
  EXPECT_EQ(hubRadius(640), 2);
  EXPECT_EQ(hubRadius(800), 2);
  EXPECT_EQ(hubRadius(1024), 3);
  EXPECT_EQ(hubRadius(1600), 5);

  struct Glyph {
    int32_t stil;
    unsigned char c;
    int32_t l, o, r, u;
  } glyphen[] = {
      {6, 'a', 0, 0, 5, 7},          // first cell of the small font
      {12, 'b', 12, 42, 23, 57},     // second cell of the large font
      {8, 't', 0, 136, 7, 150},      // 20th glyph starts the second row
      {16, 0xB0, 120, 183, 127, 197},  // degree sign, last glyph, two rows lower layout
      {99, 'A', 56, 136, 63, 150},   // unknown style: 8 x 15 ending at row 135
      {11, '0', 24, 24, 29, 31},     // glyph 62: p = 366, row 3, column 24
  };
  for (const Glyph& g : glyphen) {
    int32_t l, o, r, u;
    ASSERT_TRUE(glyphCell(g.stil, g.c, l, o, r, u)) << g.c;
    EXPECT_EQ(l, g.l) << g.c;
    EXPECT_EQ(o, g.o) << g.c;
    EXPECT_EQ(r, g.r) << g.c;
    EXPECT_EQ(u, g.u) << g.c;
  }
  int32_t l, o, r, u;
  EXPECT_FALSE(glyphCell(6, ' ', l, o, r, u));
  EXPECT_FALSE(glyphCell(6, 0xFC, l, o, r, u));  // ü is not in the set
  int count = 0;
  for (int c = 0; c < 256; ++c) count += glyphNumber(static_cast<unsigned char>(c)) != 0;
  EXPECT_EQ(count, 92);
}

TEST_F(Drawing, Text3DDrawsOneQuadPerCharacterAndSkipsBlanks) {
  Schrifttextur = 7;
  ZeichneText3D(6, "1 34", 0.8f, 0.1f, 0.2f, 0.04f, 0.01f);
  ASSERT_EQ(recorder.calls.size(), 3u);
  // Cells of 0.01 m from 0.08 to 0.12; the second one stays empty.
  const double starts[3] = {0.08, 0.10, 0.11};
  for (int i = 0; i < 3; ++i) {
    const auto& c = recorder.calls[i];
    EXPECT_EQ(c.kind, 't');
    EXPECT_EQ(c.texture, 7);
    ASSERT_EQ(c.points.size(), 4u);
    EXPECT_NEAR(c.points[0].x, starts[i], 1e-6);  // kit x = sideways (no head rotation)
    EXPECT_NEAR(c.points[1].x - c.points[0].x, 0.01, 1e-6);
    EXPECT_NEAR(c.points[0].y, -(0.2 - 0.008), 1e-6);  // top at baseline - 0.8 height, up negated
    EXPECT_NEAR(c.points[3].y, -(0.2 + 0.012), 1e-6);
    EXPECT_NEAR(c.points[0].z, 0.8, 1e-6);
  }
  // '1' is glyph 53 of the 6 x 8 font: p = 312, row 2, column 84, rows 16..23.
  EXPECT_DOUBLE_EQ(recorder.calls[0].points[0].u, 84);
  EXPECT_DOUBLE_EQ(recorder.calls[0].points[0].v, 16);
  EXPECT_DOUBLE_EQ(recorder.calls[0].points[2].u, 89);
  EXPECT_DOUBLE_EQ(recorder.calls[0].points[2].v, 23);
}

TEST_F(Drawing, PanelQuadCornersAndTexelRows) {
  Panelmassstab = 2.0f;  // 2 mm per picture pixel
  Zweitblatttextur = 3;
  ZeichneTexturflaeche(300, 250, 280, 240, 40, 20, 0.9f, 0.05f, 0.1f);
  ASSERT_EQ(recorder.calls.size(), 1u);
  const auto& c = recorder.calls[0];
  EXPECT_EQ(c.state, 8);
  EXPECT_EQ(c.texture, 3);
  // Top-left at sideways 0.05 - 20 * 0.002 = 0.01, down 0.1 - 10 * 0.002 = 0.08; 0.08 by 0.04 m.
  EXPECT_NEAR(c.points[0].x, 0.01, 1e-6);
  EXPECT_NEAR(c.points[0].y, -0.08, 1e-6);
  EXPECT_NEAR(c.points[2].x, 0.09, 1e-6);
  EXPECT_NEAR(c.points[2].y, -0.12, 1e-6);
  const double uv[4][2] = {{280, 17}, {320, 17}, {320, 36}, {280, 36}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(c.points[i].u, uv[i][0]);
    EXPECT_DOUBLE_EQ(c.points[i].v, uv[i][1]);
  }
}

TEST_F(Drawing, NeedleShapes) {
  // Shape 6 at angle 0 points up and at pi/2 to the right; its base is narrower than its middle.
  for (float winkel : {0.0f, 1.5707964f}) {
    float y[5], z[5];
    ASSERT_EQ(needleOutline(6, winkel, 0.03f, 0.005f, 0.002f, 0, 0, y, z), 5);
    EXPECT_NEAR(y[2], 0.03f * std::sin(winkel), 1e-6);
    EXPECT_NEAR(z[2], -0.03f * std::cos(winkel), 1e-6);
    const float basis = std::hypot(y[0] - y[4], z[0] - z[4]);
    const float mitte = std::hypot(y[1] - y[3], z[1] - z[3]);
    EXPECT_NEAR(mitte, 0.004f, 1e-6);
    EXPECT_GT(basis, 0.0f);
    EXPECT_LT(basis, mitte);
  }
  float y[5], z[5];
  EXPECT_EQ(needleOutline(2, 0, 1, 0.2f, 0.1f, 0, 0, y, z), 3);
  EXPECT_EQ(needleOutline(3, 0, 1, 0.2f, 0.1f, 0, 0, y, z), 5);
  EXPECT_NEAR(z[1], -0.8f, 1e-6);  // parallel sides to 80 % of the length
  EXPECT_EQ(needleOutline(4, 0, 1, 0.2f, 0.1f, 0, 0, y, z), 4);
  EXPECT_EQ(needleOutline(7, 0, 1, 0.2f, 0.1f, 0, 0, y, z), 0);

  // Through the kit: shape 1 is a line with render state 10, shape 4 one flat polygon, shape 9
  // nothing. The panel stands 1 m ahead of the eye.
  Cockpitdaten.Panelursprung = {1, 0, 0};
  ZeichneZeiger(1, 255, 0, 0, 0, 30, 5, 2, 0, 0);
  ZeichneZeiger(4, 255, 0, 0, 0, 30, 5, 2, 0, 0);
  ZeichneZeiger(9, 255, 0, 0, 0, 30, 5, 2, 0, 0);
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].kind, 'l');
  EXPECT_EQ(recorder.calls[0].state, 10);
  EXPECT_NEAR(recorder.calls[0].points[1].y, 0.03, 1e-6);  // tip 30 mm up
  EXPECT_EQ(recorder.calls[1].kind, 'p');
  EXPECT_EQ(recorder.calls[1].points.size(), 4u);
}

TEST_F(Drawing, DottedLineSizesItsDotsByDistance) {
  ASSERT_TRUE(kx::kit::selectBuffer(kx::kit::allocateBuffer(800, 600)));
  kx::kit::Buffer& b = kx::kit::activeBuffer();
  const Punkt3D nah{AugeX + 30, AugeY, AugeZ}, fern{AugeX + 3000, AugeY, AugeZ};
  // Straight ahead all dots land on the centre (400, 300): circles of radius 30 (30 m) down to
  // 1 (3000 m), in red packed in the low byte.
  ZeichnePunktlinie3D(10, 0x0000FF, nah, fern);
  EXPECT_EQ(b.at(430, 300), 0xFF0000u);
  EXPECT_EQ(b.at(401, 300), 0xFF0000u);
  EXPECT_EQ(b.at(420, 300), 0u);  // no dot lies at 51..100 m
  kx::kit::clear(b, 0);
  ZeichnePunktlinie3D(1, 0x0000FF, nah, fern);
  const Punkt3D weit{AugeX + 6000, AugeY, AugeZ};
  ZeichnePunktlinie3D(10, 0x0000FF, weit, fern);
  for (int x = 390; x <= 440; ++x) EXPECT_EQ(b.at(x, 300), 0u);
  kx::kit::freeAllBuffers();
}

TEST(BlendeHintergrundEin, OpensFromTheMiddleOrShowsAtOnce) {
  kxtest::FakeServices fake;
  // At each presentation: how many columns of the middle row show the background.
  std::vector<int> shown;
  fake.display.onPresent = [&shown] {
    const kx::kit::Buffer& b = *kx::kit::bufferByHandle(Bildschirmpuffer);
    int n = 0;
    for (int x = 0; x < b.width(); ++x) n += b.at(x, b.height() / 2) == kx::kit::rgb(9, 8, 7);
    shown.push_back(n);
  };
  SetzeVariablenZurueck();
  kx::kit::freeAllBuffers();
  Bildbreite = 800;
  Bildhoehe = 600;
  Bildschirmpuffer = kx::kit::allocateBuffer(800, 600);
  Hintergrundpuffer = kx::kit::allocateBuffer(800, 600);
  kx::kit::clear(*kx::kit::bufferByHandle(Hintergrundpuffer), kx::kit::rgb(9, 8, 7));

  Animationen = 1;
  BlendeHintergrundEin();
  // 800 / 16 = 50 presented steps, 8 more columns on each side per step: 1, 17, ..., 785.
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown[1], 17);
  EXPECT_EQ(shown.back(), 785);

  shown.clear();
  kx::kit::clear(*kx::kit::bufferByHandle(Bildschirmpuffer), 0);
  Animationen = 0;
  BlendeHintergrundEin();
  EXPECT_EQ(shown, std::vector<int>{800});
  kx::kit::freeAllBuffers();
}

}  // namespace
