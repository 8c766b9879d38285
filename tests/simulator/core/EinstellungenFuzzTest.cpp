// Settings files found by the fuzz targets (fuzz/), read by the simulator's settings reader.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <string>

#include "FakeServices.h"
#include "Paths.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"

namespace {
namespace fs = std::filesystem;
using kxtest::SettingsFixture;

class EinstellungenFuzzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeKonkurrentenZurueck();
  }
  // Writes the fixture's file with line `nummer` (1-based) replaced by `zeile`, then reads it.
  void liesMitZeile(const SettingsFixture& f, int nummer, const std::string& zeile) {
    std::string text = f.text();
    size_t anfang = 0;
    for (int k = 1; k < nummer; ++k) anfang = text.find("\r\n", anfang) + 2;
    text.replace(anfang, text.find("\r\n", anfang) - anfang, zeile);
    std::ofstream(inst.daten() / "KSXInfo.txt", std::ios::binary) << text;
    kx::files::clearPathCache();
    LeseEinstellungen();
  }

  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
};

// The screen-size code is negated for the codes -1..-6; the smallest int has no negative.
TEST_F(EinstellungenFuzzTest, ScreenSizeCodeOfTheSmallestIntKeepsTheSize) {
  SettingsFixture f;
  testing::internal::CaptureStderr();
  liesMitZeile(f, 4, "-2147483648 !Aufloesung");
  const std::string meldungen = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Bildbreite, 800);
  EXPECT_EQ(Bildhoehe, 600);
  EXPECT_NE(meldungen.find(":4: unknown screen size code -2147483648"), std::string::npos)
      << meldungen;
}

// The video size limit (MB) is turned into bytes; a limit beyond any disk leaves no room, one
// far below zero all the room there is, and neither overflows.
TEST_F(EinstellungenFuzzTest, VideoSizeBeyondTheInt64RangeInBytes) {
  const int aviGroesseZeile = 65;  // no competitors
  fake.space.bytes = 400ULL * 1024 * 1024;
  struct Case {
    const char* zeile;
    int64_t frei;
  };
  const Case cases[] = {
      {"9223372036854775807 !MB", 0},
      {"8796093022208 !MB", 0},  // 2^43 MB = 2^63 bytes
      {"-9223372036854775807 !MB", INT64_MAX},
      {"300 !MB", 400LL * 1024 * 1024 - 300LL * 1024 * 1024 - 1048576},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zeile);
    liesMitZeile(SettingsFixture{}, aviGroesseZeile, c.zeile);
    EXPECT_EQ(VideoSpeicherFrei, c.frei);
  }
}

}  // namespace
