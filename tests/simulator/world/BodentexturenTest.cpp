// Ground textures: tile indexes, block choice, tile and pixel functions, cutting, the LR window,
// the HR reload, the block pictures and the hi-res patches (kit builds).
#include "Bodentexturen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Gelaende.h"
#include "Kit3DSoftware.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Pixel;

constexpr double kLon = 68530.59675852;   // m per degree of longitude
constexpr double kLat = 111312.14072877;  // m per degree of latitude

class Bodentexturen : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeBodentexturenZurueck();
    LandschaftUrsprung = {9.0f, 52.0f};
    folder_ = fs::temp_directory_path() / ("kx_bodentexturen_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "LRSat");
    fs::create_directories(folder_ / "HRSat");
    fs::create_directories(folder_ / "HiRespatches");
    Datenpfade.LRBilder = (folder_ / "LRSat").string() + "/";
    Datenpfade.HRBilder = (folder_ / "HRSat").string() + "/";
    Datenpfade.Patchbilder = (folder_ / "HiRespatches").string() + "/";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    SetzeBodentexturenZurueck();
  }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = folder_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // A tile index of `cols` x `rows` tiles of `tileM` metres square from the origin.
  static std::string index(int cols, int rows, int pixels, double tileM, const std::string& line2 = "1.5",
                           const std::string& name = "") {
    std::string s = "tiles\r\n" + line2 + "\r\n" + std::to_string(cols) + " " + std::to_string(rows) + "\r\n" +
                    std::to_string(pixels) + "\r\n";
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        auto lon = [&](int k) { return std::to_string(9.0 + k * tileM / kLon); };
        auto lat = [&](int k) { return std::to_string(52.0 - k * tileM / kLat); };
        s += lon(c) + "\r\n" + lon(c + 1) + "\r\n" + lat(r) + "\r\n" + lat(r + 1) + "\r\n" +
             (name.empty() ? "T_" + std::to_string(c) + "_" + std::to_string(r) + ".jpg" : name) + "  \r\n";
      }
    }
    return s;
  }

  // Square tiles of `tileM` metres, `n` x `n`, in the LR or HR table.
  static void tiles(bool hr, int n, float tileM) {
    for (int c = 0; c < n; ++c) {
      for (int r = 0; r < n; ++r) {
        KachelTyp& k = hr ? HRKacheln[c][r] : LRKacheln[c][r];
        k.Name = "T_" + std::to_string(c) + "_" + std::to_string(r) + ".jpg";
        k.xWest = c * tileM;
        k.xOst = (c + 1) * tileM;
        k.yNord = r * tileM;
        k.ySued = (r + 1) * tileM;
      }
    }
    (hr ? HRKachelSpalten : LRKachelSpalten) = n;
    (hr ? HRKachelZeilen : LRKachelZeilen) = n;
  }

  fs::path folder_;
};

TEST_F(Bodentexturen, IndexReaderGivesTileBoundsLandscapeAndFlightArea) {
  std::string fehler;
  ASSERT_TRUE(LeseLRKachelindex(write("LRx.tei", index(3, 2, 1024, 30000.0)), fehler)) << fehler;
  EXPECT_EQ(LRKachelSpalten, 3);
  EXPECT_EQ(LRKachelZeilen, 2);
  EXPECT_EQ(LRBildpixel, 1024);
  // Row by row from the north-west, columns west to east; the name trimmed.
  EXPECT_EQ(LRKacheln[2][1].Name, "T_2_1.jpg");
  EXPECT_NEAR(LRKacheln[2][1].xWest, 60000.0f, 0.5f);
  EXPECT_NEAR(LRKacheln[2][1].xOst, 90000.0f, 0.5f);
  EXPECT_NEAR(LRKacheln[2][1].yNord, 30000.0f, 0.5f);
  EXPECT_NEAR(LRKacheln[2][1].ySued, 60000.0f, 0.5f);
  EXPECT_NEAR(Landschaftsgrenzen.xmax, 90000.0f, 0.5f);
  EXPECT_NEAR(Landschaftsgrenzen.ymax, 60000.0f, 0.5f);
  EXPECT_NEAR(Flugbereich.xmin, 13900.0f, 0.5f);
  EXPECT_NEAR(Flugbereich.ymax, 60000.0f - 13900.0f, 0.5f);
  EXPECT_FLOAT_EQ(Nahbereichsrand.x, 13400.0f);

  ASSERT_TRUE(LeseHRKachelindex(write("HRx.tei", index(4, 4, 512, 7000.0, "16")), fehler)) << fehler;
  EXPECT_EQ(HRKachelSpalten, 4);
  EXPECT_NEAR(HRKacheln[3][3].ySued, 28000.0f, 0.5f);
  // The HR index leaves the landscape bounds alone.
  EXPECT_NEAR(Landschaftsgrenzen.xmax, 90000.0f, 0.5f);
}

