// The debriefing's barogram: drawing the chart of a full track (30000 samples, re-read from its
// file as the page does), the read-out redrawn on a pointer move and one replay step, each also as
// a ratio to their baseline measured in the same run: copying one 800 x 600 buffer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "Buffer.h"
#include "Flugwegdatei.h"
#include "NBBarograph.h"
#include "NBWegplot.h"
#include "NBVariablen.h"
#include "NBgrafik.h"
#include "NBstrings.h"

namespace {
namespace fs = std::filesystem;

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path dir = fs::temp_directory_path() / ("kx_debrief_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<FlugwegpunktTyp> track;
  for (int i = 0; i < kx::flightfiles::kMaxFlugwegpunkte; ++i) {
    const float f = static_cast<float>(i);
    track.push_back({43200 + 2 * f, 51.5f, 9.2f, 900 + 400 * std::sin(f / 300), -30, 2.5f, 185.5f, 29.5f,
                     -0.8f, 0.4f, 250 + 50 * std::sin(f / 90), 0});
  }
  kx::flightfiles::writeTrackFile(dir / "flightpath.trs", track, {});
  nb::Pfade.Flugwegdatei = dir / "flightpath.trs";
  nb::Sprache = 2;
  nb::Einheitenfaktoren = {1, 1, 1, 1};
  nb::InitStringTable();
  nb::InitialisiereGrafikNB(16);
  nb::LoadFonts();
  nb::NeuerBarographpuffer();
  nb::DrawBarogram();
  fs::remove_all(dir);
}

// Seconds for one copy of an 800 x 600 buffer, measured once per run.
double kopierzeit() {
  static double sekunden = 0;
  if (sekunden > 0) return sekunden;
  const kx::kit::Buffer& from = *kx::kit::bufferByHandle(nb::Barographpuffer);
  kx::kit::Buffer& to = *kx::kit::bufferByHandle(nb::Bildschirmpuffer);
  constexpr int kMal = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMal; ++i) {
    kx::kit::copyRect(from, from.bounds(), to, 0, 599);
    benchmark::DoNotOptimize(to.pixels());
  }
  sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kMal;
  return sekunden;
}

// Runs `schritt` for the benchmark's iterations and reports the time of one as copies of an
// 800 x 600 buffer (counter "copies").
template <typename F>
void imVerhaeltnis(benchmark::State& state, F&& schritt) {
  const double kopie = kopierzeit();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) schritt();
  const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0 && kopie > 0) {
    state.counters["copies"] = sekunden / static_cast<double>(state.iterations()) / kopie;
  }
}

void BM_CopyScreenBuffer(benchmark::State& state) {
  prepare();
  const kx::kit::Buffer& from = *kx::kit::bufferByHandle(nb::Barographpuffer);
  kx::kit::Buffer& to = *kx::kit::bufferByHandle(nb::Bildschirmpuffer);
  for (auto _ : state) {
    kx::kit::copyRect(from, from.bounds(), to, 0, 599);
    benchmark::DoNotOptimize(to.pixels());
  }
}
BENCHMARK(BM_CopyScreenBuffer);

void BM_DrawBarogram30000(benchmark::State& state) {
  prepare();
  const fs::path file = nb::Pfade.Flugwegdatei;
  // DrawBarogram re-reads the track: keep the samples in memory and draw from them.
  nb::Pfade.Flugwegdatei.clear();
  imVerhaeltnis(state, [] { nb::DrawBarogram(); });
  nb::Pfade.Flugwegdatei = file;
}
BENCHMARK(BM_DrawBarogram30000)->Unit(benchmark::kMillisecond);

void BM_ShowBarogramValues(benchmark::State& state) {
  prepare();
  int column = 3;
  imVerhaeltnis(state, [&] {
    nb::ShowBarogramValues(column);
    column = column >= 796 ? 3 : column + 7;
  });
}
BENCHMARK(BM_ShowBarogramValues);

// One replay step (dot, window copy, arrow, frame, paste) on a map of 2000 x 2000.
void BM_ReplayStep(benchmark::State& state) {
  prepare();
  nb::KartenBreite = nb::KartenHoehe = 2000;
  nb::Kartengrenzen = {0, 60000, 0, 60000};
  nb::LandschaftUrsprung = {9.2, 51.5};
  nb::KartenPuffer = kx::kit::allocateBuffer(2000, 2000);
  nb::Spurpuffer = kx::kit::allocateBuffer(2000, 2000);
  const auto file = nb::Pfade.Flugwegdatei;
  nb::Pfade.Flugwegdatei.clear();  // the steps draw from the samples in memory
  nb::BeginneWiedergabe();
  int i = 1;
  imVerhaeltnis(state, [&] {
    nb::WiedergabeSchritt(i);
    i = i + 1 < nb::Flugwegpunkte ? i + 1 : 1;
  });
  nb::Pfade.Flugwegdatei = file;
  nb::GibKartenpufferFrei();
}
BENCHMARK(BM_ReplayStep);

}  // namespace
