#pragma once
// OpenAL Soft behind the slot interface. The loopback form mixes only when asked (render()),
// for measurements and checks without a device.
#include <array>
#include <cstdint>

#include "Audio.h"

namespace kx::audio {

class OpenAlAudio : public Audio {
 public:
  // loopbackRate > 0: a loopback device mixing 16-bit stereo at that rate into render().
  explicit OpenAlAudio(int loopbackRate = 0);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  OpenResult open() override;
  void close() override;
  bool isOpen() const override { return context_ != nullptr; }

  bool load(int slot, const PcmData& pcm) override;
  void release(int slot) override;
  void play(int slot, bool loop) override;
  void stop(int slot) override;
  bool isPlaying(int slot) const override;
  void setVolume(int slot, int32_t hundredthsDb) override;
  void setFrequency(int slot, int32_t hz) override;
  void setMasterGain(float gain) override;

  // Loopback only: mixes `frames` stereo frames into `out` (2 × frames samples).
  void render(int16_t* out, int frames);

 private:
  bool valid(int slot) const { return isOpen() && slot >= 1 && slot <= kSlotCount; }
  void makeCurrent() const;

  int loopbackRate_;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::array<unsigned, kSlotCount + 1> sources_{};
  std::array<unsigned, kSlotCount + 1> buffers_{};
  std::array<uint32_t, kSlotCount + 1> rates_{};
};

}  // namespace kx::audio
