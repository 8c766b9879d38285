// Frames per second of the far scene and the terrain (sky, sun, far and near terrain, with the
// sub-step's grid, texture and haze updates) at 1024 x 768 along a fixed flight over the demo
// landscape: straight over the home airfield and the hills 600 m above the ground, then a full
// turn. Measured for Kestrix_Soft (the kit's rasteriser), Kestrix_D3D (the kit's OpenGL path) and
// Kestrix_GL (its own OpenGL drawing, program bench_scene_gl), the OpenGL ones on llvmpipe with 2
// and 8 threads, each in a child process of its own, with the ratios; also one whole haze
// application and one incremental haze step in milliseconds.
//
// Then the chase view with the own glider against the same view without it, in Kestrix_Soft's and
// Kestrix_D3D's back-ends (programs bench_scene_chase_soft and _d3d, started as the simulator
// starts, models included): the whole scene as the back-end draws it, the glider low enough for
// its shadow.
//
//   bench_scene                 all of it
//   bench_scene chase           the chase view only
//   bench_scene soft|d3d        one build (the child processes); bench_scene_gl gl for Kestrix_GL
//   bench_scene_chase_<build>   the chase view on the installation of KESTRIX_ROOT
#ifdef KX_BENCH_CHASE_BUILD
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3D.h"
#include "Buffer.h"
#include "Kumpelinfo.h"
#include "ObjekteTools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int kPositionen = 120;  // 60 straight, 60 in a turn
constexpr int kWiederholungen = 3;
constexpr float kUeberGrund = 40.0f;  // m: the shadow is drawn below 100 m

// Position n: 10 m per frame east, 1.5 km south of the home airfield, then a turn of 3 degrees
// per frame at 30 degrees of bank; the chase camera behind the glider.
void Position(int n) {
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  const int gerade = std::min(n, kPositionen / 2), kurve = n - gerade;
  Kurswinkel = 3.0f * kurve / 57.3f;
  Schraeglage = kurve > 0 ? 30.0f / 57.3f : 0.0f;
  Nickwinkel = 0.0f;
  FlugzeugX = platz.x - 3000.0f + 10.0f * gerade + 100.0f * std::sin(Kurswinkel);
  FlugzeugY = platz.y + 1500.0f + 100.0f * (1.0f - std::cos(Kurswinkel));
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - kUeberGrund;
  HoeheUeberGrund = -kUeberGrund;
  Fahrt = 30.0f;
  BewegeKamera();
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);  // as the ground contact of a sub-step sets it
  Drehmatrizen();
}

// The world's share of a sub-step, untimed.
void Welt() {
  EntladeFernePatches();
  VerschiebeGrobgitter();
  AktualisiereGelaende();
  if (HRTexturenAn == 1) PruefeHRNachladen();
  AktualisiereDunst();
  AktualisiereThermik();
  AktualisiereWolkenliste();
}

// One scene as the back-end draws it, drawn to the end, in ms.
double Szene() {
  const auto a = Uhr::now();
  ZeichneSzene();
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->flush();
  return std::chrono::duration<double, std::milli>(Uhr::now() - a).count();
}

