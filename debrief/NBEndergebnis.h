#pragma once
// NBEndergebnis: the competition ranking page, drawn into a page of 800 x 1162 that scrolls with
// the pointer.

namespace nb {

inline constexpr int kWettkampfHoehe = 1162;
inline constexpr int kMaxWettkampfversatz = 532;

// Kit handle of the page; -1 while the page is closed.
extern int Wettkampfpuffer;

// (Re)allocates the page and loads the language's background into it.
void LadeWettkampfHintergrund();
// Draws date, task, heading and the ranked rows: sortierart 1 by points, 2 by speed.
void DrawResultList(int sortierart);
// Rows offset .. offset + 599 of the page into the window (offset 0..532).
void ZeigeWettkampfliste(int versatz);
// The offset for a pointer row: round(row x 0.94), at most 532.
int WettkampfVersatz(int zeile);
void GibWettkampfpufferFrei();

}  // namespace nb
