// Flight-model cost: one simulation sub-step (attitude, flight model, stall/spin/load checks,
// gusts) of the demo glider circling in turbulent air with the stick moving, with the control
// rates of its frame and the stall speeds the start-up computes. "substeps_per_s" is the rate one
// core sustains (it should stay well above a million: a sub-step well under a microsecond);
// "frame_percent" is the share of a 60 fps frame that four time-lapse sub-steps take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "AC.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "Flugzeugdaten.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Variablen.h"
#include "fliegen.h"

namespace fs = std::filesystem;

namespace {

int64_t stillClock() { return 0; }

void loadGlider() {
  SetzeVariablenZurueck();
  SetzeACZurueck();
  SetzeFliegenZurueck();
  SetzeSteuerungZurueck();
  const fs::path root = fs::temp_directory_path() / ("kx_flight_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "Daten" / "AC-Daten" / kx::demo::kGliderType);
  std::string error;
  if (!kx::demo::writeDemoAircraft(root, error)) throw std::runtime_error(error);
  Flugzeugdaten d;
  const fs::path datei = root / "Daten" / "AC-Daten" / kx::demo::kGliderType /
                         kx::aircraft::aircraftDataFileName(kx::demo::kGliderType);
  if (!kx::aircraft::readAircraftData(datei, d, error)) throw std::runtime_error(error);
  fs::remove_all(root);
  applyAircraftData(d);
  BerechnePolarkennwerte();
}

void BM_FlightModelSubStep(benchmark::State& state) {
  loadGlider();
  useFlightModelClock(stillClock);
  resetFlightModelClock();
  Framerate = 60;
  SimulationLaeuft = Abgehoben = Ausgeklinkt = 1;
  FlugzeugZ = HoeheUeberGrund = -1000;
  Fahrt = Grundgeschwindigkeit = 25;
  Schraeglage = 35 / 57.3f;
  Anstellwinkel = 5 / 57.3f;
  Trimmung = 5 / 57.3f;
  Windstaerke = 5;
  Boeenstaerke = 1;
  JoystickAktiv = 1;
  int32_t schritt = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The stick sweeps slowly through a quarter of its travel each way.
    JoystickX = (schritt % 400) - 200;
    JoystickY = 100 - (schritt % 200);
    ++schritt;
    SteuereMitKnueppel();
    computeControlRates();
    BerechneFluglage();
    BerechneFlugmodell();
    checkStallSpinAndLoad();
    BerechneTurbulenz();
    BerechneLagestoerungen();
    Grundgeschwindigkeit = Fahrt;
    benchmark::DoNotOptimize(Kurswinkel);
  }
  const double sekunden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double n = static_cast<double>(state.iterations());
  state.counters["substeps_per_s"] = n / sekunden;
  state.counters["frame_percent"] = sekunden / n * 4 * 60 * 100;
  useFlightModelClock(nullptr);
}
BENCHMARK(BM_FlightModelSubStep);

}  // namespace
