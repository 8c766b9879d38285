#pragma once
// Sound slots: eleven sources, each playing one buffer of PCM samples.
//
// Volumes are given in hundredths of a decibel (0 = full, negative = quieter) and frequencies in
// Hz of playback rate; a frequency equal to the buffer's own sample rate plays it unchanged.
// A closed output (no device) accepts every call and does nothing: sound is off, not an error.
#include <cstdint>
#include <memory>

#include "Wav.h"

namespace kx::audio {

inline constexpr int kSlotCount = 11;  // slots 1..11

enum class OpenResult {
  Ok,
  NoDevice,   // no output device could be opened
  NoContext,  // the device gave no mixing context
  NoSources,  // the slots' sources could not be made
};

class Audio {
 public:
  virtual ~Audio() = default;

  virtual OpenResult open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Replaces the slot's buffer by `pcm` (stopping the slot). False when no buffer could be made;
  // the slot is then silent.
  virtual bool load(int slot, const PcmData& pcm) = 0;
  // Stops the slot and frees its buffer.
  virtual void release(int slot) = 0;

  // Plays from where the slot stands (the start of a fresh buffer, or where stop() left it);
  // a slot already playing goes on undisturbed and only takes the new looping choice.
  virtual void play(int slot, bool loop) = 0;
  // Halts the slot and keeps its position.
  virtual void stop(int slot) = 0;
  virtual bool isPlaying(int slot) const = 0;

  virtual void setVolume(int slot, int32_t hundredthsDb) = 0;
  virtual void setFrequency(int slot, int32_t hz) = 0;
  // The application's own master gain (linear, 0..1); the system mixer is never touched.
  virtual void setMasterGain(float gain) = 0;
};

// 10^(mB / 2000): the linear gain of a level in hundredths of a decibel, at most 1.
float gainFromHundredthsDb(int32_t hundredthsDb);
// Playback rate over the buffer's own rate; 1 when the buffer's rate is unknown.
float pitchFor(int32_t hz, uint32_t sampleRate);

// The OpenAL Soft output on the default device.
std::unique_ptr<Audio> makeOpenAlAudio();

}  // namespace kx::audio
