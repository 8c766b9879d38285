#pragma once
// Landing areas: the runway area of the airfield in use, the approach-marker area, the emergency
// landing fields scattered over flat, empty landscape cells at start-up, and the choice of the
// airfield in use (the nearest one, re-checked in flight). A touchdown counts as a landing on a
// field only inside one of these areas (frame as in Landschafttools.h: x east, y south, z down).
#include <cstdint>

inline constexpr int kLandeflaechenMax = 3358;  // entry 0 the runway area, 1..3357 emergency fields
inline constexpr int kNotlandeplaetze = kLandeflaechenMax - 1;
inline constexpr int kNotlandeModelleMax = 10;
inline constexpr float kNotlandeplatzHalbbreite = 100.0f;  // m, half the side of a field's square

struct LandeflaecheTyp {
  float X = 0, Y = 0, Z = 0;  // centre, m; Z the ground z there
  float Ecken[4][3] = {};     // corners in order around the area (x, y, z), m
  float Abstand = 0;          // m from the glider (emergency fields)
  int32_t Modell = -1;        // object model drawn on the field (emergency fields); -1 none
};

extern LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
// Centre: the runway reference point; corners: the four approach markers.
extern LandeflaecheTyp Anflugpunkte;

// Object models drawn on the emergency fields (indexes into ObjektModelle).
extern int32_t NotlandeModelle[kNotlandeModelleMax];
extern int32_t AnzahlNotlandeModelle;
// Emergency fields placed: entries 1..AnzahlNotlandeplaetze are in use, the rest stay empty.
extern int32_t AnzahlNotlandeplaetze;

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

// Reads the landscape's Notlandeplaetze.txt (line 1 skipped, line 2 the count, then one model file
// name per line) and loads each model from the objects folder. A missing file gives one console
// line and no models; names beyond the table's 10, or beyond a full model table, are dropped with
// a console line.
void LeseNotlandeplatzModelle();

// Scatters the emergency fields: random points at least 500 m inside the landscape, 5000 m or more
// from every airfield centre, whose landscape cell holds nothing yet and whose 200 m square lies
// within 5 m of the centre's height. Each field owns its cell (Zellobjektindex = minus its index)
// and gets a random model of NotlandeModelle; NaechsteNotlandeflaeche becomes the one nearest the
// glider. The attempts are bounded: a landscape with too few such cells keeps the fields found.
// Ends with BaueLandebahnFlaeche(AktuellerFlugplatz).
void ErzeugeNotlandeplaetze();
// Attempts ErzeugeNotlandeplaetze makes per field on average before it gives up.
inline constexpr int32_t kPlatzierungsversucheProFeld = 200;

// Whether `feld` is an emergency field in use.
bool NotlandeplatzBenutzt(int32_t feld);

// Start values of this unit's state.
void SetzeLandeflaechenZurueck();
