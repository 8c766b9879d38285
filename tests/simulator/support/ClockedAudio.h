#pragma once
// The fake audio output whose one-shots end when their length has passed on a test's fake clock.
#include <array>
#include <cstddef>
#include <cstdint>

#include "FakeAudio.h"
#include "FakeServices.h"

namespace kxtest {

class ClockedAudio final : public kx::audio::FakeAudio {
 public:
  explicit ClockedAudio(const FakeClock& clock) : clock_(clock) {}
  void play(int slot, bool loop) override {
    if (!FakeAudio::isPlaying(slot)) start_.at(static_cast<std::size_t>(slot)) = clock_.now;
    FakeAudio::play(slot, loop);
  }
  bool isPlaying(int slot) const override {
    if (!FakeAudio::isPlaying(slot)) return false;
    const Slot& s = this->slot(slot);
    if (s.looping || s.sampleRate == 0) return true;
    const double dauerUs = static_cast<double>(s.bytes) / 2 / s.sampleRate * 1e6;  // 16-bit mono
    return static_cast<double>(clock_.now - start_.at(static_cast<std::size_t>(slot))) < dauerUs;
  }

 private:
  const FakeClock& clock_;
  std::array<int64_t, kx::audio::kSlotCount + 1> start_{};
};

}  // namespace kxtest
