/*
 * Builds WAV files byte by byte and feeds them to parseWav. A table of well-formed and broken
 * files checks the status, cut flag and sample bytes each one yields. Every prefix of one file
 * must parse without giving more samples than the file holds. The tests also check encodeWav's
 * header and the decibel and pitch conversions at their edges.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Audio.h"
#include "Wav.h"

using namespace kx::audio;

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian, low byte first, as RIFF stores its numbers.
void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// `claimed` is written as given and may differ from the body's size, which lets cases fake
// lengths. An odd body gets one pad byte that the claimed length does not count.
void chunk(Bytes& b, const char* id, const Bytes& body, uint32_t claimed) {
  b.insert(b.end(), id, id + 4);
  put32(b, claimed);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}
// Sixteen-byte format body, where the byte rate is rate × channels × bits / 8, e.g. 22050 × 1 × 16
// / 8 = 44100.
Bytes fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes f;
  put16(f, tag);
  put16(f, channels);
  put32(f, rate);
  put32(f, rate * channels * bits / 8);
  put16(f, uint16_t(channels * bits / 8));
  put16(f, bits);
  return f;
}
// The RIFF size counts the "WAVE" tag plus all chunks, hence 4 + chunks.size().
Bytes riff(const Bytes& chunks) {
  Bytes b{'R', 'I', 'F', 'F'};
  put32(b, uint32_t(4 + chunks.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E'});
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

const Bytes kSamples = {1, 0, 2, 0, 3, 0, 4, 0};  // four 16-bit frames

// `bytes` is the expected sample-byte count. `cut` is expected when the data chunk claims more
// than the file holds.
struct Case {
  const char* name;
  Bytes file;
  WavStatus status;
  std::size_t bytes;
  bool cut;
};

Bytes withListChunk() {
  Bytes c;
  chunk(c, "fmt ", fmtBody(1, 1, 22050, 16), 16);
  chunk(c, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'}, 5);  // odd length: padded
  chunk(c, "data", kSamples, 8);
  return riff(c);
}
Bytes withoutData() {
  Bytes c;
  chunk(c, "fmt ", fmtBody(1, 1, 22050, 16), 16);
  chunk(c, "LIST", Bytes{'d', 'a', 't', 'a'}, 4);  // "data" inside another chunk is no chunk
  return riff(c);
}
Bytes dataBeyondFile() {
  Bytes c;
  chunk(c, "fmt ", fmtBody(1, 1, 22050, 16), 16);
  // Claims 100000 bytes but carries 6, so only those 6 come back and `cut` is set.
  chunk(c, "data", Bytes{1, 0, 2, 0, 3, 0}, 100000);
  return riff(c);
}
Bytes chunkBeyondFile() {
  Bytes c;
  chunk(c, "fmt ", fmtBody(1, 1, 22050, 16), 16);
  // A length far past the end must end the chunk walk with NoData.
  chunk(c, "junk", Bytes{}, 0xFFFFFFF0u);
  return riff(c);
}
Bytes compressed() {
  Bytes c;
  // Format tag 2 is not PCM, which is tag 1.
  chunk(c, "fmt ", fmtBody(2, 1, 22050, 4), 16);
  chunk(c, "data", kSamples, 8);
  return riff(c);
}
Bytes shortFormat() {
  Bytes c;
  // Claims 16 bytes but holds 4, with nothing after it.
  chunk(c, "fmt ", Bytes{1, 0, 1, 0}, 16);
  return riff(c);
}

TEST(Wav, ChunksAreWalkedWithBoundsChecks) {
  PcmData canonicalPcm{1, 22050, 16, kSamples};
  const Case cases[] = {
      {"canonical", encodeWav(canonicalPcm), WavStatus::Ok, 8, false},
      {"other chunk before data", withListChunk(), WavStatus::Ok, 8, false},
      {"no data chunk", withoutData(), WavStatus::NoData, 0, false},
      {"data length beyond the file", dataBeyondFile(), WavStatus::Ok, 6, true},
      {"chunk length beyond the file", chunkBeyondFile(), WavStatus::NoData, 0, false},
      {"not PCM", compressed(), WavStatus::NotPcm, 0, false},
      {"format chunk cut short", shortFormat(), WavStatus::NoFormat, 0, false},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, WavStatus::NotWave, 0,
       false},
      {"empty", Bytes{}, WavStatus::NotWave, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcmData pcm;
    const WavInfo info = parseWav(c.file.data(), c.file.size(), pcm);
    EXPECT_EQ(info.status, c.status);
    EXPECT_EQ(info.cut, c.cut);
    EXPECT_EQ(pcm.samples.size(), c.bytes);
    if (c.status == WavStatus::Ok) {
      EXPECT_EQ(pcm.channels, 1);
      EXPECT_EQ(pcm.sampleRate, 22050u);
      EXPECT_EQ(pcm.bitsPerSample, 16);
    }
  }
}

TEST(Wav, EveryPrefixOfAFileIsSafe) {
  const Bytes file = withListChunk();
  for (std::size_t n = 0; n <= file.size(); ++n) {
    Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(n));
    PcmData pcm;
    parseWav(prefix.data(), prefix.size(), pcm);
    EXPECT_LE(pcm.samples.size(), kSamples.size());
  }
}

TEST(Wav, CanonicalHeaderIs44Bytes) {
  const Bytes file = encodeWav(PcmData{1, 22050, 16, kSamples});
  ASSERT_EQ(file.size(), 44u + kSamples.size());
  // The data id sits at 36: a 12-byte RIFF header plus the 8-byte header and 16-byte body of the
  // format chunk.
  EXPECT_EQ(std::memcmp(file.data() + 36, "data", 4), 0);
  EXPECT_EQ(file[28] | file[29] << 8 | file[30] << 16, 44100);  // bytes per second
}

TEST(Levels, HundredthsOfADecibelBecomeGain) {
  EXPECT_FLOAT_EQ(gainFromHundredthsDb(0), 1.0f);
  EXPECT_NEAR(gainFromHundredthsDb(-2000), 0.1f, 1e-6);
  EXPECT_NEAR(gainFromHundredthsDb(-9200), 2.512e-5f, 1e-8);
  // Positive levels are capped at unity gain. By contrast, −2000 is −20 dB, giving 0.1.
  EXPECT_FLOAT_EQ(gainFromHundredthsDb(300), 1.0f);
}

TEST(Levels, FrequencyBecomesPitchAgainstTheFilesRate) {
  EXPECT_FLOAT_EQ(pitchFor(22050, 22050), 1.0f);
  // Pitch is frequency over the file's rate: 65000 / 22050 ≈ 2.9478.
  EXPECT_NEAR(pitchFor(65000, 22050), 2.9478f, 1e-4);
  EXPECT_NEAR(pitchFor(1, 22050), 4.535e-5f, 1e-8);
  // A file rate of zero yields pitch 1.
  EXPECT_FLOAT_EQ(pitchFor(44100, 0), 1.0f);
}

}  // namespace
