/*
 * Moves the traffic objects (flyers, vehicles, drifting and terrain-following objects, parked ones
 * and competitors) along their routes and hands those within reach to a drawing callback.
 * InitVerkehrsobjekte prepares every object from its KumpelDefinition and its route. After that,
 * BewegeUndZeichneVerkehr calls BewegeVerkehrsobjekt Zeitfaktor times per frame, and that call
 * picks one motion routine from the Modus of the current route point. Each routine turns
 * per-second rates into per-frame steps through Framerate and moves Routenpunkt on when the point
 * is passed. It refreshes AbstandAuge only every few frames. Competitors occupy the last
 * AnzahlKonkurrenten slots, and BucheKonkurrent records their start and finish.
 */
#include "Flugverkehr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Aufwind.h"
#include "Cockpit.h"
#include "Konkurrenten.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Zeichnen.h"
#include "SoundU.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "fliegen_Kamera.h"
#include "moveobjekte.h"

VerkehrsobjektTyp Verkehrsobjekte[kVerkehrsobjekteMax];
int32_t AnzahlVerkehrsobjekte;

// Every object goes back to its default values and the count to zero.
void SetzeFlugverkehrZurueck() {
  std::fill(std::begin(Verkehrsobjekte), std::end(Verkehrsobjekte), VerkehrsobjektTyp{});
  AnzahlVerkehrsobjekte = 0;
}