int Verfolger() {
  FormCreate();
  SimulationLaeuft = 1;
  Abgehoben = 1;
  AmBoden = 0;
  Landezustand = 0;
  Cockpitansicht = 0;
  Verfolgeransicht = 1;
  Orbitansicht = Vorbeiflugansicht = Standkamera = Platzansicht = Zielansicht = FreieKamera = Fremdansicht = 0;
  Kartenseite = 0;
  KameraAbstand = 25.0f;
  FlugzeugModellTyp& glider = FlugzeugModelle[0];
  if (AnzahlFlugzeugModelle < 1 || glider.AnzahlFlaechen == 0) {
    std::fprintf(stderr, "the own glider has no model\n");
    return 1;
  }
  const auto punkte = glider.AnzahlPunkte, flaechen = glider.AnzahlFlaechen;
  const auto schatten = glider.AnzahlSchattenpolygone;
  auto zeige = [&](bool mit) {
    glider.AnzahlPunkte = mit ? punkte : 0;
    glider.AnzahlFlaechen = mit ? flaechen : 0;
    glider.AnzahlSchattenpolygone = mit ? schatten : 0;
  };
  // The terrain grids, the textures and the haze around the first position, as after a jump.
  Position(0);
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  WendeDunstAn();
  // Each position drawn with and without the glider in turn; the faster of the repetitions counts.
  double mit = 0, ohne = 0;
  for (int n = -10; n < kPositionen; ++n) {  // ten frames to warm up
    Position(std::max(n, 0));
    Welt();
    double bestMit = std::numeric_limits<double>::max(), bestOhne = bestMit;
    for (int k = 0; k < kWiederholungen; ++k) {
      const bool erstMit = (n + k) % 2 == 0;
      zeige(erstMit);
      const double t1 = Szene();
      zeige(!erstMit);
      const double t2 = Szene();
      bestMit = std::min(bestMit, erstMit ? t1 : t2);
      bestOhne = std::min(bestOhne, erstMit ? t2 : t1);
    }
    zeige(true);
    Bildzaehler += 1;
    if (n < 0) continue;
    mit += bestMit;
    ohne += bestOhne;
  }
  // What the glider and its shadow cover at the last position, as a check that they are drawn.
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  long bedeckt = 0;
  if (seite) {
    Szene();
    const kx::kit::Buffer mitBild = *seite;
    zeige(false);
    Szene();
    zeige(true);
    for (int y = 0; y < seite->height(); ++y)
      for (int x = 0; x < seite->width(); ++x) bedeckt += mitBild.at(x, y) != seite->at(x, y);
  }
  std::printf("%.2f %.2f %ld\n", kPositionen * 1000.0 / mit, kPositionen * 1000.0 / ohne, bedeckt);
  std::fflush(stdout);
  // Leave without the end-of-run sequence (it would write the track and start programs).
  std::_Exit(0);
}

}  // namespace

int main() { return Verfolger(); }

#else  // the terrain benchmark and the driver
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "BenchDemo.h"
#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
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
  if (!LadeBenchLandschaft(root)) return false;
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

#ifdef KX_BENCH_GL_BUILD
// Kestrix_GL's far and near pass.
double FlugGL() {
  HRTexturenAn = 0;  // this build starts a flight with the hi-res textures off
  Bildwinkel = 45.0f;
  Bildseitenverhaeltnis = static_cast<float>(kBreite) / kHoehe;
  Auge(0);
  BaueNahgitter();
  BerechneZellabstaende();
  WaehleLRKachel();
  BaueGrobgitter();
  LadeLRTexturenGL(LRKachelSpalte, LRKachelZeile);
  LadeHimmelTexturenGL();
  LadeSonnenTexturGL();
  const auto a = Uhr::now();
  for (int n = 0; n < kBilder; ++n) {
    Auge(n);
    VerschiebeGrobgitter();
    AktualisiereGelaende();
    glViewport(0, 0, kBreite, kHoehe);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    SetzeProjektionGL(5000, 2000000);
    ZeichneHimmelGL();
    ZeichneSonneGL(static_cast<float>(Simulationszeit));
    ZeichneGrobgelaendeGL();
    SetzeProjektionGL(0.5f, 15000);
    glEnable(GL_DEPTH_TEST);
    ZeichneNahgelaendeGL();
    glFinish();
    ++Bildzaehler;
  }
  return kBilder * 1000.0 / ms(a, Uhr::now());
}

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
  std::printf("%.2f\n", FlugGL());
  BeendeOpenGL();
  return 0;
}
#else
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
#endif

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

// The chase view with and without the own glider in one back-end: frames per second of each.
struct MitOhne {
  double mit = 0, ohne = 0;
  long pixel = 0;  // pixels the glider and its shadow change in the child's last picture
};

MitOhne VerfolgerKind(const fs::path& programm, const fs::path& root) {
  const std::string befehl = "KESTRIX_ROOT='" + root.string() + "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " +
                             "timeout 300 '" + programm.string() + "' 2>/dev/null";
  MitOhne e;
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return e;
  if (std::fscanf(p, "%lf %lf %ld", &e.mit, &e.ohne, &e.pixel) != 3) e = {};
  pclose(p);
  return e;
}

