#include "GLCockpitteile.h"

#include <GL/gl.h>

#include "AC.h"
#include "GLModelle.h"
#include "GLModelltexturen.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Cockpitteile.h"
#include "ObjekteTools_Texturen.h"
#include "Transformationen.h"
#include "Variablen.h"

namespace {

Punkt3D gKoerper[kModellPunkteMax];
Punkt3D gSicht[kModellPunkteMax];

void ecke(const Punkt3D& p) { glVertex3f(p.y, -p.z, -p.x); }

// The stick's texture k from the aircraft folder, looked up in the cache first.
void loeseKnueppeltextur(ObjektModellTyp& m, int32_t k) {
  const std::string& name = k == 0 ? m.Texturname1 : m.Texturname2;
  int32_t& slot = k == 0 ? m.Texturslot1 : m.Texturslot2;
  slot = SucheTextur(Datenpfade.Flugzeugordner + name);
  if (slot < 0) slot = LadeObjektTexturGL(m.Texturgroesse, m.TexturflagA, m.TexturflagB, Datenpfade.Flugzeugordner, name);
}

// The stick: every face a triangle, coloured or textured, seen from both sides.
void zeichneKnueppel(ObjektModellTyp& m) {
  if (m.Texturgroesse > 0) {
    if (m.Texturslot1 < 0) loeseKnueppeltextur(m, 0);
    if (m.hatTextur2() && m.Texturslot2 < 0) loeseKnueppeltextur(m, 1);
  }
  Knueppelpunkte(m, gKoerper);
  FlugzeugpunkteZuCockpitsicht(m.AnzahlPunkte, gKoerper, gSicht);
  glEdgeFlag(GL_TRUE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    if (f.Punktzahl < 3) continue;
    const int32_t slot = f.Texturnummer == 1 ? m.Texturslot1 : f.Texturnummer == 2 ? m.Texturslot2 : -1;
    // A face whose texture could not be loaded is drawn in its colour.
    if (m.Texturgroesse == 0 || slot < 0 || slot >= kTexturCacheMax) {
      glDisable(GL_TEXTURE_2D);
      glColor3f(f.Rot / 255.0f, f.Gruen / 255.0f, f.Blau / 255.0f);
      glBegin(GL_TRIANGLES);
      for (int i = 0; i < 3; ++i) ecke(gSicht[f.Punkte[i]]);
      glEnd();
      continue;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TexturCache.Handle[slot]));
    TexturCache.LetzteNutzung[slot] = Bildzaehler;
    ZeichneTexturdreieckGL(m, k, f, gSicht);
  }
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
}

// A box or lever from its body points gKoerper: one polygon per face in its colour; with
// `beidseitig`, double-sided faces switch culling off and the next one-sided face on again.
void zeichneTeil(const ObjektModellTyp& m, BeidseitigGL* beidseitig) {
  FlugzeugpunkteZuCockpitsicht(m.AnzahlPunkte, gKoerper, gSicht);
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    if (beidseitig) beidseitig->fuer(f);
    glColor3f(f.Rot / 255.0f, f.Gruen / 255.0f, f.Blau / 255.0f);
    glBegin(GL_POLYGON);
    for (int i = 0; i < f.Punktzahl && i < 3; ++i) ecke(gSicht[f.Punkte[i]]);
    glEnd();
  }
}

}  // namespace

void ZeichneCockpitTeileGL() {
  glDisable(GL_TEXTURE_2D);
  const CockpitdatenTyp& c = Cockpitdaten;
  if (KnueppelModell >= 0) zeichneKnueppel(ObjektModelle[KnueppelModell]);
  BeidseitigGL beidseitig;
  if (BremsklappenkastenModell >= 0) {
    const ObjektModellTyp& m = ObjektModelle[BremsklappenkastenModell];
    Kastenpunkte(m, c.Bremsklappenkasten.Position, gKoerper);
    zeichneTeil(m, &beidseitig);
  }
  if (BremsklappenhebelModell >= 0) {
    const ObjektModellTyp& m = ObjektModelle[BremsklappenhebelModell];
    Hebelpunkte(m, Hebelanteil(Bremsklappen, BremsklappenMax), c.BremsklappenHebel, Bremsklappenkastenmatrix,
                c.Bremsklappenkasten.Position, gKoerper);
    zeichneTeil(m, nullptr);
  }
  if (c.Schalter[kSchalterWoelbklappen] == 1) {
    beidseitig.aus = false;
    if (WoelbklappenkastenModell >= 0) {
      const ObjektModellTyp& m = ObjektModelle[WoelbklappenkastenModell];
      Kastenpunkte(m, c.Woelbklappenkasten.Position, gKoerper);
      zeichneTeil(m, &beidseitig);
    }
    if (WoelbklappenhebelModell >= 0) {
      const ObjektModellTyp& m = ObjektModelle[WoelbklappenhebelModell];
      // With a single flap setting the lever stays at its first position.
      Hebelpunkte(m, Hebelanteil(static_cast<float>(Klappenstellung - 1), static_cast<float>(Klappenzahl - 1)),
                  c.WoelbklappenHebel, Woelbklappenkastenmatrix, c.Woelbklappenkasten.Position, gKoerper);
      zeichneTeil(m, nullptr);
    }
  }
  glEnable(GL_CULL_FACE);
}
