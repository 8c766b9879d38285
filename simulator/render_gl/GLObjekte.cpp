/*
 * Draws the placed objects of the near grid and the competitors' name labels.
 * ZeichneLinienobjekteGL walks one row or column of near cells. ZeichneZellobjekteGL selects each
 * cell's objects by view range and density and passes them to ZeichnePlatziertesObjektGL. That
 * routine takes the object's world points from its instance slot, transforms them into gSicht, and
 * runs the face loop with the face rules and primitives of GLModelle. A negative cell list number
 * stands for an emergency landing field, which has its own routine. Labels are sized by distance
 * and drawn over everything else with depth testing off.
 */
#include "GLObjekte.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Flugverkehr.h"
#include "GLLandeflaechen.h"
#include "GLLandschaft.h"
#include "GLModelle.h"
#include "GLModelltexturen.h"
#include "GLSchatten.h"
#include "GLText.h"
#include "Gelaende.h"
#include "ObjekteTools_Platziert.h"
#include "ObjekteTools_Texturen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "moveobjekte_Namen.h"

namespace {

// Holds the view points of the object being drawn and is overwritten by each object.
Punkt3D gSicht[kModellPunkteMax];

void zeichneFlaechen(int32_t modell, PlatziertesObjektTyp& p, float abstand, float sichtgrenze) {
  ObjektModellTyp& m = ObjektModelle[modell];
  // Face thinning uses the placed object's own Sichtweite, not a value of the model.
  const float r = p.Sichtweite;
  const bool laeuft = AnimationLaeuft(Objektart(m));
  const bool umrisse = abstand > p.Ueberlagerungsweite && p.Namenspraefix1 == "T";
  BeidseitigGL beidseitig;
  int32_t gebunden = -1;    // texture number bound last in this call
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    // Type-10 faces vanish beyond 40 % of Sichtweite; with r = 500 that is beyond 200 m.
    if (f.Teiltyp == 10 && abstand > 0.4f * r) continue;
    if (ObjekteReduziert == 1 && FlaecheAusgeduennt(k, 0, abstand, r, p.Namenspraefix5, 0.5f, 0.7f)) continue;
    if (m.Animationsbilder > 1 && f.Teiltyp < 0) {
      // While the animation is stopped the phase is set to -1, and among the animated faces only
      // those of type -1 are drawn.
      if (!laeuft) p.Animation.Animationsphase = -1;
      if (laeuft ? !AnimationsbildSichtbar(p.Animation, m.Animationsbilder, m.Animationsdauer, f.Teiltyp)
                 : f.Teiltyp != -1)
        continue;
    }
    // Culling is on when the loop starts; BeidseitigGL switches it off and back on around
    // double-sided faces.
    beidseitig.fuer(f);
    if (f.Punktzahl < 3) {
      ZeichneFlaechenlinieGL(f, gSicht);
      continue;
    }
    if (umrisse) ZeichneFlaechenumrissGL(f, gSicht);
    const bool texturiert = (f.Texturnummer == 1 || f.Texturnummer == 2) && m.Texturgroesse != 0;
    // At or beyond sichtgrenze, textured faces are left out rather than drawn flat.
    if (texturiert && abstand >= sichtgrenze) continue;
    int32_t slot = -1;
    if (texturiert && (f.Texturnummer == 1 || m.hatTextur2())) {
      const int32_t& s = f.Texturnummer == 1 ? m.Texturslot1 : m.Texturslot2;
      if (s < 0) TexturFuerObjektModellGL(modell, f.Texturnummer - 1);
      slot = s;
    }
    // Flat in the face colour; so is a textured face whose picture could not be loaded.
    if (slot < 0 || slot >= kTexturCacheMax) {
      ZeichneFarbdreieckGL(f, gSicht);
      continue;
    }
    // Textured faces of placed objects are always opaque.
    glEnable(GL_TEXTURE_2D);
    if (f.Texturnummer != gebunden) {
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TexturCache.Handle[slot]));
      gebunden = f.Texturnummer;
    }
    TexturCache.LetzteNutzung[slot] = Bildzaehler;
    ZeichneTexturdreieckGL(m, k, f, gSicht);
  }
}

}  // namespace

void ZeichnePlatziertesObjektGL(int32_t objekt, float abstand, float sichtgrenze) {
  if (objekt < 0 || objekt >= AnzahlPlatzierteObjekte) return;
  PlatziertesObjektTyp& p = PlatzierteObjekte[objekt];
  if (p.Modell < 0 || p.Modell >= AnzahlObjektModelle) return;
  float tiefe, seite, unten;
  if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(p.X, p.Y, p.Z, tiefe, seite, unten);
  else WeltpunktZuAussensicht(p.X, p.Y, p.Z, tiefe, seite, unten);
  // Objects 300 m or more behind the eye plane are skipped; nearer ones behind it go on to the
  // cone test.
  if (tiefe <= -300.0f) return;
  // The view cone applies only from 1000 m.
  if (abstand >= 1000.0f && std::fabs(seite * Blickwinkelfaktor) >= tiefe) return;
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.02f);
  // Without an instance there are no world points, so the alpha test enabled just before is
  // switched off again.
  if (!HoleObjektInstanz(objekt)) {
    glDisable(GL_ALPHA_TEST);
    return;
  }
  const ObjektModellTyp& m = ObjektModelle[p.Modell];
  // n is clamped to the size of gSicht.
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  float schattenhoehe = -10000.0f;
  if (m.AnzahlSchattenpolygone > 0) {
    // The attitude matrix is set only for the shadow routine; the points arrive already placed
    // from the instance.
    SetzeObjektwinkel(p.Gier, p.Roll, p.Nick);
    BerechneObjektmatrix();
    ZeichneObjektschattenGL(p.Modell, schattenhoehe, p.X, p.Y, p.Z);
  }
  // Instance points are already world coordinates, so no rotation or offset is applied here.
  const Punkt3D* welt = ObjektInstanzen[p.Instanzslot].Punkte;
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, gSicht);
  else WeltpunkteZuAussensicht(n, welt, gSicht);

  glLineWidth(1.0f);
  glEdgeFlag(GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  zeichneFlaechen(p.Modell, p, abstand, sichtgrenze);

  glDisable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDepthMask(GL_TRUE);
  glEdgeFlag(GL_FALSE);
}

