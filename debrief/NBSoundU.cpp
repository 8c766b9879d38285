/*
 * Drives ten numbered sound slots through one kx::audio output: the OpenAL one, made on first use,
 * or one handed in by SetzeAudio. InitialisiereSound opens it and records success in geoeffnet.
 * LadeWaveNB loads into a slot only while that flag is set, and BeendeSound releases and closes
 * only an output that was opened. Every entry point returns at once while SoundAn is off.
 */
#include "NBSoundU.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

#include "Audio.h"
#include "NBVariablen.h"
#include "Paths.h"
#include "Wav.h"

namespace nb {

namespace {

constexpr int kSlots = 10;

// Made lazily by audio() and kept until program end, so dropping a handed-in output with nullptr
// falls back to the same OpenAL object.
std::unique_ptr<kx::audio::Audio>& eigenesAudio() {
  static std::unique_ptr<kx::audio::Audio> a;
  return a;
}
kx::audio::Audio* fremdesAudio = nullptr;
bool geoeffnet = false;

kx::audio::Audio& audio() {
  if (fremdesAudio) return *fremdesAudio;
  if (!eigenesAudio()) eigenesAudio() = kx::audio::makeOpenAlAudio();
  return *eigenesAudio();
}

bool SlotGueltig(int slot) { return slot >= 1 && slot <= kSlots; }

}  // namespace

void SetzeAudio(kx::audio::Audio* a) {
  fremdesAudio = a;
  // A newly handed-in output is not open yet, so loads fail until InitialisiereSound runs again.
  geoeffnet = false;
}

kx::audio::Audio* AktuellesAudio() { return &audio(); }

void StarteSound() {
  if (!SoundAn) return;
  InitialisiereSound();
}

void InitialisiereSound() {
  if (!SoundAn) return;
  const kx::audio::OpenResult r = audio().open();
  geoeffnet = r == kx::audio::OpenResult::Ok;
  // No device is no error: the debriefing runs silent.
  if (!geoeffnet) std::cerr << "Nachbesprechung: no sound output, sound stays off\n";
}

bool LadeWaveNB(int slot, const std::string& datei) {
  if (!SoundAn || !SlotGueltig(slot)) return false;
  std::ifstream in(datei, std::ios::binary);
  if (!in) {
    std::cerr << "Nachbesprechung: " << datei << ": cannot be read\n";
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  kx::audio::PcmData pcm;
  const kx::audio::WavInfo info = kx::audio::parseWav(bytes.data(), bytes.size(), pcm);
  if (info.status != kx::audio::WavStatus::Ok) {
    std::cerr << "Nachbesprechung: " << datei << ": " << info.message() << '\n';
    return false;
  }
  // The file is still read and checked as WAV without an open output, so a bad file is reported;
  // only the load itself needs geoeffnet.
  return geoeffnet && audio().load(slot, pcm);
}

void SpieleSoundNB(const std::string& dateiname, int slot, int einmal, int frequenz, int lautstaerke1,
                   int lautstaerke2) {
  if (!SoundAn || !SlotGueltig(slot)) return;
  const std::filesystem::path datei = kx::files::resolve(dateiname, Pfade.Soundordner);
  if (!LadeWaveNB(slot, datei.string())) return;
  if (frequenz < 0) frequenz = 22050;
  if (lautstaerke1 < 0) lautstaerke1 = 100;
  if (lautstaerke2 < 0) lautstaerke2 = 100;
  audio().setFrequency(slot, std::clamp(frequenz, 1, 65000));
  // Mean of both, rounded, e.g. 80 and 40 give 60, mapped to 60 * 50 - 5000 = -2000; 100 or more
  // gives 0, and 0 or less gives -9200.
  const int lautstaerke = static_cast<int>(std::nearbyint((lautstaerke1 + lautstaerke2) / 2.0));
  audio().setVolume(slot, lautstaerke <= 0 ? -9200 : std::min(lautstaerke, 100) * 50 - 5000);
  audio().play(slot, einmal == 0);
}

void SetzeGesamtlautstaerkeNB(int rechts, int links) {
  if (!SoundAn) return;
  // E.g. 80 and 40 give a gain of 0.6; a mean outside 0..100 is clamped.
  const double prozent = std::clamp((rechts + links) / 2.0, 0.0, 100.0);
  audio().setMasterGain(static_cast<float>(prozent / 100.0));
}

void BeendeSound() {
  if (!SoundAn || !geoeffnet) return;
  for (int slot = 1; slot <= kSlots; ++slot) audio().release(slot);
  audio().close();
  geoeffnet = false;
}

}  // namespace nb
