#include "Flugzeugdaten.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"

namespace kx::aircraft {
namespace {

using kx::files::LineFile;

// Only the blank counts in names, as the simulator reads them.
using kx::files::trimBlanks;

void requirePlainName(LineFile& in, const std::string& name) {
  if (!kx::files::isPlainName(name)) {
    in.fail(in.line(), kx::files::Fehlerart::KeinName, name,
            "\"" + name + "\" is not a plain file name inside the aircraft folder");
  }
}

// Lines 122 to 124: at most 25 characters, then the blanks at both ends go.
std::string shortName(LineFile& in) {
  std::string s = in.text();
  if (s.size() > kNamenlaenge) s.resize(kNamenlaenge);
  s = trimBlanks(s);
  requirePlainName(in, s);
  return s;
}

std::string modelName(LineFile& in) {
  std::string s = trimBlanks(in.text());
  requirePlainName(in, s);
  return s;
}

std::string zahl(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

// A value of the line read last within its range.
void requireRange(LineFile& in, float value, const Wertebereich& b, const char* what) {
  if (in.ok() && !b.enthaelt(value)) {
    in.fail(in.line(), kx::files::Fehlerart::Fehlerhaft, zahl(value),
            std::string(what) + " is " + zahl(value) + "; it must be " + zahl(b.min) + " to " + zahl(b.max));
  }
}

float realIn(LineFile& in, const Wertebereich& b, const char* what) {
  const float v = in.real();
  requireRange(in, v, b, what);
  return v;
}

void realsIn(LineFile& in, float* out, int count, const Wertebereich& b, const char* what) {
  in.reals(out, count);
  for (int i = 0; i < count; ++i) requireRange(in, out[i], b, what);
}

// Lines 0 to 79: name, header, flap count, maximum speeds, drag polar and lift curve.
void readTableLines(LineFile& in, Flugzeugdaten& d) {
  d.Flugzeugname = in.text();
  for (int i = 1; i <= 3; ++i) in.text();
  d.Klappenzahl = in.integer();
  if (in.ok() && (d.Klappenzahl < 1 || d.Klappenzahl > kMaxKlappen)) {
    in.fail(in.line(), "the number of flap settings is " + std::to_string(d.Klappenzahl) +
                             "; it must be 1 to " + std::to_string(kMaxKlappen));
  }
  const int n = in.ok() ? d.Klappenzahl : 0;
  realsIn(in, &d.MaxFahrt[1], n, kBereichFahrt, "a maximum speed (m/s)");

  // Drag polar: CL, then CD for flap 1..N. The final glide interpolates on the fixed CL grid.
  for (int k = 0; k < kCwPunkte && in.ok(); ++k) {
    float row[kMaxKlappen + 1] = {};
    in.reals(row, n + 1);
    const float raster = static_cast<float>(k - 10) / 10;
    if (in.ok() && !(std::fabs(row[0] - raster) <= kCaRasterToleranz)) {
      in.fail(in.line(), kx::files::Fehlerart::Fehlerhaft, zahl(row[0]),
              "the lift coefficient is " + zahl(row[0]) + "; the drag polar's rows must run CL -1.0 to 2.0 in steps "
              "of 0.1, here " + zahl(raster));
    }
    for (int f = 1; f <= n; ++f)
      requireRange(in, std::fabs(row[f]), kBereichCwBetrag, "the size of a drag coefficient");
    for (int f = 1; f <= n; ++f) {
      d.CwTabelle[f].Ca[k] = row[0];
      d.CwTabelle[f].Cw[k] = row[f];
    }
  }
  {
    float alphaMax[kMaxKlappen] = {};
    float caMax[kMaxKlappen] = {};
    realsIn(in, alphaMax, n, kBereichWinkel, "the angle of attack at CLmax (degrees)");
    realsIn(in, caMax, n, kBereichCaMax, "CLmax");
    for (int f = 1; f <= n; ++f) {
      d.CaTabelleGrad[f].AlphaMax = alphaMax[f - 1];
      d.CaTabelleGrad[f].CaMax = caMax[f - 1];
    }
  }
  // Lift curve: angle of attack in degrees, then CL for flap 1..N.
  for (int k = 0; k < kCaPunkte && in.ok(); ++k) {
    float row[kMaxKlappen + 1] = {};
    in.reals(row, n + 1);
    requireRange(in, row[0], kBereichWinkel, "the angle of attack (degrees)");
    for (int f = 1; f <= n; ++f) requireRange(in, row[f], kBereichCa, "a lift coefficient");
    for (int f = 1; f <= n; ++f) {
      d.CaTabelleGrad[f].Alpha[k] = row[0];
      d.CaTabelleGrad[f].Ca[k] = row[f];
    }
  }
}

}  // namespace

std::string aircraftDataFileName(std::string_view type) { return std::string(type) + "ACData.txt"; }

bool parseAircraftData(std::string content, const std::string& name, Flugzeugdaten& data,
                       std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) {
    return parseAircraftData(std::move(content), name, data, f);
  });
}

