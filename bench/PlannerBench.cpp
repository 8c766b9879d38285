// The planner's measuring tape: one drag step (mouse move, tape, distance, cursor text and the
// repaint of what changed) against one full repaint of the map view at zoom 0.5, where the view
// is twice the map's size. The ratio shows that a drag repaints only the tape's area.
#include <QApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CairnsetU.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoLauncher.h"
#include "DemoPlanner.h"
#include "DemoSettings.h"
#include "Messages.h"
#include "Paths.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const fs::path root = fs::temp_directory_path() / "kestrix_planner_bench";
  fs::remove_all(root);
  for (const char* d : {"EXE", "Daten/Menu", "Daten/Objekte"}) fs::create_directories(root / d);
  std::string error;
  if (!kx::demo::writeDemoSettings(root, error) || !kx::demo::writeDemoLandscape(root, error) ||
      !kx::demo::writeDemoLauncher(root, error) || !kx::demo::writeDemoPlanner(root, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  kx::files::setInstallationRoot(root);
  kx::forms::setMessageHandler([](const QString&) {});
  cairnset::TCairnsetForm f;
  if (!f.FormCreate()) return 1;
  f.resize(1600, 1200);  // a large view: a full repaint covers about 1200 x 1150 pixels
  QApplication::processEvents();
  f.ZoomInBtnClick();  // zoom 0.5
  f.MassbandSpeedButtonClick();
  f.RastenRadioButton1->setChecked(true);
  const int x0 = f.ScrollBox1->horizontalScrollBar()->value() + 100;
  const int y0 = f.ScrollBox1->verticalScrollBar()->value() + 100;
  f.Image1MouseDown(x0, y0);
  QApplication::processEvents();

  constexpr int kSchritte = 200;
  auto t0 = Clock::now();
  for (int i = 0; i < kSchritte; ++i) {
    f.Image1MouseMove(x0 + 50 + i % 100, y0 + 40 + i % 50);
    QApplication::processEvents();
  }
  const double drag = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kSchritte;
  constexpr int kVoll = 20;
  t0 = Clock::now();
  for (int i = 0; i < kVoll; ++i) {
    f.Image1->update();
    QApplication::processEvents();
  }
  const double voll = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kVoll;
  std::printf("planner tape drag step: %.0f us, full view repaint at zoom 0.5: %.0f us, ratio %.3f\n", drag, voll,
              drag / voll);
  f.Beendet = true;  // no launcher to start
  fs::remove_all(root);
  return 0;
}
