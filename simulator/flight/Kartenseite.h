#pragma once
// The moving-map page: a window of the task-map picture in place of the 3D view, following the
// glider (or resting on a chosen point), with the clicked point, the airfields, the heading arrow,
// the cursor and its read-out, the wind rose, the competitors and the flown track.
#include <cstdint>
#include <string>

struct KartenXY {
  int32_t x, y;
};

extern int32_t Kartenfenster[4];  // left, right, top, bottom of the picture on the screen
extern KartenXY Kartenversatz;    // scroll offset of the window against its target
extern KartenXY Kartenziel;       // picture pixel the window rests on when the glider is not followed
extern KartenXY Kartenursprung;   // mouse cursor on the page, screen pixels
extern KartenXY Kartenklick;      // picture pixel last clicked
extern float Kartencursor[2];     // landscape point under the cursor (x, y), m
extern float Kartenpunkt[2];      // landscape point last clicked (x, y), m; the start position at first

struct FarbeRGB {
  int32_t rot, gruen, blau;
};

// A colour of the page as the build hands it to the kit (red and blue exchanged where the page
// reaches the screen exchanged).
FarbeRGB Kartenfarbe(int32_t rot, int32_t gruen, int32_t blau);
inline FarbeRGB Kartenfarbe(FarbeRGB f) { return Kartenfarbe(f.rot, f.gruen, f.blau); }
// The colour of competitor i on the map, in its list and its name label; from 20 on that of 19.
FarbeRGB Konkurrentenfarbe(int32_t i);

// True while the window follows the glider (a task other than the orientation flight, with a
// navigation model); otherwise it rests on Kartenziel.
bool KarteFolgtGleiter();

// The window on one axis: from the target's picture position p, the offset (clamped into the
// picture, then stored back), the screen size n, the picture size k and the target's screen
// position t (moved when the window stops at a picture edge). Returns {first, last}.
KartenXY KartenfensterAchse(int32_t p, int32_t& versatz, int32_t n, int32_t k, int32_t& t);

// Edge scrolling: the step for a cursor at c on a screen of size n.
int32_t Randverschiebung(int32_t c, int32_t n);

// Where picture pixel p is shown when the window is centred on it without scroll offset: half the
// view's right and bottom edges, moved by what the window would reach past the picture's edges.
KartenXY ZielAufSchirm(KartenXY p);

// Landscape metres of a picture pixel: the inverse of MeterZuKartenX and MeterZuKartenY.
float KartenXZuMeter(float px);
float KartenYZuMeter(float py);

// The cursor read-out: the point clicked and the point under the cursor in landscape metres, the
// distance between them (km) and the bearing from the clicked point to the cursor (degrees, 0
// when they coincide).
struct Kartenablesung {
  float punktX, punktY, cursorX, cursorY;
  float entfernung, peilung;
};
// From the clicked picture pixel, the cursor's screen position and the window's top-left pixel.
Kartenablesung LiesKartenpunkte(KartenXY klick, KartenXY ursprung, int32_t links, int32_t oben);

// The wind rose's arrow direction (rad) for a random number r in [0, 1): the wind direction,
// flickering over Windstaerke degrees about it.
float Windrosenrichtung(double r);

// The first line of the read-out box: the cursor's latitude and longitude in decimal degrees and
// in degrees, minutes and seconds.
std::string Positionszeile(float breite, float laenge);

// Places the window on the glider or the destination airfield; once, when the window is created.
void ZentriereKarte();
// Draws the map page onto the screen page; every frame while Kartenseite is 1.
void DrawMapPage();

// Start values of this unit's state.
void SetzeKartenseiteZurueck();

namespace kx::sim::backend {
bool exchangesMapColours();
void mapPageDrawn();
}  // namespace kx::sim::backend
