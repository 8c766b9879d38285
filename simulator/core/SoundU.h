#pragma once
// The simulator's sound: eleven slots, each one looping or one-shot sound, whose frequency and
// volume follow the flight every frame.
//
// Volumes are percent (0..100), frequencies Hz of playback rate (22050 plays the sound files
// unchanged); -1 as an argument means the default (volume 100, frequency 22050).
// With SoundAn != 1 nothing here touches the audio output.
#include <cstdint>
#include <string>

namespace kx::audio {
class Audio;
}

inline constexpr int32_t kSoundSlots = 11;
inline constexpr int32_t Rollgeraeuschslot = 7;  // ground roll, turn-point warning, buffet noise

extern uint8_t SoundSpielt[kSoundSlots + 1];    // [1..11] the slot holds a loaded sound (playing or paused)
extern uint8_t SoundSchleife[kSoundSlots + 1];  // [1..11] the slot was started looping
extern int32_t Variolautstaerke;                // vario tones' volume, 0..100 (low 16 bits used)
extern int32_t SteigtonAktiv;                   // 1: the climb tone, not the sink tone, sounds
extern uint8_t VarioTonAn;                      // vario tone switched on
extern float GeraeuschFahrt;                    // airspeed the wind noise was last set for, m/s

// The output the routines drive: the program's own OpenAL output unless a test put another in its
// place (nullptr: back to OpenAL). The output is not owned.
void useAudioOutput(kx::audio::Audio* output);
// Start values of this unit (also set at program start).
void SetzeSoundZurueck();

// Opens the output; a failure is reported and the program goes on without sound.
void StarteSound();
void LadeSounds();
// Loads a WAV file (Windows path) into the slot and marks the slot loaded. A file that cannot be
// opened throws std::runtime_error naming it.
void LadeSoundInSlot(int32_t slot, const std::string& pfad);
// Replaces the slot's buffer by the file's samples; false (slot silent) when the file holds no
// playable PCM or no buffer could be made.
bool LoadWaveIntoSlot(int32_t slot, const std::string& pfad);
// Plays the sound folder's file `datei` on a fresh buffer: einmal != 0 one-shot, 0 looping. A file
// that cannot be opened is reported once and leaves the slot silent.
void SpieleSound(const std::string& datei, int32_t slot, int32_t einmal, int32_t lautstaerke1,
                 int32_t lautstaerke2, int32_t frequenz);
void StoppeSound(int32_t slot);
void StelleSoundEin(int32_t slot, int32_t frequenz, int32_t lautstaerke);
bool SoundFertig(int32_t slot);
void SetzeLautstaerke(int32_t slot, int32_t lautstaerke);
void SetzeFrequenz(int32_t slot, int32_t frequenz);
void SetzeSinkton(int32_t frequenz, int32_t lautstaerke);
void SetzeSteigton(int32_t frequenz, int32_t lautstaerke);
void StarteSoundSchleifen();
void UpdateFlightSounds();
void UpdateVarioTone();
void SetzeHilfsmotorKlang();
// Slot 8, the tow plane's engine: louder as it comes nearer the eye, off beyond 260 m; only while
// on tow or at an aerotow airfield.
void AktualisiereSchleppSound();
void StoppeAlleSounds();
void PausiereSounds();
void SetzeSoundsFort();
// The application's master volume, right and left 0..100 (their mean is used); 0 while muted.
void SetzeGesamtlautstaerke(int32_t rechts, int32_t links);
// End of a run: stops every slot and frees the loaded sounds.
void GebeSoundsFrei();

// The attenuation rule of every setter that takes a volume: outside the cockpit view the volume
// falls by KameraEntfernung / 4 (not below 0); 0 while muted.
int32_t attenuatedVolume(double volume);
