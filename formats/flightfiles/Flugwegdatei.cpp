/*
 * Writes and reads the flight recorder's track file. formatTrackSample builds one sample line,
 * formatTrackFile frames all sample lines with the count line and the summary line, and
 * writeTrackFile hands those bytes to an atomic write. parseTrackFile walks the lines with a
 * Zeilenleser: it checks the count, reads each kept sample through readSample with its range
 * limits, then reads the summary. readTrackFile loads the bytes and passes them to parseTrackFile.
 * Faults and the over-capacity warning collect in the reader's report, which every path returns.
 */
#include "Flugwegdatei.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Zeilenleser.h"

namespace kx::flightfiles {

using kx::files::formatInt;
using kx::files::formatReal;

// Thirteen fields of 10 characters each, in file order: the ground elevation goes sixth although
// the record holds it eleventh, and readSample maps it back.
std::string formatTrackSample(int32_t i, const FlugwegpunktTyp& p) {
  std::string s;
  s.reserve(130);
  s += formatInt(i, 10);
  s += formatReal(p.Uhrzeit, 10, 0);
  s += formatReal(p.Breitengrad, 10, 5);
  s += formatReal(p.Laengengrad, 10, 5);
  s += formatReal(p.Flughoehe, 10, 2);
  s += formatReal(p.Gelaendehoehe, 10, 2);
  s += formatReal(p.Querlage, 10, 2);
  s += formatReal(p.Laengslage, 10, 2);
  s += formatReal(p.Steuerkurs, 10, 1);
  s += formatReal(p.Luftgeschwindigkeit, 10, 2);
  s += formatReal(p.Variometer, 10, 2);
  s += formatReal(p.Luftmassensteigen, 10, 2);
  s += formatReal(p.MotorAn, 10, 1);
  return s;
}

std::string formatTrackFile(std::span<const FlugwegpunktTyp> samples,
                            const FlugwegZusammenfassung& summary) {
  std::string s;
  // An estimate of 132 bytes per line (130 characters plus CR LF), with two extra lines for the
  // count and the summary.
  s.reserve((samples.size() + 2) * 132);
  // The count line holds samples + 1, so 3 samples write "4". An empty track writes "1" and then
  // only the summary line.
  s += std::to_string(samples.size() + 1);
  s += "\r\n";
  for (size_t i = 0; i < samples.size(); ++i) {
    // Sample numbers are written from 1 on; the reader checks them only against their range.
    s += formatTrackSample(static_cast<int32_t>(i + 1), samples[i]);
    s += "\r\n";
  }
  s += formatReal(summary.Flugzeit, 10, 0);
  s += formatReal(summary.Aufgabenlaenge, 10, 1);
  s += formatReal(summary.Schnitt, 10, 2);
  s += "\r\n";
  return s;
}

bool writeTrackFile(const std::filesystem::path& path, std::span<const FlugwegpunktTyp> samples,
                    const FlugwegZusammenfassung& summary, std::string* error) {
  return kx::files::writeFileAtomic(path, formatTrackFile(samples, summary), error);
}

namespace {

// The largest magnitude of a value other than latitude and longitude: far beyond any flight (a
// heading of 1e7 degrees is 27 000 turns), small enough for integer degrees and pixels.
constexpr float kGroessterWert = 1e7f;

// "%g" keeps values short in the fault texts; 1e7 shows as "1e+07".
std::string zahl(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

const Dreisprachig kMesspunktzeile = {"eine Messpunktzeile", "a sample line", "une ligne de point"};
const Dreisprachig kZusammenfassung = {"die Zusammenfassungszeile", "the summary line", "la ligne de résumé"};
const Dreisprachig kAnzahl = {"die Zahl der Messpunkte + 1", "the number of samples + 1", "le nombre de points + 1"};

bool readSample(detail::Zeilenleser& z, std::string_view line, FlugwegpunktTyp& p) {
  float v[13];
  int found = 0;
  if (!detail::readNumbers(line, v, 13, found)) return z.fail(detail::zuWenigeZahlen(kMesspunktzeile, 13, found + 1));
  // Every value is finite and in a range the readers can compute and draw with (a heading of
  // 1e30 has no integer degree); latitude and longitude are real positions.
  static const Dreisprachig kNamen[13] = {
      {"Messpunktnummer", "sample number", "numéro du point"},
      {"Uhrzeit", "time of day", "heure"},
      {"Breite", "latitude", "latitude"},
      {"Länge", "longitude", "longitude"},
      {"Höhe", "altitude", "altitude"},
      {"Geländehöhe", "ground elevation", "altitude du terrain"},
      {"Querlage", "bank", "inclinaison"},
      {"Längsneigung", "pitch", "assiette"},
      {"Steuerkurs", "heading", "cap"},
      {"Fahrt", "airspeed", "vitesse air"},
      {"Vario", "vario", "vario"},
      {"Luftmassensteigen", "air-mass vertical speed", "ascendance de la masse d'air"},
      {"Motor", "engine", "moteur"}};
  // Altitudes within 100 km and speeds within 10 km/s: far beyond any flight, yet a barograph's
  // grid over them stays small.
  static constexpr float kGrenzen[13] = {kGroessterWert, kGroessterWert, 90.0f, 180.0f, 1e5f, 1e5f,
                                         kGroessterWert, kGroessterWert, kGroessterWert, 1e4f, 1e4f, 1e4f,
                                         kGroessterWert};
  // Fields are checked in file order, and the first one out of range ends the line with a fault
  // naming its position (from 1).
  for (int i = 0; i < 13; ++i) {
    const float grenze = kGrenzen[i];
    // The negated "<=" also rejects NaN, because every comparison with NaN is false; infinities
    // exceed every bound.
    if (!(std::fabs(v[i]) <= grenze)) return z.fail(detail::ausserhalb(i + 1, kNamen[i], zahl(v[i]), zahl(grenze)));
  }
  // The file has the ground elevation sixth; the record has it eleventh.
  p.Uhrzeit = v[1];
  p.Breitengrad = v[2];
  p.Laengengrad = v[3];
  p.Flughoehe = v[4];
  p.Gelaendehoehe = v[5];
  p.Querlage = v[6];
  p.Laengslage = v[7];
  p.Steuerkurs = v[8];
  p.Luftgeschwindigkeit = v[9];
  p.Variometer = v[10];
  p.Luftmassensteigen = v[11];
  p.MotorAn = v[12];
  return true;
}

}  // namespace

ReadReport parseTrackFile(std::string_view bytes, const std::string& name, Flugwegdatei& track) {
  detail::Zeilenleser z(bytes, name);
  std::string_view line;
  int32_t n = 0;
  if (!z.next(line, kAnzahl)) return z.report();
  {
    kx::files::LineFields fields(line);
    if (!fields.readInt(n)) {
      z.fail(detail::keineGanzeZahl(kAnzahl));
      return z.report();
    }
    if (n < 1) {
      const std::string t = std::to_string(n);
      z.fail({"die Zahl der Messpunkte + 1 ist " + t + ", mindestens 1 ist nötig",
              "the number of samples + 1 is " + t + ", at least 1 is needed",
              "le nombre de points + 1 est " + t + ", il faut au moins 1"});
      return z.report();
    }
  }
  // n was checked to be at least 1, so announced is 0 or more. kept caps it at the table size:
  // 30005 announced samples keep 30000.
  const int32_t announced = n - 1;
  const int32_t kept = std::min(announced, kMaxFlugwegpunkte);
  // The old samples are cleared only after the count line has passed. A missing file or a bad
  // first line therefore leaves the caller's samples in place.
  track.Punkte.clear();
  track.Punkte.reserve(static_cast<size_t>(kept));
  for (int32_t i = 1; i <= announced; ++i) {
    // Skipped lines are still taken, so the summary is looked for on line announced + 2. A file
    // shorter than its count fails even inside the skipped part.
    if (!z.take(line)) {
      const std::string von = std::to_string(i), bis = std::to_string(announced);
      z.failAtEnd({"Messpunkt " + von + " von " + bis, "sample " + von + " of " + bis,
                   "le point " + von + " sur " + bis});
      return z.report();
    }
    if (i > kept) {
      // The warning is given once, on the first skipped sample, and is not repeated for the lines
      // after it.
      if (i == kept + 1) {
        z.warn(std::to_string(announced) + " samples, the table holds " +
               std::to_string(kMaxFlugwegpunkte) + ": the rest is skipped");
      }
      continue;
    }
    FlugwegpunktTyp p;
    if (!readSample(z, line, p)) return z.report();
    track.Punkte.push_back(p);
  }
  if (!z.next(line, kZusammenfassung)) return z.report();
  float v[3];
  int found = 0;
  if (!detail::readNumbers(line, v, 3, found)) {
    z.fail(detail::zuWenigeZahlen(kZusammenfassung, 3, found + 1));
    return z.report();
  }
  for (int i = 0; i < 3; ++i) {
    // The three summary values share the general bound of 1e7, and NaN is rejected in the same way
    // as in readSample.
    if (!(std::fabs(v[i]) <= kGroessterWert)) {
      const std::string k = std::to_string(i + 1), w = zahl(v[i]);
      const std::string bereich = "-" + zahl(kGroessterWert) + " .. " + zahl(kGroessterWert);
      z.fail({"Wert " + k + " der Zusammenfassungszeile ist " + w + ", außerhalb von " + bereich,
              "value " + k + " of the summary line is " + w + ", outside " + bereich,
              "la valeur " + k + " de la ligne de résumé est " + w + ", hors de " + bereich});
      return z.report();
    }
  }
  // The summary is assigned only after all three values have passed, so a fault on this line keeps
  // the summary the caller had.
  track.Zusammenfassung = {v[0], v[1], v[2]};
  return z.report();
}

ReadReport readTrackFile(const std::filesystem::path& path, Flugwegdatei& track) {
  ReadReport report;
  std::string bytes;
  if (!detail::loadFile(path, bytes, report)) return report;
  // The path's text heads the error messages; a load failure returns before any sample is touched.
  return parseTrackFile(bytes, path.string(), track);
}

}  // namespace kx::flightfiles
