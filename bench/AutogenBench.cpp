// Frames per second of the scene (sky, far and near terrain with the generated scenery) at
// 1024 x 768 over the densest village of the demo landscape, the eye 1000 m west of it and 300 m
// or 1500 m above the ground, with the generated scenery on and off. Measured for Kestrix_Soft
// (the kit's rasteriser), Kestrix_D3D (the kit's OpenGL path) and Kestrix_GL (its own OpenGL
// drawing, program bench_autogen_gl), each in a child process of its own.
//
//   bench_autogen            all of it
//   bench_autogen soft|d3d   one build (the child processes); bench_autogen_gl gl for Kestrix_GL
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Autogen.h"
#include "Autogen_Zeichnen.h"
#include "BenchDemo.h"
#include "Bodentexturen.h"
#include "DemoAutogen.h"
#include "DemoInstallation.h"
#include "Gelaende.h"
#include "Himmel.h"
#ifdef KX_BENCH_GL_BUILD
#include <GL/gl.h>

#include "AC.h"
#include "GLBodentexturen.h"
#include "GLHimmel.h"
#include "GLKontext.h"
#include "GLLandschaft.h"
#else
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
#endif
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Paths.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

constexpr int kBreite = 1024, kHoehe = 768;
constexpr int kBilder = 60;
constexpr float kHoehen[2] = {300.0f, 1500.0f};
float gDorfX, gDorfY;

double ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

bool dorf(int32_t m) {
  for (int v : kx::demo::kVillageModels)
    if (m == v) return true;
  return false;
}

bool lade(const fs::path& root) {
  if (!LadeBenchLandschaft(root)) return false;
  ErzeugeAutoGenObjekte();
  OrdnePatchesZu();
  LadeBodenflaechenModelle();
  SetzeSichtweiten();
  SetzeHimmelsfarben();
  HRTexturenAn = 1;
  // The densest village: the cell with the most village cells around it.
  int32_t bestC = 0, bestR = 0, best = -1;
  for (int32_t r = 10; r < 246; ++r)
    for (int32_t c = 10; c < 246; ++c) {
      int n = 0;
      for (int dr = -3; dr <= 3; ++dr)
        for (int dc = -3; dc <= 3; ++dc) n += dorf(AutoGenZellen[c + dc][r + dr].Modell);
      if (n > best) {
        best = n;
        bestC = c;
        bestR = r;
      }
    }
  gDorfX = static_cast<float>(Landschaftsgrenzen.xmin + (bestC + 0.5) * kZellbreite);
  gDorfY = static_cast<float>(Landschaftsgrenzen.ymin + (bestR + 0.5) * kZellhoehe);
  return true;
}

// The eye 1000 m west of the village and h above the ground, looking at it.
void Auge(float h) {
  AugeX = gDorfX - 1000.0f;
  AugeY = gDorfY;
  AugeZ = GelaendeHoehe(AugeX, AugeY) - h;
  Augenhoehe = HoeheUeberGrund = -h;
  Cockpitansicht = 0;
  KameraAzimut = 0.0f;
  KameraElevation = -std::atan(h / 1000.0f);
  Blickkurs = 90.0f;
  Drehmatrizen();
}

// The four cases in the order 300 m on, 300 m off, 1500 m on, 1500 m off, each after a first
// frame that makes the instances and loads the textures.
template <class Bild>
void Faelle(Bild bild) {
  const int32_t modelle = AnzahlAutoGenModelle;
  for (float h : kHoehen) {
    for (bool an : {true, false}) {
      AnzahlAutoGenModelle = an ? modelle : 0;
      Auge(h);
      bild();
      const auto a = Uhr::now();
      for (int n = 0; n < kBilder; ++n) {
        bild();
        ++Bildzaehler;
      }
      std::printf("%.2f\n", kBilder * 1000.0 / ms(a, Uhr::now()));
    }
  }
  AnzahlAutoGenModelle = modelle;
}

