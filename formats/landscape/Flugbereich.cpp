/*
 * Converts a landscape's degrees into its local metre frame, reads tile indexes and checks the
 * settings' task points against the flyable area. readLandscapeBounds takes the origin from
 * heights.txh and the outer tile edges from the low-resolution index. flugbereichIn shrinks those
 * bounds by the margin. pruefeAufgabenpunkte tests the flown points against that area, or against
 * the bounds when the area is empty.
 */
#include "Flugbereich.h"

#include "Hoehenkopf.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"

namespace kx::landscape {

namespace {

using kx::files::LineFile;

constexpr size_t kNameMax = 35;

// A picture name: blanks trimmed, cut at 35 characters, a plain name.
bool readName(LineFile& lines, std::string& name) {
  // The text is read first and checked after, because a read past the end shows only through
  // lines.ok(). The cut to 35 characters comes before the plain-name test.
  std::string text = kx::files::trim(lines.text());
  if (!lines.ok()) return false;
  if (text.size() > kNameMax) text.resize(kNameMax);
  if (!kx::files::isPlainName(text)) return lines.fail(lines.line(), "not a plain file name: \"" + text + "\"");
  name = text;
  return true;
}

}  // namespace

float laengeZuMeter(const Ursprung& ursprung, float laenge) {
  // Using long double keeps more precision in the difference and the product before a single
  // rounding to float. E.g. origin 10.0 and longitude 10.5 give about 34265 m east.
  return static_cast<float>((static_cast<long double>(laenge) - ursprung.Laenge) *
                            static_cast<long double>(kMeterProGradLaenge));
}

float breiteZuMeter(const Ursprung& ursprung, float breite) {
  // Origin minus latitude makes y grow southward: origin 52.5 and latitude 52.0 give about 55656
  // m.
  return static_cast<float>((static_cast<long double>(ursprung.Breite) - breite) *
                            static_cast<long double>(kMeterProGradBreite));
}

Bereich flugbereichIn(const Bereich& g) {
  // E.g. x bounds 0..100000 m give 13900..86100 m. Bounds narrower than 27800 m come out with min
  // above max.
  return {g.xmin + kFlugbereichRand, g.xmax - kFlugbereichRand, g.ymin + kFlugbereichRand, g.ymax - kFlugbereichRand};
}

bool readTileIndex(const std::filesystem::path& path, bool hochaufloesend, int maxSeite, int sollpixel,
                   Kachelindex& index, std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) {
    return readTileIndex(path, hochaufloesend, maxSeite, sollpixel, index, f);
  });
}

bool readTileIndex(const std::filesystem::path& path, bool hochaufloesend, int maxSeite, int sollpixel,
                   Kachelindex& index, kx::files::Lesefehler& error) {
  LineFile lines;
  lines.setEndText("the file ends early");
  bool ok = lines.open(path);
  if (ok) lines.text();
  // Line 2: read and not used.
  if (ok && hochaufloesend) {
    lines.integer();
  } else if (ok) {
    lines.real();
  }
  int32_t anzahl[2] = {};
  ok = ok && lines.ok() && lines.ints(anzahl, 2);
  if (ok && (anzahl[0] < 2 || anzahl[0] > maxSeite || anzahl[1] < 2 || anzahl[1] > maxSeite)) {
    ok = lines.fail(lines.line(), std::to_string(anzahl[0]) + " x " + std::to_string(anzahl[1]) +
                                      " tiles; 2 x 2 up to " + std::to_string(maxSeite) + " x " +
                                      std::to_string(maxSeite) + " are possible");
  }
  int32_t pixel = 0;
  if (ok) pixel = lines.integer();
  if (ok && lines.ok() && pixel != sollpixel) {
    ok = lines.fail(lines.line(), "pictures of " + std::to_string(pixel) + " pixels; they must be " +
                                      std::to_string(sollpixel));
  }
  // Cleared whatever happened above. A header fault therefore leaves the index empty, while a
  // fault among the tiles keeps the tiles read before it.
  index = {};
  if (ok && lines.ok()) {
    index.Spalten = anzahl[0];
    index.Zeilen = anzahl[1];
    index.Bildpixel = pixel;
    index.Kacheln.reserve(static_cast<size_t>(anzahl[0]) * static_cast<size_t>(anzahl[1]));
  }
  for (int r = 0; ok && lines.ok() && r < anzahl[1]; ++r) {
    for (int c = 0; ok && lines.ok() && c < anzahl[0]; ++c) {
      Kachel k;
      k.West = lines.real();
      k.Ost = lines.real();
      k.Nord = lines.real();
      k.Sued = lines.real();
      // A fault in an edge or the name drops this tile and ends the row. The outer loop's
      // lines.ok() test then stops the remaining rows.
      if (!lines.ok() || !readName(lines, k.Name)) break;
      index.Kacheln.push_back(std::move(k));
    }
  }
  if (!ok || !lines.ok()) {
    error = lines.fault();
    return false;
  }
  return true;
}

