/*
 * Parses, reads and writes the map description. The string-error overloads wrap the Lesefehler
 * overloads through alsText. The file reader loads the bytes and hands them to the parser. The
 * formatter writes the seven values back, each line ended with CR LF. The parser fills a local
 * Kartenbeschreibung and assigns it to `map` only when every check passes, so a failed parse
 * leaves the caller's value untouched.
 */
#include "Kartenbeschreibung.h"

#include <cstdio>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "Paths.h"

namespace kx::landscape {

bool parseMapDescription(std::string_view bytes, const std::string& name, Kartenbeschreibung& map,
                         std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) { return parseMapDescription(bytes, name, map, f); });
}

bool parseMapDescription(std::string_view bytes, const std::string& name, Kartenbeschreibung& map,
                         kx::files::Lesefehler& error) {
  kx::files::LineFile f(std::string(bytes), name);
  Kartenbeschreibung m;
  std::string bild = f.text();
  while (!bild.empty() && (bild.back() == ' ' || bild.back() == '\t')) bild.pop_back();
  // Blanks and tabs are trimmed at both ends, so "  map.bmp \t" gives "map.bmp"; a line of only
  // blanks gives an empty name, which the plain-name check below refuses.
  const size_t a = bild.find_first_not_of(" \t");
  m.Bildname = a == std::string::npos ? std::string() : bild.substr(a);
  double w[4];
  for (int i = 0; i < 4; ++i) {
    const std::string zeile = f.text();
    const std::string_view wort = kx::files::LineFields(zeile).next();
    // The number is checked only while no fault is recorded, so this loop reports at most the
    // first bad value line.
    if (f.ok() && !kx::files::parseReal(wort, w[i])) f.fail(f.line(), kx::files::Fehlerart::KeineZahl, wort, "not a number");
  }
  m.Breite = f.integer();
  m.Hoehe = f.integer();
  m.West = w[0], m.Ost = w[1], m.Sued = w[2], m.Nord = w[3];
  if (f.ok() && !kx::files::isPlainName(m.Bildname)) {
    f.fail(1, kx::files::Fehlerart::KeinName, m.Bildname, "the picture is not a plain file name");
  }
  // Each check runs only while no fault is recorded. Equal edges give a zero extent, and the fault
  // points at the second line of the pair: 3 (east) for equal longitudes, 5 (north) for equal
  // latitudes.
  if (f.ok() && (m.West == m.Ost || m.Sued == m.Nord)) {
    f.fail(m.West == m.Ost ? 3 : 5, "the map has no extent (equal edges)");
  }
  if (f.ok() && (m.Breite <= 0 || m.Hoehe <= 0)) f.fail(m.Breite <= 0 ? 6 : 7, "the picture size must be positive");
  if (!f.ok()) {
    error = f.fault();
    return false;
  }
  map = m;
  return true;
}

bool readMapDescription(const std::filesystem::path& path, Kartenbeschreibung& map, std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) { return readMapDescription(path, map, f); });
}

bool readMapDescription(const std::filesystem::path& path, Kartenbeschreibung& map, kx::files::Lesefehler& error) {
  std::string bytes;
  if (!kx::files::readFile(path, bytes)) {
    error = kx::files::nichtLesbar(path);
    return false;
  }
  return parseMapDescription(bytes, path.string(), map, error);
}

std::string formatMapDescription(const Kartenbeschreibung& m) {
  char text[256];
  // Coordinates get six decimals, so a west edge of 7.5 is written as "7.500000".
  std::snprintf(text, sizeof text, "%s\r\n%.6f\r\n%.6f\r\n%.6f\r\n%.6f\r\n%d\r\n%d\r\n", m.Bildname.c_str(), m.West,
                m.Ost, m.Sued, m.Nord, m.Breite, m.Hoehe);
  return text;
}

}  // namespace kx::landscape
