/*
 * Finds the flap setting and airspeed that reach a goal at a given distance and height in the
 * present wind, and publishes them in the Endanflug globals. UebernehmeEndanflugPolare copies a
 * drag polar, and TabelliereEndanflugPolare turns it into a glide-ratio table per flap, a
 * best-glide step per flap and a list of switch points. The table must be built before
 * BerechneEndanflug runs. BerechneEndanflug stores mass and air density in EndanflugPolare, and
 * FahrtAusCa and CaAusFahrt then read them. Each trial glide ratio goes through CaFuerGleitzahl,
 * FahrtAusCa and Winddreieck.
 */
#include "UnitEndanflug.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AC.h"
#include "Flugzeugdaten.h"
#include "NumberFormat.h"
#include "Variablen.h"

EndanflugPolareTyp EndanflugPolare;
float Gleitzahltabelle[kGleitzahlSchritte + 1][kEndanflugKlappenMax + 1];
int32_t Bestindex[kEndanflugKlappenMax + 1];
UmschaltpunktTyp Umschaltpunkte[kEndanflugKlappenMax + 1];
int32_t AnzahlUmschaltpunkte;

float EndanflugFahrt, EndanflugSteuerkurs, EndanflugGrundfahrt, EndanflugSinken, EndanflugGleitzahl,
    EndanflugGrundgleitzahl, EndanflugEnergiehoehe, EndanflugReserve, EndanflugMacCready;
int32_t EndanflugKlappe, EndanflugSchritte;
uint8_t EndanflugUeberGleitpfad;

namespace {

constexpr float kG = 9.81f;

// Any flap outside 1..kEndanflugKlappenMax reads the nearest edge flap, so flap 0 reads flap 1's
// column.
int32_t klappeImBereich(int32_t f) {
  return f < 1 ? 1 : (f > kEndanflugKlappenMax ? kEndanflugKlappenMax : f);
}

// Height gained by slowing from `es` = (present speed in m/s)^2 to the glide's airspeed.
float energiehoehe(float fahrt, float es) {
  const float v = fahrt / 3.6f;
  // Positive when the glide is faster than the present speed: the height spent to speed up. For
  // example, 100 km/h now (es 771.6) and a glide at 130 km/h (36.11 m/s) give (1304.0 - 771.6) /
  // 19.62 = 27.1 m.
  return (v * v - es) / 2.0f / kG;
}

}  // namespace

void SetzeEndanflugZurueck() {
  // This also puts rho back to its default of 1.225 until the next BerechneEndanflug.
  EndanflugPolare = EndanflugPolareTyp{};
  for (auto& zeile : Gleitzahltabelle) {
    for (float& e : zeile) e = 0;
  }
  for (int32_t& b : Bestindex) b = 0;
  for (auto& u : Umschaltpunkte) u = UmschaltpunktTyp{};
  AnzahlUmschaltpunkte = 0;
  EndanflugFahrt = EndanflugSteuerkurs = EndanflugGrundfahrt = EndanflugSinken = 0;
  EndanflugGleitzahl = EndanflugGrundgleitzahl = EndanflugEnergiehoehe = EndanflugReserve = 0;
  EndanflugMacCready = 0;
  EndanflugKlappe = EndanflugSchritte = 0;
  EndanflugUeberGleitpfad = 0;
}

namespace {

EndanflugPolareTyp polareAus(const Flugzeugdaten& d) {
  EndanflugPolareTyp p;
  p.Name = d.Flugzeugname;
  p.Klappen = d.Klappenzahl;
  // Rows 10..30 of the drag polar: CL 0.0 .. 2.0.
  constexpr int kErsteZeile = kCwPunkte - kEndanflugZeilen;
  for (int r = 0; r < kEndanflugZeilen; ++r) {
    // The CL column of flap 1 serves every flap. Drag columns above Klappen are not copied and
    // keep their zero defaults.
    p.Ca[r] = d.CwTabelle[1].Ca[kErsteZeile + r];
    for (int f = 1; f <= p.Klappen; ++f) p.Cw[r][f] = d.CwTabelle[f].Cw[kErsteZeile + r];
  }
  p.K = d.KFaktor;
  p.Streckung = d.Streckung;
  p.Flaeche = d.Flaechengroesse;
  p.Masse = d.Flugzeugmasse;
  p.Ballast = d.MaxWasserballast;
  return p;
}

}  // namespace

