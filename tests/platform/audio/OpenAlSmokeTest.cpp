// OpenAL Soft itself: the null output (ALSOFT_DRIVERS=null) with the demo sounds, and the
// loopback mixer for what the ear would hear.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

#include "AtomicWrite.h"
#include "DemoSounds.h"
#include "OpenAlAudio.h"
#include "Wav.h"

namespace fs = std::filesystem;
using namespace kx::audio;

namespace {

PcmData readPcm(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(kx::files::readFile(path, bytes)) << path;
  PcmData pcm;
  EXPECT_EQ(parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pcm).status,
            WavStatus::Ok)
      << path;
  return pcm;
}

TEST(OpenAl, NullOutputPlaysTheDemoSounds) {
  const fs::path folder = fs::temp_directory_path() / ("kx_audio_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoSounds(folder, error)) << error;

  OpenAlAudio audio;
  ASSERT_EQ(audio.open(), OpenResult::Ok);
  int slot = 1;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ASSERT_TRUE(audio.load(slot, readPcm(entry.path()))) << entry.path();
    audio.setFrequency(slot, 65000);
    audio.setVolume(slot, -2500);
    audio.play(slot, true);
    EXPECT_TRUE(audio.isPlaying(slot)) << entry.path();
    slot = slot % kSlotCount + 1;
  }
  audio.setMasterGain(0.5f);

  // A short one-shot ends by itself.
  ASSERT_TRUE(audio.load(6, readPcm(folder / "tock.wav")));
  audio.play(6, false);
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ended = !audio.isPlaying(6);
  }
  EXPECT_TRUE(ended);
  audio.stop(1);
  EXPECT_FALSE(audio.isPlaying(1));
  audio.play(1, true);  // resumes
  EXPECT_TRUE(audio.isPlaying(1));
  audio.close();
  fs::remove_all(folder);
}

// The highest slot frequency, 65000 Hz on a 22050 Hz file, is played at pitch 2.95 without
// being capped: a 1000 Hz tone comes out near 2948 Hz.
TEST(OpenAl, HighestFrequencyIsNotCapped) {
  constexpr int kRate = 48000;
  OpenAlAudio audio(kRate);
  ASSERT_EQ(audio.open(), OpenResult::Ok);
  PcmData tone{1, 22050, 16, {}};
  for (int i = 0; i < 22050; ++i) {
    const auto s = int16_t(std::lround(16000.0 * std::sin(2.0 * M_PI * 1000.0 * i / 22050.0)));
    tone.samples.push_back(uint8_t(s & 0xFF));
    tone.samples.push_back(uint8_t((s >> 8) & 0xFF));
  }
  ASSERT_TRUE(audio.load(3, tone));
  audio.setFrequency(3, 65000);
  audio.play(3, true);
  std::vector<int16_t> out(2 * kRate);
  audio.render(out.data(), kRate);
  int crossings = 0;
  for (int i = 2; i < kRate; ++i)  // left channel
    if ((out[2 * (i - 1)] < 0) != (out[2 * i] < 0)) ++crossings;
  EXPECT_NEAR(crossings / 2.0, 65000.0 / 22050.0 * 1000.0, 30.0);

  audio.setVolume(3, -9200);
  audio.render(out.data(), kRate / 10);  // the gain glides to its new value here
  audio.render(out.data(), kRate / 10);
  int peak = 0;
  for (int i = 0; i < kRate / 10; ++i) peak = std::max(peak, std::abs(int(out[2 * i])));
  EXPECT_LT(peak, 50);
}

}  // namespace
