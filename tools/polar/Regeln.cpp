/*
 * Holds the computations behind the polar tool's windows: number input and output, unit
 * conversions, edits of a flap's CL over angle values, diagram axes, the curves of the polar
 * window, and the rows of the speed-to-fly and flap tables. Every function reads or writes a
 * `Haupt`. The code reads row r of `CaCwTabelle` as CL (r − 10) / 10 in column 0 with one CD
 * column per flap, where a CD of exactly 1 means no value. `CaAlfa(a, k)` is used for angles −20
 * to 20, with slot 21 holding the CLmax angle and slot 22 the CLmax.
 */
#include "Regeln.h"

#include <QLocale>
#include <cmath>

#include "FormText.h"
#include "NumberFormat.h"
#include "Texte.h"

std::optional<double> LeseZahl(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  // No group separators: under a German locale "1.225" is the density, not 1225.
  QLocale l;
  l.setNumberOptions(QLocale::RejectGroupSeparator);
  double v = l.toDouble(t, &ok);
  // The C locale is tried second, so "." works as a decimal point under a comma locale as well.
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  // Infinity and NaN are rejected, so callers always get a finite number.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString ZeigeZahl(double x, int decimals) {
  QLocale l;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(x, 'f', decimals);
}

// CD/CL equals sink over speed in m/s. Example: w 0.6 at 108 km/h (30 m/s) gives CD = 0.02·CL.
double CwAusSinken(double w, double v, double ca) { return w * 3.6 / v * ca; }

double FahrtBeiDichte(double v, double dichteAlt, double dichteNeu) {
  // CL stays the same while ρ·v² does. Example: 100 km/h at 1.225 kg/m³ becomes about 116 km/h at
  // 0.909.
  return v * std::sqrt(dichteAlt / dichteNeu);
}

bool DichteGueltig(double dichte) { return dichte > 0 && dichte <= 2; }

std::optional<PunktWerte> BerechnePunktWerte(const Haupt& h, int zeile, int klappe, double masse,
                                             double dichte) {
  const double ca = (zeile - 10) / 10.0;
  // Row 10 is CL 0, where no speed exists; flap columns start at 1.
  if (ca == 0 || klappe < 1) return std::nullopt;
  const double cd = h.CaCwTabelle[zeile][klappe];
  PunktWerte p;
  p.gz = ca / cd;
  // v = √(2·m·g / (ρ·S·|CL|)) in m/s, times 3.6 for km/h.
  p.v = std::sqrt(2 * masse * 9.81 / dichte / h.Bezugsflaeche / std::fabs(ca)) * 3.6;
  p.w = (p.v / 3.6) / p.gz;
  return p;
}

std::optional<InterpolierteWerte> BerechneInterpolation(Haupt& h, double v, double masse) {
  if (!(v > 0 && v <= 300) || !h.geladen()) return std::nullopt;
  // Writes the mass into `h` as a side effect, since CaAusFahrt depends on it.
  h.Flugmasse = masse;
  InterpolierteWerte r;
  r.ca = h.CaAusFahrt(v);
  r.cw = h.CwAusCa(r.ca, h.AktiveKlappe);
  // A CD of 1 is the marker for no value.
  if (!(std::fabs(r.cw - 1) >= 0.0001)) return std::nullopt;
  r.gz = r.ca / r.cw;
  r.w = v / 3.6 * r.cw / r.ca;
  return r;
}

void VerschiebeRechts(Haupt& h, int k) {
  // Runs from the top down, so every value is copied before it is overwritten; angle −20 keeps its
  // value.
  for (int a = 20; a >= -19; --a) h.CaAlfa(a, k) = h.CaAlfa(a - 1, k);
}

bool VerschiebeLinks(Haupt& h, int k) {
  // Runs from the bottom up; angle 20 keeps its value.
  if (h.CaAlfa(-19, k) >= 0) return false;
  for (int a = -20; a <= 19; ++a) h.CaAlfa(a, k) = h.CaAlfa(a + 1, k);
  return true;
}

void SetzePunkteZurueck(Haupt& h, int k) {
  // Slots 21 and 22, the CLmax angle and the CLmax, are zeroed too.
  for (int a = -20; a <= -1; ++a) h.CaAlfa(a, k) = -0.01;
  for (int a = 0; a <= 22; ++a) h.CaAlfa(a, k) = 0;
}

void Ausrichten(Haupt& h, int k, double steigungProRad, double caMax) {
  int a0 = 0;
  // The zero-lift angle is the first angle whose CL is exactly 0, or 0 when there is none.
  for (int a = -20; a <= 20; ++a) {
    if (h.CaAlfa(a, k) == 0) {
      a0 = a;
      break;
    }
  }
  // Converts the slope per radian to per degree; 5.73 per radian gives about 0.1 per degree.
  const float s = static_cast<float>(steigungProRad * 3.14159 / 180);
  h.CaAlfa(22, k) = caMax;
  int winkel = -20;
  bool gefunden = false;
  for (int a = -20; a <= 20; ++a) {
    h.CaAlfa(a, k) = std::min(static_cast<double>(s) * (a - a0), caMax);
    // The first angle where the min clips to caMax becomes the stored CLmax angle; −20 when none
    // reaches it.
    if (!gefunden && h.CaAlfa(a, k) == caMax) {
      winkel = a;
      gefunden = true;
    }
  }
  h.CaAlfa(21, k) = winkel;
}

