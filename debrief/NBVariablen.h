#pragma once
// NBVariablen: the debriefing's global state. Start-up fills it once (NBMain); the pages only
// read it. Texts are code page 1252 bytes, as in the files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Flugwegdatei.h"

namespace nb {

inline constexpr int kBildBreite = 800;  // the window and Bildschirmpuffer, pixels
inline constexpr int kBildHoehe = 600;
// Competitors kept: the table has room for 21, the settings file holds at most 20.
inline constexpr int kMaxKonkurrenten = 20;
inline constexpr int kMaxFlugplaetze = 100;

// Folders and files, full paths on disk (resolved case-insensitively by InitPaths).
// A folder or file left empty is not read (a landscape or glider name that is no plain name).
struct NBPfade {
  std::string Basisverzeichnis;  // installation root as the programs write it, ending in "\"
  std::filesystem::path Landschaftsordner, Fotoordner, Screenshotordner, Soundordner,
      Flugzeugordner, Allgemeinordner, Fontordner;
  std::filesystem::path Airportdatei, Kartenbeschreibung, Hoehendatei, Flugwegdatei,
      Ergebnisdatei, Highscoredatei;
  // Page backgrounds of the language; empty for a Sprache other than 1, 2, 3.
  std::filesystem::path Bestaetigungshintergrund, Fotoseitenhintergrund, Wettkampfhintergrund;
  std::filesystem::path Menubild;  // the main menu's picture, Daten\Menu\Nachbesprechung.jpg
  std::string Kamerasound;         // the shutter, a file name in Soundordner
};
extern NBPfade Pfade;

struct KonkurrentTyp {
  int32_t Definition = 0;  // number in Kumpelinfo.txt (settings)
  int32_t Geschick = 0;    // skill 1..10 (settings)
  float Faktor = 0;        // 1.1 for every entry read
  std::string Name;        // 15 characters, blank-padded
  float Strecke = 0;       // distance in the result file's unit
  float Schnitt = 0;       // speed in the result file's unit
  int32_t Punkte = 0;
  std::string Flugzeugtyp;  // 10 characters, blank-padded
};

// One airfield: the reference point of the runway block chosen by the wind, local m.
struct FPDefinition {
  std::string Name;    // trimmed, at most 20 characters
  std::string Kennung;  // trimmed, at most 12
  int32_t Startart = 0;  // 1 winch, else aerotow
  double X = 0, Y = 0;   // m, x east, y south
};

struct UrsprungNB {
  double Laenge = 0, Breite = 0;  // deg
};

// Settings (Daten\KSXInfo.txt).
extern std::string Pilotenname, Verein, Flugzeugkennung, Landschaftsname, Flugzeugtyp;
extern int32_t Aufloesung, Thermikstaerke;
extern double Windstaerke;   // 0..10
extern float Windrichtung;   // degrees as the settings give them (the wind blows towards it)
extern bool SoundAn;
extern int32_t Flugmodell, Navmodell, WPDokumentation, EigenerFlugplatz, Zielflugplatz;
extern float StartlinieBreite, StartlinieLaenge, Wendepunkt1Breite, Wendepunkt1Laenge,
    Wendepunkt2Breite, Wendepunkt2Laenge;  // deg
extern int32_t Abflughoehe;  // m
extern int32_t Mogelfaktor, AnzahlKonkurrenten, Lautstaerke, Sprache;
extern bool Einheitenflag;                    // false metric
extern std::array<float, 4> Einheitenfaktoren;  // height, speed, climb, distance

// Result of the last flight (Daten\Allgemeines\results.txt).
extern std::string Datumstext, Flugzeugname, Aufgabenname, Startflugplatzname, Zielflugplatzname;
extern int32_t Flugzeugklasse, Aufgabentyp;
extern double Aufgabenlaenge;
extern bool Landeerfolg;
extern std::string Startzeittext, WP1Zeittext, WP2Zeittext, Zielzeittext;
extern double Flugdauer, Flugstrecke, Schnitt;
extern int32_t Wertungspunkte, Zufallsstartwert, Flugnummer;
extern std::array<KonkurrentTyp, kMaxKonkurrenten + 1> Konkurrenten;

// Track: Flugweg[1 .. Flugwegpunkte - 1]; index 0 unused.
extern std::vector<FlugwegpunktTyp> Flugweg;
extern int32_t Flugwegpunkte;

extern std::vector<FPDefinition> Flugplaetze;
extern bool StartartWinde, StartartSchlepp;  // both false: air start
extern float Wertungsfaktor;
extern UrsprungNB LandschaftUrsprung;

// Puts every value above to its program-start state.
void SetzeVariablenZurueck();

}  // namespace nb
