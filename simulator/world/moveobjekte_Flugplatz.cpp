/*
 * Builds each airfield's glider and tow-plane routes from its runway points, places the objects on
 * them at start, and moves one object by one sub-step toward its target point. An object's
 * Routenpunkt is the index of the point it heads for. That point's Modus picks the fly,
 * roll/push/wait or circle routine, and the routine advances Routenpunkt cyclically once the point
 * is reached. Speeds and vertical rates come from the point's codes, looked up in the object's
 * definition polar. The airfield flags WindeBelegt, SchleppflugzeugUnterwegs and
 * SchleppflugzeugBereit, together with the tow plane's Schleppling, hand each launch between
 * gliders, winch and tow plane.
 */
#include "moveobjekte_Flugplatz.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Aufwind.h"
#include "Flugverkehr.h"
#include "Landschafttools.h"
#include "fliegen_Start.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "moveobjekte.h"

namespace {

// Every angle constant below is degrees divided by 57.3, not an exact multiple of pi.
constexpr float kGradProRad = 57.3f;
constexpr float kViertel = 1.5706806f;        // 90 / 57.3
constexpr float kHalb = 3.141361f;            // 180 / 57.3
constexpr float kQuerrate = 0.5235602f;       // rad/s, 30 / 57.3
constexpr float kNickrate = 20.0f / 57.3f;    // rad/s
constexpr float kBodendrehrate = 15.0f / 57.3f;  // rad/s
constexpr float kBodenFangwinkel = 0.08726f;  // 5 / 57.3
// Below this speed an object does not turn in flight: the turn radius v^2 / (g tan bank) is 0.
constexpr float kMindestKurvenfahrt = 1.0f;
// Route points and tow legs keep this far inside the landscape (m).
constexpr float kRandabstand = 500.0f;

struct V2 {
  float x, y;
};
// Unit step along a compass heading. u(0) = (0, −1) points north because y points south, and
// u(1.5706806) ≈ (1, 0) points east.
V2 u(float a) { return {std::sin(a), -std::cos(a)}; }

float g(float x, float y) { return GelaendeHoehe(x, y); }
float fps() { return Framerate; }
// Peilung's result is scaled by 1/57.3 into the rad that headings use.
float peilung(float x1, float y1, float x2, float y2) { return Peilung(x1, y1, x2, y2) / kGradProRad; }
int32_t rundeBilder(float s) { return static_cast<int32_t>(std::lround(s)); }

// Keeps a point inside the landscape (when one is loaded).
void imGelaende(float& x, float& y) {
  const BereichTyp& b = Landschaftsgrenzen;
  // A landscape 1000 m or less across in either axis, including zero bounds, leaves the point as
  // it is. Otherwise the point is clamped 500 m inside each edge.
  if (b.xmax - b.xmin <= 2 * kRandabstand || b.ymax - b.ymin <= 2 * kRandabstand) return;
  x = std::clamp(x, b.xmin + kRandabstand, b.xmax - kRandabstand);
  y = std::clamp(y, b.ymin + kRandabstand, b.ymax - kRandabstand);
}

void setze(RoutenpunktTyp& r, float x, float y, float z, int32_t fahrt, int32_t steig, int16_t modus,
           float roll = 0.0f) {
  imGelaende(x, y);
  // The whole point is reset first, so Kurs, Punktfahrt, Passierzeit and the other fields not set
  // below become zero.
  r = RoutenpunktTyp{};
  r.X = x;
  r.Y = y;
  r.Z = z;
  r.Fahrtstufe = fahrt;
  r.Steigstufe = steig;
  r.Modus = modus;
  r.Rollwinkel = roll;
}

// Position P + a u(h1) + b u(h2).
V2 versetzt(const Punkt3D& P, float a, float h1, float b = 0.0f, float h2 = 0.0f) {
  const V2 e1 = u(h1), e2 = u(h2);
  return {P.x + a * e1.x + b * e2.x, P.y + a * e1.y + b * e2.y};
}

bool gueltigeDefinition(int32_t k) { return k >= 0 && k < AnzahlKumpelDefinitionen; }

int32_t definitionVon(const FlugplatzTyp& a, int32_t slot) {
  return slot == 0 ? a.Schlepptyp : a.Seglertypen[slot];
}

float stufenwert(int32_t stufe, int32_t definition, int spalte, float null) {
  if (stufe == 0) return null;
  if (stufe >= 1 && stufe <= 3 && gueltigeDefinition(definition))
    return KumpelDefinitionen[definition].Polarpunkte[stufe - 1][spalte];
  return 0.0f;
}

const RoutenpunktTyp& punkt(const FlugplatzTyp& a, int32_t slot, int32_t p) {
  return slot == 0 ? a.Schlepproute[p] : a.Seglerroute[p];
}

// Routes are cyclic: the point after n−1 is 0, and the one before 0 is n−1.
int32_t naechster(int32_t p, int32_t n) { return p < n - 1 ? p + 1 : 0; }
int32_t voriger(int32_t p, int32_t n) { return p > 0 ? p - 1 : n - 1; }

float modellBasisversatz(int32_t modell, int32_t flugzeugModell) {
  if (flugzeugModell != 0) {
    return modell >= 0 && modell < kFlugzeugModelleMax ? FlugzeugModelle[modell].Basisversatz : 0.0f;
  }
  return modell >= 0 && modell < kObjektModelleMax ? ObjektModelle[modell].Basisversatz : 0.0f;
}

// Animation start: a random real frame of an animated model.
void starteAnimation(FlugplatzObjektTyp& o) {
  int32_t bilder = 0, dauer = 0;
  if (o.Flugzeugmodell != 0) {
    if (o.Modell >= 0 && o.Modell < kFlugzeugModelleMax) {
      bilder = FlugzeugModelle[o.Modell].Animationsbilder;
      dauer = FlugzeugModelle[o.Modell].Animationsdauer;
    }
  } else if (o.Modell >= 0 && o.Modell < kObjektModelleMax) {
    bilder = ObjektModelle[o.Modell].Animationsbilder;
    dauer = ObjektModelle[o.Modell].Animationsdauer;
  }
  // Models with fewer than two frames keep their animation state. Otherwise the phase becomes a
  // negative value from Random(bilder), and the next step falls one frame's time later. Example:
  // dauer 1000 ms, 10 frames and 50 fps give 100 ms · 50 / 1000 = 5 calls.
  if (bilder <= 1) return;
  o.Animation.Animationsphase = -(Random(bilder) + 1);
  o.Animation.NaechsterAnimationsschritt =
      Aufrufzaehler + rundeBilder(static_cast<float>(dauer) / bilder * Framerate / 1000.0f);
}

void uebernimmDefinition(FlugplatzObjektTyp& o, const KumpelDefinition& d) {
  o.Modell = d.Modell;
  o.Zeichenweite = d.Zeichenweite;
  o.Ueberlagerungsweite = d.Ueberlagerungsweite;
  o.Flugzeugmodell = d.IstFlugzeug;
  o.Hoehenversatz = modellBasisversatz(o.Modell, o.Flugzeugmodell);
}

float abstand(const FlugplatzObjektTyp& o, const RoutenpunktTyp& P) { return Entfernung2D(o.X, o.Y, P.X, P.Y); }

void aufDenBoden(FlugplatzObjektTyp& o) { o.Z = g(o.X, o.Y) + o.Hoehenversatz; }
// With z down, min only lifts an object that sank below ground plus base offset; it never pulls
// one down.
void nichtUnterDenBoden(FlugplatzObjektTyp& o) { o.Z = std::min(o.Z, g(o.X, o.Y) + o.Hoehenversatz); }

void augenabstand(FlugplatzObjektTyp& o, int32_t alle) {
  // The eye distance is refreshed only on every alle-th frame, and drawing uses the older value in
  // between.
  if (Bildzaehler % alle == 0) o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
}

// The speed after one step of a leg on which it goes from vs to vt over the rest of the leg.
float aufLeg(float wert, float vs, float vt, float schritte) {
  // Example: vs 20, vt 25 and 100 sub-steps left add 0.05 m/s per step. With under one step left,
  // the target value is taken at once.
  return schritte >= 1.0f ? wert + (vt - vs) / schritte : vt;
}

}  // namespace

