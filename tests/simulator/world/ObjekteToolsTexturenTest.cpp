/*
 * Tests the texture cache against a renderer that only records the texel arrays it is given and
 * the handles it is asked to release. SetUp resets the cache and the model tables, installs that
 * renderer, and writes quarter-coloured pictures into two folders. It also sets the frame counter
 * and frame rate, which give each slot its last-use stamp and the age limit. The tests cover
 * lookup by full path, one slot per folder and name, the corner colour becoming transparent black,
 * remembered failures, the full-cache refusal, and the one-slot-per-call sweep that frees old
 * textures and clears the model references to them.
 */
#include "ObjekteTools_Texturen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Buffer.h"
#include "Kit3D.h"
#include "ObjekteTools.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

// Keeps the texels of every texture defined and the handles released.
class CountingRenderer : public kx::kit::Renderer3D {
 public:
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t) override {}
  void setColourRGB(int, int, int) override {}
  void drawPolygon(const kx::kit::Point3*, int) override {}
  void drawTexturedPolygon(const kx::kit::TexPoint3*, int) override {}
  void drawLine(const kx::kit::Point3&, const kx::kit::Point3&) override {}
  kx::kit::TextureHandle createTexture(const uint32_t* texels, int width, int height,
                                       std::optional<uint32_t> transparent) override {
    // Copies width times height texels.
    defined.emplace_back(texels, texels + width * height);
    transparentColour = transparent;
    // Handles count up from 1 in creation order, so the second texture created gets handle 2; the
    // sweep test expects exactly that.
    return static_cast<kx::kit::TextureHandle>(defined.size());
  }
  void selectTexture(kx::kit::TextureHandle) override {}
  void releaseTexture(kx::kit::TextureHandle handle) override { released.push_back(handle); }
  void releaseAllTextures() override {}
  void clearDepth() override {}

  std::vector<std::vector<uint32_t>> defined;
  std::vector<kx::kit::TextureHandle> released;
  // Holds only the transparent colour of the latest createTexture call.
  std::optional<uint32_t> transparentColour;
};

fs::path tempFolder() {
  const fs::path p = fs::path(KX_BUILD_DIR) / "test_tmp" / ("Texturcache_" + std::to_string(getpid()));
  fs::create_directories(p);
  return p;
}

// A picture in four quarters: white (also the corner), black, red, blue.
void writeQuarters(const fs::path& p, int size) {
  kx::kit::Buffer b(size, size, 0xFFFFFFu);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Rows grow downward: the top-left quarter is white, top-right black, bottom-left red,
      // bottom-right blue.
      const bool right = x >= size / 2, bottom = y >= size / 2;
      b.pixels()[y * size + x] = !right && !bottom ? 0xFFFFFFu : right && !bottom ? 0x000000u
                                 : !right         ? 0xFF0000u
                                                  : 0x0000FFu;
    }
  }
  // The last texel, far from the corner read for the transparent colour, shows that every texel of
  // that colour is replaced.
  b.pixels()[size * size - 1] = 0xFFFFFFu;  // a corner-coloured texel in the blue quarter
  fs::create_directories(p.parent_path());
  ASSERT_EQ(kx::kit::writeBmp(p, b), kx::kit::PictureStatus::Ok);
}

class TexturCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeTexturCacheZurueck();
    SetzeObjektModelleZurueck();
    kx::kit::setRenderer3D(&renderer);
    folderA = (tempFolder() / "a").string() + "/";
    folderB = (tempFolder() / "b").string() + "/";
    writeQuarters(tempFolder() / "a" / "haus.bmp", 128);
    writeQuarters(tempFolder() / "b" / "haus.bmp", 128);
    writeQuarters(tempFolder() / "a" / "gross.bmp", 256);
    // The frame counter becomes the last-use stamp of new slots. At 25 frames per second, the age
    // limit is 100 s times 25 = 2500 frames.
    Bildzaehler = 5000;
    Framerate = 25.0f;
  }
  void TearDown() override {
    kx::kit::setRenderer3D(nullptr);
    std::error_code ec;
    fs::remove_all(tempFolder(), ec);
  }

  CountingRenderer renderer;
  std::string folderA, folderB;
};

