// The flight-planning page's result export and import (*.KX41).
#include <QString>
#include <filesystem>
#include <system_error>

#include "Dialogs.h"
#include "Importmeldung.h"
#include "LockWaitNotice.h"
#include "FormText.h"
#include "MenuForm.h"
#include "NumberFormat.h"
#include "Messages.h"
#include "Resultfile.h"
#include "Sprachtexte.h"
#include "XanUtils.h"

namespace {

kx::forms::FileDialogRequest kx41Dialog(kx::forms::FileDialogRequest::Kind kind, const std::string& ordner) {
  kx::forms::FileDialogRequest frage;
  frage.kind = kind;
  frage.filter = "KSX-PC 4.1 Resultfiles (*.KX41)";
  frage.directory = QString::fromStdString(ordner) + "/*.KX41";
  return frage;
}

// The dialog may move the current folder; it is put back as it was.
QString frageDatei(const kx::forms::FileDialogRequest& frage) {
  std::error_code ec;
  const std::filesystem::path vorher = std::filesystem::current_path(ec);
  const QString name = kx::forms::askFileName(frage);
  if (!vorher.empty()) std::filesystem::current_path(vorher, ec);
  return name;
}

QString pfadText(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Why an export or import wrote nothing: the file (or the folder another program kept) and why.
QString schreibFehlerText(const kx::resultfile::Ergebnis& e, int32_t sprache) {
  if (e.fehler == kx::resultfile::Fehler::Gesperrt) return kx::forms::lockBusyText(sprache, e.datei);
  QString text = QString::fromStdString(Text(Meldung::DateiSchreibFehler, sprache)) + pfadText(e.datei);
  if (e.namenBelegt) {
    text += "\n" + kx::forms::namesTakenText(sprache, e.datei);
  } else if (!e.meldung.empty()) {
    text += "\n" + QString::fromStdString(e.meldung);
  }
  return text;
}

}  // namespace

void TMenuForm::ExportResultsButton2Click() {
  namespace rf = kx::resultfile;
  const rf::Dateien quellen = rf::DateienVon(Ini.Datenpfad, Setup.Flugzeugtyp);
  // A missing source is named before the dialog, so no export file is ever begun without it.
  for (const std::filesystem::path& p : {quellen.Einstellungen, quellen.Ergebnisse, quellen.Flugzeugdaten}) {
    std::error_code ec;
    if (!rf::GueltigerTypname(Setup.Flugzeugtyp) || !std::filesystem::is_regular_file(p, ec)) {
      kx::forms::showMessage(QString::fromStdString(Text(Meldung::ExportDateiFehlt, Setup.Sprache)) + pfadText(p));
      return;
    }
  }
  const QString name = frageDatei(kx41Dialog(kx::forms::FileDialogRequest::Kind::Save, Startverzeichnis));
  if (name.isEmpty()) return;
  const std::filesystem::path ziel = rf::MitEndung(name.toStdString());
  const rf::Ergebnis e = rf::Exportiere(Ini.Datenpfad, Setup.Flugzeugtyp, ziel);
  if (e.fehler == rf::Fehler::DateiFehlt) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::ExportDateiFehlt, Setup.Sprache)) + pfadText(e.datei));
  } else if (e.fehler == rf::Fehler::SchreibFehler || e.fehler == rf::Fehler::Gesperrt) {
    kx::forms::showMessage(schreibFehlerText(e, Setup.Sprache));
  }
}

void TMenuForm::ImportResultsButton2Click() {
  namespace rf = kx::resultfile;
  if (!kx::forms::askYesNo(QString::fromStdString(Text(Meldung::ImportWarnung, Setup.Sprache)))) return;
  const QString name = frageDatei(kx41Dialog(kx::forms::FileDialogRequest::Kind::Open, Startverzeichnis));
  if (name.isEmpty()) return;
  std::string typ;
  const rf::Ergebnis e = rf::Importiere(name.toStdString(), Ini.Datenpfad, typ);
  if (!e.ok()) {
    kx::forms::showMessage(QString::fromStdString(ImportAbgelehntText(Setup.Sprache, e, name.toStdString(), typ)));
    return;
  }
  Setup.Flugzeugtyp = typ;
  kx::forms::showMessage(QString::fromStdString(Text(Meldung::ImportFertig, Setup.Sprache)));
  // The new launcher reads the imported settings; it starts without arguments, so no intro.
  if (StarteProzess("Menu.EXE", {}, Startverzeichnis, 1, 0, Setup.Sprache)) BeendeMenu();
}