TEST_F(Bodentexturen, IndexesThatWouldOverrunTheTablesAreRefusedWithFileAndLine) {
  struct Case {
    bool hr;
    std::string text;
    std::string line;  // ":line:" expected in the message
  } const cases[] = {
      {false, index(31, 2, 1024, 1000.0), ":3:"},
      {false, index(2, 31, 1024, 1000.0), ":3:"},
      {false, index(1, 2, 1024, 1000.0), ":3:"},
      {true, index(51, 2, 512, 1000.0, "16"), ":3:"},
      {true, index(2, 1, 512, 1000.0, "16"), ":3:"},
      {false, index(2, 2, 512, 1000.0), ":4:"},
      {true, index(2, 2, 1024, 1000.0, "16"), ":4:"},
      {false, index(2, 2, 1024, 1000.0, "1.5", "../x.jpg"), ":9:"},
      {false, index(2, 2, 1024, 1000.0).substr(0, 60), ":"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::string datei = write("bad.tei", c.text);
    std::string fehler;
    EXPECT_FALSE(c.hr ? LeseHRKachelindex(datei, fehler) : LeseLRKachelindex(datei, fehler));
    EXPECT_NE(fehler.find("bad.tei" + c.line), std::string::npos) << fehler;
  }
  std::string fehler;
  EXPECT_FALSE(LeseLRKachelindex((folder_ / "none.tei").string(), fehler));
  EXPECT_NE(fehler.find("none.tei"), std::string::npos);
}

TEST_F(Bodentexturen, BlockChoiceByEyePosition) {
  // 3 x 3 tiles of 10 km; centres at 5, 15 and 25 km.
  tiles(false, 3, 10000.0f);
  struct Case {
    float x, y;
    int spalte, zeile;
  } const cases[] = {
      {16000, 16000, 1, 1},  // south-east of the centre of tile (1, 1)
      {14000, 14000, 0, 0},  // north-west: the block starts one column and row earlier
      {16000, 14000, 1, 0},
      {14000, 16000, 0, 1},
      {26000, 26000, 1, 1},  // last column and row: one earlier, so the block is still 2 x 2
      {24000, 24000, 1, 1},
      {4000, 4000, 0, 0},    // row 0 has none above
      {6000, 26000, 0, 1},
      {15000, 15000, 0, 0},  // exactly on a centre counts as the north-west side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    AugeX = c.x;
    AugeY = c.y;
    WaehleLRKachel();
    EXPECT_EQ(LRKachelSpalte, c.spalte);
    EXPECT_EQ(LRKachelZeile, c.zeile);
    EXPECT_FLOAT_EQ(LRBlock.x0, c.spalte * 10000.0f);
    EXPECT_FLOAT_EQ(LRBlock.x1, (c.spalte + 2) * 10000.0f);
    EXPECT_FLOAT_EQ(LRBlock.Hoehe, 20000.0f);
  }
  tiles(true, 3, 10000.0f);
  AugeX = AugeY = 16000;
  WaehleHRKachel();
  EXPECT_FLOAT_EQ(HRBlock.x1, 29999.0f);  // 1 m inside the east and south edges
  EXPECT_FLOAT_EQ(HRBlock.y1, 29999.0f);
  EXPECT_FLOAT_EQ(HRBlock.Breite, 19999.0f);
}

TEST_F(Bodentexturen, TileAndPixelFunctions) {
  // 10 m per pixel in both blocks.
  LRBlock = {0, 20480, 1000, 21480, 20480, 20480};
  HRBlock = {0, 10240, 1000, 11240, 10240, 10240};
  struct Case {
    float v;
    int lrNr;
    float lrPixel;
    int hrNr;
    float hrPixel;
  } const cases[] = {
      {0, 0, 0, 0, 0},            // block start
      {2470, 0, 247, 1, 7},       // last pixel of LR texture 0
      {2480, 1, 0, 1, 8},         // the 248 step
      {2399, 0, 239, 0, 239},     // before the 240 step
      {2400, 0, 240, 1, 0},       // the 240 step
      {9600, 3, 216, 4, 0},       // HR: the last texture's 64-pixel strip
      {10230, 4, 31, 4, 63},
      {19840, 8, 0, 8, 64},       // LR: the last strip
      {20470, 8, 63, 8, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(LRKachelNrX(c.v), c.lrNr);
    EXPECT_FLOAT_EQ(LRTexturPixelX(c.v), c.lrPixel);
    EXPECT_EQ(LRKachelNrY(c.v + 1000), c.lrNr);
    EXPECT_FLOAT_EQ(LRTexturPixelY(c.v + 1000), c.lrPixel);
    EXPECT_EQ(HRKachelNrX(c.v), c.hrNr);
    EXPECT_FLOAT_EQ(HRTexturPixelX(c.v), c.hrPixel);
    EXPECT_EQ(HRKachelNrY(c.v + 1000), c.hrNr);
    EXPECT_FLOAT_EQ(HRTexturPixelY(c.v + 1000), c.hrPixel);
  }
}

// A block whose pixels encode their own position.
Pixel code(int x, int y) { return static_cast<Pixel>(x * 2048 + y); }

TEST_F(Bodentexturen, CuttingTheLRBlockIntoTheStore) {
  LRArbeitsfeld.resize(2048 * 2048);
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x) LRArbeitsfeld[y * 2048 + x] = code(x, y);
  LRBlock = {0, 20480, 0, 20480, 20480, 20480};
  AugeX = AugeY = 10000;
  SchneideLRTexturen();
  struct Case {
    int spalte, zeile, u, v, x, y;
  } const cases[] = {
      {3, 2, 0, 0, 744, 496},        // interior: origin 248 j, 248 i
      {3, 2, 255, 255, 999, 751},
      {8, 2, 0, 10, 1984, 506},      // last column: the 64-pixel strip stretched four times
      {8, 2, 3, 10, 1984, 506},
      {8, 2, 4, 10, 1985, 506},
      {8, 2, 255, 10, 2047, 506},
      {2, 8, 10, 255, 506, 2047},    // last row likewise
      {8, 8, 0, 0, 1984, 1984},      // the corner from the last 64 x 64
      {8, 8, 255, 255, 2047, 2047},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spalte) + " " + std::to_string(c.zeile) + " texel " + std::to_string(c.u) + " " +
                 std::to_string(c.v));
    ASSERT_EQ(LRSpeichertexturen[c.spalte][c.zeile].size(), 256u * 256u);
    EXPECT_EQ(LRSpeichertexturen[c.spalte][c.zeile][c.v * 256 + c.u], code(c.x, c.y));
  }
}

