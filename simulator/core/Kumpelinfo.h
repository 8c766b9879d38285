#pragma once
// The competitor-definition file Kumpelinfo.txt (every aircraft or vehicle type the simulator can
// place) and the landscape's airfield file Airportinfo.txt, with their tables.
//
// A definition is addressed everywhere by its position in Kumpelinfo.txt (first line = index 0);
// an airfield by its position in Airportinfo.txt. Points are in the landscape frame of
// Landschafttools (m; x east, y south, z down), angles in radians, compass sense (0 = north).
#include <cstdint>
#include <filesystem>
#include <string>

#include "Flugwerte.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Zeichnen.h"  // Animationszustand
#include "Routenpunkt.h"

using kx::settings::kKumpelDefinitionenMax;
inline constexpr int kFlugplaetzeMax = 100;
// Object slots per airfield: slot 0 the tow plane or the winch-cable end, slots 1..29 gliders.
inline constexpr int kFlugplatzObjekteMax = 30;
inline constexpr int kSeglerMax = kFlugplatzObjekteMax - 1;
// Room of the two routes of an airfield.
inline constexpr int kSeglerrouteMax = 31;
inline constexpr int kSchlepprouteMax = 30;
// "None" in Schleppling.
inline constexpr int16_t kKeinSchleppling = 9999;

struct KumpelDefinition {
  int32_t Modell = 0;         // index in FlugzeugModelle when IstFlugzeug != 0, else in ObjektModelle
  std::string Typname;        // exactly 10 characters (padded or cut)
  int32_t Auswahl = 0;        // 0: the launcher offers the type as a competitor
  int32_t IstFlugzeug = 0;    // non-zero: the model is an aircraft model with its own slot
  float Zeichenweite = 0.0f;  // m; not drawn farther from the eye
  float Ueberlagerungsweite = 0.0f;  // m; second drawing distance for the model renderer
  float Platzierungswert = 0.0f;     // read by the airfield-object placement only
  float Polarpunkte[3][2] = {};      // [point][0] speed m/s, [point][1] vertical speed m/s
  float Unbenutzt = 0.0f;            // not in the file; 0
  float Zugwert = 0.0f;       // pull or climb factor of a winch or tow plane
  float Grundmasse = 0.0f;    // kg, without ballast
  float Punktefaktor = 0.0f;  // scoring factor; tow planes and traffic: standing pitch in rad
  float Maximalmasse = 0.0f;  // kg, with full ballast
  float Standnickwinkel = 0.0f;  // deg; pitch of the model standing on the ground
  std::string Modelldatei;    // model file name (a .DDD file of the objects folder)
};

// The fields of an airfield filled from Airportinfo.txt; the run-time fields of the airfield
// (routes, launch state) join them where the moving airfield objects are built.
struct FlugplatzTyp {
  Punkt3D Bahnpunkt1;          // where launches start
  Punkt3D Bezugspunkt;         // runway reference point; its z is the airfield's height
  Punkt3D Bahnpunkt2;          // 20 m along the runway
  Punkt3D Bahnpunkt3;          // 70 m along the runway, towards the circuit side
  int32_t Seglerzahl = 0;      // gliders waiting at the airfield (at most 29)
  float Bahnrichtung = 0.0f;   // rad, compass sense
  int32_t Platzrundenseite = 0;  // < 0: circuit on the left, else on the right
  float Bahnlaenge = 0.0f;     // m
  float Bahnbreite = 0.0f;     // m
  int32_t Startart = 0;        // 1 winch, 2 aerotow
  int32_t Schlepptyp = 0;      // tow-plane definition index (aerotow airfields)
  int32_t Windentyp = 0;       // winch definition index (winch airfields)
  int32_t Blockwert12 = 0;     // twelfth line of the runway block, kept
  int32_t SeilendeDefinition = 0;  // definition index of the winch-cable end object
  float Startabstand = 0.0f;   // m from Bahnpunkt1 along the runway to the launch point
  float Windenzug = 0.0f;      // Zugwert of the winch definition
  int32_t Seglertypen[kFlugplatzObjekteMax] = {};  // definition index of glider slot 1..Seglerzahl
  std::string Flugplatzkennung;  // code, trimmed (at most 12 characters)
  std::string Flugplatzname;     // name, trimmed (at most 20 characters)
  Punkt3D Startpunkt;          // launch point (on a winch airfield the winch), z on the terrain
  int32_t PunkteBerechnet = 0;   // 1: runway points 1..3 computed; 0: taken from the file
  Punkt3D Flugplatzzentrum;    // mean of the two blocks' reference points, z on the terrain
  float Flugplatzabstand = 0.0f;  // m from Bahnpunkt1 to the glider, horizontal (nearest-airfield search)

  // Run time: the routes of the airfield's objects and its launch state.
  RoutenpunktTyp Seglerroute[kSeglerrouteMax];    // the gliders' route, points 0..29
  RoutenpunktTyp Schlepproute[kSchlepprouteMax];  // the tow plane's route, points 0..16 (aerotow)
  Punkt3D Schleppwartepunkt;     // where the tow plane waits: Bahnpunkt1 + 50 m along the runway
  int32_t AnzahlSeglerpunkte = 0;
  int32_t AnzahlSchlepppunkte = 0;
  uint8_t WindeBelegt = 0;       // 1 while a winch launch or the sinking cable end holds the winch
  Punkt3D Seilanker;             // fixed end of the winch cable (at the winch)
  uint8_t SchleppflugzeugUnterwegs = 0;  // 1 while the tow plane flies or taxis its own route
  uint8_t SchleppflugzeugBereit = 0;     // 1 while the tow plane waits for the next glider
  float AbstandAugeFlugplatz = 0.0f;     // m, horizontal distance of Bahnpunkt1 from the eye
  Punkt3D Beobachterpunkt;       // eye point beside the runway, 2.5 m above the ground
};