void SetzeCaMitMaus(Haupt& h, int k, int winkel, double ca) {
  if (winkel < -20 || winkel > 20) return;
  h.CaAlfa(winkel, k) = kx::files::pascalRound(ca * 100) / 100.0;
  int best = 0;
  // The search starts at angle 0, and the strict > keeps the first of equal maxima.
  for (int a = 1; a <= 20; ++a) {
    if (h.CaAlfa(a, k) > h.CaAlfa(best, k)) best = a;
  }
  h.CaAlfa(22, k) = h.CaAlfa(best, k);
  h.CaAlfa(21, k) = best;
}

std::optional<double> CaMaxHinweis(const Haupt& h, int k) {
  // Walks up from CL 0 and reports the CL of the last row before the first missing drag value.
  for (int r = 10; r < kx::aircraft::kPolarZeilen; ++r) {
    if (h.CaCwTabelle[r][k] == 1) return h.CaCwTabelle[r - 1][0];
  }
  return std::nullopt;
}

Achsen Standardachsen(bool gleitzahl) {
  // Glide ratio: 50 at the top, 0 at the bottom, step 10. Polar: sink 0 at the top and 5 at the
  // bottom, step 1.
  if (gleitzahl) return Achsen{50, 250, 25, 50, 0, 10};
  return Achsen{50, 250, 25, 0, 5, 1};
}

bool AchsenGueltig(const Achsen& a) {
  return a.xVon < a.xBis && a.xSchritt > 0 && a.ySchritt > 0 &&
         std::min(a.yOben, a.yUnten) < std::max(a.yOben, a.yUnten);
}

QColor Kurvenfarbe(int nummer) {
  static const QColor farben[6] = {QColor(0, 0, 0),     QColor(255, 0, 0), QColor(0, 0, 255),
                                   QColor(127, 0, 127), QColor(0, 127, 0), QColor(180, 180, 0)};
  return farben[std::clamp(nummer, 0, 5)];
}

double KurvenY(bool gleitzahl, double v, double ca, double cd) {
  // Glide ratio is |CL|/CD; sink is the speed in m/s times CD/|CL|.
  return gleitzahl ? std::fabs(ca) / cd : v / 3.6 * cd / std::fabs(ca);
}

double CwAusKurvenY(bool gleitzahl, double y, double ca, double v) {
  // Solves KurvenY for CD at the dragged y.
  return gleitzahl ? std::fabs(ca) / y : y * std::fabs(ca) * 3.6 / v;
}

namespace {
// The smallest CD over all gliding flaps (the best-values envelope).
double BesteCw(const Haupt& h, double ca) {
  int k = 0;
  // BesteKlappe reports the winning flap through `k`, which is not used here.
  return h.BesteKlappe(ca, k);
}
}  // namespace

Kurve BerechneKurve(const Haupt& h, int k, bool beste, bool rueckenflug, bool gleitzahl,
                    double xBis, int nummer) {
  Kurve c;
  c.farbe = Kurvenfarbe(nummer);
  c.klappe = beste ? 0 : k;
  // The legend is filled before the flap check, so even an empty curve carries one.
  c.legende = kx::forms::fromCp1252(h.Flugzeugname) + "  " + QString::number(std::lround(h.Flugmasse)) +
              " kg";
  if (!beste && h.KlappenAnzahl != 1) c.legende += " Kl " + QString::number(k);
  if (k < 1 || k > kMaxKlappen) return c;
  const int spalte = beste ? h.KlappenAnzahl : k;
  // Searches from row 30 downward, or from row 0 upward for inverted flight, for the first row
  // with a drag value. That row's CL sets the lowest speed drawn.
  int zeile = rueckenflug ? 0 : 30;
  while (zeile >= 0 && zeile <= 30 && h.CaCwTabelle[zeile][spalte] == 1) zeile += rueckenflug ? 1 : -1;
  if (zeile < 0 || zeile > 30) return c;
  auto cwBei = [&](double ca) { return beste ? BesteCw(h, ca) : h.CwAusCa(ca, k); };
  // Samples the line every 1 km/h from that speed up to the right edge of the x axis.
  for (double v = h.FahrtAusCa(h.CaCwTabelle[zeile][0]); v <= xBis; v += 1) {
    double ca = h.CaAusFahrt(v);
    if (rueckenflug) ca = -ca;
    // Keeps CL above −1.
    ca = std::max(ca, -0.99999);
    c.linie.emplace_back(v, KurvenY(gleitzahl, v, ca, cwBei(ca)));
  }
  if (!beste) {
    // Table points are the rows from the start row down to 11 (positive CL), or rows 0 to 9
    // (negative CL) when inverted; rows without a value are skipped.
    const int von = rueckenflug ? 0 : zeile;
    const int bis = rueckenflug ? 9 : 11;
    for (int r = von; rueckenflug ? r <= bis : r >= bis; r += rueckenflug ? 1 : -1) {
      const double ca = h.CaCwTabelle[r][0];
      const double cd = h.CaCwTabelle[r][k];
      if (cd == 1) continue;
      const double v = h.FahrtAusCa(ca);
      c.punkte.emplace_back(v, KurvenY(gleitzahl, v, ca, cd));
      c.zeilen.push_back(r);
    }
  }
  return c;
}

