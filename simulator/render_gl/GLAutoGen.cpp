/*
 * Draws the generated scenery of the near grid in immediate-mode OpenGL. ZeichneAutoGenLinieGL
 * walks one row or column of near cells and hands each eligible cell to ZeichneAutoGenZelleGL.
 * That function culls by range, model size and view cone, then either drapes a ground-patch model
 * through ZeichneBodenflaecheGL or draws the cell's instance, placing it on first visit and
 * stepping its animation. Both drawers fill the shared scratch arrays gWelt and gSicht, resolve
 * textures per face through texturslot and draw them with texturiert.
 */
#include "GLAutoGen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Autogen.h"
#include "Autogen_Zeichnen.h"
#include "GLLandschaft.h"
#include "GLModelle.h"
#include "GLModelltexturen.h"
#include "Gelaende.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "moveobjekte.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

// Scratch point arrays shared by both drawers; point counts are clamped to kModellPunkteMax before
// they are filled.
Punkt3D gWelt[kModellPunkteMax];
Punkt3D gSicht[kModellPunkteMax];

// A view point (f, r, d) as OpenGL's vertex (r, -d, -f).
void ecke(const Punkt3D& p) { glVertex3f(p.y, -p.z, -p.x); }

void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

bool zelleGueltig(int32_t c, int32_t r) { return c >= 0 && r >= 0 && c < kAutoGenSpalten && r < kAutoGenZeilen; }

// Calls between animation images: duration divided by the image count, times Framerate, over 1000,
// rounded to nearest. Example: 1000 over 4 images with Framerate 40 gives 10. It is only called
// when Animationsbilder > 1.
int32_t animationsschritt(const AutoGenModellTyp& m) {
  return static_cast<int32_t>(
      std::nearbyint(static_cast<double>(m.Animationsdauer) / m.Animationsbilder * Framerate / 1000.0));
}


// A textured triangle of `m` from texture cache slot `slot`; `gebunden` the texture number bound
// last in this call.
template <class M>
void texturiert(const M& m, int32_t k, int32_t slot, int32_t& gebunden) {
  const ModellFlaecheTyp& f = m.Flaechen[k];
  glEnable(GL_TEXTURE_2D);
  // Compares texture numbers, not slots. gebunden starts at -1 in each caller, so the first
  // textured face always binds.
  if (f.Texturnummer != gebunden) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TexturCache.Handle[slot]));
    gebunden = f.Texturnummer;
  }
  // Stamps the cache slot with Bildzaehler.
  TexturCache.LetzteNutzung[slot] = Bildzaehler;
  const IndexlisteTyp* liste = k < m.AnzahlTexturlisten ? &m.Texturlisten[k] : nullptr;
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 3; ++i) {
    float s = 0.0f, t = 0.0f;
    // A corner gets (0, 0) when there is no texture list, when the corner is beyond the list's
    // count, or when its index is past the model's coordinates.
    if (liste && i < liste->Anzahl && liste->Index[i] < m.AnzahlTexturkoordinaten) {
      const TexturkoordinateTyp& c = m.Texturkoordinaten[liste->Index[i]];
      TexturkoordinateGL(c.u, c.v, m.Texturgroesse, s, t);
    }
    glTexCoord2f(s, t);
    ecke(gSicht[f.Punkte[i]]);
  }
  glEnd();
}

// The slot of a face's texture, resolved on first use; -1 when it has none or it cannot be loaded.
template <class M, class Loese>
int32_t texturslot(M& m, const ModellFlaecheTyp& f, Loese loese) {
  // Only texture numbers 1 and 2 are textured, and a model with Texturgroesse 0 has none. Number 2
  // also needs hatTextur2.
  if ((f.Texturnummer != 1 && f.Texturnummer != 2) || m.Texturgroesse == 0) return -1;
  if (f.Texturnummer == 2 && !m.hatTextur2()) return -1;
  int32_t& slot = f.Texturnummer == 1 ? m.Texturslot1 : m.Texturslot2;
  // A negative slot means unresolved, and loese gets the zero-based index 0 or 1. slot is a
  // reference into the model, so it is read again after loese. A slot still negative, or at least
  // kTexturCacheMax, yields -1.
  if (slot < 0) loese(f.Texturnummer - 1);
  return slot >= 0 && slot < kTexturCacheMax ? slot : -1;
}

