// Terrain grids: sizes, shifts against fresh builds, the back-to-front traversal, the cell kinds,
// the far colours and the far cells that are drawn.
#include "Gelaende.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bodentexturen.h"
#include "Himmel.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

class Gelaende : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeBodentexturenZurueck();
    SetzeGelaendeZurueck();
    SetzeHimmelsfarben();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    // Rolling ground, so a wrong height shows.
    for (int i = 0; i < kHoehengitterSpalten; ++i)
      for (int j = 0; j < kHoehengitterZeilen; ++j)
        Hoehengitter[i][j] = -300.0f - 80.0f * std::sin(i * 0.13f) - 60.0f * std::cos(j * 0.07f);
    LRBlock = {0.0f, 57000.0f, 0.0f, 59000.0f, 57000.0f, 59000.0f};
    HRBlock = {10000.0f, 24000.0f, 12000.0f, 27000.0f, 14000.0f, 15000.0f};
    Sichtweite[0] = 9000.0f;
    SetzeSichtweiten();
  }
};

TEST_F(Gelaende, NearGridSizeFollowsTheRangeAndStaysOddAndInsideItsRoom) {
  struct Fall {
    float nahbereich;
    int32_t nx, ny;
  };
  const Fall faelle[] = {{9000, 79, 77}, {9400, 83, 81}, {11000, 97, 93}, {13000, 115, 111},
                         {14600, 129, 125}, {20000, 129, 129}, {40000, 129, 129}};
  for (const Fall& f : faelle) {
    int32_t nx = 0, ny = 0;
    NahgitterGroesse(f.nahbereich, nx, ny);
    EXPECT_EQ(nx, f.nx) << f.nahbereich;
    EXPECT_EQ(ny, f.ny) << f.nahbereich;
  }
  Sichtweite[0] = 9000.0f;
  SetzeSichtweiten();
  EXPECT_EQ(Fernbereich, 20000);
  EXPECT_FLOAT_EQ(Nahbereich, 9000.0f);
  EXPECT_FLOAT_EQ(DunstFern, 8500.0f);
  EXPECT_EQ(NahgitterSpalten, 79);
  EXPECT_EQ(NahgitterZeilen, 77);
}

struct NahKopie {
  std::vector<float> punkte;
  std::vector<int32_t> zellen;
};

NahKopie KopiereNahgitter() {
  NahKopie k;
  for (int j = 0; j <= NahgitterZeilen; ++j) {
    for (int i = 0; i <= NahgitterSpalten; ++i) {
      for (int a = 0; a < 3; ++a) k.punkte.push_back(Nahgitter[j][i][a]);
      for (int a = 0; a < 4; ++a) k.punkte.push_back(NahgitterTextur[j][i][a]);
    }
  }
  for (int j = 0; j < NahgitterZeilen; ++j) {
    for (int i = 0; i < NahgitterSpalten; ++i) {
      k.zellen.push_back(Nahzellen[j][i].Spalte);
      k.zellen.push_back(Nahzellen[j][i].Zeile);
      k.zellen.push_back(static_cast<int32_t>(std::lround(Nahzellen[j][i].Abstand * 10)));
    }
  }
  return k;
}