namespace {

constexpr float kViertelkreis = 1.5706806f;  // 90 / 57.3
constexpr float kVollkreis = 6.283185f;
constexpr float kGrad = 57.3f;
// Marks Suchrichtung as holding no direction yet.
constexpr float kKeinWert = 9999.0f;
constexpr float kMaxQuerneigungVerkehr = 1.0471205f;  // 60 / 57.3
// The one-shot slot of the competitor messages' sound.
constexpr int32_t kBlipSlot = 6;

// All per-second rates in this file are divided by this to give the step of one frame.
float fps() { return Framerate; }

// b(P, Q): compass bearing in radians.
float peilung(float x1, float y1, float x2, float y2) { return Peilung(x1, y1, x2, y2) / kGrad; }

// Route indices wrap around: with 4 points vorher(0) is 3 and weiter(3) is 0.
int32_t vorher(const VerkehrsobjektTyp& o, int32_t p) { return p > 0 ? p - 1 : o.AnzahlRoutenpunkte - 1; }
int32_t weiter(const VerkehrsobjektTyp& o, int32_t p) { return p < o.AnzahlRoutenpunkte - 1 ? p + 1 : 0; }

// A random point other than p; a route of one point stays at p.
int32_t zufallspunkt(const VerkehrsobjektTyp& o, int32_t p) {
  // With two or more points it redraws until the drawn point differs from p.
  if (o.AnzahlRoutenpunkte < 2) return p;
  int32_t q = p;
  while (q == p) q = Random(o.AnzahlRoutenpunkte);
  return q;
}

float abstandZu(const VerkehrsobjektTyp& o, const RoutenpunktTyp& P) { return Entfernung2D(o.X, o.Y, P.X, P.Y); }

// Heading 0 moves north (y falls, since y points south); heading pi/2 moves east.
void schritt(VerkehrsobjektTyp& o, float s) {
  o.X += s * std::sin(o.Kurs);
  o.Y -= s * std::cos(o.Kurs);
}

// The turn model of the flying traffic: the bank follows the heading error at 40 degrees a second
// up to MaxQuerneigung; the heading turns on the radius of a coordinated turn, halved.
void kurve(VerkehrsobjektTyp& o, float ziel, float v) {
  // 0.6980803 is 40 / 57.3, the bank rate in rad per second; the bank moves towards the heading
  // error q without passing it. A negative bank gives a negative radius, so the heading falls.
  // Example: v = 30 m/s and bank 0.5 rad give r = 900 / (9.81 * 0.546) / 2, about 84 m; at 50 fps
  // the heading changes by 0.6 / 84, about 0.007 rad per frame.
  const float q = WinkelDifferenz(o.Kurs, ziel);
  const float rate = 0.6980803f / fps();
  if (o.Querneigung < q) {
    o.Querneigung = o.Querneigung >= o.MaxQuerneigung ? o.MaxQuerneigung : std::min(q, o.Querneigung + rate);
  } else if (q < o.Querneigung) {
    o.Querneigung = o.Querneigung <= -o.MaxQuerneigung ? -o.MaxQuerneigung : std::max(q, o.Querneigung - rate);
  }
  if (std::fabs(o.Querneigung) <= 0.02f || v <= 0) return;  // radius 10000000: straight on
  const float r = v * v / (9.81f * std::tan(o.Querneigung)) / 2;
  o.Kurs += (v / fps()) / r;
}

// The pitch model: towards the target at 20 degrees a second, with a dead band of 0.02 rad.
void nicke(VerkehrsobjektTyp& o, float ziel) {
  // Fixed steps of 20 / 57.3 rad per second; the dead band keeps the pitch from flipping around
  // the target.
  if (std::fabs(ziel - o.Nickwinkel) <= 0.02f) return;
  const float s = 20 / fps() / kGrad;
  o.Nickwinkel += ziel > o.Nickwinkel ? s : -s;
}

// The ground turn: snaps within 5 degrees, else 15 degrees a second; true while still turning.
bool bodendrehung(VerkehrsobjektTyp& o, float ziel) {
  const float d = WinkelDifferenz(o.Kurs, ziel);
  // 0.08726 rad is 5 degrees.
  if (std::fabs(d) <= 0.08726f) {
    o.Kurs = ziel;
    return false;
  }
  o.Kurs += (d > 0 ? 1 : -1) * 15 / fps() / kGrad;
  return true;
}

// Ground height plus the model's base offset, the height of a rolling or standing object.
float bodenZ(const VerkehrsobjektTyp& o) { return GelaendeHoehe(o.X, o.Y) + o.Hoehenversatz; }

void abstandAuge(VerkehrsobjektTyp& o, int32_t alle) {
  // Refreshes only every `alle`-th frame; each motion routine passes its own interval.
  if (Bildzaehler % alle == 0) o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
}

float polarSinken(const VerkehrsobjektTyp& o, float v) {
  // Quadratic polar: a v^2 + b v + c with the three coefficients.
  return o.Polarkoeffizienten[0] * v * v + o.Polarkoeffizienten[1] * v + o.Polarkoeffizienten[2];
}

void blip() { SpieleSound("blip.wav", kBlipSlot, 1, 50, 50, -1); }

// What the start-up takes from an object's model record.
struct ModellWerte {
  float versatz = 0;  // Basisversatz
  int32_t art = 0, bilder = 0, dauer = 0;
};

template <class M>
ModellWerte werteVon(const M& m) {
  // Works for both model tables, which share these field names.
  return {m.Basisversatz, m.Animationsart, m.Animationsbilder, m.Animationsdauer};
}

// A model number outside its table gives all zeros.
ModellWerte modellWerte(bool flugzeug, int32_t modell) {
  if (flugzeug) {
    return modell >= 0 && modell < AnzahlFlugzeugModelle ? werteVon(FlugzeugModelle[modell]) : ModellWerte{};
  }
  return modell >= 0 && modell < AnzahlObjektModelle ? werteVon(ObjektModelle[modell]) : ModellWerte{};
}

// The speed or vertical speed (column 0 or 1 of the polar points) a speed code selects.
float stufenwert(const VerkehrsobjektTyp& o, int32_t code, int32_t spalte) {
  // Code 0 gives 0.5 and codes 1 to 3 a row of Polarpunkte: code 2, column 0 is Polarpunkte[1][0].
  // Any other code gives 0.
  if (code == 0) return 0.5f;
  if (code >= 1 && code <= 3) return o.Polarpunkte[code - 1][spalte];
  return 0;
}

}  // namespace