TEST_F(Bodentexturen, LRWindowFollowsTheEyeAndStaysInsideTheStore) {
  // 20 m per pixel: the window starts at LRKachelNrX(eye - 13900).
  LRBlock = {0, 40960, 0, 40960, 40960, 40960};
  struct Case {
    float auge;
    int erste;
  } const cases[] = {
      {40960, 4},  // east edge of the store: 4..8
      {36000, 4},
      {20480, 1},
      {0, 0},      // west edge: 0..4, never column -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.auge);
    AugeX = c.auge;
    AugeY = c.auge;
    WaehleLRTexturfenster();
    EXPECT_EQ(LRFenster.ErsteSpalte, c.erste);
    EXPECT_EQ(LRFenster.LetzteSpalte, c.erste + 4);
    EXPECT_EQ(LRFenster.ErsteZeile, c.erste);
    EXPECT_EQ(LRFenster.LetzteZeile, c.erste + 4);
  }
}

TEST_F(Bodentexturen, BlockPicturesFailingLeaveANeutralQuarterAndAreLoggedOnce) {
  tiles(false, 2, 10000.0f);
  kx::kit::Buffer gut(1024, 1024, kx::kit::rgb(10, 200, 30));
  kx::kit::Buffer klein(512, 512, kx::kit::rgb(200, 10, 30));
  ASSERT_EQ(kx::kit::writeJpeg(folder_ / "LRSat" / "T_0_0.jpg", gut, 95), kx::kit::PictureStatus::Ok);
  ASSERT_EQ(kx::kit::writeJpeg(folder_ / "LRSat" / "T_1_1.jpg", klein, 95), kx::kit::PictureStatus::Ok);
  std::ofstream(folder_ / "LRSat" / "T_0_1.jpg") << "not a picture";
  // T_1_0.jpg is missing.
  std::vector<Pixel> block(2048 * 2048, 0);
  for (int durchgang = 0; durchgang < 2; ++durchgang) {
    ::testing::internal::CaptureStderr();
    LadeBildblock(false, 0, 0, block);
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (durchgang == 0) {
      EXPECT_NE(log.find("T_1_0.jpg"), std::string::npos) << log;
      EXPECT_NE(log.find("T_0_1.jpg"), std::string::npos) << log;
      EXPECT_NE(log.find("T_1_1.jpg"), std::string::npos) << log;
      EXPECT_EQ(log.find("T_0_0.jpg"), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "");
    }
  }
  auto near = [](Pixel p, int r, int g, int b) {
    return std::abs(kx::kit::redOf(p) - r) < 8 && std::abs(kx::kit::greenOf(p) - g) < 8 &&
           std::abs(kx::kit::blueOf(p) - b) < 8;
  };
  EXPECT_TRUE(near(block[500 * 2048 + 500], 10, 200, 30));
  EXPECT_EQ(block[500 * 2048 + 1500], kNeutralfarbe);   // missing (column 1, row 0)
  EXPECT_EQ(block[1500 * 2048 + 500], kNeutralfarbe);   // unreadable
  EXPECT_EQ(block[1500 * 2048 + 1500], kNeutralfarbe);  // wrong size
}