TEST_F(Gelaende, ShiftedGridsEqualFreshBuilds) {
  // Eye moves of whole cells in every direction, also out over the landscape's west edge.
  struct Fall {
    int dx, dy;
  };
  const Fall faelle[] = {{3, 0}, {-2, 0}, {0, 4}, {0, -3}, {5, -2}, {-4, 6}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.dx) + ", " + std::to_string(f.dy));
    AugeX = 9100.0f;
    AugeY = 20100.0f;
    BaueNahgitter();
    BerechneZellabstaende();
    BaueGrobgitter();
    AugeX += static_cast<float>(f.dx * kZellbreite);
    AugeY += static_cast<float>(f.dy * kZellhoehe);
    for (int n = 0; n < std::max(std::abs(f.dx), std::abs(f.dy)); ++n) AktualisiereGelaende();
    const NahKopie verschoben = KopiereNahgitter();
    BaueNahgitter();
    BerechneZellabstaende();
    const NahKopie frisch = KopiereNahgitter();
    EXPECT_EQ(verschoben.punkte, frisch.punkte);
    EXPECT_EQ(verschoben.zellen, frisch.zellen);

    // The far grid: the eye moves f.dx km and f.dy km.
    AugeX = 30500.0f;
    AugeY = 30500.0f;
    BaueGrobgitter();
    AugeX += f.dx * 1000.0f;
    AugeY += f.dy * 1000.0f;
    for (int n = 0; n < std::max(std::abs(f.dx), std::abs(f.dy)); ++n) VerschiebeGrobgitter();
    std::vector<float> grob;
    for (int j = 0; j < kGrobpunkte; ++j)
      for (int i = 0; i < kGrobpunkte; ++i)
        for (int a = 0; a < 3; ++a) grob.push_back(Grobgitter[j][i][a]);
    BaueGrobgitter();
    std::vector<float> grobFrisch;
    for (int j = 0; j < kGrobpunkte; ++j)
      for (int i = 0; i < kGrobpunkte; ++i)
        for (int a = 0; a < 3; ++a) grobFrisch.push_back(Grobgitter[j][i][a]);
    EXPECT_EQ(grob, grobFrisch);
  }
}

TEST_F(Gelaende, CellsOutsideTheLandscapeHaveNoLandscapeCell) {
  AugeX = 200.0f;  // the grid reaches 9 km beyond the west edge
  AugeY = 20100.0f;
  BaueNahgitter();
  EXPECT_LT(Nahzellen[0][0].Spalte, -30);
  EXPECT_EQ(PatchAnZelle(Nahzellen[0][0].Spalte, Nahzellen[0][0].Zeile), -1);
  EXPECT_EQ(Nahzellen[0][NahgitterMitteSpalte].Spalte, 0);
}

// "c<i><j>" for a cell, "o<line>" for the objects of a line.
std::string Folge(float kurs, int nx, int ny) {
  std::string s;
  for (const TraversalSchritt& t : Nahzellenfolge(kurs, nx, ny)) {
    if (!s.empty()) s += ' ';
    if (t.Objekte) {
      s += "o" + std::to_string(t.i + t.j);  // the other index is 0
    } else {
      s += "c" + std::to_string(t.i) + std::to_string(t.j);
    }
  }
  return s;
}

