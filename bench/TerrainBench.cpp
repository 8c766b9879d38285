// Reading a full-size heights.txh and looking up terrain heights, each next to a baseline
// measured in the same run: reading the file's bytes, and reading one grid value.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "AtomicWrite.h"
#include "DemoLandscape.h"
#include "Landschafttools.h"

namespace {

namespace fs = std::filesystem;

// The demo height file is written once, on the first call, by the static initializer. Every
// benchmark then reads that same path.
const fs::path& heightFile() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "kestrix_terrain_bench_heights.txh";
    std::ofstream(p, std::ios::binary) << kx::demo::demoHeightFile();
    return p;
  }();
  return path;
}

// Sets the landscape bounds, then reads the grid. It throws on a read failure, so the benchmark
// stops before timing a grid that was never loaded.
void loadDemoGrid() {
  std::string fehler;
  SetzeLandschaftsgrenzen(0.0f, static_cast<float>(kx::demo::kLandscapeWidth), 0.0f,
                          static_cast<float>(kx::demo::kLandscapeHeight));
  if (!LeseHoehengitter(heightFile(), fehler)) throw std::runtime_error(fehler);
}

// The baseline: only the file's bytes, into a string reused across iterations. Bytes per iteration
// use the same file size as BM_LeseHoehengitter, so the two throughputs compare directly.
void BM_ReadFileBytes(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) {
    kx::files::readFile(heightFile(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(heightFile())));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_LeseHoehengitter(benchmark::State& state) {
  std::string fehler;
  for (auto _ : state) {
    if (!LeseHoehengitter(heightFile(), fehler)) state.SkipWithError(fehler.c_str());
    // Keeps the grid written by each read from being optimised away.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(heightFile())));
}
BENCHMARK(BM_LeseHoehengitter)->Unit(benchmark::kMillisecond);

// Pseudo-random points over the landscape (a fixed sequence, the same for both lookups).
struct Points {
  uint32_t seed = 12345;
  float next(float range) {
    // Linear congruential step modulo 2^32.
    seed = seed * 134775813u + 1u;
    // The top 24 bits divided by 2^24 give a value in [0, 1), scaled to range. For example, seed
    // >> 8 = 8388608 gives 0.5 * range.
    return static_cast<float>(seed >> 8) / 16777216.0f * range;
  }
};

void BM_GridValue(benchmark::State& state) {
  // Loaded before the timed loop, so only the lookups are measured.
  loadDemoGrid();
  Points p;
  for (auto _ : state) {
    // Draws indices 0 to 255 shifted by kGitterrand, with i and j taken from consecutive draws.
    const auto i = static_cast<int>(p.next(256.0f)) + kGitterrand;
    const auto j = static_cast<int>(p.next(256.0f)) + kGitterrand;
    benchmark::DoNotOptimize(Hoehengitter[i][j]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GridValue);

void BM_GelaendeHoehe(benchmark::State& state) {
  loadDemoGrid();
  Points p;
  // Coordinates span the whole landscape, through the interpolated lookup instead of a single grid
  // read.
  const auto w = static_cast<float>(kx::demo::kLandscapeWidth);
  const auto h = static_cast<float>(kx::demo::kLandscapeHeight);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GelaendeHoehe(p.next(w), p.next(h)));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GelaendeHoehe);

}  // namespace