TEST_F(Bodentexturen, KitWindowTexturesShowTheBlockAfterALoad) {
  // Kestrix_Soft's renderer draws a quad with each window texture into a small page.
  std::vector<uint32_t> page(32 * 32, 0);
  kx::kit::SoftwareRenderer3D renderer;
  renderer.setTarget({page.data(), 32, 32, 32});
  renderer.setView({0, 31, 0, 31}, 1.0);
  renderer.setDepthRange(1, 1000);
  kx::kit::setRenderer3D(&renderer);
  // 2 x 2 pictures at 20 m per pixel: north-west red, north-east green, south-west blue,
  // south-east white.
  tiles(false, 2, 20480.0f);
  const Pixel farben[2][2] = {{kx::kit::rgb(220, 30, 30), kx::kit::rgb(30, 200, 40)},
                              {kx::kit::rgb(30, 40, 210), kx::kit::rgb(250, 250, 250)}};
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      ASSERT_EQ(kx::kit::writeJpeg(folder_ / "LRSat" / LRKacheln[c][r].Name, kx::kit::Buffer(1024, 1024, farben[r][c]), 95),
                kx::kit::PictureStatus::Ok);
  ErzeugeTexturHandles();
  auto zeichne = [&](kx::kit::TextureHandle h) {
    std::fill(page.begin(), page.end(), 0u);
    renderer.clearDepth();
    renderer.setRenderState(13);
    renderer.selectTexture(h);
    const kx::kit::TexPoint3 quad[4] = {{-20, 20, 10, 8, 8}, {20, 20, 10, 8, 8}, {20, -20, 10, 8, 8}, {-20, -20, 10, 8, 8}};
    renderer.drawTexturedPolygon(quad, 4);
    renderer.flush();
    return page[16 * 32 + 16];
  };
  auto near = [](Pixel p, Pixel q) {
    return std::abs(kx::kit::redOf(p) - kx::kit::redOf(q)) < 8 && std::abs(kx::kit::greenOf(p) - kx::kit::greenOf(q)) < 8 &&
           std::abs(kx::kit::blueOf(p) - kx::kit::blueOf(q)) < 8;
  };
  AugeX = AugeY = 0;
  WaehleLRKachel();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  EXPECT_EQ(FramerateNeustart, 1);
  EXPECT_TRUE(near(zeichne(LRTexturHandles[0][0]), farben[0][0]));
  EXPECT_TRUE(near(zeichne(LRTexturHandles[4][0]), farben[0][0]));   // texel 8 of store column 4: pixel 1000
  AugeX = AugeY = 40960;  // the window moves to 4..8 without loading pictures
  WaehleLRTexturfenster();
  EXPECT_TRUE(near(zeichne(LRTexturHandles[4][4]), farben[1][1]));
  EXPECT_TRUE(near(zeichne(LRTexturHandles[4][0]), farben[0][1]));   // store (8, 4): pixel (1986, 1000), north-east
  kx::kit::setRenderer3D(nullptr);
}

