// Frames per second of the whole simulator frame (world update, scene, overlays, present) along
// the demo installation's recorded flight, in the cockpit and the chase view at 1024 x 768 and
// 1280 x 1024, for Kestrix_Soft, Kestrix_GL and Kestrix_D3D (both OpenGL builds on Mesa's
// llvmpipe), once with every build pinned to the same two cores and once with the whole machine.
// The builds run in alternation, each run a child process of its own, and each row gives the
// medians and the ratios Kestrix_Soft / Kestrix_GL and Kestrix_D3D / Kestrix_GL.
//
//   bench_flightpath [rounds]                    all rows (3 rounds by default)
//   bench_flightpath --setup ROOT 3|4            writes the installation the runs use into ROOT
//                                                (3: 1024 x 768, 4: 1280 x 1024), for profiling
//   bench_flightpath_<build> cockpit|chase       one run on the installation of KESTRIX_ROOT:
//                                                prints the median frames per second
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef KX_BENCH_BUILD
#include <SDL.h>
#include <SDL_opengl.h>

#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "DemoFlight.h"
#include "Flugwegdatei.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "SimulatorServices.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

namespace {

constexpr int kWarmFrames = 20, kFrames = 400;
constexpr int kFramesPerSample = 4;  // samples are 2 s apart: four frames between two

// The glider and its camera at `t` samples into the airborne part of the track.
void PlaceGlider(const std::vector<FlugwegpunktTyp>& track, double t) {
  const size_t i = std::min(track.size() - 2, static_cast<size_t>(t));
  const double f = std::min(1.0, t - static_cast<double>(i));
  const FlugwegpunktTyp &a = track[i], &b = track[i + 1];
  auto mix = [f](double p, double q) { return static_cast<float>(p + (q - p) * f); };
  FlugzeugX = static_cast<float>(kx::demo::demoEastOf(mix(a.Laengengrad, b.Laengengrad)));
  FlugzeugY = static_cast<float>(kx::demo::demoSouthOf(mix(a.Breitengrad, b.Breitengrad)));
  FlugzeugZ = -mix(a.Flughoehe, b.Flughoehe);
  Schraeglage = mix(a.Querlage, b.Querlage) / 57.3f;
  Nickwinkel = mix(a.Laengslage, b.Laengslage) / 57.3f;
  Kurswinkel = (mix(a.Steuerkurs, b.Steuerkurs) - 90.0f) / 57.3f;
  Fahrt = mix(a.Luftgeschwindigkeit, b.Luftgeschwindigkeit);
  BewegeKamera();
  // The heights a sub-step's ground contact sets: the near terrain's inner limit follows the eye's.
  HoeheUeberGrund = std::min(0.0f, FlugzeugZ - GelaendeHoehe(FlugzeugX, FlugzeugY));
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
  Drehmatrizen();
}

// The world's share of a sub-step, then the frame as the frame loop draws and shows it.
void Frame() {
  EntladeFernePatches();
  VerschiebeGrobgitter();
  AktualisiereGelaende();
  if (HRTexturenAn == 1) PruefeHRNachladen();
  AktualisiereDunst();
  AktualisiereThermik();
  AktualisiereWolkenliste();
  ZeichneSzene();
  kx::sim::services().display->presentFrame();
  // A frame counts once it is drawn. OpenGL may still be drawing it after the swap, which on a
  // window of the X server waits for it (llvmpipe puts the finished picture there), but not on
  // the off-screen video driver the runs use: there the next frames would be timed while this
  // one is drawn on the driver's threads.
  if (SDL_GL_GetCurrentContext()) glFinish();
  Bildzaehler += 1;
}

int RunOne(const std::string& view) {
  FormCreate();
  kx::flightfiles::Flugwegdatei track;
  const auto report = kx::flightfiles::readTrackFile(
      kx::files::resolve(kx::flightfiles::kFlugwegdateiPfad, kx::files::installationRoot()), track);
  if (!report.ok()) {
    std::fprintf(stderr, "%s\n", report.error.c_str());
    return 1;
  }
  // The airborne part: more than 100 m above the ground.
  std::vector<FlugwegpunktTyp> air;
  for (const FlugwegpunktTyp& p : track.Punkte)
    if (p.Flughoehe - p.Gelaendehoehe > 100.0f) air.push_back(p);
  if (air.size() < 2) {
    std::fprintf(stderr, "the demo track has no airborne part (%zu samples)\n", track.Punkte.size());
    return 1;
  }
  SimulationLaeuft = 1;
  Abgehoben = 1;
  AmBoden = 0;
  Landezustand = 0;
  Cockpitansicht = view == "cockpit" ? 1 : 0;
  Verfolgeransicht = view == "cockpit" ? 0 : 1;
  Orbitansicht = Vorbeiflugansicht = Standkamera = Platzansicht = Zielansicht = FreieKamera = Fremdansicht = 0;
  Kartenseite = 0;
  if (KameraAbstand <= 0) KameraAbstand = 25.0f;
  std::vector<double> ms;
  for (int n = 0; n < kWarmFrames + kFrames; ++n) {
    const double t = std::fmod(static_cast<double>(n) / kFramesPerSample, static_cast<double>(air.size() - 1));
    const auto start = Clock::now();
    PlaceGlider(air, t);
    Frame();
    if (n >= kWarmFrames) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  std::printf("%.2f\n", 1000.0 / ms[ms.size() / 2]);
  std::fflush(stdout);
  // Leave without the end-of-run sequence (it would write the track and start programs).
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s cockpit|chase\n", argv[0]);
    return 2;
  }
  return RunOne(argv[1]);
}

#else  // the driver
#include "DemoInstallation.h"
#include "DemoSettings.h"

namespace {

struct Build {
  const char* name;
  const char* program;
};
constexpr Build kBuilds[3] = {{"Kestrix_Soft", "bench_flightpath_soft"},
                              {"Kestrix_GL", "bench_flightpath_gl"},
                              {"Kestrix_D3D", "bench_flightpath_d3d"}};

double Child(const fs::path& program, const fs::path& root, const std::string& view, bool twoCores) {
  const std::string command = std::string("KESTRIX_ROOT='") + root.string() +
                              "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " +
                              (twoCores ? "LP_NUM_THREADS=2 taskset -c 0,1 " : "") + "timeout 300 '" +
                              program.string() + "' " + view + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return 0;
  double fps = 0;
  if (std::fscanf(p, "%lf", &fps) != 1) fps = 0;
  pclose(p);
  return fps;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The demo installation with the air start at the resolution of `code`.
// `generate`: the whole installation, else only its settings.
bool Setup(const fs::path& root, int code, bool generate) {
  std::string error;
  SetupType settings = kx::demo::demoAirStartSettings();
  settings.Aufloesung = code;
  if ((generate && !kx::demo::generateDemoInstallation(root, error)) ||
      !kx::demo::writeDemoSettings(root, settings, error)) {
    std::fprintf(stderr, "demo installation: %s\n", error.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--setup") return Setup(argv[2], std::atoi(argv[3]), true) ? 0 : 1;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const fs::path self = fs::canonical("/proc/self/exe").parent_path();
  const fs::path root = fs::temp_directory_path() / ("kestrix_flightpath_bench_" + std::to_string(getpid()));
  std::printf("frames per second along the demo flight (medians of %d alternating runs)\n", rounds);
  std::printf("%-8s %-10s %-6s %8s %8s %8s %9s %9s\n", "view", "size", "cores", "Soft", "GL", "D3D", "Soft/GL",
              "D3D/GL");
  struct Size {
    int code, width, height;
  };
  bool generate = true;
  for (const char* view : {"cockpit", "chase"}) {
    for (const Size size : {Size{3, 1024, 768}, Size{4, 1280, 1024}}) {
      if (!Setup(root, size.code, generate)) return 1;
      generate = false;
      for (const bool two : {true, false}) {
        std::vector<double> fps[3];
        for (int r = 0; r < rounds; ++r)
          for (int b = 0; b < 3; ++b) fps[b].push_back(Child(self / kBuilds[b].program, root, view, two));
        const double soft = Median(fps[0]), gl = Median(fps[1]), d3d = Median(fps[2]);
        auto ratio = [gl](double x) { return gl > 0 ? x / gl : 0.0; };
        std::printf("%-8s %4dx%-5d %-6s %8.1f %8.1f %8.1f %9.2f %9.2f\n", view, size.width, size.height,
                    two ? "2" : "all", soft, gl, d3d, ratio(soft), ratio(d3d));
        std::fflush(stdout);
      }
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
#endif
