/*
 * Reads two line-based data files into fixed global tables: competitor definitions and airfields.
 * LeseKumpelInfo fills KumpelDefinitionen and registers each definition's model. LeseAirportInfo
 * needs those definitions first, because it checks winch, tow and glider types as indices into
 * them and copies the winch pull from them. Each airfield keeps the runway block that points into
 * the wind, turned into metre points on the terrain; BerechneFlugplatzZentren then rereads the
 * file to place the centre between the two blocks' first coordinate pairs. Readers stop at the
 * first fault and return it as a Lesefehler, or as text through the string overloads, with the
 * counts left at the entries stored so far.
 */
#include "Kumpelinfo.h"

#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "Flugplatzdatei.h"
#include "Groessen.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "ObjekteTools_Cockpitteile.h"
#include "Paths.h"
#include "Variablen.h"

// Fixed-size tables; each Anzahl counter holds how many leading entries are filled.
KumpelDefinition KumpelDefinitionen[kKumpelDefinitionenMax];
int32_t AnzahlKumpelDefinitionen = 0;
FlugplatzTyp Flugplaetze[kFlugplaetzeMax];
int32_t AnzahlFlugplaetze = 0;
FlugplatzObjektTyp FlugplatzObjekte[kFlugplaetzeMax][kFlugplatzObjekteMax];

