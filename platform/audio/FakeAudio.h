#pragma once
// An audio output for tests: remembers what each slot was told, plays nothing.
#include <array>
#include <cstdint>

#include "Audio.h"

namespace kx::audio {

class FakeAudio : public Audio {
 public:
  struct Slot {
    bool loaded = false;
    std::size_t bytes = 0;       // samples of the loaded buffer
    uint32_t sampleRate = 0;
    bool playing = false;
    bool looping = false;
    int32_t hundredthsDb = 0;    // a fresh buffer is at full volume
    int32_t hz = 0;              // 0: the buffer's own rate
    int loads = 0;               // buffers made for the slot
    int plays = 0;               // play() calls
    int stops = 0;               // stop() calls
  };

  // What open() answers.
  OpenResult openResult = OpenResult::Ok;
  float masterGain = 1.0f;

  OpenResult open() override;
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool load(int slot, const PcmData& pcm) override;
  void release(int slot) override;
  void play(int slot, bool loop) override;
  void stop(int slot) override;
  bool isPlaying(int slot) const override;
  void setVolume(int slot, int32_t hundredthsDb) override;
  void setFrequency(int slot, int32_t hz) override;
  void setMasterGain(float gain) override { masterGain = gain; }

  // A one-shot reaching its end.
  void finish(int slot) { at(slot).playing = false; }
  const Slot& slot(int slot) const { return slots_.at(std::size_t(slot)); }

 private:
  Slot& at(int slot) { return slots_.at(std::size_t(slot)); }
  bool open_ = false;
  std::array<Slot, kSlotCount + 1> slots_{};
};

}  // namespace kx::audio
