#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "Avi.h"
#include "Buffer.h"
#include "Draw.h"
#include "FakeServices.h"
#include "Paths.h"
#include "Pictures.h"
#include "Cockpit.h"
#include "Strings.h"
#include "Tasten.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {
namespace fs = std::filesystem;
using kx::kit::rgb;

constexpr uint64_t kViel = uint64_t(1) << 40;  // free bytes of a roomy disk

class Foto : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeFotoZurueck();
    kx::kit::freeAllBuffers();
    Basisverzeichnis = kx::files::basePathWindows();
    Landschaftsname = "Hochwald";
    BaueDatenpfade();
    fs::create_directories(inst.daten() / "Fotos");
    kx::files::clearPathCache();
    fake.space.bytes = kViel;
    seite(64, 48);
    Videodatei = Basisverzeichnis + "Daten\\Videos\\KSX4.avi";
    AviBreite = 64;
    AviHoehe = 48;
    AviBildrate = 10;
    AviKompression = 10000;
    AviGroesse = 300;
    AviCodec = kx::kit::kAviUncompressed;
    VideoSpeicherFrei = 0;
  }
  void TearDown() override {
    SetzeFotoZurueck();
    kx::kit::freeAllBuffers();
  }
  // The page with a pattern whose every pixel differs from its neighbours.
  kx::kit::Buffer& seite(int32_t w, int32_t h) {
    kx::kit::freeAllBuffers();
    Bildbreite = w;
    Bildhoehe = h;
    Bildschirmpuffer = kx::kit::allocateBuffer(w, h);
    kx::kit::Buffer& b = *kx::kit::bufferByHandle(Bildschirmpuffer);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.row(y)[x] = rng() & 0xFFFFFF;
    return b;
  }
  fs::path datei(const std::string& windows) { return kx::files::resolve(windows); }
  fs::path video() { return inst.daten() / "Videos" / "KSX4.avi"; }
  // n frame steps of the recording.
  void bilder(int n) {
    for (int i = 0; i < n; ++i) NimmVideobildAuf();
  }

  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
};

TEST_F(Foto, ScreenshotTakesTheFirstFreeNumberAndNeedsFreeSpace) {
  const fs::path fotos = inst.daten() / "Fotos";
  for (const char* n : {"Hochwald00001.PCX", "Hochwald00002.PCX"}) {
    ASSERT_EQ(kx::kit::writePcx(fotos / n, kx::kit::Buffer(4, 4)), kx::kit::PictureStatus::Ok);
  }
  kx::files::clearPathCache();
  const std::string name = Bildschirmfoto(0);
  EXPECT_EQ(name, Datenpfade.Fotoordner + "Hochwald00003.PCX");
  EXPECT_TRUE(fs::exists(fotos / "Hochwald00003.PCX"));

  // Too little room: the name comes back, nothing is written.
  fake.space.bytes = kFotoMindestfrei;
  kx::files::clearPathCache();
  EXPECT_EQ(Bildschirmfoto(0), Datenpfade.Fotoordner + "Hochwald00004.PCX");
  EXPECT_FALSE(fs::exists(fotos / "Hochwald00004.PCX"));
  fake.space.bytes = kFotoMindestfrei + 1;
  Bildschirmfoto(0);
  EXPECT_TRUE(fs::exists(fotos / "Hochwald00004.PCX"));
}

