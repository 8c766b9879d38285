#pragma once
// Unit Flugverkehr: the traffic objects (aircraft, vehicles, balloons and parked aircraft of the
// landscape's traffic file, then the computer-flown competitors) with their routes, the traffic
// file's reader and the motion routines chosen by the Modus of the route point an object heads for.
//
// Frames: x east, y south, z down (m). Kurs is a compass heading (rad, 0 north, clockwise); a step s
// along it moves x by s sin(Kurs) and y by -s cos(Kurs). Speeds m/s; Steigrate positive = sinking.
#include <cstdint>
#include <filesystem>
#include <string>

#include "Lesefehler.h"
#include "Routenpunkt.h"
#include "moveobjekte.h"

inline constexpr int kVerkehrsobjekteMax = 420;
inline constexpr int kRoutenpunkteMax = 51;

// Motion modes of a route point (the Modus of the point an object heads for chooses its routine).
namespace modus {
inline constexpr int16_t kFliegen = 0;         // flight towards the point
inline constexpr int16_t kFahren = 1;          // driving, route in order
inline constexpr int16_t kTreiben = 4;         // drifting balloon
inline constexpr int16_t kGelaende = 5;        // terrain following, route in order
inline constexpr int16_t kKonkurrent = 6;      // competitor free flight (also 66 and 666)
inline constexpr int16_t kWarten = 10;         // waiting Fahrtstufe seconds, then driving on
inline constexpr int16_t kRollen = 11;         // take-off or landing roll
inline constexpr int16_t kGelaendeZufall = 50; // terrain following, random next point
inline constexpr int16_t kFahrenZufall = 60;   // driving, random next point
inline constexpr int16_t kParken = 99;         // parked
}  // namespace modus

// One traffic or competitor object.
struct VerkehrsobjektTyp {
  float X = 0, Y = 0, Z = 0;     // m
  int32_t Modell = 0;            // model index (aircraft model when Flugzeugmodell != 0)
  int32_t Typ = 0;               // KumpelDefinitionen index
  float Kurs = 0, Querneigung = 0, Nickwinkel = 0;  // rad; bank positive right, pitch nose up
  float Suchrichtung = 0;        // 9999 from the start; not used by traffic
  float Fahrt = 0;               // m/s
  float Steigen = 0;             // m/s, vertical speed target of the point
  float Steigrate = 0;           // m/s, rate of change of z (positive = sinking)
  float Polarpunkte[3][2] = {};  // speed (m/s) and vertical speed (m/s) of the type's polar points
  float AbstandAuge = 0;         // m from the eye
  float AbstandZiel = 0;         // m, horizontal, to the point headed for
  int32_t Thermik = 0;           // competitors: thermal in use, 9999 none
  int32_t Sichtthermik = 0;      // competitors: nearest thermal in sight, 9999 none
  int32_t Wartezaehler = 0;      // frames still to wait at a Modus 10 point
  float MaxQuerneigung = 0;      // rad
  int16_t Routenpunkt = 0;       // index of the point headed for
  float Zeichenweite = 0;        // m; drawn only nearer than this
  float Ueberlagerungsweite = 0; // m; overlay distance of the model renderer
  float Grundabstand = 0;        // traffic: the point's Grundabstand; competitors: lift search z
  float Hoehenversatz = 0;       // m, z offset of the model's reference point above the ground
  int32_t AnzahlRoutenpunkte = 0;
  RoutenpunktTyp Route[kRoutenpunkteMax];
  int32_t Koennen = 0;           // competitors: skill 1..10; traffic: the definition's Zugwert
  uint8_t Aktiv = 0;             // 1 = moved by the dispatcher
  float Polarkoeffizienten[3] = {};  // competitors: w = a v^2 + b v + c
  float Gleitzahl = 0;
  float Flugmasse = 0;           // kg
  uint8_t Thermikflug = 0, Sollfahrtflug = 0;
  std::string Name;              // at most 50 characters
  int32_t Flugzeugmodell = 0;    // non-zero: aircraft model
  uint8_t Gezeichnet = 0;        // 1 once drawn
  uint8_t Aufwaerts = 0;         // Modus 4: 1 rising, 0 sinking
  int32_t Dateiwert = 0;         // second number of the object's first line in the traffic file
  float Standnickwinkel = 0;     // rad, pitch at rest
  int32_t Animationsphase = 0, NaechsterAnimationsschritt = 0;
};

