#pragma once
// Shared values and two small routines whose owning units are not on this branch yet: the flight
// model, the attitude, the object models, the runway areas, the thermals, the
// cameras, the variometer, the map page and the launch. The ground contact and the start scenarios
// read and write them; each moves to its owner's header when that unit is built (the comment names
// the owner). Frames and units as in Variablen.h.
#include <cstdint>

#include "Variablen.h"

// ---- Shared state of the flight (1.103) ------------------------------------------------------------

extern float GrundgeschwX, GrundgeschwY;  // ground velocity east and south, m/s
extern float Bodenneigung;                // pitch of the terrain along the heading, rad, nose up +
extern float Hangaufwind;                 // ridge lift at the glider, m/s, up positive
extern float Boee;                        // vertical gust at the glider, m/s (thermals unit)

// ---- Flight model (2.101) --------------------------------------------------------------------------

extern float Mindestfahrt;                // stall speed of the current flap setting, m/s
extern float Gierinkrement;               // heading change of this sub-step, rad
extern float Auftrieb;                    // lift, N
extern float Gewicht;                     // weight, N
extern float NickwinkelVorher;            // pitch at the start of the step, rad

// Air density (kg/m^3) at an altitude (m above sea level).
float Luftdichte(float hoehe);
// Lift coefficient of flap setting `klappe` (1..Klappenzahl) at the angle of attack `alpha` (rad):
// linear in CaTabelle, clamped to its first and last point.
float Auftriebsbeiwert(int32_t klappe, float alpha);

// ---- Attitude (2.103) ------------------------------------------------------------------------------

extern int32_t Trudelbeginn;              // frame at which the stall yaw or spin began

// ---- Object models (3.140, 3.148) ------------------------------------------------------------------

// Height offset of the glider's reference point when it rests on its wheel (m, z down: the resting
// z is the ground z plus this value).
extern float Bodenabstand;
// The exterior model's wing-tip vertices in the body frame (x forward, y right, z down), m:
// [0] right, [1] left. Both zero while no model is loaded: then no tip can strike.
extern Punkt3D wingTipPoints[2];

// ---- Runway areas (3.105) --------------------------------------------------------------------------

inline constexpr int kLandeflaechenMax = 3358;  // entry 0 the runway area, 1..3357 emergency fields

struct LandeflaecheTyp {
  float X = 0, Y = 0, Z = 0;  // centre, m; Z the ground z there
  float Ecken[4][3] = {};     // corners in order around the area (x, y, z), m
  float Abstand = 0;          // m from the glider (emergency fields)
  int32_t Modell = 0;         // object model drawn on the field (emergency fields)
};

extern LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
extern LandeflaecheTyp Anflugpunkte;      // corners: the four approach markers

// ---- Cameras (2.105), map page (2.127), variometer (2.125), speed to fly (2.124) -----------------

extern float KameraRollwinkel;            // rad
extern float Vorbeiflugdistanz;           // fly-by camera distance, m
extern float Kartenpunkt[2];              // start position shown on the map page (x, y), m
extern float Mittelsteigen;               // climb averaged over 600 values, m/s
extern float MacCready;                   // m/s
extern uint8_t DatenboxImCockpit;         // flight-data band also in the cockpit view
extern float Aufwaermkurs;                // heading the warm-up frames turn from, rad

// ---- Launch (2.102) ---------------------------------------------------------------------------------

extern uint8_t SeilrissGeplant;           // a rope or cable break is planned
extern float SeilrissHoehe;               // HoeheUeberGrund at which it breaks (m, negative)
extern Punkt3D Seilkupplung;              // hook in use, body frame, m
extern int32_t Schleppflugplatz;          // airfield whose tow plane tows the glider

// Start values of every value above.
void SetzePendingStateZurueck();