TEST(FotoNummern, TheFirstFreeNumberIsTakenAndNoScreenshotIsReplaced) {
  // Existing screenshots: numbers 1 .. bis and the listed extra ones.
  struct Fall {
    int bis;
    std::vector<int> dazu;
    const char* name;
  } const faelle[] = {
      {0, {}, "X00001.PCX"},
      {2, {}, "X00003.PCX"},
      {1, {3}, "X00002.PCX"},
      {99998, {}, "X99999.PCX"},
      {99999, {}, "X100000.PCX"},
      {100000, {}, "X100001.PCX"},
      {99999, {100000, 100001}, "X100002.PCX"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::set<std::string> vorhanden;
    auto nimm = [&](int n) {
      char nummer[16];
      std::snprintf(nummer, sizeof nummer, "%05d", n);
      vorhanden.insert(std::string("X") + nummer + ".PCX");
    };
    for (int n = 1; n <= f.bis; ++n) nimm(n);
    for (int n : f.dazu) nimm(n);
    const std::string name =
        NummerierterFotoname("X", [&](const std::string& n) { return vorhanden.count(n) > 0; });
    EXPECT_EQ(name, f.name);
  }
}

TEST_F(Foto, TurnPointPhotosByKindAreOverwrittenAndReadBackWithThePagesPixels) {
  const std::pair<int32_t, const char*> arten[] = {
      {1, "Hochwald-WP1.PCX"}, {2, "Hochwald-WP2.PCX"}, {3, "Hochwald-Start.PCX"}, {4, "Hochwald-Finish.PCX"}};
  // Even with too little room for screenshots.
  fake.space.bytes = 0;
  for (const auto& [art, name] : arten) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Bildschirmfoto(art), Datenpfade.Fotoordner + name);
    kx::kit::Buffer& s = *kx::kit::bufferByHandle(Bildschirmpuffer);
    s.row(5)[7] = rgb(art * 10, 200, 255 - art);
    Bildschirmfoto(art);  // the second photo replaces the first
    kx::files::clearPathCache();
    const kx::kit::Picture p = kx::kit::readPcx(inst.daten() / "Fotos" / name);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.image.width(), 64);
    ASSERT_EQ(p.image.height(), 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(p.image.at(x, y), s.at(x, y)) << x << "," << y;
  }
}

TEST_F(Foto, VideoOfThePageSizeHoldsThePagesPixelsUnscaled) {
  VideoaufnahmeLaeuft = 1;
  bilder(4);  // the first step opens the file
  EXPECT_EQ(AviOffen, 1);
  EXPECT_EQ(Videobildzahl, 3);
  BeendeVideoaufnahme();
  EXPECT_EQ(AviOffen, 0);
  const kx::kit::AviInfo info = kx::kit::readAvi(video());
  ASSERT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 48);
  EXPECT_EQ(info.framesPerSecond, 10);
  ASSERT_EQ(info.frames.size(), 3u);
  // The DIB's bottom row first: frame byte (row r, column c) is the page's pixel (c, 47 - r).
  const kx::kit::Buffer& s = *kx::kit::bufferByHandle(Bildschirmpuffer);
  const std::string& f = info.frames[0];
  for (int r = 0; r < 48; ++r)
    for (int c = 0; c < 64; ++c) {
      const size_t i = (static_cast<size_t>(r) * 64 + c) * 3;
      const kx::kit::Pixel p = s.at(c, 47 - r);
      ASSERT_EQ(rgb(uint8_t(f[i + 2]), uint8_t(f[i + 1]), uint8_t(f[i])), p) << c << "," << r;
    }
}

TEST_F(Foto, VideoOfAnotherSizeIsScaledAndMotionJpegFramesDecode) {
  AviBreite = 32;
  AviHoehe = 24;
  AviCodec = kx::kit::kAviMotionJpeg;
  kx::kit::fillRect(*kx::kit::bufferByHandle(Bildschirmpuffer), 0, 0, 63, 23, rgb(250, 10, 10));
  kx::kit::fillRect(*kx::kit::bufferByHandle(Bildschirmpuffer), 0, 24, 63, 47, rgb(10, 10, 250));
  VideoaufnahmeLaeuft = 1;
  bilder(3);
  BeendeVideoaufnahme();
  const kx::kit::AviInfo info = kx::kit::readAvi(video());
  ASSERT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.codec, kx::kit::kAviMotionJpeg);
  ASSERT_EQ(info.frames.size(), 2u);
  const kx::kit::Picture p = kx::kit::decodeJpeg(info.frames[1]);
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.image.width(), 32);
  ASSERT_EQ(p.image.height(), 24);
  EXPECT_GT(kx::kit::redOf(p.image.at(16, 3)), 200);   // upright: red on top
  EXPECT_GT(kx::kit::blueOf(p.image.at(16, 20)), 200);
}

