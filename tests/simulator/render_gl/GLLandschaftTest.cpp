// The OpenGL build's terrain decisions: the per-frame limits, the lateral test, the ground and
// patch choice of a cell, and the far colours.
#include "GLLandschaft.h"

#include <gtest/gtest.h>

namespace {

TEST(GLLandschaft, LimitsByEyeHeightAndView) {
  struct Fall {
    float h;
    bool fremd, ausgeklinkt, laeuft, hr;
    float nah, hrFern, kegel;
  };
  const Fall faelle[] = {
      {100, false, true, true, true, 70, 2020, 0},
      {500, false, true, true, true, 350, 2100, 0.7f},
      {3000, false, true, true, false, 2100, 1.6f, 1.7f},
      {3000, true, true, true, true, 1.6f, 2600, 0},      // another aircraft's view
      {500, false, false, true, true, 1.6f, 2100, 0.7f},  // still on the rope
      {500, false, true, false, true, 1.6f, 2100, 0.7f},  // before the start
      {200, false, true, true, true, 140, 2040, 0},
      {1, false, true, true, false, 1.6f, 1.6f, 0},
  };
  for (const Fall& f : faelle) {
    const GrenzenGL g = GrenzenFuerGL(f.h, f.fremd, f.ausgeklinkt, f.laeuft, f.hr);
    EXPECT_FLOAT_EQ(g.Nahgrenze, f.nah) << f.h;
    EXPECT_FLOAT_EQ(g.HRFerngrenze, f.hrFern) << f.h;
    EXPECT_FLOAT_EQ(g.Sichtkegelfaktor, f.kegel) << f.h;
  }
  // With the factor 0 the lateral test passes for every corner in front.
  EXPECT_TRUE(SeitlichSichtbarGL(1.0f, 50000.0f, 0.0f, 40.0f));
  EXPECT_FALSE(SeitlichSichtbarGL(100.0f, 200.0f, 1.0f, 40.0f));
  EXPECT_TRUE(SeitlichSichtbarGL(1000.0f, 200.0f, 1.0f, 40.0f));
}

TEST(GLLandschaft, GroundAndPatchOfACell) {
  using B = BodenGL;
  using P = PatchGL;
  struct Fall {
    bool hr;
    float d;
    int32_t k;
    bool seitlich, fern;
    P patch;
    bool fenster;
    B boden;
    bool patchGezeichnet;
  };
  const float dw = 9000.0f;
  const Fall faelle[] = {
      {true, 900, 2, false, false, P::Keiner, true, B::HR, false},        // near: no lateral test
      {true, 2000, 2, false, false, P::Keiner, true, B::Nichts, false},
      {true, 2000, 2, true, false, P::Geladen, true, B::HR, true},
      {true, 3400, 4, true, true, P::Keiner, true, B::LR, false},
      {true, 3400, 4, true, false, P::Keiner, true, B::Nichts, false},    // a corner short of HRFerngrenze
      {false, 900, 2, false, false, P::Keiner, true, B::LR, false},
      {false, 2000, 4, true, false, P::Geladen, true, B::Nichts, true},   // the opaque patch alone
      {false, 2000, 4, true, false, P::Verblasst, true, B::LR, true},     // faded: blended over the ground
      {false, 2000, 4, true, false, P::NichtGeladen, true, B::LR, false}, // no slot: the satellite ground
      {false, 5800, 4, true, false, P::Geladen, true, B::Nichts, true},
      {false, 5950, 4, true, false, P::Geladen, true, B::LR, true},
      {false, 6100, 4, true, false, P::Geladen, true, B::LR, false},
      {false, 2000, 4, true, false, P::Keiner, false, B::Nichts, false},  // outside the LR window
      {false, 2000, 0, true, true, P::Geladen, true, B::Nichts, false},   // no corner in front
      {false, 8700, 4, true, true, P::Keiner, true, B::Nichts, false},    // beyond Dunstweite - 300
  };
  for (const Fall& f : faelle) {
    ZelleGL z;
    z.hrAn = f.hr;
    z.d = f.d;
    z.k = f.k;
    z.seitlich = f.seitlich;
    z.alleHinterFerngrenze = f.fern;
    z.patch = f.patch;
    z.fensterGueltig = f.fenster;
    const WahlGL w = GelaendewahlGL(z, dw);
    EXPECT_EQ(w.boden, f.boden) << f.hr << " " << f.d << " " << f.k;
    EXPECT_EQ(w.patch, f.patchGezeichnet) << f.hr << " " << f.d << " " << f.k;
  }
  ZelleGL z;
  z.hrAn = true;
  z.d = 900;
  z.k = 4;
  z.hrGueltig = false;  // beyond the HR block: no ground rather than another tile
  EXPECT_EQ(GelaendewahlGL(z, dw).boden, BodenGL::Nichts);
}

TEST(GLLandschaft, FarColours) {
  const float dunst[3] = {225 / 255.0f, 235 / 255.0f, 235 / 255.0f};
  const float fern[3] = {248 / 255.0f, 253 / 255.0f, 252 / 255.0f};
  float f[3];
  GrobfarbeGL(7000, 9000, 20000, dunst, fern, f);
  EXPECT_FLOAT_EQ(f[0], dunst[0]);
  GrobfarbeGL(20000, 9000, 20000, dunst, fern, f);
  EXPECT_FLOAT_EQ(f[0], fern[0]);
  EXPECT_FLOAT_EQ(f[2], fern[2]);
  GrobfarbeGL(30000, 9000, 20000, dunst, fern, f);
  EXPECT_FLOAT_EQ(f[1], fern[1]);
  GrobfarbeGL(14500, 9000, 20000, dunst, fern, f);
  EXPECT_NEAR(f[0], (dunst[0] + fern[0]) / 2, 1e-6);
}

}  // namespace
