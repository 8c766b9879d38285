#include "Aufgabendateien.h"

#include <vector>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "TextReader.h"

namespace {

using kx::files::formatRealScientific;

// The lines of a file without their line ends; false when it cannot be read.
bool zeilen(const std::filesystem::path& datei, std::vector<std::string>& z) {
  kx::files::TextReader r;
  if (!r.open(datei)) return false;
  while (!r.eof()) z.push_back(r.readLine());
  return true;
}

bool zahl(const std::string& zeile, double& wert) {
  kx::files::LineFields f(zeile);
  return kx::files::parseReal(f.next(), wert);
}

std::string ort(const std::filesystem::path& datei, size_t zeile) {
  return datei.filename().string() + ", Zeile " + std::to_string(zeile);
}

}  // namespace

std::string LetzteStreckeName(int32_t Szenario) { return "LastWP" + std::to_string(Szenario) + ".ini"; }

bool LetzteStrecke::OhneAufgabe() const {
  for (size_t p = 0; p < 3; ++p) {
    if (Breite[p] != 0 || Laenge[p] != 0) return false;
  }
  return true;
}

bool LeseLetzteStreckeDatei(const std::filesystem::path& datei, LetzteStrecke& s, std::string& fehler) {
  std::vector<std::string> z;
  if (!zeilen(datei, z)) {
    fehler = datei.filename().string() + ": Datei nicht lesbar";
    return false;
  }
  if (z.size() < 15) {
    fehler = ort(datei, z.size() + 1) + ": die Datei endet vor Zeile 15";
    return false;
  }
  LetzteStrecke neu;
  int32_t szenario = 0;
  kx::files::LineFields f(z[1]);
  if (!kx::files::parseInt(f.next(), szenario)) {
    fehler = ort(datei, 2) + ": keine Szenarionummer";
    return false;
  }
  neu.Szenario = szenario;
  for (size_t p = 0; p < 3; ++p) {
    const size_t erste = 2 + 4 * p;  // index of the name line
    neu.Name[p] = z[erste];
    if (!zahl(z[erste + 1], neu.Breite[p])) {
      fehler = ort(datei, erste + 2) + ": keine Breite";
      return false;
    }
    if (!zahl(z[erste + 2], neu.Laenge[p])) {
      fehler = ort(datei, erste + 3) + ": keine Länge";
      return false;
    }
    neu.Position[p] = z[erste + 3];
  }
  neu.Entfernung = z[14];
  s = neu;
  return true;
}

std::string LetzteStreckeText(const LetzteStrecke& s) {
  std::string t = std::string(kLetzteStreckeKopf) + "\r\n" + std::to_string(s.Szenario) + "\r\n";
  for (size_t p = 0; p < 3; ++p) {
    t += s.Name[p] + "\r\n" + formatRealScientific(s.Breite[p]) + "\r\n" + formatRealScientific(s.Laenge[p]) +
         "\r\n" + s.Position[p] + "\r\n";
  }
  t += s.Entfernung + "\r\n";
  return t;
}

bool SchreibeLetzteStreckeDatei(const std::filesystem::path& datei, const LetzteStrecke& s, std::string& fehler) {
  return kx::files::writeFileAtomic(datei, LetzteStreckeText(s), &fehler);
}

bool LeseWPSDatei(const std::filesystem::path& datei, WPSDatei& w, std::string& fehler) {
  std::vector<std::string> z;
  if (!zeilen(datei, z)) {
    fehler = datei.filename().string() + ": Datei nicht lesbar";
    return false;
  }
  if (z.size() < 7) {
    fehler = ort(datei, z.size() + 1) + ": die Datei endet vor Zeile 7";
    return false;
  }
  WPSDatei neu;
  for (size_t p = 0; p < 3; ++p) {
    kx::files::LineFields f(z[1 + p]);
    if (!kx::files::parseReal(f.next(), neu.Laenge[p]) || !kx::files::parseReal(f.next(), neu.Breite[p])) {
      fehler = ort(datei, 2 + p) + ": keine Länge und Breite";
      return false;
    }
    neu.Name[p] = z[4 + p];
  }
  w = neu;
  return true;
}

bool SchreibeWPSDatei(const std::filesystem::path& datei, const WPSDatei& w, std::string& fehler) {
  std::string t = std::string(kWPSKopf) + "\r\n";
  for (size_t p = 0; p < 3; ++p) {
    t += formatRealScientific(w.Laenge[p]) + formatRealScientific(w.Breite[p]) + "  WP" + std::to_string(p + 1) +
         " L\xE4nge und Breite\r\n";
  }
  for (size_t p = 0; p < 3; ++p) t += w.Name[p] + "\r\n";
  return kx::files::writeFileAtomic(datei, t, &fehler);
}
