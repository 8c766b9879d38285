/*
 * Reads a RIFF WAVE image into PcmData and writes PcmData back as a WAVE file. parseWav walks the
 * chunks after the 12-byte header, keeps the "fmt " fields, and at the first "data" chunk checks
 * them and copies whole frames. encodeWav writes the fixed 44-byte header, then the sample bytes,
 * all fields little endian.
 */
#include "Wav.h"

#include <algorithm>
#include <cstring>

namespace kx::audio {

namespace {

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void set32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void set16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

constexpr uint16_t kFormatPcm = 1;

}  // namespace

std::string WavInfo::message() const {
  switch (status) {
    // cut is set only on the Ok path, so only that message mentions it.
    case WavStatus::Ok: return cut ? "data chunk longer than the file, cut" : "ok";
    case WavStatus::NotWave: return "not a RIFF WAVE file";
    case WavStatus::NoFormat: return "no format chunk";
    case WavStatus::NotPcm: return "not 8- or 16-bit PCM with one or two channels";
    case WavStatus::NoData: return "no data chunk";
  }
  return "?";
}

WavInfo parseWav(const uint8_t* bytes, std::size_t size, PcmData& pcm) {
  WavInfo info;
  // Reset first so a failed parse leaves no fields from an earlier file.
  pcm = PcmData{};
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return info;

  bool haveFormat = false;
  uint16_t tag = 0;
  std::size_t pos = 12;
  // Chunks: 4-byte id, 32-bit length, body padded to an even length.
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes + pos;
    const uint64_t length = le32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Only the first 16 body bytes are read, so a longer "fmt " chunk is accepted; a shorter
      // one, or one cut by the file's end, is refused.
      if (length < 16 || available < 16) {
        info.status = WavStatus::NoFormat;
        return info;
      }
      tag = le16(chunk + 8);
      pcm.channels = le16(chunk + 10);
      pcm.sampleRate = le32(chunk + 12);
      pcm.bitsPerSample = le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A "data" chunk before any "fmt " chunk is refused, not skipped.
      if (!haveFormat) {
        info.status = WavStatus::NoFormat;
        return info;
      }
      if (tag != kFormatPcm || pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate == 0 ||
          (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16)) {
        info.status = WavStatus::NotPcm;
        return info;
      }
      // The frame checks above make frameBytes nonzero. Example: 16-bit stereo (4-byte frames),
      // length 1000 with 602 bytes left gives n 602, cut true, then 600.
      std::size_t n = std::size_t(std::min<uint64_t>(length, available));
      info.cut = n < length;
      n -= n % pcm.frameBytes();
      pcm.samples.assign(bytes + body, bytes + body + n);
      info.status = WavStatus::Ok;
      return info;
    }
    // Odd lengths carry a pad byte: body 20 with length 7 gives next 28.
    const uint64_t next = uint64_t(body) + length + (length & 1);
    if (next > size) break;
    pos = std::size_t(next);
  }
  info.status = haveFormat ? WavStatus::NoData : WavStatus::NoFormat;
  return info;
}

std::vector<uint8_t> encodeWav(const PcmData& pcm) {
  const uint32_t dataBytes = uint32_t(pcm.samples.size());
  std::vector<uint8_t> out(44 + std::size_t(dataBytes));
  uint8_t* h = out.data();
  std::memcpy(h, "RIFF", 4);
  set32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  set32(h + 16, 16);
  set16(h + 20, kFormatPcm);
  set16(h + 22, pcm.channels);
  set32(h + 24, pcm.sampleRate);
  // Byte rate: 44100 Hz 16-bit stereo gives 44100 × 4 = 176400.
  set32(h + 28, pcm.sampleRate * pcm.frameBytes());
  set16(h + 32, uint16_t(pcm.frameBytes()));
  set16(h + 34, pcm.bitsPerSample);
  std::memcpy(h + 36, "data", 4);
  set32(h + 40, dataBytes);
  if (dataBytes) std::memcpy(h + 44, pcm.samples.data(), dataBytes);
  return out;
}

}  // namespace kx::audio
