/*
 * Reads the landscape's airfield file line by line through a `LineFile` and chooses runways and
 * measures tasks from what it read. The line helpers each read one line, convert its first field
 * or fields, and on failure record the fault in `f` through `fail`. A fault stops every later read
 * because each helper checks `f.ok()`. The block readers are built from these helpers, and
 * `LeseFlugplatzdatei` runs them for each airfield in turn. The rest picks the runway block for a
 * wind and turns a block into start and goal points and distances.
 */
#include "Flugplatzdatei.h"

#include <cmath>
#include <limits>

#include "Flugbereich.h"
#include "LineFile.h"
#include "NumberFormat.h"

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

// A real of single range (the simulator keeps the values in single precision).
bool realwert(std::string_view wort, double& wert) {
  // Infinities, NaN and finite values such as 1e39 that do not fit a float are rejected as no
  // number.
  return kx::files::parseReal(wort, wert) && std::fabs(wert) <= std::numeric_limits<float>::max();
}

// The line is read before `ok()` is checked, so reading past the end fails with the fault `f`
// recorded; the message quotes only the first field.
bool ganzzahl(LineFile& f, int32_t& wert) {
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  if (!LineFields(zeile).readInt(wert)) {
    return f.fail(f.line(), kx::files::Fehlerart::KeineGanzeZahl, LineFields(zeile).next(), "not a whole number");
  }
  return true;
}

bool realzahl(LineFile& f, double& wert) {
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  const std::string_view wort = LineFields(zeile).next();
  if (!realwert(wort, wert)) return f.fail(f.line(), kx::files::Fehlerart::KeineZahl, wort, "not a number");
  return true;
}

// The message quotes the whole trimmed line, because either of the two fields may be the bad one.
bool paar(LineFile& f, std::array<double, 2>& p) {
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  LineFields felder(zeile);
  if (!realwert(felder.next(), p[0]) || !realwert(felder.next(), p[1]))
    return f.fail(f.line(), kx::files::Fehlerart::KeineZahl, kx::files::trim(zeile), "not a pair of numbers");
  return true;
}

bool block(LineFile& f, FlugplatzBlock& a) {
  if (!LeseFlugplatzkopf(f, a) || !LeseNummernliste(f, a.Liste)) return false;
  for (FlugplatzBahn& b : a.Bahnen) {
    if (!LeseBahnrichtung(f, b) || !LeseBahnrest(f, b, false)) return false;
  }
  return true;
}

}  // namespace

bool LeseFlugplatzkopf(LineFile& f, FlugplatzBlock& a) {
  // The line the next read takes, kept for messages about this airfield.
  a.Zeile = f.line() + 1;
  if (!ganzzahl(f, a.Nummer)) return false;
  // Name and code lines are kept whole and never checked.
  a.Name = f.text();
  a.Kennung = f.text();
  return ganzzahl(f, a.Startart) && ganzzahl(f, a.Schleppnummer);
}

bool LeseNummernliste(LineFile& f, std::vector<int32_t>& liste) {
  liste.clear();
  int32_t n = 0;
  if (!ganzzahl(f, n)) return false;
  // A count of 0 means the file has no list line, so none is read.
  if (n < 0) return f.fail(f.line(), "negative number of gliders");
  if (n == 0) return true;
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  // The count comes from the file: read what the line holds before trusting it.
  LineFields felder(zeile);
  // All n values must stand on one line; any fields after the n-th are ignored.
  for (int32_t k = 0; k < n; ++k) {
    int32_t wert = 0;
    if (!felder.readInt(wert))
      return f.fail(f.line(), "expected " + std::to_string(n) + " glider types");
    liste.push_back(wert);
  }
  return true;
}

bool LeseBahnrichtung(LineFile& f, FlugplatzBahn& b) { return realzahl(f, b.Richtung); }

bool LeseBahnrest(LineFile& f, FlugplatzBahn& b, bool alleWerte) {
  if (!ganzzahl(f, b.Flag)) return false;
  for (auto& p : b.Punkte) {
    if (!paar(f, p)) return false;
  }
  if (!alleWerte) {
    // All six lines are read before `ok()` is checked. Only rest[0] (side) and rest[2] (width) are
    // used, and a value that does not convert leaves the field as it was.
    std::string rest[6];
    for (std::string& z : rest) z = f.text();
    if (!f.ok()) return false;
    // The circuit side and the width place runway point 1; kept when they convert.
    int32_t seite = 0;
    double breite = 0;
    if (LineFields(rest[0]).readInt(seite)) b.Platzrundenseite = seite;
    if (realwert(LineFields(rest[2]).next(), breite)) b.Breite = breite;
    return true;
  }
  if (!ganzzahl(f, b.Platzrundenseite) || !realzahl(f, b.Laenge) || !realzahl(f, b.Breite))
    return false;
  // The cable-end line, recorded before it is read, for messages about it.
  b.SeilendeZeile = f.line() + 1;
  return ganzzahl(f, b.Seilende) && realzahl(f, b.Startabstand) && ganzzahl(f, b.Blockwert12);
}

