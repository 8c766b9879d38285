// Menu: the launcher.
#include <QApplication>

#include "Messages.h"
#include "MenuForm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KSX 4.1 Menu");
  std::vector<std::string> argumente(argv + 1, argv + argc);
  TMenuForm form(std::move(argumente));
  kx::forms::setMessageParent(&form);
  form.FormCreate();
  // FormCreate can end the launcher before any event loop runs. It then exits with 1 after a
  // failed start, else 0.
  if (form.beendet()) return form.fehlstart() ? 1 : 0;
  return QApplication::exec();
}