// Competitors are the last AnzahlKonkurrenten objects: with 10 objects and 3 competitors they are
// 7, 8 and 9, and Konkurrentennummer(8) is 1.
bool IstKonkurrent(int32_t k) { return AnzahlKonkurrenten > 0 && k >= AnzahlVerkehrsobjekte - AnzahlKonkurrenten; }
int32_t Konkurrentennummer(int32_t k) { return k - (AnzahlVerkehrsobjekte - AnzahlKonkurrenten); }

// Called when route point p is passed: point 1 counts as the start and point number Aufgabentyp as
// the finish.
void BucheKonkurrent(int32_t k, int32_t p) {
  if (!IstKonkurrent(k)) return;
  const int32_t c = Konkurrentennummer(k);
  if (c < 0 || c >= kMaxKonkurrenten) return;
  KonkurrentTyp& kon = Konkurrenten[c];
  RoutenpunktTyp& P = Verkehrsobjekte[k].Route[p];
  if (p == 1) {
    if (KumpelInfo == 1) {
      std::string text = std::string(std::string_view(TxtAbflugVon)) + kon.Konkurrentenname;
      // The start message is cut to 53 characters.
      if (text.size() > 53) text.resize(53);
      ZeigeMeldung(1, 0, 0, 1, text);
      blip();
    }
    // The start resets the distance flown and stores the start clock that the finish speed is
    // measured from.
    P.Passierzeit = static_cast<float>(Simulationszeit);
    kon.Startuhrzeit = P.Passierzeit;
    kon.Strecke = 0;
  }
  if (p == Aufgabentyp) {
    P.Passierzeit = static_cast<float>(Simulationszeit);
    // Start and finish in one frame: at least one frame's time.
    const float t = std::max(static_cast<float>(Simulationszeit) - kon.Startuhrzeit, 1 / fps());
    // Average speed in km/h: 100000 m in 7200 s gives 100 / 7200 * 3600 = 50.
    const float schnitt = (Aufgabenlaenge / 1000) / t * 3600;
    kon.Schnitt = schnitt;
    kon.Strecke = Aufgabenlaenge;
    kon.ImZiel = 1;
    if (KumpelInfo == 1) {
      ZeigeMeldung(1, 0, 0, 1, kon.Konkurrentenname);
      ZeigeMeldung(2, 0, 0, 1, TxtHatZielErreicht);
      ZeigeMeldung(3, 0, 0, 1, std::string(std::string_view(TxtFlugzeitMin)) + SekundenZuZeittext(t));
      // The displayed speed is scaled by the unit factor Einheitenfaktoren[1].
      ZeigeMeldung(4, 0, 0, 1,
                   std::string(std::string_view(TxtDurchschnitt)) +
                       kx::files::formatReal(schnitt * Einheitenfaktoren[1], 7, 2) + " " +
                       std::string(std::string_view(EinheitFahrt)));
      blip();
    }
  }
}

float VerkehrsobjektFahrt(int32_t k, int32_t p) {
  const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  return stufenwert(o, o.Route[p].Fahrtstufe, 0);
}

float VerkehrsobjektSteigen(int32_t k, int32_t p) {
  const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  return stufenwert(o, o.Route[p].Steigstufe, 1);
}

