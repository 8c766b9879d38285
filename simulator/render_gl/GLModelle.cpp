/*
 * Draws one model of the aircraft or object tables at a world position and attitude with the
 * fixed-function pipeline. ZeichneModellGL checks the index and passes the model to zeichne, which
 * culls by view cone, draws the shadow, transforms the vertices through gWelt into gSicht and sets
 * the GL state. zeichneFlaechen then walks the faces and decides for each one on part visibility,
 * animation frame, culling, texture and blending, using the face primitives defined here. A
 * model's texture slots are resolved on its first textured face whose slot is negative. GL state
 * changed for a single face is undone after that face, and the rest is undone at the end of
 * zeichne.
 */
#include "GLModelle.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "GLLandschaft.h"
#include "GLModelltexturen.h"
#include "GLSchatten.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

// The vertices of one call: world points and view points (depth, lateral, vertical).
Punkt3D gWelt[kFlugzeugModellPunkteMax];
// These are filled anew by each call, so a model's face loop must run before the next model is
// transformed.
Punkt3D gSicht[kFlugzeugModellPunkteMax];

// A view point (f, r, d) as OpenGL's vertex (r, -d, -f).
void ecke(const Punkt3D& p) { glVertex3f(p.y, -p.z, -p.x); }

void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

float clamp(float v, float a, float b) { return std::min(std::max(v, a), b); }

void loeseTextur(bool flugzeugtabelle, int32_t modell, int32_t k) {
  if (flugzeugtabelle) TexturFuerFlugzeugModellGL(modell, k);
  else TexturFuerObjektModellGL(modell, k);
}

template <class M>
void zeichneFlaechen(M& m, int32_t modell, bool flugzeugtabelle, bool eigenesModell, Animationszustand* animation,
                     float schattenhoehe, float abstand, float nahbereich) {
  // Model 1 of the own glider is its airframe seen from inside. Only that model hides the part
  // type 8 while Kanzelreflexionen is 0.
  const bool innen = eigenesModell && modell == 1;
  const bool umrisse = abstand > nahbereich && m.Namenspraefix1 == "T";
  // Computed once per model from the own glider's attitude, whichever model is drawn; only blended
  // faces of aircraft models use it.
  const float reflexion = KanzelreflexionGL(Kurswinkel, Schraeglage, Nickwinkel);
  // cullingAn mirrors GL_CULL_FACE as entered. When culling was off on entry, as it is for
  // aircraft models, double-sided faces change nothing, because cullingAus is never set.
  bool cullingAn = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
  bool cullingAus = false;  // switched off for a double-sided face
  int32_t gebunden = -1;    // texture number bound last in this call
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    if (!TeiltypSichtbarGL(f.Teiltyp, eigenesModell, innen, schattenhoehe)) continue;
    if (animation && m.Animationsbilder > 1 && f.Teiltyp < 0 &&
        !AnimationsbildSichtbar(*animation, m.Animationsbilder, m.Animationsdauer, f.Teiltyp))
      continue;
    if (f.Reserviert == 1 && cullingAn) {
      glDisable(GL_CULL_FACE);
      cullingAn = false;
      cullingAus = true;
    } else if (f.Reserviert != 1 && cullingAus) {
      glEnable(GL_CULL_FACE);
      cullingAn = true;
      cullingAus = false;
    }
    // Faces of one or two points are drawn as a line.
    if (f.Punktzahl < 3) {
      ZeichneFlaechenlinieGL(f, gSicht);
      continue;
    }
    if (umrisse) ZeichneFlaechenumrissGL(f, gSicht);
    const bool texturiert = (f.Texturnummer == 1 || f.Texturnummer == 2) && m.Texturgroesse != 0;
    // Object models drop textured faces entirely at or beyond nahbereich. Aircraft models keep
    // them at every distance.
    if (texturiert && !flugzeugtabelle && abstand >= nahbereich) continue;
    int32_t slot = -1;
    // Texture 2 is used only when the model has one. Otherwise slot stays -1 and the face is drawn
    // flat.
    if (texturiert && (f.Texturnummer == 1 || m.hatTextur2())) {
      // This is a reference, so the slot that loeseTextur writes into the model is read on the
      // next line.
      const int32_t& s = f.Texturnummer == 1 ? m.Texturslot1 : m.Texturslot2;
      if (s < 0) loeseTextur(flugzeugtabelle, modell, f.Texturnummer - 1);
      slot = s;
    }
    // Flat in the face colour; so is a textured face whose picture could not be loaded.
    if (slot < 0 || slot >= kTexturCacheMax) {
      ZeichneFarbdreieckGL(f, gSicht);
      continue;
    }
    // Translucent textured faces: of object models blended in the colour in force, of aircraft
    // models (the canopy) white with the reflection's alpha, only while reflections are on.
    const bool geblendet = f.Sichtbarkeit < 1.0f && (!flugzeugtabelle || Kanzelreflexionen == 1);
    // Depth writes stay off while blending, so faces drawn later behind this one still show. All
    // three settings are undone right after the triangle.
    if (geblendet) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
      if (flugzeugtabelle) {
        const float weiss[4] = {1.0f, 1.0f, 1.0f, reflexion};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, weiss);
        glColor4f(1.0f, 1.0f, 1.0f, reflexion);
      }
    }
    glEnable(GL_TEXTURE_2D);
    // gebunden tracks the texture number rather than the slot. Within one model each number has
    // one slot, and a face with an unresolved slot continues before reaching this point, so
    // rebinding is needed only when the number changes.
    if (f.Texturnummer != gebunden) {
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TexturCache.Handle[slot]));
      gebunden = f.Texturnummer;
    }
    // Records the frame counter as the slot's last use.
    TexturCache.LetzteNutzung[slot] = Bildzaehler;
    ZeichneTexturdreieckGL(m, k, f, gSicht);
    if (geblendet) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
  }
}

