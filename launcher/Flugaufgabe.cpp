/*
 * Turns the last task of a start scenario into the settings' task, tells whether the settings
 * still hold that task, and describes the settings' task in four labels for the flight-planning
 * page. Airfields come as a vector read from the landscape's Airportinfo.txt, where airfield
 * number k sits at index k. Each airfield is placed at point 1 of its first runway block and
 * matched to task points by great-circle distance. UebernimmAufgabe, HaeltAufgabe and
 * BeschreibeAufgabe share the same scenario rules: scenario 7 has one point, the goal airfield; a
 * start on an airfield ties point 1 to the own airfield; a goal flight ties point 2 to the goal
 * airfield.
 */
#include "Flugaufgabe.h"

#include <cmath>
#include <cstdio>

#include "Codepage.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Sprachtexte.h"

namespace {

using Dreisprachig = std::array<const char*, 3>;  // UTF-8: German, English, French

// Sprache 1 to 3 picks German, English or French, and any other value falls back to German. For
// example, Sprache 3 takes index 2, while 0 or 4 take index 0. The chosen text is then converted
// from UTF-8 to code page 1252.
std::string text(const Dreisprachig& t, int32_t Sprache) {
  return kx::files::utf8ToCp1252(t[static_cast<size_t>(Sprache >= 1 && Sprache <= 3 ? Sprache - 1 : 0)]);
}

const Dreisprachig kStart = {"Start", "Start", "Départ"};
const Dreisprachig kWendepunkt = {"Wendepunkt", "Turn point", "Point de virage"};
const Dreisprachig kWendepunkt1 = {"Wendepunkt 1", "Turn point 1", "Point de virage 1"};
const Dreisprachig kWendepunkt2 = {"Wendepunkt 2", "Turn point 2", "Point de virage 2"};
const Dreisprachig kFehlt1 = {"Noch keine Aufgabe für dieses Szenario:", "No task planned for this scenario yet:",
                              "Pas encore d'épreuve pour ce scénario :"};
const Dreisprachig kFehlt2 = {"bitte zuerst mit dem Planer festlegen", "plan it with the planner first",
                              "planifiez-la d'abord avec le planificateur"};

// The great-circle distance of the planner (km).
double distanz(double laengeA, double breiteA, double laengeB, double breiteB) {
  // Turns degrees into radians. c is the spherical law of cosines, the cosine of the central angle
  // between the two points.
  constexpr double kGrad = 3.1415926 / 180.0;
  const double c = std::sin(breiteA * kGrad) * std::sin(breiteB * kGrad) +
                   std::cos(breiteA * kGrad) * std::cos(breiteB * kGrad) * std::cos((laengeB - laengeA) * kGrad);
  // Rounding can push c slightly past ±1, which would make sqrt(1 - k*k) NaN, so it is clamped
  // first. atan2 of the sine and cosine then gives the angle in [0, π], and scaling by the radius
  // 6378.388 gives km.
  const double k = std::fmax(-1.0, std::fmin(1.0, c));
  return std::atan2(std::sqrt(1.0 - k * k), k) * 6378.388;
}

// The name without a final "_" and letter: the two entries of an airfield with both launches.
std::string basisname(const std::string& name) {
  // Trims first, so trailing blanks cannot hide the suffix. For example, "Feld_A" and "Feld_B"
  // both give "Feld". A name shorter than two characters, or one whose second-last character is
  // not '_', comes back trimmed but otherwise whole.
  const std::string n = kx::files::trim(name);
  if (n.size() >= 2 && n[n.size() - 2] == '_') return n.substr(0, n.size() - 2);
  return n;
}

// The position the planner gives an airfield (runway point 1 of the first runway block).
double laengeVon(const FlugplatzBlock& b) { return b.Bahnen[0].Punkte[1][0]; }
double breiteVon(const FlugplatzBlock& b) { return b.Bahnen[0].Punkte[1][1]; }

// The airfield nearest to a point within 50 km; among its entries `bevorzugt` when it is one of
// them, else the winch entry, else the aerotow entry. -1 when there is none.
int32_t flugplatzBei(double laenge, double breite, int32_t bevorzugt, const std::vector<FlugplatzBlock>& plaetze) {
  // The search starts at 50 km, so only airfields strictly closer count. On equal distances the
  // lower index wins, because only a smaller d replaces best.
  int32_t naechster = -1;
  double best = 50.0;
  for (size_t i = 0; i < plaetze.size(); ++i) {
    const double d = distanz(laenge, breite, laengeVon(plaetze[i]), breiteVon(plaetze[i]));
    if (d < best) {
      best = d;
      naechster = static_cast<int32_t>(i);
    }
  }
  if (naechster < 0) return -1;
  // Entries that share the nearest entry's base name are one airfield with different launches. The
  // second pass chooses among them.
  const std::string basis = basisname(plaetze[static_cast<size_t>(naechster)].Name);
  int32_t winde = -1, schlepp = -1;
  for (size_t i = 0; i < plaetze.size(); ++i) {
    if (basisname(plaetze[i].Name) != basis) continue;
    // Returning the preferred index at once keeps the caller's current entry, and with it its
    // launch, when the point lies on that airfield.
    if (static_cast<int32_t>(i) == bevorzugt) return bevorzugt;
    // If several entries in the group share a launch type, the last one in the vector wins.
    if (plaetze[i].Startart == 1) winde = static_cast<int32_t>(i);
    if (plaetze[i].Startart == 2) schlepp = static_cast<int32_t>(i);
  }
  // When the group has neither launch type, the nearest entry itself is returned.
  return winde >= 0 ? winde : schlepp >= 0 ? schlepp : naechster;
}

// Whether airfield `n` lies at a point: within the planner's 1 km of a point on an airfield.
bool flugplatzAm(int32_t n, double laenge, double breite, const std::vector<FlugplatzBlock>& plaetze) {
  // An out-of-range number, including -1, is never on a point.
  if (n < 0 || n >= static_cast<int32_t>(plaetze.size())) return false;
  const FlugplatzBlock& b = plaetze[static_cast<size_t>(n)];
  return distanz(laenge, breite, laengeVon(b), breiteVon(b)) < 1.0;
}

// Scenario 7 never counts as starting on an airfield. For other scenarios, only Startpunktart 3
// does.
bool startAufFlugplatz(const SzenarioTyp& sz, int32_t nummer) { return nummer != 7 && sz.Startpunktart == 3; }

// A point of exactly (0, 0) counts as absent, since the last-task file writes 0 where it has no
// point.
bool nullpunkt(double laenge, double breite) { return laenge == 0 && breite == 0; }

}  // namespace

