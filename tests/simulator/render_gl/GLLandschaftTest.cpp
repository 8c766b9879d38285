// The OpenGL build's terrain decisions: the per-frame limits, the lateral test, the ground and
// patch choice of a cell, and the far colours.
#include "GLLandschaft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {

// "c<i><j>" a cell, "s<k>" the shadow of entry k, "o<line>" the objects of a line.
std::string Folge(float kurs, const std::vector<WolkenschattenTyp>& schatten) {
  std::string s;
  for (const LandschaftsschrittGL& t : LandschaftsfolgeGL(kurs, 3, 3, schatten)) {
    if (!s.empty()) s += ' ';
    if (t.art == LandschaftsschrittGL::Zelle) s += "c" + std::to_string(t.i) + std::to_string(t.j);
    if (t.art == LandschaftsschrittGL::Schatten) s += "s" + std::to_string(t.i);
    if (t.art == LandschaftsschrittGL::Objekte) s += "o" + std::to_string(t.i + t.j);
  }
  return s;
}

TEST(GLLandschaft, TraversalWithShadowsAndObjectLines) {
  // Entry 0 covers columns 0..1 and rows 1..2 (keys widened by 2), entry 1 is invalid.
  std::vector<WolkenschattenTyp> schatten(2);
  schatten[0] = {1, 100.0f, -2, 3, -1, 4};
  schatten[1] = {0, 100.0f, 0, 0, 0, 0};
  struct Fall {
    float kurs;
    const char* folge;
  };
  const Fall faelle[] = {
      // North: rows 0, 1, 2; the shadow after the row of its last-row key (4: none here).
      {0.0f, "c00 c20 c10 c01 c21 c11 o0 c02 c22 c12 o1"},
      {44.9f, "c00 c20 c10 c01 c21 c11 o0 c02 c22 c12 o1"},
      // East: columns 2, 1, 0; the shadow after the column of its first-column key (-2: none).
      {45.0f, "c20 c22 c21 c10 c12 c11 o2 c00 c02 c01 o1"},
      // South: rows 2, 1, 0; first-row key -1: none.
      {135.0f, "c02 c22 c12 c01 c21 c11 o2 c00 c20 c10 o1"},
      // West: columns 0, 1, 2; last-column key 3: none.
      {225.0f, "c00 c02 c01 c10 c12 c11 o0 c20 c22 c21 o1"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Folge(f.kurs, schatten), f.folge) << f.kurs;
  // Keys inside the grid: after its line, before the objects of the line before.
  schatten[0] = {1, 100.0f, 1, 1, 1, 1};
  EXPECT_EQ(Folge(0.0f, schatten), "c00 c20 c10 c01 c21 c11 s0 o0 c02 c22 c12 o1");
  EXPECT_EQ(Folge(315.0f, schatten), "c00 c20 c10 c01 c21 c11 s0 o0 c02 c22 c12 o1");
  EXPECT_EQ(Folge(225.0f, schatten), "c00 c02 c01 c10 c12 c11 s0 o0 c20 c22 c21 o1");
  schatten[0] = {1, 100.0f, 2, 2, 0, 0};
  EXPECT_EQ(Folge(45.0f, schatten), "c20 c22 c21 s0 c10 c12 c11 o2 c00 c02 c01 o1");
  EXPECT_EQ(Folge(135.0f, schatten), "c02 c22 c12 c01 c21 c11 o2 c00 c20 c10 s0 o1");
}

}  // namespace
