/*
 * Moves the airfield objects in fixed sub-steps and draws them through two replaceable function
 * tables. g_bewegung holds the motion routines the dispatcher picks by the target point's Modus,
 * and g_zeichnung holds the drawing hooks. BewegeUndZeichneObjekte handles each airfield within 10
 * km of the eye: it runs Zeitfaktor motion sub-steps, then draws the gliders and either the tow
 * plane or the sinking winch-cable end, and finally hands over to the traffic. The motion routines
 * share the globals SeilImBild, SeilendeDrift and Schlepperunfall, and SetzeMoveobjekteZurueck
 * restores them together with both tables.
 */
#include "moveobjekte.h"

#include <cmath>

#include "Flugverkehr.h"
#include "ObjekteTools_Zeichnen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"
#include "moveobjekte_Flugplatz.h"
#include "moveobjekte_Namen.h"
#include "moveobjekte_Staub.h"
#include "fliegen_Start.h"

uint8_t SeilImBild = 0;
Punkt3D SeilendeDrift;
uint8_t Schlepperunfall = 0;

namespace {

constexpr float kVoll = 6.283185f;
constexpr float kPi = 3.1415926f;
constexpr float kGierversatz = 1.57f;  // model x axis forward: yaw = Kurs - 1.57
constexpr int32_t kSeilgrau = 150;

// Both tables start as the kit drawing and the real motion routines. bewegeFlugplatz calls
// g_bewegung entries without a check, so a table passed to SetzeFlugplatzBewegung must fill all
// five. Each g_zeichnung entry is checked before use and may be empty.
ObjektZeichnung g_zeichnung = KitObjektZeichnung();
FlugplatzBewegung g_bewegung = EchteFlugplatzBewegung();

void seilKit(const Punkt3D& a, const Punkt3D& b) { ZeichneWeltlinie3D(kSeilgrau, kSeilgrau, kSeilgrau, a, b); }

// The sub-step routines bring Kurs into 0..6.28 (not 2 pi) before they move the object.
void kursIn628(float& kurs) {
  // Each sub-step turns only a little, so one wrap is enough: 6.40 becomes 0.12, and −0.10 becomes
  // 6.18.
  if (kurs > 6.28f) {
    kurs -= 6.28f;
  } else if (kurs < 0) {
    kurs += 6.28f;
  }
}

void zeichneObjekt(FlugplatzObjektTyp& o, float gier) {
  if (!g_zeichnung.modell) return;
  g_zeichnung.modell(&o.Animation, o.Modell, o.Flugzeugmodell != 0, o.X, o.Y, o.Z, gier, o.Querneigung,
                     o.Nickwinkel, o.AbstandAuge, o.Ueberlagerungsweite);
}

// Maps RandomReal() r to (2r − 1)·spanne, so r in 0..1 gives −spanne..spanne.
float zufall(float spanne) { return (static_cast<float>(RandomReal()) * 2 - 1) * spanne; }

// One sub-step of the objects of airfield i.
void bewegeFlugplatz(int32_t i) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp* objekte = FlugplatzObjekte[i];
  FlugplatzObjektTyp& null = objekte[0];
  // Any glider heading for winch points 1..3 marks the winch busy. Here the flag is only set;
  // bewegeSeilende clears it once the falling cable end is down.
  for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
    const int32_t p = objekte[j].Routenpunkt;
    if (a.Startart == 1 && p >= 1 && p <= 3) a.WindeBelegt = 1;
  }
  // The tow plane follows its own route only while it is under way and not yet waiting ready at
  // point 0. While it tows, its position comes from its glider (below). After Schlepperunfall no
  // route motion runs at all.
  if (a.Startart == 2 && a.SchleppflugzeugUnterwegs == 1 && a.SchleppflugzeugBereit == 0) {
    kursIn628(null.Kurs);
    const int32_t p = null.Routenpunkt;
    if (Schlepperunfall == 0 && p >= 0 && p < a.AnzahlSchlepppunkte) {
      const int16_t modus = a.Schlepproute[p].Modus;
      // On the tow route only flight, push and wait modes move the plane; any other mode leaves it
      // in place.
      if (modus == kModusFlug) {
        g_bewegung.fliegeSchlepper(i, p);
      } else if (modus == kModusSchieben || modus == kModusWarten) {
        g_bewegung.rolleSchlepper(i, p);
      }
    }
  }
  for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
    FlugplatzObjektTyp& o = objekte[j];
    const int32_t p = o.Routenpunkt;
    // An out-of-range target index skips the glider completely: it neither moves nor has its Kurs
    // wrapped.
    if (p < 0 || p >= a.AnzahlSeglerpunkte) continue;
    kursIn628(o.Kurs);
    switch (a.Seglerroute[p].Modus) {
      case kModusFlug:
      case kModusAbgleiten:
        g_bewegung.fliegeSegler(i, j, p);
        break;
      case kModusSchieben:
      case kModusWarten:
        g_bewegung.rolleSegler(i, j, p);
        break;
      case kModusKreisen:
        g_bewegung.kreiseSegler(i, j, p);
        break;
      default:
        break;
    }
    // On tow: the tow plane flies 50 m ahead of its glider.
    if (a.Startart == 2 && p >= 1 && p <= 5 && null.Schleppling == j) {
      // p is the target before this sub-step's move, so the tow ends on the same step the glider
      // reaches 5. Kurs 0 puts the tow plane 50 m north (y − 50). With z down, min takes the
      // higher of 1.5 m below the glider and the ground plus model offset, so the tow plane never
      // sinks into the ground.
      const float x = o.X + 50 * std::sin(o.Kurs), y = o.Y - 50 * std::cos(o.Kurs);
      null.X = x;
      null.Y = y;
      null.Z = std::min(o.Z + 1.5f, GelaendeHoehe(x, y) + null.Hoehenversatz);
      null.Kurs = o.Kurs;
      null.Querneigung = o.Querneigung;
    }
  }
}

