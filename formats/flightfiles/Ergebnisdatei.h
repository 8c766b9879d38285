#pragma once
// The result file "Daten\Allgemeines\results.txt" of the last flight: the simulator writes it at the
// end of a run; the debriefing, the evaluation tool and the launcher's export read it through this
// module only.
//
// One value per line (the coordinate lines hold two), code page 1252, CR LF. "w/d" below is a number
// right-aligned in w characters with d decimals (wider numbers widen the field). Lines:
//
//    1 date "dd.mm.yy"           2 pilot        3 club        4 aircraft name     5 registration
//    6 aircraft class            7 task type 1 free flight, 2 goal flight, 3 out-and-return,
//                                  4 triangle, 5 orientation flight
//    8 task length 10/2 in the distance unit (type 1: 0)
//    9 task-type name in the flight's language (a display text: the task type is line 7)
//   10 "1" landed and not crashed, else "0"
//
//   type 1 (free flight)          types 2, 3, 4                       type 5 (orientation)
//   11 start airfield             11 start airfield                   11 "  ----  "
//   12-14 "0000   0000"           12 start point  lat 10/5 lon 10/5   12 start point
//                                 13 turn point 1 (types 3, 4)        13-14 "0000   0000"
//                                    else "  -----  "
//                                 14 turn point 2 (type 4)
//                                    else "  -----  "
//   15 "  -----  "                15 goal airfield                    15 goal airfield
//   16-20 "0000"                  16-19 times "h :mm :ss" of start    16 start time, 17-18 "0000",
//                                 line, turn points 1, 2 and finish   19 finish time
//                                 ("0 :00 :00" = not reached)
//                                 20 departure height limit 10/0 m    20 first sample's altitude
//   21 elapsed time 10/0, " ", time unit         (all types)
//   22 distance 10/1, " ", distance unit
//   23 speed 10/2, " ", speed unit                (type 1: 0)
//   24 points 10/0, " ", points text              (type 1: 0)
//   25 "0"                        25 "0", or N as 3/0 and N lines:    25 empty, 26 "0"
//                                 index 3/0, "   ", name (15 chars),
//                                 distance 10/1, speed 10/2,
//                                 points 10/0, "   ", type (10
//                                 chars), "  ", status text
//   then: the random seed, the flight number, the engine time (10/1, " ", time unit; "0 " + time
//   unit for an aircraft without engine).
//
// 28 lines for type 1, 28 + N for types 2 to 4, 29 for type 5.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Groessen.h"
#include "Lesebericht.h"
#include "Lesefehler.h"