std::vector<FlugplatzBlock> LeseFlugplaetze(const std::string& Datenpfad, const std::string& Landschaftsname) {
  const std::string name = kx::files::trim(Landschaftsname);
  // A blank name, or one kx::files::isPlainName rejects, yields no airfields without any path
  // being built from it.
  if (name.empty() || !kx::files::isPlainName(name)) return {};
  const Flugplatzdatei f = LeseFlugplatzdatei(
      kx::files::resolve(Datenpfad + "Landschaften\\" + name + "\\Airportinfo.txt"), 100);
  return f.Flugplaetze;
}

int AufgabenpunktAnzahl(const SzenarioTyp& sz, int32_t nummer) {
  if (nummer == 7) return 1;
  // Aufgabenart 3 has three points and Aufgabenart 1 and 2 have two. Any other value counts as
  // start only.
  return sz.Aufgabenart >= 1 && sz.Aufgabenart <= 3 ? (sz.Aufgabenart == 3 ? 3 : 2) : 1;
}

void UebernimmAufgabe(SetupType& setup, const LetzteStrecke& s, const SzenarioTyp& sz, int32_t nummer,
                      const std::vector<FlugplatzBlock>& plaetze) {
  // All three points are copied whatever the scenario flies, so unused ones carry the file's
  // values, including zeros.
  setup.StartlinieBreite = s.Breite[0];
  setup.StartlinieLaenge = s.Laenge[0];
  setup.Wendepunkt1Breite = s.Breite[1];
  setup.Wendepunkt1Laenge = s.Laenge[1];
  setup.Wendepunkt2Breite = s.Breite[2];
  setup.Wendepunkt2Laenge = s.Laenge[2];
  // p indexes the last task. A (0, 0) point, or one with no airfield within 50 km, keeps the
  // current number `bisher`, which is also offered to flugplatzBei as the preferred entry.
  const auto platz = [&](size_t p, int32_t bisher) {
    if (nullpunkt(s.Laenge[p], s.Breite[p])) return bisher;
    const int32_t n = flugplatzBei(s.Laenge[p], s.Breite[p], bisher, plaetze);
    return n >= 0 ? n : bisher;
  };
  if (startAufFlugplatz(sz, nummer)) setup.EigenerFlugplatz = platz(0, setup.EigenerFlugplatz);
  // Order matters. For a goal flight whose start is also the goal, point 0 sets the goal airfield
  // first and point 1 then overwrites it.
  if (nummer == 7 || sz.StartGleichZiel) setup.Zielflugplatz = platz(0, setup.Zielflugplatz);
  if (nummer != 7 && sz.Aufgabenart == 1) setup.Zielflugplatz = platz(1, setup.Zielflugplatz);
}

