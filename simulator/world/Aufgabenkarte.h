#pragma once
// The task map: the landscape's map picture (named in <landscape>ICAO.inf) in its own kit buffer,
// with the task's course, its labels and turn-point rings and the frame of the flyable area drawn
// into it once at start-up, for the moving-map page.
#include <cstdint>
#include <string>

#include "Landschafttools.h"

extern int32_t KartenPuffer;       // kit buffer of the map picture, -1 none
extern std::string Kartenbildname; // picture file in the landscape folder, as ICAO.inf names it
extern int32_t KartenBreite, KartenHoehe;  // pixels
extern BereichTyp Kartengrenzen;   // m: xmin west, xmax east, ymin north, ymax south edge

// Reads ICAO.inf, loads the picture (the other of the endings PCX and BMP when the named file is
// missing) and draws the course by Aufgabentyp and the flyable area's frame into it. Throws
// StartupError naming the file when ICAO.inf is missing or malformed.
void LadeAufgabenkarte();

// Map pixel column and row of a landscape point (column 0 the west edge, row 0 the north edge).
int32_t MeterZuKartenX(float x);
int32_t MeterZuKartenY(float y);

// Start values of this unit's state (frees the buffer).
void SetzeAufgabenkarteZurueck();

namespace kx::sim::backend {
// The task map is drawn; the build prepares its buffer for showing (the OpenGL build exchanges
// red and blue, as on every kit page it shows).
void taskMapDrawn(int32_t puffer);
}  // namespace kx::sim::backend
