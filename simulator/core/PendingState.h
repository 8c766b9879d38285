#pragma once
// Shared values whose owning units are not built yet: the runway areas, the variometer, the map
// page, the launch, the option keys and the traffic. The ground contact, the start scenarios and
// the result file read and write them; each moves to its owner's header when that unit is built
// (the section names the owner). Frames and units as in Variablen.h.
#include <cstdint>

#include "Variablen.h"

// ---- Shared state of the flight -----------------------------------------------------------------

extern float GrundgeschwX, GrundgeschwY;  // ground velocity east and south, m/s
extern float Hangaufwind;                 // ridge lift at the glider, m/s, up positive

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

// ---- Map page, warm-up --------------------------------------------------------------------------

extern float Kartenpunkt[2];              // start position shown on the map page (x, y), m
extern uint8_t DatenboxImCockpit;         // flight-data band also in the cockpit view
extern float Aufwaermkurs;                // heading the warm-up frames turn from, rad

// ---- Launch -------------------------------------------------------------------------------------

extern uint8_t SeilrissGeplant;           // a rope or cable break is planned
extern float SeilrissHoehe;               // HoeheUeberGrund at which it breaks (m, negative)
extern Punkt3D Seilkupplung;              // hook in use, body frame, m
extern int32_t Schleppflugplatz;          // airfield whose tow plane tows the glider

// ---- Traffic (the traffic unit, Flugverkehr) ----------------------------------------------------

// Traffic objects in use; the competitors' objects are the last AnzahlKonkurrenten of them.
extern int32_t AnzahlVerkehrsobjekte;

// ---- Trails, task, engine (read and written by the keys) ----------------------------------------

inline constexpr int kFlugspurpunkte = 200;
extern uint8_t FlugspurAn;                // the flight trail is drawn
extern uint8_t WasserAblassen;            // water is being dumped: its trail is drawn
extern Punkt3D Flugspurpunkte[kFlugspurpunkte];  // trail points, m, world frame
extern uint8_t MotorAnlassen;             // the engine's 13-second start or stop sequence runs
extern float Gasstellung;                 // engine power, %

// Start values of every value above.
void SetzePendingStateZurueck();
