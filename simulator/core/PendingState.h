#pragma once
// Shared values whose owning units are not built yet: the object models, the runway areas, the
// cameras, the variometer, the map page and the launch. The ground contact and the
// start scenarios read and write them; each moves to its owner's header when that unit is built
// (the section names the owner). Frames and units as in Variablen.h.
#include <cstdint>

#include "Variablen.h"

// ---- Shared state of the flight -----------------------------------------------------------------

extern float GrundgeschwX, GrundgeschwY;  // ground velocity east and south, m/s
extern float Hangaufwind;                 // ridge lift at the glider, m/s, up positive

// ---- Object models ------------------------------------------------------------------------------

// Height offset of the glider's reference point when it rests on its wheel (m, z down: the resting
// z is the ground z plus this value).
extern float Bodenabstand;
// The exterior model's wing-tip vertices in the body frame (x forward, y right, z down), m:
// [0] right, [1] left. Both zero while no model is loaded: then no tip can strike.
extern Punkt3D wingTipPoints[2];

// ---- Runway areas -------------------------------------------------------------------------------

inline constexpr int kLandeflaechenMax = 3358;  // entry 0 the runway area, 1..3357 emergency fields

struct LandeflaecheTyp {
  float X = 0, Y = 0, Z = 0;  // centre, m; Z the ground z there
  float Ecken[4][3] = {};     // corners in order around the area (x, y, z), m
  float Abstand = 0;          // m from the glider (emergency fields)
  int32_t Modell = 0;         // object model drawn on the field (emergency fields)
};

extern LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
extern LandeflaecheTyp Anflugpunkte;      // corners: the four approach markers

// ---- Cameras, map page, variometer, speed to fly, warm-up ---------------------------------------

extern float KameraRollwinkel;            // rad
extern float Vorbeiflugdistanz;           // fly-by camera distance, m
extern float Kartenpunkt[2];              // start position shown on the map page (x, y), m
extern float Mittelsteigen;               // climb averaged over 600 values, m/s
extern float MacCready;                   // m/s
extern uint8_t DatenboxImCockpit;         // flight-data band also in the cockpit view
extern float Aufwaermkurs;                // heading the warm-up frames turn from, rad

// ---- Launch -------------------------------------------------------------------------------------

extern uint8_t SeilrissGeplant;           // a rope or cable break is planned
extern float SeilrissHoehe;               // HoeheUeberGrund at which it breaks (m, negative)
extern Punkt3D Seilkupplung;              // hook in use, body frame, m
extern int32_t Schleppflugplatz;          // airfield whose tow plane tows the glider

// Start values of every value above.
void SetzePendingStateZurueck();
