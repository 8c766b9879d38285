/*
 * Draws the landing areas. Emergency fields near the glider appear as red squares when
 * NotlandefelderZeigen is 1, and their own drawing follows within DunstNah. With Landehilfe on, it
 * draws the ground outlines of the runway and approach-marker areas and diamond models along the
 * circuit legs. Points pass through the cockpit or outside view transform and are drawn as flat
 * polygons in render state 10. Drawing a field also refreshes its Abstand and, through
 * MerkeNotlandefeld, NaechsteNotlandeflaeche, so the nearest field is tracked as fields are drawn.
 */
#include "Landeflaechen_Zeichnen.h"

#include <cmath>

#include "Kit3D.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Platziert.h"
#include "ObjekteTools_Texturen.h"
#include "ObjekteTools_Zeichnen.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"
#include "fliegen_Bodenkontakt.h"
#include "Tasten_Optionen.h"
#include "fliegen_Kamera.h"

namespace {

// "Right angle", half and quarter turns as the circuit data were laid out with them (x / 57.3).
constexpr float kQuer = 1.5706806f;
constexpr float kHalbkreis = 3.1413613f;
constexpr float kMarkenschritt = 0.2617801f;  // 15 degrees

// Chooses the transform by Cockpitansicht, so every drawing here follows the active camera.
void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

// A flat polygon of world points in render state 10.
template <size_t N>
void zeichneFlaeche(kx::kit::Renderer3D& r, const std::array<Punkt3D, N>& welt, int rot, int gruen, int blau) {
  std::array<Punkt3D, N> sicht;
  zurSicht(static_cast<int32_t>(N), welt.data(), sicht.data());
  std::array<kx::kit::Point3, N> k;
  for (size_t i = 0; i < N; ++i) k[i] = kitPunkt(sicht[i]);
  r.setRenderState(10);
  r.setColourRGB(rot, gruen, blau);
  r.drawPolygon(k.data(), static_cast<int>(N));
}

Punkt3D zwischen(const Punkt3D& a, const Punkt3D& b, float t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

}  // namespace

// Updates the field's distance to the glider and makes it NaechsteNotlandeflaeche when it is
// nearer than the current one; returns that distance.
float MerkeNotlandefeld(int32_t feld) {
  LandeflaecheTyp& f = Landeflaechen[feld];
  f.Abstand = Entfernung2D(f.X, f.Y, FlugzeugX, FlugzeugY);
  // An index that names no field in use (none placed yet) gives way to any field.
  if (!NotlandeplatzBenutzt(NaechsteNotlandeflaeche) || f.Abstand < Landeflaechen[NaechsteNotlandeflaeche].Abstand)
    NaechsteNotlandeflaeche = feld;
  return f.Abstand;
}

void ZeichneNotlandefeld(int32_t feld) {
  if (!NotlandeplatzBenutzt(feld)) return;
  const float abstand = MerkeNotlandefeld(feld);
  if (abstand >= kNotlandefeldSichtweite) return;
  const LandeflaecheTyp& f = Landeflaechen[feld];
  std::array<Punkt3D, 4> ecken;
  for (int k = 0; k < 4; ++k) ecken[k] = {f.Ecken[k][0], f.Ecken[k][1], f.Ecken[k][2]};
  Punkt3D erste;
  zurSicht(1, ecken.data(), &erste);
  // Only the first corner is tested: when its view x is not above -180 (NaN included), nothing of
  // the field is drawn.
  if (!(erste.x > -180.0f)) return;
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  // The red square depends on NotlandefelderZeigen, while the field's own drawing depends only on
  // DunstNah.
  if (NotlandefelderZeigen == 1) zeichneFlaeche(*r, ecken, 255, 0, 0);
  if (abstand < DunstNah) ZeichneLandeflaeche(feld);
}

// Samples each edge at 10 points from its start corner, 40 in all, each placed 1 m (lifted) or
// 0.15 m off the ground z. hebeDrei covers edges 0-1, 1-2 and 2-3, and hebeVierte covers the
// closing edge 3-0.
std::array<Punkt3D, 40> Umrisspunkte(const LandeflaecheTyp& f, bool hebeDrei, bool hebeVierte) {
  std::array<Punkt3D, 40> p;
  for (int k = 0; k < 4; ++k) {
    const float* a = f.Ecken[k];
    const float* b = f.Ecken[(k + 1) % 4];
    const bool hoch = k < 3 ? hebeDrei : hebeVierte;
    for (int j = 0; j < 10; ++j) {
      Punkt3D& q = p[static_cast<size_t>(k * 10 + j)];
      q.x = a[0] + j / 10.0f * (b[0] - a[0]);
      q.y = a[1] + j / 10.0f * (b[1] - a[1]);
      q.z = GelaendeHoehe(q.x, q.y) - (hoch ? 1.0f : 0.15f);
    }
  }
  return p;
}

// The straight legs 0-1 and 4-5 give 11 marks each, leg 2-3 gives 5 and each of the two turns
// gives 5, so 37 marks in all. Straight marks take the leg's start heading as yaw, and every z is
// shifted by +10 m.
std::array<PlatzrundenMarke, kPlatzrundenMarken> Platzrundenmarken(const Punkt3D p[6], const float kurs[6],
                                                                   int32_t seite) {
  // p[0..5] are route points 8..13.
  const float s = seite >= 0 ? 1.0f : -1.0f;
  std::array<PlatzrundenMarke, kPlatzrundenMarken> m;
  size_t n = 0;
  auto gerade = [&](const Punkt3D& a, const Punkt3D& b, int teile, float gier) {
    for (int k = 0; k <= teile; ++k) {
      const Punkt3D q = zwischen(a, b, static_cast<float>(k) / teile);
      m[n++] = {q.x, q.y, q.z + 10.0f, gier};
    }
  };
  // A quarter circle whose chord joins a and b, turning from heading k towards the circuit side.
  auto bogen = [&](const Punkt3D& a, const Punkt3D& b, float k) {
    // A quarter circle with chord c has radius c / sqrt 2, so a 141.4 m chord gives r = 100 m,
    // with the centre r to the circuit side of a.
    const float r = Entfernung2D(a.x, a.y, b.x, b.y) / 1.4142f;
    const float mx = a.x + r * std::sin(k + s * kQuer), my = a.y - r * std::cos(k + s * kQuer);
    const float start = k + s * kQuer - kHalbkreis, schritt = s * kMarkenschritt;
    // Five 15-degree steps give the inner points of the 90-degree arc, whose end points are
    // already marks of the straight legs; z is interpolated in sixths.
    for (int i = 1; i <= 5; ++i) {
      const float w = start + i * schritt;
      m[n++] = {mx + r * std::sin(w), my - r * std::cos(w), a.z + (b.z - a.z) * i / 6.0f + 10.0f, k + i * schritt};
    }
  };
  gerade(p[0], p[1], 10, kurs[0]);
  bogen(p[1], p[2], kurs[1]);
  gerade(p[2], p[3], 4, kurs[2]);
  bogen(p[3], p[4], kurs[3]);
  gerade(p[4], p[5], 10, kurs[4]);
  return m;
}

bool Platzrundenpunkte(int32_t platz, Punkt3D p[6], float kurs[6]) {
  // Route points 8..13 must exist, hence more than 13 glider route points.
  if (!validAirfield(platz) || Flugplaetze[platz].AnzahlSeglerpunkte <= 13) return false;
  for (int i = 0; i < 6; ++i) {
    const RoutenpunktTyp& q = Flugplaetze[platz].Seglerroute[8 + i];
    p[i] = {q.X, q.Y, q.Z};
    kurs[i] = q.Kurs;
  }
  return true;
}

void ZeichneLandehilfe() {
  if (Landehilfe != 1) return;
  const LandeflaecheTyp& bahn = Landeflaechen[0];
  const float d = Entfernung2D(AugeX, AugeY, bahn.X, bahn.Y);
  if (!(d < kLandehilfeSichtweite)) return;
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  zeichneFlaeche(*r, Umrisspunkte(bahn, false, false), 0, 0, 255);
  // The approach outline lifts its first three edges by the glider's height above ground and its
  // closing edge by the eye's height, whenever either is beyond -30 m.
  zeichneFlaeche(*r, Umrisspunkte(Anflugpunkte, HoeheUeberGrund < -30.0f, Augenhoehe < -30.0f), 255, 255, 0);
  r->setRenderState(0);
  Punkt3D p[6];
  float kurs[6];
  // The diamonds need a loaded model and a circuit; if either is missing, the outlines are still
  // drawn.
  if (DiamantModell < 0 || !Platzrundenpunkte(AktuellerFlugplatz, p, kurs)) return;
  for (const PlatzrundenMarke& m : Platzrundenmarken(p, kurs, Flugplaetze[AktuellerFlugplatz].Platzrundenseite))
    ZeichneModell(nullptr, DiamantModell, false, m.x, m.y, m.z, m.gier, 0.0f, 0.0f, d, 500.0f);
}
