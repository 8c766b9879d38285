// Curvana: the polar tool. Command line: the aircraft data file, optionally a comma and the water
// ballast in kg; "-de" or "-en" in front chooses the language (otherwise the settings file's).
#include <QApplication>
#include <string>

#include "CurvanaForm.h"
#include "Haupt.h"
#include "Messages.h"
#include "SetupFile.h"
#include "Texte.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Curvana");
  int sprache = 0;
  std::string zeile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-de" || a == "-en") {
      sprache = a == "-de" ? 1 : 2;
      continue;
    }
    if (!zeile.empty()) zeile += ' ';  // a path with blanks may arrive in pieces
    zeile += a;
  }
  if (sprache == 0) {
    // The language of the other programs; English without a readable settings file.
    SetupType setup;
    sprache = LeseSetupDatei(setup, setupFilePath(), [](const std::string&) {}) ? setup.Sprache : 2;
  }
  SetzeSprache(sprache);
  Haupt h;
  frmCurvana form(h);
  kx::forms::setMessageParent(&form);
  form.show();
  form.Start(zeile);
  form.Aktivieren();
  return QApplication::exec();
}