void zeichneSchlepper(int32_t i) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][0];
  if (!(o.AbstandAuge < o.Zeichenweite)) return;
  zeichneObjekt(o, o.Kurs - kGierversatz);
  if (Schlepperunfall != 0) return;
  // The tail point lies 5 m behind along Kurs, shifted in z by the pitch.
  const Punkt3D heck{o.X - 5 * std::sin(o.Kurs), o.Y + 5 * std::cos(o.Kurs), o.Z + 5 * std::sin(o.Nickwinkel)};
  // Ausgeklinkt belongs to the own glider. While it is still on tow, only the current airfield's
  // tow plane gets the rope to the own glider's hook, and other airfields' tow planes draw none.
  if (Ausgeklinkt == 0) {
    if (i == AktuellerFlugplatz && g_zeichnung.schleppseil) {
      Punkt3D haken;
      RumpfpunktInWelt(Seilkupplung.x, Seilkupplung.y, Seilkupplung.z, haken.x, haken.y, haken.z);
      g_zeichnung.schleppseil(haken, heck);
    }
  } else if (a.SchleppflugzeugUnterwegs == 1) {
    // Tow points 1..10 are the flight back after release. The rope is drawn as two pieces ending
    // 15 m and 50 m behind, and each end gets fresh random angle offsets every frame so it swings.
    if (o.Routenpunkt >= 1 && o.Routenpunkt <= 10) {
      // The released rope hangs in two pieces, swinging a little.
      const float u = zufall(0.005f), v = zufall(0.005f), w = zufall(0.005f);
      const Punkt3D p1{o.X - 15 * std::sin(o.Kurs + u), o.Y + 15 * std::cos(o.Kurs + v),
                       o.Z + 15 * std::sin(o.Nickwinkel + w - 0.01f)};
      const float u2 = zufall(0.02f), v2 = zufall(0.02f), w2 = zufall(0.02f);
      const Punkt3D p2{o.X - 50 * std::sin(o.Kurs + u2), o.Y + 50 * std::cos(o.Kurs + v2),
                       o.Z + 50 * std::sin(o.Nickwinkel + w2 - 0.02f)};
      if (g_zeichnung.losesSeil) {
        g_zeichnung.losesSeil(heck, p1);
        g_zeichnung.losesSeil(p1, p2);
      }
    } else if (o.Routenpunkt == 11 && o.Schleppling != kKeinSchleppling && g_zeichnung.losesSeil) {
      // Toward the rollout point 11 a single straight piece is drawn, 50 m behind at the tow
      // plane's own z.
      g_zeichnung.losesSeil(heck, {o.X - 50 * std::sin(o.Kurs), o.Y + 50 * std::cos(o.Kurs), o.Z});
    }
  } else if (o.Schleppling != kKeinSchleppling && o.Schleppling >= 1 && o.Schleppling <= a.Seglerzahl) {
    const FlugplatzObjektTyp& s = FlugplatzObjekte[i][o.Schleppling];
    if (g_zeichnung.objektseil) g_zeichnung.objektseil({s.X, s.Y, s.Z}, heck);
  }
}