TEST_F(Bodentexturen, HRReloadsOnlyNearTheEdgeAndOnlyForAnotherBlock) {
  // 3 x 3 tiles of 10 km, HR block (0, 0) loaded.
  tiles(true, 3, 10000.0f);
  AugeX = AugeY = 9000;
  WaehleHRKachel();
  LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  ASSERT_EQ(GeladeneHRSpalte, 0);
  struct Case {
    float x, y;
    bool reload;
    int spalte, zeile;
  } const cases[] = {
      {9000, 9000, false, 0, 0},    // well inside
      {1000, 9000, false, 0, 0},    // at the west edge of the cover: the same block again
      {17000, 9000, true, 1, 0},    // within 3500 m of the east edge: the next block
      {17000, 12000, false, 1, 0},  // inside the new block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    AugeX = c.x;
    AugeY = c.y;
    FramerateNeustart = 0;
    ::testing::internal::CaptureStderr();
    PruefeHRNachladen();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(FramerateNeustart == 1, c.reload);
    EXPECT_EQ(GeladeneHRSpalte, c.spalte);
    EXPECT_EQ(GeladeneHRZeile, c.zeile);
  }
}

TEST_F(Bodentexturen, HRNearGridCoordinatesFollowOnlyABlockChange) {
  // 3 x 3 tiles of 10 km, HR block (0, 0) loaded, a near grid of 5 x 5 cells around the eye.
  tiles(true, 3, 10000.0f);
  NahgitterSpalten = NahgitterZeilen = 5;
  AugeX = AugeY = 9000;
  WaehleHRKachel();
  ::testing::internal::CaptureStderr();
  LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  BaueNahgitter();
  ::testing::internal::GetCapturedStderr();
  constexpr float kUnberuehrt = -99.0f;
  struct Case {
    float x, y;
    bool neu;
    int spalte, zeile;
  } const cases[] = {
      {9000, 9000, false, 0, 0},    // well inside
      {1000, 9000, false, 0, 0},    // at the west edge of the cover: the same block again
      {17000, 9000, true, 1, 0},    // within 3500 m of the east edge: the next block
      {17000, 2000, false, 1, 0},   // at the north edge of the cover: the same block again
      {27000, 17000, true, 1, 1},   // the south-east block
      {9000, 9000, true, 0, 0},     // back to the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    AugeX = c.x;
    AugeY = c.y;
    for (int j = 0; j <= NahgitterZeilen; ++j)
      for (int i = 0; i <= NahgitterSpalten; ++i) NahgitterTextur[j][i][2] = NahgitterTextur[j][i][3] = kUnberuehrt;
    FramerateNeustart = 0;
    ::testing::internal::CaptureStderr();
    PruefeHRNachladen();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(FramerateNeustart == 1, c.neu);
    EXPECT_EQ(GeladeneHRSpalte, c.spalte);
    EXPECT_EQ(GeladeneHRZeile, c.zeile);
    EXPECT_EQ(HRKachelSpalte, c.spalte);
    EXPECT_EQ(HRKachelZeile, c.zeile);
    for (int j = 0; j <= NahgitterZeilen; ++j) {
      for (int i = 0; i <= NahgitterSpalten; ++i) {
        // A new block gives every vertex its coordinates in it; the same block leaves them.
        EXPECT_EQ(NahgitterTextur[j][i][2], c.neu ? HRTexturPixelX(Nahgitter[j][i][0]) : kUnberuehrt) << i << " " << j;
        EXPECT_EQ(NahgitterTextur[j][i][3], c.neu ? HRTexturPixelY(Nahgitter[j][i][1]) : kUnberuehrt) << i << " " << j;
      }
    }
  }
}

