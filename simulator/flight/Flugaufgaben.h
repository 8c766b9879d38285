#pragma once
// Unit Flugaufgaben: the task. Its geometry in local metres from the settings' degrees
// (BerechneAufgabe, once at start-up), the checks of every sub-step (departure over the start
// line, turn points by position, arrival over the finish line), the photo check of a turn point,
// and the start and finish lines drawn in the 3D view.
//
// Positions are landscape metres, x east, y south, z down (a z is the ground z less 5 m for a
// point 5 m above the terrain). Bearings are compass degrees (Peilung). The task type, the
// progress flags and times and the task length are in Variablen.h (`Aufgabentyp`,
// `AbflugGueltig`, `Wendepunkt1Erreicht`, ..., `Aufgabenlaenge`).
#include <cstdint>
#include <optional>
#include <string>

#include "Flugbereich.h"
#include "Variablen.h"

extern float StartpunktX, StartpunktY;                   // start point, m
extern float Wendepunkt1X, Wendepunkt1Y, Wendepunkt1Z;   // turn point 1 (goal flight: the goal), ground z
extern float Wendepunkt2X, Wendepunkt2Y, Wendepunkt2Z;   // turn point 2, ground z
extern float ZielBreite, ZielLaenge;                     // finish point, degrees
extern float ZielX, ZielY;                               // finish point, m
extern float Schenkel1, Schenkel2, Schenkel3;            // leg lengths, m
extern uint8_t Abfluganmeldung;       // the pilot has requested the departure (arms the start line)
extern Punkt3D StartlinieA, StartlinieB;                 // ends of the start line
extern Punkt3D StartpfeilSpitze, StartpfeilEnde, StartpfeilLinks, StartpfeilRechts;  // start arrow
extern Punkt3D ZiellinieA, ZiellinieB;                   // ends of the finish line
extern uint8_t StartlinieBerechnet, ZiellinieBerechnet;  // the line geometry exists
extern uint8_t Abflugwarnung;         // the first departure warning has been given
extern float Warnabstand;             // largest distance from the start point warned at, m
extern uint8_t Wendepunktwarnung[2];  // the 400 m beep has sounded for turn point 1 / 2
extern uint8_t Fotoanflug;            // the overhead camera for the start or finish photo is on
struct GespeicherteKameraTyp {
  float Elevation = 0, Abstand = 0, Azimut = 0;  // rad, m, rad
};
extern GespeicherteKameraTyp GespeicherteKamera;  // restored after that photo
extern uint8_t FotoGemacht;           // the last photo check took a photo
extern std::string Startfoto;         // file name of the start photo ("" without one)
// The start photo of a departure at the flight start is due: it is taken once the first flying
// frame is drawn, so that it shows the view and not the waiting screen's start banner.
extern uint8_t StartfotoFaellig;

// Once at start-up, after the heights and airfields are loaded.
void BerechneAufgabe();

// A point of the settings that the start scenario flies and that lies outside the area the glider
// can fly in (Flugbereich): which point, its settings line and its degrees.
using Aufgabenpunkt = kx::landscape::Aufgabenpunkt;
using AufgabenpunktAusserhalb = kx::landscape::AufgabenpunktAusserhalb;
// The first such point, in settings-line order (kx::landscape::pruefeAufgabenpunkte); nullopt when
// every point flown lies inside. Needs the landscape's origin and bounds.
std::optional<AufgabenpunktAusserhalb> PruefeAufgabenpunkte();
// Every sub-step, in this order.
void PruefeWendepunkte();
void PruefeAbflug();
void PruefeAnkunft();
// When the pilot closes the photo viewfinder.
void PruefeFotoWendepunkt();
// After the scene of a flying frame is drawn: takes a due start photo.
void NimmFaelligesStartfotoAuf();
// A photo (`Bildschirmfoto` kinds 0..4) of the finished frame, read back first where the build
// keeps it; returns the file name.
std::string Aufgabenfoto(int32_t art);

// The point at (x, y) 5 m above the terrain.
Punkt3D pointAboveTerrain(float x, float y);
// The eleven points of a line from a to b, 5 m above the terrain.
void Linienpunkte(const Punkt3D& a, const Punkt3D& b, Punkt3D punkte[11]);
// Whether the start or finish line is drawn this frame; `abstand` gets the eye's distance to
// the start or finish point (m).
bool StartlinieZeigen(float& abstand);
bool ZiellinieZeigen(float& abstand);
// The straight world lines drawn with the start line: the arrow (green) and, in the easy flight
// model or with a navigation model, the height gate (red).
struct Aufgabenstrich {
  Punkt3D a, b;
  uint8_t rot = 0, gruen = 0, blau = 0;
};
int32_t StartlinieStriche(Aufgabenstrich striche[6]);
// The kit builds' drawing of the lines (render order after the clouds).
void ZeichneStartlinie();
void ZeichneZiellinie();

// Start values of this unit's state.
void SetzeFlugaufgabenZurueck();
