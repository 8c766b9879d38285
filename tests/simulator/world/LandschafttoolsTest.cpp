#include "Landschafttools.h"
#include "Variablen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double Dx = kZellbreite;
constexpr double Dy = kZellhoehe;

// A plane over the whole grid: z = -(i + 1000 j) / 100 at vertex (i, j).
float planeAt(int i, int j) { return -static_cast<float>(i + 1000 * j) / 100.0f; }

class GelaendeHoeheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeLandschafttoolsZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    for (int i = 0; i < kHoehengitterSpalten; ++i) {
      for (int j = 0; j < kHoehendateiZeilen; ++j) Hoehengitter[i][j] = planeAt(i, j);
    }
  }
  // Landscape cell (0, 0) = vertices (30, 30)..(31, 31), made non-planar.
  void bendFirstCell() {
    Hoehengitter[30][30] = -100.0f;   // NW
    Hoehengitter[31][30] = -200.0f;   // NE
    Hoehengitter[30][31] = -300.0f;   // SW
    Hoehengitter[31][31] = -1000.0f;  // SE
  }
};

TEST_F(GelaendeHoeheTest, TrianglesOfOneCell) {
  bendFirstCell();
  struct Case {
    double u, v;  // fractions of the cell from its north-west corner
    float z;
  };
  const Case cases[] = {
      {0.0, 0.0, -100.0f},    // vertex NW
      {0.5, 0.0, -150.0f},    // north edge: mean of NW and NE
      {0.0, 0.5, -200.0f},    // west edge: mean of NW and SW
      {0.25, 0.25, -175.0f},  // north-west triangle: NW + u (NE - NW) + v (SW - NW)
      {0.5, 0.5, -250.0f},    // on the diagonal: mean of NE and SW from either triangle
      {0.2, 0.8, -280.0f},    // on the diagonal, nearer SW
      {0.75, 0.75, -625.0f},  // south-east triangle: SE + (1-u)(SW - SE) + (1-v)(NE - SE)
      {0.9, 0.99, -922.0f},   // south-east triangle near SE
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GelaendeHoehe(static_cast<float>(c.u * Dx), static_cast<float>(c.v * Dy)), c.z,
                0.01f)
        << "u " << c.u << " v " << c.v;
  }
}

TEST_F(GelaendeHoeheTest, FlatCellIsFlat) {
  Hoehengitter[40][50] = Hoehengitter[41][50] = Hoehengitter[40][51] = Hoehengitter[41][51] = -321.5f;
  for (double u : {0.0, 0.3, 0.5, 0.99}) {
    for (double v : {0.0, 0.4, 0.7, 0.99}) {
      EXPECT_FLOAT_EQ(GelaendeHoehe(static_cast<float>((10 + u) * Dx),
                                    static_cast<float>((20 + v) * Dy)),
                      -321.5f);
    }
  }
}

TEST_F(GelaendeHoeheTest, GridCornersCentreAndBeyond) {
  struct Case {
    double x, y;  // in cells from (xmin, ymin)
    int i, j;     // vertex whose value is expected
  };
  const Case cases[] = {
      {-30, -30, 0, 0},          // north-west corner of the grid
      {954, -30, 984, 0},        // north-east corner
      {-30, 821, 0, 851},        // south-west corner: the last row of the file
      {954, 821, 984, 851},      // south-east corner (row 852 is never used)
      {462, 396, 492, 426},      // a vertex near the centre
      {-1e4, -1e4, 0, 0},        // far beyond: the nearest edge
      {1e5, 1e5, 984, 851},
      {1e5, -1e4, 984, 0},
      {200, 5000, 230, 851},     // beyond the south edge only: clamped in y
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GelaendeHoehe(static_cast<float>(c.x * Dx), static_cast<float>(c.y * Dy)),
                planeAt(c.i, c.j), 0.01f)
        << "cell " << c.x << ", " << c.y;
  }
  EXPECT_NEAR(GelaendeHoehe(static_cast<float>(100.5 * Dx), static_cast<float>(200.25 * Dy)),
              -(130.5f + 1000.0f * 230.25f) / 100.0f, 0.01f);
}