void ZeichneZellobjekteGL(int32_t c, int32_t r, int32_t n) {
  if (n < 0) {
    ZeichneNotlandeplatzGL(-n);
    return;
  }
  if (n == 0 || n >= static_cast<int32_t>(Objektlisten.size())) return;
  if (Nahsicht[r][c][0] <= Nahgrenze - 200.0f) return;
  // The whole cell shares one distance. Only "T" objects nearer than their Ueberlagerungsweite
  // measure their own distance to the eye.
  const float d = Nahzellen[r][c].Abstand;
  const ObjektlisteTyp& liste = Objektlisten[static_cast<size_t>(n)];
  for (int32_t k = 0; k < liste.Anzahl; ++k) {
    const int32_t o = liste.Objekte[k];
    const PlatziertesObjektTyp& p = PlatzierteObjekte[o];
    const float sicht = Zellobjektweite(p.Sichtweite);
    // Objects whose view range the cell distance exceeds are skipped.
    if (d > sicht) continue;
    const float e = (p.Namenspraefix1 == "T" && d < p.Ueberlagerungsweite) ? EntfernungZumAuge3D(p.X, p.Y, p.Z) : d;
    if (!ZellobjektGewaehlt(o, p.Namenspraefix1, p.Namenspraefix5, Objektdichte, Grasbueschel)) continue;
    ZeichnePlatziertesObjektGL(o, e, sicht);
  }
  // Texturing is left on after a cell, whatever its objects switched.
  if (!glIsEnabled(GL_TEXTURE_2D)) glEnable(GL_TEXTURE_2D);
}

void ZeichneLinienobjekteGL(bool spalten, int32_t linie) {
  const int32_t laenge = spalten ? NahgitterZeilen : NahgitterSpalten;
  for (int32_t k = 0; k < laenge; ++k) {
    const int32_t c = spalten ? linie : k, r = spalten ? k : linie;
    const NahzelleTyp& zelle = Nahzellen[r][c];
    const int32_t n = ZellobjektindexBei(zelle.Spalte, zelle.Zeile);
    if (n != 0) ZeichneZellobjekteGL(c, r, n);
    // GebundeneTextur is reset to -1 after every cell, whether or not the cell drew anything.
    GebundeneTextur = -1;
  }
}

void NamensschildGroesseGL(float abstand, float& breite, float& hoehe) {
  breite = 8;
  hoehe = 12;
  // The base size is 8 x 12. Beyond 300 m it grows with distance up to five times, so 900 m gives
  // 24 x 36.
  if (abstand > 300) {
    breite = 8 * std::max(std::min(abstand / 300, 5.0f), 1.0f);
    hoehe = 1.5f * breite;
  }
  // Close up a letter is no wider than a fortieth of the view at its distance, so that a label
  // never spreads across the screen.
  const float sichtbreite = 2 * abstand * std::tan(Bildwinkel / 2 / 57.3f) * Bildseitenverhaeltnis;
  if (sichtbreite > 0 && breite > sichtbreite / 40) {
    breite = sichtbreite / 40;
    hoehe = 1.5f * breite;
  }
}

void ZeichneNamensschildGL(int32_t k) {
  // A label needs labels switched on, a competitor's traffic slot and a name colour.
  if (!NamensschilderAn() || !IstKonkurrent(k) || k >= AnzahlVerkehrsobjekte) return;
  const int32_t c = Konkurrentennummer(k);
  int32_t rot = 0, gruen = 0, blau = 0;
  if (!Namensfarbe(c, rot, gruen, blau)) return;
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  // The eye distance is refreshed only every fourth frame; in between, the stored value sizes the
  // label.
  if (Bildzaehler % 4 == 0) o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
  float breite = 0, hoehe = 0;
  NamensschildGroesseGL(o.AbstandAuge, breite, hoehe);
  // The label reads over clouds and hills, as in the kit builds, which write it onto the picture.
  const bool tiefe = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  glDisable(GL_DEPTH_TEST);
  ZeichneText3DGedrehtGL(24, Namenstext(c), o.X, o.Y, o.Z - 10, breite, hoehe, rot / 255.0f, gruen / 255.0f,
                         blau / 255.0f);
  // Depth testing is restored only if it was on before.
  if (tiefe) glEnable(GL_DEPTH_TEST);
}
