// Frames per second of the near scene over the demo village, with its placed objects and without
// them, for Kestrix_Soft, Kestrix_D3D (the kit's OpenGL path on llvmpipe) and Kestrix_GL (program
// bench_objects_gl), each in a child process of its own: a circle of 600 m radius around the church
// 300 m above the ground, 3 degrees per frame, at 1024 x 768.
//
//   bench_objects            all of it
//   bench_objects soft|d3d   one build (the child processes); bench_objects_gl gl for Kestrix_GL
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchDemo.h"
#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "DemoScenery.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Platziert.h"
#ifdef KX_BENCH_GL_BUILD
#include <GL/gl.h>

#include "AC.h"
#include "GLBodentexturen.h"
#include "GLKontext.h"
#include "GLLandschaft.h"
#else
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
#endif
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

constexpr int kBreite = 1024, kHoehe = 768;
constexpr int kBilder = 120;

double ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

bool lade(const fs::path& root) {
  if (!LadeBenchLandschaft(root)) return false;
  OrdnePatchesZu();
  SetzeSichtweiten();
  SetzeHimmelsfarben();
  SammleObjektModelle();
  LadeObjektModelle();
  LadePlatzierteObjekte();
  PlatziereFlugplatzObjekte();
  OrdneObjekteZu();
  return true;
}

// Frame n: on the circle around the church, looking along it.
void Auge(int n) {
  const kx::demo::DemoSceneryPoint c = kx::demo::demoChurch();
  const float a = 3.0f * n / 57.3f;
  AugeX = static_cast<float>(c.x) + 600.0f * std::sin(a);
  AugeY = static_cast<float>(c.y) - 600.0f * std::cos(a);
  AugeZ = GelaendeHoehe(AugeX, AugeY) - 300.0f;
  Augenhoehe = HoeheUeberGrund = -300.0f;
  Cockpitansicht = 0;
  const float kurs = 3.0f * n + 270.0f;  // the church on the left, a little ahead
  KameraAzimut = (kurs - 90.0f) / 57.3f;
  KameraElevation = -0.35f;
  Blickkurs = std::fmod(kurs, 360.0f);
  Drehmatrizen();
}

// Frames per second of the flight with `zeichnen` drawing one frame; without objects every cell's
// object list is taken away.
template <class F>
double Flug(bool mitObjekten, F zeichnen) {
  const std::vector<int32_t> zellen = Zellobjektindex;
  if (!mitObjekten) std::fill(Zellobjektindex.begin(), Zellobjektindex.end(), 0);
  Auge(0);
  BaueNahgitter();
  BerechneZellabstaende();
  zeichnen();  // textures and instances on their first draw
  const auto a = Uhr::now();
  for (int n = 0; n < kBilder; ++n) {
    Auge(n);
    AktualisiereGelaende();
    EntladeFerneObjekte();
    zeichnen();
    ++Bildzaehler;
    ++Aufrufzaehler;
  }
  const double dauer = ms(a, Uhr::now());
  Zellobjektindex = zellen;
  return kBilder * 1000.0 / dauer;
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
  HRTexturenAn = 0;
  Bildwinkel = 45.0f;
  Bildseitenverhaeltnis = static_cast<float>(kBreite) / kHoehe;
  Auge(0);
  BaueNahgitter();
  BerechneZellabstaende();
  WaehleLRKachel();
  LadeLRTexturenGL(LRKachelSpalte, LRKachelZeile);
  auto bild = [] {
    glViewport(0, 0, kBreite, kHoehe);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    SetzeProjektionGL(0.5f, 15000);
    glEnable(GL_DEPTH_TEST);
    ZeichneNahgelaendeGL();
    glFinish();
  };
  const double mit = Flug(true, bild), ohne = Flug(false, bild);
  std::printf("%.2f %.2f\n", mit, ohne);
  BeendeOpenGL();
  return 0;
}
#else
double Zeichne(kx::kit::Renderer3D& r, bool mitObjekten) {
  auto bild = [&r] {
    r.clearDepth();
    r.setDepthRange(1, 15000);
    ZeichneNahgelaende();
    r.flush();
  };
  return Flug(mitObjekten, bild);
}

int Einzeln(const std::string& build, const fs::path& root) {
  if (!lade(root)) return 1;
  auto messen = [](kx::kit::Renderer3D& r) {
    r.setView({0, kBreite - 1, 0, kHoehe - 1}, 0.93);
    kx::kit::setRenderer3D(&r);
    Auge(0);
    ErzeugeTexturHandles();
    BaueNahgitter();
    BerechneZellabstaende();
    WaehleLRKachel();
    LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
    BerechneDunstTabelle();
    WendeDunstAn();
    const double mit = Zeichne(r, true), ohne = Zeichne(r, false);
    std::printf("%.2f %.2f\n", mit, ohne);
    kx::kit::setRenderer3D(nullptr);
  };
  if (build == "soft") {
    std::vector<uint32_t> seite(static_cast<size_t>(kBreite) * kHoehe);
    kx::kit::SoftwareRenderer3D r;
    r.setTarget({seite.data(), kBreite, kHoehe, kBreite});
    GelaendeFlagsNachTiefe = 1;
    messen(r);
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
  messen(r);
  return 0;
}
#endif

// The child's two numbers: frames per second with and without the objects.
bool Kind(const std::string& programm, const std::string& build, double& mit, double& ohne) {
  const std::string befehl = "SDL_VIDEODRIVER=offscreen '" + programm + "' " + build;
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return false;
  const bool ok = std::fscanf(p, "%lf %lf", &mit, &ohne) == 2;
  pclose(p);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = fs::temp_directory_path() / ("kestrix_objects_bench_" + std::to_string(getpid()));
  int status = 0;
  if (argc > 1) {
    status = Einzeln(argv[1], root);
  } else {
    const std::string selbst = fs::canonical("/proc/self/exe").string();
    const std::string gl = (fs::path(selbst).parent_path() / "bench_objects_gl").string();
    std::printf("near-scene frames per second over the demo village at 300 m, %d x %d, %d frames\n", kBreite, kHoehe,
                kBilder);
    std::printf("                 with objects  without  ratio\n");
    const std::pair<const char*, std::pair<std::string, std::string>> builds[] = {
        {"Kestrix_Soft", {selbst, "soft"}}, {"Kestrix_D3D ", {selbst, "d3d"}}, {"Kestrix_GL  ", {gl, "gl"}}};
    for (const auto& [name, aufruf] : builds) {
      double mit = 0, ohne = 0;
      if (!fs::exists(aufruf.first) || !Kind(aufruf.first, aufruf.second, mit, ohne)) {
        std::printf("  %s  not measured\n", name);
        continue;
      }
      std::printf("  %s  %10.1f  %8.1f  %5.2f\n", name, mit, ohne, mit > 0 ? ohne / mit : 0.0);
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return status;
}