bool HaeltAufgabe(const SetupType& setup, const LetzteStrecke& s, const SzenarioTyp& sz, int32_t nummer,
                  const std::vector<FlugplatzBlock>& plaetze) {
  // The settings' points are listed in the same order as s, so index p compares like with like.
  const double laenge[3] = {setup.StartlinieLaenge, setup.Wendepunkt1Laenge, setup.Wendepunkt2Laenge};
  const double breite[3] = {setup.StartlinieBreite, setup.Wendepunkt1Breite, setup.Wendepunkt2Breite};
  const int n = AufgabenpunktAnzahl(sz, nummer);
  for (size_t p = 0; p < static_cast<size_t>(n); ++p) {
    // The 1e-4 degree tolerance applies to each coordinate on its own. Only the first n points are
    // checked, so turn points the scenario does not fly may differ.
    if (std::fabs(laenge[p] - s.Laenge[p]) > 1e-4 || std::fabs(breite[p] - s.Breite[p]) > 1e-4) return false;
  }
  // The simulator flies from and to the airfields of the settings, not the points: a point that
  // names an airfield must lie on it.
  if (nummer == 7) return flugplatzAm(setup.Zielflugplatz, s.Laenge[0], s.Breite[0], plaetze);
  if (startAufFlugplatz(sz, nummer) && !flugplatzAm(setup.EigenerFlugplatz, s.Laenge[0], s.Breite[0], plaetze)) {
    return false;
  }
  // Tasks other than a goal flight tie no goal airfield to a point, so they pass once the points
  // and the start agree.
  return sz.Aufgabenart != 1 || flugplatzAm(setup.Zielflugplatz, s.Laenge[1], s.Breite[1], plaetze);
}

