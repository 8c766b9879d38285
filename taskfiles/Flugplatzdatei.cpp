/*
 * Reads the airfield file one line at a time through a LineFile: first a count, then one airfield
 * per block call, which hands its two runway parts to bahn. ganzzahl, realzahl and paar each take
 * exactly one line and convert its leading field or fields. Every helper returns false as soon as
 * the LineFile is not ok or a conversion fails, so the first fault ends the whole chain.
 * LeseFlugplatzdatei then keeps the airfields completed before it.
 */
#include "Flugplatzdatei.h"

#include "LineFile.h"

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

// The LineFile's state is checked only after the line is taken, so a fault in that read returns
// false with the LineFile's own error. Only a conversion fault adds a message, which names the
// current line. Fields after the first number are ignored.
bool ganzzahl(LineFile& f, int32_t& wert) {
  const std::string zeile = f.text();
  LineFields felder(zeile);
  if (!f.ok()) return false;
  if (!felder.readInt(wert)) return f.fail(f.line(), "not a whole number");
  return true;
}

bool realzahl(LineFile& f, double& wert) {
  const std::string zeile = f.text();
  LineFields felder(zeile);
  if (!f.ok()) return false;
  if (!kx::files::parseReal(felder.next(), wert)) return f.fail(f.line(), "not a number");
  return true;
}

bool paar(LineFile& f, std::array<double, 2>& p) {
  const std::string zeile = f.text();
  LineFields felder(zeile);
  if (!f.ok()) return false;
  if (!kx::files::parseReal(felder.next(), p[0]) || !kx::files::parseReal(felder.next(), p[1]))
    return f.fail(f.line(), "expected longitude and latitude");
  return true;
}

// Reads 12 lines: heading, flag, the four coordinate pairs, then the six unused lines.
bool bahn(LineFile& f, FlugplatzBahn& b) {
  if (!realzahl(f, b.Richtung) || !ganzzahl(f, b.Flag)) return false;
  for (auto& p : b.Punkte) {
    if (!paar(f, p)) return false;
  }
  // The six lines the form programs do not use are read and dropped unchecked. Only the stream
  // state after them decides the result.
  for (int i = 0; i < 6; ++i) f.text();
  return f.ok();
}

bool block(LineFile& f, FlugplatzBlock& a) {
  // Taken before the number line is read, so line() + 1 is that number line.
  a.Zeile = f.line() + 1;
  if (!ganzzahl(f, a.Nummer)) return false;
  a.Name = f.text();
  a.Kennung = f.text();
  int32_t n = 0;
  if (!ganzzahl(f, a.Startart) || !ganzzahl(f, a.Schleppnummer) || !ganzzahl(f, n)) return false;
  if (n < 0) return f.fail(f.line(), "negative list length");
  // With n = 0 the file has no list line and none is read. With n = 2 the line "4 5" gives Liste
  // {4, 5}; numbers beyond n on the line are ignored.
  if (n > 0) {
    const std::string zeile = f.text();
    LineFields felder(zeile);
    if (!f.ok()) return false;
    for (int32_t k = 0; k < n; ++k) {
      int32_t wert = 0;
      if (!felder.readInt(wert)) return f.fail(f.line(), "expected " + std::to_string(n) + " numbers");
      a.Liste.push_back(wert);
    }
  }
  return bahn(f, a.Bahnen[0]) && bahn(f, a.Bahnen[1]);
}

}  // namespace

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
  // A negative count is read as zero airfields, not as a fault.
  if (anzahl < 0) anzahl = 0;
  size_t lesen = static_cast<size_t>(anzahl);
  // Example: a count of 12 with maxAnzahl 10 adds a note and reads 10 blocks; the rest of the file
  // is never looked at.
  if (lesen > maxAnzahl) {
    ergebnis.Hinweise.push_back(f.name() + ": " + std::to_string(anzahl) +
                                " airfields; the first " + std::to_string(maxAnzahl) + " are read");
    lesen = maxAnzahl;
  }
  for (size_t k = 0; k < lesen; ++k) {
    FlugplatzBlock a;
    // A failing block ends the loop with Fehler set, and the blocks already pushed stay in
    // Flugplaetze.
    if (!block(f, a)) {
      ergebnis.Fehler = f.error();
      break;
    }
    ergebnis.Flugplaetze.push_back(std::move(a));
  }
  return ergebnis;
}
