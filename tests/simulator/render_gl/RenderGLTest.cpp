// Tables of the OpenGL build's pure parts: texture filters, projections, font bands, glyph
// cells, text layout, needle geometry, dot sizes, cable segments, panel quads, frame memory, dust
// alpha, rope alpha and sag, the water plume's segments.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "GLAufgabenlinien.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "GLLinien.h"
#include "GLStaubSeile.h"
#include "GLText.h"
#include "Variablen.h"

namespace {

TEST(TexturGLTest, FilterTable) {
  struct Row {
    uint8_t mipmaps, filter, texturfilterung;
    int32_t min, mag;
  } const rows[] = {
      {1, 1, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},   {1, 0, 1, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
      {1, 1, 0, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST}, {0, 1, 1, GL_LINEAR, GL_LINEAR},
      {0, 1, 0, GL_NEAREST, GL_NEAREST},                {2, 0, 1, GL_NEAREST, GL_NEAREST},
  };
  for (const Row& r : rows) {
    const TexturfilterGL f = WaehleTexturfilterGL(r.mipmaps, r.filter, r.texturfilterung);
    EXPECT_EQ(f.minification, r.min) << int(r.mipmaps) << int(r.filter) << int(r.texturfilterung);
    EXPECT_EQ(f.magnification, r.mag) << int(r.mipmaps) << int(r.filter) << int(r.texturfilterung);
  }
  EXPECT_EQ(TexturwiederholungGL(1), GL_REPEAT);
  EXPECT_EQ(TexturwiederholungGL(0), 0x812F);  // clamped to the edge texel
}

TEST(ProjektionGLTest, CockpitWindowFieldOfView) {
  EXPECT_DOUBLE_EQ(NahprojektionSichtwinkel(0), 19.7);
  EXPECT_DOUBLE_EQ(NahprojektionSichtwinkel(1), 28.7);
  EXPECT_DOUBLE_EQ(NahprojektionSichtwinkel(2), 19.7);
}

TEST(KontextGLTest, VersionCheck) {
  EXPECT_TRUE(OpenGLVersionReicht("4.5 (Compatibility Profile) Mesa 22.3.6"));
  EXPECT_TRUE(OpenGLVersionReicht("1.2"));
  EXPECT_TRUE(OpenGLVersionReicht("2.1 Mesa"));
  EXPECT_FALSE(OpenGLVersionReicht("1.1.0"));
  EXPECT_FALSE(OpenGLVersionReicht(""));
  EXPECT_FALSE(OpenGLVersionReicht(nullptr));
  EXPECT_FALSE(OpenGLVersionReicht("OpenGL ES 3.2"));
}

TEST(SchriftGLTest, GlyphSet) {
  struct Row {
    unsigned char c;
    int32_t index;
  } const rows[] = {{'a', 0},   {'z', 25}, {'A', 26},  {'Z', 51}, {'1', 52},  {'0', 61},  {'!', 62}, {0xE8, 64},
                    {'/', 68},  {'\\', 78}, {',', 82}, {0xE1, 90}, {0xB0, 91}, {' ', -1}, {0xC4, -1}, {'@', -1},
                    {0, -1}};
  for (const Row& r : rows) EXPECT_EQ(SchriftzeichenIndex(r.c), r.index) << int(r.c);
}

TEST(SchriftGLTest, BandsBySizeAndStyle) {
  struct Row {
    int32_t size, ursprung, zeilenhoehe, zellbreite, quadhoehe;
  } const text[] = {{6, 7, 8, 6, 8},      {8, 135, 15, 8, 15},  {10, 7, 8, 6, 16},    {12, 57, 16, 12, 16},
                    {14, 57, 16, 12, 19}, {16, 137, 15, 8, 30}, {24, 57, 16, 12, 32}, {9, 57, 16, 12, 12},
                    {15, 57, 16, 12, 20}, {3, 57, 16, 12, 4}};
  for (const Row& r : text) {
    const SchriftbandGL b = SchriftbandTextGL(r.size);
    EXPECT_EQ(b.ursprung, r.ursprung) << r.size;
    EXPECT_EQ(b.zeilenhoehe, r.zeilenhoehe) << r.size;
    EXPECT_EQ(b.zellbreite, r.zellbreite) << r.size;
    EXPECT_EQ(b.quadhoehe, r.quadhoehe) << r.size;
  }
  struct Row3 {
    int32_t style, ursprung, zellbreite;
  } const drei[] = {{6, 7, 6},    {7, 7, 6},    {8, 135, 8},  {9, 135, 8},  {10, 7, 6},   {11, 7, 6},  {12, 57, 12},
                    {15, 57, 12}, {16, 137, 8}, {23, 137, 8}, {24, 57, 12}, {5, 135, 8}, {25, 135, 8}};
  for (const Row3& r : drei) {
    const SchriftbandGL b = Schriftband3DGL(r.style);
    EXPECT_EQ(b.ursprung, r.ursprung) << r.style;
    EXPECT_EQ(b.zellbreite, r.zellbreite) << r.style;
  }
}

TEST(SchriftGLTest, GlyphCells) {
  const SchriftbandGL b = SchriftbandTextGL(12);  // origin 57, rows 16, cells 12
  struct Row {
    int32_t index;
    float links, rechts, oben, unten;  // texels
  } const rows[] = {{0, 0, 12, 41, 57}, {18, 216, 228, 41, 57}, {19, 0, 12, 57, 73}, {91, 180, 192, 105, 121}};
  for (const Row& r : rows) {
    const GlyphenzelleGL z = GlyphenzelleFuer(b, r.index);
    EXPECT_FLOAT_EQ(z.sLinks * 256, r.links) << r.index;
    EXPECT_FLOAT_EQ(z.sRechts * 256, r.rechts) << r.index;
    EXPECT_FLOAT_EQ(z.tOben * 256, r.oben) << r.index;
    EXPECT_FLOAT_EQ(z.tUnten * 256, r.unten) << r.index;
  }
  // The small band's first row starts one texel above the sheet.
  EXPECT_FLOAT_EQ(GlyphenzelleFuer(SchriftbandTextGL(6), 0).tOben * 256, -1);
}

TEST(SchriftGLTest, TextLayout) {
  struct Row {
    const char* text;
    int32_t alignment, size;
    std::vector<int32_t> x0;  // left edges of the drawn quads
  } const rows[] = {
      {"AB", -1, 12, {100, 112}},
      {"AB", 1, 12, {76, 88}},            // the last right edge on x
      {"AB", 0, 12, {88, 100}},           // even length: the gap between the middle two on x
      {"ABC", 0, 12, {88, 100, 112}},     // odd length: the middle character's left edge on x
      {"A B", -1, 8, {100, 116}},         // a space advances only
      {"  ", 0, 12, {}},                  // spaces draw nothing
      {"A\xC4" "B", -1, 10, {100, 120}},  // a character outside the set leaves a gap
      {"a b", 1, 16, {52, 84}},           // spaces count in the length
  };
  for (const Row& r : rows) {
    const std::vector<TextquadGL> q = TextquadsGL(100, 50, r.size, r.alignment, r.text);
    ASSERT_EQ(q.size(), r.x0.size()) << r.text;
    for (size_t i = 0; i < q.size(); ++i) {
      EXPECT_EQ(q[i].x0, r.x0[i]) << r.text << " " << i;
      EXPECT_EQ(q[i].x1, r.x0[i] + r.size) << r.text;
      EXPECT_EQ(q[i].y0, 50);
      EXPECT_EQ(q[i].y1, 50 + SchriftbandTextGL(r.size).quadhoehe);
    }
  }
}

TEST(SchriftGLTest, PanelTextCorners) {
  const auto q = Text3DQuadsGL(12, "a b", 0.8f, 0.1f, 0.2f, 0.3f, 0.05f);
  ASSERT_EQ(q.size(), 2u);  // the blank keeps its place
  // Characters of 0.1 m from centre - width / 2; the glyph is 1.8 x height tall.
  EXPECT_FLOAT_EQ(q[0].ecken[0].x, 0.8f);
  EXPECT_FLOAT_EQ(q[0].ecken[0].y, -0.05f);
  EXPECT_FLOAT_EQ(q[0].ecken[1].y, 0.05f);
  EXPECT_FLOAT_EQ(q[1].ecken[0].y, 0.15f);
  EXPECT_FLOAT_EQ(q[0].ecken[0].z, 0.2f - 0.045f);
  EXPECT_FLOAT_EQ(q[0].ecken[2].z, 0.2f + 0.045f);
  EXPECT_TRUE(Text3DQuadsGL(12, "", 0.8f, 0, 0, 0.3f, 0.05f).empty());
}

TEST(SchriftGLTest, WorldTextFacesTheEye) {
  // Looking north (bearing 0) the text runs east; looking east (90 degrees) it runs south.
  struct Row {
    float winkel, dx, dy;
  } const rows[] = {{0.0f, 1, 0}, {static_cast<float>(std::numbers::pi / 2), 0, 1}};
  for (const Row& r : rows) {
    const auto q = Text3DGedrehtQuadsGL(24, "ab", 100, 200, -50, 8, 12, r.winkel);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[0].ecken[0].x, 100 - 8 * r.dx, 1e-4);
    EXPECT_NEAR(q[0].ecken[0].y, 200 - 8 * r.dy, 1e-4);
    EXPECT_NEAR(q[1].ecken[1].x, 100 + 8 * r.dx, 1e-4);
    EXPECT_NEAR(q[1].ecken[1].y, 200 + 8 * r.dy, 1e-4);
    EXPECT_FLOAT_EQ(q[0].ecken[0].z, -62);  // top: 12 m above the anchor
    EXPECT_FLOAT_EQ(q[0].ecken[3].z, -50);
  }
}

TEST(ZeigerGLTest, ShapesAtZeroAndNinetyDegrees) {
  const Punkt3D o{0.5f, 0.1f, 0.2f};
  // Centre 10 mm right, 20 mm down; inner length 5, length 40, width 2 (mm).
  auto g0 = [&](int shape, float angle) { return ZeigerGeometrie(shape, o, 10, 20, 5, 40, 2, angle); };
  const float cy = 0.11f, cz = 0.22f;

  ZeigerGeometrieGL g = g0(1, 0);  // straight up: z decreases
  ASSERT_EQ(g.art, ZeigerartGL::Linie);
  ASSERT_EQ(g.anzahl, 2);
  EXPECT_FLOAT_EQ(g.punkte[0].x, 0.5f);
  EXPECT_NEAR(g.punkte[0].y, cy, 1e-6);
  EXPECT_NEAR(g.punkte[1].z, cz - 0.04f, 1e-6);

  g = g0(2, static_cast<float>(std::numbers::pi / 2));  // a quarter clockwise: points right
  ASSERT_EQ(g.art, ZeigerartGL::Polygon);
  ASSERT_EQ(g.anzahl, 3);
  EXPECT_NEAR(g.punkte[0].y, cy + 0.005f, 1e-6);  // B - w n with n = (0, 1)
  EXPECT_NEAR(g.punkte[0].z, cz - 0.002f, 1e-6);
  EXPECT_NEAR(g.punkte[1].y, cy + 0.04f, 1e-6);
  EXPECT_NEAR(g.punkte[2].z, cz + 0.002f, 1e-6);

  g = g0(3, 0);
  ASSERT_EQ(g.anzahl, 5);
  EXPECT_NEAR(g.punkte[1].z, cz - 0.032f, 1e-6);  // D = C + 0.8 R u
  EXPECT_NEAR(g.punkte[1].y, cy - 0.002f, 1e-6);

  g = g0(4, 0);
  ASSERT_EQ(g.anzahl, 4);
  EXPECT_NEAR(g.punkte[1].z, cz - 0.04f, 1e-6);
  EXPECT_NEAR(g.punkte[2].y, cy + 0.002f, 1e-6);

  g = g0(5, 0);
  ASSERT_EQ(g.art, ZeigerartGL::LinieUndPunkt);
  EXPECT_NEAR(g.punkte[0].z, cz - 0.005f, 1e-6);
  EXPECT_NEAR(g.punkte[1].z, cz - 0.04f, 1e-6);
  EXPECT_NEAR(g.punkt.y, cy, 1e-6);
  EXPECT_NEAR(g.punkt.z, cz, 1e-6);

  EXPECT_EQ(g0(0, 0).art, ZeigerartGL::Nichts);
  EXPECT_EQ(g0(7, 0).art, ZeigerartGL::Nichts);
}

TEST(ZeigerGLTest, ShapeSixInterpolatesPerAxis) {
  const Punkt3D o{0, 0, 0};
  // Angle 0: the needle runs along z only. In y tail, middle and shoulder coincide (d = 0), so P0
  // and P4 take the tail's y; in z they lie on the tail-to-base line.
  const ZeigerGeometrieGL g = ZeigerGeometrie(6, o, 0, 0, 10, 100, 4, 0);
  ASSERT_EQ(g.art, ZeigerartGL::Polygon);
  ASSERT_EQ(g.anzahl, 5);
  // S.z = -0.066, E.z = +0.1, B.z = -0.01; the shoulders have S's z, so P0.z = B.z.
  EXPECT_NEAR(g.punkte[0].y, 0.0f, 1e-6);
  EXPECT_NEAR(g.punkte[0].z, -0.01f, 1e-6);
  EXPECT_NEAR(g.punkte[4].z, -0.01f, 1e-6);
  EXPECT_NEAR(g.punkte[1].y, -0.004f, 1e-6);
  EXPECT_NEAR(g.punkte[2].z, -0.1f, 1e-6);
  EXPECT_NEAR(g.punkte[3].y, 0.004f, 1e-6);
  EXPECT_EQ(ZeigerpunktGroesse(640), 4);
  EXPECT_EQ(ZeigerpunktGroesse(800), 5);
  EXPECT_EQ(ZeigerpunktGroesse(1024), 6);  // 6.4
  EXPECT_EQ(ZeigerpunktGroesse(400), 2);   // 2.5 rounds to even
}

TEST(AufgabenlinienGLTest, WidthAndAlphaByTheEyesDistance) {
  const std::pair<float, AufgabenlinienstilGL> faelle[] = {
      {500, {3, 1.0f}}, {1999, {3, 1.0f}}, {2000, {2, 0.75f}}, {3999, {2, 0.75f}}, {4000, {1, 0.5f}}, {5900, {1, 0.5f}}};
  for (const auto& [abstand, stil] : faelle) {
    EXPECT_EQ(AufgabenlinienstilFuer(abstand).breite, stil.breite) << abstand;
    EXPECT_EQ(AufgabenlinienstilFuer(abstand).alpha, stil.alpha) << abstand;
  }
}

TEST(LinienGLTest, DotSizes) {
  struct Row {
    int32_t s, size;
  } const rows[] = {{0, 30}, {2450, 11}, {4900, 2}, {5999, 2}, {6000, 2}, {1000, 21}};
  for (const Row& r : rows) EXPECT_EQ(PunktgroesseGL(r.s), r.size) << r.s;
}

TEST(LinienGLTest, WinchCableSegments) {
  // (first step, width, steps) of each segment; together they cover the n steps of the cable.
  struct Row {
    int32_t n;
    std::vector<std::tuple<int32_t, float, int32_t>> segmente;
  } const rows[] = {
      {20, {{0, 1, 16}, {16, 1, 1}, {17, 2, 1}, {18, 3, 1}, {19, 4, 1}}},
      {5, {{0, 1, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}}},
      {4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}}},
      {2, {{0, 3, 1}, {1, 4, 1}}},  // a short cable: nothing beyond the winch end
      {0, {{0, 1, 1}}},             // under 5 m: one thin segment over the whole cable
  };
  for (const Row& r : rows) {
    const auto s = HaloSegmenteGL(r.n);
    ASSERT_EQ(s.size(), r.segmente.size()) << r.n;
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(s[i].k, std::get<0>(r.segmente[i])) << r.n << " " << i;
      EXPECT_FLOAT_EQ(s[i].breite, std::get<1>(r.segmente[i])) << r.n << " " << i;
      EXPECT_EQ(s[i].schritte, std::get<2>(r.segmente[i])) << r.n << " " << i;
    }
  }
  EXPECT_EQ(HaloSchritteGL(100.0f), 20);
  EXPECT_EQ(HaloSchritteGL(4.9f), 0);
}

