// Nachbesprechung: the debriefing of the last flight. Argument "1" (from the selection program
// after a run) adds the flight to the high-score list.
#include <string>
#include <vector>

#include "Messages.h"
#include "NBMain.h"

int main(int argc, char** argv) {
  nb::NBApplication app(argc, argv);
  QApplication::setApplicationName("Nachbesprechung");
  std::vector<std::string> argumente(argv + 1, argv + argc);
  nb::TNachbesprechung fenster(std::move(argumente));
  kx::forms::setMessageParent(&fenster);
  fenster.show();
  return QApplication::exec();
}
