/*
 * Shared helpers: a local short date, straight-line distances (also to the eye point), compass
 * bearings guarded against a vanishing east-west offset, view and nose headings taken from a point
 * 100 m ahead, a polygon side test, a millisecond clock and an event-pumping wait on the services'
 * clock, and the start of an installed program. Every bearing goes through
 * PeilungMitMindestabstand. StarteProgramm turns the first word of the command line into a path
 * with ProgrammPfad and reports its own failures.
 */
#include "Win_Verwaltung_Hilfsroutinen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "Ergebnisdatei.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Process.h"
#include "SimulatorServices.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace fs = std::filesystem;

std::string KurzesDatum() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  // localtime_r fills t in local time; tm_year counts from 1900 and tm_mon from 0, hence the two
  // corrections.
  localtime_r(&jetzt, &t);
  return kx::flightfiles::formatShortDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

float Entfernung3D(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float EntfernungZumAuge2D(float x, float y) { return Entfernung2D(x, y, AugeX, AugeY); }

float EntfernungZumAuge3D(float x, float y, float z) {
  return Entfernung3D(x, y, z, AugeX, AugeY, AugeZ);
}

float PeilungMitMindestabstand(float x1, float y1, float x2, float y2, float MinDx) {
  float dx = x2 - x1;
  // An offset of either sign below MinDx becomes +MinDx, which also keeps dy / dx finite: a target
  // due north (dy < 0) gives 90 + about -90 = about 0, and due south gives about 180.
  if (std::fabs(dx) < MinDx) dx = MinDx;
  const float dy = y2 - y1;
  const float a = std::atan(dy / dx) * 57.3f;
  // atan covers -90..90 degrees, so dx > 0 picks the east half and dx < 0 the west half; a target
  // 100 m east and 100 m south gives a = 45 and bearing 135.
  return dx > 0 ? 90.0f + a : 270.0f + a;
}

float Peilung(float x1, float y1, float x2, float y2) {
  return PeilungMitMindestabstand(x1, y1, x2, y2, 0.02f);
}

// The frames have x as the depth ahead (view) or forward (body), so "100 m ahead" is (100, 0, 0).
float BerechneBlickkurs() {
  float x = 0, y = 0, z = 0;
  SichtpunktInWelt(100.0f, 0.0f, 0.0f, x, y, z);
  return PeilungMitMindestabstand(AugeX, AugeY, x, y, 0.2f);
}

float BerechneKompasskurs() {
  float x = 0, y = 0, z = 0;
  RumpfpunktInWelt(100.0f, 0.0f, 0.0f, x, y, z);
  return PeilungMitMindestabstand(FlugzeugX, FlugzeugY, x, y, 0.2f);
}

int32_t Vorzeichen(float x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

bool PunktImPolygon(int32_t n, const float P[][3], float x, float y) {
  if (n < 1) return false;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = (i + 1 == n) ? 0 : i + 1;
    // Cross product of edge i->j with the vector from P[i] to (x, y); j wraps to 0 to close the
    // polygon. Edge (0,0)->(10,0) and point (5,5) give c = 10*5 - 0*5 = 50, so that edge passes.
    const double c = (double(P[j][0]) - P[i][0]) * (double(y) - P[i][1]) -
                     (double(P[j][1]) - P[i][1]) * (double(x) - P[i][0]);
    if (c < 0) return false;
  }
  return true;
}

int64_t LiesMillisekunden() { return kx::sim::services().clock->microseconds() / 1000; }

void Warte(float ms) {
  kx::sim::Clock& clock = *kx::sim::services().clock;
  kx::sim::KeyState& keys = *kx::sim::services().keys;
  const int64_t ende = clock.microseconds() + static_cast<int64_t>(std::llround(ms * 1000.0));
  for (;;) {
    // Pumping before the time check processes events at least once, even when ms <= 0.
    keys.pump();
    const int64_t rest = ende - clock.microseconds();
    if (rest <= 0) return;
    // Sleep in short slices so events keep flowing; spin through the last millisecond.
    clock.sleepMicroseconds(rest > 2000 ? std::min<int64_t>(rest - 1000, 5000) : 0);
  }
}

std::string ProgrammPfad(const std::string& Programmname) {
  std::string name = Programmname;
  if (name.size() > 4) {
    std::string endung = name.substr(name.size() - 4);
    for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The suffix is cut only when at least one more character precedes it, so a name of just
    // ".exe" stays as it is.
    if (endung == ".exe") name.resize(name.size() - 4);
  }
  if (!kx::files::isPlainName(name)) return {};
  return kx::files::resolve(name, kx::files::exeFolder()).string();
}

bool StarteProgramm(const std::string& Befehlszeile, const std::string& Ordner, int32_t Prioritaet,
                    int32_t Wartemodus) {
  std::vector<std::string> teile;
  size_t p = 0;
  // Runs of blanks yield no empty parts: "A.EXE  x" splits into A.EXE and x.
  while ((p = Befehlszeile.find_first_not_of(' ', p)) != std::string::npos) {
    const size_t ende = Befehlszeile.find(' ', p);
    teile.push_back(Befehlszeile.substr(p, ende == std::string::npos ? std::string::npos : ende - p));
    p = ende;
  }
  std::string fehler;
  const std::string programm = teile.empty() ? std::string() : ProgrammPfad(teile[0]);
  bool ok = false;
  if (programm.empty()) {
    fehler = "no program named";
  } else {
    kx::system::ProcessRequest req;
    req.program = programm;
    req.arguments.assign(teile.begin() + 1, teile.end());
    if (!Ordner.empty()) req.workingFolder = kx::files::resolve(Ordner);
    // Values 0..3 are cast straight onto the Priority enumeration.
    req.priority = (Prioritaet >= 0 && Prioritaet <= 3)
                       ? static_cast<kx::system::Priority>(Prioritaet)
                       : kx::system::Priority::Normal;
    req.wait = Wartemodus == 1   ? kx::system::Wait::UntilIdle
               : Wartemodus == 2 ? kx::system::Wait::UntilExit
                                 : kx::system::Wait::None;
    try {
      const kx::system::ProcessResult r = kx::system::processStarter().start(req);
      ok = r.started;
      fehler = r.error;
    } catch (const std::exception& e) {
      fehler = e.what();
    }
  }
  if (!ok) {
    kx::sim::warn("program start failed: " + Befehlszeile + ": " + fehler);
    kx::sim::services().messages->show("Fehler beim Aufruf von " + Befehlszeile);
  }
  return ok;
}