namespace {

// Degrees per radian as the simulator rounds it; setzeBahn divides the runway heading by it.
constexpr float kGradProRad = 57.3f;
// 90 / 57.3: a quarter turn as the rest of the simulator writes it.
constexpr float kViertelkreis = 1.5706806f;
// Width of the name field after the definition number; the type name is its characters 3..22.
constexpr size_t kNamensfeld = 23;
// The trimmed type name is padded on the right to this width.
constexpr size_t kTypnameLaenge = 10;
// Window cut from the name field for type names, and the cut for airfield names.
constexpr size_t kNamenLaenge = 20;
constexpr size_t kKennungLaenge = 12;
// Lines per runway block, direction line included; two blocks follow each airfield's glider lines.
constexpr int kBlockZeilen = 12;

using kx::files::LineFields;
using kx::files::LineFile;

// The readers below stop at the first fault; it stays kept in `lines` with the file and line.
bool oeffne(LineFile& lines, const std::filesystem::path& datei) {
  // This text becomes the fault when a read runs past the end of the file.
  lines.setEndText("the file ends early");
  return lines.open(datei);
}

// Stops at the first failed read; returns whether every line was read without a fault.
bool skip(LineFile& lines, int count) {
  for (int k = 0; k < count && lines.ok(); ++k) lines.text();
  return lines.ok();
}

// A line that is not a whole number records a KeineGanzeZahl fault, naming the line's first field.
bool intLine(LineFile& lines, int32_t& value) {
  const std::string text = lines.text();
  return lines.ok() &&
         (LineFields(text).readInt(value) ||
          lines.fail(lines.line(), kx::files::Fehlerart::KeineGanzeZahl, LineFields(text).next(), "not a whole number"));
}

// A coordinate pair: longitude then latitude (deg).
bool pairLine(LineFile& lines, float& laenge, float& breite) {
  const std::string text = lines.text();
  if (!lines.ok()) return false;
  LineFields f(text);
  return (f.readReal(laenge) && f.readReal(breite)) ||
         lines.fail(lines.line(), kx::files::Fehlerart::KeineZahl, kx::files::trim(text), "not a pair of numbers");
}

// The fault kept in `lines`, handed to the caller of a reader.
bool meldeFehler(const LineFile& lines, kx::files::Lesefehler& fehler) {
  fehler = lines.fault();
  return false;
}

void warn(const LineFile& lines, const std::string& what) {
  std::cerr << lines.name() << ":" << lines.line() << ": warning: " << what << "\n";
}

// Unit step of compass angle a in the (x east, y south) plane.
float uX(float a) { return std::sin(a); }
float uY(float a) { return -std::cos(a); }

// Puts the point on the ground by setting z to the terrain height at x, y.
void setzeBodenhoehe(Punkt3D& p) { p.z = GelaendeHoehe(p.x, p.y); }

// Only aircraft models are checked against kFlugzeugModelleMax; a negative registration result
// counts as failure for both kinds.
bool registriereModell(KumpelDefinition& d) {
  if (d.IstFlugzeug != 0) {
    if (AnzahlFlugzeugModelle >= kFlugzeugModelleMax) return false;
    d.Modell = RegistriereFlugzeugModell(d.Modelldatei);
  } else {
    d.Modell = RegistriereObjektModell(d.Modelldatei);
  }
  return d.Modell >= 0;
}

bool leseDefinition(LineFile& lines, KumpelDefinition& d) {
  const std::string zeile = lines.text();
  if (!lines.ok()) return false;
  const std::string_view text = zeile;
  const int line = lines.line();
  // The definition number (not kept), then the name field directly after its digits.
  size_t p = 0;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  // A sign before the digits is accepted, and the number itself is discarded.
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
  const size_t digits = p;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
  if (p == digits) return lines.fail(line, "no definition number");
  // Fewer than 23 characters after the number is a fault, so the substr below never runs short.
  if (text.size() - p < kNamensfeld) return lines.fail(line, "the name field is cut short");
  const std::string_view feld = text.substr(p, kNamensfeld);
  d.Typname = kx::files::padRight(kx::files::trim(feld.substr(2, kNamenLaenge)), kTypnameLaenge);
  LineFields f(text.substr(p + kNamensfeld));
  // The order in which the fourteen reals must follow Auswahl and IstFlugzeug.
  float* const reals[] = {&d.Zeichenweite,      &d.Ueberlagerungsweite, &d.Platzierungswert,
                          &d.Polarpunkte[0][0], &d.Polarpunkte[0][1],   &d.Polarpunkte[1][0],
                          &d.Polarpunkte[1][1], &d.Polarpunkte[2][0],   &d.Polarpunkte[2][1],
                          &d.Zugwert,           &d.Grundmasse,          &d.Punktefaktor,
                          &d.Maximalmasse,      &d.Standnickwinkel};
  bool ok = f.readInt(d.Auswahl) && f.readInt(d.IstFlugzeug);
  for (float* r : reals) ok = ok && f.readReal(*r);
  if (!ok)
    return lines.fail(line, "expected two whole numbers and fourteen numbers after the name");
  d.Unbenutzt = 0.0f;
  // Everything after the fourteenth number, trimmed, is the model file name, inner spaces
  // included.
  d.Modelldatei = kx::files::trim(f.rest());
  return !d.Modelldatei.empty() || lines.fail(line, "no model file name");
}

bool pruefeIndex(LineFile& lines, int line, int32_t index, kx::groessen::Groesse groesse, const char* was) {
  if (index >= 0 && index < AnzahlKumpelDefinitionen) return true;
  // The fault gives the range 0 .. count - 1 for this quantity; with no definitions read that is 0
  // .. -1, so every index fails.
  kx::files::Lesefehler f = kx::groessen::Bereichsfehler(
      {groesse, 0, static_cast<double>(AnzahlKumpelDefinitionen - 1)}, std::to_string(index), line);
  f.detail = std::string(was) + " " + std::to_string(index) + " names no entry of the competitor definitions (" +
             std::to_string(AnzahlKumpelDefinitionen) + " read)";
  return lines.fail(std::move(f));
}

// Coordinate pair k of a runway block in single precision (deg).
float laenge(const FlugplatzBahn& b, size_t k) { return static_cast<float>(b.Punkte[k][0]); }
float breite(const FlugplatzBahn& b, size_t k) { return static_cast<float>(b.Punkte[k][1]); }

void setzeBahn(FlugplatzTyp& a, const FlugplatzBahn& b) {
  // Degrees to radians through the 57.3 factor.
  const float h = static_cast<float>(b.Richtung) / kGradProRad;
  a.Bahnrichtung = h;
  a.PunkteBerechnet = b.Flag;
  a.Platzrundenseite = b.Platzrundenseite;
  a.Bahnlaenge = static_cast<float>(b.Laenge);
  a.Bahnbreite = static_cast<float>(b.Breite);
  a.SeilendeDefinition = b.Seilende;
  a.Startabstand = static_cast<float>(b.Startabstand);
  a.Blockwert12 = b.Blockwert12;
  // s turns the heading a quarter turn towards the circuit side: for heading 0, a side of 0 or
  // more points east and a negative one points west.
  const float s = b.Platzrundenseite < 0 ? -kViertelkreis : kViertelkreis;

  a.Bezugspunkt = {LaengeZuMeter(laenge(b, 0)), BreiteZuMeter(breite(b, 0)), 0.0f};
  setzeBodenhoehe(a.Bezugspunkt);
  const Punkt3D& B = a.Bezugspunkt;
  // Example of computed points: heading 0, B at (0, 0), width 30, side positive gives point 1
  // (-15, -5), point 2 (0, -20) and point 3 (9, -70).
  if (b.Flag != 0) {
    const float w = a.Bahnbreite;
    a.Bahnpunkt1 = {B.x + 5.0f * uX(h) - 0.5f * w * uX(h + s),
                    B.y + 5.0f * uY(h) - 0.5f * w * uY(h + s), 0.0f};
    a.Bahnpunkt2 = {B.x + 20.0f * uX(h), B.y + 20.0f * uY(h), 0.0f};
    a.Bahnpunkt3 = {B.x + 70.0f * uX(h) + 0.3f * w * uX(h + s),
                    B.y + 70.0f * uY(h) + 0.3f * w * uY(h + s), 0.0f};
  } else {
    // Otherwise points 1..3 are the block's coordinate pairs 1..3, converted to metres.
    Punkt3D* const punkte[] = {&a.Bahnpunkt1, &a.Bahnpunkt2, &a.Bahnpunkt3};
    for (int k = 0; k < 3; ++k) {
      const size_t n = static_cast<size_t>(k) + 1;
      *punkte[k] = {LaengeZuMeter(laenge(b, n)), BreiteZuMeter(breite(b, n)), 0.0f};
    }
  }
  // Heights are set after x and y are final, so each is the terrain height under its own point.
  setzeBodenhoehe(a.Bahnpunkt1);
  setzeBodenhoehe(a.Bahnpunkt2);
  setzeBodenhoehe(a.Bahnpunkt3);
  // The start point lies Startabstand metres along the heading from point 1.
  a.Startpunkt = {a.Bahnpunkt1.x + a.Startabstand * uX(h),
                  a.Bahnpunkt1.y + a.Startabstand * uY(h), 0.0f};
  setzeBodenhoehe(a.Startpunkt);
}

// Reads the glider count line and the glider type line of an airfield.
bool leseSegler(LineFile& lines, FlugplatzTyp& a) {
  // Types go to Seglertypen from index 1 on. An invalid type fails the airfield with Seglerzahl
  // still 0.
  a.Seglerzahl = 0;
  std::vector<int32_t> typen;
  if (!LeseNummernliste(lines, typen)) return false;
  int32_t n = static_cast<int32_t>(typen.size());
  if (n == 0) return true;
  const int line = lines.line();
  if (n > kSeglerMax) {
    warn(lines, std::to_string(n) + " gliders at one airfield; the first " +
                    std::to_string(kSeglerMax) + " are kept");
    n = kSeglerMax;
  }
  for (int32_t k = 0; k < n; ++k) {
    if (!pruefeIndex(lines, line, typen[static_cast<size_t>(k)], kx::groessen::Groesse::SeglerDefinition, "glider type")) return false;
    a.Seglertypen[k + 1] = typen[static_cast<size_t>(k)];
  }
  a.Seglerzahl = n;
  return true;
}

}  // namespace