// Loops only over the objects counted before the competitors are appended at the end. The route
// and Typ of each object must already be set.
void InitVerkehrsobjekte() {
  for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
    VerkehrsobjektTyp& o = Verkehrsobjekte[k];
    const KumpelDefinition& d = KumpelDefinitionen[o.Typ];
    o.Zeichenweite = d.Zeichenweite;
    o.Ueberlagerungsweite = d.Ueberlagerungsweite;
    // Copies the 3 x 2 polar points (speed, vertical speed) as six floats.
    std::copy(&d.Polarpunkte[0][0], &d.Polarpunkte[0][0] + 6, &o.Polarpunkte[0][0]);
    o.Standnickwinkel = d.Punktefaktor;
    o.Flugmasse = d.Grundmasse;
    o.Koennen = static_cast<int32_t>(kx::files::pascalRound(d.Zugwert));
    o.Hoehenversatz = modellWerte(d.IstFlugzeug != 0, o.Modell).versatz;
    o.Thermikflug = o.Sollfahrtflug = 0;

    // q is the point the object heads for first: the one after its current Routenpunkt, or point 0
    // on a one-point route.
    int32_t q = 0;
    if (o.AnzahlRoutenpunkte > 1) {
      q = weiter(o, o.Routenpunkt);
    } else {
      o.Routenpunkt = 0;
    }
    const int32_t p = o.Routenpunkt;
    const RoutenpunktTyp& P = o.Route[p];
    o.X = P.X;
    o.Y = P.Y;
    // The start height never lies more than Grundabstand above the ground.
    o.Z = std::min(P.Z, GelaendeHoehe(o.X, o.Y) + P.Grundabstand);
    o.Grundabstand = P.Grundabstand;

    // A route of one point faces Windrichtung minus a quarter circle, the heading also used by
    // drifting objects.
    o.Kurs = o.AnzahlRoutenpunkte > 1 ? peilung(P.X, P.Y, o.Route[q].X, o.Route[q].Y) : Windrichtung - kViertelkreis;
    o.Querneigung = o.Nickwinkel = 0;
    o.Fahrt = VerkehrsobjektFahrt(k, p);
    o.Steigen = VerkehrsobjektSteigen(k, p);
    o.Wartezaehler = 0;
    o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
    o.AbstandZiel = abstandZu(o, o.Route[q]);
    o.Thermik = kKeineThermik;
    o.Suchrichtung = kKeinWert;
    o.MaxQuerneigung = kMaxQuerneigungVerkehr;
    o.Aktiv = 1;
    // From here Routenpunkt holds the target point, not the start point.
    o.Routenpunkt = static_cast<int16_t>(q);
    o.Aufwaerts = Random(2) == 0 ? 1 : 0;

    // Animated models start at a random frame.
    const ModellWerte m = modellWerte(d.IstFlugzeug != 0, o.Modell);
    // Animated models get a random phase between 0 and -bilder. The next step comes after dauer /
    // bilder milliseconds turned into frames: 1000 ms and 10 pictures at 50 fps give 5 frames.
    if (m.art < 0 && m.bilder > 1) {
      o.Animationsphase = -Random(m.bilder + 1);
      o.NaechsterAnimationsschritt =
          Bildzaehler + static_cast<int32_t>(kx::files::pascalRound(static_cast<double>(m.dauer) / m.bilder * Framerate / 1000));
    }
  }
  if (Aufgabentyp >= 2 && Aufgabentyp <= 4) AnzahlVerkehrsobjekte += AnzahlKonkurrenten;
}