// Codecs of older settings files that no recorder here writes are recorded as Motion-JPEG.
TEST_F(Foto, OlderCompressedCodecsAreRecordedAsMotionJpeg) {
  const std::pair<const char*, int32_t> codecs[] = {
      {"IV32", 1230385970}, {"MSVC", 1297307203}, {"MRLE", 1297239109}, {"CVID", 1129728324}};
  for (const auto& [name, code] : codecs) {
    SCOPED_TRACE(name);
    SetzeFotoZurueck();
    AviCodec = code;
    VideoaufnahmeLaeuft = 1;
    bilder(3);
    EXPECT_EQ(AviOffen, 1);
    EXPECT_EQ(VideoaufnahmeLaeuft, 1);
    EXPECT_EQ(Videobildzahl, 2);
    BeendeVideoaufnahme();
    const kx::kit::AviInfo info = kx::kit::readAvi(video());
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.codec, kx::kit::kAviMotionJpeg);
    ASSERT_EQ(info.frames.size(), 2u);
    EXPECT_TRUE(kx::kit::decodeJpeg(info.frames[1]).ok());
  }
}

TEST_F(Foto, AFailedOpenSwitchesRecordingOff) {
  Videodatei = Basisverzeichnis + "Daten\\Nirgends\\x.avi";
  VideoaufnahmeLaeuft = 1;
  NimmVideobildAuf();
  EXPECT_EQ(AviOffen, 0);
  EXPECT_EQ(VideoaufnahmeLaeuft, 0);
  // The pilot switches it on again: tried once more.
  Videodatei = Basisverzeichnis + "Daten\\Videos\\KSX4.avi";
  VideoaufnahmeLaeuft = 1;
  NimmVideobildAuf();
  EXPECT_EQ(AviOffen, 1);
}