// ---- Routes and start state -------------------------------------------------------------------

void BaueFlugplatzRouten() {
  // Every airfield gets glider points 0..29, and aerotow airfields also get tow points 0..16. With
  // z down, ground minus 100 means 100 m above the ground. s sets the circuit side: a quarter turn
  // right of the runway heading h, or left when Platzrundenseite is negative.
  for (int32_t i = 0; i < AnzahlFlugplaetze && i < kFlugplaetzeMax; ++i) {
    FlugplatzTyp& a = Flugplaetze[i];
    const float h = a.Bahnrichtung;
    const float s = a.Platzrundenseite < 0 ? -kViertel : kViertel;
    const float L = a.Startabstand;
    Punkt3D& A = a.Bahnpunkt1;
    Punkt3D& B = a.Bezugspunkt;
    Punkt3D& C = a.Schleppwartepunkt;
    Punkt3D& D = a.Bahnpunkt2;
    a.AnzahlSeglerpunkte = kSeglerpunkte;
    A.z = g(A.x, A.y);
    B.z = g(B.x, B.y);
    a.AnzahlSchlepppunkte = kSchlepppunkte;
    // The tow plane's wait point C lies 50 m down the runway from Bahnpunkt1.
    const V2 c = versetzt(A, 50, h);
    C = {c.x, c.y, g(c.x, c.y)};
    D.z = g(D.x, D.y);
    const float gB = B.z;

    RoutenpunktTyp* r = a.Seglerroute;
    auto P = [&](int32_t k, V2 q, float z, int32_t f, int32_t st, int16_t m, float roll = 0.0f) {
      setze(r[k], q.x, q.y, z, f, st, m, roll);
    };
    auto amBoden = [&](int32_t k, V2 q, int32_t f, int32_t st, int16_t m, float roll = 0.0f) {
      imGelaende(q.x, q.y);
      P(k, q, g(q.x, q.y), f, st, m, roll);
    };
    // Winch launch: a 5 s wait at A, a ground roll to 30 m, then a climb to point 3 at L−70 m,
    // 0.5·L−5 m up. Reaching point 3 releases the cable, and point 4 lies at half L above point
    // 1's ground, e.g. 500 m for L = 1000. Point 5 is the first thermal search.
    if (a.Startart == 1) {
      P(0, {A.x, A.y}, A.z, 5, 0, kModusWarten, 0.066401064f);
      amBoden(1, versetzt(A, 30, h), 1, 1, kModusFlug);
      const float g1 = r[1].Z;
      P(2, versetzt(A, 60, h), g1 - 10, 1, 1, kModusFlug);
      P(3, versetzt(A, L - 70, h), g1 - 0.5f * L + 5, 1, 1, kModusFlug);
      P(4, versetzt(A, L - 20, h), g1 - 0.5f * L, 1, 1, kModusFlug);
      P(5, versetzt(A, L + 50, h), g1 - 0.5f * L + 5, 2, 2, kModusKreisen);
      P(6, versetzt(A, 800, h, 600, h + s), gB - 160, 2, 2, kModusAbgleiten);
      P(7, versetzt(A, 440, h, 400, h + s), gB - 150, 1, 1, kModusFlug);
    } else {
      // Aerotow: a take-off run to 150 m, then the tow climbs over about 5 km to 605 m above point
      // 1's ground. Point 6 is the first thermal search and point 7 the glide back toward the
      // circuit.
      P(0, {A.x, A.y}, A.z, 5, 0, kModusWarten, 0.08726004f);
      amBoden(1, versetzt(A, 150, h), 2, 2, kModusFlug);
      const float g1 = r[1].Z;
      const V2 q2 = versetzt(A, 180, h);
      P(2, q2, g(q2.x, q2.y) - 1, 2, 2, kModusFlug);
      P(3, versetzt(A, 1000, h), g1 - 100 + 5, 1, 1, kModusFlug);
      P(4, versetzt(A, 2500, h), g1 - 300, 1, 1, kModusFlug);
      P(5, versetzt(A, 5050, h), g1 - 605, 1, 1, kModusFlug);
      P(6, versetzt(A, 800, h, 600, h + s), gB - 160, 2, 2, kModusKreisen);
      P(7, versetzt(A, 440, h, 400, h + s), gB - 150, 2, 2, kModusAbgleiten);
    }
    // Shared tail of both routes. Points 8..13 fly the circuit on its side, 14 is the touchdown at
    // Bezugspunkt B, 15 the rollout 130 m past it and 16 a 5 s stop. Points 17 and 18 push the
    // glider halfway back toward A. Points 19..28 form a queue of five push/wait pairs 51..11 m
    // behind A, and 29 is the start point A, which wraps to 0.
    P(8, versetzt(A, 600, h + s), gB - 160, 1, 1, kModusFlug);
    P(9, versetzt(A, -900, h, 600, h + s), gB - 120, 1, 1, kModusFlug);
    P(10, versetzt(A, -1050, h, 450, h + s), gB - 110, 1, 1, kModusFlug);
    P(11, versetzt(B, -1050, h, 150, h + s), gB - 100, 1, 1, kModusFlug);
    P(12, versetzt(B, -900, h), gB - 90, 1, 1, kModusFlug);
    P(13, versetzt(B, -100, h), gB - 15, 1, 1, kModusFlug);
    P(14, {B.x, B.y}, gB, 1, 1, kModusFlug);
    const float bBA = peilung(B.x, B.y, A.x, A.y);
    const float AB = Entfernung2D(A.x, A.y, B.x, B.y);
    amBoden(15, versetzt(B, 130, h), 0, 0, kModusFlug);
    amBoden(16, versetzt(B, 130, h), 5, 0, kModusWarten, 0.08726004f);
    amBoden(17, versetzt(B, 130, h, AB / 2, bBA), 0, 0, kModusSchieben);
    amBoden(18, versetzt(B, -52, h, AB / 2, bBA), 0, 0, kModusSchieben);
    for (int32_t k = 0; k < 5; ++k) {
      const float hinter = -51.0f + 10.0f * static_cast<float>(k);
      amBoden(19 + 2 * k, versetzt(A, hinter, h), 0, 0, kModusSchieben);
      amBoden(20 + 2 * k, versetzt(A, hinter, h), 5, 0, kModusWarten, 0.1745201f);
    }
    amBoden(29, {A.x, A.y}, 0, 0, kModusSchieben);
    r[8].Kurs = r[9].Kurs = h + kHalb;
    r[10].Kurs = r[11].Kurs = h + s + kHalb;
    r[12].Kurs = r[13].Kurs = r[14].Kurs = h;

    if (a.Startart != 2) continue;
    RoutenpunktTyp* t = a.Schlepproute;
    auto T = [&](int32_t k, V2 q, float z, int32_t f, int32_t st, int16_t m) { setze(t[k], q.x, q.y, z, f, st, m); };
    auto tBoden = [&](int32_t k, V2 q, int32_t f, int32_t st, int16_t m) {
      imGelaende(q.x, q.y);
      T(k, q, g(q.x, q.y), f, st, m);
    };
    const float gD = D.z;
    const float bDA = peilung(D.x, D.y, A.x, A.y);
    const float CD = Entfernung2D(C.x, C.y, D.x, D.y);
    // Tow route: a 10 s wait at C, take-off and climb over points 1..4, then 5..10 lead round to
    // the landing at Bahnpunkt2 D. Point 11 is the rollout 200 m past D, 12..15 taxi back to C,
    // and 16 is a 1 s stop. Points 5 and 6 are rewritten at each launch and release.
    T(0, {C.x, C.y}, C.z, 10, 0, kModusWarten);
    tBoden(1, versetzt(C, 150, h), 2, 2, kModusFlug);
    const float g1 = t[1].Z;
    T(2, versetzt(C, 880, h), g1 - 100, 2, 2, kModusFlug);
    T(3, versetzt(C, 440, h, 500, h + s), g1 - 200, 2, 2, kModusFlug);
    T(4, versetzt(C, 500, h + s), gD - 190, 3, 3, kModusFlug);
    T(5, versetzt(C, -1300, h, 500, h + s), gD - 170, 2, 2, kModusFlug);
    T(6, versetzt(C, -1400, h, 400, h + s), gD - 167, 2, 2, kModusFlug);
    T(7, versetzt(D, -1600, h), gD - 165, 2, 2, kModusFlug);
    T(8, versetzt(D, -1300, h), gD - 160, 2, 2, kModusFlug);
    T(9, versetzt(D, -100, h), gD - 15, 1, 1, kModusFlug);
    T(10, {D.x, D.y}, gD, 1, 1, kModusFlug);
    tBoden(11, versetzt(D, 200, h), 0, 0, kModusFlug);
    tBoden(12, versetzt(D, 140, h, 0.7f * CD, bDA), 0, 0, kModusSchieben);
    tBoden(13, versetzt(C, -12, h, 0.15f * CD, bDA), 0, 0, kModusSchieben);
    tBoden(14, versetzt(C, -14, h, 0.08f * CD, bDA), 0, 0, kModusSchieben);
    tBoden(15, versetzt(C, -0.4f, h), 0, 0, kModusSchieben);
    tBoden(16, versetzt(C, -0.3f, h), 1, 0, kModusWarten);
  }
}