// p is the target point and Pv the point the leg comes from.
void FliegeVerkehrsobjekt(int32_t k, int32_t p) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  const RoutenpunktTyp& P = o.Route[p];
  const RoutenpunktTyp& Pv = o.Route[vorher(o, p)];
  const bool rollen = P.Modus == modus::kRollen;
  const float f = fps();

  // Capture radius, non-zero only within 500 m. At 50 fps, 30 m/s gives 30 * 10 / 50 = 6 m, 8 m/s
  // gives 8 * 30 / 50 = 4.8 m, and rolling at 20 m/s gives 2 m.
  float R = 0;
  if (o.AbstandZiel < 500) {
    if (rollen) R = o.Fahrt * 5 / f;
    else R = o.Fahrt <= 10 ? o.Fahrt * 30 / f : o.Fahrt * 10 / f;
  }

  float v = 0;
  if (rollen) {
    // Slows towards 0.01 m/s over the rest of the leg; at the point itself at once.
    const float frames = o.AbstandZiel / ((o.Fahrt + 0.01f) / 2) * f;
    v = frames >= 1 ? std::max(0.01f, o.Fahrt + (0.01f - o.Fahrt) / frames) : 0.01f;
  } else if (P.Erreicht == 1) {
    const float vt = VerkehrsobjektFahrt(k, p);
    const float dv = 1.5f / f;
    v = std::fabs(o.Fahrt - vt) <= dv ? vt : o.Fahrt + (vt > o.Fahrt ? dv : -dv);
  } else {
    const float vt = VerkehrsobjektFahrt(k, p), vp = VerkehrsobjektFahrt(k, vorher(o, p));
    const float schenkel = Entfernung2D(Pv.X, Pv.Y, P.X, P.Y);
    if (std::fabs(vt - o.Fahrt) <= 0.02f || schenkel < 1) {
      v = vt;  // a leg of no length: the point's own speed
    } else {
      v = std::max(0.01f, vp + (vt - vp) / schenkel);
    }
  }

  // At or below 5 m/s the bank is zeroed and heading and pitch are left alone.
  if (v <= 5) {
    o.Querneigung = 0;
  } else {
    kurve(o, peilung(o.X, o.Y, P.X, P.Y), v);
    // Pitch target is the slope to the point; with positive pitch the object sinks, as Z falls by
    // sin(pitch) * v per second.
    nicke(o, std::atan((o.Z - P.Z) / std::max(o.AbstandZiel, 0.02f)));
  }

  if (rollen) {
    float s = v / f;
    if (v <= 5) {
      o.Nickwinkel = o.Standnickwinkel;
    } else {
      // Rolling pitch falls linearly from Standnickwinkel at 5 m/s to 0 at 10 m/s and stays 0
      // above.
      o.Nickwinkel = std::max(0.0f, (10 - v) * o.Standnickwinkel / 5);
      s = std::cos(o.Nickwinkel) * v / f;
    }
    schritt(o, s);
    o.Z = bodenZ(o);
  } else {
    schritt(o, std::cos(o.Nickwinkel) * v / f);
    if (v > 5) o.Z -= std::sin(o.Nickwinkel) * v / f;
    // A flyer is never placed below the ground.
    o.Z = std::min(o.Z, bodenZ(o));
  }
  // Vertical rate comes from the polar once the point is reached, otherwise from the flight path.
  o.Steigrate = P.Erreicht == 1 ? polarSinken(o, v) : -v * std::sin(o.Nickwinkel);

  float n = abstandZu(o, P);
  // Passed when within the capture radius, or when the distance grows again while still closer
  // than the previous point (an overshoot). Competitors are booked before the route index moves
  // on.
  if (n < R || (n > o.AbstandZiel && n < abstandZu(o, Pv))) {
    BucheKonkurrent(k, p);
    o.Routenpunkt = static_cast<int16_t>(weiter(o, p));
    n = abstandZu(o, o.Route[o.Routenpunkt]);
  }
  o.Fahrt = v;
  o.AbstandZiel = n;
  abstandAuge(o, 83);
}