bool parseAircraftData(std::string content, const std::string& name, Flugzeugdaten& data,
                       kx::files::Lesefehler& error) {
  LineFile in(std::move(content), name);
  Flugzeugdaten d;
  readTableLines(in, d);

  // Every number of lines 80 to 129 within its range: the named ones, the rest within kBereichSonst.
  const auto sonst = [&in] { return realIn(in, kBereichSonst, "the value"); };
  float trimm[2] = {};
  realsIn(in, trimm, 2, kBereichWinkel, "a trim limit (degrees)");
  d.TrimmungMin = trimm[0];
  d.TrimmungMax = trimm[1];
  sonst();  // line 81: not used
  d.Seitenkraftfaktor = sonst();
  d.KFaktor = realIn(in, kBereichKFaktor, "the K-factor");
  d.Streckung = realIn(in, kBereichStreckung, "the aspect ratio");
  d.Flaechengroesse = realIn(in, kBereichFlaeche, "the reference area (m^2)");
  sonst();  // line 86: not used
  d.Flugzeugmasse = realIn(in, kBereichMasse, "the take-off mass (kg)");
  d.BremsklappenMax = sonst();
  d.BremsklappenSchritt = sonst();
  d.MaxWasserballast = realIn(in, kBereichBallast, "the largest water ballast (kg)");
  d.Traegheitsfaktor = realIn(in, kBereichTraegheit, "the inertia factor");
  d.NickrateMax = sonst();
  d.Nickratenfaktor = sonst();
  d.Rollratenfaktor = sonst();
  d.Rollbeschleunigungsfaktor = sonst();
  d.Spiralfaktor = sonst();
  d.Seitenruderausschlag = sonst();
  d.Seitenruderrate = sonst();
  d.Seitenruderrollfaktor = sonst();
  d.Wendemomentfaktor = sonst();
  d.Abreissreserve = realIn(in, kBereichWinkel, "the stall margin (degrees)");
  d.Schuettelbeginn = realIn(in, kBereichWinkel, "the buffet onset (degrees)");
  d.Trudelschwelle = sonst();
  d.Trudelrate = sonst();
  d.Trudelart = in.integer();
  d.TrudelNickrate = sonst();
  d.TrudelRollrate = sonst();
  sonst();  // line 108: not used
  d.Federstaerke = sonst();
  d.Abkippnickrate = sonst();
  d.Bodenanstellwinkel = sonst();
  d.Lastgrenze = sonst();
  d.Einstellwinkel = realIn(in, kBereichWinkel, "the wing incidence (degrees)");
  d.Schiebewiderstand = sonst();
  d.Fluegelbiegung = sonst();
  realsIn(in, d.WindenKupplung, 3, kBereichSonst, "a winch hook coordinate");
  realsIn(in, d.SchleppKupplung, 3, kBereichSonst, "a tow hook coordinate");
  d.Wertungsfaktor = sonst();
  d.Windgeraeuschfaktor = sonst();
  d.Flugzeugklasse = in.integer();
  d.Doppelsitzer = in.integer();
  d.InstrumentenbildName = shortName(in);
  d.CockpitdateiName = shortName(in);
  d.InstrumentenbrettName = shortName(in);
  d.InnenModellDatei = modelName(in);
  d.AussenModellDatei = modelName(in);
  d.Motorwert = sonst();
  d.MotorstartMaxFahrt = sonst();
  d.Kraftstoff = sonst();
  // Lines 130 and 131 are free text; a file may end before them.

  if (!in.ok()) {
    error = in.fault();
    return false;
  }
  data = std::move(d);
  return true;
}

std::string FehlendeDatei::text(const std::string& name) const {
  static const char* const was[] = {"", "instrument sheet", "cockpit file", "panel picture", "inside model",
                                    "outside model"};
  return name + ":" + std::to_string(zeile) + ": the " + was[static_cast<int>(art)] + " \"" + datei +
         "\" is not installed in " + ordner.string();
}

FehlendeDatei missingNamedFile(const Flugzeugdaten& d, const std::string& ordner) {
  using Art = FehlendeDatei::Art;
  const std::pair<const std::string*, Art> dateien[] = {{&d.InstrumentenbildName, Art::Instrumentenbild},
                                                        {&d.CockpitdateiName, Art::Cockpitdatei},
                                                        {&d.InstrumentenbrettName, Art::Instrumentenbrett},
                                                        {&d.InnenModellDatei, Art::Innenmodell},
                                                        {&d.AussenModellDatei, Art::Aussenmodell}};
  int zeile = 123;  // line 122, counted from 1
  for (const auto& [datei, art] : dateien) {
    std::error_code ec;
    const std::filesystem::path pfad = kx::files::resolve(ordner + *datei);
    if (datei->empty() || !std::filesystem::is_regular_file(pfad, ec)) {
      return {art, zeile, *datei, pfad.parent_path()};
    }
    ++zeile;
  }
  return {};
}

bool parsePolarTables(std::string content, const std::string& name, Flugzeugdaten& data,
                      std::string& error) {
  LineFile in(std::move(content), name);
  Flugzeugdaten d;
  readTableLines(in, d);
  if (!in.ok()) {
    error = in.error();
    return false;
  }
  data = std::move(d);
  return true;
}

bool readAircraftData(const std::filesystem::path& path, Flugzeugdaten& data, std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) { return readAircraftData(path, data, f); });
}

bool readAircraftData(const std::filesystem::path& path, Flugzeugdaten& data, kx::files::Lesefehler& error) {
  std::string content;
  if (!kx::files::readFile(path, content)) {
    error = kx::files::nichtLesbar(path, "the aircraft data file cannot be read");
    return false;
  }
  return parseAircraftData(std::move(content), path.string(), data, error);
}

}  // namespace kx::aircraft
