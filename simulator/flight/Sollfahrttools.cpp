#include "Sollfahrttools.h"

#include <cmath>

#include "AC.h"
#include "Variablen.h"
#include "fliegen.h"

float PolarKoeffizienten[21];

void SetzeSollfahrttoolsZurueck() {
  for (float& k : PolarKoeffizienten) k = 0;
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeSollfahrttoolsZurueck(), true);

// The drag-polar entries used: CL 0.1 .. 2.0 in steps of 0.1 on the shipped grid.
constexpr int kErsterEintrag = 11;
constexpr int kLetzterEintrag = 30;

float& gruppe(int g, int f) { return Polarkennwerte[7 * g + f]; }
}  // namespace

void BerechnePolarkennwerte() {
  const float rho = Luftdichte(-FlugzeugZ);
  const float gewicht = (Flugzeugmasse + Wasserballast + Zusatzmasse) * 9.81f;
  // v = sqrt(K / CL) is the speed at which the lift coefficient CL carries the weight.
  const float k = 2 / rho * gewicht / Flaechengroesse;
  const int klappen = Klappenzahl < kMaxKlappen ? Klappenzahl : kMaxKlappen;
  for (int f = 1; f <= klappen; ++f) {
    const CwTabelleTyp& t = CwTabelle[f];
    float minSinken = 9999;
    float besteGleitzahl = 0;
    for (int i = kErsterEintrag; i <= kLetzterEintrag; ++i) {
      const float cl = t.Ca[i], cd = t.Cw[i];
      const float sinken = std::sqrt(k / cl) * cd / cl;
      if (sinken < minSinken) {
        minSinken = sinken;
        gruppe(kPolarMinSinken, f) = -sinken;
        gruppe(kPolarMinSinkFahrt, f) = sinken * cl / cd;
      }
      if (cl / cd > besteGleitzahl) {
        besteGleitzahl = cl / cd;
        gruppe(kPolarBestGleitFahrt, f) = std::sqrt(k / cl);
        gruppe(kPolarBestGleitSinken, f) = -gruppe(kPolarBestGleitFahrt, f) * cd / cl;
      }
    }
    gruppe(kPolarBestGleitzahl, f) = besteGleitzahl;

    const float cl3 = t.Ca[kErsterEintrag] + 0.05f * static_cast<float>(f);
    const float cd3 = (t.Cw[kErsterEintrag + f / 2] + t.Cw[kErsterEintrag + (f + 1) / 2]) / 2;
    gruppe(kPolarDrittpunktFahrt, f) = std::sqrt(k / cl3);
    gruppe(kPolarDrittpunktSinken, f) = -gruppe(kPolarDrittpunktFahrt, f) * cd3 / cl3;

    gruppe(kPolarStallfahrt, f) = std::sqrt(k / CaTabelle[f].CaMax);

    // The speed polar through the three points, each moved half a metre per second outwards.
    const float va = gruppe(kPolarMinSinkFahrt, f) - 0.5f, wa = gruppe(kPolarMinSinken, f);
    const float vb = gruppe(kPolarBestGleitFahrt, f) + 0.5f, wb = gruppe(kPolarBestGleitSinken, f);
    const float vc = gruppe(kPolarDrittpunktFahrt, f) + 0.5f, wc = gruppe(kPolarDrittpunktSinken, f);
    const float a = ((vb - vc) * (wa - wc) + (vc - va) * (wb - wc)) /
                    (va * va * (vb - vc) + vb * vb * (vc - va) + vc * vc * (va - vb));
    const float b = ((wb - wc) - (vb * vb - vc * vc) * a) / (vb - vc);
    PolarKoeffizienten[f] = a;
    PolarKoeffizienten[7 + f] = b;
    PolarKoeffizienten[14 + f] = wc - a * vc * vc - b * vc;
  }
}