// The speed is interpolated by progress along the leg. With vp = 20, vt = 40, 300 m flown and 100
// m left, v = 20 + 20 * 300 / 400 = 35.
void FolgeGelaendeVerkehrsobjekt(int32_t k, int32_t p) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  const RoutenpunktTyp& P = o.Route[p];
  const int32_t pv = vorher(o, p);
  const RoutenpunktTyp& Pv = o.Route[pv];
  const float f = fps();

  const float R = o.AbstandZiel < 500 ? (o.Fahrt <= 10 ? o.Fahrt * 30 / f : o.Fahrt * 10 / f) : 0;
  const float d1 = Entfernung2D(Pv.X, Pv.Y, o.X, o.Y);
  const float vp = VerkehrsobjektFahrt(k, pv), vt = VerkehrsobjektFahrt(k, p);
  const float leg = o.AbstandZiel + d1;
  const float v = leg > 0 ? vp + (vt - vp) * d1 / leg : vt;

  if (v <= 5) {
    o.Querneigung = 0;
  } else {
    kurve(o, peilung(o.X, o.Y, P.X, P.Y), v);
    float e = 0;
    // Beyond the first view range only the leg's slope is flown.
    if (o.AbstandAuge >= Sichtweite[0]) {
      e = std::atan((Pv.Z - P.Z) / std::max(o.AbstandZiel, 0.02f));
    } else {
      // Near the eye the terrain ahead is followed; the look-ahead stays inside the landscape.
      const float L = 2 * v;
      const float vx = std::clamp(o.X + L * std::sin(o.Kurs), Landschaftsgrenzen.xmin, Landschaftsgrenzen.xmax);
      const float vy = std::clamp(o.Y - L * std::cos(o.Kurs), Landschaftsgrenzen.ymin, Landschaftsgrenzen.ymax);
      const float G = GelaendeHoehe(vx, vy) + P.Grundabstand;
      const float s = std::atan((Pv.Z - P.Z) / std::max(leg, 0.02f));
      const float zl = Pv.Z - s * Entfernung2D(Pv.X, Pv.Y, vx, vy);
      e = zl <= G ? std::atan((o.Z - zl) / L) : std::atan((o.Z - (G + P.Grundabstand)) / L);
    }
    // The pitch changes by at most 10 degrees a second; within 0.001 rad it snaps.
    const float grenze = 10 / f / kGrad;
    if (std::fabs(e - o.Nickwinkel) <= 0.001f) o.Nickwinkel = e;
    else o.Nickwinkel += std::clamp(e - o.Nickwinkel, -grenze, grenze);
  }

  // The horizontal step divides by MittlereFramerate, the vertical one by Framerate.
  schritt(o, std::cos(o.Nickwinkel) * v / MittlereFramerate);
  if (v > 5) o.Z -= std::sin(o.Nickwinkel) * v / f;

  float n = abstandZu(o, P);
  if (n < R || (n > o.AbstandZiel && n < abstandZu(o, Pv))) {
    // Random-terrain points jump to any other route point instead of the next one.
    o.Routenpunkt = static_cast<int16_t>(P.Modus == modus::kGelaendeZufall ? zufallspunkt(o, p) : weiter(o, p));
    n = abstandZu(o, o.Route[o.Routenpunkt]);
  }
  o.Fahrt = v;
  o.AbstandZiel = n;
  abstandAuge(o, 19);
}

