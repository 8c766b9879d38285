// The traffic file MoveObjects.txt of the landscape folder:
//
//   N                                    object count
//   per object:
//     name                               up to 50 characters
//     Typ Dateiwert                      definition index, a file value
//     P start                            route point count, starting route point
//     P lines: latitude longitude height Fahrtstufe Steigstufe Modus height-above-ground
//              Punktfahrt Punktsteigen   (deg, deg, m above z = 0, codes, m, m/s, m/s)
#include <algorithm>
#include <iostream>
#include <string>

#include "Flugverkehr.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "LineFile.h"
#include "Paths.h"
#include "StartupError.h"
#include "Variablen.h"

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

constexpr size_t kNameMax = 50;

std::string getrimmt(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

bool punktZeile(LineFile& lines, RoutenpunktTyp& p) {
  const std::string text = lines.text();
  if (!lines.ok()) return false;
  LineFields f(text);
  float breite = 0, laenge = 0, hoehe = 0, ueberGrund = 0;
  int32_t modus = 0;
  const bool ok = f.readReal(breite) && f.readReal(laenge) && f.readReal(hoehe) && f.readInt(p.Fahrtstufe) &&
                  f.readInt(p.Steigstufe) && f.readInt(modus) && f.readReal(ueberGrund) &&
                  f.readReal(p.Punktfahrt) && f.readReal(p.Punktsteigen);
  if (!ok) return lines.fail(lines.line(), "expected a route point: 9 numbers");
  if (modus < INT16_MIN || modus > INT16_MAX) return lines.fail(lines.line(), "Modus out of range");
  p.X = LaengeZuMeter(laenge);
  p.Y = BreiteZuMeter(breite);
  p.Z = -hoehe;
  p.Modus = static_cast<int16_t>(modus);
  p.Grundabstand = -ueberGrund;
  p.Erreicht = 0;
  return true;
}

bool zweiZahlen(LineFile& lines, int32_t& a, int32_t& b) {
  const std::string text = lines.text();
  if (!lines.ok()) return false;
  LineFields f(text);
  return (f.readInt(a) && f.readInt(b)) || lines.fail(lines.line(), "expected two whole numbers");
}

void konsole(const LineFile& lines, int line, const std::string& was) {
  std::cerr << lines.name() << ":" << line << ": " << was << "\n";
}

}  // namespace

bool LoadZusatzVerkehr(const std::filesystem::path& datei, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LoadZusatzVerkehr(datei, f); });
}

bool LoadZusatzVerkehr(const std::filesystem::path& datei, kx::files::Lesefehler& fehler) {
  AnzahlVerkehrsobjekte = 0;
  LineFile lines;
  lines.setEndText("the file ends early");
  if (!lines.open(datei)) {
    std::cerr << " ERROR LoadZusatzVerkehr !!??\n";
    return true;
  }
  int32_t n = lines.integer();
  if (!lines.ok()) {
    fehler = lines.fault();
    return false;
  }
  const int32_t platz = kVerkehrsobjekteMax - std::clamp(AnzahlKonkurrenten, 0, kMaxKonkurrenten);
  if (n > platz) {
    konsole(lines, 1, "warning: " + std::to_string(n) + " traffic objects, only " + std::to_string(platz) + " are read");
    n = platz;
  }
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i) {
    VerkehrsobjektTyp o;
    const std::string name = lines.text();
    const int kopf = lines.line();
    int32_t anzahl = 0, start = 0;
    if (!zweiZahlen(lines, o.Typ, o.Dateiwert) || !zweiZahlen(lines, anzahl, start)) break;
    o.Name = getrimmt(std::string_view(name).substr(0, kNameMax));
    // An object this table cannot hold is skipped with its points.
    std::string grund;
    if (o.Typ < 0 || o.Typ >= AnzahlKumpelDefinitionen) grund = "definition " + std::to_string(o.Typ) + " does not exist";
    else if (anzahl < 1 || anzahl > kRoutenpunkteMax) grund = std::to_string(anzahl) + " route points (1 to 51)";
    else if (start < 0 || start >= anzahl) grund = "starting point " + std::to_string(start) + " is not on the route";
    if (!grund.empty()) {
      konsole(lines, kopf, "traffic object \"" + o.Name + "\" skipped: " + grund);
      for (int32_t j = 0; j < std::max(anzahl, 0) && lines.ok(); ++j) lines.text();
      continue;
    }
    o.AnzahlRoutenpunkte = anzahl;
    o.Routenpunkt = static_cast<int16_t>(start);
    for (int32_t j = 0; j < anzahl; ++j) {
      if (!punktZeile(lines, o.Route[j])) break;
    }
    if (!lines.ok()) break;
    const KumpelDefinition& d = KumpelDefinitionen[o.Typ];
    o.Modell = d.Modell;
    o.Flugzeugmodell = d.IstFlugzeug;
    Verkehrsobjekte[k++] = o;
  }
  if (!lines.ok()) {
    fehler = lines.fault();
    return false;
  }
  AnzahlVerkehrsobjekte = k;
  return true;
}

void LoadZusatzVerkehr() {
  kx::files::Lesefehler fehler;
  if (!LoadZusatzVerkehr(kx::files::resolve(Datenpfade.MoveObjects), fehler)) {
    throw StartupError(fehler, Abhilfe::Landschaft);
  }
}
