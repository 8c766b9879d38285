#pragma once
// Shared set-up of the flight-model tests: the demo glider's tables, a glider trimmed in free
// flight, a fixed frame clock, and a sound folder whose files tell apart which one a slot played.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "FakeAudio.h"
#include "Variablen.h"

namespace kx::test {

// Resets the shared state, the aircraft data and the flight model, and loads the demo glider
// Kestrel15 as the demo installation writes it; the polar characteristics (stall speeds among
// them) come from BerechnePolarkennwerte at sea level, as at start-up.
void loadDemoGlider();
// The same for the demo motor glider Kestrel15E.
void loadDemoMotorGlider();

// The demo glider (loadDemoGlider) over flat ground at `gelaende` (m, up negative) across the demo
// landscape's extent: the landscape tools, the pending state, then each unit of `weitere`, the
// transformations and the ground contact reset; the landing sink limit set, no emergency field
// near, and the wheel 0.9 m below the reference point.
void loadDemoGliderOverFlatGround(float gelaende, std::initializer_list<void (*)()> weitere = {});

// A glider flying at `fahrt` m/s, 1000 m above flat ground, wings level, released, started,
// keyboard flying and the frame rate fixed at `framerate` (the flight-model clock stands still,
// so the measured rate falls back to it).
void setUpFreeFlight(float fahrt, float framerate);
// Aircraft model 0 with just its two wing tips (body frame, m): right, then left.
void setWingTips(const Punkt3D& rechts, const Punkt3D& links);

// The flight-model clock the tests drive (microseconds).
extern int64_t fakeClockMicroseconds;
int64_t fakeClock();

// A sound folder with every sound file of the simulator, each of a length of its own, played
// through a fake output. Sound is on while it lives.
class SoundFolder {
 public:
  SoundFolder();
  ~SoundFolder();
  SoundFolder(const SoundFolder&) = delete;
  SoundFolder& operator=(const SoundFolder&) = delete;

  // The file last loaded into the slot ("" when none).
  std::string fileIn(int slot) const;
  // A one-shot on the slot reaching its end.
  void finish(int slot);
  const kx::audio::FakeAudio& audio() const { return audio_; }

 private:
  kx::audio::FakeAudio audio_;
  std::filesystem::path folder_;
};

}  // namespace kx::test
