#pragma once
// The one application object of the forms tests, made on first use.
#include <QApplication>

namespace kxtest {

inline QApplication& formsApp() {
  static int argc = 1;
  static char name[] = "test_forms";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

}  // namespace kxtest
