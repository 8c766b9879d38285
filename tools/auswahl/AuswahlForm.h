#pragma once
// Auswahl: the way back after a flight. The simulator starts it when a run ends; it offers to fly
// again (the launcher), to debrief the flight (the debriefing program with "1", which also adds
// the flight to the high-score list) or to quit.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class QLabel;

// One program start of the selection: the name in the EXE folder and its arguments.
struct AuswahlAufruf {
  std::string Programm;
  std::vector<std::string> Argumente;
};

AuswahlAufruf MenuAufruf();
AuswahlAufruf NachbesprechungMitBestenliste();

class TAuswahlForm : public QWidget {
 public:
  // Sprache 1 German, 2 English, 3 French (other values: English).
  explicit TAuswahlForm(int32_t Sprache);

  QPushButton* FliegenButton = nullptr;
  QPushButton* NachbesprechungButton = nullptr;
  QPushButton* BeendenButton = nullptr;

  // Starts the program and closes the window; a failed start shows a message and keeps it open.
  bool Starte(const AuswahlAufruf& aufruf);

 private:
  QLabel* Frage = nullptr;
  int32_t sprache_;
};

// The language of the settings file of the installation; 2 (English) when it cannot be read.
int32_t SpracheDerEinstellungen();
