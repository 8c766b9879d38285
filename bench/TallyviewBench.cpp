// Tallyview: one cursor step (plot entry, barogram cursor line, map square) against rebuilding
// the circling plot and the barogram. The ratio of the two is what counts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "DemoEvaluation.h"
#include "DemoFlight.h"
#include "DemoSettings.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Paths.h"
#include "frmAuswertung.h"

namespace fs = std::filesystem;
using kx::tallyview::frmAuswertung;

namespace {

// The form of the benchmarks; closed before main returns, while Qt is still whole.
std::unique_ptr<frmAuswertung> w;

frmAuswertung& window() {
  if (!w) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_tallyview";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    static const fs::path root = fs::temp_directory_path() / ("kx_bench_tallyview_" + std::to_string(::getpid()));
    std::atexit([]() { fs::remove_all(root); });
    fs::create_directories(root / "EXE");
    fs::create_directories(root / "Daten" / "Allgemeines");
    std::string error;
    kx::demo::writeDemoSettings(root, error);
    kx::demo::writeDemoFlight(root, error);
    kx::demo::writeDemoEvaluation(root, error);
    kx::files::setInstallationRoot(root);
    kx::forms::setQuestionHandler([](const QString&) { return false; });
    kx::forms::setMessageHandler([](const QString&) {});
    w = std::make_unique<frmAuswertung>();
    w->laden();
    w->show();
    QTest::keyClick(w.get(), Qt::Key_PageDown);  // the circling plot
  }
  return *w;
}

void BM_CursorStep(benchmark::State& state) {
  frmAuswertung& w = window();
  const int n = kx::tallyview::N();
  int r = 100;
  w.setzeCursor(r);
  for (auto _ : state) {
    r = r + 1 < n ? r + 1 : 100;
    w.setzeCursor(r);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_CursorStep);

void BM_RebuildPlotAndBarogram(benchmark::State& state) {
  frmAuswertung& w = window();
  int r = 100;
  for (auto _ : state) {
    r = r == 100 ? 400 : 100;  // a jump rebuilds the plot
    w.setzeCursor(r);
    QTest::keyClick(&w, Qt::Key_Minus);  // a new zoom rebuilds the barogram
    QTest::keyClick(&w, Qt::Key_Plus);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_RebuildPlotAndBarogram);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  w.reset();
  return 0;
}
