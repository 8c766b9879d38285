// The demo landscape's ground textures read back through the simulator's own readers.
#include "DemoGroundTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>


#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "DemoLandscapeFixture.h"
#include "DemoLandClasses.h"
#include "DemoLandscape.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

class DemoGroundTexturesTest : public DemoLandscapeFixture {
 protected:
  void SetUp() override {
    DemoLandscapeFixture::SetUp();
    if (HasFatalFailure()) return;
    std::string fehler;
    ASSERT_TRUE(LeseLRKachelindex(fehler)) << fehler;
    ASSERT_TRUE(LeseHRKachelindex(fehler)) << fehler;
  }
};

TEST_F(DemoGroundTexturesTest, TileEdgesMatchTheHeightGridAndPicturesHaveTheirSizes) {
  // The LR tiles cover exactly the landscape of the height grid.
  EXPECT_NEAR(Landschaftsgrenzen.xmin, 0.0f, 0.5f);
  EXPECT_NEAR(Landschaftsgrenzen.ymin, 0.0f, 0.5f);
  EXPECT_NEAR(Landschaftsgrenzen.xmax, kx::demo::kLandscapeWidth, 0.5);
  EXPECT_NEAR(Landschaftsgrenzen.ymax, kx::demo::kLandscapeHeight, 0.5);
  EXPECT_EQ(LRKachelSpalten, 2);
  EXPECT_EQ(HRKachelSpalten, 8);
  for (int c = 0; c < HRKachelSpalten; ++c) {
    for (int r = 0; r < HRKachelZeilen; ++r) {
      // Every HR edge lies on a landscape cell boundary.
      EXPECT_NEAR(HRKacheln[c][r].xWest, c * 32 * kZellbreite, 0.5);
      EXPECT_NEAR(HRKacheln[c][r].ySued, (r + 1) * 32 * kZellhoehe, 0.5);
      const auto size = kx::kit::readJpegSize(kx::files::resolve(Datenpfade.HRBilder + HRKacheln[c][r].Name));
      EXPECT_EQ(size.width, 512);
      EXPECT_EQ(size.height, 512);
    }
  }
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      const auto size = kx::kit::readJpegSize(kx::files::resolve(Datenpfade.LRBilder + LRKacheln[c][r].Name));
      EXPECT_EQ(size.width, 1024);
      EXPECT_EQ(size.height, 1024);
    }
  }
  for (const char* wolke : {"wolke128.pcx", "wolke128rund.pcx"}) {
    const auto size = kx::kit::readPcxSize(kx::files::resolve(Datenpfade.Allgemeinordner + wolke));
    EXPECT_EQ(size.width, 128) << wolke;
  }
}

TEST_F(DemoGroundTexturesTest, PatchesLieInTheirCellsAtTheAirfields) {
  std::string fehler;
  ASSERT_TRUE(LesePatchInfo(fehler)) << fehler;
  OrdnePatchesZu();
  ASSERT_EQ(AnzahlPatches, static_cast<int32_t>(std::size(kx::demo::kDemoPatchCells)));
  int k = 0;
  for (const kx::demo::PatchCell& cell : kx::demo::kDemoPatchCells) {
    EXPECT_EQ(PatchAnZelle(cell.column, cell.row), k) << cell.column << " " << cell.row;
    EXPECT_EQ(Patches[k].Pixelbreite, 128);
    const auto picture = kx::kit::readBmp(kx::files::resolve(Datenpfade.Patchbilder + Patches[k].Name));
    ASSERT_TRUE(picture.ok()) << Patches[k].Name;
    EXPECT_EQ(picture.image.width(), 128);
    ++k;
  }
  // Some patches have a neighbour, some stand alone.
  EXPECT_NE(PatchAnZelle(98, 112), -1);
  EXPECT_NE(PatchAnZelle(97, 112), -1);
  EXPECT_EQ(PatchAnZelle(160, 146), -1);
  EXPECT_EQ(PatchAnZelle(162, 146), -1);
}

TEST_F(DemoGroundTexturesTest, PicturesShowTheLandClassMapAndTheRunways) {
  // The LR pictures at 28 m per pixel, sampled where the land-class map is sure of its class.
  auto colour = [&](double x, double y) {
    const int c = x < LRKacheln[1][0].xWest ? 0 : 1, r = y < LRKacheln[0][1].yNord ? 0 : 1;
    const auto bild = kx::kit::readJpeg(kx::files::resolve(Datenpfade.LRBilder + LRKacheln[c][r].Name));
    const KachelTyp& k = LRKacheln[c][r];
    return bild.image.at(static_cast<int>((x - k.xWest) / (k.xOst - k.xWest) * 1024),
                         static_cast<int>((y - k.yNord) / (k.ySued - k.yNord) * 1024));
  };
  using kx::kit::blueOf;
  using kx::kit::greenOf;
  using kx::kit::redOf;
  ASSERT_EQ(kx::demo::demoLandClass(10000, 12000), kx::demo::LandClass::Water);
  const auto see = colour(10000, 12000);
  EXPECT_GT(blueOf(see), redOf(see) + 30);
  // Waldwiese lies in green grass; the patch over Eulenheide's centre shows its grey asphalt.
  const auto gras = colour(kx::demo::kDemoAirfields[0].x, kx::demo::kDemoAirfields[0].y);
  EXPECT_GT(greenOf(gras), redOf(gras) + 20);
  const auto patch = kx::kit::readBmp(kx::files::resolve(Datenpfade.Patchbilder + "patch_161_146.bmp"));
  ASSERT_TRUE(patch.ok());
  EXPECT_EQ(patch.image.at(64, 64), kx::kit::rgb(92, 92, 96));
}

// The pictures show the ground only: no tile names, no frames. An HR tile halved equals the LR
// picture of the same ground, also along the HR tile's edges and in its corner.
TEST_F(DemoGroundTexturesTest, TilesCarryNoNamesOrFrames) {
  const auto hr = kx::kit::readJpeg(kx::files::resolve(Datenpfade.HRBilder + HRKacheln[1][1].Name));
  const auto lr = kx::kit::readJpeg(kx::files::resolve(Datenpfade.LRBilder + LRKacheln[0][0].Name));
  ASSERT_TRUE(hr.ok() && lr.ok());
  // HR tile (1, 1) is LR tile (0, 0)'s pixels 256 .. 511 in both directions.
  auto difference = [&](int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const kx::kit::Pixel l = lr.image.at(256 + x, 256 + y);
        for (auto channel : {kx::kit::redOf, kx::kit::greenOf, kx::kit::blueOf}) {
          double half = 0;
          for (int k = 0; k < 4; ++k) half += channel(hr.image.at(2 * x + k % 2, 2 * y + k / 2));
          sum += std::abs(half / 4 - channel(l));
        }
      }
    }
    return sum / (3.0 * w * h);
  };
  EXPECT_LT(difference(0, 0, 64, 20), 6.0);   // the corner where a name stood
  EXPECT_LT(difference(0, 0, 256, 1), 6.0);   // the top edge
  EXPECT_LT(difference(0, 0, 1, 256), 6.0);   // the left edge
}

}  // namespace