// Fits a parabola of sink over speed through the three polar points and accepts it only with real
// curvature.
bool KonkurrentenPolarBrauchbar(const float polar[3][2]) {
  const double v1 = polar[0][0], w1 = polar[0][1], v2 = polar[1][0], w2 = polar[1][1];
  const double v3 = polar[2][0], w3 = polar[2][1];
  if (v1 == v2 || v2 == v3 || v1 == v3 || w2 == 0) return false;
  if (!(v1 > 0 && v2 > 0 && v3 > 0)) return false;
  // Collinear points leave no curvature: the speed to fly would divide by zero.
  const double nenner = (v2 - v3) * v1 * v1 + (v3 - v1) * v2 * v2 + (v1 - v2) * v3 * v3;
  // a is the v² coefficient of that parabola; the speeds were checked to be distinct, which keeps
  // nenner non-zero. Example: (20, 1), (30, 0.8), (40, 1) give -4 / -2000 = 0.002.
  const double a = ((v2 - v3) * (w1 - w3) + (v3 - v1) * (w2 - w3)) / nenner;
  return std::isfinite(a) && std::fabs(a) > 1e-7;
}

// Model counts are reset first, with aircraft registrations starting after the first
// kEigeneFlugzeugModelle slots.
bool LeseKumpelInfo(const std::filesystem::path& datei, kx::files::Lesefehler& fehler) {
  AnzahlKumpelDefinitionen = 0;
  AnzahlObjektModelle = 0;
  AnzahlFlugzeugModelle = kEigeneFlugzeugModelle;
  LineFile lines;
  if (!oeffne(lines, datei)) return meldeFehler(lines, fehler);
  int32_t anzahl = 0;
  // Layout: one line skipped, the count, one more line skipped, then one line per definition.
  if (!skip(lines, 1) || !intLine(lines, anzahl)) return meldeFehler(lines, fehler);
  // A count above the table size is cut with a warning; a count of zero or less reads no
  // definitions.
  if (anzahl > kKumpelDefinitionenMax) {
    warn(lines, std::to_string(anzahl) + " definitions; the first " +
                    std::to_string(kKumpelDefinitionenMax) + " are read");
    anzahl = kKumpelDefinitionenMax;
  }
  if (!skip(lines, 1)) return meldeFehler(lines, fehler);
  for (int32_t k = 0; k < anzahl; ++k) {
    KumpelDefinition d;
    if (!leseDefinition(lines, d)) return meldeFehler(lines, fehler);
    // A failed registration ends the read successfully with the definitions so far; the failing
    // one is not stored.
    if (!registriereModell(d)) {
      warn(lines, "no free model slot for \"" + d.Modelldatei + "\" (at most " +
                      std::to_string(kFlugzeugModelleMax - kEigeneFlugzeugModelle) +
                      " aircraft models); the definitions end before it");
      break;
    }
    // A selectable definition (Auswahl 0) whose polar is unusable is kept but set to Auswahl 1.
    if (d.Auswahl == 0 && !KonkurrentenPolarBrauchbar(d.Polarpunkte)) {
      warn(lines, "definition " + std::to_string(k) + " (" + kx::files::trim(d.Typname) +
                      "): equal polar speeds, no sink at the second point or points on one line; "
                      "not offered as a competitor");
      d.Auswahl = 1;
    }
    KumpelDefinitionen[k] = d;
    // The count rises with each stored entry, so a later fault leaves the earlier entries counted.
    AnzahlKumpelDefinitionen = k + 1;
  }
  return true;
}