void UebernehmeEndanflugPolare(const Flugzeugdaten& daten) {
  EndanflugPolare = polareAus(daten);
  TabelliereEndanflugPolare();
}

void TabelliereEndanflugPolare() {
  const int32_t n = EndanflugPolare.Klappen;
  AnzahlUmschaltpunkte = 0;
  for (auto& u : Umschaltpunkte) u = UmschaltpunktTyp{};
  // The first new best glide overwrites this entry, because AnzahlUmschaltpunkte is still 0.
  Umschaltpunkte[1].Klappe = 1;
  for (int32_t& b : Bestindex) b = 0;
  for (auto& zeile : Gleitzahltabelle) {
    for (float& e : zeile) e = 0;
  }
  float bester = 0;
  for (int i = 1; i <= kGleitzahlSchritte; ++i) {
    const float ca = i / 100.0f;
    for (int f = 1; f <= n; ++f) {
      // Once a flap's peak is known, the flap is skipped. Its column keeps the value at the step
      // after the peak and zeros beyond that, so steps 1..Bestindex rise monotonically.
      if (Bestindex[f] != 0) continue;
      const float e = ca / EndanflugCw(f, ca);
      Gleitzahltabelle[i][f] = e;
      // Step 0 holds 0, so the peak can never be step 0.
      if (e < Gleitzahltabelle[i - 1][f]) Bestindex[f] = i - 1;
      // bester is the best glide of all flaps so far. A new best from a higher flap than the last
      // entry appends a switch point, so entries run in ascending flap order. Any other new best
      // raises the last entry's glide ratio.
      if (e > bester) {
        bester = e;
        // Before the first entry the last flap counts as 0, so flap 1 starts the list.
        const int32_t letzteKlappe = AnzahlUmschaltpunkte > 0 ? Umschaltpunkte[AnzahlUmschaltpunkte].Klappe : 0;
        if (f > letzteKlappe && AnzahlUmschaltpunkte < kEndanflugKlappenMax) {
          ++AnzahlUmschaltpunkte;
          Umschaltpunkte[AnzahlUmschaltpunkte] = {bester, f};
        } else if (AnzahlUmschaltpunkte > 0) {
          Umschaltpunkte[AnzahlUmschaltpunkte].Gleitzahl = bester;
        }
      }
    }
  }
}

float EndanflugCw(int32_t klappe, float ca) {
  const EndanflugPolareTyp& p = EndanflugPolare;
  const int f = klappeImBereich(klappe);
  const float c = std::fabs(ca);
  // Every CL at or above 1.9 gets the fixed drag 1.0.
  if (c >= 1.9f) return 1.0f;
  int k = 0;
  float summe = 0;
  // k ends on the first row above c. For c = 0.45, summe reaches 0.5 at k = 5, so rows 4 and 5
  // bracket it. For c = 0 the rows are 0 and 1.
  while (summe <= c && k < kEndanflugZeilen - 1) {
    summe += 0.1f;
    ++k;
  }
  // Induced part q * CL^2 exactly, the profile part interpolated between the two rows.
  const float q = p.K / 3.14159f / p.Streckung;
  const float pa = p.Cw[k - 1][f] - q * p.Ca[k - 1] * p.Ca[k - 1];
  const float pb = p.Cw[k][f] - q * p.Ca[k] * p.Ca[k];
  return q * c * c + pa + (pb - pa) / (p.Ca[k] - p.Ca[k - 1]) * (c - p.Ca[k - 1]);
}

