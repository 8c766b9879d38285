/*
 * Test double that records, for each slot, what an open output was told and plays nothing; calls
 * made while closed change nothing and count nothing, and open() opens only when openResult is Ok.
 */
#include "FakeAudio.h"

namespace kx::audio {

OpenResult FakeAudio::open() {
  open_ = openResult == OpenResult::Ok;
  return openResult;
}

bool FakeAudio::load(int slot, const PcmData& pcm) {
  if (!open_) return false;
  Slot& s = at(slot);
  const int loads = s.loads;
  const int plays = s.plays;
  const int stops = s.stops;
  // A new load resets the slot's state but carries its call counters on; an empty buffer still
  // counts as a load.
  s = Slot{};
  s.loads = loads + 1;
  s.plays = plays;
  s.stops = stops;
  if (pcm.frames() == 0) return false;
  s.loaded = true;
  s.bytes = pcm.samples.size();
  s.sampleRate = pcm.sampleRate;
  return true;
}

void FakeAudio::release(int slot) {
  if (!open_) return;
  Slot& s = at(slot);
  s.loaded = false;
  s.playing = false;
}

void FakeAudio::play(int slot, bool loop) {
  if (!open_) return;
  Slot& s = at(slot);
  // Counted even when no buffer is loaded.
  ++s.plays;
  if (!s.loaded) return;
  s.playing = true;
  s.looping = loop;
}

void FakeAudio::stop(int slot) {
  if (!open_) return;
  Slot& s = at(slot);
  ++s.stops;
  s.playing = false;
}

bool FakeAudio::isPlaying(int slot) const { return open_ && slots_.at(std::size_t(slot)).playing; }

void FakeAudio::setVolume(int slot, int32_t hundredthsDb) {
  if (open_) at(slot).hundredthsDb = hundredthsDb;
}

void FakeAudio::setFrequency(int slot, int32_t hz) {
  if (open_) at(slot).hz = hz;
}

}  // namespace kx::audio