bool LeseAirportInfo(const std::filesystem::path& datei, float windGrad, kx::files::Lesefehler& fehler) {
  AnzahlFlugplaetze = 0;
  LineFile lines;
  if (!oeffne(lines, datei)) return meldeFehler(lines, fehler);
  int32_t anzahl = 0;
  if (!intLine(lines, anzahl)) return meldeFehler(lines, fehler);
  if (anzahl > kFlugplaetzeMax) {
    warn(lines, std::to_string(anzahl) + " airfields; the first " +
                    std::to_string(kFlugplaetzeMax) + " are read");
    anzahl = kFlugplaetzeMax;
  }
  for (int32_t k = 0; k < anzahl; ++k) {
    FlugplatzTyp a;
    FlugplatzBlock kopf;
    if (!LeseFlugplatzkopf(lines, kopf)) return meldeFehler(lines, fehler);
    a.Startart = kopf.Startart;
    a.Flugplatzname = kx::files::trim(kopf.Name.substr(0, kNamenLaenge));
    a.Flugplatzkennung = kx::files::trim(kopf.Kennung.substr(0, kKennungLaenge));
    const int typZeile = lines.line();
    const int32_t typ = kopf.Schleppnummer;
    // Startart 1 checks the number as a winch type and 2 as a tow-plane type; any other value
    // keeps it as Schlepptyp unchecked.
    if (a.Startart == 1) {
      a.Windentyp = typ;
      if (!pruefeIndex(lines, typZeile, typ, kx::groessen::Groesse::WindenDefinition, "winch type")) return meldeFehler(lines, fehler);
    } else {
      a.Schlepptyp = typ;
      if (a.Startart == 2 && !pruefeIndex(lines, typZeile, typ, kx::groessen::Groesse::SchleppDefinition, "tow-plane type"))
        return meldeFehler(lines, fehler);
    }
    if (!leseSegler(lines, a)) return meldeFehler(lines, fehler);

    // Block 1 is kept when it points into the wind (the wind blows towards Windrichtung).
    FlugplatzBahn b;
    if (!LeseBahnrichtung(lines, b)) return meldeFehler(lines, fehler);
    // Either branch leaves the reader after both blocks: block 1's rest plus all 12 lines of block
    // 2, or 11 lines of block 1 skipped and block 2 read in full.
    if (BahnEinsImWind(windGrad, b.Richtung)) {
      if (!LeseBahnrest(lines, b, true) || !skip(lines, kBlockZeilen)) return meldeFehler(lines, fehler);
    } else {
      if (!skip(lines, kBlockZeilen - 1) || !LeseBahnrichtung(lines, b) || !LeseBahnrest(lines, b, true))
        return meldeFehler(lines, fehler);
    }
    // The cable end is checked only for Startart 1, and the fault names the line it was read from.
    if (a.Startart == 1 && !pruefeIndex(lines, b.SeilendeZeile, b.Seilende, kx::groessen::Groesse::SeilendeDefinition, "cable-end type"))
      return meldeFehler(lines, fehler);
    setzeBahn(a, b);
    // Aerotow airfields copy definition 0's value (unused there); 0 with no definitions.
    a.Windenzug = a.Windentyp >= 0 && a.Windentyp < AnzahlKumpelDefinitionen
                      ? KumpelDefinitionen[a.Windentyp].Zugwert
                      : 0.0f;
    Flugplaetze[k] = a;
    AnzahlFlugplaetze = k + 1;
  }
  // Reopens the same file for the centres, so a fault there fails the whole airfield read with the
  // airfields already stored.
  return BerechneFlugplatzZentren(datei, fehler);
}

