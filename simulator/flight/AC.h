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

inline constexpr int kMaxInstrumente = 10;
inline constexpr int kSichtklassen = 10;
inline constexpr int kSchalter = 20;

// One needle instrument. Lengths are millimetres on the panel, offsets from Panelursprung.
struct InstrumentTyp {
  int32_t Einheit = 0;       // 1 metric, 2 and 3 the instrument's other units
  float MitteQuer = 0;       // needle centre, sideways
  float MitteTief = 0;       // needle centre, downward
  float Zeigerlaenge = 0;    // needle length L
  float Zeigerfuss = 0;      // needle base distance T
  float Zeigerbreite = 0;    // needle half width W
  int32_t Zeigerform = 0;    // 1..6
  int32_t Zeigerfarbe[3] = {};  // red, green, blue 0..255
  float Nullwinkel = 0;      // rad for the value 0, 0 up, clockwise positive
  float Skala = 0;
  float Minimum = 0;
  float Maximum = 0;
  float Kruemmung = 0;       // quadratic scale term
};

// A textured element cut from the instrument sheet: quad corner and reference pixel in the sheet,
// the panel point the reference pixel sits on (mm from Panelursprung: sideways, down), the size in
// sheet pixels.
struct TexturelementTyp {
  int32_t QuadX = 0, QuadY = 0;
  int32_t BezugX = 0, BezugY = 0;
  float Quer = 0, Tief = 0;
  float Breite = 0, Hoehe = 0;
};

// A text readout on the panel (mm from Panelursprung).
struct TextanzeigeTyp {
  float Quer = 0, Tief = 0;
  float Textbreite = 0, Buchstabenhoehe = 0;
};

// A movable cockpit part: model position (m, body frame), mounting angles (degrees, file order).
struct CockpitteilTyp {
  Punkt3D Position;
  float Winkel[3] = {};
};

struct CockpitdatenTyp {
  Punkt3D Panelursprung;              // panel reference point, m, body frame
  Punkt3D Auge;                       // pilot's eye point as in the file, m, body frame
  // View per screen-width class k = 1..10: view angle (deg), neutral head pitch (deg),
  // eye offset forward (m), eye offset down (m).
  float Sichtklassen[kSichtklassen + 1][4] = {};
  int32_t Schalter[kSchalter + 1] = {};  // switches 1..20, 1 = on
  int32_t Panelbreite = 0;            // mm
  int32_t Instrumentenzahl = 0;       // M, 0..10
  InstrumentTyp Instrumente[kMaxInstrumente];

  Punkt3D Fadenpunkt;                 // yaw string attachment, m, body frame
  int32_t Fadenbefestigung = 0;       // 1 triangle patch, else quadrangle
  int32_t Fadenfarbe[3] = {};         // yaw string red, green, blue 0..255 (the OpenGL build's)
  float Fadenamplitude = 0.003f;      // yaw string flutter, m; its sign flips every running frame
  int32_t KompassTexturX = 0, KompassTexturY = 0;  // compass strip reference in the sheet
  float KompassQuer = 0, KompassTief = 0, KompassHoehe = 0, KompassBreite = 0;  // mm
  int32_t Meldungsbereich[4] = {};    // message window: X, Y in the sheet picture; width, height
  int32_t Navigationsseite[4] = {};   // navigation page: X, Y in the sheet picture; width, height
  int32_t NavigationsTextX = 0, NavigationsTextY = 0;  // text origin within the page
  TexturelementTyp Trimmanzeige;
  float TrimmanzeigeWeg = 0;          // mm down per degree of trim
  TexturelementTyp Fahrwerkslampe;    // panel point while retracted
  float FahrwerkslampeAusgefahren[2] = {};  // panel point while extended, mm (sideways, down)
  TextanzeigeTyp MacCreadyAnzeige;
  float MacCreadyFarbe[3] = {};
  TextanzeigeTyp Druckfenster;        // altimeter pressure window
  int32_t Ballastbalken[4] = {};      // corner 1 sideways, down; corner 2 sideways, down (mm)
  int32_t BallastbalkenFarbe[3] = {};
  CockpitteilTyp Bremsklappenkasten;
  float BremsklappenHebel[2] = {};    // lever travel K, part scale S
  CockpitteilTyp Woelbklappenkasten;
  float WoelbklappenHebel[2] = {};
  CockpitteilTyp Knueppel;            // Winkel: neutral angles L0, Q0, D0
  float KnueppelwegLaengs = 0;        // degrees fore and aft
  float KnueppelwegQuer = 0;          // degrees sideways

  // Engine part (only for an aircraft with an engine); millimetres, not scaled.
  TexturelementTyp Drehzahlanzeige;
  float DrehzahlanzeigeWeg[2] = {};   // mm sideways and down per 100 of Motordrehzahl
  TexturelementTyp MotorschalterAus, MotorschalterAn;
  int32_t Zuendlampe[2] = {}, Anlasserlampe[2] = {}, Motorlampe[2] = {};
  int32_t DrehzahlText[4] = {};       // position sideways, down; text width, letter height
  int32_t KraftstoffText[4] = {};
};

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

// Reads a cockpit definition file into `data` (the engine part only `withEngine`), the values
// marked scaled multiplied by `panelScale`, which is 1 in two-window mode and else the panel
// width / 512. Rejects a missing or short file and an instrument count outside 0..10.
bool readCockpitFile(const std::filesystem::path& path, bool withEngine, bool twoWindows,
                     CockpitdatenTyp& data, float& panelScale, std::string& error);
bool readCockpitFile(const std::filesystem::path& path, bool withEngine, bool twoWindows,
                     CockpitdatenTyp& data, float& panelScale, kx::files::Lesefehler& error);
bool parseCockpitFile(std::string content, const std::string& name, bool withEngine,
                      bool twoWindows, CockpitdatenTyp& data, float& panelScale, std::string& error);
bool parseCockpitFile(std::string content, const std::string& name, bool withEngine,
                      bool twoWindows, CockpitdatenTyp& data, float& panelScale, kx::files::Lesefehler& error);

// Screen-width class 1..5 of the view sets: 640, 800, 1024, 1280, 1400 and 1600 as listed; any
// other width takes the class of the nearest listed width.
int screenWidthClass(int32_t width);

}  // namespace kx::aircraft
