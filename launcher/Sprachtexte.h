#pragma once
// Every text of the launcher in German (1), English (2) and French (3), as data.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AtomicWrite.h"
#include "Resultfile.h"

enum class TextArt { Caption, Hint };

struct Beschriftung {
  const char* Control;   // object name of the control
  TextArt Art;
  const char* Text[3];   // UTF-8; nullptr: not set in that language (the text stays as it was)
};

// The captions and hints of `SetzeBeschriftungen`, in the order in which they are set.
const std::vector<Beschriftung>& Beschriftungstabelle();

// The departure-height label with US units (German, English); French keeps the metric text.
const char* AbflughoeheUSText(int32_t Sprache);

enum class Meldung {
  SimulatorStart,
  PlanerStart,
  NachbesprechungStart,
  SystemsteuerungStart,
  Unbegrenzt,
  Knoten,
  Entfernung,
  MotorHinweis,
  NichtZweiFenster,
  ZweiFensterFoto,
  Unkomprimiert,
  VideoDialogTitel,
  PfadZuLang,
  FreierSpeicherVor,
  FreierSpeicherNach,
  HomepageVor,
  HomepageNach,
  EMailVor,
  EMailNach,
  HinweisTitel,       // title of the notice window
  LeseFehler,         // "... reading " + file
  SchreibFehler,      // the settings file cannot be written
  AufrufFehler,       // "... starting " + command
  SimulatorTreiber,   // + the unknown driver number
  KeineInstallation,  // + the root, then the missing files
  ImportWarnung,      // the question before an import
  ImportFertig,       // after an import, before the restart
  ExportDateiFehlt,   // + the file an export needs
  DateiSchreibFehler, // + the file that cannot be written
  ReadMeHinweis,      // the first start's pointer to the version notes on the help page
};

// A message or text part in a language (1..3; other values give German). UTF-8.
std::string Text(Meldung m, int32_t Sprache);

inline std::string EntfernungText(int32_t Sprache) { return Text(Meldung::Entfernung, Sprache); }

// Wind-direction sectors: 0 south, 1 south-west, ... 7 south-east.
std::string Windrichtungsname(int Sektor, int32_t Sprache);

// The question before a video path names a file that exists already; `Datei` is UTF-8.
std::string VideoUeberschreibenText(int32_t Sprache, const std::string& Datei);

// The catalogue warning for a type folder that cannot be used.
std::string KatalogWarnung(int32_t Sprache, const std::string& ordner);
// The catalogue warning for a type folder whose Flugzeug.ini `datei` cannot be opened.
std::string KatalogDateiFehlt(int32_t Sprache, const std::string& ordner, const std::string& datei);

// The start-up report of a file-group journal the start could not finish, with what the user may
// do; for a damaged one, where it now lies or why it could not be set aside.
std::string JournalMeldung(int32_t Sprache, const kx::files::GroupNotice& n);