// One object of an airfield (tow plane, winch-cable end or glider).
struct FlugplatzObjektTyp {
  float X = 0.0f, Y = 0.0f, Z = 0.0f;  // m; on the ground z = ground z + Hoehenversatz
  int32_t Modell = 0;          // object or aircraft model index, by Flugzeugmodell
  float Kurs = 0.0f;           // rad
  float Querneigung = 0.0f;    // rad
  float Nickwinkel = 0.0f;     // rad
  float Suchrichtung = 0.0f;   // rad; 9999 = not chosen
  float Fahrt = 0.0f;          // m/s horizontal
  float Steigen = 0.0f;        // m/s; the polar's sink, positive = downwards
  float Polarpunkte[3][2] = {};  // speed and sink of the type's three polar points
  float AbstandAuge = 0.0f;    // m from the eye
  float AbstandZiel = 0.0f;    // m to the route point it heads for
  int32_t Thermik = 0;         // thermal in use, 9999 none (kept by LoescheThermik)
  float Verlassenshoehe = 0.0f;  // z at which the glider leaves its thermal
  int32_t Rueckkehrpunkt = 0;  // route point after thermalling
  int32_t Wartezaehler = 0;    // frames still to wait
  float MaxQuerneigung = 0.0f;   // rad
  int16_t Routenpunkt = 0;     // route point it heads for
  int16_t Schleppling = 0;     // slot 0 only: glider slot being towed, 9999 none
  uint8_t SeilendeFaellt = 0;  // slot 0 only: 1 while the released cable end sinks
  float Zeichenweite = 0.0f;   // m
  float Ueberlagerungsweite = 0.0f;  // m
  float Hoehenversatz = 0.0f;  // m, z offset of the model's reference point
  int32_t Flugzeugmodell = 0;  // non-zero: aircraft model
  float Standnickwinkel = 0.0f;  // rad
  Animationszustand Animation;   // read and advanced by the model renderer
};

extern KumpelDefinition KumpelDefinitionen[kKumpelDefinitionenMax];
extern int32_t AnzahlKumpelDefinitionen;
extern FlugplatzTyp Flugplaetze[kFlugplaetzeMax];
extern int32_t AnzahlFlugplaetze;
// Whether `nr` names an airfield of the table.
inline bool validAirfield(int32_t nr) { return nr >= 0 && nr < AnzahlFlugplaetze && nr < kFlugplaetzeMax; }
extern FlugplatzObjektTyp FlugplatzObjekte[kFlugplaetzeMax][kFlugplatzObjekteMax];

// Reads Kumpelinfo.txt into KumpelDefinitionen and registers the models in the model tables
// (ObjekteTools.h; aircraft models 0 and 1 stay the own glider's, object models are shared by
// exactly equal names). More than 400
// definitions, or a definition whose aircraft model finds no free slot, end the table there with
// a warning on stderr. A definition offered as a competitor (Auswahl 0) whose polar is not usable
// for one (KonkurrentenPolarBrauchbar) gets Auswahl 1 with a warning. False with `fehler` ("file:line: what") when the file is missing, short
// or malformed.
bool LeseKumpelInfo(const std::filesystem::path& datei, std::string& fehler);
bool LeseKumpelInfo(const std::filesystem::path& datei, kx::files::Lesefehler& fehler);
// The same on the objects folder's Kumpelinfo.txt (Datenpfade.Kumpelinfo).
bool LeseKumpelInfo(std::string& fehler);
bool LeseKumpelInfo(kx::files::Lesefehler& fehler);
// Whether three polar points (speed, sink; m/s) give a competitor a usable quadratic polar: three
// different positive speeds, a sink at the second point and points not on one line.
bool KonkurrentenPolarBrauchbar(const float polar[3][2]);
// Reads Airportinfo.txt into Flugplaetze, keeping of each airfield the runway block that points
// into the wind `windGrad` (degrees, the direction the wind blows to), then computes the airfield
// centres. Needs the definitions and the terrain heights. More than 100 airfields or 29 gliders
// are cut with a warning; a definition index outside the table, a missing, short or malformed
// file give false with `fehler`.
bool LeseAirportInfo(const std::filesystem::path& datei, float windGrad, std::string& fehler);
bool LeseAirportInfo(const std::filesystem::path& datei, float windGrad, kx::files::Lesefehler& fehler);
// The same on the landscape's Airportinfo.txt (Datenpfade.Airportinfo) in the settings' wind
// (WindrichtungGrad).
bool LeseAirportInfo(std::string& fehler);
bool LeseAirportInfo(kx::files::Lesefehler& fehler);
// Sets Flugplatzzentrum of every airfield from the reference points of both runway blocks.
bool BerechneFlugplatzZentren(const std::filesystem::path& datei, kx::files::Lesefehler& fehler);

// Puts every variable of this unit to its program-start value (empty tables).
void SetzeKumpelinfoZurueck();
