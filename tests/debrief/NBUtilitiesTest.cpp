/*
 * Checks the debriefing utilities: the exchange sort by key, screenshots that are written to a
 * file and then play the shutter sound, the master gain taken from the settings volume, silence
 * when sound is off, and the timed printing notice. The fixture installs the fakes for audio,
 * message output and disk space before the sound and graphics are initialised, and TearDown clears
 * every hook it set. Each test can then watch what a call does through the fakes and the collected
 * messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Buffer.h"
#include "DiskSpace.h"
#include "FakeAudio.h"
#include "NBAllgemeines.h"
#include "NBFixture.h"
#include "NBSoundU.h"
#include "NBVariablen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "Pictures.h"
#include "Paths.h"

namespace {
namespace fs = std::filesystem;

// The sort is descending for richtung 0 and -1 and ascending for 1, and the numbers move with
// their keys. For example, keys {5, 7, 7} with numbers {0, 1, 2} become {7, 7, 5} and {1, 2, 0}.
TEST(NBSortByKey, ExchangeSort) {
  struct Case {
    int richtung;
    std::vector<double> keys;
    std::vector<int16_t> numbers;
    std::vector<double> sortedKeys;
    std::vector<int16_t> sortedNumbers;
  };
  const Case cases[] = {
      {0, {5, 7, 7}, {0, 1, 2}, {7, 7, 5}, {1, 2, 0}},
      {-1, {1, 3, 2, 3}, {0, 1, 2, 3}, {3, 3, 2, 1}, {1, 3, 2, 0}},
      {1, {5, 7, 7, 1}, {0, 1, 2, 3}, {1, 5, 7, 7}, {3, 0, 2, 1}},
      // Equal keys are never exchanged directly: a tie keeps the entry above.
      {0, {4, 4}, {0, 1}, {4, 4}, {0, 1}},
      {1, {4, 4}, {0, 1}, {4, 4}, {0, 1}},
  };
  for (Case c : cases) {
    // The first argument is the highest index, not the count: three keys pass 2.
    nb::SortByKey(static_cast<int>(c.keys.size()) - 1, c.richtung, c.keys.data(), c.numbers.data());
    EXPECT_EQ(c.keys, c.sortedKeys);
    EXPECT_EQ(c.numbers, c.sortedNumbers);
  }
}

class NBUtilitiesTest : public ::testing::Test {
 protected:
  // The fake audio is set before InitialisiereSound so that the sound system opens on the fake.
  void SetUp() override {
    inst.write();
    nbtest::Installation::readAll();
    nb::SetzeAudio(&audio);
    nb::InitialisiereSound();
    nb::SetzeMeldungsAusgabe([this](const std::string& t) { messages.push_back(t); });
    kx::system::setDiskSpace(&disk);
    // With 50,000,000 free bytes the screenshots have room; the failure test lowers this to
    // 1,000,000 to get the too-little-room case.
    disk.bytes = 50'000'000;
    nb::InitialisiereGrafikNB(16);
  }
  void TearDown() override {
    nb::GibGrafikFrei();
    nb::SetzeAudio(nullptr);
    nb::SetzeMeldungsAusgabe({});
    nb::SetzeWarten({});
    nb::SetzeAnzeige({});
    kx::system::setDiskSpace(nullptr);
  }
  nbtest::Installation inst;
  kx::audio::FakeAudio audio;
  kx::system::FakeDiskSpace disk;
  std::vector<std::string> messages;
};

TEST_F(NBUtilitiesTest, ScreenshotIsWrittenThenTheShutterPlays) {
  const int page = kx::kit::allocateBuffer(800, 1162);
  kx::kit::clear(*kx::kit::bufferByHandle(page), kx::kit::rgb(0, 200, 0));
  kx::kit::selectBuffer(page);
  const nb::Screenshot s = nb::SpeichereScreenshotMitAusloeser(3, 800, 1162);
  // Kind 3 names the file with the suffix _result, and kind 4 uses _Baro.
  EXPECT_EQ(s.Dateiname, (inst.root() / "Daten/Fotos/ShootsDebrief/  123_result.PCX").string());
  ASSERT_TRUE(s.Geschrieben);
  const kx::kit::Picture p = kx::kit::readPcx(s.Dateiname);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.image.width(), 800);
  EXPECT_EQ(p.image.height(), 1162);
  // A pixel near the bottom row shows that the full 1162-row selected page was saved, not the
  // screen.
  EXPECT_EQ(p.image.at(10, 1100), kx::kit::rgb(0, 200, 0));
  EXPECT_EQ(audio.slot(6).plays, 1);
  EXPECT_FALSE(audio.slot(6).looping);
  // Slot 6 holds the shutter sound, and 0 hundredths of a dB is full volume.
  EXPECT_EQ(audio.slot(6).hundredthsDb, 0);  // volume 100
  EXPECT_TRUE(messages.empty());

  // Kinds 4 and 5 take the screen buffer, whatever is selected.
  const nb::Screenshot baro = nb::SaveScreenshot(4, 10, 10);
  EXPECT_EQ(fs::path(baro.Dateiname).filename(), "  123_Baro.PCX");
  EXPECT_EQ(kx::kit::readPcx(baro.Dateiname).image.width(), 800);
  // After kinds 4 and 5 the screen buffer is the selected buffer.
  EXPECT_EQ(kx::kit::activeHandle(), nb::Bildschirmpuffer);
}

TEST_F(NBUtilitiesTest, ScreenshotNotWrittenPlaysNothingAndSaysSo) {
  // Too little room, then a screenshot folder that cannot be made.
  disk.bytes = 1'000'000;
  nb::Screenshot s = nb::SpeichereScreenshotMitAusloeser(5, 800, 600);
  EXPECT_FALSE(s.Geschrieben);
  EXPECT_FALSE(fs::exists(s.Dateiname));
  disk.bytes = 50'000'000;
  fs::remove_all(inst.root() / "Daten/Fotos/ShootsDebrief");
  // A plain file where the folder should be makes the folder impossible to create.
  std::ofstream(inst.root() / "Daten/Fotos/ShootsDebrief") << "a file in the folder's place";
  nb::Pfade.Screenshotordner = inst.root() / "Daten/Fotos/ShootsDebrief";
  s = nb::SpeichereScreenshotMitAusloeser(5, 800, 600);
  EXPECT_FALSE(s.Geschrieben);
  EXPECT_EQ(audio.slot(6).plays, 0);
  // Each failed save writes one message, and no shutter plays for either of them.
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(NBUtilitiesTest, MasterGainFromTheSettingsVolume) {
  // The gain is the percent divided by 100: 100 gives 1.0, 1 gives 0.01 and 0 gives 0.
  for (auto [percent, gain] : {std::pair{100, 1.0f}, {1, 0.01f}, {0, 0.0f}}) {
    nb::SetzeGesamtlautstaerkeNB(percent, percent);
    EXPECT_FLOAT_EQ(audio.masterGain, gain) << percent;
  }
}

// The second fake is set after SoundAn is cleared, so any call that reached it would show up as an
// open device, a changed gain, or loads and plays.
TEST_F(NBUtilitiesTest, SoundOffCallsNothing) {
  nb::SoundAn = false;
  kx::audio::FakeAudio quiet;
  nb::SetzeAudio(&quiet);
  nb::StarteSound();
  nb::SetzeGesamtlautstaerkeNB(50, 50);
  nb::SpieleSoundNB("camera.wav", 6, 1, -1, -1, -1);
  EXPECT_FALSE(quiet.isOpen());
  EXPECT_FLOAT_EQ(quiet.masterGain, 1.0f);
  EXPECT_EQ(quiet.slot(6).loads, 0);
  EXPECT_EQ(quiet.slot(6).plays, 0);
}

// The notice is drawn on the screen buffer and shown, the code waits 3000 ms, and then the page's
// top is copied back and shown again, which gives two shows. Pixel (210, 260) is white during the
// wait and has the page colour afterwards.
TEST_F(NBUtilitiesTest, PrintingNoticeShowsForThreeSecondsThenThePageTop) {
  nb::LoadFonts();
  const int page = kx::kit::allocateBuffer(800, 1162);
  kx::kit::Buffer& seite = *kx::kit::bufferByHandle(page);
  kx::kit::clear(seite, kx::kit::rgb(10, 20, 30));
  std::vector<int> waits;
  kx::kit::Pixel duringWait = 0;
  int shows = 0;
  nb::SetzeAnzeige([&] { ++shows; });
  nb::SetzeWarten([&](int ms) {
    waits.push_back(ms);
    duringWait = kx::kit::bufferByHandle(nb::Bildschirmpuffer)->at(210, 260);
  });
  nb::ShowPrintingNotice(page);
  EXPECT_EQ(waits, std::vector<int>{3000});
  EXPECT_EQ(duringWait, kx::kit::rgb(255, 255, 255));
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(kx::kit::bufferByHandle(nb::Bildschirmpuffer)->at(210, 260), kx::kit::rgb(10, 20, 30));
}

}  // namespace
