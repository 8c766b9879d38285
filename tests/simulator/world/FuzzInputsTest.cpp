// Landscape files found by the fuzz targets (fuzz/). Height files: their header values as
// landscape bounds and as angles (the tile index that sets the bounds is not read yet; the fuzz
// target takes the header's two unused values for them, and so does this test). Thermal maps and
// tile indexes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "Aufwind.h"
#include "Bodentexturen.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {
namespace fs = std::filesystem;

class HoehenkopfFuzzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeLandschafttoolsZurueck();
    fs::create_directories(datei.parent_path());
  }
  void TearDown() override { fs::remove_all(datei.parent_path()); }

  void liesKopf(const std::string& text) {
    std::ofstream(datei, std::ios::binary) << text;
    std::string fehler;
    ASSERT_TRUE(LeseHoehenKopf(datei, fehler)) << fehler;
  }

  const fs::path datei = fs::path(KX_BUILD_DIR) / "test_tmp" /
                         ("HoehenkopfFuzz_" + std::to_string(getpid())) / "heights.txh";
};

// Bounds of 5e19 m: the grid's north edge, 30 cells out, rounds to 35 cells out in double, and
// the lookup read row -5 (the tail of the column before). Every column holds its own index here,
// so a read from the wrong column shows.
TEST_F(HoehenkopfFuzzTest, HugeBoundsKeepTheLookupInTheGrid) {
  liesKopf("Hochwald heights\r\n9.25\r\n0\r\n5e19\r\n51.75\r\n");
  for (int i = 0; i < kHoehengitterSpalten; ++i) {
    for (float& z : Hoehengitter[i]) z = -static_cast<float>(i);
  }
  SetzeLandschaftsgrenzen(HoehenKopf[1], HoehenKopf[1] + 57000.0f, HoehenKopf[2],
                          HoehenKopf[2] + 59000.0f);
  EXPECT_EQ(GelaendeHoehe(0.0f, 0.0f), -30.0f);
  EXPECT_EQ(GelaendeHoehe(0.0f, -1e30f), -30.0f);

  // Bounds that are no numbers at all still give a cell of the grid.
  SetzeLandschaftsgrenzen(0.0f, 57000.0f, std::numeric_limits<float>::infinity(), 0.0f);
  GelaendeHoehe(0.0f, 0.0f);
  int32_t spalte = 0, zeile = 0;
  GelaendeZelle(0.0f, 0.0f, spalte, zeile);
  EXPECT_EQ(zeile, INT32_MIN);
}

// A header value of 5083308332 degrees, and values that are no angles at all: the degrees
// saturate, there are no minutes or seconds.
TEST_F(HoehenkopfFuzzTest, GradZuGMSOfHugeAndNonFiniteValues) {
  liesKopf("Hochwald hei\n0.00208332\r\n5083308332\r\n52\r\n0\r\n");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float grad;
    int32_t g;
  };
  const Case cases[] = {{HoehenKopf[1], INT32_MAX}, {-1e30f, INT32_MIN}, {inf, INT32_MAX},
                        {-inf, INT32_MIN},          {std::nanf(""), 0},  {2147483648.0f, INT32_MAX}};
  for (const Case& c : cases) {
    int32_t g = 99, m = 99, s = 99;
    GradZuGMS(c.grad, g, m, s);
    EXPECT_EQ(g, c.g) << c.grad;
    EXPECT_EQ(m, 0) << c.grad;
    EXPECT_EQ(s, 0) << c.grad;
  }
  int32_t g = 0, m = 0, s = 0;
  GradZuGMS(-2147483520.0f, g, m, s);  // the last float inside the range
  EXPECT_EQ(g, -2147483520);
}

// A thermal map whose west edge lies beyond float range in metres: the picture's column of every
// cell is NaN. Every cell reads as outside the map, none from a column that does not exist.
TEST_F(HoehenkopfFuzzTest, ThermalMapWithAnEdgeBeyondFloatRange) {
  LandschaftUrsprung = {9.25f, 51.75f};
  const kx::kit::Buffer karte(8, 8, 0xFF0000);  // forest: class 8
  const fs::path ordner = datei.parent_path();
  ASSERT_EQ(kx::kit::writePcx(ordner / "karte.pcx", karte), kx::kit::PictureStatus::Ok);
  std::ofstream(ordner / "Hochwald.tvi", std::ios::binary)
      << "karte.pcx\r\n256\r\n256\r\n-3e38\r\n10\r\n51\r\n52\r\n";
  std::string fehler;
  ASSERT_TRUE(LeseThermikkarte(ordner / "Hochwald.tvi", fehler)) << fehler;
  EXPECT_EQ(ThermikklasseBei(1000.0f, 1000.0f), 6);
  EXPECT_EQ(ThermikklasseBei(100000.0f, 50000.0f), 6);
}

// The demo's low-resolution index, and points far off its block (a camera far away): the tile
// number saturates instead of leaving the int range; callers clamp it to their table.
TEST_F(HoehenkopfFuzzTest, TileNumberOfAPointFarOffTheBlock) {
  LandschaftUrsprung = {9.0f, 52.0f};
  const fs::path index = datei.parent_path() / "LRHochwald.tei";
  std::ofstream(index, std::ios::binary)
      << "Hochwald LR tiles\r\n27.885\r\n2 2\r\n1024\r\n"
         "9.00000000\r\n9.41666451\r\n52.00000000\r\n51.73333479\r\nLR_0_0.jpg\r\n"
         "9.41666451\r\n9.83332902\r\n52.00000000\r\n51.73333479\r\nLR_1_0.jpg\r\n"
         "9.00000000\r\n9.41666451\r\n51.73333479\r\n51.46666959\r\nLR_0_1.jpg\r\n"
         "9.41666451\r\n9.83332902\r\n51.73333479\r\n51.46666959\r\nLR_1_1.jpg\r\n";
  std::string fehler;
  ASSERT_TRUE(LeseLRKachelindex(index.string(), fehler)) << fehler;
  AugeX = 30000.0f;
  AugeY = 30000.0f;
  WaehleLRKachel();
  EXPECT_EQ(LRKachelNrX(-1e30f), INT32_MIN);
  EXPECT_EQ(LRKachelNrY(1e30f), INT32_MAX);
  EXPECT_EQ(LRKachelNrX(std::nanf("")), 0);
  EXPECT_TRUE(std::isfinite(LRTexturPixelX(-1e30f)));
}

}  // namespace
