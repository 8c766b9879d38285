// The stall a pilot sees under the loading message when a ground-texture block changes: an LR
// block (four 1024 x 1024 JPEG decodes, the cut, 25 texture uploads) and an HR block (four
// 512 x 512 decodes, 25 uploads), on the demo landscape's pictures. Built once per texture path:
// bench_groundtex_kit (the kit's software renderer of Kestrix_Soft and its OpenGL renderer of
// Kestrix_D3D) and bench_groundtex_gl (Kestrix_GL's own textures); OpenGL runs off-screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "Kit3DGLContext.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Variablen.h"
#ifdef KX_BENCH_GL_BUILD
#include "GLBodentexturen.h"
#else
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
#endif

namespace {

namespace fs = std::filesystem;

// The demo installation, generated once, with its tile indexes read.
bool prepare(std::string& error) {
  static bool ready = false;
  if (ready) return true;
  const fs::path root = fs::temp_directory_path() / ("kestrix_groundtex_bench_" + std::to_string(getpid()));
  if (!kx::demo::generateDemoInstallation(root, error)) return false;
  kx::files::setInstallationRoot(root);
  SetzeVariablenZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  Landschaftsname = kx::demo::kLandscapeName;
  BaueDatenpfade();
  if (!LeseHoehenKopf(error) || !LeseLRKachelindex(error) || !LeseHRKachelindex(error)) return false;
  AugeX = AugeY = 25000;
  WaehleLRKachel();
  WaehleHRKachel();
  ready = true;
  return true;
}

void lowRes(benchmark::State& state) {
  for (auto _ : state) kx::sim::backend::loadLowResTextures(LRKachelSpalte, LRKachelZeile);
}

void hiRes(benchmark::State& state) {
  for (auto _ : state) kx::sim::backend::loadHiResTextures(HRKachelSpalte, HRKachelZeile);
}

// Runs `body` with the texture path ready; `useGL` opens an off-screen context first.
template <typename Body>
void run(benchmark::State& state, bool useGL, Body body) {
  std::string error;
  if (!prepare(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::unique_ptr<kx::kit::test::GLContext> context;
  if (useGL) {
    context = std::make_unique<kx::kit::test::GLContext>(64, 64);
    if (!context->ok()) {
      state.SkipWithError("no OpenGL context");
      return;
    }
  }
#ifndef KX_BENCH_GL_BUILD
  std::vector<uint32_t> page(64 * 64);
  std::unique_ptr<kx::kit::Renderer3D> renderer;
  if (useGL) {
    renderer = std::make_unique<kx::kit::OpenGLRenderer3D>(&kx::kit::test::GLContext::load, 64, 64);
  } else {
    auto soft = std::make_unique<kx::kit::SoftwareRenderer3D>();
    soft->setTarget({page.data(), 64, 64, 64});
    renderer = std::move(soft);
  }
  kx::kit::setRenderer3D(renderer.get());
  ErzeugeTexturHandles();
#endif
  body(state);
#ifndef KX_BENCH_GL_BUILD
  kx::kit::setRenderer3D(nullptr);
#else
  SetzeGLBodentexturenZurueck();
#endif
}

#ifdef KX_BENCH_GL_BUILD
void BM_LRBlock_Kestrix_GL(benchmark::State& s) { run(s, true, lowRes); }
void BM_HRBlock_Kestrix_GL(benchmark::State& s) { run(s, true, hiRes); }
BENCHMARK(BM_LRBlock_Kestrix_GL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HRBlock_Kestrix_GL)->Unit(benchmark::kMillisecond)->UseRealTime();
#else
void BM_LRBlock_Kestrix_Soft(benchmark::State& s) { run(s, false, lowRes); }
void BM_HRBlock_Kestrix_Soft(benchmark::State& s) { run(s, false, hiRes); }
void BM_LRBlock_Kestrix_D3D(benchmark::State& s) { run(s, true, lowRes); }
void BM_HRBlock_Kestrix_D3D(benchmark::State& s) { run(s, true, hiRes); }
BENCHMARK(BM_LRBlock_Kestrix_Soft)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HRBlock_Kestrix_Soft)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LRBlock_Kestrix_D3D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HRBlock_Kestrix_D3D)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