TEST(StaubSeileGLTest, DustAlphaRisesToTheMiddleOfTheTableAndFalls) {
  struct Row { int32_t k; float alpha; } const rows[] = {{0, 0}, {49, 0.49f}, {50, 0.5f}, {99, 0.01f}};
  for (const Row& r : rows) EXPECT_NEAR(StaubAlphaGL(r.k), r.alpha, 1e-6) << r.k;
}

TEST(StaubSeileGLTest, RopeAlphaAndSagPoints) {
  struct Row { float e, alpha; } const rows[] = {{0, 0.4f}, {3000, 0.1f}, {3999, 0.0001f}, {4000, 0}, {9000, 0}};
  for (const Row& r : rows) EXPECT_NEAR(SeilAlphaGL(r.e), r.alpha, 1e-5) << r.e;
  const Punkt3D a{0, 0, -100}, b{100, 50, -110};
  const Punkt3D p0 = SeilDurchhangPunktGL(a, b, 2, 0), p5 = SeilDurchhangPunktGL(a, b, 2, 5),
                p10 = SeilDurchhangPunktGL(a, b, 2, 10);
  EXPECT_FLOAT_EQ(p0.z, a.z);
  // The middle hangs the full sag lower (z down); the far end stays at B.
  EXPECT_FLOAT_EQ(p5.x, 50);
  EXPECT_FLOAT_EQ(p5.y, 25);
  EXPECT_NEAR(p5.z, -105 + 2, 1e-4);
  EXPECT_NEAR(p10.z, b.z, 1e-3);
}

