// The OpenGL build's scene drawing on a real context (SDL offscreen, llvmpipe): the resting state
// after the sky, the clouds and the landscape, and a cloud puff's pixel.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "AC.h"
#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "GLBodentexturen.h"
#include "GLKontext.h"
#include "GLLandschaft.h"
#include "GLWolken.h"
#include "Gelaende.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

class GLSzeneGuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetzeVariablenZurueck();
    SetzeGLKontextZurueck();
    Bildbreite = 64;
    Bildhoehe = 48;
    SetzeDunstfarbeGL();
    std::string error;
    opened = InitialisiereOpenGL(error);
    openError = error;
  }
  static void TearDownTestSuite() { BeendeOpenGL(); }
  void SetUp() override {
    ASSERT_TRUE(opened) << openError;
    SetzeGelaendeZurueck();
    SetzeWolkenZurueck();
    AugeX = 10000.0f;
    AugeY = 10000.0f;
    AugeZ = -1000.0f;
    Cockpitansicht = 0;
    KameraAzimut = KameraElevation = 0;
    Drehmatrizen();
    Bildwinkel = 45.0f;
    Bildseitenverhaeltnis = 64.0f / 48.0f;
    Sichtweite[0] = 9000.0f;
    Sichtweite[1] = 6000.0f;  // the cloud range
    glViewport(0, 0, 64, 48);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  static void PruefeRuhezustand(bool nebel) {
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(glIsEnabled(GL_FOG) == GL_TRUE, nebel);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean maske = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &maske);
    EXPECT_TRUE(maske);
    GLint umgebung = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &umgebung);
    EXPECT_EQ(umgebung, GL_REPLACE);
  }
  static bool opened;
  static std::string openError;
};
bool GLSzeneGuiTest::opened = false;
std::string GLSzeneGuiTest::openError;

TEST_F(GLSzeneGuiTest, RestingStateAfterSkyCloudsAndLandscape) {
  SetzeProjektionGL(5000, 2000000);
  ZeichneHimmelGL();
  PruefeRuhezustand(false);
  SetzeProjektionGL(0.5f, 15000);
  // An empty cloud list draws nothing and restores the state; the fog stays on after the clouds.
  ZeichneWolkenGL();
  PruefeRuhezustand(true);
  glDisable(GL_FOG);
  NahgitterSpalten = NahgitterZeilen = 3;
  ZeichneLandschaftGL();
  PruefeRuhezustand(false);
}

TEST_F(GLSzeneGuiTest, APuffShowsTheClassAlphaTimesTheTextureAlpha) {
  // A white cloud texture of alpha 128.
  const std::vector<uint8_t> texel(4 * 4 * 4, 0);
  std::vector<uint8_t> weiss(texel.size());
  for (size_t k = 0; k < weiss.size(); k += 4) {
    weiss[k] = weiss[k + 1] = weiss[k + 2] = 255;
    weiss[k + 3] = 128;
  }
  ErzeugeTexturGL(4, 4, 0, 0, GL_RGBA, GL_RGBA, weiss.data(), Wolkentextur);
  Wolkengrafik = 0;
  AnzahlThermiken = 1;
  Thermiken[0] = ThermikTyp{};
  Thermiken[0].Sichtbar = 1;
  Thermiken[0].Steigzeit = 100.0f;
  Thermiken[0].Alter = 200.0f;
  Wolkenformen[0].AnzahlBasis = 1;
  Wolkenformen[0].AnzahlKuppe = 0;
  Wolkenformen[0].BasisArt[0] = 0;
  AnzahlSichtbare = 1;
  SichtbareThermiken[0] = 0;
  WolkenTyp& w = Wolkendaten[0];
  w.X = AugeX + 4500.0f;
  w.Y = AugeY;
  w.Z = AugeZ;
  w.Abstand = 4500.0f;  // 1500 m inside the 6000 m range: class alpha 0.5
  w.Basis[0].P = {w.X, w.Y, w.Z};
  w.Basis[0].Groesse = 3000;
  w.BasisOrdnung[0] = 0;
  SetzeProjektionGL(0.5f, 15000);
  ZeichneWolkenGL();
  glFinish();
  uint8_t p[3] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(32, 24, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  // 235 x 0.5 x 128 / 255 over black.
  EXPECT_NEAR(p[0], 59, 2);
  EXPECT_NEAR(p[1], 59, 2);
  glDisable(GL_FOG);
}

TEST_F(GLSzeneGuiTest, AOneColourGroundAtAKnownDepthShowsTheFoggedColour) {
  SetzeBodentexturenZurueck();
  HRTexturenAn = 0;
  Ausgeklinkt = 0;
  LRBlock = {0.0f, 57000.0f, 0.0f, 59000.0f, 57000.0f, 59000.0f};
  LRFenster = FensterTyp{};
  std::vector<uint8_t> rot(4 * 4 * 3);
  for (size_t k = 0; k < rot.size(); k += 3) rot[k] = 200;
  ErzeugeTexturGL(4, 4, 0, 0, GL_RGB, GL_RGB, rot.data(), LRTexturen[0][0]);
  // 3 x 3 cells as one wall 5000 m in front of the eye, filling the view.
  NahgitterSpalten = NahgitterZeilen = 3;
  for (int r = 0; r <= 3; ++r) {
    for (int c = 0; c <= 3; ++c) {
      Nahgitter[r][c][0] = 100.0f + c;
      Nahgitter[r][c][1] = 100.0f + r;
      Nahsicht[r][c][0] = 5000.0f;
      Nahsicht[r][c][1] = (c - 1.5f) * 4000.0f;
      Nahsicht[r][c][2] = (r - 1.5f) * 4000.0f;
      if (r < 3 && c < 3) Nahzellen[r][c].Abstand = 100.0f;
    }
  }
  SetzeProjektionGL(0.5f, 15000);
  ZeichneLandschaftGL();
  glFinish();
  uint8_t p[3] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(32, 24, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  // Linear fog from 0.44 x 9000 - 30 x 45 = 2610 m to 9000 - 1350 = 7650 m: at 5000 m the
  // ground keeps (7650 - 5000) / 5040 of its colour, the rest is the haze colour (225, 235, 235).
  const double f = (7650.0 - 5000.0) / 5040.0;
  EXPECT_NEAR(p[0], f * 200 + (1 - f) * 225, 2);
  EXPECT_NEAR(p[1], (1 - f) * 235, 2);
  EXPECT_NEAR(p[2], (1 - f) * 235, 2);
}

}  // namespace