float FahrtAusCa(float ca) {
  const EndanflugPolareTyp& p = EndanflugPolare;
  // V = sqrt(2 m g / (rho S CL)). For 400 kg, rho 1.225, 10 m^2 and CL 0.64, this gives 31.6 m/s,
  // or 113.9 km/h. CL is floored at 0.005.
  return std::sqrt(2.0f * p.m * kG / p.rho / p.Flaeche / std::max(ca, 0.005f)) * 3.6f;
}

float CaAusFahrt(float fahrt) {
  const EndanflugPolareTyp& p = EndanflugPolare;
  return 2.0f * p.m * kG / p.rho / p.Flaeche / (fahrt * fahrt / (3.6f * 3.6f));
}

float SinkenBeiFahrt(int32_t klappe, float fahrt) {
  float ca = CaAusFahrt(fahrt);
  if (std::fabs(ca) < 0.01f) ca = 0.01f;
  // Sink in m/s is the airspeed in m/s times CD / CL.
  return fahrt * EndanflugCw(klappe, ca) / ca / 3.6f;
}

float AequivalentesMacCready(int32_t klappe, float fahrt) {
  // Takes the sink slope as a central difference over ±0.1 km/h. V·w' − w is the MacCready climb
  // whose tangent touches the sink curve at this speed.
  return fahrt * (SinkenBeiFahrt(klappe, fahrt + 0.1f) - SinkenBeiFahrt(klappe, fahrt - 0.1f)) / 0.1f / 2.0f -
         SinkenBeiFahrt(klappe, fahrt);
}

bool Winddreieck(float fahrt, float kurs, float windrichtung, float wind, float& grundfahrt,
                 float& steuerkurs) {
  if (!(fahrt > 0)) return false;
  // e is the angle from the course to where the wind comes from. The crosswind part sin(e)·wind
  // sets the heading offset d, and cos(e)·wind is the headwind part. For example, course 0, wind
  // from 90 at 20 and airspeed 100 give d = 11.5 degrees, so the heading is 11.5 and the ground
  // speed is 98.0.
  const float e = (windrichtung - kurs) * 3.14159265f / 180.0f;
  const float s = std::sin(e) * wind / fahrt;
  if (!(std::fabs(s) <= 1.0f)) return false;  // the crosswind part exceeds the airspeed
  const float d = std::asin(s);
  grundfahrt = fahrt * std::cos(d) - wind * std::cos(e);
  steuerkurs = kurs + d * 180.0f / 3.14159265f;
  return true;
}

float CaFuerGleitzahl(int32_t klappe, float gleitzahl) {
  const int f = klappeImBereich(klappe);
  // A curve whose top was never found runs to the end of the table.
  const int s = Bestindex[f] > 0 ? Bestindex[f] : kGleitzahlSchritte;
  // A glide ratio above the flap's best gives the CL of the best step.
  if (gleitzahl > Gleitzahltabelle[s][f]) return s / 100.0f;
  int unten = 1, oben = s, mitte = 1;
  // The search runs over the rising steps 1..s. Afterwards, mitte is the last step probed, and the
  // result is the line through steps mitte−1 and mitte.
  while (oben >= unten) {
    mitte = (unten + oben) / 2;
    const float t = Gleitzahltabelle[mitte][f];
    if (t == gleitzahl) break;
    if (t < gleitzahl) unten = mitte + 1;
    else oben = mitte - 1;
  }
  const float t1 = Gleitzahltabelle[mitte][f], t0 = Gleitzahltabelle[mitte - 1][f];
  // Equal neighbours use a slope of 10 CL per unit of glide ratio, so the division never meets
  // zero.
  const float schritt = t1 == t0 ? 0.01f / 0.001f : 0.01f / (t1 - t0);
  return (mitte - 1) / 100.0f + (gleitzahl - t0) * schritt;
}

