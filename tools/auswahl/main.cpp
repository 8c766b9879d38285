// Auswahl: the selection program the simulator starts at the end of a run.
#include <QApplication>

#include "AuswahlForm.h"
#include "Messages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Auswahl");
  TAuswahlForm form(SpracheDerEinstellungen());
  kx::forms::setMessageParent(&form);
  form.show();
  return QApplication::exec();
}