bool BerechneFlugplatzZentren(const std::filesystem::path& datei, kx::files::Lesefehler& fehler) {
  LineFile lines;
  if (!oeffne(lines, datei)) return meldeFehler(lines, fehler);
  int32_t anzahl = 0;
  if (!intLine(lines, anzahl)) return meldeFehler(lines, fehler);
  // Only stored airfields get a centre. The glider type line is skipped only when the count is
  // above 0, and each block's pair is read from its third line.
  if (anzahl > AnzahlFlugplaetze) anzahl = AnzahlFlugplaetze;
  for (int32_t k = 0; k < anzahl; ++k) {
    int32_t n = 0;
    if (!skip(lines, 5) || !intLine(lines, n)) return meldeFehler(lines, fehler);
    if (n > 0 && !skip(lines, 1)) return meldeFehler(lines, fehler);
    float paar[2][2] = {};
    for (auto& p : paar) {
      if (!skip(lines, 2) || !pairLine(lines, p[0], p[1]) || !skip(lines, kBlockZeilen - 3))
        return meldeFehler(lines, fehler);
    }
    Punkt3D& z = Flugplaetze[k].Flugplatzzentrum;
    // The centre is the midpoint of both pairs in metres: x values of 1000 and 3000 give 2000.
    z.x = (LaengeZuMeter(paar[0][0]) + LaengeZuMeter(paar[1][0])) / 2.0f;
    z.y = (BreiteZuMeter(paar[0][1]) + BreiteZuMeter(paar[1][1])) / 2.0f;
    setzeBodenhoehe(z);
  }
  return true;
}

// These overloads use the configured data paths, and the airfield reader also uses the current
// wind direction.
bool LeseKumpelInfo(kx::files::Lesefehler& fehler) {
  return LeseKumpelInfo(kx::files::resolve(Datenpfade.Kumpelinfo), fehler);
}

bool LeseAirportInfo(kx::files::Lesefehler& fehler) {
  return LeseAirportInfo(kx::files::resolve(Datenpfade.Airportinfo), WindrichtungGrad, fehler);
}

bool LeseKumpelInfo(const std::filesystem::path& datei, std::string& fehler) {
  // The string overloads turn the structured fault into text through alsText.
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseKumpelInfo(datei, f); });
}

bool LeseKumpelInfo(std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseKumpelInfo(f); });
}

bool LeseAirportInfo(const std::filesystem::path& datei, float windGrad, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseAirportInfo(datei, windGrad, f); });
}

bool LeseAirportInfo(std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseAirportInfo(f); });
}

// Clears the definitions, airfields, their objects, the registered models and the cockpit parts
// together.
void SetzeKumpelinfoZurueck() {
  for (auto& d : KumpelDefinitionen) d = KumpelDefinition{};
  AnzahlKumpelDefinitionen = 0;
  for (auto& a : Flugplaetze) a = FlugplatzTyp{};
  AnzahlFlugplaetze = 0;
  for (auto& platz : FlugplatzObjekte) {
    for (auto& o : platz) o = FlugplatzObjektTyp{};
  }
  SetzeObjektModelleZurueck();
  SetzeCockpitteileZurueck();
}