bool BerechneGleitzustand(int32_t klappe, float gleitzahl, float kurs, float windrichtung, float wind,
                          GleitzustandTyp& z) {
  z.Gleitzahl = gleitzahl;
  const float ca = CaFuerGleitzahl(klappe, gleitzahl);
  // A CL of 0 comes only from glide ratio 0 at step 0. Then only Gleitzahl and Fahrt are set, and
  // the other fields keep their values.
  if (ca == 0) {
    z.Fahrt = 0;
    return true;
  }
  const float fahrt = FahrtAusCa(ca);
  const float e = std::fabs(gleitzahl) < 0.0001f ? 0.0001f : gleitzahl;
  float grundfahrt = 0, steuerkurs = 0;
  if (!Winddreieck(fahrt, kurs, windrichtung, wind, grundfahrt, steuerkurs)) return false;
  z.Fahrt = fahrt;
  z.Sinken = fahrt / e / 3.6f;
  z.Grundfahrt = grundfahrt;
  z.Steuerkurs = steuerkurs;
  const float sinken = std::fabs(z.Sinken) < 0.00001f ? 0.00001f : z.Sinken;
  // The ground glide ratio is ground speed over sink, both in m/s.
  z.Grundgleitzahl = grundfahrt / sinken / 3.6f;
  return true;
}

void VerbessereGegenwind(int32_t klappe, float kurs, float windrichtung, float wind, GleitzustandTyp& z) {
  // Runs only with at least 5 km/h more airspeed than ground speed, that is in a headwind.
  if (z.Fahrt - z.Grundfahrt < 5.0f) return;
  const GleitzustandTyp ausgang = z;
  const float e = z.Gleitzahl, e0 = z.Grundgleitzahl;
  GleitzustandTyp v1 = z;
  if (BerechneGleitzustand(klappe, e - 1, kurs, windrichtung, wind, v1) && v1.Grundgleitzahl > e0) {
    const float e1 = v1.Grundgleitzahl;
    GleitzustandTyp v2 = z;
    if (BerechneGleitzustand(klappe, e - 2, kurs, windrichtung, wind, v2)) {
      // The top of the parabola through (0, e0), (-1, e1), (-2, e2).
      float a = (e0 + v2.Grundgleitzahl - 2 * e1) / 2;
      if (std::fabs(a) < 0.000001f) a = 0.000001f;
      GleitzustandTyp neu = z;
      // For example, e0 20, e1 21 and e2 21.5 give a = −0.25 and a step of (1 + 0.25) / (−0.5) =
      // −2.5, so the glide ratio becomes E − 2.5. Any failure restores the starting state.
      if (BerechneGleitzustand(klappe, e + (e1 - e0 - a) / (2 * a), kurs, windrichtung, wind, neu)) {
        z = neu;
        return;
      }
    }
  }
  z = ausgang;
}

