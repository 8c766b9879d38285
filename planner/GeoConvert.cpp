/*
 * Converts decimal degrees into degree-minute-second and degree-decimal-minute forms and back, and
 * gives the great-circle distance in km between two points on a sphere. DegToDMS runs each axis
 * through the local dms helper. GerundeteMinuten reuses DegToDegMin through its longitude field
 * alone.
 */
#include "GeoConvert.h"

#include <algorithm>
#include <cmath>

namespace cairnset {

namespace {

constexpr long double kPi = 3.1415926L;
constexpr long double kErdradius = 6378.388L;  // km

int32_t runde(long double x) { return static_cast<int32_t>(std::nearbyintl(x)); }

// Truncation toward zero gives all three parts the sign of v: -10.5 gives -10, -30, 0.
void dms(double v, int32_t& grad, int32_t& min, int32_t& sek) {
  const long double x = v;
  grad = static_cast<int32_t>(std::truncl(x));
  const long double m = (x - std::truncl(x)) * 60.0L;
  min = static_cast<int32_t>(std::truncl(m));
  sek = runde((m - std::truncl(m)) * 60.0L);
  // 59.5 seconds and more round to a whole minute.
  const int32_t richtung = v < 0 ? -1 : 1;
  if (sek == 60 * richtung) {
    sek = 0;
    min += richtung;
  }
  if (min == 60 * richtung) {
    min = 0;
    grad += richtung;
  }
}

}  // namespace

GradMinSekTyp DegToDMS(GeoPunkt p) {
  GradMinSekTyp g;
  dms(p.Laenge, g.LaengeGrad, g.LaengeMin, g.LaengeSek);
  dms(p.Breite, g.BreiteGrad, g.BreiteMin, g.BreiteSek);
  return g;
}

GradMinTyp DegToDegMin(GeoPunkt p) {
  GradMinTyp g;
  g.LaengeGrad = static_cast<int32_t>(std::trunc(p.Laenge));
  g.LaengeMin = static_cast<double>((static_cast<long double>(p.Laenge) - g.LaengeGrad) * 60.0L);
  g.BreiteGrad = static_cast<int32_t>(std::trunc(p.Breite));
  g.BreiteMin = static_cast<double>((static_cast<long double>(p.Breite) - g.BreiteGrad) * 60.0L);
  return g;
}

GeoPunkt DegMinToDeg(const GradMinTyp& g) {
  return {g.LaengeGrad + g.LaengeMin / 60.0, g.BreiteGrad + g.BreiteMin / 60.0};
}

GradMinGerundet GerundeteMinuten(double v, int stellen) {
  // Only the longitude half carries v; the latitude 0 is discarded.
  const GradMinTyp g = DegToDegMin({v, 0});
  int64_t eins = 1;
  for (int i = 0; i < stellen; ++i) eins *= 10;
  // Minutes are scaled by 10^stellen and rounded: v = 7.99999 with stellen 2 gives 5999.94, which
  // rounds to 6000 and carries over to 8 degrees 0.
  GradMinGerundet r{g.LaengeGrad, std::llround(g.LaengeMin * static_cast<double>(eins))};
  if (std::llabs(r.Minuteneinheiten) >= 60 * eins) {
    r.Minuteneinheiten = 0;
    r.Grad += v < 0 ? -1 : 1;
  }
  return r;
}

double Distance(double laengeA, double breiteA, double laengeB, double breiteB) {
  const auto rad = [](double v) { return static_cast<long double>(v) / 180.0L * kPi; };
  const long double la = rad(laengeA), ba = rad(breiteA), lb = rad(laengeB), bb = rad(breiteB);
  // Rounding can put c just outside [-1, 1] for (nearly) identical points.
  const long double c = std::clamp(
      std::sin(ba) * std::sin(bb) + std::cos(ba) * std::cos(bb) * std::cos(lb - la), -1.0L, 1.0L);
  // atan2 of sin and cos gives the central angle in 0..pi, the same as acos(c). Multiplied by the
  // earth radius, it becomes km.
  return static_cast<double>(std::atan2(std::sqrt(1.0L - c * c), c) * kErdradius);
}

}  // namespace cairnset
