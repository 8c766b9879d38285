/*
 * Derives the polar's key speeds and the speed to fly from the drag table at the current wing
 * loading and air density. For each flap setting, BerechnePolarkennwerte scans a fixed range of
 * lift and drag entries for minimum sink and best glide. It builds a third, fast point, stores all
 * of these in the Polarkennwerte groups, and fits a parabola through the three points into
 * PolarKoeffizienten. BerechneSollfahrt reads those coefficients together with MacCready and the
 * summed vertical air motion to set Sollfahrt, Sollfahrtsinken and the needle command. While the
 * coefficients are still zero, sollfahrt returns false and the needle shows 0.
 */
#include "Sollfahrttools.h"

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Aufwind.h"
#include "Cockpit.h"
#include "SoundU.h"
#include "Strings.h"
#include "Variablen.h"
#include "fliegen.h"

float PolarKoeffizienten[21];
float MacCready;
uint8_t Sollfahrtmodus;
float Sollfahrt, Sollfahrtsinken, Sollfahrtanzeige;

void SetzeSollfahrttoolsZurueck() {
  for (float& k : PolarKoeffizienten) k = 0;
  MacCready = 0;
  Sollfahrtmodus = 0;
  Sollfahrt = Sollfahrtsinken = Sollfahrtanzeige = 0;
}

namespace {
// Runs the reset during static initialisation, before any of the functions below can run.
[[maybe_unused]] const bool g_initialised = (SetzeSollfahrttoolsZurueck(), true);

// The drag-polar entries used: CL 0.1 .. 2.0 in steps of 0.1 on the shipped grid.
constexpr int kErsterEintrag = 11;
constexpr int kLetzterEintrag = 30;

// Group g of flap f sits at 7 * g + f: best-glide speed (group 3) of flap 2 is entry 23.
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
      // Sink is the speed times cd / cl, and the next-but-one line divides it by cd / cl again to
      // get back the speed of minimum sink.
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

    // The third point is the first, lowest-lift entry with CL raised by 0.05 per flap step, and
    // its cd is the mean of entries f / 2 and (f + 1) / 2 after the first; for f = 3 that means
    // Cw[12] and Cw[13].
    const float cl3 = t.Ca[kErsterEintrag] + 0.05f * static_cast<float>(f);
    const float cd3 = (t.Cw[kErsterEintrag + f / 2] + t.Cw[kErsterEintrag + (f + 1) / 2]) / 2;
    gruppe(kPolarDrittpunktFahrt, f) = std::sqrt(k / cl3);
    gruppe(kPolarDrittpunktSinken, f) = -gruppe(kPolarDrittpunktFahrt, f) * cd3 / cl3;

    gruppe(kPolarStallfahrt, f) = std::sqrt(k / CaTabelle[f].CaMax);

    // The speed polar through the three points, each moved half a metre per second outwards.
    const float va = gruppe(kPolarMinSinkFahrt, f) - 0.5f, wa = gruppe(kPolarMinSinken, f);
    const float vb = gruppe(kPolarBestGleitFahrt, f) + 0.5f, wb = gruppe(kPolarBestGleitSinken, f);
    const float vc = gruppe(kPolarDrittpunktFahrt, f) + 0.5f, wc = gruppe(kPolarDrittpunktSinken, f);
    fitSpeedPolar(va, wa, vb, wb, vc, wc, PolarKoeffizienten[f], PolarKoeffizienten[7 + f],
                  PolarKoeffizienten[14 + f]);
  }
}

bool fitSpeedPolar(float va, float wa, float vb, float wb, float vc, float wc, float& a, float& b,
                   float& c) {
  a = b = c = 0;
  // Determinant of the 3-by-3 system in A, B and C, with rows v^2, v, 1.
  const float nenner = va * va * (vb - vc) + vb * vb * (vc - va) + vc * vc * (va - vb);
  // Two points at one speed make the determinant 0; a polar table edited into a straight line
  // gives A = 0, for which no speed to fly exists.
  if (vb == vc || nenner == 0 || !std::isfinite(nenner)) return false;
  const float a1 = ((vb - vc) * (wa - wc) + (vc - va) * (wb - wc)) / nenner;
  if (a1 == 0 || !std::isfinite(a1)) return false;
  // With A known, B follows from the difference between points b and c, and C from point c alone.
  const float b1 = ((wb - wc) - (vb * vb - vc * vc) * a1) / (vb - vc);
  const float c1 = wc - a1 * vc * vc - b1 * vc;
  if (!std::isfinite(b1) || !std::isfinite(c1)) return false;
  a = a1;
  b = b1;
  c = c1;
  return true;
}

bool sollfahrt(float a, float b, float c, float macCready, float luftmasse, float stallfahrt,
               float fahrt, SollfahrtErgebnis& e) {
  if (a == 0 || !std::isfinite(a)) return false;
  // In strong lift the term turns negative: its size still gives a speed.
  float v = std::sqrt(std::fabs((c - macCready + luftmasse) / a));
  // The speed never drops below 3 m/s above the stall speed.
  if (v < stallfahrt + 3) v = stallfahrt + 3;
  e.Sollfahrt = v;
  e.Sollfahrtsinken = a * v * v + b * v + c;
  e.Sollfahrtanzeige = e.Sollfahrtsinken - (a * fahrt * fahrt + b * fahrt + c);
  return true;
}

void BerechneSollfahrt() {
  if (Sollfahrtmodus != 1) return;
  // The flap setting is clamped to 1 .. kMaxKlappen so the coefficient and group indices stay
  // inside their tables.
  const int f = std::clamp(Klappenstellung, 1, kMaxKlappen);
  SollfahrtErgebnis e;
  if (!sollfahrt(PolarKoeffizienten[f], PolarKoeffizienten[7 + f], PolarKoeffizienten[14 + f],
                 MacCready, Vertikalwind + Hangaufwind + Boee, gruppe(kPolarStallfahrt, f), Fahrt, e)) {
    // No usable polar for this flap setting: the needle gives no command.
    Sollfahrtanzeige = 0;
    return;
  }
  Sollfahrt = e.Sollfahrt;
  Sollfahrtsinken = e.Sollfahrtsinken;
  Sollfahrtanzeige = e.Sollfahrtanzeige;
}

void ErhoeheMacCready() {
  // Float steps of 0.1 can stop just above or below 9.9, but the bound keeps the setting from
  // growing past it.
  if (MacCready < 9.9f) MacCready += 0.1f;
}

void ErniedrigeMacCready() {
  if (MacCready > 0.01f) MacCready -= 0.1f;
  // The clamp catches a step that float rounding leaves just below zero.
  if (MacCready < 0) MacCready = 0;
}

void WechsleVariomodus() {
  if (Cockpitdaten.Schalter[9] != 1) return;
  // Switches between 0 and 1.
  Sollfahrtmodus = 1 - Sollfahrtmodus;
  if (SoundAn == 1) SpieleSound("button.wav", 6, 1, -1, -1, -1);
  if (Sollfahrtmodus == 1) {
    ZeigeMeldung(1, 0, 0, 1, TxtVarioSollfahrtModus);
    // Computing at once means the needle shows a command without waiting for the next frame.
    BerechneSollfahrt();
  } else {
    ZeigeMeldung(1, 0, 0, 1, TxtVarioVarioModus);
  }
}