void FahreVerkehrsobjekt(int32_t k, int32_t p) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  const RoutenpunktTyp& P = o.Route[p];
  const float f = fps();
  // Ground vehicles move only within the first view range; farther away they stand, and only their
  // distance is refreshed.
  if (o.AbstandAuge < Sichtweite[0]) {
    if (P.Modus == modus::kWarten) {
      // At a wait point Fahrtstufe holds seconds, so the counter starts at seconds times fps.
      if (o.Wartezaehler == 0) o.Wartezaehler = static_cast<int32_t>(kx::files::pascalRound(P.Fahrtstufe * f));
      o.Wartezaehler -= 1;
      if (o.Wartezaehler < 1) {
        const RoutenpunktTyp& N = o.Route[weiter(o, p)];
        // Once the wait is over it turns towards the next leg; while still turning the counter
        // stays 1, so the turn goes on frame by frame.
        if (bodendrehung(o, peilung(P.X, P.Y, N.X, N.Y))) {
          o.Wartezaehler = 1;
        } else {
          o.Routenpunkt = static_cast<int16_t>(weiter(o, p));
          o.Wartezaehler = 0;
        }
      }
      o.Fahrt = 0;
      o.Steigen = 0;
      o.Querneigung = o.Route[o.Routenpunkt].Rollwinkel;
    } else {
      // Fahrtstufe 0 takes the point's own speed Punktfahrt instead of the 0.5 that code 0 gives.
      const float vt = P.Fahrtstufe == 0 ? P.Punktfahrt : VerkehrsobjektFahrt(k, p);
      const float m = abstandZu(o, P);
      // Frames the rest of the leg takes at the mean speed; below one frame the target speed.
      const float frames = m / ((o.Fahrt + vt) / 2) * f;
      const float v = frames >= 1 ? std::max(0.0f, o.Fahrt + (vt - o.Fahrt) / frames) : std::max(0.0f, vt);
      // Within 1 m it halves the remaining gap each frame and turns towards the next leg.
      if (m <= 1.0f) {
        o.X += (P.X - o.X) / 2;
        o.Y += (P.Y - o.Y) / 2;
        const RoutenpunktTyp& N = o.Route[weiter(o, p)];
        bodendrehung(o, peilung(P.X, P.Y, N.X, N.Y));
      } else {
        bodendrehung(o, peilung(o.X, o.Y, P.X, P.Y));
        schritt(o, v / f);
      }
      const float n = abstandZu(o, P);
      // Moves on after an overshoot or within 0.1 m of the point.
      if ((n > o.AbstandZiel && n < abstandZu(o, o.Route[vorher(o, p)])) || n < 0.1f) {
        o.Routenpunkt = static_cast<int16_t>(P.Modus == modus::kFahrenZufall ? zufallspunkt(o, p) : weiter(o, p));
      }
      o.Querneigung = 0;
      o.Nickwinkel = v <= 5 ? o.Standnickwinkel : std::max(0.0f, (10 - v) * o.Standnickwinkel / 5);
      o.Fahrt = v;
      o.Steigen = 0;
      o.AbstandZiel = n;
      o.Wartezaehler = 0;
    }
    o.Z = bodenZ(o);
  }
  abstandAuge(o, 16);
}

void TreibeVerkehrsobjekt(int32_t k) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  const RoutenpunktTyp& P0 = o.Route[0];
  // Within twice the first view range it moves between ground + P0.Z and ground + P0.Grundabstand
  // at P0.Punktsteigen; with Aufwaerts 1 the height falls.
  if (o.AbstandAuge < 2 * Sichtweite[0]) {
    const float g = GelaendeHoehe(o.X, o.Y);
    if (o.Aufwaerts == 1) {
      o.Z -= P0.Punktsteigen / fps();
      if (o.Z < g + P0.Z) o.Aufwaerts = 0;
    } else {
      o.Z += P0.Punktsteigen / fps();
      if (o.Z > g + P0.Grundabstand) o.Aufwaerts = 1;
    }
  }
  // Drift follows the wind offset once per sub-step, whatever the distance.
  o.X += WindversatzX;
  o.Y += WindversatzY;
  o.Kurs = Windrichtung - kViertelkreis;
  abstandAuge(o, 132);

  // Out of the flying area it reappears at the opposite edge once the eye cannot see it, or at the
  // latest at the landscape's edge, so it never leaves the terrain grid.
  const BereichTyp& b = Flugbereich;
  const bool ausserhalb = o.X < b.xmin || o.X > b.xmax || o.Y < b.ymin || o.Y > b.ymax;
  const BereichTyp& l = Landschaftsgrenzen;
  const bool amRand = o.X < l.xmin || o.X > l.xmax || o.Y < l.ymin || o.Y > l.ymax;
  if (ausserhalb && (o.AbstandAuge >= Sichtweite[0] || amRand)) {
    // Each axis that left the flying area jumps to the opposite edge.
    if (o.X < b.xmin) o.X = b.xmax;
    else if (o.X > b.xmax) o.X = b.xmin;
    if (o.Y < b.ymin) o.Y = b.ymax;
    else if (o.Y > b.ymax) o.Y = b.ymin;
    o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
  }
}