// Example: Fahrtstufe 2 on a glider point returns Polarpunkte[1][0] of that glider's definition.
float FlugplatzObjektFahrt(int32_t platz, int32_t slot, int32_t p) {
  if (!validAirfield(platz) || slot < 0 || slot >= kFlugplatzObjekteMax) return 0.0f;
  const FlugplatzTyp& a = Flugplaetze[platz];
  // The bound is the route array's size, not the number of points built.
  if (p < 0 || p >= (slot == 0 ? kSchlepprouteMax : kSeglerrouteMax)) return 0.0f;
  return stufenwert(punkt(a, slot, p).Fahrtstufe, definitionVon(a, slot), 0, 0.5f);
}

float FlugplatzObjektSteigen(int32_t platz, int32_t slot, int32_t p) {
  if (!validAirfield(platz) || slot < 0 || slot >= kFlugplatzObjekteMax) return 0.0f;
  const FlugplatzTyp& a = Flugplaetze[platz];
  if (p < 0 || p >= (slot == 0 ? kSchlepprouteMax : kSeglerrouteMax)) return 0.0f;
  return stufenwert(punkt(a, slot, p).Steigstufe, definitionVon(a, slot), 1, 0.0f);
}

bool SchleppflugzeugFrei(int32_t platz) {
  // False only while the own glider is on aerotow at this airfield and not yet released; during
  // that time the airfield's tow plane is taken.
  return !(FSchlepp == 1 && Ausgeklinkt == 0 && platz == Schleppflugplatz);
}

void InitBewegteObjekte() {
  InitFlugplatzObjekte();
  InitVerkehrsobjekte();
}

