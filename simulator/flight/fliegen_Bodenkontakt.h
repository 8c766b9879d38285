#pragma once
// Unit fliegen, position and ground part: moves the glider over the terrain once per sub-step
// (ground velocity from air velocity and wind, vertical air motion, the terrain floor) and judges
// every contact with the ground: lift-off, touchdown on a landing area or off it, bounce, hard
// landing, wing-tip strike, roll-out to rest, sliding to a stop and destruction.
//
// Frames: x east, y south, z down (m); Kurswinkel clockwise from east (rad); HoeheUeberGrund is
// negative above the ground. Sink rates are negative (Steigen up positive).
//
// Outcome codes of Landezustand: 0 flying or rolling after a regular touchdown, 2 touched down
// not upright, 3 destroyed, 4 hard landing, 5 broken in the air, 6 rolled off the landing area,
// 7 wing-tip strike, 11 aerotow crash.
#include <cstdint>

#include "Landeflaechen.h"
#include "fliegen.h"  // AufsetzAnstellwinkel, AufsetzSchraeglage, FahrwerkEingezogen*
#include "Variablen.h"

extern float LuftgeschwX, LuftgeschwY;    // horizontal air velocity, m/s
extern float Bahnsteigen;                 // climb along the flight path, m/s
extern float Rollgeschwindigkeit;         // speed over ground while rolling or sliding, m/s
extern float GelaendeZRechts, GelaendeZLinks;  // terrain z under the right / left wing tip, m
extern float SpitzeZRechts, SpitzeZLinks;      // z of the right / left wing tip, m
extern float Aufrechtfaktor;              // cos Nickwinkel * cos Schraeglage; < 0 inverted
extern int32_t Endbild;                   // frame from which a destroyed glider's flight ends
extern float MaxLandesinken;              // landing sink limit, m/s: -3, or -6 with Landestoss 1
extern uint8_t AufLandeflaeche;           // last contact inside a landing area and upright
extern uint8_t AufrechtAufgesetzt;        // last contact upright
extern float Augenhoehe;                  // eye z minus the ground z under the eye, m
// Effect flags: ground roll (rumble, roll sound), one touchdown jolt, crash dust, broken wing.
extern uint8_t Bodenrumpeln, AufsetzStoss, Crashstaub, Fluegelgebrochen;

// Once per sub-step after the flight model, and every frame before the start: motion part.
void BewegeFlugzeugUndKamera();
// Ridge lift at the glider, m/s.
float BerechneHangaufwind();
// Ground judgement of the glider state (after the in-air checks of the attitude unit).
void BewerteFlugzustand();
void PruefeBodenkontakt();
void Ausrollen();
void ZerstoerungAmBoden();
void RutschenBisStillstand();
// Whether the glider is inside a landing area; sets Aussenlandung (1 in an emergency field, 0 on
// the runway area).
bool PruefeLandeflaeche();
// Whether the glider is inside the approach-marker area; sets Aussenlandung = 0 when it is.
bool PruefeLandehilfeFeld();

// Sets MaxLandesinken from the settings' Landestoss; part of preparing the flight.
void setLandingSinkLimit();
// Start values of this unit's state.
void SetzeBodenkontaktZurueck();
