// Sound cost against a 60 fps frame, every looping slot playing at a high pitch:
//  - OpenAL Soft mixing one second of sound (a loopback device renders on demand);
//    "frame_percent" = mixing time per second of sound in percent (the same share of every frame);
//  - the frame's sound update (resume, flight sounds, vario, auxiliary engine) on that device;
//    "frame_percent" = update time per frame over 1/60 s, in percent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "DemoSounds.h"
#include "OpenAlAudio.h"
#include "SoundU.h"
#include "Variablen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMixRate = 44100;
constexpr double kFrameSeconds = 1.0 / 60.0;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Loops {
  const char* file;
  int slot;
};
constexpr Loops kLoops[] = {{"windnoise.wav", 1}, {"variodauer.wav", 2}, {"variobeep.wav", 3},
                            {"airbrake.wav", 4},  {"UC.wav", 5},         {"rollen.wav", 7},
                            {"motor.wav", 8},     {"Hilfsmotor.wav", 9}, {"knarren.wav", 10}};

// The demo sounds, written once per run.
const fs::path& soundFolder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("kx_audio_bench_" + std::to_string(::getpid()));
    std::string error;
    fs::create_directories(f);
    kx::demo::writeDemoSounds(f, error);
    return f;
  }();
  return folder;
}

// Every looping slot loaded and playing at 60000 Hz and full volume.
void startLoops(kx::audio::OpenAlAudio& audio) {
  SetzeVariablenZurueck();
  SetzeSoundZurueck();
  SoundAn = 1;
  SoundHoerbar = 1;
  Einziehfahrwerk = 1;
  useAudioOutput(&audio);
  StarteSound();
  for (const Loops& l : kLoops) {
    LadeSoundInSlot(l.slot, (soundFolder() / l.file).string());
    SetzeFrequenz(l.slot, 60000);
    SetzeLautstaerke(l.slot, 100);
    audio.play(l.slot, true);
    SoundSchleife[l.slot] = 1;
  }
}

void BM_MixOneSecond(benchmark::State& state) {
  kx::audio::OpenAlAudio audio(kMixRate);
  startLoops(audio);
  std::vector<int16_t> out(2 * kMixRate);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    audio.render(out.data(), kMixRate);
    benchmark::DoNotOptimize(out.data());
  }
  // Mixing one second of sound costs this share of every second, so of every frame.
  state.counters["frame_percent"] = 100.0 * seconds(start) / double(state.iterations());
  GebeSoundsFrei();
  useAudioOutput(nullptr);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

void BM_FrameSoundUpdate(benchmark::State& state) {
  kx::audio::OpenAlAudio audio(kMixRate);
  startLoops(audio);
  FahrwerkAusgefahren = 1;
  BremsklappenMax = 0.04f;
  Bremsklappen = 0.02f;
  Lastgrenze = 5.3f;
  Lastvielfaches = 3.5f;
  Cockpitansicht = 0;
  KameraEntfernung = 30;
  Motordrehzahl = 2000;
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++frame;
    Bildzaehler = frame;
    Fahrt = 30.0f + float(frame % 40);  // always past the wind's 0.5 m/s threshold
    Schiebewinkel = 0.05f;
    EnergievarioMittel = (frame % 2) ? 2.0f : -2.0f;  // the tones swap every frame
    Motortonhoehe = float(frame % 500);
    SetzeSoundsFort();
    UpdateFlightSounds();
    UpdateVarioTone();
    SetzeHilfsmotorKlang();
  }
  state.counters["frame_percent"] =
      100.0 * seconds(start) / double(state.iterations()) / kFrameSeconds;
  GebeSoundsFrei();
  useAudioOutput(nullptr);
}
BENCHMARK(BM_FrameSoundUpdate);

}  // namespace
