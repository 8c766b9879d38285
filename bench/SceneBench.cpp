// Frames per second of the far scene and the terrain (sky, sun, far and near terrain, with the
// sub-step's grid, texture and haze updates) at 1024 x 768 along a fixed flight over the demo
// landscape: straight over the home airfield and the hills 600 m above the ground, then a full
// turn. Measured for Kestrix_Soft (the kit's rasteriser) and Kestrix_D3D (the kit's OpenGL path
// on llvmpipe with 2 and 8 threads, each in a child process of its own), with their ratio; also
// one whole haze application and one incremental haze step in milliseconds.
//
//   bench_scene            all of it
//   bench_scene soft|d3d   one build (the child processes)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Kit3DSoftware.h"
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
constexpr int kBilder = 240;  // 120 straight, 120 in the turn

double ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

bool lade(const fs::path& root) {
  std::string fehler;
  if (!kx::demo::generateDemoInstallation(root, fehler)) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  kx::files::setInstallationRoot(root);
  SetzeVariablenZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  LeseEinstellungen();
  InitialisiereFlug();
  if (!(LeseHoehenKopf(fehler) && LeseLRKachelindex(fehler) && LeseHRKachelindex(fehler) &&
        LeseHoehengitter(fehler) && LeseKumpelInfo(fehler) && LeseAirportInfo(fehler) && LesePatchInfo(fehler))) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  OrdnePatchesZu();
  SetzeSichtweiten();
  SetzeHimmelsfarben();
  HRTexturenAn = 1;
  return true;
}

// Frame n of the flight: 50 m per frame towards the east, then a turn of 3 degrees per frame.
void Auge(int n) {
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  float kurs = 90.0f;
  AugeX = platz.x - 3000.0f + 50.0f * std::min(n, kBilder / 2);
  AugeY = platz.y;
  if (n > kBilder / 2) kurs += 3.0f * (n - kBilder / 2);
  AugeZ = GelaendeHoehe(AugeX, AugeY) - 600.0f;
  Augenhoehe = HoeheUeberGrund = -600.0f;
  Fahrt = 30.0f;
  Cockpitansicht = 0;
  KameraAzimut = (kurs - 90.0f) / 57.3f;
  KameraElevation = -0.1f;
  Blickkurs = std::fmod(kurs, 360.0f);
  Drehmatrizen();
}

void Szene(kx::kit::Renderer3D& r) {
  r.clearDepth();
  r.setDepthRange(5000, 2000000);
  ZeichneHimmel();
  ZeichneSonne(Simulationszeit);
  ZeichneGrobgelaende();
  r.setDepthRange(1, 15000);
  ZeichneNahgelaende();
  r.flush();
}

// Frames per second of one build's flight.
double Flug(kx::kit::Renderer3D& r) {
  r.setView({0, kBreite - 1, 0, kHoehe - 1}, 0.93);
  kx::kit::setRenderer3D(&r);
  Auge(0);
  ErzeugeTexturHandles();
  BaueNahgitter();
  BerechneZellabstaende();
  WaehleLRKachel();
  BaueGrobgitter();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  WaehleHRKachel();
  LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  LadeHimmelTexturen();
  LadeSonnenTextur();
  BerechneDunstTabelle();
  WendeDunstAn();
  const auto a = Uhr::now();
  for (int n = 0; n < kBilder; ++n) {
    Auge(n);
    VerschiebeGrobgitter();
    AktualisiereGelaende();
    PruefeHRNachladen();
    AktualisiereDunst();
    Szene(r);
    ++Bildzaehler;
  }
  const double dauer = ms(a, Uhr::now());
  kx::kit::setRenderer3D(nullptr);
  return kBilder * 1000.0 / dauer;
}

int Einzeln(const std::string& build, const fs::path& root) {
  if (!lade(root)) return 1;
  if (build == "soft") {
    std::vector<uint32_t> seite(static_cast<size_t>(kBreite) * kHoehe);
    kx::kit::SoftwareRenderer3D r;
    r.setTarget({seite.data(), kBreite, kHoehe, kBreite});
    GelaendeFlagsNachTiefe = 1;
    std::printf("%.2f\n", Flug(r));
    // The haze on its own.
    const auto a = Uhr::now();
    WendeDunstAn();
    const auto b = Uhr::now();
    AktualisiereDunst();
    const auto c = Uhr::now();
    std::fprintf(stderr, "WendeDunstAn %.1f ms, one AktualisiereDunst %.3f ms\n", ms(a, b), ms(b, c));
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
  std::printf("%.2f\n", Flug(r));
  return 0;
}

double Kind(const std::string& selbst, const std::string& build, const char* threads) {
  const std::string befehl = std::string(threads ? "LP_NUM_THREADS=" : "") + (threads ? threads : "") +
                             " SDL_VIDEODRIVER=offscreen '" + selbst + "' " + build;
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return 0;
  double fps = 0;
  if (std::fscanf(p, "%lf", &fps) != 1) fps = 0;
  pclose(p);
  return fps;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = fs::temp_directory_path() / ("kestrix_scene_bench_" + std::to_string(getpid()));
  int status = 0;
  if (argc > 1) {
    status = Einzeln(argv[1], root);
  } else {
    const std::string selbst = fs::canonical("/proc/self/exe").string();
    const double soft = Kind(selbst, "soft", nullptr);
    const double d3d2 = Kind(selbst, "d3d", "2");
    const double d3d8 = Kind(selbst, "d3d", "8");
    std::printf("terrain frames per second at %d x %d, %d frames of the demo flight\n", kBreite, kHoehe, kBilder);
    std::printf("  Kestrix_Soft                 %8.1f\n", soft);
    std::printf("  Kestrix_D3D llvmpipe 2 thr.  %8.1f   Soft / D3D %.2f\n", d3d2, d3d2 > 0 ? soft / d3d2 : 0.0);
    std::printf("  Kestrix_D3D llvmpipe 8 thr.  %8.1f   Soft / D3D %.2f\n", d3d8, d3d8 > 0 ? soft / d3d8 : 0.0);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return status;
}
