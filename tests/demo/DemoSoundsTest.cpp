/*
 * Writes the demo sounds twice, into two folders, and checks each file: it must be byte-identical
 * across the runs and parse as mono 16-bit PCM at 22050 Hz with a 44-byte header. The looping
 * sounds must join end to start without a jump, and the two _13s clips must hold exactly 13
 * seconds of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoSounds.h"
#include "Variablen.h"
#include "Wav.h"

namespace fs = std::filesystem;

namespace {

// Reads frame i as a little-endian signed 16-bit sample from two bytes: bytes 0x34, 0x12 give
// 0x1234, and 0xFF, 0xFF give -1 through the int16_t cast.
int sample(const kx::audio::PcmData& pcm, std::size_t i) {
  return int16_t(pcm.samples[2 * i] | pcm.samples[2 * i + 1] << 8);
}

TEST(DemoSounds, EveryFileIsCanonicalPcmAndTheLoopsJoinSeamlessly) {
  const fs::path base = fs::temp_directory_path() / ("kx_demo_sounds_" + std::to_string(::getpid()));
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoSounds(base / "a", error)) << error;
  ASSERT_TRUE(kx::demo::writeDemoSounds(base / "b", error)) << error;

  for (const char* name : kSounddateien) {
    SCOPED_TRACE(name);
    std::string bytes, again;
    ASSERT_TRUE(kx::files::readFile(base / "a" / name, bytes));
    ASSERT_TRUE(kx::files::readFile(base / "b" / name, again));
    EXPECT_EQ(bytes, again) << "deterministic";
    kx::audio::PcmData pcm;
    const auto info =
        kx::audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pcm);
    ASSERT_EQ(info.status, kx::audio::WavStatus::Ok);
    // A 44-byte header followed only by sample data, with no other chunk.
    EXPECT_EQ(bytes.size(), 44 + pcm.samples.size());
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.bitsPerSample, 16);
    EXPECT_EQ(pcm.sampleRate, 22050u);
    ASSERT_GT(pcm.frames(), 100u);
  }

  // A loop's end runs into its start no harder than any step inside it.
  for (const char* name : {"windnoise.wav", "variodauer.wav", "variobeep.wav", "airbrake.wav",
                           "UC.wav", "knarren.wav", "rollen.wav", "motor.wav", "Hilfsmotor.wav"}) {
    SCOPED_TRACE(name);
    std::string bytes;
    ASSERT_TRUE(kx::files::readFile(base / "a" / name, bytes));
    kx::audio::PcmData pcm;
    kx::audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pcm);
    const std::size_t n = pcm.frames();
    int largestStep = 0;
    for (std::size_t i = 1; i < n; ++i)
      largestStep = std::max(largestStep, std::abs(sample(pcm, i) - sample(pcm, i - 1)));
    // The jump from the last sample back to the first may be no larger than the largest jump
    // between neighbouring samples.
    EXPECT_LE(std::abs(sample(pcm, 0) - sample(pcm, n - 1)), largestStep);
  }

  for (const char* name : {"hilfsmotor_an_13s.wav", "hilfsmotor_aus_13s.wav"}) {
    kx::audio::PcmData pcm;
    std::string bytes;
    ASSERT_TRUE(kx::files::readFile(base / "a" / name, bytes));
    kx::audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pcm);
    EXPECT_EQ(pcm.frames(), 13u * 22050u) << name;
  }
  fs::remove_all(base);
}

}  // namespace
