#pragma once
// Drawing of the landing areas: the emergency fields met by the near-terrain traversal (with the
// tracking of the nearest one) and the approach aid of the airfield in use: the runway outline,
// the approach-marker area and the circuit as a chain of diamond markers.
#include <array>
#include <cstdint>

#include "Landeflaechen.h"
#include "Variablen.h"

// Beyond this distance from the glider an emergency field is neither outlined nor drawn (m).
inline constexpr float kNotlandefeldSichtweite = 7000.0f;
// The approach aid is drawn while the eye is nearer than this to the runway centre (m).
inline constexpr float kLandehilfeSichtweite = 6000.0f;

// The emergency-field branch of the cell objects: measures field `feld`'s distance from the glider
// (and makes it NaechsteNotlandeflaeche when it is nearer than that one), outlines it in red while
// NotlandefelderZeigen is on and drapes its model within DunstNah.
void ZeichneNotlandefeld(int32_t feld);
// The approach aid, while Landehilfe is on and the eye is near the runway.
void ZeichneLandehilfe();

// ---- Pure parts -----------------------------------------------------------------------------------

// Measures the field's distance and keeps NaechsteNotlandeflaeche; returns the distance.
float MerkeNotlandefeld(int32_t feld);

// The 40 points of an area's outline, ten per side from each corner towards the next, in world
// coordinates on the terrain: 0.15 m above it, or 1.0 m for the sides raised (sides 1-3 by
// `hebeDrei`, side 4 by `hebeVierte`).
std::array<Punkt3D, 40> Umrisspunkte(const LandeflaecheTyp& f, bool hebeDrei, bool hebeVierte);

// Route points 8..13 of airfield `platz`'s glider route and their headings; false when the
// airfield or its route is missing.
bool Platzrundenpunkte(int32_t platz, Punkt3D p[6], float kurs[6]);

// One circuit marker: position (m) and yaw (rad).
struct PlatzrundenMarke {
  float x, y, z, gier;
};
inline constexpr int kPlatzrundenMarken = 37;
// The circuit markers from route points 8..13 (p[0..5]) and their headings (rad): 11 on the
// downwind leg, 5 on the quarter circle of the first turn, 5 on the base leg, 5 on the second turn,
// 11 on final; each 10 m below the route. `seite` is the airfield's Platzrundenseite.
std::array<PlatzrundenMarke, kPlatzrundenMarken> Platzrundenmarken(const Punkt3D p[6], const float kurs[6],
                                                                   int32_t seite);
