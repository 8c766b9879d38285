/*
 * Reads the two-point calibration and converts between map pixels and degrees by linear
 * interpolation between those points, computing in long double. Pixel results are clamped so that
 * they stay inside the int32 range. The scale from PixelProKm sets the margins of the allowed
 * area, which is also drawn as a frame. Every conversion reads the global Kalibrierung on each
 * call, so it must hold a calibration that passes KalibrierungGueltig first; with X1 == X2 or
 * equal longitudes the divisions have a zero divisor. The text helpers format degrees in code page
 * 1252 for the status bar.
 */
#include "Kalibrierung.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <limits>

#include "GeoConvert.h"
#include "LineFile.h"

namespace cairnset {

KalibrierungTyp Kalibrierung;

namespace {

// Rounds half to even under the default rounding mode, then clamps to the int32 range, so huge
// values saturate instead of overflowing the cast.
int32_t runde(long double x) {
  const long double r = std::nearbyintl(x);
  constexpr long double lo = std::numeric_limits<int32_t>::min();
  constexpr long double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

// Reads one point line. A failed read returns false with the file's own error, while a value that
// does not convert is recorded against the current line through fail, whose result is returned.
bool punkt(kx::files::LineFile& f, int32_t& x, int32_t& y, double& laenge, double& breite) {
  const std::string zeile = f.text();
  kx::files::LineFields felder(zeile);
  if (!f.ok()) return false;
  if (!felder.readInt(x) || !felder.readInt(y) || !kx::files::parseReal(felder.next(), laenge) ||
      !kx::files::parseReal(felder.next(), breite)) {
    return f.fail(f.line(), "expected column, row, longitude and latitude");
  }
  return true;
}

// Degrees and minutes with three decimals, the minutes carried when they round to 60.000.
std::string gradMinuten(double v) {
  const GradMinGerundet g = GerundeteMinuten(v, 3);
  // The sign is carried only by Grad, so the minutes print from their absolute value: -9.5 gives
  // Grad -9 and 30000 units, printed as -9, the degree byte and 30.000.
  const long long tausendstel = std::llabs(g.Minuteneinheiten);
  char text[64];
  std::snprintf(text, sizeof text, "%d\xB0%lld.%03lld", g.Grad, tausendstel / 1000, tausendstel % 1000);
  return text;
}

// Degrees, minutes and whole seconds, the seconds rounded and carried.
std::string gradMinutenSekunden(double v) {
  // Converts the absolute value and prints the minus sign itself, so every printed part is zero or
  // positive; the result comes back in the longitude fields of GradMinSekTyp.
  const GradMinSekTyp g = DegToDMS({std::fabs(v), 0});
  char text[64];
  std::snprintf(text, sizeof text, "%s%d\xB0%d\xB4%d\"", v < 0 ? "-" : "", g.LaengeGrad, g.LaengeMin, g.LaengeSek);
  return text;
}

}  // namespace

bool KalibrierungGueltig(const KalibrierungTyp& k) {
  // Example: point 1 at column 100, row 50, 9.0 E, 53.0 N and point 2 at column 1100, row 1050,
  // 10.0 E, 52.0 N passes all four tests.
  return k.X1 < k.X2 && k.Y1 < k.Y2 && k.Laenge1 < k.Laenge2 && k.Breite1 > k.Breite2;
}

bool LeseKalibrierung(const std::filesystem::path& datei, KalibrierungTyp& k, std::string& fehler) {
  kx::files::LineFile f;
  KalibrierungTyp neu;
  if (!f.open(datei)) {
    fehler = "Fehler beim Lesen der CAL-Datei!\n" + datei.string();
    return false;
  }
  // Skips the comment line that opens the file.
  f.text();
  if (!punkt(f, neu.X1, neu.Y1, neu.Laenge1, neu.Breite1) ||
      !punkt(f, neu.X2, neu.Y2, neu.Laenge2, neu.Breite2)) {
    fehler = "Fehler beim Lesen der CAL-Datei!\n" + f.error();
    return false;
  }
  if (!KalibrierungGueltig(neu)) {
    fehler = "Fehler beim Lesen der CAL-Datei!\n" + datei.string() +
             ": Punkt 1 muss nordwestlich von Punkt 2 liegen (X1 < X2, Y1 < Y2, L1 < L2, B1 > B2)";
    return false;
  }
  k = neu;
  return true;
}

// Interpolates from point 1. With X1 = 100, X2 = 1100, Laenge1 = 9 and Laenge2 = 10, column 600
// gives 9.5.
double PixelXNachLaenge(int32_t x) {
  const KalibrierungTyp& k = Kalibrierung;
  return static_cast<double>(k.Laenge1 + static_cast<long double>(k.Laenge2 - k.Laenge1) *
                                             (x - static_cast<long double>(k.X1)) / (k.X2 - k.X1));
}

// Uses the same interpolation on rows; since Breite2 < Breite1, the latitude falls as y grows
// southwards.
double PixelYNachBreite(int32_t y) {
  const KalibrierungTyp& k = Kalibrierung;
  return static_cast<double>(k.Breite1 + static_cast<long double>(k.Breite2 - k.Breite1) *
                                             (y - static_cast<long double>(k.Y1)) / (k.Y2 - k.Y1));
}

namespace {

// A map pixel: far outside any map (or not a number) it is held at +-2^24, so that drawing around
// it (a circle's radius, a line's ends) never leaves the int range of the painter.
int32_t kartenpixel(long double x) {
  constexpr long double grenze = 1 << 24;
  if (!(x >= -grenze)) return -(1 << 24);
  if (x > grenze) return 1 << 24;
  return runde(x);
}

}  // namespace

// Inverse of PixelXNachLaenge. With the same figures, longitude 9.25 gives 100 + 0.25 x 1000 / 1 =
// column 350.
int32_t LaengeNachPixelX(double laenge) {
  const KalibrierungTyp& k = Kalibrierung;
  return kartenpixel(k.X1 + (static_cast<long double>(laenge) - k.Laenge1) * (k.X2 - k.X1) /
                          (static_cast<long double>(k.Laenge2) - k.Laenge1));
}

int32_t BreiteNachPixelY(double breite) {
  const KalibrierungTyp& k = Kalibrierung;
  return kartenpixel(k.Y1 + (static_cast<long double>(breite) - k.Breite1) * (k.Y2 - k.Y1) /
                          (static_cast<long double>(k.Breite2) - k.Breite1));
}

double PixelProKm() {
  const KalibrierungTyp& k = Kalibrierung;
  // Each difference is formed in int64, so subtracting two int32 values cannot overflow before
  // squaring.
  const int64_t dx = int64_t{k.X2} - k.X1, dy = int64_t{k.Y2} - k.Y1;
  return std::sqrt(static_cast<double>(dx * dx + dy * dy)) /
         Distance(k.Laenge1, k.Breite1, k.Laenge2, k.Breite2);
}

Bereich ErlaubterBereich() {
  const KalibrierungTyp& k = Kalibrierung;
  // The scale is rounded to whole pixels per km before it is multiplied. At 3.4 px/km the 15 km
  // margin is 45 pixels, and below 0.5 px/km every margin is zero.
  const int32_t km = runde(PixelProKm());
  // Y2 is the southern calibration row, so it is the edge that receives the 20 km margin.
  return {k.X1 + 15 * km, k.Y1 + 15 * km, k.X2 - 15 * km, k.Y2 - 20 * km};
}

bool ImErlaubtenBereich(int32_t x, int32_t y) {
  const Bereich b = ErlaubterBereich();
  return b.links <= x && x <= b.rechts && b.oben <= y && y <= b.unten;
}

bool FernVomKartenrand(double l, double b) {
  const KalibrierungTyp& k = Kalibrierung;
  // Each edge is measured along the point's own parallel or meridian: the other coordinate is held
  // at the point's value.
  return Distance(l, b, k.Laenge1, b) >= 18 && Distance(l, b, k.Laenge2, b) >= 18 &&
         Distance(l, b, l, k.Breite1) >= 18 && Distance(l, b, l, k.Breite2) >= 23;
}

void ZeichneBereichsrahmen(QImage& bild) {
  const Bereich b = ErlaubterBereich();
  QPainter p(&bild);
  p.setPen(QPen(QColor(0, 0, 255), 0));
  p.setBrush(Qt::NoBrush);
  // With a zero-width pen, drawRect covers width + 1 by height + 1 pixels, so the outline lies on
  // the area's last column and row as well.
  p.drawRect(b.links, b.oben, b.rechts - b.links, b.unten - b.oben);
}

std::string Positionstext(double laenge, double breite) {
  // Latitude is printed first, although the arguments give longitude first.
  return gradMinuten(breite) + "N, " + gradMinuten(laenge) + "E";
}

std::string Cursortext(const std::string& vorsatz, double laenge, double breite) {
  return vorsatz + Positionstext(laenge, breite) + " / " + gradMinutenSekunden(breite) + "N, " +
         gradMinutenSekunden(laenge) + "E";
}

}  // namespace cairnset
