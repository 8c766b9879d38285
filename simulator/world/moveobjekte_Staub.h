#pragma once
// Small effects of the world: the dust of the current airfield's tow plane and of the own glider on
// the ground (generated per sub-step, drawn per frame), the water-ballast plume, the flight trail,
// the own winch cable and the falling winch cables of the airfields. Frame as in Variablen.h
// (x east, y south, z down; m).
#include <cstdint>

#include "Variablen.h"

// One dust particle; x = 0 marks an empty one.
struct StaubpartikelTyp {
  float x = 0.0f, y = 0.0f;  // m
  float z = 0.0f;            // m, the drawn height
  float bodenZ = 0.0f;       // m, the terrain z at emission
  float aufstieg = 0.0f;     // m, the largest lift of the particle, negative = upwards
};

// 10 generations of 10 particles each: particle i = 10 x generation + j, generation 0 the newest.
inline constexpr int kStaubpartikel = 100;
inline constexpr int kStaubGeneration = 10;
extern StaubpartikelTyp SchlepperStaub[kStaubpartikel];  // raised by the current airfield's tow plane
extern StaubpartikelTyp FlugzeugStaub[kStaubpartikel];   // raised by the own glider

// The trail of the glider's recent positions, newest first; one shift per frame while shown.
inline constexpr int kFlugspurpunkte = 200;
extern uint8_t FlugspurAn;                // the flight trail is drawn
extern uint8_t WasserAblassen;            // water is being dumped: its plume is drawn
extern Punkt3D Flugspurpunkte[kFlugspurpunkte];  // trail points, m, world frame

// Per simulation sub-step: age the table and refill its newest generation.
void ErzeugeSchlepperStaub();
void ErzeugeFlugzeugStaub();
// Per frame, from BewegeFlugzeugUndKamera: the trail moves on by one point while it is shown.
void VerschiebeFlugspur();

// Per frame, the kit builds' drawing.
void ZeichneSchlepperStaub();
void ZeichneFlugzeugStaub();
void ZeichneWasserablass();
void ZeichneFlugspur();
void ZeichneWindenseil();
// A winch cable from the anchor to a cable end 0.3 m lower than given.
void ZeichneFallendesSeil(const Punkt3D& anker, const Punkt3D& seilende);

// ---- Shared by the builds' drawing ----------------------------------------------------------------

// Moves generations 9..1 on by one and lifts them along the height profile.
void AltereStaub(StaubpartikelTyp* tabelle);
// Height profile: the part of the lift particle i has reached, x 50 (rises to particle 50, then sinks).
int32_t StaubProfil(int32_t i);
// Whether the dust of the tow plane / the glider is drawn this frame.
bool SchlepperStaubSichtbar();
bool FlugzeugStaubSichtbar();
// The dot size of one particle at m whole metres from the eye (draws the random generator).
int32_t SchlepperStaubgroesse(int32_t m);
int32_t FlugzeugStaubgroesse(int32_t m);
// The last water-plume segment start: Trunc(Framerate), kept inside the trail (below 3: none).
int32_t WasserablassEnde();
// The first flight-trail segment: half a second behind the glider.
int32_t FlugspurAnfang();
// The airfield whose winch holds the own glider's cable, or -1.
int32_t WindenseilFlugplatz();
// The glider's hook in the world.
Punkt3D Hakenpunkt();

// Start values of this unit's state.
void SetzeStaubZurueck();