Aufgabentexte BeschreibeAufgabe(const SetupType& setup, const SzenarioTyp& sz, int32_t nummer,
                                const std::vector<FlugplatzBlock>& plaetze) {
  Aufgabentexte t;
  const int32_t sprache = setup.Sprache;
  struct Punkt {
    std::string name;
    double laenge = 0, breite = 0;
    bool da = false;
    bool ort = true;  // the position is known
  };
  // An airfield the launcher cannot find is the simulator's to report: named by its number. One it
  // finds stands where the simulator puts the start or the goal in the settings' wind.
  const auto flugplatz = [&](int32_t n, bool alsZiel) {
    // An unknown number still counts as present (da) but has no position (ort false). Its label is
    // then just "#n", and no distance is computed; for example, n = 12 with ten airfields gives
    // "#12".
    if (n < 0 || n >= static_cast<int32_t>(plaetze.size())) return Punkt{"#" + std::to_string(n), 0, 0, true, false};
    const FlugplatzBlock& b = plaetze[static_cast<size_t>(n)];
    // FlugplatzImWind gives separate start and goal places for the settings' wind direction, so
    // one airfield can show different positions as start and as goal.
    const FlugplatzOrte o = FlugplatzImWind(b, static_cast<float>(setup.Windrichtung));
    const Ort& p = alsZiel ? o.Ziel : o.Start;
    return Punkt{basisname(b.Name), p.Laenge, p.Breite, true, true};
  };
  const auto position = [&](const Dreisprachig& name, double laenge, double breite) {
    // A (0, 0) position is marked absent, which later turns the whole description into the
    // plan-it-first text.
    return Punkt{text(name, sprache), laenge, breite, !nullpunkt(laenge, breite), true};
  };
  const int anzahl = AufgabenpunktAnzahl(sz, nummer);
  std::vector<Punkt> punkte;
  if (nummer == 7) {
    punkte.push_back(flugplatz(setup.Zielflugplatz, true));
  } else if (startAufFlugplatz(sz, nummer)) {
    punkte.push_back(flugplatz(setup.EigenerFlugplatz, false));
  } else {
    punkte.push_back(position(kStart, setup.StartlinieLaenge, setup.StartlinieBreite));
  }
  if (anzahl >= 2) {
    // Aufgabenart 1 shows the goal airfield as the second point. Aufgabenart 2 uses the plain
    // turn-point name and 3 the numbered one.
    if (sz.Aufgabenart == 1) {
      punkte.push_back(flugplatz(setup.Zielflugplatz, true));
    } else {
      punkte.push_back(position(sz.Aufgabenart == 2 ? kWendepunkt : kWendepunkt1, setup.Wendepunkt1Laenge,
                                setup.Wendepunkt1Breite));
    }
  }
  if (anzahl >= 3) punkte.push_back(position(kWendepunkt2, setup.Wendepunkt2Laenge, setup.Wendepunkt2Breite));
  for (const Punkt& p : punkte) {
    // Any absent point replaces the result with the two-line plan-first text and sets Fehlt. No
    // labels have been filled yet at this step, so nothing else is left in t.
    if (!p.da) {
      t.Fehlt = true;
      t.Label[0] = text(kFehlt1, sprache);
      t.Label[1] = text(kFehlt2, sprache);
      return t;
    }
  }
  bool alleOrte = true;
  for (size_t i = 0; i < punkte.size(); ++i) {
    // Position[i] stays empty for a point without a known position, and its label then shows only
    // the name.
    if (punkte[i].ort) t.Position[i] = LetzteStreckePosition(punkte[i].laenge, punkte[i].breite);
    t.Label[i] = punkte[i].ort ? punkte[i].name + ": " + t.Position[i] : punkte[i].name;
    alleOrte = alleOrte && punkte[i].ort;
  }
  // No distance is computed for a single point or when any position is unknown. Label[3] then
  // stays empty.
  if (punkte.size() < 2 || !alleOrte) return t;
  // The length as the simulator scores it: a triangle ends at the goal airfield when the start is
  // also the goal.
  const auto ort = [&](size_t i) { return i < punkte.size() ? Ort{punkte[i].laenge, punkte[i].breite} : Ort{}; };
  // A goal flight ends at its goal airfield, the second point. Other tasks end where they start,
  // except the triangle handled next.
  Ort ziel = sz.Aufgabenart == 1 ? ort(1) : ort(0);
  if (sz.Aufgabenart == 3 && sz.StartGleichZiel) {
    const Punkt z = flugplatz(setup.Zielflugplatz, true);
    // If the goal airfield is unknown, the labels are returned without a distance.
    if (!z.ort) return t;
    ziel = {z.laenge, z.breite};
  }
  const double km = GewerteteLaenge(sz.Aufgabenart, ort(0), ort(1), ort(2), ziel);
  // A negative length from GewerteteLaenge means no distance is shown.
  if (km < 0) return t;
  const std::string vorsatz = kx::files::utf8ToCp1252(EntfernungText(sprache));
  // Einheiten 2 shows nautical miles at 1.852 km each; for example, 100 km becomes about 54 nm.
  // Every other value shows km.
  t.Label[3] = setup.Einheiten == 2 ? vorsatz + kx::files::trim(kx::files::formatReal(km / 1.852, 0, 1)) + " nm"
                                    : vorsatz + kx::files::trim(kx::files::formatReal(km, 0, 1)) + " km";
  return t;
}

std::string AufgabeFehltMeldung(int32_t Sprache) {
  // Unlike the labels, this message stays UTF-8, with its two lines joined by a newline.
  const size_t i = static_cast<size_t>(Sprache >= 1 && Sprache <= 3 ? Sprache - 1 : 0);
  return std::string(kFehlt1[i]) + "\n" + kFehlt2[i];
}
