/*
 * Projects a model's shadow polygons onto the terrain as translucent black geometry. All three
 * entry points go through zeichnePolygone, which turns each model vertex by a rotation matrix,
 * places it, shifts it along Sonnenrichtung by the height over ground and drops it 2 cm onto the
 * terrain before converting it to the view frame. The object paths derive that height themselves;
 * the own-glider path takes HoeheUeberGrund and draws through the terrain.
 */
#include "GLSchatten.h"

#include <GL/gl.h>

#include "GLHimmel.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen_Kamera.h"

namespace {

enum class Form { Dreiecke, Polygon };

void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

// The shadow polygons of `m`: vertex v minus `abzug`, turned by `matrix`, placed at (px, py) and
// pushed away from the sun by `hoehe` (negative above the ground), each corner on its terrain.
template <class M>
void zeichnePolygone(const M& m, const Drehmatrix& matrix, const Punkt3D& abzug, float px, float py, float hoehe,
                     float alpha, Form form) {
  glDisable(GL_TEXTURE_2D);
  glColor4f(0.0f, 0.0f, 0.0f, alpha);
  for (int32_t s = 0; s < m.AnzahlSchattenpolygone; ++s) {
    const IndexlisteTyp& liste = m.Schattenpolygone[s];
    // A polygon of fewer than three corners covers nothing.
    if (liste.Anzahl < 3) continue;
    Punkt3D welt[3], sicht[3];
    // Only the first three corners of each list are used, so both forms emit one triangle per
    // polygon.
    for (int i = 0; i < 3; ++i) {
      const Punkt3D& q = m.Punkte[liste.Index[i]];
      const Punkt3D w{q.x - abzug.x, q.y - abzug.y, q.z - abzug.z};
      // hoehe is negative above the ground (z down): 30 m up shifts x by -30 times
      // Sonnenrichtung[0].
      welt[i].x = matrix.m00 * w.x + matrix.m01 * w.y + matrix.m02 * w.z + px + Sonnenrichtung[0] * hoehe;
      welt[i].y = matrix.m10 * w.x + matrix.m11 * w.y + matrix.m12 * w.z + py + Sonnenrichtung[1] * hoehe;
      welt[i].z = GelaendeHoehe(welt[i].x, welt[i].y) - 0.02f;
    }
    zurSicht(3, welt, sicht);
    glBegin(form == Form::Dreiecke ? GL_TRIANGLES : GL_POLYGON);
    // GL x is the lateral axis, GL y is minus the downward axis, and GL z is minus the depth.
    for (const Punkt3D& p : sicht) glVertex3f(p.y, -p.z, -p.x);
    glEnd();
  }
}

template <class M>
void objektschatten(const M& m, float& schattenhoehe, float x, float y, float z, float alpha, Form form) {
  schattenhoehe = z - GelaendeHoehe(x, y);
  // The out-parameter is set before this check, so callers get the height even when nothing is
  // drawn.
  if (schattenhoehe <= -100.0f) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  zeichnePolygone(m, Objektmatrix, Punkt3D{}, x, y, schattenhoehe, alpha, form);
  glDisable(GL_BLEND);
}

}  // namespace

void ZeichneSchattenEigenesFlugzeugGL() {
  if (HoeheUeberGrund <= -100.0f || AnzahlFlugzeugModelle < 1) return;
  glDisable(GL_CULL_FACE);
  // GL_ALWAYS lets the shadow show where terrain lies in front of it; the depth function is
  // restored below.
  glDepthFunc(GL_ALWAYS);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const Punkt3D abzug = Cockpitansicht == 1 ? Augenversatz : Punkt3D{};
  zeichnePolygone(FlugzeugModelle[0], Rumpfmatrix, abzug, FlugzeugX, FlugzeugY, HoeheUeberGrund, 0.4f,
                  Form::Dreiecke);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
}

void ZeichneObjektschattenGL(int32_t modell, float& schattenhoehe, float x, float y, float z) {
  objektschatten(ObjektModelle[modell], schattenhoehe, x, y, z, 0.4f, Form::Dreiecke);
}

void ZeichneFlugzeugschattenGL(int32_t modell, float& schattenhoehe, float x, float y, float z) {
  objektschatten(FlugzeugModelle[modell], schattenhoehe, x, y, z, 0.3f, Form::Polygon);
}