TEST(StaubSeileGLTest, WaterPlumeSegmentsWidenAndFade) {
  // From 3 up to below 4 frames a second one opaque segment of width 1.
  EXPECT_FLOAT_EQ(BallastSegmentFuerGL(3, 3).breite, 1);
  EXPECT_FLOAT_EQ(BallastSegmentFuerGL(3, 3).alpha, 1);
  // At 10 frames a second eight segments: alpha 1 down to 0, width 1 up to sqrt(56).
  EXPECT_FLOAT_EQ(BallastSegmentFuerGL(3, 10).alpha, 1);
  EXPECT_FLOAT_EQ(BallastSegmentFuerGL(10, 10).alpha, 0);
  EXPECT_FLOAT_EQ(BallastSegmentFuerGL(10, 10).breite, std::sqrt(56.0f));
  EXPECT_FLOAT_EQ(BallastSegmentFuerGL(4, 10).breite, std::sqrt(8.0f));
}

// The flight set-up of this build: a step of (sight range - 7000) / 10 m per settings value, the
// objects from 2000 m, the generated scenery from 3000 m.
TEST(FlugStartGLTest, ObjectAndSceneryRangesGrowWithTheSightRange) {
  struct Row {
    int32_t sichtFaktor;
    float objekte, autoGen;
    float sichtweiteObjekte, autoGenDichte;
  } const rows[] = {
      {0, 0, 0, 2000, 3000},       // 9000 m: 200 m a step
      {0, 10, 10, 4000, 5000},     //
      {5, 3, 7, 2000 + 3 * 400, 3000 + 7 * 400},  // 11000 m: 400 m a step
      {10, 10, 1, 8000, 3600},     // 13000 m: 600 m a step
  };
  for (const Row& r : rows) {
    SetzeVariablenZurueck();
    SichtweitenFaktor = r.sichtFaktor;
    SichtweiteObjekte = r.objekte;
    AutoGenDichte1 = r.autoGen;
    Bildbreite = 640;
    Bildhoehe = 480;
    InitialisiereFlug();
    SCOPED_TRACE(r.sichtFaktor);
    EXPECT_FLOAT_EQ(SichtweiteObjekte, r.sichtweiteObjekte);
    EXPECT_FLOAT_EQ(AutoGenDichte1, r.autoGenDichte);
    EXPECT_FLOAT_EQ(AutoGenSichtweiteHalb, r.autoGenDichte / 2);
  }
}