template <class M>
void zeichne(M& m, int32_t modell, bool flugzeugtabelle, Animationszustand* animation, float x, float y, float z,
             float kurs, float schraeglage, float nick, float abstand, float nahbereich) {
  if (Kartenseite == 1) return;
  float tiefe, seite, unten;
  if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(x, y, z, tiefe, seite, unten);
  else WeltpunktZuAussensicht(x, y, z, tiefe, seite, unten);
  // Outside the view cone; nearer than 250 m a model is always drawn.
  if (abstand >= 250.0f && std::fabs(seite * Blickwinkelfaktor) >= tiefe) return;

  glLineWidth(1.0f);
  // Stays -10000 unless the shadow routine writes a height. TeiltypSichtbarGL hides type-2 parts
  // of other models while the value is below -75.
  float schattenhoehe = -10000.0f;
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.02f);

  // Aircraft models below kEigeneFlugzeugModelle belong to the own glider. Model 0 takes its
  // points from BerechneFluegelbiegung into the outside view, and every other own model goes
  // straight from the aircraft frame into the cockpit view.
  const bool eigenesModell = flugzeugtabelle && modell < kEigeneFlugzeugModelle;
  const int32_t n = m.AnzahlPunkte;
  if (!eigenesModell) {
    // The attitude matrix is set before both the shadow routine and the point rotation.
    SetzeObjektwinkel(kurs, schraeglage, nick);
    BerechneObjektmatrix();
    if (m.AnzahlSchattenpolygone > 0) {
      if (flugzeugtabelle) ZeichneFlugzeugschattenGL(modell, schattenhoehe, x, y, z);
      else ZeichneObjektschattenGL(modell, schattenhoehe, x, y, z);
    }
    DreheObjektpunkte(n, m.Punkte, gWelt);
    for (int32_t i = 0; i < n; ++i) {
      gWelt[i].x += x;
      gWelt[i].y += y;
      gWelt[i].z += z;
    }
    zurSicht(n, gWelt, gSicht);
  } else if (modell == 0) {
    if (HoeheUeberGrund > -100.0f) ZeichneSchattenEigenesFlugzeugGL();
    BerechneFluegelbiegung(gWelt);
    WeltpunkteZuAussensichtSingle(n, gWelt, gSicht);
  } else {
    if (HoeheUeberGrund > -100.0f) ZeichneSchattenEigenesFlugzeugGL();
    FlugzeugpunkteZuCockpitsicht(n, m.Punkte, gSicht);
  }

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEdgeFlag(GL_TRUE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  // Aircraft models keep the culling state in force on entry. Object models cull back faces, with
  // clockwise faces as front.
  if (!flugzeugtabelle) glEnable(GL_CULL_FACE);

  zeichneFlaechen(m, modell, flugzeugtabelle, eigenesModell, animation, schattenhoehe, abstand, nahbereich);

  glDisable(GL_TEXTURE_2D);
  // Culling is left on after every model, whatever the state was on entry.
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_ALPHA_TEST);
  glEdgeFlag(GL_FALSE);
}

}  // namespace

// Switches the same way as zeichneFlaechen, but starts from the assumption that culling is on (aus
// false).
void BeidseitigGL::fuer(const ModellFlaecheTyp& f) {
  if (f.Reserviert == 1 && !aus) {
    glDisable(GL_CULL_FACE);
    aus = true;
  } else if (f.Reserviert != 1 && aus) {
    glEnable(GL_CULL_FACE);
    aus = false;
  }
}