TEST_F(TexturCacheTest, OnePictureOneSlotPerFolderAndTheCornerColourTransparent) {
  EXPECT_EQ(SucheTextur(folderA + "haus.bmp"), -1);
  const int32_t a = ErzeugeTextur(128, 0, 0, folderA, "haus.bmp");
  ASSERT_EQ(a, 0);
  // The lookup key is folder plus name, the same text ErzeugeTextur was given.
  EXPECT_EQ(SucheTextur(folderA + "haus.bmp"), a);      // a second model finds it
  EXPECT_EQ(SucheTextur(folderA + "HAUS.bmp"), -1);     // exact names only
  const int32_t b = ErzeugeTextur(128, 0, 0, folderB, "haus.bmp");
  EXPECT_EQ(b, 1);
  EXPECT_EQ(AnzahlTexturen, 2);
  EXPECT_EQ(TexturCache.LetzteNutzung[a], 5000);
  EXPECT_EQ(ErzeugeTextur(0, 0, 0, folderA, "gross.bmp"), 2);  // any size but 128: 256

  // defined[0] is folderA's haus.bmp, the first texture created.
  ASSERT_EQ(renderer.defined.size(), 3u);
  const std::vector<uint32_t>& t = renderer.defined[0];
  ASSERT_EQ(t.size(), 128u * 128u);
  EXPECT_EQ(renderer.transparentColour, std::optional<uint32_t>(0u));
  EXPECT_EQ(t[0], 0u);                    // white: transparent black
  EXPECT_EQ(t[127], 0u);                  // black stays black
  EXPECT_EQ(t[127 * 128], 0xFF0000u);     // red untouched
  EXPECT_EQ(t[127 * 128 + 126], 0x0000FFu);
  EXPECT_EQ(t[128 * 128 - 1], 0u);        // white inside the blue quarter
}

