// The WAV reader on any bytes; what it accepts must encode and parse again to the same samples.
#include <cstdio>
#include <cstdlib>

#include "Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::audio::PcmData pcm;
  if (kx::audio::parseWav(data, size, pcm).status != kx::audio::WavStatus::Ok) return 0;
  const auto bytes = kx::audio::encodeWav(pcm);
  kx::audio::PcmData again;
  if (kx::audio::parseWav(bytes.data(), bytes.size(), again).status != kx::audio::WavStatus::Ok ||
      again.samples != pcm.samples || again.channels != pcm.channels ||
      again.sampleRate != pcm.sampleRate || again.bitsPerSample != pcm.bitsPerSample) {
    std::fprintf(stderr, "an accepted WAV does not survive encoding\n");
    std::abort();
  }
  return 0;
}
