#pragma once
// Landing areas: the runway area of the airfield in use and the approach-marker area, and the
// choice of that airfield (the nearest one, re-checked in flight). A touchdown counts as a landing
// on a field only inside one of these areas (frame as in Landschafttools.h: x east, y south, z down).
#include <cstdint>

inline constexpr int kLandeflaechenMax = 3358;  // entry 0 the runway area, 1..3357 emergency fields

struct LandeflaecheTyp {
  float X = 0, Y = 0, Z = 0;  // centre, m; Z the ground z there
  float Ecken[4][3] = {};     // corners in order around the area (x, y, z), m
  float Abstand = 0;          // m from the glider (emergency fields)
  int32_t Modell = 0;         // object model drawn on the field (emergency fields)
};

extern LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
// Centre: the runway reference point; corners: the four approach markers.
extern LandeflaecheTyp Anflugpunkte;

// Frames between two checks for a nearer airfield, and the gain it needs to switch (m).
inline constexpr int32_t kFlugplatzPruefabstand = 112;
inline constexpr float kFlugplatzWechselgewinn = 100.0f;

// Rebuilds Landeflaechen[0] and Anflugpunkte for airfield `platz`. The runway area reaches from
// 60 m before the reference point to Bahnlaenge - 60 m beyond it, 0.66 Bahnbreite away from the
// circuit side and 0.33 Bahnbreite towards it. An index outside Flugplaetze leaves both empty
// (no area: no touchdown counts as inside).
void BaueLandebahnFlaeche(int32_t platz);

// Stores every airfield's Flugplatzabstand (runway point 1 to the glider) and makes the nearest
// one current (on equal distances the lower index), rebuilding the runway area when it changed.
void SucheNaechstenFlugplatz();

// Every kFlugplatzPruefabstand-th frame: measures the airfields again and switches to one that is
// more than kFlugplatzWechselgewinn nearer than the current one; then rebuilds the runway area.
void PruefeNaechstenFlugplatz();

// Start values of this unit's state.
void SetzeLandeflaechenZurueck();
