#pragma once
// The 2D helpers the pages draw with, into the kit's selected buffer: the simulator core's
// (Zeichenroutinen2D) and a few of the debriefing's own. Each call can also be recorded (text,
// position, colour, alignment, font; boxes; lines), so tests check what a page draws without
// comparing pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Draw.h"
#include "Hilfsroutinen.h"  // SekundenZuZeittext

namespace nb {

struct Zeichenelement {
  enum class Art { Text, Rechteck, Rahmen, Linie, Strichlinie, Polylinie, Viereck, Kreis, Scheibe, Pfeil,
             Kopie };
  Art art = Art::Text;
  // Text: x1, y1 the anchor; circles: x1, y1 centre, x2 radius; arrow: x1, y1 centre, x2 the
  // direction in whole degrees; copy: the source rectangle x1..x2 x y1..y2.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int r = 0, g = 0, b = 0;
  std::string text;      // code page 1252
  int ausrichtung = -1;  // -1 left, 0 centred, 1 right
  std::string schrift;   // the selected font's name
  uint16_t muster = 0;   // dash pattern
  int breiteX = 0, breiteY = 0;  // frame widths
  std::vector<kx::kit::Point> punkte;  // polyline, quadrilateral
};

// Recording is off until a test switches it on; switching clears what was recorded.
void ProtokollAn(bool an);
const std::vector<Zeichenelement>& Zeichenprotokoll();
void LeereZeichenprotokoll();
// The recorded texts equal to `text`.
std::vector<Zeichenelement> TexteImProtokoll(std::string_view text);

// The name of the font last chosen with WaehleSchrift (for the record).
void MerkeSchrift(std::string_view name);

// The text's lower edge at y, aligned at x (-1 left, 0 centred, 1 right).
void ZeichneText(int x, int y, int ausrichtung, int r, int g, int b, std::string_view text);
void ZeichneRechteck(int x1, int y1, int x2, int y2, int r, int g, int b);
void ZeichneRahmen(int x1, int y1, int x2, int y2, int breiteX, int breiteY, int r, int g, int b);
void ZeichneLinie(int x1, int y1, int x2, int y2, int r, int g, int b);
void ZeichneStrichlinie(int x1, int y1, int x2, int y2, uint16_t muster, int r, int g, int b);
void ZeichnePolylinie(const std::vector<kx::kit::Point>& punkte, int r, int g, int b);
void ZeichneViereck(const kx::kit::Point (&ecken)[4], int r, int g, int b);
void ZeichneKreis(int x, int y, int radius, int r, int g, int b);
void ZeichneKreisGefuellt(int x, int y, int radius, int r, int g, int b);

// The round heading arrow centred at (x, y): a black and white disc, a red ring and a red head
// pointing along the compass direction in degrees, clockwise from up (the track's heading field).
void ZeichneRichtungspfeil(int x, int y, float richtung);
// Records a region copy (drawn by the caller).
void MerkeKopie(int x1, int y1, int x2, int y2);

// A track's number as a page coordinate, rounded half to even: clamped far outside the page
// (at +-1000000, NaN to the lower end), so that any position, time or height of a file converts.
int Runde(double x);

// Pascal-style fixed-point number: right-aligned in `breite` characters, `nachkomma` decimals;
// a wider number is not cut.
std::string Zahl(double wert, int breite, int nachkomma);

}  // namespace nb