void InitFlugplatzObjekte() {
  // Start points of glider slots 1..7; later slots start at point 0.
  static constexpr int32_t kStartpunkte[8] = {0, 26, 22, 6, 9, 5, 4, 18};
  // Slot 1 starts at queue point 26, slot 3 at point 6 in the air, and slot 6 at point 4 on the
  // tow.
  for (int32_t i = 0; i < AnzahlFlugplaetze && i < kFlugplaetzeMax; ++i) {
    FlugplatzTyp& a = Flugplaetze[i];
    FlugplatzObjektTyp* objekte = FlugplatzObjekte[i];
    // An excess of gliders is cut to kSeglerMax. Then the first glider with an unknown type and
    // every glider after it are dropped, so each slot 1..Seglerzahl has a valid definition for the
    // lookup further down.
    if (a.Seglerzahl > kSeglerMax) {
      kx::sim::warn("airfield " + std::to_string(i) + ": " + std::to_string(a.Seglerzahl) + " gliders, " +
                    std::to_string(kSeglerMax) + " kept");
      a.Seglerzahl = kSeglerMax;
    }
    for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
      if (!gueltigeDefinition(a.Seglertypen[j])) {
        kx::sim::warn("airfield " + std::to_string(i) + ": glider " + std::to_string(j) + " has the unknown type " +
                      std::to_string(a.Seglertypen[j]) + "; the airfield keeps " + std::to_string(j - 1) + " gliders");
        a.Seglerzahl = j - 1;
        break;
      }
    }
    // The launch flags start clear. The tow-plane branch may set Unterwegs, and a glider starting
    // on tow clears it again.
    a.WindeBelegt = 0;
    a.SchleppflugzeugUnterwegs = 0;
    a.SchleppflugzeugBereit = 0;

    FlugplatzObjektTyp& o = objekte[0];
    o.Schleppling = kKeinSchleppling;
    o.SeilendeFaellt = 0;
    if (a.Startart == 2) {
      if (gueltigeDefinition(a.Schlepptyp)) {
        const KumpelDefinition& d = KumpelDefinitionen[a.Schlepptyp];
        uebernimmDefinition(o, d);
        o.Standnickwinkel = d.Punktefaktor;  // the tow plane's standing pitch, rad
        for (int k = 0; k < 3; ++k) {
          o.Polarpunkte[k][0] = d.Polarpunkte[k][0];
          o.Polarpunkte[k][1] = d.Polarpunkte[k][1];
        }
      }
      // Tow planes of other airfields start taxiing back toward index 13, clamped to the built
      // route. The own airfield's tow plane keeps its current Routenpunkt.
      if (i != EigenerFlugplatz) o.Routenpunkt = 13;  // taxiing back
      const int32_t n = a.AnzahlSchlepppunkte;
      int32_t p = std::clamp<int32_t>(o.Routenpunkt, 0, n - 1);
      const bool eigenerSchlepp = FSchlepp == 1 && i == AktuellerFlugplatz;
      // For the own aerotow, SchleppflugzeugUnterwegs stays 0, so the dispatcher leaves this tow
      // plane off its route. Its bank follows the ground only when Schleppflugplatz is this
      // airfield too.
      if (eigenerSchlepp) {
        // Placed in front of the own glider by the start scenario.
        o.Querneigung = FSchlepp == 1 && Schleppflugplatz == i ? Bodenquerneigung(o.X, o.Y, o.Kurs) : 0.0f;
        o.Z = g(o.X, o.Y) + o.Hoehenversatz;
        o.Nickwinkel = o.Standnickwinkel;
      } else {
        const RoutenpunktTyp& P = a.Schlepproute[p];
        const RoutenpunktTyp& Q = a.Schlepproute[naechster(p, n)];
        o.X = P.X;
        o.Y = P.Y;
        // Tow points 2..10 are airborne, so the model's base offset is added only on ground
        // points.
        o.Z = P.Z + ((p >= 2 && p <= 10) ? 0.0f : o.Hoehenversatz);
        o.Kurs = peilung(P.X, P.Y, Q.X, Q.Y);
        o.Querneigung = 0.0f;
        o.Fahrt = FlugplatzObjektFahrt(i, 0, p);
        o.Steigen = FlugplatzObjektSteigen(i, 0, p);
        // Free tow planes move on their own route until they wait for the next glider.
        a.SchleppflugzeugUnterwegs = 1;
      }
      o.AbstandAuge = Entfernung2D(o.X, o.Y, FlugzeugX, FlugzeugY);
      o.AbstandZiel = abstand(o, a.Schlepproute[p]);
      o.MaxQuerneigung = 1.0471205f;
      o.Wartezaehler = 0;
      // The object stands at p and heads for the point after it.
      o.Routenpunkt = static_cast<int16_t>(naechster(p, n));
    } else {
      // The cable end only takes a model here; it stays in place until a winch release sets it
      // falling.
      if (gueltigeDefinition(a.SeilendeDefinition)) uebernimmDefinition(o, KumpelDefinitionen[a.SeilendeDefinition]);
      o.Kurs = o.Querneigung = o.Nickwinkel = 0.0f;
      o.AbstandAuge = Entfernung2D(o.X, o.Y, FlugzeugX, FlugzeugY);
    }
    starteAnimation(o);

    const int32_t n = a.AnzahlSeglerpunkte;
    for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
      FlugplatzObjektTyp& s = objekte[j];
      // Slots beyond 7 start at point 0 and head for 1. As with the tow plane, airborne starts on
      // points 2..14 skip the base offset.
      const int32_t p = j < 8 ? kStartpunkte[j] : 0;
      // Seglertypen was validated above, so this index is in range.
      const KumpelDefinition& d = KumpelDefinitionen[a.Seglertypen[j]];
      uebernimmDefinition(s, d);
      for (int k = 0; k < 3; ++k) {
        s.Polarpunkte[k][0] = d.Polarpunkte[k][0];
        s.Polarpunkte[k][1] = d.Polarpunkte[k][1];
      }
      // The definition's standing pitch is in degrees. The tow plane's Punktefaktor above is taken
      // as rad without conversion.
      s.Standnickwinkel = d.Standnickwinkel / kGradProRad;
      const RoutenpunktTyp& P = a.Seglerroute[p];
      const RoutenpunktTyp& Q = a.Seglerroute[naechster(p, n)];
      s.X = P.X;
      s.Y = P.Y;
      s.Z = P.Z + ((p >= 2 && p <= 14) ? 0.0f : s.Hoehenversatz);
      s.Kurs = peilung(P.X, P.Y, Q.X, Q.Y);
      s.Querneigung = s.Nickwinkel = 0.0f;
      s.Fahrt = FlugplatzObjektFahrt(i, j, p);
      s.Steigen = FlugplatzObjektSteigen(i, j, p);
      s.Wartezaehler = 0;
      s.AbstandAuge = Entfernung2D(s.X, s.Y, FlugzeugX, FlugzeugY);
      s.AbstandZiel = abstand(s, Q);
      s.Thermik = kKeineThermik;
      s.Suchrichtung = kKeineSuchrichtung;
      s.Verlassenshoehe = 0.0f;
      s.MaxQuerneigung = 1.1343805f;
      s.SeilendeFaellt = 0;
      s.Schleppling = kKeinSchleppling;
      s.Routenpunkt = static_cast<int16_t>(naechster(p, n));
      starteAnimation(s);
      // A glider that starts on tow has the airfield's tow plane, unless the own glider has it.
      if (a.Startart == 2 && s.Routenpunkt >= 1 && s.Routenpunkt <= 5 && o.Schleppling == kKeinSchleppling &&
          SchleppflugzeugFrei(i) && !(FSchlepp == 1 && i == AktuellerFlugplatz)) {
        // Only the first glider whose target lies on the tow leg 1..5 gets the tow plane; for
        // example, slot 6 starts at point 4 heading for 5. The tow plane then leaves its route
        // (Unterwegs 0), and bewegeFlugplatz places it ahead of that glider.
        o.Schleppling = static_cast<int16_t>(j);
        a.SchleppflugzeugUnterwegs = 0;
        a.SchleppflugzeugBereit = 0;
      }
    }
  }
}

// ---- Shared models ------------------------------------------------------------------------------

void Kurvenflug(FlugplatzObjektTyp& o, float t, float v) {
  // The bank aims at the heading error itself, rad for rad, capped at MaxQuerneigung, and moves at
  // most 30°/s per sub-step. Kurs then turns by arc length over the radius r = v²/(g·tan bank),
  // and a negative bank gives a negative r, a left turn. Example: v 25 m/s and bank 0.5 rad give r
  // ≈ 25²/(9.81·0.546) ≈ 117 m. At 50 fps the 0.5 m step then turns Kurs by about 0.0043 rad.
  const float q = WinkelDifferenz(o.Kurs, t);
  const float schritt = kQuerrate / fps();
  if (o.Querneigung < q) {
    o.Querneigung = o.Querneigung >= o.MaxQuerneigung ? o.MaxQuerneigung : std::min(q, o.Querneigung + schritt);
  } else if (q < o.Querneigung) {
    o.Querneigung = o.Querneigung <= -o.MaxQuerneigung ? -o.MaxQuerneigung : std::max(q, o.Querneigung - schritt);
  }
  // Below 0.02 rad of bank or 1 m/s the heading is held, which also keeps tan near 0 out of the
  // divisor.
  if (std::fabs(o.Querneigung) <= 0.02f || v < kMindestKurvenfahrt) return;
  const float r = v * v / (9.81f * std::tan(o.Querneigung));
  o.Kurs += (v / fps()) / r;
}

