/*
 * Draws the task's start and finish lines. Each shown line is a red strip of eleven points between
 * its two ends, with width and alpha taken from the distance that its visibility test reports. The
 * start line adds its coloured strokes, drawn as world lines in the same style.
 */
#include "GLAufgabenlinien.h"

#include <GL/gl.h>

#include "Flugaufgaben.h"
#include "GLLinien.h"
#include "Transformationen.h"

namespace {

// The eleven points as one strip in the view frame (depth f, right r, down d -> (r, -d, -f)),
// without blending.
void ZeichneBodenlinieGL(const Punkt3D& a, const Punkt3D& b, const AufgabenlinienstilGL& stil) {
  Punkt3D welt[11], sicht[11];
  Linienpunkte(a, b, welt);
  // Any Cockpitansicht other than 1 takes the outside-view transform.
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(11, welt, sicht);
  else WeltpunkteZuAussensicht(11, welt, sicht);
  glColor4f(1, 0, 0, stil.alpha);
  glLineWidth(stil.breite);
  glBegin(GL_LINE_STRIP);
  for (const Punkt3D& p : sicht) glVertex3f(p.y, -p.z, -p.x);
  glEnd();
}

}  // namespace

void ZeichneStartlinieGL() {
  float abstand = 0;
  if (!StartlinieZeigen(abstand)) return;
  // Example: StartlinieZeigen reports abstand 2500, which gives width 2 and alpha 0.75.
  const AufgabenlinienstilGL stil = AufgabenlinienstilFuer(abstand);
  ZeichneBodenlinieGL(StartlinieA, StartlinieB, stil);
  Aufgabenstrich striche[6];
  // striche holds six entries, and only the first n that StartlinieStriche reports are drawn.
  const int32_t n = StartlinieStriche(striche);
  for (int32_t i = 0; i < n; ++i) {
    const Aufgabenstrich& s = striche[i];
    // Stroke colours are bytes 0..255 scaled to OpenGL's 0..1.
    ZeichneWeltlinie3DGL(s.a.x, s.a.y, s.a.z, s.b.x, s.b.y, s.b.z, stil.breite, s.rot / 255.0f, s.gruen / 255.0f,
                         s.blau / 255.0f, stil.alpha);
  }
}

void ZeichneZiellinieGL() {
  float abstand = 0;
  if (!ZiellinieZeigen(abstand)) return;
  ZeichneBodenlinieGL(ZiellinieA, ZiellinieB, AufgabenlinienstilFuer(abstand));
}
