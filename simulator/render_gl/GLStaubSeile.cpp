/*
 * Draws the dust of the tow plane and of the glider as blended points, the winch cable, object
 * cables, sagging ropes, the water-ballast plume and the flight trail. Dust and sagging ropes are
 * converted here into the cockpit or outside view frame and sent as GL points and lines; the other
 * lines go as world endpoints to ZeichneWeltlinie3DGL or ZeichneHaloLinie3DGL. StaubAlphaGL,
 * SeilAlphaGL, SeilDurchhangPunktGL and BallastSegmentFuerGL hold the alpha, sag and plume-width
 * arithmetic without GL calls.
 */
#include "GLStaubSeile.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "GLLinien.h"
#include "Kumpelinfo.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "moveobjekte_Staub.h"

namespace {

constexpr float kSeilgrau = 0.66f;

// nearbyint under the default rounding mode rounds half to even: 2.5 gives 2.
int32_t runde(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

void zurSicht(bool cockpit, float x, float y, float z, Punkt3D& v) {
  if (cockpit) WeltpunktZuCockpitsicht(x, y, z, v.x, v.y, v.z);
  else WeltpunktZuAussensicht(x, y, z, v.x, v.y, v.z);
}

// A view-frame point (depth, lateral, vertical) as an OpenGL vertex.
void vertex(const Punkt3D& v) { glVertex3f(v.y, -v.z, -v.x); }

// All particles of one call share the size groesse(d), d being the emitter's rounded eye distance;
// depth writes are off so the blended points do not hide one another.
void zeichneStaub(const StaubpartikelTyp* tabelle, bool cockpit, int32_t (*groesse)(int32_t), int32_t d) {
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SMOOTH);
  for (int32_t k = 0; k < kStaubpartikel; ++k) {
    const StaubpartikelTyp& p = tabelle[k];
    // x == 0 marks an unused table slot.
    if (p.x == 0) continue;
    Punkt3D v;
    zurSicht(cockpit, p.x, p.y, p.z, v);
    // Keeps only points more than 4 m ahead; the negated test also drops NaN.
    if (!(v.x > 4)) continue;
    // OpenGL rejects a point size of 0: such a particle is not drawn.
    const int32_t s = groesse(d);
    if (s <= 0) continue;
    glPointSize(4.0f * static_cast<float>(s));
    const float a = StaubAlphaGL(k);
    if (k % 2 == 0) glColor4f(115 / 255.0f, 159 / 255.0f, 9 / 255.0f, a);
    else glColor4f(135 / 255.0f, 101 / 255.0f, 39 / 255.0f, a);
    glBegin(GL_POINTS);
    vertex(v);
    glEnd();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_POINT_SMOOTH);
}

}  // namespace

// k = 49 gives 0.49, k = 50 gives 0.5, k = 99 gives 0.01.
float StaubAlphaGL(int32_t k) { return k < 50 ? k / 100.0f : 1.0f - k / 100.0f; }

// e = 0 gives 0.4, 3000 m gives 0.1, 4000 m and beyond give 0.
float SeilAlphaGL(float e) { return std::max(0.0f, 0.1f + (3000.0f - e) / 10000.0f); }

Punkt3D SeilDurchhangPunktGL(const Punkt3D& a, const Punkt3D& b, float sag, int32_t i) {
  const float f = static_cast<float>(i);
  const Punkt3D schritt{(b.x - a.x) / 10, (b.y - a.y) / 10, (b.z - a.z) / 10};
  // Ten equal steps from A to B; the sine term is 0 at i = 0, nearly 0 at i = 10 and 1 at i = 5,
  // so the middle lies `sag` m lower (z down).
  return {a.x + f * schritt.x, a.y + f * schritt.y, a.z + f * schritt.z + sag * std::sin(f * 0.3141361f)};
}

BallastSegmentGL BallastSegmentFuerGL(int32_t i, int32_t n) {
  if (i <= 3 || n <= 3) return {};
  const float k = static_cast<float>(i - 3);
  // For example n = 13, i = 5 gives width sqrt(16) = 4 and alpha 0.8; alpha reaches 0 at i = n.
  return {std::sqrt(k * 8), 1.0f - k / static_cast<float>(n - 3)};
}

