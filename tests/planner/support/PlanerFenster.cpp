/*
 * Queues the test's steps on a zero-delay timer and then runs the planner's entry function. Once
 * the event loop runs, the steps get the first top-level planner window that has not ended.
 */
#include "PlanerFenster.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace kxtest {

int fahrePlaner(const std::function<void(cairnset::TCairnsetForm&)>& schritte) {
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* f = dynamic_cast<cairnset::TCairnsetForm*>(w); f && !f->Beendet) {
        schritte(*f);
        return;
      }
    }
    // Quitting the loop lets the entry function return instead of waiting with no window to drive.
    ADD_FAILURE() << "no planner window";
    QApplication::quit();
  });
  static char name[] = "Cairnset";
  static char* argv[] = {name, nullptr};
  return cairnset::CairnsetMain(1, argv);
}

}  // namespace kxtest
