// Tallyview: evaluates the simulator's last flight or an archived one.
#include <QApplication>
#include <QLocale>

#include "Dialogs.h"
#include "Messages.h"
#include "frmAuswertung.h"
#include "modAuswertung.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString separator = QLocale::system().decimalPoint();
  if (separator.size() == 1 && separator.at(0).unicode() < 128)
    kx::tallyview::Dezimalzeichen = static_cast<char>(separator.at(0).unicode());
  kx::forms::setDialogLanguage(1);  // the evaluation tool speaks German
  kx::tallyview::frmAuswertung window;
  kx::forms::setMessageParent(&window);
  if (!window.laden()) return 1;
  window.show();
  return app.exec();
}