TEST_F(Gelaende, TraversalDrawsTheFarSideFirstAndEachLineFromBothEnds) {
  struct Fall {
    float kurs;
    const char* folge;
  };
  // 3 x 3 cells; a line runs 0, 2, then its centre 1; a line's objects follow the next line.
  const Fall faelle[] = {
      {0.0f, "c00 c20 c10 c01 c21 c11 o0 c02 c22 c12 o1 o2"},    // north: rows north to south
      {44.9f, "c00 c20 c10 c01 c21 c11 o0 c02 c22 c12 o1 o2"},
      {45.0f, "c20 c22 c21 c10 c12 c11 o2 c00 c02 c01 o1 o0"},   // east: columns east to west
      {135.0f, "c02 c22 c12 c01 c21 c11 o2 c00 c20 c10 o1 o0"},  // south: rows south to north
      {225.0f, "c00 c02 c01 c10 c12 c11 o0 c20 c22 c21 o1 o2"},  // west: columns west to east
      {315.0f, "c00 c20 c10 c01 c21 c11 o0 c02 c22 c12 o1 o2"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Folge(f.kurs, 3, 3), f.folge) << f.kurs;
  // Every cell exactly once on a real grid.
  const auto folge = Nahzellenfolge(123.0f, 79, 77);
  std::vector<int> gesehen(79 * 77, 0);
  int objekte = 0;
  for (const TraversalSchritt& t : folge) {
    if (t.Objekte) {
      ++objekte;
    } else {
      ++gesehen[t.j * 79 + t.i];
    }
  }
  EXPECT_EQ(objekte, 79);  // columns (heading 45..135), one object step each
  for (int n : gesehen) EXPECT_EQ(n, 1);
}

TEST_F(Gelaende, CellKindByDistanceCornersTexturesHeightAndPatch) {
  using P = Patchzustand;
  using Z = Zellart;
  struct Fall {
    float d;
    int b, m;
    bool hr;
    float hug;
    P patch;
    bool seitlich;
    Z art;
  };
  const Fall faelle[] = {
      {8700, 4, 4, false, -500, P::Keiner, true, Z::Nichts},      // beyond Nahbereich - 300
      {8699, 4, 4, false, -500, P::Keiner, true, Z::LR},
      {500, 0, 0, false, -500, P::Keiner, true, Z::Nichts},       // no corner in front
      {5999, 2, 0, true, -20, P::Geladen, false, Z::Patch},       // patches ignore the cull
      {5999, 2, 0, true, -20, P::NichtLadbar, false, Z::LRErsatz},
      {6000, 4, 4, false, -20, P::Geladen, true, Z::LR},          // patches only nearer than 6000
      {399, 3, 0, true, -20, P::Keiner, true, Z::NahHR},          // low: close-up below 400 m
      {400, 3, 0, true, -20, P::Keiner, true, Z::HR},
      {399, 4, 0, true, -20, P::Keiner, true, Z::HR},             // all corners in front
      {399, 3, 0, true, -70, P::Keiner, true, Z::HR},             // 70 m up is not low
      {999, 3, 0, true, -500, P::Keiner, false, Z::HR},           // no cull nearer than 1000
      {1000, 3, 0, true, -500, P::Keiner, false, Z::Nichts},
      {3099, 4, 0, true, -500, P::Keiner, true, Z::HR},
      {3100, 4, 3, true, -500, P::Keiner, true, Z::Nichts},       // LR needs M = 4 with HR on
      {3100, 4, 4, true, -500, P::Keiner, true, Z::LR},
      {3100, 4, 4, true, -500, P::Keiner, false, Z::Nichts},
      {399, 3, 0, false, -20, P::Keiner, true, Z::NahLR},
      {400, 3, 0, false, -20, P::Keiner, true, Z::LR},
      {399, 4, 0, false, -20, P::Keiner, true, Z::LR},
      {300, 4, 0, false, -20, P::Keiner, false, Z::Nichts},       // B = 4: the cull always applies
      {999, 2, 0, false, -500, P::Keiner, false, Z::LR},
      {1000, 2, 0, false, -500, P::Keiner, false, Z::Nichts},
  };
  for (const Fall& f : faelle) {
    ZellLage z;
    z.Abstand = f.d;
    z.B = f.b;
    z.M = f.m;
    z.HRAn = f.hr;
    z.HoeheUeberGrund = f.hug;
    z.Patch = f.patch;
    z.Seitlich = f.seitlich;
    EXPECT_EQ(BestimmeZellart(z), f.art) << f.d << " B" << f.b << " M" << f.m << " hr" << f.hr << " " << f.hug;
  }
}

TEST_F(Gelaende, SoftwareBuildChoosesCheaperFlagsWithDepth) {
  struct Fall {
    Zellart art;
    float tiefe;
    bool alleVorne;
    int32_t flags, modus;
  };
  const Fall faelle[] = {{Zellart::LR, 399, false, 13, 16},   {Zellart::LR, 400, false, 9, 16},
                         {Zellart::LR, 4000, false, 8, 0},    {Zellart::LRErsatz, 100, false, 13, 8},
                         {Zellart::HR, 399, false, 5, 16},    {Zellart::HR, 400, false, 1, 16},
                         {Zellart::HR, 100, true, 13, 16},    {Zellart::NahLR, 50, false, 13, 4}};
  for (const Fall& f : faelle) {
    int32_t modus = -1;
    EXPECT_EQ(ZellflagsSoft(f.art, f.tiefe, f.alleVorne, modus), f.flags) << f.tiefe;
    EXPECT_EQ(modus, f.modus) << f.tiefe;
  }
}

TEST_F(Gelaende, FarColoursGoFromTheNearToTheFarHaze) {
  struct Fall {
    float d;
    uint8_t r, g, b;
  };
  // Nahbereich 9000, Fernbereich 20000: near haze up to 7000, far haze at 20000.
  const Fall faelle[] = {{0, 225, 235, 235},     {7000, 225, 235, 235},  {8000, 227, 236, 236},
                         {14500, 236, 244, 243}, {20000, 248, 253, 252}, {25000, 248, 253, 252}};
  for (const Fall& f : faelle) {
    uint8_t r = 0, g = 0, b = 0;
    Grobfarbe(f.d, r, g, b);
    EXPECT_EQ(r, f.r) << f.d;
    EXPECT_EQ(g, f.g) << f.d;
    EXPECT_EQ(b, f.b) << f.d;
  }
}

// Records the flat polygons drawn.
class Aufzeichner final : public kx::kit::Renderer3D {
 public:
  std::vector<kx::kit::Point3> punkte;
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t) override {}
  void setColourRGB(int, int, int) override {}
  void drawPolygon(const kx::kit::Point3* p, int n) override { punkte.insert(punkte.end(), p, p + n); }
  void drawTexturedPolygon(const kx::kit::TexPoint3*, int) override {}
  void drawLine(const kx::kit::Point3&, const kx::kit::Point3&) override {}
  kx::kit::TextureHandle createTexture(const uint32_t*, int, int, std::optional<uint32_t>) override { return 1; }
  void selectTexture(kx::kit::TextureHandle) override {}
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}
};

