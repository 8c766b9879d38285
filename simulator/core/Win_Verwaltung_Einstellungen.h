#pragma once
// The settings reader of the main window unit: `LeseEinstellungen` reads the settings file the
// launcher writes (Daten\KSXInfo.txt) into the settings globals of `Variablen`, and the
// competitor table it fills.
#include <cstdint>
#include <string>

#include "Variablen.h"

// One competitor of the settings file, with the run-time results the computer-flown competitors
// fill and the result file reads.
struct KonkurrentTyp {
  int32_t Typ = 0;             // definition number, index into `KumpelDefinitionen`
  int32_t Koennen = 0;         // skill 1 (poor) .. 10 (good)
  float Startuhrzeit = 0;      // simulated time of day of the start, s; 0 = not started
  float Schnitt = 0;           // average speed, km/h
  float Strecke = 0;           // distance flown, m
  uint8_t ImZiel = 0;
  float Punktefaktor = 0;
  std::string Konkurrentenname;  // exactly 15 characters, blank-padded
  std::string Typname;           // aircraft type name, at most 10 characters
  uint8_t Feldlandung = 0;
};

extern KonkurrentTyp Konkurrenten[kMaxKonkurrenten];

// Reads Basisverzeichnis + "Daten\ksxinfo.txt". Basisverzeichnis comes from the program's own
// location (or KESTRIX_ROOT). A file that ends early reads as 0 and empty texts from there on,
// with one warning naming the first missing line. Throws StartupError naming the file and line
// when the file is missing, a number is malformed, or a name or index value is unusable (an
// empty landscape or glider type in the settings' language).
void LeseEinstellungen();

// Start-up, before the settings are read: files of a group that a crash cut off (track and
// result, an import, the planner's task) are completed or put back, and temporaries of cut-off
// writes in the data and general folders are removed.
void VollendeDateigruppen();

// Once the competitor definitions are read: every competitor's definition number must name one
// of them. Throws StartupError naming the settings file and the competitor's line.
void PruefeKonkurrentenTypen();

// Empties the competitor table (program-start state).
void SetzeKonkurrentenZurueck();
