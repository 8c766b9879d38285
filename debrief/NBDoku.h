#pragma once
// NBDoku: the flight confirmation (a filled-in competition form) and the photo documentation
// (the turn-point photos in grey), two pages of 800 x 1162 shown in turn.
#include <array>
#include <string>

#include "Buffer.h"

namespace nb {

extern int Bestaetigungspuffer, Fotopuffer;  // -1 while the page is closed
extern int Dokublatt;                          // 1 confirmation, 2 photos, 0 closed
// Start, turn point 1, turn point 2 and finish time valid (set by FillConfirmationPage).
extern std::array<bool, 4> ZeitGueltig;

void LadeDokuHintergruende();
void FillConfirmationPage();
void FillPhotoPage();
// "X" centred at (x, y + 7) in black.
void SetzeKreuz(int x, int y);
// The task length the confirmation shows: for an orientation flight the straight distance from
// the start point to the goal airfield (km), else Aufgabenlaenge; 0 with a warning when the goal
// airfield is not in the table.
double BestaetigteAufgabenlaenge();
// The photo buffer's size for Aufloesung (0 x 0 for an unknown value).
void FotopufferGroesse(int aufloesung, int& breite, int& hoehe);
// Which photos the page shows: start, turn point 1, turn point 2, finish.
std::array<bool, 4> GezeigteFotos();
// Grey levels, then each channel 255 x (v / 255)^0.6, in place.
void GrauUndGamma(int puffer);
// True when the page switch is enabled.
bool FotoseiteErlaubt();
// The buttons lie in a strip of this height above the page, which is shown below it (window rows
// 30..599), so no button ever lies on an entry or a photo however the page is scrolled.
inline constexpr int kDokuKnopfleiste = 30;
inline constexpr kx::kit::Pixel kDokuLeistenfarbe = kx::kit::rgb(192, 192, 192);
// The largest scroll offset: the last row of the printed region (1132 rows) comes into view.
inline constexpr int kMaxDokuversatz = 1132 - (600 - kDokuKnopfleiste);
// The scroll offset for the pointer's row: round(row x 0.94), at most kMaxDokuversatz.
int DokuVersatz(int zeile);
// Page rows versatz .. into the window below the button strip.
void ZeigeBestaetigung(int versatz);
void ZeigeFotoseite(int versatz);
void GibDokupufferFrei();

}  // namespace nb
