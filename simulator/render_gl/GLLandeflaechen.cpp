/*
 * Draws emergency landing fields and the approach aid with immediate-mode OpenGL. World points are
 * moved into the view frame by zurSicht, which picks the cockpit or outside transform, and are
 * handed over as (lateral, -vertical, -depth). ZeichneNotlandeplatzGL checks use and distance,
 * outlines the field's four corners in red and then calls ZeichneNotlandefeldGL. That routine lays
 * the field's model on the terrain height under each point and draws each face as a line, a
 * textured triangle or a flat triangle, which may be blended. gWelt and gSicht are file-scope
 * scratch shared by every model drawn here.
 */
#include "GLLandeflaechen.h"

#include <GL/gl.h>

#include <array>

#include "GLModelle.h"
#include "GLModelltexturen.h"
#include "Kumpelinfo.h"
#include "Landeflaechen.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

// Reused on every call; a model's AnzahlPunkte has to stay within kModellPunkteMax.
Punkt3D gSicht[kModellPunkteMax];
Punkt3D gWelt[kModellPunkteMax];

// Cockpitansicht == 1 selects the cockpit transform; any other value selects the outside view.
void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

// A view-frame point (depth, lateral, vertical) as an OpenGL vertex.
void vertex(const Punkt3D& v) { glVertex3f(v.y, -v.z, -v.x); }

// Closed outline of N world points in one colour; the line width it sets stays set.
template <size_t N>
void linienzug(const std::array<Punkt3D, N>& welt, float breite, float rot, float gruen, float blau) {
  std::array<Punkt3D, N> sicht;
  zurSicht(static_cast<int32_t>(N), welt.data(), sicht.data());
  glColor3f(rot, gruen, blau);
  glLineWidth(breite);
  glBegin(GL_LINE_LOOP);
  for (const Punkt3D& p : sicht) vertex(p);
  glEnd();
}

}  // namespace

// Example: 750 m gives 2, 300 m gives 3, 1000 m and more give 1.
float UmrissbreiteGL(float abstand) {
  if (abstand < 500.0f) return 3.0f;
  if (abstand < 1000.0f) return 2.0f;
  return 1.0f;
}

void ZeichneNotlandeplatzGL(int32_t feld) {
  if (!NotlandeplatzBenutzt(feld)) return;
  // Runs for every used field before the distance test, so it is reached even when nothing is
  // drawn.
  const float abstand = MerkeNotlandefeld(feld);
  if (abstand >= kNotlandefeldSichtweite) return;
  const LandeflaecheTyp& f = Landeflaechen[feld];
  std::array<Punkt3D, 4> ecken;
  for (int k = 0; k < 4; ++k) ecken[k] = {f.Ecken[k][0], f.Ecken[k][1], f.Ecken[k][2]};
  Punkt3D erste;
  zurSicht(1, ecken.data(), &erste);
  // Only the first corner is tested: at a depth of -180 m or less, or NaN, the whole field is
  // skipped.
  if (!(erste.x > -180.0f)) return;
  if (NotlandefelderZeigen == 1) {
    // Texturing is switched off only on this path and is not switched back on here.
    glDisable(GL_TEXTURE_2D);
    linienzug(ecken, UmrissbreiteGL(abstand), 1, 0, 0);
  }
  ZeichneNotlandefeldGL(feld, abstand);
}