bool BerechneEndanflug(float fahrt, float hoehe, float entfernung, float kurs, float windrichtung,
                       float wind, float masse, float dichte) {
  // These are set before the height check, so they also hold when the check returns false.
  EndanflugPolare.m = masse;
  EndanflugPolare.rho = dichte;
  if (std::fabs(hoehe) < 10.0f) return false;
  EndanflugUeberGleitpfad = 0;

  const float es = (fahrt / 3.6f) * (fahrt / 3.6f);
  // r is the ground glide ratio required: 1000 m per km over the height.
  float r = 1000.0f * entfernung / hoehe;
  GleitzustandTyp z;
  int32_t klappe = 0;
  float eh = 0;
  bool gefunden = false, berechnet = false;
  const auto uebernimm = [&] {
    EndanflugFahrt = z.Fahrt;
    EndanflugSteuerkurs = z.Steuerkurs;
    EndanflugGrundfahrt = z.Grundfahrt;
    EndanflugSinken = z.Sinken;
    EndanflugGleitzahl = z.Gleitzahl;
    EndanflugGrundgleitzahl = z.Grundgleitzahl;
    EndanflugKlappe = klappe;
    EndanflugEnergiehoehe = eh;
  };
  // The height missing (negative) or to spare; a glide that gains no ground misses without bound.
  const auto reserve = [&] {
    if (!(z.Grundgleitzahl > 0)) return -std::numeric_limits<float>::max();
    return hoehe - eh - 1000.0f * entfernung / z.Grundgleitzahl;
  };

  // Switch points are tried in ascending flap order. The first whose ground glide ratio meets r,
  // after the energy height, is taken. When height does not exceed eh, the flap cannot qualify and
  // r is not updated.
  for (int i = 1; i <= AnzahlUmschaltpunkte && !gefunden; ++i) {
    GleitzustandTyp versuch;
    const int32_t k = Umschaltpunkte[i].Klappe;
    // A flap whose glide has no wind triangle is passed over.
    if (!BerechneGleitzustand(k, Umschaltpunkte[i].Gleitzahl, kurs, windrichtung, wind, versuch)) continue;
    VerbessereGegenwind(k, kurs, windrichtung, wind, versuch);
    z = versuch;
    klappe = k;
    berechnet = true;
    eh = energiehoehe(z.Fahrt, es);
    if (hoehe > eh) {
      r = 1000.0f * entfernung / (hoehe - eh);
      gefunden = z.Grundgleitzahl >= r;
    }
  }
  if (!berechnet) return false;  // no solution at all: the last results stay
  uebernimm();
  EndanflugReserve = 0;
  if (!gefunden) {
    EndanflugReserve = reserve();
    return false;
  }

  // Secant steps on the glide ratio until the ground glide ratio meets the one required.
  float hE[kGleitzahlSchritte + 1], hR[kGleitzahlSchritte + 1];
  hE[0] = z.Gleitzahl;
  hR[0] = z.Grundgleitzahl - r;
  float e = z.Gleitzahl;
  // hR[0] is never negative, because the flap was found with Grundgleitzahl >= r. Starting from
  // there, each step lowers the glide ratio, which means flying faster.
  for (EndanflugSchritte = 0;; ++EndanflugSchritte) {
    const int i = EndanflugSchritte;
    const float res = hR[i];
    if (std::fabs(res) < 0.1f) {
      EndanflugMacCready = AequivalentesMacCready(klappe, z.Fahrt);
      EndanflugReserve = reserve();
      // Beyond the maximum speed the glide is no advice a pilot can follow (0: not known).
      const float vmax = Polarkennwerte[7 * kPolarMaxFahrt + std::clamp(klappe, 1, kMaxKlappen)] * 3.6f;
      EndanflugUeberGleitpfad = vmax > 0 && z.Fahrt > vmax ? 1 : 0;
      return true;
    }
    // Gives up after 20 steps. The globals then hold the last step's glide.
    if (i > 19) return false;
    if (i == 0) {
      e -= res / 3;
    } else {
      int j = i - 1;
      while (j >= 0 && !(hR[j] == 0 || (hR[j] < 0) != (res < 0))) --j;
      if (j >= 0) {
        if (std::fabs(res - hR[j]) < 0.001f) return false;
        e = hE[j] - hR[j] * (hE[i] - hE[j]) / (res - hR[j]);
      } else if (res < 1) {
        e -= 1;
      } else if (res < 2) {
        e -= res;
      } else if (res < 6) {
        e -= res / 2;
      } else {
        e -= res / 3;
      }
    }
    if (!BerechneGleitzustand(klappe, e, kurs, windrichtung, wind, z)) return false;
    eh = energiehoehe(z.Fahrt, es);
    uebernimm();
    // Once the speed-up costs more than the whole height, the reserve is set to 0 and the result
    // is false.
    if (hoehe < eh) {
      EndanflugReserve = 0;
      return false;
    }
    if (z.Fahrt == 0) return false;
    // When height equals eh, the previous r is kept.
    if (hoehe > eh) r = 1000.0f * entfernung / (hoehe - eh);
    hE[i + 1] = e;
    hR[i + 1] = z.Grundgleitzahl - r;
  }
}
