// The line and marker routines that transform their points into the view frame.
#include <GL/gl.h>

#include <cmath>

#include "AC.h"
#include "GLLinien.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

// A Cockpitansicht of 1 selects the cockpit transform and any other value selects the outside one.
// The winch cable bypasses this and always uses the cockpit transform.
void zurSicht(float x, float y, float z, Punkt3D& v) {
  if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(x, y, z, v.x, v.y, v.z);
  else WeltpunktZuAussensicht(x, y, z, v.x, v.y, v.z);
}

// A view-frame point (depth, lateral, vertical) as an OpenGL vertex.
void vertex(const Punkt3D& v) { glVertex3f(v.y, -v.z, -v.x); }

}  // namespace

void ZeichneWeltlinie3DGL(float x1, float y1, float z1, float x2, float y2, float z2, float width, float red,
                          float green, float blue, float alpha) {
  Punkt3D v1, v2;
  zurSicht(x1, y1, z1, v1);
  zurSicht(x2, y2, z2, v2);
  glShadeModel(GL_FLAT);
  // Blending is used only when alpha differs from 1. It is switched off again after the line, so
  // later opaque drawing is unaffected.
  const bool blend = alpha != 1.0f;
  if (blend) {
    glEnable(GL_BLEND);
    glColor4f(red, green, blue, alpha);
  } else {
    glColor3f(red, green, blue);
  }
  glLineWidth(width);
  glBegin(GL_LINES);
  vertex(v1);
  vertex(v2);
  glEnd();
  if (blend) glDisable(GL_BLEND);
}

void ZeichneHaloLinie3DGL(float x1, float y1, float z1, float x2, float y2, float z2, float red, float green,
                          float blue, float alpha) {
  glShadeModel(GL_FLAT);
  glEnable(GL_BLEND);
  Punkt3D v1, v2;
  // Both ends go through the cockpit transform whatever Cockpitansicht holds. Segments are laid
  // out from the winch end v2 towards the hook v1.
  WeltpunktZuCockpitsicht(x2, y2, z2, v2.x, v2.y, v2.z);
  WeltpunktZuCockpitsicht(x1, y1, z1, v1.x, v1.y, v1.z);
  // The step count comes from the world length, but the step vector divides the view-frame span,
  // so n steps end exactly on v1. An n below 1 divides by 1, which matches HaloSegmenteGL's single
  // one-step segment.
  const int32_t n = HaloSchritteGL(Entfernung3D(x2, y2, z2, x1, y1, z1));
  const float teile = static_cast<float>(n < 1 ? 1 : n);
  const Punkt3D schritt{(v1.x - v2.x) / teile, (v1.y - v2.y) / teile, (v1.z - v2.z) / teile};
  glColor4f(red, green, blue, alpha);
  for (const HaloSegmentGL& s : HaloSegmenteGL(n)) {
    const float k = static_cast<float>(s.k), e = static_cast<float>(s.k + s.schritte);
    glLineWidth(s.breite);
    glBegin(GL_LINES);
    vertex({v2.x + k * schritt.x, v2.y + k * schritt.y, v2.z + k * schritt.z});
    vertex({v2.x + e * schritt.x, v2.y + e * schritt.y, v2.z + e * schritt.z});
    glEnd();
  }
  glDisable(GL_BLEND);
}

void ZeichnePunktlinie3DGL(uint16_t count, float x1, float y1, float z1, float x2, float y2, float z2, uint8_t red,
                           uint8_t green, uint8_t blue) {
  // Nothing is drawn when point 1 is 6000 m or more from the eye, or when count is below 2; a
  // count of 1 would make the divisor below zero.
  if (EntfernungZumAuge3D(x1, y1, z1) >= 6000.0f || count <= 1) return;
  Punkt3D v1, v2;
  zurSicht(x1, y1, z1, v1);
  zurSicht(x2, y2, z2, v2);
  // When both ends are at most 5 m ahead, the whole row is skipped. Single dots nearer than 5 m
  // are dropped inside the loop.
  if (v1.x <= 5.0f && v2.x <= 5.0f) return;
  const float teile = static_cast<float>(count - 1);
  const Punkt3D schritt{(v2.x - v1.x) / teile, (v2.y - v1.y) / teile, (v2.z - v1.z) / teile};
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SMOOTH);
  glColor3f(red, green, blue);
  for (int32_t i = 0; i < count; ++i) {
    const float f = static_cast<float>(i);
    const Punkt3D p{v1.x + f * schritt.x, v1.y + f * schritt.y, v1.z + f * schritt.z};
    if (p.x < 5.0f) continue;
    // The size comes from the dot's own view distance in whole metres: a dot 300 m away gets
    // PunktgroesseGL(300) = 27.
    const int32_t s = static_cast<int32_t>(std::nearbyint(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z)));
    glPointSize(static_cast<float>(PunktgroesseGL(s)));
    glBegin(GL_POINTS);
    vertex(p);
    glEnd();
  }
  glDisable(GL_BLEND);
  glDisable(GL_POINT_SMOOTH);
}

void ZeichneTexturflaecheGL(int32_t sheetX, int32_t sheetY, int32_t cellX, float depth, float panelY, float panelZ,
                            float, float, int32_t cellY, float cellWidth, float cellHeight) {
  // Panelmassstab is the scale S. The two element-position parameters are ignored.
  const TexturflaecheGL f =
      TexturflaecheFuer(sheetX, sheetY, cellX, depth, panelY, panelZ, cellY, cellWidth, cellHeight, Panelmassstab);
  Punkt3D v[4];
  // The corners are body-frame points, so they go through the cockpit transform and the quad moves
  // with the aircraft.
  for (int i = 0; i < 4; ++i) CockpitpunktZuSicht(f.ecken[i].x, f.ecken[i].y, f.ecken[i].z, v[i].x, v[i].y, v[i].z);
  glEnable(GL_TEXTURE_2D);
  // The alpha test drops the sheet's transparent texels under whatever alpha function is in force.
  glEnable(GL_ALPHA_TEST);
  glBindTexture(GL_TEXTURE_2D, Instrumententextur);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(f.s[i], f.t[i]);
    vertex(v[i]);
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
}
