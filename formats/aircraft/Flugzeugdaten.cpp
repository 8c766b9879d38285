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
  // The cut comes before the trim, so text starting late is lost: 20 blanks followed by
  // "cockpit.txt" (31 characters) is cut to 20 blanks plus "cockp", which trims to "cockp".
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
  // %g keeps six significant digits, which is enough to show the value in a range fault.
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

// A value of the line read last within its range.
void requireRange(LineFile& in, float value, const Bereich& b) {
  // The in.ok() test reports nothing after an earlier fault, and nothing for a value whose read
  // has already failed.
  if (in.ok() && !b.enthaelt(value)) in.fail(kx::groessen::Bereichsfehler(b, zahl(value), in.line()));
}

float realIn(LineFile& in, const Bereich& b) {
  const float v = in.real();
  requireRange(in, v, b);
  return v;
}

void realsIn(LineFile& in, float* out, int count, const Bereich& b) {
  // The whole group is read first and then each value is checked in turn, all against the same
  // line number.
  in.reals(out, count);
  for (int i = 0; i < count; ++i) requireRange(in, out[i], b);
}

// The first negative drag coefficient, refused later unless the glider has an engine.
struct MotorCw {
  // 0 means no negative drag coefficient has been seen; otherwise the line of the first one.
  int zeile = 0;
  float wert = 0;
};