TEST_F(GelaendeHoeheTest, FollowsTheBoundsOrigin) {
  SetzeLandschaftsgrenzen(1000.0f, 58000.0f, -2000.0f, 57000.0f);
  EXPECT_NEAR(GelaendeHoehe(1000.0f, -2000.0f), planeAt(30, 30), 0.01f);
}

// Points west (north) of the bounds truncate towards zero: less than one cell out still uses
// cell 0, 2.5 cells out uses cell -2 (extrapolated from it).
TEST_F(GelaendeHoeheTest, TruncatesTowardsZeroOutsideTheBounds) {
  bendFirstCell();
  // Cell 0, north-west triangle, u = -0.5, v = 0.25: -100 + 50 - 50.
  EXPECT_NEAR(GelaendeHoehe(static_cast<float>(-0.5 * Dx), static_cast<float>(0.25 * Dy)),
              -100.0f, 0.01f);
  // Cell -2 has vertices 28..29; u = -0.5, v = 0.25 in it.
  Hoehengitter[28][30] = -10.0f;
  Hoehengitter[29][30] = -30.0f;
  Hoehengitter[28][31] = -50.0f;
  Hoehengitter[29][31] = -70.0f;
  EXPECT_NEAR(GelaendeHoehe(static_cast<float>(-2.5 * Dx), static_cast<float>(0.25 * Dy)),
              -10.0f + (-0.5f) * (-20.0f) + 0.25f * (-40.0f), 0.01f);
}

// The plane rises 10 m per row to the south and 0.01 m per column to the east.
TEST_F(GelaendeHoeheTest, GelaendeNeigungAlongTheHeading) {
  SetzeVariablenZurueck();
  FlugzeugX = static_cast<float>(100.3 * Dx);
  FlugzeugY = static_cast<float>(200.6 * Dy);
  const double sued = 10.0 / Dy, ost = 0.01 / Dx;  // rise per metre
  struct Case {
    float kurswinkel;  // rad; 0 east, pi/2 south
    double neigung;
  };
  const Case cases[] = {
      {1.5707963f, std::atan(sued)},   // south: uphill, nose up
      {-1.5707963f, -std::atan(sued)}, // north: downhill
      {0.0f, std::atan(ost)},
      {3.1415927f, -std::atan(ost)},
  };
  for (const Case& c : cases) {
    Kurswinkel = c.kurswinkel;
    EXPECT_NEAR(GelaendeNeigung(), c.neigung, 2e-5) << c.kurswinkel;
  }
  // Flat ground gives exactly 0.
  for (auto& spalte : Hoehengitter) {
    for (float& v : spalte) v = -250.0f;
  }
  EXPECT_EQ(GelaendeNeigung(), 0.0f);
}

TEST(GelaendeZelle, TruncatesTowardsZero) {
  SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
  int32_t c = 0, r = 0;
  GelaendeZelle(static_cast<float>(10.5 * Dx), static_cast<float>(3.2 * Dy), c, r);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(r, 3);
  GelaendeZelle(static_cast<float>(-0.5 * Dx), static_cast<float>(-2.5 * Dy), c, r);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, -2);
}

TEST(Landschaftsgrenzen, FlugbereichIs13900mInside) {
  SetzeLandschaftsgrenzen(0.0f, 57108.0f, -100.0f, 59366.0f);
  EXPECT_FLOAT_EQ(Flugbereich.xmin, 13900.0f);
  EXPECT_FLOAT_EQ(Flugbereich.xmax, 43208.0f);
  EXPECT_FLOAT_EQ(Flugbereich.ymin, 13800.0f);
  EXPECT_FLOAT_EQ(Flugbereich.ymax, 45466.0f);
  EXPECT_FLOAT_EQ(Nahbereichsrand.x, 13400.0f);
  EXPECT_FLOAT_EQ(Nahbereichsrand.y, 13400.0f);
}