void ZeichneFlaechenlinieGL(const ModellFlaecheTyp& f, const Punkt3D* sicht) {
  glDisable(GL_TEXTURE_2D);
  glColor4f(f.Rot / 255.0f, f.Gruen / 255.0f, f.Blau / 255.0f, f.Sichtbarkeit);
  glBegin(GL_LINES);
  ecke(sicht[f.Punkte[0]]);
  // A one-point face draws a line from point 0 to itself.
  ecke(sicht[f.Punkte[f.Punktzahl > 1 ? 1 : 0]]);
  glEnd();
}

void ZeichneFlaechenumrissGL(const ModellFlaecheTyp& f, const Punkt3D* sicht) {
  // Without depth writes, the triangle drawn after the outline at the same depth is not rejected
  // by it.
  glDepthMask(GL_FALSE);
  glDisable(GL_TEXTURE_2D);
  glColor4f(f.Rot / 255.0f, f.Gruen / 255.0f, f.Blau / 255.0f, f.Sichtbarkeit);
  glBegin(GL_LINE_LOOP);
  for (int i = 0; i < 3; ++i) ecke(sicht[f.Punkte[i]]);
  glEnd();
  glDepthMask(GL_TRUE);
}

void ZeichneFarbdreieckGL(const ModellFlaecheTyp& f, const Punkt3D* sicht) {
  const bool durchsichtig = f.Sichtbarkeit < 1.0f;
  if (durchsichtig) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  }
  glDisable(GL_TEXTURE_2D);
  glColor4f(f.Rot / 255.0f, f.Gruen / 255.0f, f.Blau / 255.0f, f.Sichtbarkeit);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 3; ++i) ecke(sicht[f.Punkte[i]]);
  glEnd();
  if (durchsichtig) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

bool TeiltypSichtbarGL(int32_t teiltyp, bool eigenesModell, bool innen, float schattenhoehe) {
  if (eigenesModell) {
    if (teiltyp == 2 && Einziehfahrwerk == 1 && FahrwerkAusgefahren == 0) return false;
    if (teiltyp == 3 && Strukturbruch == 1) return false;
    if (teiltyp == 4 && Copilot == 0) return false;
    if (teiltyp == 7 && MotorLaeuft == 0) return false;
    if (innen && teiltyp == 8 && Kanzelreflexionen == 0) return false;
    return true;
  }
  // Other models never show type 7. Type 2 is hidden when the shadow height stays below -75, which
  // includes the -10000 of models without a shadow.
  if (teiltyp == 2 && schattenhoehe < -75.0f) return false;
  return teiltyp != 7;
}

float KanzelreflexionGL(float kurs, float schraeglage, float nick) {
  // At kurs 1.57 and level attitude: 1/3 + 0.1 + 0 + 0.2 = 0.63, clamped to 0.6. At kurs 4.71:
  // -0.33 + 0.1 + 0.2 = -0.03, clamped to 0. Bank adds up to 0.2 either way.
  const float a = clamp(std::cos(kurs - 1.57f) / 3.0f, -0.4f, 0.4f) + 0.1f + std::fabs(clamp(schraeglage, -0.2f, 0.2f)) +
                  clamp(std::cos(nick) / 5.0f, -0.2f, 0.2f);
  return clamp(a, 0.0f, 0.6f);
}

void ZeichneModellGL(Animationszustand* animation, int32_t modell, bool flugzeugtabelle, float x, float y, float z,
                     float kurs, float schraeglage, float nick, float abstand, float /*fernabstand*/,
                     float nahbereich) {
  if (flugzeugtabelle) {
    // A model index outside the loaded count or the table size draws nothing.
    if (modell < 0 || modell >= AnzahlFlugzeugModelle || modell >= kFlugzeugModelleMax) return;
    zeichne(FlugzeugModelle[modell], modell, true, animation, x, y, z, kurs, schraeglage, nick, abstand, nahbereich);
  } else {
    if (modell < 0 || modell >= AnzahlObjektModelle || modell >= kObjektModelleMax) return;
    zeichne(ObjektModelle[modell], modell, false, animation, x, y, z, kurs, schraeglage, nick, abstand, nahbereich);
  }
}

void ZeichneEigenesFlugzeugGL() {
  // The viewing distance is KameraAbstand; the cockpit model below uses 0, so every distance rule
  // treats it as nearest. The 5000 goes to the ignored fernabstand.
  ZeichneModellGL(nullptr, 0, true, FlugzeugX, FlugzeugY, FlugzeugZ, Kurswinkel, Schraeglage, Nickwinkel,
                  KameraAbstand, 5000.0f, 350.0f);
}

void ZeichneCockpitModellGL() {
  ZeichneModellGL(nullptr, 1, true, FlugzeugX, FlugzeugY, FlugzeugZ, Kurswinkel, Schraeglage, Nickwinkel, 0.0f,
                  5000.0f, 350.0f);
}
