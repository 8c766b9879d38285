#pragma once
// Shared values whose owning units are not built yet: the variometer, the map page, the launch,
// the option keys and the traffic. The ground contact, the start scenarios and the result file read
// and write them; each moves to its owner's header when that unit is built (the section names the
// owner). Frames and units as in Variablen.h.
#include <cstdint>

#include "Variablen.h"

// ---- Shared state of the flight -----------------------------------------------------------------

extern float GrundgeschwX, GrundgeschwY;  // ground velocity east and south, m/s
extern float Hangaufwind;                 // ridge lift at the glider, m/s, up positive

// ---- Map page, warm-up --------------------------------------------------------------------------

extern float Kartenpunkt[2];              // start position shown on the map page (x, y), m
extern uint8_t DatenboxImCockpit;         // flight-data band also in the cockpit view
extern float Aufwaermkurs;                // heading the warm-up frames turn from, rad

// ---- Launch -------------------------------------------------------------------------------------

extern uint8_t SeilrissGeplant;           // a rope or cable break is planned
extern float SeilrissHoehe;               // HoeheUeberGrund at which it breaks (m, negative)
extern Punkt3D Seilkupplung;              // hook in use, body frame, m
extern int32_t Schleppflugplatz;          // airfield whose tow plane tows the glider
extern uint8_t SchleppWirbel;             // the glider is in the tow plane's wake
extern float SchleppWirbelStaerke;        // how strongly: |offset below the wake (m) x Fahrt (m/s)|
extern float SchleppNickzittern;          // rad: pitch jitter of the tow plane (its rolling jitter too)
extern float SchleppRollzittern;          // rad: bank jitter of the tow plane
extern float Seildurchhang;                // m: sag of the own tow rope in its middle

// ---- Traffic (the traffic unit, Flugverkehr) ----------------------------------------------------

// Traffic objects in use; the competitors' objects are the last AnzahlKonkurrenten of them.
extern int32_t AnzahlVerkehrsobjekte;

// Start values of every value above.
void SetzePendingStateZurueck();
