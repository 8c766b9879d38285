#include "Flugplatzdatei.h"

#include <cmath>
#include <limits>

#include "LineFile.h"
#include "NumberFormat.h"

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

// A real of single range (the simulator keeps the values in single precision).
bool realwert(std::string_view wort, double& wert) {
  return kx::files::parseReal(wort, wert) && std::fabs(wert) <= std::numeric_limits<float>::max();
}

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
  a.Zeile = f.line() + 1;
  if (!ganzzahl(f, a.Nummer)) return false;
  a.Name = f.text();
  a.Kennung = f.text();
  return ganzzahl(f, a.Startart) && ganzzahl(f, a.Schleppnummer);
}

bool LeseNummernliste(LineFile& f, std::vector<int32_t>& liste) {
  liste.clear();
  int32_t n = 0;
  if (!ganzzahl(f, n)) return false;
  if (n < 0) return f.fail(f.line(), "negative number of gliders");
  if (n == 0) return true;
  const std::string zeile = f.text();
  if (!f.ok()) return false;
  // The count comes from the file: read what the line holds before trusting it.
  LineFields felder(zeile);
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
    for (int i = 0; i < 6; ++i) f.text();
    return f.ok();
  }
  if (!ganzzahl(f, b.Platzrundenseite) || !realzahl(f, b.Laenge) || !realzahl(f, b.Breite))
    return false;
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
  if (anzahl < 0) anzahl = 0;
  size_t lesen = static_cast<size_t>(anzahl);
  if (lesen > maxAnzahl) {
    ergebnis.Hinweise.push_back(f.name() + ": " + std::to_string(anzahl) +
                                " airfields; the first " + std::to_string(maxAnzahl) + " are read");
    lesen = maxAnzahl;
  }
  for (size_t k = 0; k < lesen; ++k) {
    FlugplatzBlock a;
    if (!block(f, a)) {
      ergebnis.Fehler = f.error();
      break;
    }
    ergebnis.Flugplaetze.push_back(std::move(a));
  }
  return ergebnis;
}