void flaechenAnfang() {
  glLineWidth(1.0f);
  // Clockwise winding counts as front, back faces are culled, and depth writes are on.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
}

}  // namespace

float AutoGenReichweiteGL(float reichweite, bool mitHoehe, float h) {
  if (!mitHoehe) return reichweite;
  // (1000 + h) / 2000 clamped to 0.5..1: h 0 gives 0.5, h 500 gives 0.75, h 1000 or more gives 1,
  // and any h below 0 stays at 0.5.
  return reichweite * std::min(std::max((1000.0f + h) / 2000.0f, 0.5f), 1.0f);
}

void ZeichneBodenflaecheGL(int32_t modell, float x, float y, float abstand) {
  if (modell < 0 || modell >= AnzahlObjektModelle) return;
  ObjektModellTyp& m = ObjektModelle[modell];
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.02f);
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  for (int32_t k = 0; k < n; ++k) {
    const float px = m.Punkte[k].x + x, py = m.Punkte[k].y + y;
    // Each point is moved to (x, y) and lifted by the terrain height at its own position, so the
    // patch follows the ground.
    gWelt[k] = {px, py, GelaendeHoehe(px, py) + m.Punkte[k].z};
  }
  zurSicht(n, gWelt, gSicht);
  flaechenAnfang();
  BeidseitigGL beidseitig;
  int32_t gebunden = -1;
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    beidseitig.fuer(f);
    if (f.Punktzahl < 3) {
      ZeichneFlaechenlinieGL(f, gSicht);
      continue;
    }
    const int32_t slot = texturslot(m, f, [&](int32_t t) { TexturFuerBodenflaecheGL(modell, t); });
    if (slot >= 0) {
      glEdgeFlag(GL_FALSE);
      texturiert(m, k, slot, gebunden);
      continue;
    }
    // Coloured (or a texture that could not be loaded): near opaque faces get their edges first.
    glDisable(GL_TEXTURE_2D);
    glColor4f(f.Rot / 255.0f, f.Gruen / 255.0f, f.Blau / 255.0f, f.Sichtbarkeit);
    // Outlines only fully opaque faces nearer than an eighth of SichtweiteObjekte. With
    // SichtweiteObjekte 8000, a face at 900 m gets one and a face at 1100 m none.
    if (f.Sichtbarkeit == 1.0f && abstand < SichtweiteObjekte / 8.0f) {
      glBegin(GL_LINE_LOOP);
      for (int i = 0; i < 3; ++i) {
        glEdgeFlag(GL_TRUE);
        ecke(gSicht[f.Punkte[i]]);
      }
      glEnd();
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) ecke(gSicht[f.Punkte[i]]);
    glEnd();
  }
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEdgeFlag(GL_FALSE);
}