Steigbereich PruefeSteigbereich(const QString& von, const QString& bis, const QString& delta) {
  Steigbereich b;
  const auto v = LeseZahl(von), e = LeseZahl(bis), d = LeseZahl(delta);
  if (!v || !e || !d) {
    b.meldung = tx(Text::CrKeineZahlen);
    return b;
  }
  // Checks run in order and each message replaces the one before, so a zero step is reported ahead
  // of the others.
  if (*v < 0 || *e < 0 || *d < 0) b.meldung = tx(Text::CrNegativ);
  if (*v > *e) b.meldung = tx(Text::CrMinMax);
  if (*d == 0) b.meldung = tx(Text::CrDelta);
  if (!b.meldung.isEmpty()) return b;
  b.von = *v;
  b.bis = *e;
  b.delta = *d;
  // Example: 0 to 10 in 0.25 steps gives 40, so a scroll bar with range 1 to 23 is used. The last
  // value, 23, shows 5.5 to 10.
  b.zeilen = static_cast<int>(kx::files::pascalRound((b.bis - b.von) / b.delta));
  b.leiste = b.zeilen > 18;
  b.leisteMax = b.leiste ? b.zeilen - 17 : 0;
  SichtbareSteigwerte(b, 1, b.erster, b.letzter);
  return b;
}

void SichtbareSteigwerte(const Steigbereich& b, int s, double& erster, double& letzter) {
  if (!b.leiste) {
    erster = b.von;
    letzter = b.bis;
    return;
  }
  erster = b.von + (s - 1) * b.delta;
  // A page shows 19 climb rates, the first plus 18 steps.
  letzter = erster + 18 * b.delta;
}

std::vector<SollfahrtZeile> SollfahrtTabelle(const Haupt& h, double erster, double letzter,
                                             double delta) {
  std::vector<SollfahrtZeile> zeilen;
  for (int i = 0;; ++i) {
    const double cr = erster + i * delta;
    // The 0.001 tolerance keeps the last climb rate even when the summed steps overshoot it
    // slightly.
    if (cr > letzter + 0.001) break;
    SollfahrtZeile z;
    z.steigen = cr;
    z.v = h.FahrtAusSteigwert(cr, z.w, z.gz, z.klappe);
    z.erreicht = z.v > 0;
    // Cruise speed is v·cr/(cr + w), or 0 when the sum is 0. Example: climb 2, sink 1 and 150 km/h
    // give 100 km/h.
    if (z.erreicht) z.reise = cr + z.w == 0 ? 0 : z.v * cr / (cr + z.w);
    zeilen.push_back(z);
  }
  return zeilen;
}

std::vector<KlappenZeile> KlappenTabelle(const Haupt& h) {
  std::vector<KlappenZeile> zeilen;
  int k = 0;
  double vmin = 0, gz = 0;
  // From the largest CL down, the first row where some flap has a drag below 1 gives the lowest
  // speed and the flap that starts the table.
  for (int r = 30; r >= 0; --r) {
    const double ca = h.CaCwTabelle[r][0];
    const double cd = h.BesteKlappe(ca, k);
    if (cd < 1) {
      vmin = h.FahrtAusCa(ca);
      gz = ca / cd;
      break;
    }
  }
  if (k == 0) return zeilen;
  if (!(vmin < 300)) {
    zeilen.push_back(KlappenZeile{300, gz, 0, k});
    return zeilen;
  }
  int v = static_cast<int>(kx::files::pascalRound(vmin));
  while (true) {
    KlappenZeile z;
    z.von = v;
    z.gz = gz;
    z.klappe = k;
    // Flap 1 ends the table without an upper speed.
    if (k == 1) {
      zeilen.push_back(z);
      return zeilen;
    }
    int neu = k;
    // Steps 1 km/h at a time until another flap becomes best or 300 km/h is reached.
    while (neu == k && v < 300) {
      ++v;
      const double ca = h.CaAusFahrt(v);
      const double cd = h.BesteKlappe(ca, neu);
      gz = ca / cd;
    }
    if (neu == k) {  // 300 km/h reached with the same flap
      zeilen.push_back(z);
      return zeilen;
    }
    z.bis = v;
    zeilen.push_back(z);
    k = neu;
    if (k == 0) return zeilen;
  }
}
