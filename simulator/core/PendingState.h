#pragma once
// Shared values whose owning units are not built yet: the variometer, the map page and the option
// keys. The ground contact, the start scenarios and the result file read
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

// Start values of every value above.
void SetzePendingStateZurueck();