void Nickfuehrung(FlugplatzObjektTyp& o, const RoutenpunktTyp& P) {
  // An AbstandZiel of 0 is replaced by 0.02 m so the atan never divides by zero.
  const float ziel = o.AbstandZiel == 0.0f ? 0.02f : o.AbstandZiel;
  // With z down, an object below its point (larger Z) gets a positive, nose-up target pitch. The
  // pitch then moves 20°/s toward it, with a dead band of 0.02 rad.
  const float e = std::atan((o.Z - P.Z) / ziel);
  if (std::fabs(e - o.Nickwinkel) > 0.02f) o.Nickwinkel += (e > o.Nickwinkel ? 1.0f : -1.0f) * kNickrate / fps();
}

// Returns true while still turning at 15°/s. Within 5° it snaps to t and returns false, which the
// ground routines use as the signal to leave a wait.
bool Bodendrehung(FlugplatzObjektTyp& o, float t) {
  const float d = WinkelDifferenz(o.Kurs, t);
  if (std::fabs(d) <= kBodenFangwinkel) {
    o.Kurs = t;
    return false;
  }
  o.Kurs += (d > 0 ? 1.0f : -1.0f) * kBodendrehrate / fps();
  return true;
}

float Bodenquerneigung(float x, float y, float kurs) {
  // The ground z is sampled 3 m to either side. A 0.3 m difference gives atan(0.05) ≈ 0.05 rad.
  const V2 quer = u(kurs + kViertel);  // 3 m to the right and to the left of the heading
  const float rechts = g(x + 3 * quer.x, y + 3 * quer.y);
  const float links = g(x - 3 * quer.x, y - 3 * quer.y);
  return std::atan((links - rechts) / 6.0f);
}

// ---- Gliders ----------------------------------------------------------------------------------

void FliegeFlugplatzSegler(int32_t i, int32_t j, int32_t p) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][j];
  const int32_t n = a.AnzahlSeglerpunkte;
  const RoutenpunktTyp& P = a.Seglerroute[p];
  const float f = fps();
  // The capture radius is 13 sub-steps of travel above 10 m/s and 30 below; 26 m/s at 50 fps gives
  // 6.76 m.
  const float R = o.Fahrt > 10 ? o.Fahrt * 13 / f : o.Fahrt * 30 / f;
  // With z down, tief means less than 100 m above the ground; there a glide-down leg is flown as a
  // guided leg.
  const bool tief = P.Modus == kModusAbgleiten && o.Z - g(o.X, o.Y) > -100.0f;
  const bool gefuehrt = P.Modus == kModusFlug || tief;
  float v, w, t;
  if (gefuehrt) {
    // Speed and sink go linearly from the values at the leg's start to the point's over the rest of it.
    const float vt = FlugplatzObjektFahrt(i, j, p), vs = p == 1 ? 0.0f : o.Fahrt;
    // A glider heading for point 1 starts from rest, so the take-off roll accelerates from 0.
    const float wt = FlugplatzObjektSteigen(i, j, p), ws = p == 1 ? 0.0f : o.Steigen;
    const float mittel = (vs + vt) / 2;
    // Sub-steps left = remaining distance / mean speed · fps. A zero distance or speed gives 0,
    // and aufLeg then takes the target values.
    const float schritte = o.AbstandZiel > 0 && mittel > 0 ? o.AbstandZiel / mittel * f : 0.0f;
    v = std::max(0.0f, aufLeg(o.Fahrt, vs, vt, schritte));
    w = aufLeg(o.Steigen, ws, wt, schritte);
    t = peilung(o.X, o.Y, P.X, P.Y);
  } else {
    // Free glide-down takes speed and vertical rate straight from the point's codes. A random
    // search direction is drawn and kept until the point is reached.
    v = FlugplatzObjektFahrt(i, j, p);
    w = FlugplatzObjektSteigen(i, j, p);
    if (o.Suchrichtung == kKeineSuchrichtung) o.Suchrichtung = static_cast<float>(Random(360)) / kGradProRad;
    const float b = peilung(o.X, o.Y, P.X, P.Y);
    // q is P shifted by one second of airspeed along the bearing, minus one second of wind. The
    // reserve is the height above P minus the height the glide to q costs at glide ratio v/w; with
    // z down, a positive Steigen is sink. With more than 10 m to spare, the glider wanders toward
    // a point 10 km along its search direction; otherwise it heads straight for P.
    const float qx = P.X + v * std::sin(b) - Windstaerke * std::sin(Windrichtung);
    const float qy = P.Y - v * std::cos(b) - Windstaerke * std::cos(Windrichtung);
    // Height to spare for the glide to P.
    const float gleitzahl = v > 0 && w > 0 ? v / w : 0.0f;
    const float reserve =
        (P.Z - o.Z) - (gleitzahl > 0 ? Entfernung2D(o.X, o.Y, qx, qy) / gleitzahl : 0.0f);
    if (reserve > 10) {
      const V2 e = u(o.Suchrichtung);
      t = peilung(o.X, o.Y, P.X + 10000 * e.x, P.Y + 10000 * e.y);
    } else {
      t = b;
    }
  }
  float richtung = o.Kurs;
  // At 5 m/s or less (the take-off roll) it runs straight at P, wings level and nose at 5°,
  // without Kurvenflug.
  if (o.Fahrt <= 5) {
    o.Querneigung = 0.0f;
    o.Nickwinkel = 0.08726f;
    richtung = peilung(o.X, o.Y, P.X, P.Y);
  } else {
    Kurvenflug(o, t, v);
    if (gefuehrt) {
      Nickfuehrung(o, P);
    } else {
      o.Nickwinkel = 0.01745f;
    }
    richtung = o.Kurs;
  }
  // The horizontal step comes from airspeed and pitch. Glide-down legs also drift by the wind
  // offset.
  const float s = std::cos(o.Nickwinkel) * v / f;
  o.X += s * std::sin(richtung);
  o.Y -= s * std::cos(richtung);
  if (P.Modus == kModusAbgleiten) {
    o.X += WindversatzX;
    o.Y += WindversatzY;
  }
  // Guided legs climb or descend only through pitch, where positive pitch lowers z. Free glides
  // sink by w.
  if (gefuehrt) {
    if (o.Fahrt > 5) o.Z -= std::sin(o.Nickwinkel) * v / f;
  } else {
    o.Z += w / f;
  }

  if (Entfernung2D(o.X, o.Y, P.X, P.Y) < R) {
    const int32_t neu = naechster(p, n);
    o.Routenpunkt = static_cast<int16_t>(neu);
    o.Suchrichtung = kKeineSuchrichtung;
    FlugplatzObjektTyp& null = FlugplatzObjekte[i][0];
    // Reaching point 3 of a winch launch (next target 4) releases the cable. The end appears 10 m
    // below the glider, and SeilendeDrift carries it to Startpunkt in 20·fps sub-steps, about 20
    // s.
    if (a.Startart == 1 && neu == 4 && a.WindeBelegt == 1) {
      // Released from the winch: the cable end sinks back to the winch in about 20 s.
      null.X = o.X;
      null.Y = o.Y;
      null.Z = o.Z + 10;
      null.SeilendeFaellt = 1;
      null.Kurs = a.Bahnrichtung + kViertel;
      null.Querneigung = 0.0f;
      const float weg = Entfernung2D(a.Startpunkt.x, a.Startpunkt.y, o.X, o.Y);
      null.Nickwinkel = std::atan2(a.Startpunkt.z - o.Z, weg) - kViertel;
      null.AbstandAuge = EntfernungZumAuge3D(null.X, null.Y, null.Z);
      SeilendeDrift = {(a.Startpunkt.x - o.X) / 20 / f, (a.Startpunkt.y - o.Y) / 20 / f,
                       (a.Startpunkt.z - o.Z) / 20 / f};
    } else if (a.Startart == 2 && neu == 6 && null.Schleppling == j) {
      // Released from the tow: the tow plane turns away and flies its way back.
      null.Routenpunkt = 6;
      null.Schleppling = kKeinSchleppling;
      a.SchleppflugzeugUnterwegs = 1;
      a.SchleppflugzeugBereit = 0;
      // On reaching point 5 with this glider in tow, tow point 6 is rewritten 300 m from the tow
      // plane toward tow point 4 and 100 m lower. The tow plane, under way again, flies on from
      // there.
      const RoutenpunktTyp& vier = a.Schlepproute[4];
      const V2 e = u(peilung(null.X, null.Y, vier.X, vier.Y));
      setze(a.Schlepproute[6], null.X + 300 * e.x, null.Y + 300 * e.y, null.Z + 100, 3, 3, kModusFlug);
    }
  }
  nichtUnterDenBoden(o);
  o.Fahrt = v;
  o.Steigen = w;
  // If a point was reached, AbstandZiel now measures to the new target, so the next leg's speed
  // profile starts from the full distance.
  o.AbstandZiel = abstand(o, a.Seglerroute[o.Routenpunkt]);
  augenabstand(o, 8);
}

