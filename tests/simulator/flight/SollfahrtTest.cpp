// Speed to fly and MacCready: the fitted speed polar, the speed to fly and its command, the
// MacCready steps, the vario-mode switch and the polar under a ballast dump.
#include <gtest/gtest.h>

#include <cmath>

#include "AC.h"
#include "Cockpit.h"
#include "FlightFixture.h"
#include "Sollfahrttools.h"
#include "Strings.h"
#include "Variablen.h"
#include "fliegen.h"

namespace {

float w(int f, float v) {
  return PolarKoeffizienten[f] * v * v + PolarKoeffizienten[7 + f] * v + PolarKoeffizienten[14 + f];
}
float gruppe(int g, int f) { return Polarkennwerte[7 * g + f]; }

TEST(Sollfahrt, TheFittedPolarPassesThroughItsThreePoints) {
  kx::test::loadDemoGlider();
  const float va = gruppe(kPolarMinSinkFahrt, 1) - 0.5f, vb = gruppe(kPolarBestGleitFahrt, 1) + 0.5f,
              vc = gruppe(kPolarDrittpunktFahrt, 1) + 0.5f;
  EXPECT_NEAR(w(1, va), gruppe(kPolarMinSinken, 1), 1e-3);
  EXPECT_NEAR(w(1, vb), gruppe(kPolarBestGleitSinken, 1), 1e-3);
  EXPECT_NEAR(w(1, vc), gruppe(kPolarDrittpunktSinken, 1), 1e-3);
  EXPECT_LT(PolarKoeffizienten[1], 0);  // a parabola open downwards: sink grows both ways
}

TEST(Sollfahrt, ADegeneratePolarSwitchesTheSpeedToFlyOff) {
  struct Fall {
    float va, wa, vb, wb, vc, wc;
  };
  const Fall faelle[] = {
      {20, -0.6f, 30, -0.7f, 30, -1.5f},  // two points at one speed
      {20, -0.6f, 20, -0.7f, 40, -1.5f},
      {20, -0.5f, 30, -1.0f, 40, -1.5f},  // on a line: A = 0
  };
  for (const Fall& f : faelle) {
    float a = 1, b = 1, c = 1;
    EXPECT_FALSE(fitSpeedPolar(f.va, f.wa, f.vb, f.wb, f.vc, f.wc, a, b, c));
    EXPECT_EQ(a, 0);
    SollfahrtErgebnis e;
    EXPECT_FALSE(sollfahrt(a, b, c, 1, 0, 20, 30, e));
  }
  // In the frame: a zero polar gives no command and no division by zero.
  kx::test::loadDemoGlider();
  for (float& k : PolarKoeffizienten) k = 0;
  Sollfahrtmodus = 1;
  Sollfahrtanzeige = 3;
  BerechneSollfahrt();
  EXPECT_EQ(Sollfahrtanzeige, 0);
  EXPECT_TRUE(std::isfinite(Sollfahrt));
}

TEST(Sollfahrt, SpeedToFlyAndItsCommand) {
  kx::test::loadDemoGlider();
  const float a = PolarKoeffizienten[1], b = PolarKoeffizienten[8], c = PolarKoeffizienten[15];
  SollfahrtErgebnis e;
  // MacCready 0 in still air: the tangent from the origin, sqrt(C / A), the best-glide speed.
  ASSERT_TRUE(sollfahrt(a, b, c, 0, 0, 10, 30, e));
  EXPECT_NEAR(e.Sollfahrt, std::sqrt(c / a), 1e-4);
  // Never below stall + 3 m/s.
  ASSERT_TRUE(sollfahrt(a, b, c, 0, 0, 40, 30, e));
  EXPECT_FLOAT_EQ(e.Sollfahrt, 43);
  // At the speed to fly the command is 0; faster asks to slow down, slower to speed up.
  ASSERT_TRUE(sollfahrt(a, b, c, 2, 0, 10, 30, e));
  const float v = e.Sollfahrt;
  ASSERT_TRUE(sollfahrt(a, b, c, 2, 0, 10, v, e));
  EXPECT_NEAR(e.Sollfahrtanzeige, 0, 1e-4);
  ASSERT_TRUE(sollfahrt(a, b, c, 2, 0, 10, v + 10, e));
  EXPECT_GT(e.Sollfahrtanzeige, 0);
  ASSERT_TRUE(sollfahrt(a, b, c, 2, 0, 10, v - 5, e));
  EXPECT_LT(e.Sollfahrtanzeige, 0);
  // A higher MacCready setting asks for more speed; lift lowers it; strong lift stays defined.
  SollfahrtErgebnis hoch, steigen, stark;
  sollfahrt(a, b, c, 3, 0, 10, v, hoch);
  sollfahrt(a, b, c, 2, 1, 10, v, steigen);
  EXPECT_GT(hoch.Sollfahrt, v);
  EXPECT_LT(steigen.Sollfahrt, v);
  ASSERT_TRUE(sollfahrt(a, b, c, 0, 20, 10, v, stark));
  EXPECT_TRUE(std::isfinite(stark.Sollfahrt));
}

TEST(Sollfahrt, MacCreadyStepsStayWithinZeroAndNinePointNine) {
  struct Fall {
    float start;
    bool hoch;
    float erwartet;
  };
  const Fall faelle[] = {{0.05f, false, 0}, {0, false, 0}, {1, false, 0.9f}, {1, true, 1.1f}, {9.85f, true, 9.95f},
                         {9.95f, true, 9.95f}};
  for (const Fall& f : faelle) {
    MacCready = f.start;
    f.hoch ? ErhoeheMacCready() : ErniedrigeMacCready();
    EXPECT_NEAR(MacCready, f.erwartet, 1e-5) << f.start << (f.hoch ? " up" : " down");
  }
}

TEST(Sollfahrt, VarioModeNeedsTheSpeedToFlyVario) {
  kx::test::loadDemoGlider();
  SetzeMeldungenZurueck();
  Sprache = 2;
  SetzeSprachtexte();
  Cockpitdaten.Schalter[9] = 0;
  Sollfahrtmodus = 0;
  WechsleVariomodus();
  EXPECT_EQ(Sollfahrtmodus, 0);
  EXPECT_EQ(Meldungen[1].Ablauf, -1);

  Cockpitdaten.Schalter[9] = 1;
  Fahrt = 40;
  WechsleVariomodus();
  EXPECT_EQ(Sollfahrtmodus, 1);
  EXPECT_EQ(Meldungen[1].Text.view(), "Vario mode: TARGET SPEED");
  EXPECT_GT(Sollfahrt, 0);  // computed at once
  WechsleVariomodus();
  EXPECT_EQ(Sollfahrtmodus, 0);
  EXPECT_EQ(Meldungen[1].Text.view(), "Vario mode: E-VARIO");
}

TEST(Sollfahrt, DumpingBallastLowersEverySpeed) {
  kx::test::loadDemoGlider();
  Wasserballast = 150;
  BerechnePolarkennwerte();
  const int gruppen[] = {kPolarStallfahrt, kPolarMinSinkFahrt, kPolarBestGleitFahrt, kPolarDrittpunktFahrt};
  float vorher[4];
  for (int i = 0; i < 4; ++i) vorher[i] = gruppe(gruppen[i], 1);
  Wasserballast = 50;
  BerechnePolarkennwerte();
  for (int i = 0; i < 4; ++i) EXPECT_LT(gruppe(gruppen[i], 1), vorher[i]) << "group " << gruppen[i];
}

}  // namespace
