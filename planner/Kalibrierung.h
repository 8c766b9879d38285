#pragma once
// The map picture's calibration: two points with their map pixels and degrees, the linear
// conversions between them (no projection), the map scale and the area in which points may be
// placed or offered. Map pixels: column and row of the picture as loaded, rows grow southwards.
#include <cstdint>
#include <filesystem>
#include <string>

class QImage;

namespace cairnset {

struct KalibrierungTyp {
  int32_t X1 = 0, X2 = 0;  // map columns of point 1 (north-west) and point 2 (south-east)
  int32_t Y1 = 0, Y2 = 0;  // map rows
  double Laenge1 = 0, Laenge2 = 0;  // degrees east
  double Breite1 = 0, Breite2 = 0;  // degrees north
};

// Filled once at start-up; every conversion reads it.
extern KalibrierungTyp Kalibrierung;

// True when the conversions can use `k`: X1 < X2, Y1 < Y2, Laenge1 < Laenge2, Breite1 > Breite2.
bool KalibrierungGueltig(const KalibrierungTyp& k);

// Reads the calibration file: a comment line, then "X1 Y1 Laenge1 Breite1" and
// "X2 Y2 Laenge2 Breite2" (anything behind the fourth value ignored). False with a message
// naming the file (UTF-8) when it cannot be read, a value does not convert or the points are
// not north-west and south-east of each other; `k` is then left as it was.
bool LeseKalibrierung(const std::filesystem::path& datei, KalibrierungTyp& k, std::string& fehler);

double PixelXNachLaenge(int32_t x);
double PixelYNachBreite(int32_t y);
// Map pixels; a coordinate far outside the map gives a pixel held at +-2^24 (16777216).
int32_t LaengeNachPixelX(double laenge);
int32_t BreiteNachPixelY(double breite);

// Map pixels per km along the calibration diagonal.
double PixelProKm();

// True when a point may be placed at the map pixel: 15 km inside the west, east and north
// calibration lines and 20 km inside the south line, at the rounded scale.
bool ImErlaubtenBereich(int32_t x, int32_t y);
// True when a list point is 18 km from the west, east and north lines and 23 km from the south
// line (3 km further inside than placed points).
bool FernVomKartenrand(double laenge, double breite);

// Corners of the allowed area in map pixels.
struct Bereich {
  int32_t links, oben, rechts, unten;
};
Bereich ErlaubterBereich();
// Frames the allowed area on the map picture with a one-pixel outline.
void ZeichneBereichsrahmen(QImage& bild);

// "52°15.402N, 9°12.198E" (code page 1252): whole degrees and minutes with three decimals,
// always with "."; minutes that round to 60.000 carry into the degrees.
std::string Positionstext(double laenge, double breite);

// The cursor position for the status bar (code page 1252): `vorsatz`, the position text's degrees
// and minutes, " / ", then degrees, minutes, "\xB4" and seconds with '"' and the letter; seconds
// and minutes that round to 60 carry.
std::string Cursortext(const std::string& vorsatz, double laenge, double breite);

}  // namespace cairnset