// The sinking winch-cable end: it moves Zeitfaktor steps and frees the winch 20 m above it.
void bewegeSeilende(int32_t i, bool zeichnen) {
  FlugplatzTyp& a = Flugplaetze[i];
  FlugplatzObjektTyp& o = FlugplatzObjekte[i][0];
  if (o.SeilendeFaellt != 1) return;
  // Zeitfaktor steps match the sub-steps of the other objects. SeilendeDrift was sized so that
  // 20·Framerate steps carry the end from the release point to Startpunkt, about 20 s.
  for (int32_t k = 0; k < Zeitfaktor; ++k) {
    o.X += SeilendeDrift.x;
    o.Y += SeilendeDrift.y;
    o.Z += SeilendeDrift.z;
    if (Bildzaehler % 4 == 0) o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
  }
  // With z down, this means the end is still more than 20 m above the start point. The winch stays
  // busy and the cable is drawn. Within 20 m the fall stops and the winch is free.
  if (o.Z < a.Startpunkt.z - 20) {
    a.WindeBelegt = 1;
    if (zeichnen && o.AbstandAuge < o.Zeichenweite) {
      zeichneObjekt(o, o.Kurs);
      if (g_zeichnung.windenseil) g_zeichnung.windenseil(a.Seilanker, {o.X, o.Y, o.Z});
      SeilImBild = 1;
    }
  } else {
    o.SeilendeFaellt = 0;
    a.WindeBelegt = 0;
  }
}

void zeichneSegler(int32_t i) {
  FlugplatzTyp& a = Flugplaetze[i];
  for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
    FlugplatzObjektTyp& o = FlugplatzObjekte[i][j];
    if (!(o.AbstandAuge < o.Zeichenweite)) continue;
    zeichneObjekt(o, o.Kurs - kGierversatz);
    if (a.Startart == 1 && o.Routenpunkt >= 1 && o.Routenpunkt <= 3) {
      // The cable leaves 0.2 m east of the glider, 0.2 m above its base offset.
      if (g_zeichnung.windenseil) g_zeichnung.windenseil({o.X + 0.2f, o.Y, o.Z - o.Hoehenversatz - 0.2f}, a.Seilanker);
      SeilImBild = 1;
    }
  }
}

}  // namespace

// Examples: bezug 6.0 and winkel 0.5 give d = −5.5, below −pi, so the result is 0.78, a turn
// right. bezug 0.5 and winkel 6.0 give −0.78. Only bezug is wrapped, so winkel must already lie in
// 0..2 pi for the result to stay in −pi..pi.
float WinkelDifferenz(float bezug, float winkel) {
  if (bezug > kVoll) {
    bezug -= kVoll;
  } else if (bezug < 0) {
    bezug += kVoll;
  }
  float d = winkel - bezug;
  if (winkel > bezug) {
    if (d > kPi) d -= kVoll;
  } else if (d < -kPi) {
    d += kVoll;
  }
  return d;
}

void BewegeUndZeichneObjekte() {
  // Cleared every frame, so SeilImBild reports only a winch cable drawn in this frame.
  SeilImBild = 0;
  // The map page covers the view: the objects move but are not drawn.
  const bool zeichnen = Kartenseite != 1;
  // The map page leaves zeichnen false.
  for (int32_t i = 0; i < AnzahlFlugplaetze && i < kFlugplaetzeMax; ++i) {
    FlugplatzTyp& a = Flugplaetze[i];
    a.AbstandAugeFlugplatz = EntfernungZumAuge2D(a.Bahnpunkt1.x, a.Bahnpunkt1.y);
    // Beyond 10 km the airfield is neither moved nor drawn, and its objects keep their old eye
    // distances.
    if (a.AbstandAugeFlugplatz >= kFlugplatzLebensweite) continue;
    // All sub-steps run before any drawing, so each frame shows the final state. The cable end
    // does its own sub-steps inside bewegeSeilende.
    for (int32_t k = 0; k < Zeitfaktor; ++k) bewegeFlugplatz(i);
    if (zeichnen) zeichneSegler(i);
    if (a.Startart == 2) {
      if (zeichnen) zeichneSchlepper(i);
    } else {
      bewegeSeilende(i, zeichnen);
    }
  }
  BewegeUndZeichneVerkehr(g_zeichnung.modell, g_zeichnung.namensschild);
}

// The three tow-rope hooks share one grey world line. The winch cable uses ZeichneFallendesSeil
// instead.
ObjektZeichnung KitObjektZeichnung() {
  ObjektZeichnung z;
  z.modell = ZeichneModell;
  z.schleppseil = seilKit;
  z.objektseil = seilKit;
  z.losesSeil = seilKit;
  z.windenseil = ZeichneFallendesSeil;
  z.namensschild = ZeichneNamensschild;
  return z;
}

void SetzeObjektZeichnung(const ObjektZeichnung& zeichnung) { g_zeichnung = zeichnung; }

FlugplatzBewegung EchteFlugplatzBewegung() {
  return {FliegeFlugplatzSegler, RolleFlugplatzSegler, KreiseFlugplatzSegler, FliegeSchleppflugzeug,
          RolleSchleppflugzeug};
}

void SetzeFlugplatzBewegung(const FlugplatzBewegung& bewegung) { g_bewegung = bewegung; }

void SetzeMoveobjekteZurueck() {
  SeilImBild = 0;
  SeilendeDrift = {};
  Schlepperunfall = 0;
  g_zeichnung = KitObjektZeichnung();
  g_bewegung = EchteFlugplatzBewegung();
}