Flugplatzdatei LeseFlugplatzdatei(const std::filesystem::path& datei, size_t maxAnzahl) {
  Flugplatzdatei ergebnis;
  LineFile f;
  if (!f.open(datei)) {
    ergebnis.Fehler = f.error();
    return ergebnis;
  }
  int32_t anzahl = 0;
  if (!ganzzahl(f, anzahl)) {
    ergebnis.Fehler = f.error();
    return ergebnis;
  }
  // A negative count reads no airfields and is not a fault.
  if (anzahl < 0) anzahl = 0;
  size_t lesen = static_cast<size_t>(anzahl);
  // For example, 150 airfields with `maxAnzahl` 100 give a note and read 100.
  if (lesen > maxAnzahl) {
    ergebnis.Hinweise.push_back(f.name() + ": " + std::to_string(anzahl) +
                                " airfields; the first " + std::to_string(maxAnzahl) + " are read");
    lesen = maxAnzahl;
  }
  for (size_t k = 0; k < lesen; ++k) {
    FlugplatzBlock a;
    // The block that failed is dropped; the airfields read before it stay in the result.
    if (!block(f, a)) {
      ergebnis.Fehler = f.error();
      break;
    }
    ergebnis.Flugplaetze.push_back(std::move(a));
  }
  return ergebnis;
}

// The heading is rounded to single precision first. `verlust` is the exact rounding error of `d`,
// so a difference that rounds to exactly 90 or 270 is decided by the sign of what was lost. If the
// true difference is just below 90, `rest` is negative and the runway is not in the wind.
bool BahnEinsImWind(float windGrad, double richtung) {
  // The difference of the two Singles in double and what its rounding lost (two-sum): a
  // difference rounded onto a bound is decided by the lost part.
  const double w = windGrad, h = static_cast<float>(richtung);
  const double d = w - h, v = d - w;
  const double verlust = (w - (d - v)) + (-h - v);
  const double betrag = std::fabs(d), rest = d < 0 ? -verlust : verlust;  // |w - h| = betrag + rest
  const bool abMindestens = betrag > 90.0 || (betrag == 90.0 && rest >= 0);
  const bool bisHoechstens = betrag < 270.0 || (betrag == 270.0 && rest <= 0);
  return abMindestens && bisHoechstens;
}

FlugplatzOrte FlugplatzImWind(const FlugplatzBlock& a, float windGrad) {
  // Example: wind 0 and heading 180 give a difference of 180, so block 1 is chosen; wind 0 and
  // heading 0 give 0, so block 2 is chosen.
  const FlugplatzBahn& b = BahnEinsImWind(windGrad, a.Bahnen[0].Richtung) ? a.Bahnen[0] : a.Bahnen[1];
  FlugplatzOrte o;
  o.Ziel = {b.Punkte[0][0], b.Punkte[0][1]};
  if (b.Flag == 0) {
    o.Start = {b.Punkte[1][0], b.Punkte[1][1]};
    return o;
  }
  // 5 m along the runway and half its width to the side away from the circuit, in the landscape
  // frame (x east, y south).
  const double h = b.Richtung / 57.3;
  const double s = b.Platzrundenseite < 0 ? -1.5706806 : 1.5706806;
  const double x = 5.0 * std::sin(h) - 0.5 * b.Breite * std::sin(h + s);
  const double y = -5.0 * std::cos(h) + 0.5 * b.Breite * std::cos(h + s);
  // y points south, so it is subtracted from the latitude.
  o.Start = {o.Ziel.Laenge + x / kx::landscape::kMeterProGradLaenge,
             o.Ziel.Breite - y / kx::landscape::kMeterProGradBreite};
  return o;
}

// A flat frame: degree differences are scaled by fixed metres per degree, and the result is
// divided by 1000 to give km.
double EbeneEntfernung(const Ort& a, const Ort& b) {
  return std::hypot((b.Laenge - a.Laenge) * kx::landscape::kMeterProGradLaenge,
                    (b.Breite - a.Breite) * kx::landscape::kMeterProGradBreite) /
         1000.0;
}

// Each kind uses only some of the points: kind 1 ignores both turn points, and kind 2 ignores wp2
// and the goal.
double GewerteteLaenge(int32_t aufgabenart, const Ort& start, const Ort& wp1, const Ort& wp2, const Ort& ziel) {
  switch (aufgabenart) {
    case 1:
      return EbeneEntfernung(start, ziel);
    case 2:
      return 2 * EbeneEntfernung(start, wp1);
    case 3:
      return EbeneEntfernung(start, wp1) + EbeneEntfernung(wp1, wp2) + EbeneEntfernung(wp2, ziel);
    default:
      return -1;
  }
}
