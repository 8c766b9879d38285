#pragma once
// RIFF WAVE reading: PCM only, chunks walked with bounds checks.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::audio {

// Uncompressed samples as they stand in the file (8-bit unsigned or 16-bit signed little endian,
// channels interleaved).
struct PcmData {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;     // Hz
  uint16_t bitsPerSample = 0;
  std::vector<uint8_t> samples;

  uint32_t frameBytes() const { return uint32_t(channels) * (bitsPerSample / 8u); }
  uint32_t frames() const { return frameBytes() ? uint32_t(samples.size() / frameBytes()) : 0; }
};

enum class WavStatus {
  Ok,
  NotWave,      // no "RIFF" ... "WAVE" header
  NoFormat,     // no usable "fmt " chunk before the samples
  NotPcm,       // compressed, or channels/bits we cannot play (1-2 channels, 8 or 16 bits)
  NoData,       // no "data" chunk
};

struct WavInfo {
  WavStatus status = WavStatus::NotWave;
  bool cut = false;  // the "data" chunk claimed more bytes than the file holds; cut to the file
  std::string message() const;
};

// Parses a WAV image. On Ok `pcm` holds the samples (whole frames only).
WavInfo parseWav(const uint8_t* bytes, std::size_t size, PcmData& pcm);

// Builds the canonical 44-byte-header file of `pcm`.
std::vector<uint8_t> encodeWav(const PcmData& pcm);

}  // namespace kx::audio