void ZeichneNotlandefeldGL(int32_t feld, float abstand) {
  if (feld < 0 || feld >= kLandeflaechenMax) return;
  const LandeflaecheTyp& f = Landeflaechen[feld];
  if (f.Modell < 0 || f.Modell >= AnzahlObjektModelle) return;
  ObjektModellTyp& m = ObjektModelle[f.Modell];
  const Punkt3D mitte{f.X, f.Y, f.Z};
  Punkt3D mitteSicht;
  zurSicht(1, &mitte, &mitteSicht);
  // The negated test also rejects a NaN depth; the model is skipped when its centre lies 80 m or
  // more behind the eye.
  if (!(mitteSicht.x > -80.0f)) return;

  // Fragments with alpha 0.02 or less are discarded, so clear texels write neither colour nor
  // depth.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.02f);
  for (int32_t i = 0; i < m.AnzahlPunkte; ++i) {
    const float x = f.X + m.Punkte[i].x, y = f.Y + m.Punkte[i].y;
    // Each point's height is the ground height at its own x, y plus its model z, so the model
    // follows the terrain.
    gWelt[i] = {x, y, GelaendeHoehe(x, y) + m.Punkte[i].z};
  }
  zurSicht(m.AnzahlPunkte, gWelt, gSicht);
  glLineWidth(1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEdgeFlag(GL_TRUE);
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_TEXTURE_2D);
  // Edges of opaque faces are drawn as lines as well while the field is near.
  const bool kanten = abstand < SichtweiteObjekte / 8.0f;
  // Slot bound last in this call; the first textured face always binds.
  int32_t gebunden = -1;
  BeidseitigGL beidseitig;
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& fl = m.Flaechen[k];
    beidseitig.fuer(fl);
    const float r = fl.Rot / 255.0f, g = fl.Gruen / 255.0f, b = fl.Blau / 255.0f;
    // A face with one point becomes a line from that point to itself.
    if (fl.Punktzahl < 3) {
      glColor3f(r, g, b);
      glBegin(GL_LINES);
      vertex(gSicht[fl.Punkte[0]]);
      vertex(gSicht[fl.Punkte[fl.Punktzahl > 1 ? 1 : 0]]);
      glEnd();
      continue;
    }
    if (fl.Texturnummer != 0 && m.Texturgroesse != 0) {
      // Texturnummer 2 uses the second slot and any other non-zero value the first; when the slot
      // is unset, TexturFuerObjektModellGL is asked for it and the slot is read again. A slot
      // still outside the cache falls through to flat drawing.
      const int32_t k2 = fl.Texturnummer == 2 ? 1 : 0;
      int32_t slot = k2 == 0 ? m.Texturslot1 : m.Texturslot2;
      if (slot < 0) {
        TexturFuerObjektModellGL(f.Modell, k2);
        slot = k2 == 0 ? m.Texturslot1 : m.Texturslot2;
      }
      if (slot >= 0 && slot < kTexturCacheMax) {
        glEdgeFlag(GL_FALSE);
        glEnable(GL_TEXTURE_2D);
        if (slot != gebunden) {
          glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TexturCache.Handle[slot]));
          gebunden = slot;
        }
        // Marks the cache entry as used in this frame.
        TexturCache.LetzteNutzung[slot] = Bildzaehler;
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        ZeichneTexturdreieckGL(m, k, fl, gSicht);
        glDisable(GL_TEXTURE_2D);
        glEdgeFlag(GL_TRUE);
        continue;
      }
    }
    // A face with alpha below 1 is blended over the ground and writes no depth.
    const float alpha = fl.Sichtbarkeit;
    const bool durchsichtig = alpha < 1.0f;
    glColor4f(r, g, b, alpha);
    if (kanten && alpha == 1.0f) {
      glBegin(GL_LINE_LOOP);
      // Only the first three points are used, so a larger face is drawn as one triangle.
      for (int i = 0; i < 3; ++i) vertex(gSicht[fl.Punkte[i]]);
      glEnd();
    }
    if (durchsichtig) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) vertex(gSicht[fl.Punkte[i]]);
    glEnd();
    if (durchsichtig) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
  // Sets the state back: texturing, alpha test and blending off, culling and depth writes on.
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEdgeFlag(GL_FALSE);
}

void ZeichneLandehilfeGL() {
  if (Landehilfe != 1) return;
  const LandeflaecheTyp& bahn = Landeflaechen[0];
  // The runway is Landeflaechen[0]; the distance is horizontal, from the eye.
  const float d = Entfernung2D(AugeX, AugeY, bahn.X, bahn.Y);
  if (!(d < kLandehilfeSichtweite)) return;
  // Kept so the caller's texturing state can be restored at the end.
  const bool textur = glIsEnabled(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  const float breite = UmrissbreiteGL(d);
  linienzug(Umrisspunkte(bahn, false, false), breite, 0, 0, 1);
  // The two flags are true while HoeheUeberGrund and Augenhoehe are below -30.
  linienzug(Umrisspunkte(Anflugpunkte, HoeheUeberGrund < -30.0f, Augenhoehe < -30.0f), breite, 1, 1, 0);
  glLineWidth(1);
  Punkt3D p[6];
  float kurs[6];
  // Markers need the diamond model and six points with headings from Platzrundenpunkte.
  if (DiamantModell >= 0 && Platzrundenpunkte(AktuellerFlugplatz, p, kurs)) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Translucent green without depth writes, so the markers hide nothing drawn after them.
    glColor4f(29.0f / 255.0f, 1.0f, 49.0f / 255.0f, 0.7f);
    // Each marker by its own distance: its textured upper half shows within 500 m of it.
    for (const PlatzrundenMarke& m : Platzrundenmarken(p, kurs, Flugplaetze[AktuellerFlugplatz].Platzrundenseite))
      ZeichneModellGL(nullptr, DiamantModell, false, m.x, m.y, m.z, m.gier, 0.0f, 0.0f, EntfernungZumAuge3D(m.x, m.y, m.z),
                      10000.0f, 500.0f);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  if (textur) glEnable(GL_TEXTURE_2D);
}