TEST_F(Foto, OnlyARecordedVideoIsEverReplaced) {
  // Someone's file at the video's place stays as it is; an earlier recording is replaced.
  std::ofstream(video(), std::ios::binary) << "notes";
  VideoaufnahmeLaeuft = 1;
  NimmVideobildAuf();
  EXPECT_EQ(AviOffen, 0);
  EXPECT_EQ(VideoaufnahmeLaeuft, 0);
  std::ifstream in(video(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "notes");

  fs::remove(video());
  VideoaufnahmeLaeuft = 1;
  bilder(2);
  BeendeVideoaufnahme();
  ASSERT_TRUE(kx::kit::isRecordedAvi(video()));
  VideoaufnahmeLaeuft = 1;
  NimmVideobildAuf();
  EXPECT_EQ(AviOffen, 1);
}

TEST_F(Foto, LimitsStopTheRecordingForTheRestOfTheRun) {
  struct Fall {
    const char* was;
    int64_t groesseMB;
    uint64_t frei;
    int64_t speicherFrei;
    int32_t bilder;  // frames written before the stop
  } faelle[] = {
      // 64 x 48 DIB frames take 9224 bytes with their chunk header and index entry.
      {"size limit", 1, kViel, 0, 113},
      // A disk smaller than the limit: the reserve stops the recording.
      {"reserve", 300, uint64_t(kVideoReserve) - 1, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetzeFotoZurueck();
    AviGroesse = f.groesseMB;
    fake.space.bytes = f.frei;
    VideoSpeicherFrei = f.speicherFrei;
    VideoaufnahmeLaeuft = 1;
    bilder(200);
    EXPECT_EQ(Videobildzahl, f.bilder);
    EXPECT_EQ(VideospeicherVoll, 1);
    EXPECT_EQ(VideoaufnahmeLaeuft, 0);
    // Switched on again: still no frames, the flag stays, the file stays open.
    fake.space.bytes = kViel;
    VideoSpeicherFrei = 0;
    VideoaufnahmeLaeuft = 1;
    bilder(3);
    EXPECT_EQ(Videobildzahl, f.bilder);
    EXPECT_EQ(VideospeicherVoll, 1);
    EXPECT_EQ(AviOffen, 1);
    BeendeVideoaufnahme();
    const kx::kit::AviInfo info = kx::kit::readAvi(video());
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.totalFrames, f.bilder);
    EXPECT_LE(fs::file_size(video()), uint64_t(f.groesseMB) * 1024 * 1024);
    // The free space is asked where the video lies.
    EXPECT_EQ(fake.space.lastPath, video().parent_path());
  }
}

TEST_F(Foto, WhatOtherProgramsWriteDoesNotStopTheRecordingAndAnEmptyOneSaysSo) {
  // Since the start-up other programs have filled the disk past the room it left for the
  // recording (400 MB less free than the start-up's value): the recording still takes its frames.
  VideoSpeicherFrei = 900'000'000;
  fake.space.bytes = 500'000'000;
  VideoaufnahmeLaeuft = 1;
  bilder(5);
  EXPECT_EQ(Videobildzahl, 4);
  EXPECT_EQ(VideospeicherVoll, 0);
  EXPECT_EQ(VideoaufnahmeLaeuft, 1);
  BeendeVideoaufnahme();
  EXPECT_EQ(kx::kit::readAvi(video()).totalFrames, 4);

  // A recording that stops before its first frame (the reserve reached, or J again right after
  // J) switches off and says so on the message line.
  struct Fall {
    const char* was;
    std::function<void()> stoppe;
  } const faelle[] = {
      {"reserve", [&] {
         fake.space.bytes = uint64_t(kVideoReserve) - 1;
         bilder(1);
       }},
      {"J again", [&] {
         Bildzaehler = 100;  // past the key's repeat guard
         fake.keys.down = {scan::kJ};
         VerarbeiteTasten();
         fake.keys.down.clear();
       }},
  };
  SetzeSprachtexte();
  ASSERT_FALSE(TxtVideoOhneBild.empty());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetzeFotoZurueck();
    SetzeMeldungenZurueck();
    fake.space.bytes = kViel;
    VideoaufnahmeLaeuft = 1;
    bilder(1);  // opens the file
    ASSERT_EQ(AviOffen, 1);
    f.stoppe();
    EXPECT_EQ(VideoaufnahmeLaeuft, 0);
    EXPECT_EQ(Meldungen[1].Text.view(), TxtVideoOhneBild.view());
  }
}

TEST_F(Foto, FrameStepRecordsAndDrawsTheLogoEvenAfterACrashAndTheEndOfTheRunClosesTheFile) {
  SetzeBildschleifeZurueck();
  ASSERT_EQ(kx::kit::writePcx(inst.daten() / "Allgemeines" / "Logo.pcx", kx::kit::Buffer(128, 128, rgb(9, 99, 199))),
            kx::kit::PictureStatus::Ok);
  kx::files::clearPathCache();
  seite(320, 240);
  AviBreite = 320;
  AviHoehe = 240;
  LadeLogo();
  LogoAnzeigen = 1;
  VideoaufnahmeLaeuft = 1;
  Bruch = 1;  // the picture stands, the frame step's hooks still run
  for (int i = 0; i < 4; ++i) ASSERT_FALSE(AppIdle());
  const kx::kit::Buffer& s = *kx::kit::bufferByHandle(Bildschirmpuffer);
  EXPECT_EQ(s.at(320 - 137, 20), rgb(9, 99, 199));
  EXPECT_EQ(s.at(320 - 10, 147), rgb(9, 99, 199));
  EXPECT_NE(s.at(320 - 9, 147), rgb(9, 99, 199));
  EXPECT_NE(s.at(320 - 10, 148), rgb(9, 99, 199));
  EXPECT_EQ(Videobildzahl, 3);
  LaufZuEnde = 1;
  EXPECT_TRUE(AppIdle());
  EXPECT_EQ(AviOffen, 0);
  const kx::kit::AviInfo info = kx::kit::readAvi(video());
  ASSERT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.totalFrames, 3);
}

}  // namespace