TEST_F(Gelaende, FarCellsNearerThanTheNearRangeLessOneKilometreAreNeverDrawn) {
  Aufzeichner r;
  kx::kit::setRenderer3D(&r);
  AugeX = 30500.0f;
  AugeY = 30500.0f;
  AugeZ = -2000.0f;
  for (float kurs : {0.0f, 90.0f, 200.0f, 280.0f}) {
    r.punkte.clear();
    KameraAzimut = (kurs - 90.0f) / 57.3f;
    Blickkurs = kurs;
    Drehmatrizen();
    BaueGrobgitter();
    ZeichneGrobgelaende();
    ASSERT_FALSE(r.punkte.empty()) << kurs;
    double naechste = 1e9;
    for (const kx::kit::Point3& p : r.punkte) naechste = std::min(naechste, std::hypot(p.x, p.z));
    // A drawn cell's centre lies beyond 8000 m; its corners at most half a diagonal nearer.
    EXPECT_GT(naechste, 8000.0 - 710.0) << kurs;
  }
  kx::kit::setRenderer3D(nullptr);
}

}  // namespace

namespace {

TEST_F(Gelaende, AWindowThatCannotCoverTheRangeIsNotChosenAgainInEverySubStep) {
  LRKachelSpalten = LRKachelZeilen = 2;
  AugeX = 20000.0f;
  AugeY = 21000.0f;
  BaueNahgitter();
  const FensterTyp fern{5, 9, 5, 9};  // a window that misses the eye's range
  LRFenster = fern;
  AktualisiereGelaende();
  EXPECT_NE(LRFenster.ErsteSpalte, 5);  // chosen again around the eye
  LRFenster = fern;
  AktualisiereGelaende();
  EXPECT_EQ(LRFenster.ErsteSpalte, 5);  // the same tiles as before: not again
  AugeX += 7000.0f;                     // one LR texture further east
  AktualisiereGelaende();
  EXPECT_NE(LRFenster.ErsteSpalte, 5);
}

}  // namespace