void ZeichneSchlepperStaubGL() {
  if (!SchlepperStaubSichtbar()) return;
  const FlugplatzObjektTyp& s = FlugplatzObjekte[AktuellerFlugplatz][0];
  zeichneStaub(SchlepperStaub, Cockpitansicht == 1, SchlepperStaubgroesse,
               runde(EntfernungZumAuge3D(s.X, s.Y, s.Z)));
}

void ZeichneFlugzeugStaubGL() {
  if (!FlugzeugStaubSichtbar()) return;
  zeichneStaub(FlugzeugStaub, false, FlugzeugStaubgroesse,
               runde(EntfernungZumAuge3D(FlugzeugX, FlugzeugY, FlugzeugZ)));
}

void ZeichneWindenseilGL() {
  const int32_t i = WindenseilFlugplatz();
  if (i < 0) return;
  const Punkt3D h = Hakenpunkt();
  const Punkt3D& w = Flugplaetze[i].Startpunkt;
  if (Cockpitansicht == 1) {
    ZeichneHaloLinie3DGL(h.x, h.y, h.z, w.x, w.y, w.z, kSeilgrau, kSeilgrau, kSeilgrau, 0.5f);
  } else {
    ZeichneWeltlinie3DGL(w.x, w.y, w.z - 5, h.x, h.y, h.z, 1, kSeilgrau, kSeilgrau, kSeilgrau, 0.5f);
  }
}

void ZeichneObjektseilGL(float ax, float ay, float az, float bx, float by, float bz) {
  const float e = EntfernungZumAuge3D((ax + bx) / 2, (ay + by) / 2, (az + bz) / 2);
  ZeichneWeltlinie3DGL(ax, ay, az, bx, by, bz + 0.3f, 1, kSeilgrau, kSeilgrau, kSeilgrau, SeilAlphaGL(e));
}

void ZeichneSeilDurchhangGL(float ax, float ay, float az, float bx, float by, float bz, float sag) {
  const bool cockpit = Cockpitansicht == 1;
  glShadeModel(GL_FLAT);
  glEnable(GL_BLEND);
  if (cockpit) {
    glColor4f(kSeilgrau, kSeilgrau, kSeilgrau, 0.5f);
  } else {
    const float e = EntfernungZumAuge3D((ax + bx) / 2, (ay + by) / 2, (az + bz) / 2);
    glColor4f(kSeilgrau, kSeilgrau, kSeilgrau, SeilAlphaGL(e));
  }
  Punkt3D v[11];
  for (int32_t i = 0; i <= 10; ++i) {
    const Punkt3D w = SeilDurchhangPunktGL({ax, ay, az}, {bx, by, bz}, sag, i);
    zurSicht(cockpit, w.x, w.y, w.z, v[i]);
  }
  for (int32_t i = 0; i < 10; ++i) {
    // Seen from the cockpit the rope thickens towards the hook.
    glLineWidth(cockpit && i >= 7 ? static_cast<float>(i - 5) : 1.0f);
    glBegin(GL_LINES);
    vertex(v[i]);
    vertex(v[i + 1]);
    glEnd();
  }
  glDisable(GL_BLEND);
}

void ZeichneBallastspur() {
  if (WasserAblassen != 1 || !(Wasserballast > 0)) return;
  const int32_t n = WasserablassEnde();
  if (n < 3) return;
  // The loop reads Flugspurpunkte[n + 1], so WasserablassEnde() must stay below the table's last
  // index.
  for (int32_t i = 3; i <= n; ++i) {
    // With z down, segment 10 lies 1 m below the trail.
    const float tiefer = 0.1f * static_cast<float>(i);
    const Punkt3D& a = Flugspurpunkte[i];
    const Punkt3D& b = Flugspurpunkte[i + 1];
    const BallastSegmentGL s = BallastSegmentFuerGL(i, n);
    ZeichneWeltlinie3DGL(a.x, a.y, a.z + tiefer, b.x, b.y, b.z + tiefer, s.breite, 1, 1, 1, s.alpha);
  }
}

void ZeichneFlugspurGL() {
  if (FlugspurAn != 1) return;
  for (int32_t i = std::max(0, FlugspurAnfang()); i <= kFlugspurpunkte - 2; ++i) {
    const Punkt3D& a = Flugspurpunkte[i];
    const Punkt3D& b = Flugspurpunkte[i + 1];
    ZeichneWeltlinie3DGL(a.x, a.y, a.z, b.x, b.y, b.z, 2, 0, 0, 0.9f, 1);
  }
}