void RolleFlugplatzSegler(int32_t i, int32_t j, int32_t p) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][j];
  const int32_t n = a.AnzahlSeglerpunkte;
  const RoutenpunktTyp* route = a.Seglerroute;
  const RoutenpunktTyp& P = route[p];
  const float f = fps();
  if (P.Modus == kModusWarten) {
    // The wait lasts Fahrtstufe seconds at points below 18, i.e. 5 s at 0 and at 16. At the queue
    // points 20..28 it is one sub-step, since there the glider only waits for the place ahead.
    if (o.Wartezaehler == 0) o.Wartezaehler = p < 18 ? rundeBilder(static_cast<float>(P.Fahrtstufe) * f) : 1;
    o.Wartezaehler -= 1;
    if (o.Wartezaehler < 1) {
      bool blockiert = false;
      // Queue rule: a glider waiting at p may move only while no glider heads for p+1 or p+2, the
      // next push/wait pair. At the last wait point n−2 the check is n−1 and 0. Every glider is
      // scanned, but its own target is p, so it never blocks itself.
      if (p > 18) {
        // First in the queue while the own glider waits for its launch here.
        if (p == n - 2 && SimulationLaeuft == 0 && (FSchlepp == 1 || Windenstart == 1) && i == AktuellerFlugplatz)
          blockiert = true;
        // The place ahead is taken.
        for (int32_t k = 1; k <= a.Seglerzahl && !blockiert; ++k) {
          const int32_t rk = FlugplatzObjekte[i][k].Routenpunkt;
          if (p <= n - 3 && (rk == p + 1 || rk == p + 2)) blockiert = true;
          if (p == n - 2 && (rk == p + 1 || rk == 0)) blockiert = true;
        }
        // A blocked glider retries after Random(15) seconds' worth of sub-steps.
        if (blockiert) o.Wartezaehler = rundeBilder(static_cast<float>(Random(15)) * f);
      }
      if (!blockiert) {
        const RoutenpunktTyp& Q = route[naechster(p, n)];
        // Still turning toward the next leg, so it retries on the next sub-step.
        if (Bodendrehung(o, peilung(P.X, P.Y, Q.X, Q.Y))) {
          blockiert = true;
          o.Wartezaehler = 1;
        }
      }
      if (!blockiert) {
        o.Wartezaehler = 0;
        // Only the start point 0 needs a launch. An aerotow takes the ready, free tow plane. A
        // winch launch waits for WindeBelegt 0; until then the counter stays 0 and reloads 5 s, so
        // it retries every 5 s.
        if (p == 0 && o.Routenpunkt == 0) {
          if (a.Startart == 2) {
            FlugplatzObjektTyp& schlepper = FlugplatzObjekte[i][0];
            if (a.SchleppflugzeugBereit == 1 && SchleppflugzeugFrei(i)) {
              o.Routenpunkt = 1;
              // The tow plane's target becomes 6 and its Schleppling this glider. While it tows,
              // its route is idle and bewegeFlugplatz places it ahead of the glider.
              schlepper.Routenpunkt = 6;
              schlepper.Schleppling = static_cast<int16_t>(j);
              a.SchleppflugzeugBereit = 0;
              RoutenpunktTyp* r = a.Seglerroute;
              // Each launch gets a fresh tow: point 4 moves 2000 m from 3, and point 5 moves 2000
              // m from 4, each in a random direction, to 230 m and 500 m above their ground. Tow
              // point 5 then copies glider point 5.
              const V2 e4 = u(static_cast<float>(Random(360)) / kGradProRad);
              setze(r[4], r[3].X + 2000 * e4.x, r[3].Y + 2000 * e4.y, 0.0f, 1, 1, kModusFlug);
              r[4].Z = g(r[4].X, r[4].Y) - 230;
              const V2 e5 = u(static_cast<float>(Random(360)) / kGradProRad);
              setze(r[5], r[4].X + 2000 * e5.x, r[4].Y + 2000 * e5.y, 0.0f, 1, 1, kModusFlug);
              r[5].Z = g(r[5].X, r[5].Y) - 500;
              a.Schlepproute[5] = r[5];
            } else {
              o.Wartezaehler = 1;
            }
          } else if (a.WindeBelegt == 0) {
            o.Routenpunkt = 1;
          }
        } else {
          o.Routenpunkt = static_cast<int16_t>(naechster(p, n));
        }
        o.AbstandZiel = abstand(o, route[o.Routenpunkt]);
      }
    }
    o.Fahrt = 0.0f;
    o.Steigen = 0.0f;
    o.Querneigung = route[o.Routenpunkt].Rollwinkel;
    o.Nickwinkel = o.Standnickwinkel;
  } else {
    float fahrt = 0.0f;
    // Within 0.1 m it halves the gap each sub-step and turns toward the next leg instead of moving
    // on.
    if (o.AbstandZiel <= 0.1f) {
      o.X += (P.X - o.X) / 2;
      o.Y += (P.Y - o.Y) / 2;
      const RoutenpunktTyp& Q = route[naechster(p, n)];
      Bodendrehung(o, peilung(P.X, P.Y, Q.X, Q.Y));
    } else {
      // Push speed is 1 m/s.
      fahrt = 1.0f;
      Bodendrehung(o, peilung(o.X, o.Y, P.X, P.Y));
      o.X += std::sin(o.Kurs) / f;
      o.Y -= std::cos(o.Kurs) / f;
    }
    const RoutenpunktTyp& Pv = route[voriger(p, n)];
    const float nn = abstand(o, P);
    // The point counts as reached within 0.1 m, or once passed: farther away than last step, yet
    // nearer to it than to the previous point.
    if (nn < 0.1f || (nn > o.AbstandZiel && nn < abstand(o, Pv))) {
      o.Routenpunkt = static_cast<int16_t>(naechster(p, n));
      // Arriving at point 0 or n−1 sets the runway heading.
      if (o.Routenpunkt == 0 || o.Routenpunkt == n - 1) o.Kurs = a.Bahnrichtung;
    }
    o.Querneigung = route[o.Routenpunkt].Rollwinkel;
    o.Nickwinkel = o.Standnickwinkel;
    o.Fahrt = fahrt;
    o.Steigen = 0.0f;
    // The distance to the point it heads for now: a point just reached must not pull it half way on.
    o.AbstandZiel = abstand(o, route[o.Routenpunkt]);
  }
  aufDenBoden(o);
  augenabstand(o, 16);
}

