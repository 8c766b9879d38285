#pragma once
// The aircraft data file "<type>ACData.txt" in the aircraft folder "Daten\AC-Daten\<type>\".
//
// Line-oriented text, "." as decimal point, lines numbered from 0 in the comments below. Every line
// is read positionally: the expected values from its start, the rest of the line (the comments the
// polar tool looks for) ignored. This reader knows nothing of the simulator's state: it fills a
// plain record in the units of the file (degrees stay degrees); the simulator converts on loading.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Groessen.h"
#include "Lesefehler.h"

// Room for six flap settings; tables are indexed by flap setting f = 1..6 (index 0 unused).
inline constexpr int kMaxKlappen = 6;
// Drag polar rows: CL -1.0 .. 2.0 in steps of 0.1 in the shipped files.
inline constexpr int kCwPunkte = 31;
// Lift curve rows: angle of attack -20 .. 20 degrees in steps of 1 in the shipped files.
inline constexpr int kCaPunkte = 41;
// Longest picture and cockpit file name (lines 122 to 124).
inline constexpr size_t kNamenlaenge = 25;

// Drag polar of one flap setting: Cw[k] is the drag coefficient at the lift coefficient Ca[k]
// (Ca ascending, the same for every flap setting).
struct CwTabelleTyp {
  float Ca[kCwPunkte] = {};
  float Cw[kCwPunkte] = {};
};

// Lift curve of one flap setting: Ca[k] is the lift coefficient at the angle of attack Alpha[k]
// (ascending). AlphaMax is the angle of attack at the maximum lift coefficient CaMax.
// Angles are degrees in the file record (Flugzeugdaten) and radians in the simulator's tables.
struct CaTabelleTyp {
  float CaMax = 0;
  float AlphaMax = 0;
  float Alpha[kCaPunkte] = {};
  float Ca[kCaPunkte] = {};
};

// Every value of the aircraft data file, in the units of the file.
struct Flugzeugdaten {
  std::string Flugzeugname;           // line 0, the whole line as read (not trimmed)
  int32_t Klappenzahl = 0;            // line 4, number of flap settings N, 1..6
  float MaxFahrt[kMaxKlappen + 1] = {};  // line 5, maximum airspeed per flap setting, m/s
  CwTabelleTyp CwTabelle[kMaxKlappen + 1];      // lines 6-36
  CaTabelleTyp CaTabelleGrad[kMaxKlappen + 1];  // lines 37-79, angles in degrees
  float TrimmungMin = 0, TrimmungMax = 0;  // line 80, degrees ("trimm region")
  float Seitenkraftfaktor = 0;   // line 82, side-force coefficient per rad of sideslip
  float KFaktor = 0;             // line 83, induced-drag factor K ("K-factor")
  float Streckung = 0;           // line 84, aspect ratio ("Aspect ratio")
  float Flaechengroesse = 0;     // line 85, wing reference area, m^2 ("reference area")
  float Flugzeugmasse = 0;       // line 87, take-off mass without water ballast, kg ("Takeoff weight")
  float BremsklappenMax = 0;     // line 88, drag-coefficient increment of full airbrakes ("dCDmax")
  float BremsklappenSchritt = 0; // line 89, airbrake increment per key press ("dCDsteps")
  float MaxWasserballast = 0;    // line 90, kg; 0 = no tanks ("maximum possible waterballast")
  float Traegheitsfaktor = 0;    // line 91
  float NickrateMax = 0;         // line 92
  float Nickratenfaktor = 0;     // line 93, rad/s
  float Rollratenfaktor = 0;     // line 94, rad/s
  float Rollbeschleunigungsfaktor = 0;  // line 95, rad/s^2
  float Spiralfaktor = 0;        // line 96
  float Seitenruderausschlag = 0;  // line 97, rad
  float Seitenruderrate = 0;     // line 98, rad/s
  float Seitenruderrollfaktor = 0;  // line 99
  float Wendemomentfaktor = 0;   // line 100
  float Abreissreserve = 0;      // line 101, degrees
  float Schuettelbeginn = 0;     // line 102, degrees (negative)
  float Trudelschwelle = 0;      // line 103
  float Trudelrate = 0;          // line 104, rad/s
  int32_t Trudelart = 0;         // line 105
  float TrudelNickrate = 0;      // line 106, rad/s
  float TrudelRollrate = 0;      // line 107, rad/s
  float Federstaerke = 0;        // line 109
  float Abkippnickrate = 0;      // line 110, rad/s
  float Bodenanstellwinkel = 0;  // line 111, rad
  float Lastgrenze = 0;          // line 112, load factor
  float Einstellwinkel = 0;      // line 113, degrees
  float Schiebewiderstand = 0;   // line 114, per rad^2 of sideslip
  float Fluegelbiegung = 0;      // line 115
  float WindenKupplung[3] = {};  // line 116, m, body frame (x forward, y right, z down)
  float SchleppKupplung[3] = {}; // line 117, m, body frame
  float Wertungsfaktor = 0;      // line 118
  float Windgeraeuschfaktor = 0; // line 119
  int32_t Flugzeugklasse = 0;    // line 120
  int32_t Doppelsitzer = 0;      // line 121, 1 = two-seater
  std::string InstrumentenbildName;   // line 122, cut to 25 characters, then trimmed
  std::string CockpitdateiName;       // line 123, likewise
  std::string InstrumentenbrettName;  // line 124, likewise
  std::string InnenModellDatei;       // line 125, trimmed
  std::string AussenModellDatei;      // line 126, trimmed
  float Motorwert = 0;           // line 127, > 0: auxiliary engine
  float MotorstartMaxFahrt = 0;  // line 128, m/s
  float Kraftstoff = 0;          // line 129
};