namespace kx::flightfiles {

// The file's place below the installation root (Windows form: resolve with kx::files::resolve).
inline constexpr const char* kErgebnisdateiPfad = "Daten\\Allgemeines\\results.txt";

// Competitor lines kept by the reader; the settings file holds no more competitors.
inline constexpr int kMaxKonkurrentenzeilen = 20;

struct Position {
  double Breite = 0;  // latitude, deg
  double Laenge = 0;  // longitude, deg
};

// One competitor line. Distance and speed are in the file's units, as written.
struct KonkurrentenZeile {
  int32_t Nummer = 0;     // 0.. in the order of the settings file
  std::string Name;       // 15 characters as written (blank-padded)
  double Strecke = 0;     // distance, km or NM
  double Schnitt = 0;     // speed, km/h or kt
  double Punkte = 0;      // whole points
  std::string Typname;    // 10 characters as written (blank-padded)
  std::string Status;     // landed out / finished / still under way, in the flight's language, as
                          // written behind the type and its two blanks
};

struct Ergebnisdatei {
  std::string Datum;            // line 1, "dd.mm.yy" as written
  std::string Pilotenname;      // line 2, bytes as written (code page 1252, commas allowed)
  std::string Verein;           // line 3
  std::string Flugzeugname;     // line 4
  std::string Flugzeugkennung;  // line 5
  int32_t Flugzeugklasse = 0;   // line 6
  int32_t Aufgabentyp = 1;      // line 7, 1..5
  double Aufgabenlaenge = 0;    // line 8, km or NM
  std::string Aufgabenname;     // line 9, display text
  bool Gelandet = false;        // line 10: on the ground and not crashed
  // Lines 11 to 15 as far as the task type has them; the reader leaves the others untouched.
  std::string Startflugplatz;   // line 11 (types 1 to 4)
  Position Startpunkt;          // line 12 (types 2 to 5)
  Position Wendepunkt1;         // line 13 (types 3, 4)
  Position Wendepunkt2;         // line 14 (type 4)
  std::string Zielflugplatz;    // line 15 (types 2 to 5)
  // Lines 16 to 19: start-line crossing, turn point 1, turn point 2, finish, s of the day;
  // 0 = not reached (the writer writes "0000" where the type has no such point).
  double Zeiten[4] = {};
  // The same lines as the reader found them, trimmed ("0000" where the type has no such point).
  // The writer ignores them and writes the time texts of Zeiten.
  std::string Zeittexte[4];
  double Abflughoehe = 0;       // line 20, m (type 1: "0000", read as 0)
  double Flugdauer = 0;         // line 21, s
  double Strecke = 0;           // line 22, distance credited, km or NM
  double Schnitt = 0;           // line 23, km/h or kt
  double Punkte = 0;            // line 24
  // The texts behind the numbers and their one blank on lines 21 to 24, as written (the engine
  // line repeats EinheitZeit).
  std::string EinheitZeit, EinheitStrecke, EinheitFahrt, Punktetext;
  std::vector<KonkurrentenZeile> Konkurrenten;  // types 2 to 4
  int32_t Zufallsstartwert = 0;
  int32_t Flugnummer = 0;       // 0..64999
  bool MitMotor = false;        // the aircraft has an engine
  double Motorlaufzeit = 0;     // s (written only with MitMotor)
};

// The longest time a time text shows: 999 :59 :59.
inline constexpr double kLaengsteZeit = 999 * 3600 + 59 * 60 + 59;

// The values the reader takes: what a flight can give and the debriefing's and evaluation's
// fields can show (distance and speed in 6 characters with one decimal, points in 6, the elapsed
// time up to 99 :59 :59).
using kx::groessen::Bereich;
using kx::groessen::Groesse;
inline constexpr Bereich kBereichAufgabenlaenge{Groesse::Aufgabenlaenge, 0, 9999.99};
inline constexpr Bereich kBereichBreite{Groesse::Breite, -90, 90};
inline constexpr Bereich kBereichLaenge{Groesse::Laenge, -180, 180};
inline constexpr Bereich kBereichZeitpunkt{Groesse::Zeitpunkt, 0, kLaengsteZeit};
inline constexpr Bereich kBereichAbflughoehe{Groesse::Abflughoehe, -500, 20000};
inline constexpr Bereich kBereichFlugdauer{Groesse::Flugdauer, 0, 99 * 3600 + 59 * 60 + 59};
inline constexpr Bereich kBereichStrecke{Groesse::Strecke, 0, 9999.9};
inline constexpr Bereich kBereichSchnitt{Groesse::Schnitt, 0, 9999.9};
inline constexpr Bereich kBereichPunkte{Groesse::Punkte, 0, 999999};
inline constexpr Bereich kBereichFlugnummer{Groesse::Flugnummer, 0, 64999};
inline constexpr Bereich kBereichMotorlaufzeit{Groesse::Motorlaufzeit, 0, 99 * 3600 + 59 * 60 + 59};

// "h :mm :ss" of a number of seconds, rounded half to even to whole seconds; hours without a
// leading zero, minutes and seconds with one below 10 (3599.7 gives "1 :00 :00"). A time that is
// negative, beyond kLaengsteZeit or not a number gives "-".
std::string formatTimeText(double seconds);
// Seconds of a time text: hours, minutes and seconds separated by ":" with blanks allowed around
// the numbers; "0000" (no such point) and "0" give 0. False when the text is neither.
bool parseTimeText(std::string_view text, double& seconds);

// The short date of the files and the photo viewfinder: "dd.mm.yy" in every locale (the
// debriefing keeps 8 characters of it). `year` in full (2026), month 1..12, day 1..31.
std::string formatShortDate(int year, int month, int day);

// The file's bytes. The layout follows Aufgabentyp; type 1 writes 0 for the task length, speed
// and points. A type outside 1..5 has no layout (the reader refuses it): empty.
std::string formatResultFile(const Ergebnisdatei& result);

// Writes the file through a temporary file renamed over the old one: on failure, and for a task
// type outside 1..5, the old file is untouched, false is returned and `error` says why.
bool writeResultFile(const std::filesystem::path& path, const Ergebnisdatei& result,
                     std::string* error = nullptr);

// The items of the file a reader's fault is about.
enum class Ergebnisposten {
  Datum, Pilot, Verein, Flugzeug, Kennung, Flugzeugklasse, Aufgabentyp, Aufgabenlaenge, Aufgabenname, Landung,
  Startflugplatz, Startpunkt, Wendepunkt1, Wendepunkt2, Zielflugplatz, Startzeit, Wendezeit1, Wendezeit2, Zielzeit,
  Abflughoehe, Flugdauer, Strecke, Schnitt, Punkte, Leerzeile, Konkurrentenzahl, Konkurrentenzeile,
  Zufallsstartwert, Flugnummer, Motorlaufzeit,
};
// The words of an item in German, English and French ("die Aufgabenart", "the task type", ...).
const Dreisprachig& ergebnispostenText(Ergebnisposten posten);

// The part of a competitor line a fault is about.
enum class Konkurrententeil { Zeile, Nummer, Name, Werte, Typ };

// A reader's fault as data, for a program that puts it into its own words.
struct Ergebnisfehler {
  Ergebnisposten posten = Ergebnisposten::Datum;
  // zeile; art Dateiende (the file ends before the item), KeineZahl / KeineGanzeZahl (`wert`, empty
  // when the line holds none), ZuWenigeWerte (`a` needed, `b` found), Bereich (`wert` outside
  // `a`..`b`), Fehlerhaft (the line's form is not the item's: `wert` is the line).
  kx::files::Lesefehler ort;
  int konkurrent = 0;  // Konkurrentenzeile: the competitor line (from 1) of `ort.a` lines
  Konkurrententeil teil = Konkurrententeil::Zeile;
};

// Reads the file into `result` line by line in the layout of its task type (line 7). A value
// outside its range above is a fault (kind Bereich, with its quantity and range). Competitor lines
// past kMaxKonkurrentenzeilen are skipped with a warning. On a fault the fields read before
// it hold the file's values and all later fields keep what they held, so a caller can preset
// them (the debriefing presets the names and task points of its settings).
ReadReport readResultFile(const std::filesystem::path& path, Ergebnisdatei& result);
// The same for file contents in memory; `name` heads the error texts.
ReadReport parseResultFile(std::string_view bytes, const std::string& name, Ergebnisdatei& result);
// The same with the fault as data in `fehler` (untouched when the file is read).
ReadReport parseResultFile(std::string_view bytes, const std::string& name, Ergebnisdatei& result,
                           Ergebnisfehler& fehler);

}  // namespace kx::flightfiles