int32_t NaechsteThermik(int32_t i, int32_t j) {
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][j];
  o.Thermik = kKeineThermik;
  int32_t beste = kKeineThermik;
  float besterAbstand = 10000000.0f;
  for (int32_t t = 0; t < AnzahlThermiken && t < kThermikenMax; ++t) {
    const ThermikTyp& th = Thermiken[t];
    // With z down, only thermals whose Untergrenze lies at least 500 m below the glider and whose
    // Steigfront lies above it compete, within a 5 km square; the nearest wins.
    if (!(o.Z < th.Untergrenze - 500 && o.Z > th.Steigfront)) continue;
    if (std::fabs(th.X - o.X) >= 5000 || std::fabs(th.Y - o.Y) >= 5000) continue;
    const float d = Entfernung2D(o.X, o.Y, th.X, th.Y);
    if (d < besterAbstand) {
      besterAbstand = d;
      beste = t;
    }
  }
  // Circle the way the pilot circles in the same thermal.
  if (beste != kKeineThermik && beste == AktuelleThermik && Vertikalwind > 0 && std::fabs(Schraeglage) > 0.08726f)
    Thermiken[beste].Drehsinn = Schraeglage > 0 ? 1 : -1;
  return beste;
}

void KreiseFlugplatzSegler(int32_t i, int32_t j, int32_t p) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][j];
  const int32_t n = a.AnzahlSeglerpunkte;
  const float f = fps();
  // A thermal index beyond AnzahlThermiken is dropped first.
  if (o.Thermik != kKeineThermik && (o.Thermik < 0 || o.Thermik >= AnzahlThermiken)) o.Thermik = kKeineThermik;
  // With no thermal, or after sinking below its Untergrenze, the glider records an exit height 500
  // m above its current z and the route point to return to, then searches.
  if (o.Thermik == kKeineThermik || o.Z > Thermiken[o.Thermik].Untergrenze) {
    o.Verlassenshoehe = o.Z - 500;
    o.Rueckkehrpunkt = naechster(p, n);
    o.Thermik = NaechsteThermik(i, j);
  }
  float L = 0.0f;
  // Without a thermal, v and w keep their old values for this sub-step while the glider switches
  // back to its route.
  float v = o.Fahrt, w = o.Steigen;
  if (o.Thermik == kKeineThermik) {
    o.Routenpunkt = static_cast<int16_t>(o.Rueckkehrpunkt);
  } else {
    const ThermikTyp& T = Thermiken[o.Thermik];
    // The reach check uses polar point 1 and the same wind-corrected distance as the free glide.
    // No spare height to reach the return point sends the glider on at once.
    const float vg = o.Polarpunkte[1][0], wg = o.Polarpunkte[1][1];
    const RoutenpunktTyp& K = a.Seglerroute[o.Rueckkehrpunkt];
    const float b = peilung(o.X, o.Y, K.X, K.Y);
    const float qx = K.X + vg * std::sin(b) - Windstaerke * std::sin(Windrichtung);
    const float qy = K.Y - vg * std::cos(b) - Windstaerke * std::cos(Windrichtung);
    const float gleitzahl = vg > 0 && wg > 0 ? vg / wg : 0.0f;
    const float reserve = (K.Z - o.Z) - (gleitzahl > 0 ? Entfernung2D(o.X, o.Y, qx, qy) / gleitzahl : 0.0f);
    if (reserve <= 0) {
      o.Routenpunkt = static_cast<int16_t>(o.Rueckkehrpunkt);  // too low to reach the circuit: on at once
    } else {
      L = ThermikSteigen(o.Thermik, o.X, o.Y, o.Z, o.Z - GelaendeHoehe(o.X, o.Y));
      // In lift it moves toward polar point 0, in sink toward point 1. Speed changes by at most
      // 0.01 m/s per sub-step and sink by dv²/20 + 0.001.
      const int ziel = L > 0 ? 0 : 1;
      const float vt = o.Polarpunkte[ziel][0], wt = o.Polarpunkte[ziel][1];
      const float dv = std::fabs(v - vt) <= 0.01f ? vt - v : (vt > v ? 0.01f : -0.01f);
      v += dv;
      if (std::fabs(w - wt) <= 0.0005f) {
        w = wt;
      } else {
        w += (wt > w ? 1.0f : -1.0f) * (dv * dv / 20 + 0.001f);
      }
      const float zu = peilung(o.X, o.Y, T.X, T.Y);
      const int32_t typ = a.Seglertypen[j];
      // The circle radius is 70·v/22 m less the definition's Zugwert; v 22 with Zugwert 10 gives
      // 60 m. The glider aims at the point that far from the thermal centre, a quarter turn off
      // the bearing on the Drehsinn side.
      const float c = 70 * v / 22 - (gueltigeDefinition(typ) ? KumpelDefinitionen[typ].Zugwert : 0.0f);
      const V2 e = u(T.Drehsinn > 0 ? zu - kViertel : zu + kViertel);
      Kurvenflug(o, peilung(o.X, o.Y, T.X + c * e.x, T.Y + c * e.y), v);
    }
  }
  o.X += WindversatzX + std::sin(o.Kurs) * v / f;
  o.Y += WindversatzY - std::cos(o.Kurs) * v / f;
  // Sink grows as 1/cos(bank), and the lift is divided by 1.1 and lowers z. Example: w 0.8, bank
  // 0.5 rad and L 2 give (0.91 − 1.82)/f per sub-step, a climb of about 0.91 m/s.
  o.Z += (w / std::cos(o.Querneigung) - L / 1.1f) / f;
  o.Nickwinkel = 0.01745f;
  o.Fahrt = v;
  o.Steigen = w;
  if (o.Thermik != kKeineThermik) {
    const ThermikTyp& T = Thermiken[o.Thermik];
    // With z down, a weak thermal, or one climbed to within 50 m of its Obergrenze, is dropped.
    if (T.Schwach == 1 || o.Z < T.Obergrenze + 50) o.Thermik = kKeineThermik;
  }
  // The glider returns to its route when the thermal is gone, after climbing 500 m since the
  // search began, or below 130 m above the ground.
  if (o.Thermik == kKeineThermik || o.Z < o.Verlassenshoehe || o.Z > g(o.X, o.Y) - 130) {
    o.Routenpunkt = static_cast<int16_t>(o.Rueckkehrpunkt);
    o.AbstandZiel = abstand(o, a.Seglerroute[o.Routenpunkt]);
    o.Thermik = kKeineThermik;
    o.Suchrichtung = kKeineSuchrichtung;
  }
  nichtUnterDenBoden(o);
  augenabstand(o, 8);
}

