// The OpenGL build's sun, fog, sky and flare texels, cloud colours and the cloud shadows' keys.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "GLHimmel.h"
#include "GLWolken.h"
#include "Gelaende.h"
#include "Landschafttools.h"
#include "Variablen.h"

namespace {

using kx::kit::rgb;

TEST(GLHimmel, SunDirectionAndFog) {
  float ost = 0, sued = 0;
  SonnenrichtungFuer(43200.0f, ost, sued);
  EXPECT_NEAR(ost, 0.0f, 1e-6);
  EXPECT_NEAR(sued, std::sin(10.0f / 57.3f), 1e-5);
  SonnenrichtungFuer(6 * 3600.0f, ost, sued);
  EXPECT_NEAR(ost, std::sin(-60.0f / 57.3f) * std::cos(0.17452f), 1e-5);
  float start = 0, ende = 0;
  NebelweitenGL(12000.0f, 60.0f, start, ende);
  EXPECT_FLOAT_EQ(start, 3480.0f);
  EXPECT_FLOAT_EQ(ende, 10200.0f);
}

TEST(GLHimmel, SkyTexelsStartAtThePicturesTopRowInRedGreenBlue) {
  kx::kit::Buffer bild(4, 3, rgb(0, 0, 255));
  bild.row(0)[0] = rgb(255, 0, 0);
  const std::vector<uint8_t> t = HimmeltexelGL(bild);
  ASSERT_EQ(t.size(), 4u * 3u * 3u);
  EXPECT_EQ(t[0], 255);
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(t[2], 0);
  EXPECT_EQ(t[3 * 1 + 2], 255);  // the next texel is blue
}

TEST(GLHimmel, FlareTexelsTakeTheirAlphaFromTheFirstByte) {
  kx::kit::Buffer bild(2, 2, rgb(0, 0, 0));
  bild.row(1)[0] = rgb(10, 20, 200);  // bottom-left: read first
  const std::vector<uint8_t> t = FlaretexelGL(bild, 241, 244, 198);
  EXPECT_EQ(t[0], 241);
  EXPECT_EQ(t[2], 198);
  EXPECT_EQ(t[3], 200);
  const std::vector<uint8_t> schwarz = FlaretexelGL(kx::kit::Buffer(2, 2, 0), 255, 255, 255);
  for (size_t k = 3; k < schwarz.size(); k += 4) EXPECT_EQ(schwarz[k], 0);
}

TEST(GLWolken, ColourAndAlphaOverDistanceAgeAndStyle) {
  const float R = 12000.0f;  // cloud range
  const float T = 300.0f, L = 4.0f;
  struct Fall {
    float d, alter;
    int32_t grafik;
    bool gezeichnet;
    float alpha;
  };
  const Fall faelle[] = {
      {4500, 400, 0, true, 1},          {5500, 400, 0, true, 1},        {8000, 400, 1, true, 1},
      {R - 3000, 400, 0, true, 1},      {R - 1000, 400, 1, true, 1.0f / 3.0f},
      {R, 400, 0, false, 0},            {5000, 300, 0, false, 0},       // not older than T
      {5000, 301, 0, true, 1},          {5000, 5 * T, 0, true, 1},      // (L + 1) T: dissolving starts
      {5000, 6 * T, 0, true, 0.5f},     {5000, 7 * T, 0, true, 0},
  };
  for (const Fall& f : faelle) {
    float farben[4][4] = {};
    const bool ja = WolkenfarbenGL(f.d, R, -1500.0f, 1500.0f, f.alter, T, L, f.grafik, farben);
    EXPECT_EQ(ja, f.gezeichnet) << f.d << " " << f.alter;
    if (!ja) continue;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(farben[c][3], f.alpha, 1e-4) << f.d << " " << f.alter << " " << c;
  }
  // Near: light grey, class 3 darker by 2 x (20, 16, 9) with style 0 and half that with style 1.
  float a[4][4], b[4][4];
  WolkenfarbenGL(4500, R, -1500.0f, 1500.0f, 400, T, L, 0, a);
  WolkenfarbenGL(4500, R, -1500.0f, 1500.0f, 400, T, L, 1, b);
  EXPECT_NEAR(a[0][0] * 255, 235.0f, 1e-3);
  EXPECT_NEAR(a[3][0] * 255, 195.0f, 1e-3);
  EXPECT_NEAR(a[3][2] * 255, 217.0f, 1e-3);
  EXPECT_NEAR(b[3][0] * 255, 215.0f, 1e-3);
  // From 12 km on the classes are alike; far and seen from low down the colour turns bluish.
  float c[4][4];
  WolkenfarbenGL(12500, 13000, -100.0f, 1500.0f, 400, T, L, 0, c);
  EXPECT_FLOAT_EQ(c[3][0], c[0][0]);
  EXPECT_LT(c[0][0], c[0][2]);
  EXPECT_LT(c[0][0] * 255, 210.0f);
}

TEST(GLWolken, PuffsFromTheFarEndWithColourCallsOnlyWhenTheClassChanges) {
  // Five puffs; the order list holds them by ascending distance: 3, 0, 4, 1, 2.
  const int32_t ordnung[5] = {3, 0, 4, 1, 2};
  const float tiefen[5] = {500, 600, 700, 20, 550};  // puff 3 lies only 20 m deep
  const int32_t groessen[5] = {50, 50, 0, 50, 50};    // puff 2 has no size
  const int32_t klassen[5] = {1, 1, 2, 0, 2};
  const std::vector<PuffschrittGL> folge1 = PufffolgeGL(5, ordnung, tiefen, groessen, klassen, kPuffTiefe1);
  const std::vector<PuffschrittGL> erwartet1 = {{1, true, 1}, {4, true, 2}, {0, true, 1}};
  EXPECT_EQ(folge1, erwartet1);
  // Set 2 draws down to 10 m; two puffs of one class in a row share one colour call.
  const int32_t klassen2[5] = {1, 1, 1, 1, 2};
  const std::vector<PuffschrittGL> folge2 = PufffolgeGL(5, ordnung, tiefen, groessen, klassen2, kPuffTiefe2);
  const std::vector<PuffschrittGL> erwartet2 = {{1, true, 1}, {4, true, 2}, {0, true, 1}, {3, false, 1}};
  EXPECT_EQ(folge2, erwartet2);
  EXPECT_TRUE(PufffolgeGL(0, ordnung, tiefen, groessen, klassen, kPuffTiefe1).empty());
  // The base layer first when the eye is more than 500 m above the reference height.
  EXPECT_TRUE(BasisZuerstGL(-1000.0f, -1501.0f));
  EXPECT_FALSE(BasisZuerstGL(-1000.0f, -1500.0f));
  EXPECT_FALSE(BasisZuerstGL(-1000.0f, -900.0f));
}

TEST(GLWolken, ShadowKeysAndValidity) {
  SetzeVariablenZurueck();
  SetzeLandschafttoolsZurueck();
  SetzeGelaendeZurueck();
  SetzeWolkenZurueck();
  SetzeLandschaftsgrenzen(0, 57000, 0, 59000);  // flat ground at z 0
  SetzeWolkenschattenGL();
  Sichtweite[0] = 10000.0f;
  Sonnenrichtung[0] = 0.0f;
  Sonnenrichtung[1] = 0.0f;  // the sun overhead: no offset
  Nahgitter[0][0][0] = 1000.0f;
  Nahgitter[0][0][1] = 2000.0f;
  AugeX = 5000.0f;
  AugeY = 5000.0f;
  AnzahlThermiken = 1;
  Thermiken[0] = ThermikTyp{};
  Thermiken[0].Steigzeit = 100.0f;
  Thermiken[0].Obergrenze = -1500.0f;
  Thermiken[0].Wolkenform = 0;
  Wolkenformen[0].AnzahlBasis = 1;
  AnzahlSichtbare = 1;
  SichtbareThermiken[0] = 0;
  WolkenTyp& w = Wolkendaten[0];
  w.X = 1000.0f + 10 * kZellbreite + 50;
  w.Y = 2000.0f + 20 * kZellhoehe + 50;
  w.Basis[0].P = {w.X, w.Y, -1500.0f};
  w.Basis[0].Groesse = 100;  // q = 130 m
  struct Fall {
    float alter, abstand;
    bool gueltig;
  };
  const Fall faelle[] = {{100, 1000, false}, {101, 1000, true}, {1000, 1000, true},
                         {1001, 1000, false}, {500, 8999, true}, {500, 9000, false}};
  for (const Fall& f : faelle) {
    Thermiken[0].Alter = f.alter;
    w.Abstand = f.abstand;
    BereiteWolkenVorGL();
    EXPECT_EQ(Wolkenschatten[0].Gueltig, f.gueltig ? 1 : 0) << f.alter << " " << f.abstand;
  }
  // The puff covers x +-130 m and y +-130 m about its point; keys widened by 2 cells.
  Thermiken[0].Alter = 500;
  w.Abstand = 1000;
  BereiteWolkenVorGL();
  const WolkenschattenTyp& s = Wolkenschatten[0];
  EXPECT_EQ(s.ErsteSpalte, static_cast<int>((10 * kZellbreite + 50 - 260) / kZellbreite) - 2);
  EXPECT_EQ(s.LetzteSpalte, static_cast<int>((10 * kZellbreite + 50 + 260) / kZellbreite) + 2);
  EXPECT_EQ(s.ErsteZeile, static_cast<int>((20 * kZellhoehe + 50 - 260) / kZellhoehe) - 2);
  EXPECT_EQ(s.LetzteZeile, static_cast<int>((20 * kZellhoehe + 50 + 260) / kZellhoehe) + 2);
  EXPECT_FLOAT_EQ(Wolkenschattenquads[0][0][0].x, w.X - 130.0f);
  EXPECT_FLOAT_EQ(Wolkenschattenquads[0][0][2].y, w.Y + 130.0f);
  EXPECT_FLOAT_EQ(Wolkenschattenquads[0][0][0].z, -3.0f);
  // An empty list builds nothing.
  Wolkenschatten[0] = WolkenschattenTyp{};
  AnzahlSichtbare = 0;
  BereiteWolkenVorGL();
  EXPECT_EQ(Wolkenschatten[0].Gueltig, 0);
}

TEST(GLWolken, ShadowAlphaByDistanceAgeAndEyeHeight) {
  const float D = 12000.0f, T = 100.0f, L = 4.0f;
  EXPECT_NEAR(WolkenschattenalphaGL(0, D, 200, T, L, -1000), 0.6f, 1e-6);
  EXPECT_NEAR(WolkenschattenalphaGL(8000, D, 200, T, L, -1000), 1.0f, 1e-6);
  EXPECT_NEAR(WolkenschattenalphaGL(10000, D, 200, T, L, -1000), 0.5f, 1e-6);  // beyond D - 4000
  EXPECT_NEAR(WolkenschattenalphaGL(0, D, 200, T, L, -75), 0.3f, 1e-6);       // low eye: halved
  EXPECT_NEAR(WolkenschattenalphaGL(10000, D, 200, T, L, -75), 0.25f, 1e-6);  // and beyond D - 4000
  EXPECT_NEAR(WolkenschattenalphaGL(8100, D, 200, T, L, -1.5f), 0.00975f, 1e-6);  // on the ground: gone
  // Past 8 T the shadow fades with (age - L T) / 3 T.
  EXPECT_NEAR(WolkenschattenalphaGL(8000, D, 850, T, L, -1000), 1.0f - 1.0f, 1e-6);
  EXPECT_NEAR(WolkenschattenalphaGL(8000, D, 800, T, L, -1000), 1.0f, 1e-6);
}

}  // namespace