#ifdef KX_BENCH_GL_BUILD
int Einzeln(const std::string&, const fs::path& root) {
  if (!lade(root)) return 1;
  Bildbreite = kBreite;
  Bildhoehe = kHoehe;
  SetzeDunstfarbeGL();
  SetzeFernfarbeGL();
  std::string fehler;
  if (!InitialisiereOpenGL(fehler)) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return 1;
  }
  HRTexturenAn = 0;  // this build starts a flight with the hi-res textures off
  AutoGenInstanzenGrenze = kAutoGenInstanzenRaum;
  Bildwinkel = 45.0f;
  Bildseitenverhaeltnis = static_cast<float>(kBreite) / kHoehe;
  Auge(kHoehen[0]);
  BaueNahgitter();
  BerechneZellabstaende();
  WaehleLRKachel();
  BaueGrobgitter();
  LadeLRTexturenGL(LRKachelSpalte, LRKachelZeile);
  LadeHimmelTexturenGL();
  LadeSonnenTexturGL();
  Faelle([] {
    glViewport(0, 0, kBreite, kHoehe);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    SetzeProjektionGL(5000, 2000000);
    ZeichneHimmelGL();
    ZeichneGrobgelaendeGL();
    SetzeProjektionGL(0.5f, 15000);
    glEnable(GL_DEPTH_TEST);
    ZeichneNahgelaendeGL();
    glFinish();
  });
  BeendeOpenGL();
  return 0;
}
#else
void Szene(kx::kit::Renderer3D& r) {
  r.clearDepth();
  r.setDepthRange(5000, 2000000);
  ZeichneHimmel();
  ZeichneGrobgelaende();
  r.setDepthRange(1, 15000);
  ZeichneNahgelaende();
  r.flush();
}

void Messe(kx::kit::Renderer3D& r) {
  r.setView({0, kBreite - 1, 0, kHoehe - 1}, 0.93);
  kx::kit::setRenderer3D(&r);
  Auge(kHoehen[0]);
  ErzeugeTexturHandles();
  BaueNahgitter();
  BerechneZellabstaende();
  WaehleLRKachel();
  BaueGrobgitter();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  WaehleHRKachel();
  LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  LadeHimmelTexturen();
  BerechneDunstTabelle();
  WendeDunstAn();
  Faelle([&r] { Szene(r); });
  kx::kit::setRenderer3D(nullptr);
}

int Einzeln(const std::string& build, const fs::path& root) {
  if (!lade(root)) return 1;
  if (build == "soft") {
    std::vector<uint32_t> seite(static_cast<size_t>(kBreite) * kHoehe);
    kx::kit::SoftwareRenderer3D r;
    r.setTarget({seite.data(), kBreite, kHoehe, kBreite});
    GelaendeFlagsNachTiefe = 1;
    Messe(r);
    return 0;
  }
  kx::kit::test::GLContext context(kBreite, kHoehe);
  if (!context.ok()) {
    std::fprintf(stderr, "no OpenGL context: %s\n", context.error().c_str());
    return 1;
  }
  kx::kit::OpenGLRenderer3D r(&kx::kit::test::GLContext::load, kBreite, kHoehe);
  if (!r.ok()) return 1;
  GelaendeFlagsNachTiefe = 0;
  Messe(r);
  return 0;
}
#endif

// The four frame rates of one build's child process.
std::vector<double> Kind(const std::string& programm, const std::string& build) {
  const std::string befehl = "SDL_VIDEODRIVER=offscreen '" + programm + "' " + build;
  std::vector<double> fps(4, 0.0);
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return fps;
  for (double& f : fps)
    if (std::fscanf(p, "%lf", &f) != 1) break;
  pclose(p);
  return fps;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = fs::temp_directory_path() / ("kestrix_autogen_bench_" + std::to_string(getpid()));
  int status = 0;
  if (argc > 1) {
    status = Einzeln(argv[1], root);
  } else {
    const std::string selbst = fs::canonical("/proc/self/exe").string();
    const std::string gl = (fs::path(selbst).parent_path() / "bench_autogen_gl").string();
    struct Build {
      const char* name;
      std::vector<double> fps;
    };
    const Build builds[] = {{"Kestrix_Soft", Kind(selbst, "soft")},
                            {"Kestrix_D3D ", Kind(selbst, "d3d")},
                            {"Kestrix_GL  ", fs::exists(gl) ? Kind(gl, "gl") : std::vector<double>(4, 0.0)}};
    std::printf("frames per second at %d x %d over the densest demo village, generated scenery on / off\n", kBreite,
                kHoehe);
    std::printf("                  300 m on   off   ratio    1500 m on   off   ratio\n");
    for (const Build& b : builds) {
      auto q = [](double an, double aus) { return an > 0 ? aus / an : 0.0; };
      std::printf("  %s  %8.1f %6.1f %6.2f     %8.1f %6.1f %6.2f\n", b.name, b.fps[0], b.fps[1], q(b.fps[0], b.fps[1]),
                  b.fps[2], b.fps[3], q(b.fps[2], b.fps[3]));
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return status;
}