bool readLandscapeBounds(const std::string& ordner, const std::string& name, Ursprung& ursprung,
                         Bereich& grenzen, std::string& error) {
  LineFile kopf;
  float werte[4] = {};
  if (!readHeightsHeader(kopf, kx::files::resolve(ordner + "heights.txh"), werte)) {
    error = kopf.error();
    return false;
  }
  Kachelindex index;
  if (!readTileIndex(kx::files::resolve(ordner + "LR" + name + ".tei"), false, kLRKachelnMax, kLRBildgroesse,
                     index, error)) {
    return false;
  }
  ursprung = {werte[0], werte[3]};
  // readTileIndex succeeded, so at least 2 x 2 tiles exist. The northwest tile gives the west and
  // north edges, the southeast tile the east and south ones.
  const Kachel& nw = index.at(0, 0);
  const Kachel& so = index.at(index.Spalten - 1, index.Zeilen - 1);
  grenzen = {laengeZuMeter(ursprung, nw.West), laengeZuMeter(ursprung, so.Ost), breiteZuMeter(ursprung, nw.Nord),
             breiteZuMeter(ursprung, so.Sued)};
  return true;
}

std::optional<AufgabenpunktAusserhalb> pruefeAufgabenpunkte(const Aufgabenpunkte& a, const Ursprung& ursprung,
                                                             const Bereich& flugbereich, const Bereich& grenzen) {
  const Bereich& f =
      flugbereich.xmin < flugbereich.xmax && flugbereich.ymin < flugbereich.ymax ? flugbereich : grenzen;
  struct Punkt {
    Aufgabenpunkt art;
    int zeile;  // the latitude's line; the longitude follows it
    float breite, laenge;
  };
  std::vector<Punkt> punkte;
  const int32_t s = a.Startszenario;
  if (s == 8) punkte.push_back({Aufgabenpunkt::Luftstart, 23, a.StartpunktBreite, a.StartpunktLaenge});
  if (s >= 2 && s <= 6) {
    punkte.push_back({s == 2 ? Aufgabenpunkt::Ziel : Aufgabenpunkt::Wendepunkt1, 25, a.Wendepunkt1Breite,
                      a.Wendepunkt1Laenge});
  }
  if (s == 5 || s == 6) punkte.push_back({Aufgabenpunkt::Wendepunkt2, 27, a.Wendepunkt2Breite, a.Wendepunkt2Laenge});
  // Points are pushed in settings-line order, so the first one outside in that order is reported.
  // Scenarios other than 2 to 6 and 8 check nothing, and the limits are inclusive.
  for (const Punkt& p : punkte) {
    const float x = laengeZuMeter(ursprung, p.laenge), y = breiteZuMeter(ursprung, p.breite);
    const bool breiteDrin = y >= f.ymin && y <= f.ymax;
    const bool laengeDrin = x >= f.xmin && x <= f.xmax;
    if (breiteDrin && laengeDrin) continue;
    return AufgabenpunktAusserhalb{p.art, breiteDrin ? p.zeile + 1 : p.zeile, p.breite, p.laenge};
  }
  return std::nullopt;
}

}  // namespace kx::landscape
