#pragma once
// The launcher's readers: MENU.INI, the aircraft catalogue, the scenario list, the competitor
// types, the last task and the maximum ballast. Texts stay in code page 1252; the messages the
// readers collect are UTF-8 and are shown by the caller, in order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Szenarien.h"

using Meldungsliste = std::vector<std::string>;

struct INIType {
  std::string Menupfad;   // menu data folder, Windows form, ends with "\"
  std::string Datenpfad;  // data folder, Windows form, ends with "\"
  int32_t Maximiert = 0;
  int32_t Hintergrundbild = 0;
  int32_t Introvideo = 0;
  // Lines 7 and 8: the addresses of the home-page and e-mail buttons (empty: buttons disabled).
  std::string Homepage;
  std::string EMailAdresse;
};

// Reads MENU.INI; a missing file gives the message and the presets.
INIType LeseMenuIni(const std::string& iniDatei, Meldungsliste& meldungen);

inline constexpr int kMaxFlugzeuge = 99;
inline constexpr int kMaxKumpelTypen = 51;
inline constexpr int kMaxKumpelNummer = 1000;

struct FlugzeugEintrag {
  std::string Typname;                   // up to 20 characters
  std::string Modelldatei;               // up to 12
  std::string BeschreibungDeutsch;       // up to 12
  std::string BeschreibungEnglisch;      // up to 12
  std::string BeschreibungFranzoesisch;  // up to 12
  bool MitBallast = false;
  bool MitPassagier = false;
  bool MitSelbststart = false;
};

// Every entry of Datenpfad + "AC-DATEN\" in name order (at most 99 types).
std::vector<FlugzeugEintrag> LeseFlugzeugKatalog(const std::string& Datenpfad, int32_t Sprache,
                                                 Meldungsliste& meldungen);

// The description file of a catalogue entry for a language (1, 2, 3), Windows form.
std::string BeschreibungsDatei(const std::string& Datenpfad, const FlugzeugEintrag& eintrag,
                               int32_t Sprache);

// The scenario names of Menupfad + "Szenarios2.ini" in a language (at most 99, each up to 120
// characters).
std::vector<std::string> LeseSzenarioliste(const std::string& Menupfad, int32_t Sprache,
                                           Meldungsliste& meldungen);

struct KumpelTypen {
  std::array<int32_t, kMaxKumpelTypen> KumpelTypNummer{};
  std::array<std::string, kMaxKumpelTypen> KumpelTypName{};
  std::array<int32_t, kMaxKumpelNummer + 1> KumpelTypIndex{};
  int32_t Anzahl = 0;  // lines of the type combo box
};

KumpelTypen LeseKumpelTypen(const std::string& Datenpfad, Meldungsliste& meldungen);

// The four label texts of the last task of a scenario (code page 1252).
// An existing file that cannot be read gives LetzteAufgabeLesefehler.
std::array<std::string, 4> LeseLetzteAufgabe(const std::string& Menupfad, int32_t Szenario,
                                             int32_t Einheiten, int32_t Sprache,
                                             Meldungsliste& meldungen);

// "Fehler beim Lesen von LastWP<n>.ini" in Sprache, then the reader's reason on a line of its own
// (UTF-8).
std::string LetzteAufgabeLesefehler(int32_t Szenario, const std::string& grund, int32_t Sprache);

// The maximum water ballast (kg) on line 90 of the type's aircraft data file; 99 when it cannot
// be read.
int32_t LeseMaxBallast(const std::string& Datenpfad, const std::string& Typ,
                       Meldungsliste& meldungen);

// The files of the installation the launcher reads at its start that are missing, as paths below
// the root: "EXE/MENU.INI", "Daten/" and, when the data folder is there, the scenario list, the
// aircraft folder and the competitor definitions.
struct FehlendeDateien {
  std::vector<std::string> Pfade;
  bool Unbrauchbar = false;  // MENU.INI or the data folder is missing: the root is wrong
};
FehlendeDateien FehlendeInstallationsdateien(const INIType& ini);

// The first landscape folder below Daten\Landschaften (in name order, any case) that holds a
// heights file; empty when there is none.
std::string ErsteLandschaft(const std::string& Datenpfad);