void ParkeVerkehrsobjekt(int32_t k, int32_t p) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  o.Z = bodenZ(o);
  o.Routenpunkt = static_cast<int16_t>(p);
  o.Fahrt = 0;
  abstandAuge(o, 33);
}

// The heading is wrapped into 0..2 pi by at most one full circle per call.
void BewegeVerkehrsobjekt(int32_t k) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  if (o.Kurs > kVollkreis) o.Kurs -= kVollkreis;
  else if (o.Kurs < 0) o.Kurs += kVollkreis;
  const int32_t p = o.Routenpunkt;
  switch (o.Route[p].Modus) {
    case modus::kFliegen:
    case modus::kRollen: FliegeVerkehrsobjekt(k, p); break;
    case modus::kFahren:
    case modus::kWarten:
    case modus::kFahrenZufall: FahreVerkehrsobjekt(k, p); break;
    case modus::kTreiben: TreibeVerkehrsobjekt(k); break;
    case modus::kGelaende:
    case modus::kGelaendeZufall: FolgeGelaendeVerkehrsobjekt(k, p); break;
    case modus::kParken: ParkeVerkehrsobjekt(k, p); break;
    // Codes 66 and 666 also fly as competitors; any other mode leaves the object as it is.
    case modus::kKonkurrent:
    case 66:
    case 666: FliegeKonkurrent(k, p); break;
    default: break;
  }
}

// Either callback may be null: without `modell` nothing is drawn, and without `namensschild` no
// name sign.
void BewegeUndZeichneVerkehr(decltype(ObjektZeichnung::modell) modell,
                             decltype(ObjektZeichnung::namensschild) namensschild) {
  for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
    VerkehrsobjektTyp& o = Verkehrsobjekte[k];
    // Aktiv is tested before every sub-step: an object that stops in one (a competitor landing
    // out) does not move again in the rest of the frame.
    for (int32_t i = 0; i < Zeitfaktor && o.Aktiv == 1; ++i) BewegeVerkehrsobjekt(k);
    // Objects beyond their draw range are skipped, and their Gezeichnet is not touched.
    if (o.AbstandAuge >= o.Zeichenweite) continue;
    if (Fremdansicht == 1 && FremdobjektNr == k) {
      if (Orbitansicht == 1) KameraOrbitObjekt();
      else KameraVorbeiflugObjekt();
    }
    // On the map page the objects keep moving but nothing is drawn.
    if (Kartenseite == 0 && modell != nullptr) {
      // The model callback may advance the animation, so its state is copied back.
      Animationszustand a{o.Animationsphase, o.NaechsterAnimationsschritt};
      // The heading goes to the drawing minus 1.57 rad.
      modell(&a, o.Modell, o.Flugzeugmodell != 0, o.X, o.Y, o.Z, o.Kurs - 1.57f, o.Querneigung, o.Nickwinkel,
             o.AbstandAuge, o.Ueberlagerungsweite);
      o.Animationsphase = a.Animationsphase;
      o.NaechsterAnimationsschritt = a.NaechsterAnimationsschritt;
      if (namensschild != nullptr && IstKonkurrent(k)) namensschild(k);
    }
    o.Gezeichnet = 1;
  }
}

// Refreshes every distance at once, outside the per-mode intervals.
void AktualisiereVerkehrsabstaende() {
  for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
    VerkehrsobjektTyp& o = Verkehrsobjekte[k];
    o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
  }
}

// After thermal `geloescht` is removed, both thermal indices of every object are renumbered to
// match.
void NummeriereVerkehrsthermikenUm(int32_t geloescht) {
  for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
    NummeriereThermikindexUm(Verkehrsobjekte[k].Thermik, geloescht);
    NummeriereThermikindexUm(Verkehrsobjekte[k].Sichtthermik, geloescht);
  }
}
