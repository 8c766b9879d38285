// Cost of the world around the glider: simulation sub-steps per second of the flight model alone
// against the flight model with the thermals, the airfields' moving objects, the landscape's
// traffic and 20 computer-flown competitors of the demo triangle (nothing drawn), measured
// alternately in one run on the demo installation. Prints the rates (also the flight model with
// the thermals only) and the ratio of the full world to the flight model alone.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "AC.h"
#include "Bodentexturen.h"
#include "Aufwind.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Gelaende.h"
#include "Konkurrenten.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools_Platziert.h"
#include "Paths.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Startszenario.h"
#include "fliegen.h"
#include "moveobjekte.h"
#include "moveobjekte_Flugplatz.h"

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

int64_t stillClock() { return 0; }

// The start-up's loading steps that the motion needs, without a display.
bool lade(const fs::path& root) {
  std::string fehler;
  if (!kx::demo::generateDemoInstallation(root, fehler)) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  SetupType s = kx::demo::demoTaskSettings(4);
  s.AnzahlKonkurrenten = 20;
  if (!kx::demo::writeDemoSettings(root, s, fehler)) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  kx::files::setInstallationRoot(root);
  SetzeVariablenZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  LeseEinstellungen();
  InitialisiereFlug();
  if (!(LeseHoehenKopf(fehler) && LeseLRKachelindex(fehler) && LeseHRKachelindex(fehler) &&
        LeseHoehengitter(fehler) && LeseKumpelInfo(fehler) && LeseFlugzeugdaten(fehler) &&
        LeseAirportInfo(fehler) && LeseThermikkarte(fehler))) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  BerechnePolarkennwerte();
  InitStartScenario();
  SetzeSichtweiten();
  SetzeFlugaufgabenZurueck();
  BerechneAufgabe();
  InitThermik();
  ErzeugeThermik(kKeineThermik);
  SammleObjektModelle();
  LoadZusatzVerkehr();
  ErzeugeKonkurrenten();
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  return true;
}

// The glider circling in turbulent air at the home airfield with the stick moving.
void fliege() {
  Framerate = MittlereFramerate = 60;
  Zeitfaktor = 1;
  SimulationLaeuft = Abgehoben = Ausgeklinkt = 1;
  FlugzeugZ = HoeheUeberGrund = -1000;
  Fahrt = Grundgeschwindigkeit = 25;
  Schraeglage = 35 / 57.3f;
  Anstellwinkel = 5 / 57.3f;
  JoystickAktiv = 1;
  Kartenseite = 1;  // the objects move, nothing is drawn
  SetzeObjektZeichnung(ObjektZeichnung{});
}

int32_t g_schritt = 0;

void flugmodell() {
  JoystickX = (g_schritt % 400) - 200;
  JoystickY = 100 - (g_schritt % 200);
  ++g_schritt;
  SteuereMitKnueppel();
  computeControlRates();
  BerechneFluglage();
  BerechneFlugmodell();
  checkStallSpinAndLoad();
  BerechneTurbulenz();
  BerechneLagestoerungen();
  Grundgeschwindigkeit = Fahrt;
}

void mitThermik() {
  flugmodell();
  AktualisiereThermik();
  ++Bildzaehler;
  Simulationszeit += 1.0 / Framerate;
}

void ganzeWelt() {
  flugmodell();
  AktualisiereThermik();
  BewegeUndZeichneObjekte();
  ++Bildzaehler;
  Simulationszeit += 1.0 / Framerate;
}

// Sub-steps per second over `n` steps.
double rate(void (*schritt)(), int n) {
  const auto a = Uhr::now();
  for (int i = 0; i < n; ++i) schritt();
  return n / std::chrono::duration<double>(Uhr::now() - a).count();
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / ("kx_competitors_bench_" + std::to_string(::getpid()));
  if (!lade(root)) return 1;
  fliege();
  useFlightModelClock(stillClock);
  resetFlightModelClock();
  int32_t aktiv = 0;
  for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) aktiv += Verkehrsobjekte[k].Aktiv;
  std::printf("traffic objects %d (of them competitors %d, active %d), thermals %d, airfields %d\n",
              AnzahlVerkehrsobjekte, AnzahlKonkurrenten, aktiv, AnzahlThermiken, AnzahlFlugplaetze);
  // Alternating rounds of 20 s of simulated time at 60 sub-steps a second.
  constexpr int kSchritte = 60 * 20;
  double flug = 0, thermik = 0, welt = 0;
  for (int runde = 0; runde < 5; ++runde) {
    flug += rate(flugmodell, kSchritte);
    thermik += rate(mitThermik, kSchritte);
    welt += rate(ganzeWelt, kSchritte);
  }
  flug /= 5;
  thermik /= 5;
  welt /= 5;
  std::printf("flight model alone      %12.0f sub-steps/s\n", flug);
  std::printf("with the thermals       %12.0f sub-steps/s\n", thermik);
  std::printf("with world, 20 gliders  %12.0f sub-steps/s\n", welt);
  std::printf("ratio full / alone      %12.3f\n", welt / flug);
  useFlightModelClock(nullptr);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
