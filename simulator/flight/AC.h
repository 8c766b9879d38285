#pragma once
// Unit AC: the glider type's aircraft data file and cockpit definition file, read once at start-up.
//
// LeseFlugzeugdaten fills the polar tables and the aircraft's scalars (unit conversions at load:
// angles from degrees to radians by /57.3); LeseCockpitdatei fills Cockpitdaten and the view
// values. Both return false with a message naming the file and line when the file is missing or
// damaged; the start-up shows the message and ends.
#include <cstdint>
#include <filesystem>
#include <string>

#include "Cockpitdatei.h"
#include "Flugzeugdaten.h"
#include "Variablen.h"

// ---- Aircraft data ---------------------------------------------------------------------------------

extern std::string Flugzeugname;          // line 0 as read; written to the result file
extern int32_t Klappenzahl;               // flap settings N, 1..6
extern CwTabelleTyp CwTabelle[kMaxKlappen + 1];  // drag polar per flap setting 1..6
extern CaTabelleTyp CaTabelle[kMaxKlappen + 1];  // lift curve per flap setting 1..6, angles in rad

// Klappenstellung, Polarkennwerte (group kPolarMaxFahrt: maximum speed per flap setting),
// BremsklappenMax, Lastgrenze and Windgeraeuschfaktor are filled here but live in Variablen, where
// the sound reads them; Einziehfahrwerk (switch 11) is set by LeseCockpitdatei.
inline constexpr int kPolarMaxFahrt = 7;

extern float TrimmungMin, TrimmungMax;    // trim range, lowest and highest trimmed angle of attack, rad
extern float Seitenkraftfaktor;           // side-force coefficient per rad of sideslip
extern float KFaktor;                     // induced-drag factor K (final glide)
extern float Streckung;                   // aspect ratio (final glide)
extern float Flaechengroesse;             // wing reference area, m^2
extern float Flugzeugmasse;               // take-off mass without water ballast, kg
extern float BremsklappenSchritt;         // airbrake increment per key press
extern float MaxWasserballast;            // kg, 0 = no tanks
extern float Traegheitsfaktor;            // divisor of the pitch-rate change and the spiral term
extern float NickrateMax;                 // bound of the pitch-rate term
extern float Nickratenfaktor;             // rad/s
extern float Rollratenfaktor;             // rad/s
extern float Rollbeschleunigungsfaktor;   // rad/s^2
extern float Spiralfaktor;                // period term of the spiral-stability bank change
extern float Spiralkosinus;               // cos(Spiralfaktor)
extern float Seitenruderausschlag;        // largest rudder sideslip, rad
extern float Seitenruderrate;             // rad/s
extern float Seitenruderrollfaktor;
extern float Wendemomentfaktor;
extern float Abreissreserve;              // degrees
extern float Schuettelbeginn;             // degrees, negative (0 in the file becomes -0.5)
extern float Trudelschwelle;
extern float Trudelrate;                  // rad/s
extern int32_t Trudelart;                 // 1..4
extern float TrudelNickrate;              // rad/s
extern float TrudelRollrate;              // rad/s
extern float Federstaerke;                // force-feedback spring strength
extern float Abkippnickrate;              // rad/s
extern float Bodenanstellwinkel;          // angle of attack standing on the wheels, rad
extern float Einstellwinkel;              // wing incidence, rad
extern float Schiebewiderstand;           // drag coefficient per rad^2 of sideslip
extern float Fluegelbiegung;              // wing flex of the exterior model
extern Punkt3D WindenKupplung;            // winch hook, m, body frame (x forward, y right, z down)
extern Punkt3D SchleppKupplung;           // aerotow hook, m, body frame
extern float Wertungsfaktor;              // points = km/h * km * factor
extern int32_t Flugzeugklasse;
extern int32_t Doppelsitzer;              // 1 = two-seater
extern std::string InstrumentenbildName;  // instrument texture sheet picture (plain name)
extern std::string CockpitdateiName;      // cockpit definition file (plain name)
extern std::string InstrumentenbrettName; // instrument panel picture (plain name)
extern std::string InnenModellDatei;      // model drawn in the cockpit view (plain name)
extern std::string AussenModellDatei;     // exterior model (plain name)
extern float Motorwert;                   // > 0: auxiliary engine
extern float MotorstartMaxFahrt;          // m/s
extern float Kraftstoff;                  // fuel at the start

extern uint8_t HatKlappen;                // N is not 1
extern uint8_t HatWasserballast;          // MaxWasserballast > 0
extern float Zusatzmasse;                 // kg, 90 for a copilot in a two-seater
extern int32_t KlappenwechselVon, KlappenwechselNach;  // flap settings of the lift blend
extern float KlappenwechselAnteil;        // s into the blend

// ---- Cockpit definition ----------------------------------------------------------------------------

extern CockpitdatenTyp Cockpitdaten;
extern Punkt3D Cockpitauge;               // pilot's eye point, m, body frame
extern float Bildwinkel;                  // cockpit view angle, degrees
extern float Panelmassstab;               // panel width in mm / 512 (1 in two-window mode)
extern uint8_t FahrwerkslampeSichtbar;
extern Punkt3D Hilfslinienpunkte[10][3];  // guide arrowheads: tip, base 1, base 2; m, body frame

// ---- Routines ------------------------------------------------------------------------------------

// Reads Flugzeugordner + Flugzeugtyp + "ACData.txt" and derives the values that depend on the
// settings (Wasserballast, Copilot, SelbststartErlaubt). False with `error` set when the file is
// missing or damaged; the values are then left as they were.
bool LeseFlugzeugdaten(std::string& error);
bool LeseFlugzeugdaten(kx::files::Lesefehler& error);
// Takes a read aircraft data file into the unit's values and derives the rest (the second half of
// LeseFlugzeugdaten).
void applyAircraftData(const Flugzeugdaten& data);

// Reads Flugzeugordner + CockpitdateiName and derives the view values; needs Motorwert,
// ZweiFensterModus and Bildbreite. False with `error` set when the file is missing or damaged.
bool LeseCockpitdatei(std::string& error);
bool LeseCockpitdatei(kx::files::Lesefehler& error);

// Sets every value of this unit to its program-start value.
void SetzeACZurueck();

namespace kx::aircraft {

// Screen-width class 1..5 of the view sets: 640, 800, 1024, 1280, 1400 and 1600 as listed; any
// other width takes the class of the nearest listed width.
int screenWidthClass(int32_t width);

}  // namespace kx::aircraft
