/*
 * Reads and writes the planner's two task files, LastWP<n>.ini and *.WPS. A reader first loads all
 * lines through `zeilen` and checks that the file has enough of them. It then parses into a fresh
 * value and assigns it to the output only when every field converts, so the caller's value is
 * untouched on failure. Failure reasons are built from `ort` and `wort` in the chosen language.
 * The writers build CRLF text and hand it to `writeFileAtomic`.
 */
#include "Aufgabendateien.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "TextReader.h"

namespace {

using kx::files::formatRealScientific;

// The lines of a file without their line ends; false when it cannot be read.
bool zeilen(const std::filesystem::path& datei, std::vector<std::string>& z) {
  // Appends to `z` and does not clear it, so callers pass an empty vector.
  kx::files::TextReader r;
  if (!r.open(datei)) return false;
  while (!r.eof()) z.push_back(r.readLine());
  return true;
}

// Only the first field of the line is converted; anything behind it is ignored.
bool zahl(const std::string& zeile, double& wert) {
  kx::files::LineFields f(zeile);
  return kx::files::parseReal(f.next(), wert);
}

// The readers' reasons in German, English and French (UTF-8); German outside 1..3.
std::string wort(int32_t Sprache, const char* de, const char* en, const char* fr) {
  return Sprache == 2 ? en : Sprache == 3 ? fr : de;
}

std::string ort(const std::filesystem::path& datei, size_t zeile, int32_t Sprache) {
  return datei.filename().string() + wort(Sprache, ", Zeile ", ", line ", ", ligne ") + std::to_string(zeile);
}

std::string nichtLesbar(const std::filesystem::path& datei, int32_t Sprache) {
  return datei.filename().string() + wort(Sprache, ": Datei nicht lesbar", ": the file cannot be read",
                                          ": le fichier est illisible");
}

// Points at the line after the last one present: a 10-line file that needs 15 lines gives "name,
// Zeile 11: ... 15".
std::string endetVor(const std::filesystem::path& datei, size_t zeilen, int zeile, int32_t Sprache) {
  return ort(datei, zeilen + 1, Sprache) +
         wort(Sprache, ": die Datei endet vor Zeile ", ": the file ends before line ",
              ": le fichier se termine avant la ligne ") +
         std::to_string(zeile);
}

}  // namespace

// Rounds once to thousandths of a minute and then splits by integer division, so the minutes
// cannot round up to 60. Example: 52.2567 gives 3135402, then 52 degrees, 15 minutes and 402
// thousandths.
std::string LetzteStreckePosition(double laenge, double breite) {
  const auto gradMinuten = [](double v) {
    const long long tausendstel = std::llround(v * 60000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%lld\xB0%lld.%03lld", tausendstel / 60000, tausendstel % 60000 / 1000,
                  tausendstel % 1000);
    return std::string(text);
  };
  // Latitude comes first in the text, although the parameters take longitude first.
  return gradMinuten(breite) + "N, " + gradMinuten(laenge) + "E";
}

std::string LetzteStreckeName(int32_t Szenario) { return "LastWP" + std::to_string(Szenario) + ".ini"; }

// An exact comparison of all six coordinates with 0; names, position texts and the distance do not
// matter.
bool LetzteStrecke::OhneAufgabe() const {
  for (size_t p = 0; p < 3; ++p) {
    if (Breite[p] != 0 || Laenge[p] != 0) return false;
  }
  return true;
}

bool LeseLetzteStreckeDatei(const std::filesystem::path& datei, LetzteStrecke& s, std::string& fehler,
                            int32_t Sprache) {
  std::vector<std::string> z;
  if (!zeilen(datei, z)) {
    fehler = nichtLesbar(datei, Sprache);
    return false;
  }
  // Lines beyond the 15th are ignored.
  if (z.size() < 15) {
    fehler = endetVor(datei, z.size(), 15, Sprache);
    return false;
  }
  LetzteStrecke neu;
  int32_t szenario = 0;
  kx::files::LineFields f(z[1]);
  if (!kx::files::parseInt(f.next(), szenario)) {
    fehler = ort(datei, 2, Sprache) + wort(Sprache, ": keine Szenarionummer", ": no scenario number",
                                           ": pas de num\u00e9ro de circuit");
    return false;
  }
  neu.Szenario = szenario;
  for (size_t p = 0; p < 3; ++p) {
    // Point p uses the indices 2+4p to 5+4p: name, latitude, longitude and position text. Message
    // line numbers are index + 1.
    const size_t erste = 2 + 4 * p;  // index of the name line
    neu.Name[p] = z[erste];
    if (!zahl(z[erste + 1], neu.Breite[p])) {
      fehler = ort(datei, erste + 2, Sprache) + wort(Sprache, ": keine Breite", ": no latitude", ": pas de latitude");
      return false;
    }
    if (!zahl(z[erste + 2], neu.Laenge[p])) {
      fehler = ort(datei, erste + 3, Sprache) + wort(Sprache, ": keine L\u00e4nge", ": no longitude", ": pas de longitude");
      return false;
    }
    neu.Position[p] = z[erste + 3];
  }
  neu.Entfernung = z[14];
  s = neu;
  return true;
}

std::string LetzteStreckeText(const LetzteStrecke& s) {
  // Same layout as the reader expects: heading, scenario, four lines per point, distance, each
  // ended by CRLF.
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

bool LeseWPSDatei(const std::filesystem::path& datei, WPSDatei& w, std::string& fehler, int32_t Sprache) {
  std::vector<std::string> z;
  if (!zeilen(datei, z)) {
    fehler = nichtLesbar(datei, Sprache);
    return false;
  }
  // Lines beyond the 7th are ignored.
  if (z.size() < 7) {
    fehler = endetVor(datei, z.size(), 7, Sprache);
    return false;
  }
  WPSDatei neu;
  for (size_t p = 0; p < 3; ++p) {
    // WPS lines carry longitude first, then latitude, the reverse of the LastWP order.
    kx::files::LineFields f(z[1 + p]);
    if (!kx::files::parseReal(f.next(), neu.Laenge[p]) || !kx::files::parseReal(f.next(), neu.Breite[p])) {
      fehler = ort(datei, 2 + p, Sprache) + wort(Sprache, ": keine L\u00e4nge und Breite", ": no longitude and latitude",
                                                 ": pas de longitude et latitude");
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
    // The label after the two numbers is the comment that `LeseWPSDatei` skips, because it takes
    // only the first two fields.
    t += formatRealScientific(w.Laenge[p]) + formatRealScientific(w.Breite[p]) + "  WP" + std::to_string(p + 1) +
         " L\xE4nge und Breite\r\n";
  }
  for (size_t p = 0; p < 3; ++p) t += w.Name[p] + "\r\n";
  return kx::files::writeFileAtomic(datei, t, &fehler);
}
