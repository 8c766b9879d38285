// Textured, depth-tested triangles per second at 1024 x 768: the software back-end against the
// OpenGL back-end (Mesa llvmpipe off-screen) on the same triangles, and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DScene.h"
#include "Kit3DSoftware.h"

namespace {

using namespace kx::kit;
constexpr int W = 1024, H = 768;
constexpr int kTriangles = 2000;

// Deterministic triangles of about 40 x 40 pixels spread over the view at depths 20..220 m.
std::vector<TexPoint3> makeTriangles() {
  // The same fixed seed gives every call the same triangles, so both back-ends draw identical
  // work.
  std::vector<TexPoint3> v;
  uint32_t seed = 12345;
  // A linear congruential step modulo 2^32 (unsigned wrap-around). Its top 24 bits divided by 2^24
  // give a value in [0, 1).
  auto next = [&] { seed = seed * 134775813u + 1u; return (seed >> 8) / double(1 << 24); };
  for (int i = 0; i < kTriangles; ++i) {
    // z lies in 20..220, with x spread over ±0.9 z and y over ±0.65 z, so the spread grows with
    // depth.
    const double z = 20 + 200 * next();
    const double x = (next() - 0.5) * 1.8 * z, y = (next() - 0.5) * 1.3 * z;
    // 0.93 is the value later passed to setView. At z = 100 this gives s = 4000 / 476.16 ≈ 8.4.
    const double s = z * 40.0 / (0.93 * W / 2);  // 40 px at this depth
    // Each triangle's vertices lie 1 and 2 deeper than its first, and their texture coordinates
    // use the corners 0 and 255 of the 256 x 256 texture.
    v.push_back({x, y, z, 0, 0});
    v.push_back({x + s, y, z + 1, 255, 0});
    v.push_back({x, y - s, z + 2, 0, 255});
  }
  return v;
}

// Totals are summed over every iteration the library runs, including its trial runs. perSecond
// gives 0 until some time has been recorded.
struct Rate {
  double triangles = 0, seconds = 0;
  double perSecond() const { return seconds > 0 ? triangles / seconds : 0; }
};
// The benchmarks fill these globals, and main reads them after all runs have finished.
Rate softwareRate, openGLRate;

void drawFrame(Renderer3D& r, const std::vector<TexPoint3>& tris, TextureHandle texture) {
  r.clearDepth();
  r.setRenderState(13);
  r.selectTexture(texture);
  for (size_t i = 0; i < tris.size(); i += 3) r.drawTexturedPolygon(&tris[i], 3);
}

void BM_Software(benchmark::State& state) {
  const auto tris = makeTriangles();
  const auto texels = test::checker(256, 256, 16, 0x406020, 0x80A040);
  std::vector<uint32_t> pixels(W * H, 0);
  SoftwareRenderer3D r;
  r.setTarget({pixels.data(), W, H, W});
  r.setView({0, W - 1, 0, H - 1}, 0.93);
  r.setDepthRange(1, 15000);
  const TextureHandle t = r.createTexture(texels.data(), 256, 256, std::nullopt);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    drawFrame(r, tris, t);
    benchmark::DoNotOptimize(pixels.data());
    // A separate wall-clock total is kept because main needs the sums of both back-ends to form
    // the ratio.
    softwareRate.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    softwareRate.triangles += kTriangles;
  }
  // kIsRate divides by elapsed time, which is wall time here because of UseRealTime.
  state.counters["triangles/s"] = benchmark::Counter(double(kTriangles) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_OpenGL(benchmark::State& state) {
  test::GLContext context(W, H);
  // Without a context the benchmark is skipped, openGLRate stays zero, and main prints no summary.
  if (!context.ok()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const auto tris = makeTriangles();
  const auto texels = test::checker(256, 256, 16, 0x406020, 0x80A040);
  OpenGLRenderer3D r(&test::GLContext::load, W, H);
  r.setView({0, W - 1, 0, H - 1}, 0.93);
  r.setDepthRange(1, 15000);
  const TextureHandle t = r.createTexture(texels.data(), 256, 256, std::nullopt);
  uint32_t probe = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    drawFrame(r, tris, t);
    r.readBack({&probe, 1, 1, 1});  // waits until the frame is drawn
    openGLRate.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    openGLRate.triangles += kTriangles;
  }
  state.counters["triangles/s"] = benchmark::Counter(double(kTriangles) * state.iterations(), benchmark::Counter::kIsRate);
}

// Wall-clock time matters here because llvmpipe draws on its own threads, which this thread's CPU
// time would not count.
BENCHMARK(BM_Software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// A main of its own, rather than the library's default, so the summary can be printed after every
// benchmark has run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The summary needs both rates; if a filter or a missing context leaves one at zero, nothing is
  // printed and no division by zero occurs.
  if (softwareRate.perSecond() > 0 && openGLRate.perSecond() > 0) {
    std::printf("textured depth-tested triangles/s at %d x %d: software %.0f, OpenGL %.0f, software/OpenGL %.3f\n",
                W, H, softwareRate.perSecond(), openGLRate.perSecond(),
                softwareRate.perSecond() / openGLRate.perSecond());
  }
  return 0;
}
