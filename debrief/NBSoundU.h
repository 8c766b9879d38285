#pragma once
// NBSoundU: the debriefing's sound slots on the platform audio. Nothing happens while SoundAn is
// off.
#include <cstdint>
#include <string>

namespace kx::audio {
class Audio;
}

namespace nb {

// The output the module plays through; the OpenAL one unless a test hands in another
// (nullptr: back to OpenAL, opened anew by InitialisiereSound).
void SetzeAudio(kx::audio::Audio* audio);
kx::audio::Audio* AktuellesAudio();

// Opens the sound output (StarteSound: only with SoundAn; no device means sound stays off).
void StarteSound();
void InitialisiereSound();
// Loads a WAV file into a slot (1..10); false when it cannot be read or loaded.
bool LadeWaveNB(int slot, const std::string& datei);
// Plays a file of the sound folder in a slot; frequency and volumes < 0 mean 22050 Hz and 100.
void SpieleSoundNB(const std::string& dateiname, int slot, int einmal, int frequenz, int lautstaerke1,
                   int lautstaerke2);
// The application's master gain from two percentages (the mean; the system mixer is not touched).
void SetzeGesamtlautstaerkeNB(int rechts, int links);
// Releases the slots and closes the output (program end).
void BeendeSound();

}  // namespace nb
