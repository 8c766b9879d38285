#include "Kartenbeschreibung.h"

#include <cstdio>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "Paths.h"

namespace kx::landscape {

bool parseMapDescription(std::string_view bytes, const std::string& name, Kartenbeschreibung& map,
                         std::string& error) {
  kx::files::LineFile f(std::string(bytes), name);
  Kartenbeschreibung m;
  std::string bild = f.text();
  while (!bild.empty() && (bild.back() == ' ' || bild.back() == '\t')) bild.pop_back();
  const size_t a = bild.find_first_not_of(" \t");
  m.Bildname = a == std::string::npos ? std::string() : bild.substr(a);
  double w[4];
  for (int i = 0; i < 4; ++i) {
    const std::string zeile = f.text();
    if (f.ok() && !kx::files::parseReal(kx::files::LineFields(zeile).next(), w[i])) {
      f.fail(f.line(), "not a number");
    }
  }
  m.Breite = f.integer();
  m.Hoehe = f.integer();
  if (!f.ok()) {
    error = f.error();
    return false;
  }
  m.West = w[0], m.Ost = w[1], m.Sued = w[2], m.Nord = w[3];
  if (!kx::files::isPlainName(m.Bildname)) {
    error = name + ":1: the picture is not a plain file name";
    return false;
  }
  if (m.West == m.Ost || m.Sued == m.Nord) {
    error = name + ": the map has no extent (equal edges)";
    return false;
  }
  if (m.Breite <= 0 || m.Hoehe <= 0) {
    error = name + ": the picture size must be positive";
    return false;
  }
  map = m;
  return true;
}

bool readMapDescription(const std::filesystem::path& path, Kartenbeschreibung& map, std::string& error) {
  std::string bytes;
  if (!kx::files::readFile(path, bytes)) {
    error = path.string() + ": cannot be read";
    return false;
  }
  return parseMapDescription(bytes, path.string(), map, error);
}

std::string formatMapDescription(const Kartenbeschreibung& m) {
  char text[256];
  std::snprintf(text, sizeof text, "%s\r\n%.6f\r\n%.6f\r\n%.6f\r\n%.6f\r\n%d\r\n%d\r\n", m.Bildname.c_str(), m.West,
                m.Ost, m.Sued, m.Nord, m.Breite, m.Hoehe);
  return text;
}

}  // namespace kx::landscape
