#pragma once
// The OpenGL build's model renderer: one model of ObjektModelle or FlugzeugModelle at a world
// position and attitude, its shadow first, its vertices transformed in software into the view
// frame, each face chosen by part type, animation frame and distance and drawn as its own
// primitive: coloured or textured, opaque or blended, with the canopy's reflection on the own
// glider. The own glider from outside and its airframe seen from inside are drawn through it.
#include <cstdint>

#include <GL/gl.h>

#include "GLModelltexturen.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Zeichnen.h"

// Draws model `modell` of FlugzeugModelle (flugzeugtabelle; 0 the own glider from outside, 1 its
// airframe from inside, 2 and up other aircraft) or ObjektModelle at world position (x, y, z) (m, x
// east, y south, z down) turned by kurs, schraeglage and nick (rad). `animation` is the drawn
// object's animation state (its owner's: an airfield object slot or a traffic object), nullptr for
// objects without one: those draw every frame of an animated part at once. `abstand` is the viewing
// distance (m) the distance rules use; `fernabstand` is the caller's far limit, culled before the
// call; `nahbereich` (m): textured faces of object models are drawn only nearer, and models whose
// file name begins with "T" get their outlines beyond it.
void ZeichneModellGL(Animationszustand* animation, int32_t modell, bool flugzeugtabelle, float x, float y, float z,
                     float kurs, float schraeglage, float nick, float abstand, float fernabstand, float nahbereich);

// The own glider from outside (aircraft model 0) and its airframe seen from inside (model 1).
void ZeichneEigenesFlugzeugGL();
void ZeichneCockpitModellGL();

// ---- Pure parts -------------------------------------------------------------------------------

// Whether a face of part type `teiltyp` is drawn by its part type alone (animation frames aside):
// for the own glider's models (`innen`: model 1) from the aircraft's state, for every other model
// from the height value of its shadow routine (-10000 when none ran).
bool TeiltypSichtbarGL(int32_t teiltyp, bool eigenesModell, bool innen, float schattenhoehe);
// Alpha of the canopy's reflection for the glider's heading, bank and pitch (rad), 0 .. 0.6.
float KanzelreflexionGL(float kurs, float schraeglage, float nick);

// Face f without texture, in its colour (0..255 over 255, `Sichtbarkeit` as alpha), from the view
// points `sicht`: fewer than three points as a line; the outline of a triangle (without depth
// writes); a triangle, blended without depth writes when translucent. Shared by every renderer that
// follows the model face rules.
// Switches face culling off for a double-sided face and on again for the next one-sided face; one
// per drawn model (the placed objects, generated scenery, emergency fields and cockpit parts).
struct BeidseitigGL {
  bool aus = false;
  void fuer(const ModellFlaecheTyp& f);
};
void ZeichneFlaechenlinieGL(const ModellFlaecheTyp& f, const Punkt3D* sicht);
void ZeichneFlaechenumrissGL(const ModellFlaecheTyp& f, const Punkt3D* sicht);
void ZeichneFarbdreieckGL(const ModellFlaecheTyp& f, const Punkt3D* sicht);

// Face k of model m (face f) as one textured triangle of view points; the texture is bound by the
// caller. Shared by every renderer that follows the model face rules.
template <class M>
void ZeichneTexturdreieckGL(const M& m, int32_t k, const ModellFlaecheTyp& f, const Punkt3D* sicht) {
  const IndexlisteTyp* liste = k < m.AnzahlTexturlisten ? &m.Texturlisten[k] : nullptr;
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 3; ++i) {
    float s = 0.0f, t = 0.0f;
    if (liste && i < liste->Anzahl) {
      const TexturkoordinateTyp& c = m.Texturkoordinaten[liste->Index[i]];
      TexturkoordinateGL(c.u, c.v, m.Texturgroesse, s, t);
    }
    glTexCoord2f(s, t);
    const Punkt3D& p = sicht[f.Punkte[i]];
    glVertex3f(p.y, -p.z, -p.x);
  }
  glEnd();
}