// Lines 0 to 79: name, header, flap count, maximum speeds, drag polar and lift curve.
void readTableLines(LineFile& in, Flugzeugdaten& d, MotorCw& motorCw) {
  // The name is kept exactly as read, with no trimming.
  d.Flugzeugname = in.text();
  for (int i = 1; i <= 3; ++i) in.text();
  d.Klappenzahl = in.integer();
  if (in.ok() && !kBereichKlappen.enthaelt(d.Klappenzahl))
    in.fail(kx::groessen::Bereichsfehler(kBereichKlappen, std::to_string(d.Klappenzahl), in.line()));
  // A failed or out-of-range flap count becomes 0 here. A count such as 9 would otherwise let the
  // reads below write past the 7 entries of MaxFahrt and of row.
  const int n = in.ok() ? d.Klappenzahl : 0;
  realsIn(in, &d.MaxFahrt[1], n, kBereichFahrt);

  // Drag polar: CL, then CD for flap 1..N. The final glide interpolates on the fixed CL grid.
  for (int k = 0; k < kCwPunkte && in.ok(); ++k) {
    float row[kMaxKlappen + 1] = {};
    in.reals(row, n + 1);
    // Row k must hold CL = (k - 10) / 10: k = 0 gives -1.0, k = 10 gives 0, k = 30 gives 2.0.
    // Because the test is written as !(... <= tolerance), a NaN also fails.
    const float raster = static_cast<float>(k - 10) / 10;
    if (in.ok() && !(std::fabs(row[0] - raster) <= kCaRasterToleranz)) {
      // The one value the row may hold, as the grid names it.
      const double r = (k - 10) / 10.0;
      in.fail(kx::groessen::Bereichsfehler({Groesse::PolarCa, r, r}, zahl(row[0]), in.line()));
    }
    for (int f = 1; f <= n; ++f) {
      // The sign picks the range. -0.02 is checked against -1 .. -0.001, while 0 and 0.0005 are
      // not negative and fail 0.001 .. 1.
      requireRange(in, row[f], row[f] < 0 ? kBereichCwMotor : kBereichCw);
      // Only the first negative value and its line are kept; the check that needs the engine value
      // comes later in parseAircraftData.
      if (in.ok() && row[f] < 0 && motorCw.zeile == 0) motorCw = {in.line(), row[f]};
    }
    for (int f = 1; f <= n; ++f) {
      // Every flap setting shares the same CL column.
      d.CwTabelle[f].Ca[k] = row[0];
      d.CwTabelle[f].Cw[k] = row[f];
    }
  }
  {
    // Both lines are read into 0-based arrays, so flap f takes element f - 1.
    float alphaMax[kMaxKlappen] = {};
    float caMax[kMaxKlappen] = {};
    realsIn(in, alphaMax, n, kBereichAlphaMax);
    realsIn(in, caMax, n, kBereichCaMax);
    for (int f = 1; f <= n; ++f) {
      d.CaTabelleGrad[f].AlphaMax = alphaMax[f - 1];
      d.CaTabelleGrad[f].CaMax = caMax[f - 1];
    }
  }
  // Lift curve: angle of attack in degrees, then CL for flap 1..N.
  for (int k = 0; k < kCaPunkte && in.ok(); ++k) {
    float row[kMaxKlappen + 1] = {};
    in.reals(row, n + 1);
    // Unlike the polar, the angle column is only range-checked and is not tied to a grid.
    requireRange(in, row[0], kBereichWinkel);
    for (int f = 1; f <= n; ++f) requireRange(in, row[f], kBereichCa);
    for (int f = 1; f <= n; ++f) {
      // The angle column is copied into the table of each flap setting.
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
  // The parse works on a fresh record d, so a failed parse leaves `data` untouched.
  LineFile in(std::move(content), name);
  Flugzeugdaten d;
  MotorCw motorCw;
  readTableLines(in, d, motorCw);

  // Every number of lines 80 to 129 within its range.
  float trimm[2] = {};
  realsIn(in, trimm, 2, kBereichTrimm);
  d.TrimmungMin = trimm[0];
  d.TrimmungMax = trimm[1];
  // Unused lines are still read and range-checked, which keeps later values on their own lines.
  realIn(in, kBereichUngenutzt);  // line 81
  d.Seitenkraftfaktor = realIn(in, kBereichSeitenkraft);
  d.KFaktor = realIn(in, kBereichKFaktor);
  d.Streckung = realIn(in, kBereichStreckung);
  d.Flaechengroesse = realIn(in, kBereichFlaeche);
  realIn(in, kBereichUngenutzt);  // line 86
  d.Flugzeugmasse = realIn(in, kBereichMasse);
  d.BremsklappenMax = realIn(in, kBereichBremsklappen);
  d.BremsklappenSchritt = realIn(in, kBereichBremsschritt);
  d.MaxWasserballast = realIn(in, kBereichBallast);
  d.Traegheitsfaktor = realIn(in, kBereichTraegheit);
  d.NickrateMax = realIn(in, kBereichNickrateMax);
  d.Nickratenfaktor = realIn(in, kBereichNickrate);
  d.Rollratenfaktor = realIn(in, kBereichRollrate);
  d.Rollbeschleunigungsfaktor = realIn(in, kBereichRollbeschl);
  d.Spiralfaktor = realIn(in, kBereichSpirale);
  d.Seitenruderausschlag = realIn(in, kBereichRuder);
  d.Seitenruderrate = realIn(in, kBereichRuderrate);
  d.Seitenruderrollfaktor = realIn(in, kBereichRuderroll);
  d.Wendemomentfaktor = realIn(in, kBereichWendemoment);
  d.Abreissreserve = realIn(in, kBereichAbreissen);
  d.Schuettelbeginn = realIn(in, kBereichSchuetteln);
  d.Trudelschwelle = realIn(in, kBereichTrudelschwelle);
  d.Trudelrate = realIn(in, kBereichTrudelrate);
  d.Trudelart = in.integer();
  d.TrudelNickrate = realIn(in, kBereichTrudelnick);
  d.TrudelRollrate = realIn(in, kBereichTrudelroll);
  realIn(in, kBereichUngenutzt);  // line 108
  d.Federstaerke = realIn(in, kBereichFeder);
  d.Abkippnickrate = realIn(in, kBereichAbkippen);
  d.Bodenanstellwinkel = realIn(in, kBereichBodenwinkel);
  d.Lastgrenze = realIn(in, kBereichLastgrenze);
  d.Einstellwinkel = realIn(in, kBereichEinstellwinkel);
  d.Schiebewiderstand = realIn(in, kBereichSchiebewiderstand);
  d.Fluegelbiegung = realIn(in, kBereichBiegung);
  realsIn(in, d.WindenKupplung, 3, kBereichWindenhaken);
  realsIn(in, d.SchleppKupplung, 3, kBereichSchlepphaken);
  d.Wertungsfaktor = realIn(in, kBereichWertung);
  d.Windgeraeuschfaktor = realIn(in, kBereichWindgeraeusch);
  d.Flugzeugklasse = in.integer();
  d.Doppelsitzer = in.integer();
  // Three short names and then two model names, in file order; each one must be a plain name.
  d.InstrumentenbildName = shortName(in);
  d.CockpitdateiName = shortName(in);
  d.InstrumentenbrettName = shortName(in);
  d.InnenModellDatei = modelName(in);
  d.AussenModellDatei = modelName(in);
  d.Motorwert = realIn(in, kBereichMotor);
  d.MotorstartMaxFahrt = realIn(in, kBereichMotorstart);
  d.Kraftstoff = realIn(in, kBereichKraftstoff);
  // A running engine's drag coefficients belong to a glider with an engine.
  if (in.ok() && motorCw.zeile > 0 && !(d.Motorwert > 0))
    in.fail(kx::groessen::Bereichsfehler(kBereichCw, zahl(motorCw.wert), motorCw.zeile));
  // Lines 130 and 131 are free text; a file may end before them.

  if (!in.ok()) {
    error = in.fault();
    return false;
  }
  data = std::move(d);
  return true;
}

std::string FehlendeDatei::text(const std::string& name) const {
  // The entries follow the order of FehlendeDatei::Art, and Keine maps to the empty entry.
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
    // The error_code form of is_regular_file does not throw; an error reads as "not a regular
    // file", so the file counts as missing.
    std::error_code ec;
    const std::filesystem::path pfad = kx::files::resolve(ordner + *datei);
    // An empty name counts as missing without any lookup.
    if (datei->empty() || !std::filesystem::is_regular_file(pfad, ec)) {
      // The folder is taken from the resolved path, so the message names the folder actually
      // searched.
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
  MotorCw motorCw;
  // motorCw is filled but not looked at here, so a negative drag coefficient passes whatever the
  // engine value is.
  readTableLines(in, d, motorCw);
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
  // The path string becomes the name used in the parser's messages.
  if (!kx::files::readFile(path, content)) {
    error = kx::files::nichtLesbar(path, "the aircraft data file cannot be read");
    return false;
  }
  return parseAircraftData(std::move(content), path.string(), data, error);
}

}  // namespace kx::aircraft