TEST(Umrechnung, DegreesAndMetres) {
  LandschaftUrsprung = {9.0f, 52.0f};
  EXPECT_FLOAT_EQ(LaengeZuMeter(9.0f), 0.0f);
  EXPECT_FLOAT_EQ(BreiteZuMeter(52.0f), 0.0f);
  EXPECT_NEAR(LaengeZuMeter(10.0f), 68530.59675852f, 0.01f);
  EXPECT_NEAR(BreiteZuMeter(51.0f), 111312.14072877f, 0.01f);  // south is positive
  EXPECT_NEAR(BreiteZuMeter(52.5f), -55656.07f, 0.01f);
  for (float laenge : {8.1f, 9.0f, 9.4166667f, 10.83f}) {
    EXPECT_NEAR(MeterZuLaenge(LaengeZuMeter(laenge)), laenge, 2e-6f) << laenge;
  }
  for (float breite : {51.3f, 52.0f, 51.7333333f, 53.1f}) {
    EXPECT_NEAR(MeterZuBreite(BreiteZuMeter(breite)), breite, 8e-6f) << breite;
  }
  for (float x : {0.0f, 1234.5f, -20000.0f, 57108.8f}) {
    // One Single step of the degrees is about 0.07 m in x and 0.4 m in y here.
    EXPECT_NEAR(LaengeZuMeter(MeterZuLaenge(x)), x, 0.1f) << x;
    EXPECT_NEAR(BreiteZuMeter(MeterZuBreite(x)), x, 0.5f) << x;
  }
}

TEST(Umrechnung, GradZuGMS) {
  struct Case {
    float grad;
    int32_t g, m, s;
  };
  const Case cases[] = {
      {0.0f, 0, 0, 0},      {8.5f, 8, 30, 0},     {52.25f, 52, 15, 0},
      {7.123456f, 7, 7, 24},                       // 7 deg 7' 24.44"
      {8.9999f, 9, 0, 0},                          // 59' 59.64" rounds to 60": carried
      {-8.5f, -8, -30, 0},  {-8.9999f, -9, 0, 0},  {-0.25f, 0, -15, 0},
  };
  for (const Case& c : cases) {
    int32_t g = 99, m = 99, s = 99;
    GradZuGMS(c.grad, g, m, s);
    EXPECT_EQ(g, c.g) << c.grad;
    EXPECT_EQ(m, c.m) << c.grad;
    EXPECT_EQ(s, c.s) << c.grad;
  }
}

// heights.txh of the full size, value (i, j) = -(i + 1000 j); written once for the suite.
class HoehendateiTest : public ::testing::Test {
 protected:
  // One folder per test process: CTest runs the tests of this suite side by side.
  static fs::path folder() {
    return fs::path(KX_BUILD_DIR) / "test_tmp" / ("Hoehendatei_" + std::to_string(getpid()));
  }
  static fs::path file() { return folder() / "heights.txh"; }

  static void SetUpTestSuite() {
    fs::create_directories(folder());
    std::string text = "Hochwald heights\r\n9.25\r\n1.5\r\n2.5\r\n51.75\r\n";
    text.reserve(10'000'000);
    char line[32];
    for (int j = 0; j < kHoehendateiZeilen; ++j) {
      for (int i = 0; i < kHoehengitterSpalten; ++i) {
        std::snprintf(line, sizeof line, "%d\r\n", -(i + 1000 * j));
        text += line;
      }
    }
    content_ = new std::string(std::move(text));
    writeFile(file(), *content_);
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
    std::error_code ec;
    fs::remove_all(folder(), ec);
  }
  static void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  void SetUp() override { SetzeLandschafttoolsZurueck(); }

  static std::string* content_;
};
std::string* HoehendateiTest::content_ = nullptr;