// Kestrix_Soft and Kestrix_D3D in alternation, three rounds; each round's figures are already the
// faster of three draws per position, and the best round counts.
void VerfolgerTabelle(const std::string& selbst) {
  const fs::path ordner = fs::path(selbst).parent_path();
  const fs::path root = fs::temp_directory_path() / ("kestrix_chase_bench_" + std::to_string(getpid()));
  std::string fehler;
  SetupType einstellungen = kx::demo::demoAirStartSettings();
  einstellungen.Aufloesung = 3;  // 1024 x 768
  if (!kx::demo::generateDemoInstallation(root, fehler) ||
      !kx::demo::writeDemoSettings(root, einstellungen, fehler)) {
    std::fprintf(stderr, "demo installation: %s\n", fehler.c_str());
    return;
  }
  const char* namen[2] = {"Kestrix_Soft", "Kestrix_D3D"};
  const char* programme[2] = {"bench_scene_chase_soft", "bench_scene_chase_d3d"};
  MitOhne best[2];
  for (int runde = 0; runde < 3; ++runde) {
    for (int b = 0; b < 2; ++b) {
      if (!fs::exists(ordner / programme[b])) continue;
      const MitOhne e = VerfolgerKind(ordner / programme[b], root);
      best[b].mit = std::max(best[b].mit, e.mit);
      best[b].ohne = std::max(best[b].ohne, e.ohne);
      best[b].pixel = std::max(best[b].pixel, e.pixel);
    }
  }
  std::printf("chase view at 1024 x 768, 120 positions 40 m above the demo landscape\n");
  std::printf("  %-14s %12s %12s %10s %14s %8s\n", "", "with glider", "without", "with/w.o.", "glider ms/fr.",
              "pixels");
  for (int b = 0; b < 2; ++b) {
    const MitOhne& e = best[b];
    const bool ok = e.mit > 0 && e.ohne > 0;
    std::printf("  %-14s %12.1f %12.1f %10.2f %14.2f %8ld\n", namen[b], e.mit, e.ohne, ok ? e.mit / e.ohne : 0.0,
                ok ? 1000.0 / e.mit - 1000.0 / e.ohne : 0.0, e.pixel);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = fs::temp_directory_path() / ("kestrix_scene_bench_" + std::to_string(getpid()));
  int status = 0;
  if (argc > 1 && std::string(argv[1]) == "chase") {
    VerfolgerTabelle(fs::canonical("/proc/self/exe").string());
  } else if (argc > 1) {
    status = Einzeln(argv[1], root);
  } else {
    const std::string selbst = fs::canonical("/proc/self/exe").string();
    const double soft = Kind(selbst, "soft", nullptr);
    const double d3d2 = Kind(selbst, "d3d", "2");
    const double d3d8 = Kind(selbst, "d3d", "8");
    const std::string gl = (fs::path(selbst).parent_path() / "bench_scene_gl").string();
    const bool mitGL = fs::exists(gl);
    const double gl2 = mitGL ? Kind(gl, "gl", "2") : 0.0, gl8 = mitGL ? Kind(gl, "gl", "8") : 0.0;
    auto q = [soft](double x) { return x > 0 ? soft / x : 0.0; };
    std::printf("terrain frames per second at %d x %d, %d frames of the demo flight\n", kBreite, kHoehe, kBilder);
    std::printf("  Kestrix_Soft                 %8.1f\n", soft);
    std::printf("  Kestrix_D3D llvmpipe 2 thr.  %8.1f   Soft / D3D %.2f\n", d3d2, q(d3d2));
    std::printf("  Kestrix_D3D llvmpipe 8 thr.  %8.1f   Soft / D3D %.2f\n", d3d8, q(d3d8));
    std::printf("  Kestrix_GL  llvmpipe 2 thr.  %8.1f   Soft / GL  %.2f\n", gl2, q(gl2));
    std::printf("  Kestrix_GL  llvmpipe 8 thr.  %8.1f   Soft / GL  %.2f\n", gl8, q(gl8));
    std::fflush(stdout);
    VerfolgerTabelle(selbst);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return status;
}
#endif