namespace kx::aircraft {

// The ranges the reader takes, lines counted from 0: wide enough for any real glider, narrow
// enough that the flight model, the polar characteristics and the final glide stay finite for
// every value inside them (each divides by the area, the mass, CLmax, the drag coefficients or the
// aspect ratio, and multiplies them with one another), and each value means what its line says
// (rates and limits are not negative, a divisor is not 0).
using kx::groessen::Bereich;
using kx::groessen::Groesse;
inline constexpr Bereich kBereichKlappen{Groesse::Klappenzahl, 1, kMaxKlappen};      // line 4
inline constexpr Bereich kBereichFahrt{Groesse::Hoechstfahrt, 0, 200};               // m/s, line 5
// A drag coefficient (lines 6-36): a positive one; a negative one marks a setting with a running
// engine and is taken only from a glider with an engine (line 127).
inline constexpr Bereich kBereichCw{Groesse::Cw, 0.001, 1};
inline constexpr Bereich kBereichCwMotor{Groesse::CwMotor, -1, -0.001};
inline constexpr Bereich kBereichAlphaMax{Groesse::AlphaMax, -90, 90};               // degrees, line 37
inline constexpr Bereich kBereichCaMax{Groesse::CaMax, 0.1, 3};                      // line 38
inline constexpr Bereich kBereichWinkel{Groesse::Anstellwinkel, -90, 90};            // degrees, lines 39-79
inline constexpr Bereich kBereichCa{Groesse::Ca, -3, 3};                             // lines 39-79
inline constexpr Bereich kBereichTrimm{Groesse::Trimmgrenze, -90, 90};               // degrees, line 80
inline constexpr Bereich kBereichUngenutzt{Groesse::Ungenutzt, -10000, 10000};       // lines 81, 86, 108
inline constexpr Bereich kBereichSeitenkraft{Groesse::Seitenkraftfaktor, -100, 100}; // line 82
inline constexpr Bereich kBereichKFaktor{Groesse::KFaktor, 0, 5};                    // line 83
inline constexpr Bereich kBereichStreckung{Groesse::Streckung, 3, 60};               // line 84
inline constexpr Bereich kBereichFlaeche{Groesse::Flaeche, 5, 50};                   // m^2, line 85
inline constexpr Bereich kBereichMasse{Groesse::Flugzeugmasse, 50, 5000};            // kg, line 87
inline constexpr Bereich kBereichBremsklappen{Groesse::BremsklappenMax, 0, 1};       // line 88
inline constexpr Bereich kBereichBremsschritt{Groesse::BremsklappenSchritt, 0, 1};   // line 89
inline constexpr Bereich kBereichBallast{Groesse::MaxWasserballast, 0, 1000};        // kg, line 90
inline constexpr Bereich kBereichTraegheit{Groesse::Traegheitsfaktor, 0.01, 100};    // line 91
inline constexpr Bereich kBereichNickrateMax{Groesse::NickrateMax, 0, 100};          // line 92
inline constexpr Bereich kBereichNickrate{Groesse::Nickratenfaktor, 0, 100};         // rad/s, line 93
inline constexpr Bereich kBereichRollrate{Groesse::Rollratenfaktor, 0, 100};         // rad/s, line 94
inline constexpr Bereich kBereichRollbeschl{Groesse::Rollbeschleunigung, 0, 100};    // rad/s^2, line 95
inline constexpr Bereich kBereichSpirale{Groesse::Spiralfaktor, -100, 100};          // line 96
inline constexpr Bereich kBereichRuder{Groesse::Seitenruderausschlag, 0, 1.6};       // rad, line 97
inline constexpr Bereich kBereichRuderrate{Groesse::Seitenruderrate, 0, 100};        // rad/s, line 98
inline constexpr Bereich kBereichRuderroll{Groesse::Seitenruderrollfaktor, -100, 100};  // line 99
inline constexpr Bereich kBereichWendemoment{Groesse::Wendemomentfaktor, -100, 100};    // line 100
inline constexpr Bereich kBereichAbreissen{Groesse::Abreissreserve, -90, 90};        // degrees, line 101
inline constexpr Bereich kBereichSchuetteln{Groesse::Schuettelbeginn, -90, 90};      // degrees, line 102
inline constexpr Bereich kBereichTrudelschwelle{Groesse::Trudelschwelle, 0, 100};    // line 103
// Divides the spin's sideslip.
inline constexpr Bereich kBereichTrudelrate{Groesse::Trudelrate, 0.001, 100};        // rad/s, line 104
inline constexpr Bereich kBereichTrudelnick{Groesse::TrudelNickrate, -100, 100};     // rad/s, line 106
inline constexpr Bereich kBereichTrudelroll{Groesse::TrudelRollrate, -100, 100};     // rad/s, line 107
inline constexpr Bereich kBereichFeder{Groesse::Federstaerke, 0, 100};               // line 109
inline constexpr Bereich kBereichAbkippen{Groesse::Abkippnickrate, -100, 100};       // rad/s, line 110
inline constexpr Bereich kBereichBodenwinkel{Groesse::Bodenanstellwinkel, -1.57, 1.57};  // rad, line 111
// Below 3 the simulator takes 7.
inline constexpr Bereich kBereichLastgrenze{Groesse::Lastgrenze, 0, 20};             // line 112
inline constexpr Bereich kBereichEinstellwinkel{Groesse::Einstellwinkel, -90, 90};   // degrees, line 113
inline constexpr Bereich kBereichSchiebewiderstand{Groesse::Schiebewiderstand, 0, 100};  // line 114
inline constexpr Bereich kBereichBiegung{Groesse::Fluegelbiegung, -100, 100};        // line 115
inline constexpr Bereich kBereichWindenhaken{Groesse::Windenkupplung, -50, 50};      // m, line 116
inline constexpr Bereich kBereichSchlepphaken{Groesse::Schleppkupplung, -50, 50};    // m, line 117
inline constexpr Bereich kBereichWertung{Groesse::Wertungsfaktor, 0, 100};           // line 118
inline constexpr Bereich kBereichWindgeraeusch{Groesse::Windgeraeuschfaktor, 0, 100};  // line 119
// 0: no engine; the largest thrust is 1.3 times the value in N.
inline constexpr Bereich kBereichMotor{Groesse::Motorwert, 0, 5000};                 // line 127
inline constexpr Bereich kBereichMotorstart{Groesse::MotorstartFahrt, 0, 200};       // m/s, line 128
inline constexpr Bereich kBereichKraftstoff{Groesse::Kraftstoff, 0, 1000};           // line 129
// The drag polar's lift coefficients: row k holds CL = (k - 10) / 10, within this.
inline constexpr float kCaRasterToleranz = 0.001f;

// "<type>ACData.txt".
std::string aircraftDataFileName(std::string_view type);

// Reads the aircraft data file at `path` into `data`. A missing file, a file that ends before its
// last value line, a line without its values, a drag polar off the CL grid -1.0 .. 2.0, a number
// outside its range above and a file name that is not a plain name inside the aircraft folder are
// rejected: false, and `error` names the file and the line (counted from 1, as editors do); a
// value out of range or off the grid is a Lesefehler of kind Bereich with its quantity. What it
// takes, the simulator flies with finite values.
bool readAircraftData(const std::filesystem::path& path, Flugzeugdaten& data, std::string& error);
// The same with the fault as data.
bool readAircraftData(const std::filesystem::path& path, Flugzeugdaten& data, kx::files::Lesefehler& error);
// The same for file contents in memory; `name` appears in the error texts.
bool parseAircraftData(std::string content, const std::string& name, Flugzeugdaten& data,
                       kx::files::Lesefehler& error);
bool parseAircraftData(std::string content, const std::string& name, Flugzeugdaten& data,
                       std::string& error);
// A file lines 122 to 126 name (instrument sheet, cockpit file, panel, inside and outside model)
// that the aircraft folder lacks.
struct FehlendeDatei {
  enum class Art { Keine, Instrumentenbild, Cockpitdatei, Instrumentenbrett, Innenmodell, Aussenmodell };
  Art art = Art::Keine;
  int zeile = 0;                  // its line (from 1)
  std::string datei;              // as named (code page 1252)
  std::filesystem::path ordner;   // where it was looked for
  explicit operator bool() const { return art != Art::Keine; }
  // "name:line: the <what> "<file>" is not installed in <folder>", English.
  std::string text(const std::string& name) const;
};
// The first file `data` names that is not in the aircraft folder `ordner` (Windows form, ending in
// "\\"), or none.
FehlendeDatei missingNamedFile(const Flugzeugdaten& data, const std::string& ordner);

// Only lines 0 to 79 (name, flap count, maximum speeds, drag polar, lift curve) by the same
// rules and ranges; the lines behind them are not looked at. Fills Flugzeugname, Klappenzahl, MaxFahrt,
// CwTabelle and CaTabelleGrad.
bool parsePolarTables(std::string content, const std::string& name, Flugzeugdaten& data,
                      std::string& error);

}  // namespace kx::aircraft
