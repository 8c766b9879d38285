#include "Flugzeugdaten.h"

#include <string_view>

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

void requirePositive(LineFile& in, int line, float value, const char* what) {
  if (!(value > 0)) in.fail(line, std::string(what) + " must be greater than 0");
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
  in.reals(&d.MaxFahrt[1], n);

  // Drag polar: CL, then CD for flap 1..N.
  for (int k = 0; k < kCwPunkte && in.ok(); ++k) {
    float row[kMaxKlappen + 1] = {};
    in.reals(row, n + 1);
    for (int f = 1; f <= n; ++f) {
      d.CwTabelle[f].Ca[k] = row[0];
      d.CwTabelle[f].Cw[k] = row[f];
    }
  }
  {
    float alphaMax[kMaxKlappen] = {};
    float caMax[kMaxKlappen] = {};
    in.reals(alphaMax, n);
    in.reals(caMax, n);
    for (int f = 1; f <= n; ++f) {
      d.CaTabelleGrad[f].AlphaMax = alphaMax[f - 1];
      d.CaTabelleGrad[f].CaMax = caMax[f - 1];
    }
  }
  // Lift curve: angle of attack in degrees, then CL for flap 1..N.
  for (int k = 0; k < kCaPunkte && in.ok(); ++k) {
    float row[kMaxKlappen + 1] = {};
    in.reals(row, n + 1);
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

  float trimm[2] = {};
  in.reals(trimm, 2);
  d.TrimmungMin = trimm[0];
  d.TrimmungMax = trimm[1];
  in.real();  // line 81: not used
  d.Seitenkraftfaktor = in.real();
  d.KFaktor = in.real();
  d.Streckung = in.real();
  d.Flaechengroesse = in.real();
  requirePositive(in, in.line(), d.Flaechengroesse, "the reference area");
  in.real();  // line 86: not used
  d.Flugzeugmasse = in.real();
  requirePositive(in, in.line(), d.Flugzeugmasse, "the take-off mass");
  d.BremsklappenMax = in.real();
  d.BremsklappenSchritt = in.real();
  d.MaxWasserballast = in.real();
  d.Traegheitsfaktor = in.real();
  requirePositive(in, in.line(), d.Traegheitsfaktor, "the inertia factor");
  d.NickrateMax = in.real();
  d.Nickratenfaktor = in.real();
  d.Rollratenfaktor = in.real();
  d.Rollbeschleunigungsfaktor = in.real();
  d.Spiralfaktor = in.real();
  d.Seitenruderausschlag = in.real();
  d.Seitenruderrate = in.real();
  d.Seitenruderrollfaktor = in.real();
  d.Wendemomentfaktor = in.real();
  d.Abreissreserve = in.real();
  d.Schuettelbeginn = in.real();
  d.Trudelschwelle = in.real();
  d.Trudelrate = in.real();
  d.Trudelart = in.integer();
  d.TrudelNickrate = in.real();
  d.TrudelRollrate = in.real();
  in.real();  // line 108: not used
  d.Federstaerke = in.real();
  d.Abkippnickrate = in.real();
  d.Bodenanstellwinkel = in.real();
  d.Lastgrenze = in.real();
  d.Einstellwinkel = in.real();
  d.Schiebewiderstand = in.real();
  d.Fluegelbiegung = in.real();
  in.reals(d.WindenKupplung, 3);
  in.reals(d.SchleppKupplung, 3);
  d.Wertungsfaktor = in.real();
  d.Windgeraeuschfaktor = in.real();
  d.Flugzeugklasse = in.integer();
  d.Doppelsitzer = in.integer();
  d.InstrumentenbildName = shortName(in);
  d.CockpitdateiName = shortName(in);
  d.InstrumentenbrettName = shortName(in);
  d.InnenModellDatei = modelName(in);
  d.AussenModellDatei = modelName(in);
  d.Motorwert = in.real();
  d.MotorstartMaxFahrt = in.real();
  d.Kraftstoff = in.real();
  // Lines 130 and 131 are free text; a file may end before them.

  if (!in.ok()) {
    error = in.fault();
    return false;
  }
  data = std::move(d);
  return true;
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