class BodentexturenPatches : public Bodentexturen {
 protected:
  // patchinfo.txt with `n` patches of picture `name`, patch k in landscape cell (k, 0) when
  // `eigeneZellen`, else all in cell (3, 3).
  std::string patchinfo(int n, const std::string& name, bool eigeneZellen, int pixel = 128) {
    std::string s = "patches\r\n" + std::to_string(n) + "\r\ncolumns\r\n";
    for (int k = 0; k < n; ++k) {
      const double x = ((eigeneZellen ? k : 3) + 0.5) * kZellbreite;
      const double y = ((eigeneZellen ? 0 : 3) + 0.5) * kZellhoehe;
      s += "1 " + std::to_string(pixel) + " " + std::to_string(pixel) + " " + std::to_string(52.0 - y / kLat) + " " +
           std::to_string(9.0 + x / kLon) + " 0.0 " + name + "  \r\n";
    }
    return write("patchinfo.txt", s);
  }
  void picture(const std::string& name, int side = 128) {
    kx::kit::Buffer b(side, side, kx::kit::rgb(1, 2, 3));
    ASSERT_EQ(kx::kit::writeBmp(folder_ / "HiRespatches" / name, b), kx::kit::PictureStatus::Ok);
  }
};

TEST_F(BodentexturenPatches, TheLastPatchInFileOrderOwnsACellAndOneOutsideIsNeverDrawn) {
  SetzeLandschaftsgrenzen(0, 10 * static_cast<float>(kZellbreite), 0, 10 * static_cast<float>(kZellhoehe));
  const std::string s = "p\r\n4\r\nc\r\n"
                        "1 128 128 " + std::to_string(52.0 - 2.5 * kZellhoehe / kLat) + " " +
                        std::to_string(9.0 + 1.5 * kZellbreite / kLon) + " 0 a.bmp\r\n"
                        "1 128 128 " + std::to_string(52.0 - 2.2 * kZellhoehe / kLat) + " " +
                        std::to_string(9.0 + 1.9 * kZellbreite / kLon) + " 0 b.bmp\r\n"
                        "1 128 128 " + std::to_string(52.0 - 2.5 * kZellhoehe / kLat) + " " +
                        std::to_string(9.0 - 0.5 * kZellbreite / kLon) + " 0 outside.bmp\r\n"
                        "1 128 128 " + std::to_string(52.0 - 12.5 * kZellhoehe / kLat) + " " +
                        std::to_string(9.0 + 1.5 * kZellbreite / kLon) + " 0 south.bmp\r\n";
  std::string fehler;
  ASSERT_TRUE(LesePatchInfo(write("patchinfo.txt", s), fehler)) << fehler;
  ASSERT_EQ(AnzahlPatches, 4);
  EXPECT_EQ(Patches[1].Name, "b.bmp");
  OrdnePatchesZu();
  EXPECT_EQ(PatchAnZelle(1, 2), 1);
  int belegt = 0;
  for (int c = -1; c <= 10; ++c)
    for (int r = -1; r <= 10; ++r) belegt += PatchAnZelle(c, r) != -1;
  EXPECT_EQ(belegt, 1);
}

