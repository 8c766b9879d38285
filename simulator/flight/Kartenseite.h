#pragma once
// The moving-map page: a window of the task-map picture in place of the 3D view, following the
// glider (or resting on a chosen point), with the clicked point, the heading arrow and the cursor.
#include <cstdint>

struct KartenXY {
  int32_t x, y;
};

extern int32_t Kartenfenster[4];  // left, right, top, bottom of the picture on the screen
extern KartenXY Kartenversatz;    // scroll offset of the window against its target
extern KartenXY Kartenziel;       // picture pixel the window rests on when the glider is not followed
extern KartenXY Kartenursprung;   // mouse cursor on the page, screen pixels
extern KartenXY Kartenklick;      // picture pixel last clicked
extern float Kartenpunkt[2];      // landscape point last clicked (x, y), m; the start position at first

// The window on one axis: from the target's picture position p, the offset (clamped into the
// picture, then stored back), the screen size n, the picture size k and the target's screen
// position t (moved when the window stops at a picture edge). Returns {first, last}.
KartenXY KartenfensterAchse(int32_t p, int32_t& versatz, int32_t n, int32_t k, int32_t& t);

// Edge scrolling: the step for a cursor at c on a screen of size n.
int32_t Randverschiebung(int32_t c, int32_t n);

// Places the window on the glider or the destination airfield; once, when the window is created.
void ZentriereKarte();
// Draws the map page onto the screen page; every frame while Kartenseite is 1.
void DrawMapPage();
