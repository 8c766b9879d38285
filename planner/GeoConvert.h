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

// Whole degrees and minutes towards zero, seconds rounded half to even and not carried: 59.5
// seconds and more come out as 60 (displays carry them themselves).
GradMinSekTyp DegToDMS(GeoPunkt p);
// Whole degrees towards zero and the unrounded minutes.
GradMinTyp DegToDegMin(GeoPunkt p);
GeoPunkt DegMinToDeg(const GradMinTyp& g);

// Great-circle distance in km by the spherical law of cosines (radius 6378.388 km, pi taken as
// 3.1415926 as the stored files were made with). Identical points give 0.
double Distance(double laengeA, double breiteA, double laengeB, double breiteB);

}  // namespace cairnset
