// The 2D kit at 1024 x 768: filling, copying, text and presentation (SDL offscreen driver unless
// SDL_VIDEODRIVER says otherwise).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Buffer.h"
#include "Draw.h"
#include "Fonts.h"
#include "Window.h"

namespace {

using namespace kx::kit;
constexpr int kW = 1024, kH = 768;

void BM_ClearBuffer(benchmark::State& state) {
  Buffer b(kW, kH);
  for (auto _ : state) {
    clear(b, rgb(170, 170, 170));
    benchmark::DoNotOptimize(b.pixels());
  }
  // Four bytes per pixel: one clear writes 1024 x 768 x 4 = 3,145,728 bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_ClearBuffer);

void BM_FillRect(benchmark::State& state) {
  Buffer b(kW, kH);
  for (auto _ : state) {
    fillRect(b, 0, 0, kW - 1, kH - 1, rgb(40, 40, 40));
    benchmark::DoNotOptimize(b.pixels());
  }
}
BENCHMARK(BM_FillRect);

void BM_CopyRect(benchmark::State& state) {
  // The source rectangle runs from 100 to 1123 and from 200 to 967, which is kW by kH values and
  // lies inside the 2048 x 2048 source.
  Buffer from(2048, 2048, rgb(1, 2, 3)), to(kW, kH);
  for (auto _ : state) {
    copyRect(from, {100, 100 + kW - 1, 200, 200 + kH - 1}, to, 0, kH - 1);
    benchmark::DoNotOptimize(to.pixels());
  }
}
BENCHMARK(BM_CopyRect);

void BM_ScaleBlock(benchmark::State& state) {
  Buffer shot(1600, 1200, rgb(90, 120, 200));
  // The block is read once before the loop, so only scaling 1600 x 1200 to 1024 x 768 is timed.
  const Block block = readBlock(shot, 0, 1199, 1600, 1200);
  for (auto _ : state) benchmark::DoNotOptimize(scaleBlock(block, kW, kH));
}
BENCHMARK(BM_ScaleBlock);

void BM_DrawText(benchmark::State& state) {
  Buffer b(kW, kH);
  auto font = Font::open("arial12");
  if (!font) {
    state.SkipWithError("arial12 not found");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    // The position moves each iteration: x = 37i mod 1024 and y = 20 + 53i mod 748, which keeps y
    // in 20..767. For i = 30 that gives x = 86 and y = 114.
    drawText(b, *font, (i * 37) % kW, 20 + (i * 53) % (kH - 20), rgb(255, (i * 7) & 255, 0), "NO !!!", AlignX::Centre);
    ++i;
  }
}
BENCHMARK(BM_DrawText);

void present(benchmark::State& state, kx::window::Presentation how) {
  // The last argument 0 keeps any SDL_VIDEODRIVER that is already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  kx::window::WindowOptions o;
  o.width = kW;
  o.height = kH;
  o.presentation = how;
  std::string error;
  auto w = kx::window::Window::open(o, &error);
  if (!w) {
    state.SkipWithError(error.c_str());
    return;
  }
  Buffer b(kW, kH, rgb(30, 60, 90));
  for (auto _ : state) {
    // One pixel changes per frame, so no two presents in a row show identical pixels.
    b.row(0)[0] += 1;
    w->present(b);
    // Handles the window's pending events between presents, as a frame loop would.
    kx::window::pumpEvents();
  }
}
void BM_PresentSoftware(benchmark::State& state) { present(state, kx::window::Presentation::Software); }
void BM_PresentOpenGL(benchmark::State& state) { present(state, kx::window::Presentation::OpenGL); }
BENCHMARK(BM_PresentSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
