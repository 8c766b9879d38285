// Reading a full track file (30000 samples, the recorder's capacity) next to its baseline measured
// in the same run: splitting the same bytes into lines without parsing them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Flugwegdatei.h"

namespace {

using namespace kx::flightfiles;

const std::string& fullTrack() {
  // The bytes are built on the first call only, so the formatting never falls inside a timed loop
  // and both benchmarks read the same file.
  static const std::string bytes = [] {
    Flugwegdatei t;
    for (int i = 0; i < kMaxFlugwegpunkte; ++i) {
      const float f = static_cast<float>(i);
      // Every field either stays fixed or moves a little per sample, so no two lines are alike;
      // sample 100, for example, starts 43400, 51.501, 9.202, 403.
      t.Punkte.push_back({43200 + 2 * f, 51.5f + f * 1e-5f, 9.2f + f * 2e-5f, 400 + f * 0.03f, -30,
                          2.5f, 185.5f, 29.5f, -0.8f, 0.4f, 250, 0});
    }
    t.Zusammenfassung = {10800, 90000, 30};
    return formatTrackFile(t);
  }();
  return bytes;
}

void BM_SplitTrackIntoLines(benchmark::State& state) {
  const std::string_view bytes = fullTrack();
  for (auto _ : state) {
    int64_t lines = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
      const size_t end = bytes.find('\n', pos);
      // When no newline is left, a length of npos takes the rest, so a last line without a newline
      // still counts, while a trailing newline adds no empty line.
      std::string_view line = bytes.substr(pos, end == std::string_view::npos ? end : end - pos);
      benchmark::DoNotOptimize(line.data());
      ++lines;
      pos = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    benchmark::DoNotOptimize(lines);
  }
  // Both benchmarks count iterations times the same file size, so their throughputs compare
  // directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_SplitTrackIntoLines)->Unit(benchmark::kMicrosecond);

void BM_ParseTrackFile(benchmark::State& state) {
  const std::string& bytes = fullTrack();
  // Declared once outside the loop, so building the object is not timed.
  Flugwegdatei t;
  for (auto _ : state) {
    const ReadReport r = parseTrackFile(bytes, "flightpath.trs", t);
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    // Makes the writes into t count as observed, so the parse cannot be dropped as unused.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseTrackFile)->Unit(benchmark::kMicrosecond);

}  // namespace