extern VerkehrsobjektTyp Verkehrsobjekte[kVerkehrsobjekteMax];
// Objects in use: after start-up in task types 2..4 the last AnzahlKonkurrenten are the competitors.
extern int32_t AnzahlVerkehrsobjekte;

// Whether record k is one of the competitors, and its competitor number.
bool IstKonkurrent(int32_t k);
int32_t Konkurrentennummer(int32_t k);

// Competitor k passing route point p: the start at point 1 (start time, distance 0), the finish at
// the task's last point (average speed, task length, ImZiel), each with its messages and sound when
// KumpelInfo is 1. Nothing for other objects and points.
void BucheKonkurrent(int32_t k, int32_t p);

// Speed and vertical speed (m/s) that the Fahrtstufe and Steigstufe of point p of object k select:
// code 0 gives 0.5, codes 1..3 the object's polar point, any other 0.
float VerkehrsobjektFahrt(int32_t k, int32_t p);
float VerkehrsobjektSteigen(int32_t k, int32_t p);

// Reads the traffic file into Verkehrsobjekte from record 0 and sets AnzahlVerkehrsobjekte. A file
// that cannot be opened gives the console line " ERROR LoadZusatzVerkehr !!??" and no traffic
// (true). An object whose definition, point count or starting point is out of range is skipped
// with a console line; more objects than the table leaves beside the competitors are cut with a
// warning. False with `fehler` ("file:line: what") for a malformed or short file.
bool LoadZusatzVerkehr(const std::filesystem::path& datei, std::string& fehler);
bool LoadZusatzVerkehr(const std::filesystem::path& datei, kx::files::Lesefehler& fehler);
// The same on the landscape's MoveObjects.txt; a malformed file ends the start-up (StartupError).
void LoadZusatzVerkehr();

// Start-up, after the models are loaded: the traffic objects' start state (position on the start
// point, heading to the next point, speeds, model data); then, in task types 2..4, the competitors
// are counted into AnzahlVerkehrsobjekte.
void InitVerkehrsobjekte();

// The motion routines, each for object k heading for route point p (its Routenpunkt).
void FliegeVerkehrsobjekt(int32_t k, int32_t p);         // Modus 0 and 11
void FolgeGelaendeVerkehrsobjekt(int32_t k, int32_t p);  // Modus 5 and 50
void FahreVerkehrsobjekt(int32_t k, int32_t p);          // Modus 1, 10 and 60
void TreibeVerkehrsobjekt(int32_t k);                    // Modus 4
void ParkeVerkehrsobjekt(int32_t k, int32_t p);          // Modus 99

// One motion sub-step of object k by the Modus of the point it heads for (the Kurs brought into
// 0..2 pi first); Modus 6, 66 and 666 fly FliegeKonkurrent (Konkurrenten.h).
void BewegeVerkehrsobjekt(int32_t k);
// The traffic part of BewegeUndZeichneObjekte: every active object moved Zeitfaktor sub-steps;
// those nearer than their Zeichenweite carry the camera when viewed and are drawn with the build's
// model renderer `modell` (nothing when empty, nor on the map page), a competitor followed by its
// name label `namensschild`.
void BewegeUndZeichneVerkehr(decltype(ObjektZeichnung::modell) modell,
                             decltype(ObjektZeichnung::namensschild) namensschild = nullptr);

// The eye distances of every object, after a jump of the eye.
void AktualisiereVerkehrsabstaende();

// A thermal was removed: the objects' thermal indexes follow (see NummeriereThermikindexUm).
void NummeriereVerkehrsthermikenUm(int32_t geloescht);

// Start values: no traffic.
void SetzeFlugverkehrZurueck();
