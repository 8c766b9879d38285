// The polar tool's point drag: one mouse step while a table point is dragged over a polar window
// with six curves (only the moving circle is painted over the kept picture), against rebuilding
// that picture with its six curves, and their ratio.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "Bildfeld.h"
#include "CurvanaForm.h"
#include "DemoAircraft.h"
#include "Messages.h"
#include "PolareForm.h"
#include "Regeln.h"

namespace fs = std::filesystem;

namespace {

struct Zeit {
  double sekunden = 0;
  long schritte = 0;
  double proSchritt() const { return schritte ? sekunden / schritte : 0; }
};
Zeit ziehen, neubau;

struct Aufbau {
  Haupt h;
  frmCurvana form{h};
  frmPolare* polare = nullptr;
  double v = 0;
  QImage fenster;  // what the screen would show: the kept picture with the circle over it

  Aufbau() {
    const fs::path wurzel = fs::temp_directory_path() / ("kx_polar_bench_" + std::to_string(::getpid()));
    fs::create_directories(wurzel / "Daten" / "AC-Daten" / "Kestrel15");
    std::string fehler;
    kx::demo::writeDemoAircraft(wurzel, fehler);
    kx::forms::setMessageHandler([](const QString&) {});
    form.Start((wurzel / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt").string());
    fs::remove_all(wurzel);
    form.show();
    sechsKurven();
    polare->SchalteEdit();
    v = h.FahrtAusCa(0.5);
    polare->MausRunter(QPointF(v, 1.0));
    fenster = QImage(polare->Bild()->size(), QImage::Format_RGB32);
  }
  void sechsKurven() {
    // Curves 1..6 as the main window adds them: set aside, then opened again.
    auto* knopf = form.findChild<QAbstractButton*>("KnopfPolare");
    knopf->click();
    polare = form.Polare();
    for (int i = 1; i < 6; ++i) {
      polare->Zurueck();
      knopf->click();
    }
  }
};

Aufbau& aufbau() {
  static Aufbau* a = new Aufbau;
  return *a;
}

void BM_Ziehschritt(benchmark::State& state) {
  Aufbau& a = aufbau();
  double y = 1.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    y = y > 3 ? 1.0 : y + 0.01;
    a.polare->MausBewegt(QPointF(a.v, y));
    a.polare->Bild()->render(&a.fenster);
    ziehen.sekunden += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++ziehen.schritte;
  }
}
BENCHMARK(BM_Ziehschritt);

void BM_BildNeuAufbauen(benchmark::State& state) {
  Aufbau& a = aufbau();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    a.polare->Diagramm();
    for (int i = 1; i < 6; ++i) a.polare->Kurve(a.h.AktiveKlappe, Kurvenfarbe(i));
    a.polare->Bild()->render(&a.fenster);
    neubau.sekunden += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++neubau.schritte;
  }
}
BENCHMARK(BM_BildNeuAufbauen);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ziehen.proSchritt() > 0 && neubau.proSchritt() > 0) {
    std::printf("polar window with six curves: drag step %.1f us, rebuild %.1f us, drag/rebuild %.3f\n",
                ziehen.proSchritt() * 1e6, neubau.proSchritt() * 1e6, ziehen.proSchritt() / neubau.proSchritt());
  }
  return 0;
}
