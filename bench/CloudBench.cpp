// Thermals and clouds: building the visible-thermal list at start-up and one sub-step of the
// thermal and list updates for a full table of 3550 thermals on a large synthetic landscape, and
// drawing a sky of 100 clouds at 1024 x 768 with the software and the OpenGL back-end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

constexpr int W = 1024, H = 768;

// 200 x 180 km of flat class-2 land at strength 10 at 13:00: the table's 3550 thermals.
void fullTable() {
  SetzeVariablenZurueck();
  SetzeLandschafttoolsZurueck();
  SetzeTransformationenZurueck();
  SetzeAufwindZurueck();
  SetzeWolkenZurueck();
  SetzeLandschaftsgrenzen(0, 200000, 0, 180000);
  for (auto& spalte : Thermikkarte)
    for (auto& k : spalte) k = 2;
  Thermikstaerke = 10;
  Startzeit = 46800;
  Simulationszeit = 46800;
  Wolkenbasis = WolkenbasisMax = 2000;
  WolkenbasisZeit = 55000;
  WindgeschwX = 3;
  Framerate = 30;
  Sichtweite[0] = 9000;
  Sichtweite[1] = 12000;
  FlugzeugX = AugeX = 100000;
  FlugzeugY = AugeY = 90000;
  FlugzeugZ = AugeZ = -1200;
  HoeheUeberGrund = -1200;
  RandSeed = 1;
  InitThermik();
  ErzeugeWolkenformen();
  ErzeugeThermik(kKeineThermik);
}

void BM_BaueWolkenliste(benchmark::State& state) {
  fullTable();
  for (auto _ : state) BaueWolkenliste();
  state.counters["thermals"] = AnzahlThermiken;
  state.counters["listed"] = AnzahlSichtbare;
}

void BM_ThermikTeilschritt(benchmark::State& state) {
  fullTable();
  BaueWolkenliste();
  for (auto _ : state) {
    AktualisiereThermik();
    AktualisiereWolkenliste();
    ++Bildzaehler;
  }
}

// 100 grown clouds ahead of the eye, 3 to 11 km away.
void sky(kx::kit::Renderer3D& r) {
  fullTable();
  r.setView({0, W - 1, 0, H - 1}, 0.93);
  r.setDepthRange(1, 15000);
  kx::kit::setRenderer3D(&r);
  ErzeugeWolkenTexturen();
  AnzahlThermiken = 100;
  for (int32_t i = 0; i < 100; ++i) {
    ThermikTyp& t = Thermiken[i];
    t.X = AugeX + 3000 + 80.0f * i;
    t.Y = AugeY + (i % 10 - 4.5f) * 600;
    t.Staerke = 3;
    t.Obergrenze = -Wolkenbasis;
    t.Steigzeit = Wolkenbasis / t.Staerke;
    t.Lebensfaktor = 6;
    t.Alter = 5 * t.Steigzeit;
    t.Klasse = 2;
    t.Wolkenform = i % kWolkenformen;
    t.Steigfront = -t.Staerke * t.Alter;
    t.Untergrenze = t.Steigzeit * t.Lebensfaktor * t.Staerke + t.Steigfront;
  }
  BaueWolkenliste();
}

void BM_ZeichneWolkenSoftware(benchmark::State& state) {
  std::vector<uint32_t> pixels(W * H, 0);
  kx::kit::SoftwareRenderer3D r;
  r.setTarget({pixels.data(), W, H, W});
  sky(r);
  for (auto _ : state) {
    r.clearDepth();
    ZeichneWolken();
    r.flush();  // the rasteriser's threads draw the queue here
    benchmark::DoNotOptimize(pixels.data());
  }
  kx::kit::setRenderer3D(nullptr);
}

void BM_ZeichneWolkenOpenGL(benchmark::State& state) {
  kx::kit::test::GLContext context(W, H);
  if (!context.ok()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  kx::kit::OpenGLRenderer3D r(&kx::kit::test::GLContext::load, W, H);
  sky(r);
  uint32_t probe = 0;
  for (auto _ : state) {
    r.clearDepth();
    ZeichneWolken();
    r.readBack({&probe, 1, 1, 1});  // waits until the frame is drawn
  }
  kx::kit::setRenderer3D(nullptr);
}

BENCHMARK(BM_BaueWolkenliste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThermikTeilschritt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZeichneWolkenSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZeichneWolkenOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