TEST(LinienGLTest, PanelQuad) {
  // Sheet pixel (100, 300) sits on the panel point; the cell's top-left is (90, 224), 20 x 10.
  const TexturflaecheGL f = TexturflaecheFuer(100, 300, 90, 0.7f, 0.1f, 0.2f, 224, 20, 10, 2.0f);
  EXPECT_FLOAT_EQ(f.ecken[0].x, 0.7f);
  EXPECT_FLOAT_EQ(f.ecken[0].y, 0.1f - 10 * 2.0f / 1000);
  EXPECT_FLOAT_EQ(f.ecken[0].z, 0.2f - 76 * 2.0f / 1000);
  EXPECT_FLOAT_EQ(f.ecken[1].y, f.ecken[0].y + 0.04f);
  EXPECT_FLOAT_EQ(f.ecken[2].z, f.ecken[0].z + 0.02f);
  EXPECT_FLOAT_EQ(f.ecken[3].y, f.ecken[0].y);
  EXPECT_FLOAT_EQ(f.s[0], 90.0f / 256);
  EXPECT_FLOAT_EQ(f.s[1], 110.0f / 256);
  EXPECT_FLOAT_EQ(f.t[0], 0.0f);  // sheet row 224 is texture row 0
  EXPECT_FLOAT_EQ(f.t[2], 10.0f / 256);
}

class BildspeicherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeGLBildZurueck();
    Bildbreite = 3;
    Bildhoehe = 2;
  }
  void TearDown() override { SetzeVariablenZurueck(); }
};

TEST_F(BildspeicherTest, PageMemoryIsBgrBottomRowFirst) {
  kx::kit::Buffer page(3, 2);
  page.row(0)[0] = kx::kit::rgb(10, 20, 30);  // top-left
  page.row(1)[2] = kx::kit::rgb(40, 50, 60);  // bottom-right
  SeiteInBildpufferspeicher(page);
  ASSERT_EQ(Bildpufferspeicher.size(), 18u);
  // Memory row 0 is the bottom row; blue first.
  EXPECT_EQ(Bildpufferspeicher[6], 60);
  EXPECT_EQ(Bildpufferspeicher[8], 40);
  EXPECT_EQ(Bildpufferspeicher[9], 30);
  EXPECT_EQ(Bildpufferspeicher[11], 10);
  kx::kit::Buffer back(3, 2);
  BildpufferspeicherInSeite(back);
  EXPECT_EQ(back.at(0, 0), page.at(0, 0));
  EXPECT_EQ(back.at(2, 1), page.at(2, 1));
}

TEST_F(BildspeicherTest, ExchangePassTwiceChangesNothing) {
  kx::kit::Buffer page(3, 2, kx::kit::rgb(255, 240, 5));
  TauscheRotBlau(page, 2, 2);
  EXPECT_EQ(page.at(0, 0), kx::kit::rgb(5, 240, 255));
  EXPECT_EQ(page.at(2, 0), kx::kit::rgb(255, 240, 5));  // outside the rectangle
  TauscheRotBlau(page, 2, 2);
  EXPECT_EQ(page.at(0, 0), kx::kit::rgb(255, 240, 5));
}

}  // namespace
