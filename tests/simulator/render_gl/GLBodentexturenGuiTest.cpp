// The OpenGL build's ground textures on a real context (SDL offscreen driver, EGL + llvmpipe):
// after a block load the window textures hold the expected texels; patches and the cloud texture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Bodentexturen.h"
#include "GLBodentexturen.h"
#include "GLKontext.h"
#include "GLKontextTest.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::rgb;

struct Rgba {
  int r, g, b, a;
};

// Texel (u, v) of a texture, v counted from the first row given to OpenGL.
Rgba texel(uint32_t name, int side, int u, int v) {
  std::vector<uint8_t> t(static_cast<size_t>(side) * side * 4);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data());
  const uint8_t* p = &t[(static_cast<size_t>(v) * side + u) * 4];
  return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult isColour(Rgba p, int r, int g, int b) {
  auto near = [](int a, int c) { return a - c <= 6 && c - a <= 6; };  // JPEG pictures
  if (near(p.r, r) && near(p.g, g) && near(p.b, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.r << ", " << p.g << ", " << p.b << ") instead of (" << r << ", "
                                       << g << ", " << b << ")";
}

class BodentexturenGLGuiTest : public GLKontextTest {
 protected:
  static void SetUpTestSuite() { OeffneKontext(64, 48); }
  static void TearDownTestSuite() {
    SetzeGLBodentexturenZurueck();
    GLKontextTest::TearDownTestSuite();
  }
  void SetUp() override {
    GLKontextTest::SetUp();
    if (HasFatalFailure()) return;
    SetzeBodentexturenZurueck();
    Texturfilterung = 1;
    MipmapsAn = 1;
    GrafikkartenModus = 0;
    Sichtweite[0] = 13400;
    folder_ = fs::temp_directory_path() / ("kx_bodentexturen_gl_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    for (const char* f : {"LRSat", "HRSat", "HiRespatches", "Allgemeines"}) fs::create_directories(folder_ / f);
    Datenpfade.LRBilder = (folder_ / "LRSat").string() + "/";
    Datenpfade.HRBilder = (folder_ / "HRSat").string() + "/";
    Datenpfade.Patchbilder = (folder_ / "HiRespatches").string() + "/";
    Datenpfade.Allgemeinordner = (folder_ / "Allgemeines").string() + "/";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // A 2 x 2 block of one-coloured pictures: north-west red, north-east green, south-west blue,
  // south-east white, at 20 m per pixel.
  void block(bool hr) {
    const int side = hr ? 512 : 1024;
    const float m = side * 20.0f;
    const kx::kit::Pixel colours[2][2] = {{rgb(220, 30, 30), rgb(30, 200, 40)}, {rgb(30, 40, 210), rgb(250, 250, 250)}};
    for (int c = 0; c < 2; ++c) {
      for (int r = 0; r < 2; ++r) {
        KachelTyp& k = hr ? HRKacheln[c][r] : LRKacheln[c][r];
        k.Name = "P" + std::to_string(c) + std::to_string(r) + ".jpg";
        k.xWest = c * m;
        k.xOst = (c + 1) * m;
        k.yNord = r * m;
        k.ySued = (r + 1) * m;
        kx::kit::Buffer b(side, side, colours[r][c]);
        ASSERT_EQ(kx::kit::writeJpeg(folder_ / (hr ? "HRSat" : "LRSat") / k.Name, b, 95), kx::kit::PictureStatus::Ok);
      }
    }
    (hr ? HRKachelSpalten : LRKachelSpalten) = 2;
    (hr ? HRKachelZeilen : LRKachelZeilen) = 2;
  }

  fs::path folder_;
};

TEST_F(BodentexturenGLGuiTest, LRBlockLoadFillsTheWindowAroundTheEye) {
  block(false);
  struct Case {
    float auge;
    int erste;
    int u, v;  // a texel of LRTexturen[4][4]
    int r, g, b;
  } const cases[] = {
      {0, 0, 10, 10, 220, 30, 30},           // west and north edge: 0..4; tile (4, 4) from pixel 992
      {40960, 4, 10, 10, 250, 250, 250},     // east and south edge: 4..8; tile (8, 8) from pixel 1984
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.auge);
    AugeX = AugeY = c.auge;
    WaehleLRKachel();
    FramerateNeustart = 0;
    LadeLRTexturenGL(LRKachelSpalte, LRKachelZeile);
    EXPECT_EQ(FramerateNeustart, 1);
    EXPECT_EQ(LRFenster.ErsteSpalte, c.erste);
    EXPECT_EQ(LRFenster.ErsteZeile, c.erste);
    ASSERT_NE(LRTexturen[4][4], 0u);
    EXPECT_TRUE(isColour(texel(LRTexturen[4][4], 256, c.u, c.v), c.r, c.g, c.b));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // Tile (3, 0) of the west window: columns 744..999 of the north-west picture (red).
  AugeX = AugeY = 0;
  WaehleLRTexturfensterGL();
  EXPECT_TRUE(isColour(texel(LRTexturen[3][0], 256, 100, 100), 220, 30, 30));
  // Tile (4, 0): from column 992, so texel 40 is in the north-east picture (green).
  EXPECT_TRUE(isColour(texel(LRTexturen[4][0], 256, 40, 10), 30, 200, 40));
}

TEST_F(BodentexturenGLGuiTest, HRBlockLoadCutsTwentyFiveTextures) {
  block(true);
  AugeX = AugeY = 9000;
  WaehleHRKachel();
  LadeHRTexturenGL(HRKachelSpalte, HRKachelZeile);
  EXPECT_EQ(GeladeneHRSpalte, 0);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) ASSERT_NE(HRTexturen[i][j], 0u) << i << j;
  EXPECT_TRUE(isColour(texel(HRTexturen[0][0], 256, 5, 5), 220, 30, 30));
  EXPECT_TRUE(isColour(texel(HRTexturen[4][0], 256, 5, 5), 30, 200, 40));     // columns 960..1023
  EXPECT_TRUE(isColour(texel(HRTexturen[0][4], 256, 5, 5), 30, 40, 210));
  EXPECT_TRUE(isColour(texel(HRTexturen[4][4], 256, 63, 63), 250, 250, 250));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BodentexturenGLGuiTest, PatchTextureFadesAtItsFreeSidesAndIsReleased) {
  SetzeLandschaftsgrenzen(0, 10 * static_cast<float>(kZellbreite), 0, 10 * static_cast<float>(kZellhoehe));
  kx::kit::Buffer bild(128, 128, rgb(90, 120, 60));
  bild.row(0)[127] = rgb(255, 0, 0);  // top right of the picture
  ASSERT_EQ(kx::kit::writeBmp(folder_ / "HiRespatches" / "p.bmp", bild), kx::kit::PictureStatus::Ok);
  AnzahlPatches = 2;
  for (int p = 0; p < 2; ++p) {
    Patches[p].Name = "p.bmp";
    Patches[p].X = static_cast<float>((3 + p + 0.5) * kZellbreite);  // cells (3, 3) and (4, 3)
    Patches[p].Y = static_cast<float>(3.5 * kZellhoehe);
  }
  OrdnePatchesZu();
  LadePatchTexturGL(0, 3, 3);
  ASSERT_EQ(Patches[0].Geladen, 1);
  const int s = Patches[0].Slot;
  ASSERT_EQ(s, 0);
  EXPECT_EQ(Patches[0].Verblasst, 1);
  EXPECT_EQ(GeladenePatches, 1);
  const uint32_t name = Patchtexturen[s];
  // First texel row is the top of the picture; the west, north and south sides fade, the east
  // side (patch 1) does not.
  const Rgba ecke = texel(name, 128, 127, 0);
  EXPECT_TRUE(isColour(ecke, 255, 0, 0));
  EXPECT_EQ(ecke.a, 0);
  EXPECT_EQ(texel(name, 128, 0, 64).a, 0);
  EXPECT_EQ(texel(name, 128, 8, 64).a, 128);
  EXPECT_EQ(texel(name, 128, 16, 64).a, 255);
  EXPECT_EQ(texel(name, 128, 127, 64).a, 255);

  EntladePatch(0);
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_EQ(Patchtexturen[s], 0u);
  EXPECT_EQ(FreiePatchslots, 100);
  LadePatchTexturGL(1, 4, 3);
  EXPECT_EQ(Patches[1].Slot, 0);  // the freed slot is used again
}

TEST_F(BodentexturenGLGuiTest, CloudTextureIsThePictureTransposed) {
  kx::kit::Buffer bild(128, 128, rgb(0, 0, 0));
  bild.row(5)[100] = rgb(100, 0, 0);    // picture (x 100, y 5)
  bild.row(70)[3] = rgb(240, 240, 240);  // picture (x 3, y 70)
  ASSERT_EQ(kx::kit::writePcx(folder_ / "Allgemeines" / "wolke128.pcx", bild), kx::kit::PictureStatus::Ok);
  ASSERT_EQ(kx::kit::writePcx(folder_ / "Allgemeines" / "wolke128rund.pcx", bild), kx::kit::PictureStatus::Ok);
  Wolkengrafik = 0;
  ErzeugeWolkenTexturenGL();
  ASSERT_NE(Wolkentextur, 0u);
  // Texel row x, column y.
  Rgba t = texel(Wolkentextur, 128, 5, 100);
  EXPECT_TRUE(isColour(t, 100, 0, 0));
  EXPECT_EQ(t.a, 150);
  EXPECT_EQ(texel(Wolkentextur, 128, 100, 5).a, 0);
  Wolkengrafik = 1;
  ErzeugeWolkenTexturenGL();
  EXPECT_EQ(texel(Wolkentextur, 128, 70, 3).a, 255);
  EXPECT_EQ(texel(Wolkentextur, 128, 5, 100).a, 0);
  Wolkengrafik = 2;  // no texture for other values
  const uint32_t alt = Wolkentextur;
  ErzeugeWolkenTexturenGL();
  EXPECT_EQ(Wolkentextur, alt);
  Wolkengrafik = 0;
}

}  // namespace
