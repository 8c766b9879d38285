/*
 * Builds the window shown after a flight: a bold question and three buttons to fly again, debrief
 * the flight or quit, with texts in German, English or French. The language comes from the
 * settings file through SpracheDerEinstellungen. The fly and debrief buttons both run Starte,
 * which finds the program in the EXE folder and starts it without waiting, at normal priority. The
 * window closes only when that start succeeds; otherwise a message shows the command and the
 * error, and the window stays open. The debrief button is disabled, with a tooltip, when its
 * program file is missing at the time the window is built.
 */
#include "AuswahlForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

namespace {

// The order must match the rows of kTexte, which text() indexes by this value.
enum Text { Titel, Frage, Fliegen, Nachbesprechen, Beenden, NichtInstalliert, Startfehler };

const char* text(Text t, int32_t sprache) {
  // German, English, French (UTF-8).
  static const char* const kTexte[][3] = {
      {"Flug beendet", "Flight ended", "Vol termin\u00e9"},
      {"Wie geht es weiter?", "What next?", "Et maintenant ?"},
      {"&Noch einmal fliegen", "&Fly again", "&Voler encore"},
      {"Flug &nachbesprechen", "&Debrief the flight", "&Analyser le vol"},
      {"&Beenden", "&Quit", "&Quitter"},
      {"Die Nachbesprechung (Nachbesprechung) ist nicht installiert.",
       "The debriefing program (Nachbesprechung) is not installed.",
       "Le programme d'analyse (Nachbesprechung) n'est pas install\u00e9."},
      {"Fehler beim Aufruf von ", "Could not start ", "Impossible de lancer "},
  };
  // Languages 1 to 3 pick columns 0 to 2; any other value, such as 0 or 4, falls back to column 1,
  // English.
  const int s = (sprache >= 1 && sprache <= 3) ? sprache - 1 : 1;
  return kTexte[t][s];
}

bool installiert(const std::string& programm) {
  const fs::path p = kx::system::programPath(programm);
  std::error_code ec;
  // ec keeps file system errors from throwing, and an error counts as not installed.
  return !p.empty() && fs::is_regular_file(p, ec);
}

}  // namespace

AuswahlAufruf MenuAufruf() { return {"Menu.EXE", {}}; }
AuswahlAufruf NachbesprechungMitBestenliste() { return {"Nachbesprechung.EXE", {"1"}}; }

int32_t SpracheDerEinstellungen() {
  SetupType s;
  // Preset to English, so a failed read with no settings file present gives 2. When the read fails
  // but the file exists, whatever the reader left in s.Sprache is returned. The empty lambda drops
  // the reader's messages.
  s.Sprache = 2;
  if (!LeseSetupDatei(s, setupFilePath(), [](const std::string&) {})) {
    std::error_code ec;
    if (!fs::exists(setupFilePath(), ec)) return 2;
  }
  return s.Sprache;
}

TAuswahlForm::TAuswahlForm(int32_t Sprache) : sprache_(Sprache) {
  setObjectName("AuswahlForm");
  setWindowTitle(QString::fromUtf8(text(Titel, Sprache)));
  // Every widget has this form as its Qt parent, so it is deleted with the form.
  auto* l = new QVBoxLayout(this);
  Frage = new QLabel(QString::fromUtf8(text(Text::Frage, Sprache)), this);
  Frage->setAlignment(Qt::AlignCenter);
  QFont f = Frage->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  Frage->setFont(f);
  l->addWidget(Frage);
  FliegenButton = new QPushButton(QString::fromUtf8(text(Fliegen, Sprache)), this);
  FliegenButton->setObjectName("FliegenButton");
  NachbesprechungButton = new QPushButton(QString::fromUtf8(text(Nachbesprechen, Sprache)), this);
  NachbesprechungButton->setObjectName("NachbesprechungButton");
  BeendenButton = new QPushButton(QString::fromUtf8(text(Beenden, Sprache)), this);
  BeendenButton->setObjectName("BeendenButton");
  for (QPushButton* b : {FliegenButton, NachbesprechungButton, BeendenButton}) {
    b->setMinimumSize(260, 40);
    l->addWidget(b);
  }
  // The default button with focus lets Enter fly again.
  FliegenButton->setDefault(true);
  FliegenButton->setFocus();

  // Checked once here; a program installed later is not seen by this window.
  if (!installiert(NachbesprechungMitBestenliste().Programm)) {
    NachbesprechungButton->setEnabled(false);
    NachbesprechungButton->setToolTip(QString::fromUtf8(text(NichtInstalliert, Sprache)));
  }

  connect(FliegenButton, &QPushButton::clicked, this, [this] { Starte(MenuAufruf()); });
  connect(NachbesprechungButton, &QPushButton::clicked, this,
          [this] { Starte(NachbesprechungMitBestenliste()); });
  connect(BeendenButton, &QPushButton::clicked, this, [this] { close(); });
}

bool TAuswahlForm::Starte(const AuswahlAufruf& aufruf) {
  kx::system::ProcessRequest req;
  req.program = kx::system::programPath(aufruf.Programm);
  req.arguments = aufruf.Argumente;
  req.workingFolder = kx::files::exeFolder();
  req.priority = kx::system::Priority::Normal;
  req.wait = kx::system::Wait::None;
  std::string fehler;
  std::error_code ec;
  // The program is checked again at click time, so a file removed since construction reports "not
  // installed" instead of a start attempt.
  if (req.program.empty() || !fs::is_regular_file(req.program, ec)) {
    fehler = "not installed";
  } else {
    const kx::system::ProcessResult r = kx::system::processStarter().start(req);
    if (r.started) {
      close();
      return true;
    }
    fehler = r.error;
  }
  // The shown command joins the program and its arguments with spaces, such as
  // "Nachbesprechung.EXE 1".
  std::string befehl = aufruf.Programm;
  for (const std::string& a : aufruf.Argumente) befehl += " " + a;
  kx::forms::showMessage(QString::fromUtf8(text(Startfehler, sprache_)) + QString::fromStdString(befehl) +
                         "\n" + QString::fromStdString(fehler));
  return false;
}