// ---- Tow plane ----------------------------------------------------------------------------------

void FliegeSchleppflugzeug(int32_t i, int32_t p) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][0];
  const int32_t n = a.AnzahlSchlepppunkte;
  const RoutenpunktTyp& P = a.Schlepproute[p];
  const int32_t pv = voriger(p, n);
  const RoutenpunktTyp& Pv = a.Schlepproute[pv];
  const float f = fps();
  // The capture radius is 10 sub-steps of travel above 10 m/s and 30 below.
  const float R = o.Fahrt > 10 ? o.Fahrt * 10 / f : o.Fahrt * 30 / f;
  // Share of the leg flown: speed and sink go from the previous point's to this one's.
  const float vorher = abstand(o, Pv);
  const float summe = o.AbstandZiel + vorher;
  // Example: 300 m from the previous point with 100 m to go gives anteil 0.75, so speed is fv plus
  // 0.75 of the difference. Speed stays at least 0.02 m/s.
  const float anteil = summe > 0 ? vorher / summe : 1.0f;
  const float fv = FlugplatzObjektFahrt(i, 0, pv), sv = FlugplatzObjektSteigen(i, 0, pv);
  const float v = std::max(0.02f, fv + anteil * (FlugplatzObjektFahrt(i, 0, p) - fv));
  const float w = sv + anteil * (FlugplatzObjektSteigen(i, 0, p) - sv);
  float richtung;
  // Fahrt here is the global speed, not o.Fahrt. The plane holds its standing pitch at 0 m/s, 60 %
  // of it at 2 m/s, and is level at 5 m/s.
  if (o.Fahrt <= 5) {
    o.Querneigung = 0.0f;
    // Tail down at a standstill, level once the own glider rolls at 5 m/s.
    o.Nickwinkel = (5 - std::clamp(Fahrt, 0.0f, 5.0f)) * o.Standnickwinkel / 5;
    richtung = peilung(o.X, o.Y, P.X, P.Y);
  } else {
    Kurvenflug(o, peilung(o.X, o.Y, P.X, P.Y), v);
    Nickfuehrung(o, P);
    richtung = o.Kurs;
  }
  const float s = std::cos(o.Nickwinkel) * v / f;
  o.X += s * std::sin(richtung);
  o.Y -= s * std::cos(richtung);
  // Here z changes only through pitch; w is just kept in o.Steigen.
  if (o.Fahrt > 5) o.Z -= std::sin(o.Nickwinkel) * v / f;
  const float nn = abstand(o, P);
  // Reached within R, or once passed by the same rule as on the ground.
  if (nn < R || (nn > o.AbstandZiel && nn < abstand(o, Pv))) o.Routenpunkt = static_cast<int16_t>(naechster(p, n));
  nichtUnterDenBoden(o);
  o.Fahrt = v;
  o.Steigen = w;
  o.AbstandZiel = abstand(o, a.Schlepproute[o.Routenpunkt]);
  augenabstand(o, 8);
}

void RolleSchleppflugzeug(int32_t i, int32_t p) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][0];
  const int32_t n = a.AnzahlSchlepppunkte;
  const RoutenpunktTyp* route = a.Schlepproute;
  const RoutenpunktTyp& P = route[p];
  const float f = fps();
  if (P.Modus == kModusWarten) {
    // The wait lasts 10 s at point 0 and 1 s at point 16.
    if (o.Wartezaehler == 0) o.Wartezaehler = rundeBilder(static_cast<float>(P.Fahrtstufe) * f);
    o.Wartezaehler -= 1;
    if (o.Wartezaehler < 1) {
      const RoutenpunktTyp& Q = route[naechster(p, n)];
      if (Bodendrehung(o, peilung(P.X, P.Y, Q.X, Q.Y))) {
        o.Wartezaehler = 1;
      } else if (o.Routenpunkt == 0) {
        a.SchleppflugzeugUnterwegs = 0;
        a.SchleppflugzeugBereit = 1;
        o.Wartezaehler = 1;
      } else {
        o.Routenpunkt = static_cast<int16_t>(naechster(p, n));
        if (o.Routenpunkt == 0) o.Kurs = a.Bahnrichtung;
        o.AbstandZiel = abstand(o, route[o.Routenpunkt]);
      }
    }
    o.Fahrt = o.Steigen = 0.0f;
    o.Nickwinkel = o.Standnickwinkel;
  } else {
    const int32_t ziel = o.Routenpunkt;
    // Taxi speeds are 3 m/s toward 12 and 13, 0.5 m/s toward 14..16, and 1 m/s otherwise.
    const float fahrt = (ziel == 12 || ziel == 13) ? 3.0f : (ziel >= 14 && ziel <= 16) ? 0.5f : 1.0f;
    // Within 1 m it closes half the gap per sub-step and turns toward the next leg.
    if (o.AbstandZiel <= 1.0f) {
      o.X += (P.X - o.X) / 2;
      o.Y += (P.Y - o.Y) / 2;
      const RoutenpunktTyp& Q = route[naechster(p, n)];
      Bodendrehung(o, peilung(P.X, P.Y, Q.X, Q.Y));
    } else {
      Bodendrehung(o, peilung(o.X, o.Y, P.X, P.Y));
      o.X += std::sin(o.Kurs) * fahrt / f;
      o.Y -= std::cos(o.Kurs) * fahrt / f;
    }
    const float nn = abstand(o, P);
    if (nn < 0.1f || (nn > o.AbstandZiel && nn < abstand(o, route[voriger(p, n)]))) {
      o.Routenpunkt = static_cast<int16_t>(naechster(p, n));
      if (o.Routenpunkt == 0 || o.Routenpunkt == n - 1) o.Kurs = a.Bahnrichtung;
    }
    // Taxiing clears readiness.
    a.SchleppflugzeugBereit = 0;
    o.Nickwinkel = o.Standnickwinkel;
    o.Fahrt = fahrt;
    o.Steigen = 0.0f;
    o.AbstandZiel = abstand(o, route[o.Routenpunkt]);
    o.Wartezaehler = 0;
  }
  o.Querneigung = Bodenquerneigung(o.X, o.Y, o.Kurs);
  // Rolling jitter while the own glider moves.
  const float F = Fahrt;
  // Applies while the global Fahrt exceeds 0.1 m/s and this tow plane is below 10 m/s. The
  // amplitude scales with (10−F)/F: at 1 m/s pitch spans ±4.5° and roll ±6.75°, and at 5 m/s one
  // ninth of that. Pitch gets the jitter when Random(10) is 0, bank when Random(5) is 0.
  if (o.Fahrt < 10 && F > 0.1f) {
    SchleppNickzittern = (static_cast<float>(RandomReal()) - 0.5f) * 1.0f / kGradProRad * (10 - F) / F;
    SchleppRollzittern = (static_cast<float>(RandomReal()) - 0.5f) * 1.5f / kGradProRad * (10 - F) / F;
    if (Random(10) == 0) o.Nickwinkel += SchleppNickzittern;
    if (Random(5) == 0) o.Querneigung += SchleppRollzittern;
  }
  aufDenBoden(o);
  augenabstand(o, 16);
}