TEST_F(BodentexturenPatches, SlotsRunOutAtTheHundredthAndComeBackWhenFarPatchesAreUnloaded) {
  picture("p.bmp");
  SetzeLandschaftsgrenzen(0, 200 * static_cast<float>(kZellbreite), 0, 10 * static_cast<float>(kZellhoehe));
  std::string fehler;
  ASSERT_TRUE(LesePatchInfo(patchinfo(102, "p.bmp", true), fehler)) << fehler;
  OrdnePatchesZu();
  AugeX = AugeY = 0;
  for (int p = 0; p < 99; ++p) LadePatch(p);
  EXPECT_EQ(FreiePatchslots, 1);
  LadePatch(99);  // the 100th load takes the last slot
  EXPECT_EQ(Patches[99].Slot, 99);
  EXPECT_EQ(Patches[99].Geladen, 1);
  EXPECT_EQ(FreiePatchslots, 0);
  EXPECT_EQ(GeladenePatches, 100);
  EXPECT_EQ(PatchTexturSlots[99].Texel.size(), 128u * 128u);
  LadePatch(100);  // drawn with the satellite textures
  EXPECT_EQ(Patches[100].Geladen, 0);
  EXPECT_EQ(Patches[100].Slot, -1);

  // Patch k lies (k + 0.5) cells east of the eye: up to patch 35 (7.9 km) within 8000 m. The round
  // robin looks at one patch per call and unloads only what is farther.
  AugeX = 0;
  for (int k = 0; k < 41; ++k) EntladeFernePatches();
  EXPECT_EQ(Patches[35].Geladen, 1);
  EXPECT_EQ(Patches[36].Geladen, 0);
  EXPECT_EQ(Patches[40].Geladen, 0);
  EXPECT_EQ(Patches[41].Geladen, 1);  // not looked at yet
  EXPECT_EQ(FreiePatchslots, 5);
  EXPECT_EQ(GeladenePatches, 95);
  LadePatch(100);
  EXPECT_EQ(Patches[100].Slot, 36);  // the first freed slot is used again
  LadePatch(101);
  EXPECT_EQ(Patches[101].Slot, 37);
  EXPECT_EQ(FreiePatchslots, 3);
  // The cursor wraps after 999.
  for (int k = 41; k < 1000; ++k) EntladeFernePatches();
  EntladeFernePatches();
  EXPECT_EQ(Patches[0].Geladen, 1);
}

TEST_F(BodentexturenPatches, RecordedSizesOtherThan128AreLoggedAndUnreadablePicturesNeverTakeASlot) {
  picture("big.bmp", 200);
  SetzeLandschaftsgrenzen(0, 10 * static_cast<float>(kZellbreite), 0, 10 * static_cast<float>(kZellhoehe));
  std::string fehler;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(LesePatchInfo(patchinfo(1, "big.bmp", true, 256), fehler)) << fehler;
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("256 x 256"), std::string::npos);
  OrdnePatchesZu();
  ::testing::internal::CaptureStderr();
  LadePatch(0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("big.bmp"), std::string::npos);
  EXPECT_EQ(PatchTexturSlots[0].Texel.size(), 128u * 128u);
  EXPECT_EQ(PatchTexturSlots[0].Texel[127 * 128 + 127], kx::kit::rgb(1, 2, 3));

  ASSERT_TRUE(LesePatchInfo(patchinfo(1, "missing.bmp", true), fehler)) << fehler;
  OrdnePatchesZu();
  ::testing::internal::CaptureStderr();
  LadePatch(0);
  LadePatch(0);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("missing.bmp"), std::string::npos);
  EXPECT_EQ(log.find("missing.bmp"), log.rfind("missing.bmp"));  // once
  EXPECT_EQ(Patches[0].Geladen, 0);
  EXPECT_EQ(FreiePatchslots, 100);
  EXPECT_EQ(PatchTexturSlots[0].Patch, -1);

  // A count beyond 1000 is cut; a damaged line names file and line.
  EXPECT_FALSE(LesePatchInfo(write("patchinfo.txt", "p\r\n2\r\nc\r\n1 128 128 52.0 9.0 0 a.bmp\r\n1 x\r\n"), fehler));
  EXPECT_NE(fehler.find("patchinfo.txt:5:"), std::string::npos) << fehler;
}

}  // namespace
