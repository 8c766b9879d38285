#pragma once
// Degrees, minutes and seconds, and the great-circle distance. Values in, results out.
#include <cstdint>

namespace cairnset {

struct GeoPunkt {
  double Laenge = 0;  // degrees, east positive
  double Breite = 0;  // degrees, north positive
};

struct GradMinSekTyp {
  int32_t LaengeGrad = 0, LaengeMin = 0, LaengeSek = 0;
  int32_t BreiteGrad = 0, BreiteMin = 0, BreiteSek = 0;
  bool operator==(const GradMinSekTyp&) const = default;
};

struct GradMinTyp {
  int32_t LaengeGrad = 0;
  double LaengeMin = 0;
  int32_t BreiteGrad = 0;
  double BreiteMin = 0;
};

// Whole degrees and minutes towards zero, seconds rounded half to even; 60 seconds are carried
// into the next minute, 60 minutes into the next degree. Negative values give parts that are zero
// or negative.
GradMinSekTyp DegToDMS(GeoPunkt p);
// Whole degrees towards zero and the unrounded minutes.
GradMinTyp DegToDegMin(GeoPunkt p);
GeoPunkt DegMinToDeg(const GradMinTyp& g);

// Whole degrees and minutes rounded to `stellen` decimals (0 to 4, as a whole number of those
// units of a minute), carried into the next degree when they round to 60; for the displays.
// Negative values give parts that are zero or negative.
struct GradMinGerundet {
  int32_t Grad = 0;
  int64_t Minuteneinheiten = 0;  // minutes x 10^stellen
  bool operator==(const GradMinGerundet&) const = default;
};
GradMinGerundet GerundeteMinuten(double v, int stellen);

// Great-circle distance in km by the spherical law of cosines (radius 6378.388 km, pi taken as
// 3.1415926 as the stored files were made with). Identical points give 0.
double Distance(double laengeA, double breiteA, double laengeB, double breiteB);

}  // namespace cairnset