TEST_F(TexturCacheTest, UnusablePicturesGiveOneLineAndAreNotRetried) {
  struct Case {
    const char* what;
    int32_t size;
    std::string name;
    std::string message;
  };
  const Case cases[] = {
      {"missing", 128, "fehlt.bmp", "fehlt.bmp"},
      {"size other than declared", 128, "gross.bmp", "256 x 256 texels, the model declares 128 x 128"},
      {"not a plain name", 128, "../haus.bmp", "not a plain file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    // Each case is tried twice: the first call reports one line, and the second gives -1 silently
    // without trying to load again.
    EXPECT_EQ(ErzeugeTextur(c.size, 0, 0, folderA, c.name), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ErzeugeTextur(c.size, 0, 0, folderA, c.name), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  // No refused picture takes a slot or reaches the renderer.
  EXPECT_EQ(AnzahlTexturen, 0);
  EXPECT_TRUE(renderer.defined.empty());
}

TEST_F(TexturCacheTest, AFullCacheRefusesAndChangesNothing) {
  for (int s = 0; s < kTexturCacheMax; ++s) {
    // Every slot is filled by hand with an id and a name, so the cache counts as full.
    TexturCache.SlotId[s] = s;
    TexturCache.Name[s] = "x" + std::to_string(s);
  }
  AnzahlTexturen = kTexturCacheMax;
  EXPECT_EQ(ErzeugeTextur(128, 0, 0, folderA, "haus.bmp"), -1);
  EXPECT_EQ(AnzahlTexturen, kTexturCacheMax);
  EXPECT_EQ(TexturCache.Name[0], "x0");
  EXPECT_TRUE(renderer.defined.empty());
}

TEST_F(TexturCacheTest, SweepFreesOnlyOldTexturesOfOthersAndResetsTheirReferences) {
  // Slots 0..3: used exactly 100 s ago, one frame earlier, own glider outside and cockpit.
  for (int s = 0; s < 4; ++s) {
    const std::string name = "t" + std::to_string(s) + ".bmp";
    writeQuarters(tempFolder() / "a" / name, 128);
    // Slots are handed out in creation order, 0 to 3.
    ASSERT_EQ(ErzeugeTextur(128, 0, 0, folderA, name), s);
  }
  Bildzaehler = 10000;
  // An age of exactly 2500 frames is at the limit and is kept; 2501 is over it.
  TexturCache.LetzteNutzung[0] = 10000 - 2500;  // 100 x 25 frames: kept
  for (int s = 1; s < 4; ++s) TexturCache.LetzteNutzung[s] = 10000 - 2501;
  // Slots 2 and 3 are used by aircraft models 0 and 1, the own glider's outside and cockpit, and
  // are kept whatever their age.
  FlugzeugModelle[0].Texturslot2 = 2;
  FlugzeugModelle[1].Texturslot1 = 3;
  // Slot 1 is referenced from object, generated and aircraft models, and each reference must
  // become -1. Object model 1's reference to slot 0 must stay.
  AnzahlObjektModelle = 2;
  ObjektModelle[0].Texturslot1 = 1;
  ObjektModelle[1].Texturslot2 = 1;
  ObjektModelle[1].Texturslot1 = 0;
  AnzahlAutoGenModelle = 1;
  AutoGenModelle[0].Texturslot1 = 1;
  AnzahlFlugzeugModelle = 3;
  FlugzeugModelle[2].Texturslot2 = 1;

  TexturCacheZeiger = 1;
  // Each call looks only at the slot under TexturCacheZeiger and then moves the pointer on by one.
  RaeumeTexturCache();  // slot 1 only
  EXPECT_EQ(TexturCache.SlotId[1], -1);
  EXPECT_EQ(TexturCache.Name[1], "");
  EXPECT_EQ(AnzahlTexturen, 3);
  EXPECT_EQ(renderer.released, (std::vector<kx::kit::TextureHandle>{2}));
  EXPECT_EQ(ObjektModelle[0].Texturslot1, -1);
  EXPECT_EQ(ObjektModelle[1].Texturslot2, -1);
  EXPECT_EQ(ObjektModelle[1].Texturslot1, 0);
  EXPECT_EQ(AutoGenModelle[0].Texturslot1, -1);
  EXPECT_EQ(FlugzeugModelle[2].Texturslot2, -1);
  EXPECT_EQ(TexturCacheZeiger, 2);

  // kTexturCacheMax calls go once round the cache and bring the pointer back to 2.
  for (int k = 0; k < kTexturCacheMax; ++k) RaeumeTexturCache();  // a full sweep
  EXPECT_EQ(TexturCacheZeiger, 2);  // wrapped
  EXPECT_GE(TexturCache.SlotId[0], 0);  // exactly 100 s: kept
  EXPECT_GE(TexturCache.SlotId[2], 0);  // own glider
  EXPECT_GE(TexturCache.SlotId[3], 0);
  EXPECT_EQ(AnzahlTexturen, 3);
  EXPECT_EQ(SucheTextur(folderA + "t1.bmp"), -1);

  // The freed slot is taken first again, with a fresh last use.
  EXPECT_EQ(ErzeugeTextur(128, 0, 0, folderA, "t1.bmp"), 1);
  EXPECT_EQ(TexturCache.LetzteNutzung[1], 10000);
  // At 20 frames per second the limit is 2000 frames, so slot 0's age of 2500 now exceeds it.
  Framerate = 20.0f;  // the age limit follows the frame rate: slot 0 is now old
  TexturCacheZeiger = 0;
  RaeumeTexturCache();
  EXPECT_EQ(TexturCache.SlotId[0], -1);
}

}  // namespace
