// Sky, sun and haze: the sun by the time of day, the haze weights, their application to the LR
// pixels (whole and incremental) and the rows per sub-step.
#include "Himmel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Bodentexturen.h"
#include "Variablen.h"

namespace {

using kx::kit::Pixel;
using kx::kit::rgb;

class Himmel : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeBodentexturenZurueck();
    SetzeHimmelZurueck();
    SetzeHimmelsfarben();
  }
  void TearDown() override {
    SetzeBodentexturenZurueck();
    SetzeHimmelZurueck();
  }
};

TEST_F(Himmel, SunAngleAndPointFollowTheTimeOfDay) {
  struct Fall {
    double zeit;
    float grad;
  };
  const Fall faelle[] = {{6 * 3600.0, -60.0f}, {12 * 3600.0, 0.0f}, {18 * 3600.0, 60.0f}, {9 * 3600.0, -30.0f}};
  for (const Fall& f : faelle) {
    EXPECT_NEAR(Sonnenwinkel(f.zeit) * 57.3f, f.grad, 1e-3) << f.zeit;
    ZeichneSonne(f.zeit);  // without a renderer it only sets the shadow direction
    EXPECT_NEAR(Schattenrichtung[0], std::sin(f.grad / 57.3f) * std::cos(0.1745f), 1e-6) << f.zeit;
    EXPECT_NEAR(Schattenrichtung[1], std::sin(0.1745f), 1e-6) << f.zeit;
  }
  // At noon 10 degrees south of the zenith, 1 200 000 m away; the height is absolute.
  float x = 0, y = 0, z = 0;
  Sonnenpunkt(12 * 3600.0, 1000.0f, 2000.0f, x, y, z);
  EXPECT_FLOAT_EQ(x, 1000.0f);
  EXPECT_NEAR(y - 2000.0f, 1200000.0f * std::sin(0.1745f), 0.1);
  EXPECT_NEAR(z, -1200000.0f, 0.1);
}

TEST_F(Himmel, HazeWeightIsZeroAtDunstNahFullBeyondDunstFernAndRisesBetween) {
  EXPECT_EQ(Dunstgewicht(5500.0f, 5500.0f, 8500.0f), 0);
  EXPECT_EQ(Dunstgewicht(100.0f, 5500.0f, 8500.0f), 0);
  EXPECT_EQ(Dunstgewicht(8500.0f, 5500.0f, 8500.0f), 255);
  EXPECT_EQ(Dunstgewicht(8500.01f, 5500.0f, 8500.0f), kVollerDunst);
  int32_t vorher = 0;
  for (float b = 5500.0f; b <= 8500.0f; b += 37.0f) {
    const int32_t w = Dunstgewicht(b, 5500.0f, 8500.0f);
    EXPECT_GE(w, vorher) << b;
    vorher = w;
  }
  DunstNah = 5500.0f;
  DunstFern = 8500.0f;
  BerechneDunstTabelle();
  auto t = [](int i, int j) { return Dunsttabelle[static_cast<size_t>(i) * kDunsttabelle + j]; };
  EXPECT_EQ(t(499, 499), 0);
  EXPECT_EQ(t(0, 0), kVollerDunst);
  for (int a : {1, 150, 250, 400})
    for (int b : {0, 90, 260}) EXPECT_EQ(t(499 + a, 499 + b), t(499 - a, 499 - b)) << a << " " << b;
}

TEST_F(Himmel, BlendByWeightOver255) {
  const Pixel p = rgb(10, 100, 200), d = rgb(225, 235, 235);
  EXPECT_EQ(Dunstmischung(p, d, 0), p);
  EXPECT_EQ(Dunstmischung(p, d, 255), d);
  EXPECT_EQ(Dunstmischung(p, d, kVollerDunst), d);
  EXPECT_EQ(Dunstmischung(p, d, 128), rgb(118, 168, 218));
}

