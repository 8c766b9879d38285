// Video recording: what capturing and writing one frame of 1024 x 768 adds to a frame step, per
// codec (uncompressed DIB, Motion-JPEG) and per build (the kit builds read the page; Kestrix_GL
// reads the frame back from OpenGL first). The file starts again every 50 frames (untimed), so
// the disk holds at most one short recording.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <GL/gl.h>
#include <unistd.h>

#include "Avi.h"
#include "Buffer.h"
#include "GLBild.h"
#include "GLKontext.h"
#include "Variablen.h"
#include "Win_Verwaltung_Foto.h"

namespace {

constexpr int W = 1024, H = 768;

std::filesystem::path videoFile() {
  return std::filesystem::temp_directory_path() / ("kx_video_bench_" + std::to_string(::getpid()) + ".avi");
}

// A page of noise (the worst case for Motion-JPEG) and the recording's settings.
void setUp(int32_t codec) {
  SetzeVariablenZurueck();
  SetzeFotoZurueck();
  kx::kit::freeAllBuffers();
  Bildbreite = AviBreite = W;
  Bildhoehe = AviHoehe = H;
  AviBildrate = 25;
  AviKompression = 8000;
  AviGroesse = 2000;
  AviCodec = codec;
  Videodatei = videoFile().string();
  Bildschirmpuffer = kx::kit::allocateBuffer(W, H);
  kx::kit::Buffer& b = *kx::kit::bufferByHandle(Bildschirmpuffer);
  std::mt19937 rng(3);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) b.row(y)[x] = (x * 7 + y * 3) % 256 * 0x010101u ^ (rng() & 0x0F0F0F);
}

template <typename Capture>
void record(benchmark::State& state, Capture capture) {
  VideoaufnahmeLaeuft = 1;
  capture();  // opens the file
  int frames = 0;
  int64_t written = 0;
  for (auto _ : state) {
    capture();
    if (++frames % 50 == 0) {
      state.PauseTiming();
      written += Videobildzahl;
      BeendeVideoaufnahme();
      VideoaufnahmeLaeuft = 1;
      capture();
      state.ResumeTiming();
    }
  }
  // Every timed step must have written its frame.
  state.counters["written"] = static_cast<double>(written + Videobildzahl);
  BeendeVideoaufnahme();
  std::filesystem::remove(videoFile());
}

// The noise page in the OpenGL frame buffer, so that Kestrix_GL's read-back encodes the same
// picture as the kit builds.
void drawPageGL() {
  const kx::kit::Buffer& b = *kx::kit::bufferByHandle(Bildschirmpuffer);
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glRasterPos2f(-1, -1);
  glDrawPixels(W, H, GL_BGRA, GL_UNSIGNED_BYTE, b.pixels());
  glFinish();
}

void BM_VideoFrameKit(benchmark::State& state) {
  setUp(static_cast<int32_t>(state.range(0)));
  record(state, [] { NimmVideobildAuf(); });
}
BENCHMARK(BM_VideoFrameKit)->Arg(kx::kit::kAviUncompressed)->Arg(kx::kit::kAviMotionJpeg)->Unit(benchmark::kMillisecond);

void BM_VideoFrameGL(benchmark::State& state) {
  setUp(static_cast<int32_t>(state.range(0)));
  static bool opened = false;
  static std::string error;
  if (!opened) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetzeGLKontextZurueck();
    opened = InitialisiereOpenGL(error);
  }
  if (!opened) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  SetzeGLBildZurueck();
  drawPageGL();
  record(state, [] { NimmVideobildAufGL(); });
}
BENCHMARK(BM_VideoFrameGL)->Arg(kx::kit::kAviUncompressed)->Arg(kx::kit::kAviMotionJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