void ZeichneAutoGenZelleGL(int32_t spalte, int32_t zeile) {
  const NahzelleTyp& nz = Nahzellen[zeile][spalte];
  // The near cell names a landscape cell; an invalid one, or a cell whose model number is out of
  // range, draws nothing.
  const int32_t c = nz.Spalte, r = nz.Zeile;
  if (!zelleGueltig(c, r)) return;
  AutoGenZelleTyp& zelle = AutoGenZellen[c][r];
  const int32_t modell = zelle.Modell;
  if (modell < 0 || modell >= AnzahlAutoGenModelle) return;
  AutoGenModellTyp& m = AutoGenModelle[modell];
  // Cheapest tests first: distance, model size, the view cone of the cell centre.
  const float d = nz.Abstand;
  // With SichtweiteMitHoehe 1, the range grows with -Augenhoehe, the eye height with z pointing
  // down.
  const float reichweite = AutoGenReichweiteGL(AutoGenDichte1, SichtweiteMitHoehe == 1, -Augenhoehe);
  // Example: range 3000 and Groessenfaktor 0.5 skip cells beyond 1500 m.
  if (d > reichweite || reichweite * m.Groessenfaktor < d) return;
  // Depth and sideways offset of the cell centre, averaged over the near view points of the
  // opposite corners (zeile, spalte) and (zeile + 1, spalte + 1).
  const float tiefe = (Nahsicht[zeile][spalte][0] + Nahsicht[zeile + 1][spalte + 1][0]) / 2.0f;
  const float quer = (Nahsicht[zeile][spalte][1] + Nahsicht[zeile + 1][spalte + 1][1]) / 2.0f;
  // Drops cells more than 300 m behind the eye. From 1000 m on, a cell is also dropped when its
  // scaled sideways offset reaches its depth.
  if (tiefe <= -300.0f || (d >= 1000.0f && std::fabs(quer * Blickwinkelfaktor) >= tiefe)) return;
  if (AlsBodenflaeche(m, d, Ortschaftendichte, ObjekteReduziert == 1)) {
    const float x = (Nahgitter[zeile][spalte][0] + Nahgitter[zeile][spalte + 1][0]) / 2.0f;
    const float y = (Nahgitter[zeile][spalte][1] + Nahgitter[zeile + 1][spalte][1]) / 2.0f;
    ZeichneBodenflaecheGL(BodenflaechenModell(modell), x, y, d);
    return;
  }
  const int32_t art = std::abs(m.Animationsart);
  // An empty cell is placed only while the instance count stays below AutoGenInstanzenGrenze - 1.
  if (zelle.Belegt == 0 && AnzahlAutoGenInstanzen < AutoGenInstanzenGrenze - 1) {
    BelegeAutoGenObjekt(spalte, zeile, c, r);
    if (zelle.Belegt == 1 && m.Animationsbilder > 1) {
      zelle.Animationsphase = -1;
      // No first step is timed when art is 3 and WindVorhanden is 0.
      if (!(art == 3 && WindVorhanden == 0)) zelle.NaechsterAnimationsschritt = Aufrufzaehler + animationsschritt(m);
    }
  }
  // Placement can leave the cell empty or without an instance, and then nothing is drawn.
  if (zelle.Belegt == 0 || zelle.Instanz < 0) return;

  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.02f);
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  zurSicht(n, AutoGenInstanzen[zelle.Instanz].Punkte, gSicht);
  flaechenAnfang();
  BeidseitigGL beidseitig;
  int32_t gebunden = -1;
  const bool laeuft = AnimationLaeuft(art, WindVorhanden == 1, SeilImBild == 1);
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    if (f.Teiltyp == 10 && AutoGenDichte1 / 2.0f * m.Groessenfaktor < d) continue;
    if (FlaecheAusgeduennt(k, d, ObjekteReduziert == 1, m.Namenspraefix5)) continue;
    // Animated faces have Teiltyp -1..-Animationsbilder, and only the face equal to the cell's
    // phase is drawn. The phase counts down at each due step and wraps: with 3 images it runs -1,
    // -2, -3, -1.
    if (m.Animationsbilder > 1 && f.Teiltyp < 0) {
      if (laeuft) {
        // The check runs once per animated face, but a step moves the due time past Aufrufzaehler,
        // so the phase advances at most once per call.
        if (zelle.NaechsterAnimationsschritt < Aufrufzaehler) {
          zelle.NaechsterAnimationsschritt = Aufrufzaehler + animationsschritt(m);
          if (--zelle.Animationsphase < -m.Animationsbilder) zelle.Animationsphase = -1;
        }
      } else {
        // A stopped animation shows phase -1.
        zelle.Animationsphase = -1;
      }
      if (f.Teiltyp != zelle.Animationsphase) continue;
    }
    beidseitig.fuer(f);
    if (f.Punktzahl < 3) {
      ZeichneFlaechenlinieGL(f, gSicht);
      continue;
    }
    const int32_t slot = texturslot(m, f, [&](int32_t t) { TexturFuerAutoGenModellGL(modell, t); });
    if (slot >= 0) {
      texturiert(m, k, slot, gebunden);  // always opaque
      continue;
    }
    glEdgeFlag(GL_TRUE);
    ZeichneFarbdreieckGL(f, gSicht);
  }
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
}

void ZeichneAutoGenLinieGL(bool spalten, int32_t linie, int32_t nx, int32_t ny) {
  const int32_t laenge = spalten ? ny : nx;
  for (int32_t k = 0; k < laenge; ++k) {
    const int32_t c = spalten ? linie : k, r = spalten ? k : linie;
    const NahzelleTyp& nz = Nahzellen[r][c];
    if (!zelleGueltig(nz.Spalte, nz.Zeile) || ZellobjektindexBei(nz.Spalte, nz.Zeile) != 0) continue;
    // The negated comparison also skips a NaN depth.
    if (AutoGenZellen[nz.Spalte][nz.Zeile].Modell < 0 || !(Nahsicht[r][c][0] > Nahgrenze - 250.0f)) continue;
    ZeichneAutoGenZelleGL(c, r);
    GebundeneTextur = -1;
  }
}