TEST_F(Himmel, WholeApplicationClampsAtTheEdgeIncrementalSkips) {
  // A 4 x 4 block with the haze centre at pixel (1, 1); table row 499 is the centre's row.
  std::vector<int32_t> tabelle(static_cast<size_t>(kDunsttabelle) * kDunsttabelle, kVollerDunst);
  int32_t* zeile = tabelle.data() + static_cast<size_t>(499) * kDunsttabelle;
  zeile[497] = kVollerDunst;  // x = -1: clamped onto x = 0 ...
  zeile[498] = 0;             // ... and then overwritten by x = 0 itself (untouched pixel)
  zeile[502] = 128;           // x = 4: outside
  zeile[999] = 0;             // the last entry clamped onto x = 3 wins there
  const Pixel d = rgb(225, 235, 235);
  std::vector<Pixel> kopie(16);
  for (int k = 0; k < 16; ++k) kopie[k] = rgb(k * 10, 50, 60);
  const std::vector<Pixel> start(16, rgb(1, 2, 3));

  std::vector<Pixel> feld = start;
  WendeDunstzeileAn(tabelle, 499, 1, 1, feld.data(), kopie.data(), 4, d, true);
  EXPECT_EQ(feld[1 * 4 + 0], kopie[4]);  // x = 0: the last entry (weight 0) restores it
  EXPECT_EQ(feld[1 * 4 + 1], d);
  EXPECT_EQ(feld[1 * 4 + 3], kopie[7]);  // entry 999 clamped onto x = 3
  EXPECT_EQ(feld[0], start[0]);          // other rows untouched

  feld = start;
  WendeDunstzeileAn(tabelle, 499, 1, 1, feld.data(), kopie.data(), 4, d, false);
  EXPECT_EQ(feld[1 * 4 + 0], kopie[4]);
  EXPECT_EQ(feld[1 * 4 + 3], d);         // only entry 501 reaches x = 3
  // A row outside the block is skipped, not clamped.
  feld = start;
  WendeDunstzeileAn(tabelle, 0, 1, 1, feld.data(), kopie.data(), 4, d, false);
  EXPECT_EQ(feld, start);
  WendeDunstzeileAn(tabelle, 0, 1, 1, feld.data(), kopie.data(), 4, d, true);
  EXPECT_EQ(feld[3 * 4 + 2], d);         // row 1 + 499 clamped onto row 3
}

TEST_F(Himmel, RowsPerSubStepFollowTheAirspeed) {
  LRArbeitsfeld.assign(static_cast<size_t>(kLRBlockseite) * kLRBlockseite, rgb(40, 90, 30));
  LRArbeitsfeldKopie = LRArbeitsfeld;
  LRBlock = {0.0f, 57000.0f, 0.0f, 59000.0f, 57000.0f, 59000.0f};
  AugeX = 28500.0f;
  AugeY = 29500.0f;
  DunstNah = 5500.0f;
  DunstFern = 8500.0f;
  BerechneDunstTabelle();
  Framerate = 15.0f;
  Fahrt = 0.0f;
  WendeDunstAn();
  EXPECT_EQ(DunstNaechsteZeile, 0);
  // The whole application hazes the far pixels (400 pixels west: 11 km) and keeps the near ones;
  // beyond the table's reach the clamped edge entries (full haze) arrive too.
  EXPECT_EQ(LRArbeitsfeld[static_cast<size_t>(1024) * kLRBlockseite + 624], DunstfarbeKit);
  EXPECT_EQ(LRArbeitsfeld[static_cast<size_t>(1024) * kLRBlockseite + 1000], rgb(40, 90, 30));
  EXPECT_EQ(LRArbeitsfeld[static_cast<size_t>(1024) * kLRBlockseite + 1024], rgb(40, 90, 30));
  Bildzaehler = 1;
  AktualisiereDunst();
  EXPECT_EQ(DunstNaechsteZeile, 1);
  AktualisiereDunst();
  EXPECT_EQ(DunstNaechsteZeile, 2);
  Fahrt = 45.0f;  // 45 / 15 x 5 = 15 more rows, from the next sub-step on
  AktualisiereDunst();
  EXPECT_EQ(DunstNaechsteZeile, 3);
  AktualisiereDunst();
  EXPECT_EQ(DunstNaechsteZeile, 19);
  EXPECT_EQ(DunstVorlaufFuer(45.0f, 15.0f), 15);
  EXPECT_EQ(DunstVorlaufFuer(0.0f, 15.0f), 0);
}

}  // namespace