TEST_F(HoehendateiTest, HeaderSetsTheOrigin) {
  std::string fehler;
  ASSERT_TRUE(LeseHoehenKopf(file(), fehler)) << fehler;
  EXPECT_FLOAT_EQ(LandschaftUrsprung.Laenge, 9.25f);
  EXPECT_FLOAT_EQ(LandschaftUrsprung.Breite, 51.75f);
  EXPECT_FLOAT_EQ(HoehenKopf[1], 1.5f);
  EXPECT_FLOAT_EQ(HoehenKopf[2], 2.5f);
}

TEST_F(HoehendateiTest, GridRowsFromTheNorthColumnsFromTheWest) {
  LandschaftUrsprung = {1.0f, 2.0f};
  Hoehengitter[7][852] = 5.0f;
  std::string fehler;
  ASSERT_TRUE(LeseHoehengitter(file(), fehler)) << fehler;
  EXPECT_FLOAT_EQ(LandschaftUrsprung.Laenge, 1.0f);  // the origin is left alone
  EXPECT_FLOAT_EQ(LandschaftUrsprung.Breite, 2.0f);
  EXPECT_FLOAT_EQ(HoehenKopf[0], 9.25f);
  EXPECT_FLOAT_EQ(Hoehengitter[0][0], 0.0f);
  EXPECT_FLOAT_EQ(Hoehengitter[5][7], -7005.0f);
  EXPECT_FLOAT_EQ(Hoehengitter[984][0], -984.0f);
  EXPECT_FLOAT_EQ(Hoehengitter[0][851], -851000.0f);
  EXPECT_FLOAT_EQ(Hoehengitter[984][851], -851984.0f);
  EXPECT_FLOAT_EQ(Hoehengitter[7][852], 0.0f);
  SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
  EXPECT_NEAR(GelaendeHoehe(static_cast<float>(2 * Dx), static_cast<float>(3 * Dy)), -33032.0f,
              0.01f);
}

TEST_F(HoehendateiTest, FaultsNameFileAndLine) {
  const fs::path bad = folder() / "bad.txh";
  struct Case {
    std::string text;
    std::string expected;
    bool header;  // LeseHoehenKopf instead of LeseHoehengitter
  };
  // Line 1000 holds grid value 994 (row 1, column 9).
  std::string malformed = *content_;
  const size_t at = malformed.find("\r\n-1009\r\n") + 2;
  malformed.replace(at, 5, "1.2.3");
  std::string withComment = *content_;
  withComment.replace(withComment.find("\r\n-1009\r\n") + 2, 5, "-1009 m above nothing");
  const Case cases[] = {
      {content_->substr(0, content_->rfind("-851984")), "bad.txh:839225: the file ends early",
       false},
      {malformed, "bad.txh:1000: not a number", false},
      {"Hochwald\r\n9.0\r\n", "bad.txh:3: the file ends early", true},
      {"Hochwald\r\n9.0\r\n\r\n1\r\n52\r\n", "bad.txh:3: not a number", true},
      {"Hochwald\r\nnan\r\n0\r\n0\r\n52\r\n", "bad.txh:2: not a number", true},
  };
  for (const Case& c : cases) {
    writeFile(bad, c.text);
    std::string fehler;
    const bool ok = c.header ? LeseHoehenKopf(bad, fehler) : LeseHoehengitter(bad, fehler);
    EXPECT_FALSE(ok);
    EXPECT_NE(fehler.find(c.expected), std::string::npos) << fehler;
  }
  writeFile(bad, withComment);
  std::string fehler;
  EXPECT_TRUE(LeseHoehengitter(bad, fehler)) << fehler;
  EXPECT_FLOAT_EQ(Hoehengitter[9][1], -1009.0f);
  EXPECT_FALSE(LeseHoehengitter(folder() / "missing.txh", fehler));
  EXPECT_NE(fehler.find("missing.txh"), std::string::npos);
}

}  // namespace
