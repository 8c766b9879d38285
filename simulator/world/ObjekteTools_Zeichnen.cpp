/*
 * Draws one model from ObjektModelle or FlugzeugModelle through the kit's 3D renderer.
 * ZeichneModell picks the texture folder and calls zeichne, which culls by view cone, loads
 * textures, draws the shadow, turns and places the vertices into gWelt, and converts them to view
 * points in gSicht. zeichneFlaechen then draws each face from gSicht. Other objects use the
 * Objektmatrix path, the own glider's outside model uses the bent wing points of
 * BerechneFluegelbiegung, and the cockpit model maps its vertices straight to the cockpit view.
 * gWelt and gSicht are shared scratch, so one model is transformed and drawn before the next
 * starts.
 */
#include "ObjekteTools_Zeichnen.h"

#include <cmath>
#include <string>

#include "AC.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "ObjekteTools_Texturen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

namespace {

// Scratch of the vertex transforms: world points and view points.
Punkt3D gWelt[kFlugzeugModellPunkteMax];
// Sized for aircraft models, the larger vertex count, so either kind of model fits.
Punkt3D gSicht[kFlugzeugModellPunkteMax];

void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

Punkt3D gedreht(const Drehmatrix& m, const Punkt3D& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z};
}

// One shadow polygon of `m`: body vertices turned by `matrix`, placed at (px, py) shifted by the
// height value along the sun, laid 0.02 m above the terrain.
template <class M>
void zeichneSchattenpolygone(kx::kit::Renderer3D& r, const M& m, const Drehmatrix& matrix, float px,
                             float py, float hoehe, const Punkt3D& abzug) {
  // The buffers hold three points, so each shadow index list must have at most three entries.
  r.setRenderState(8);
  r.setColourRGB(60, 60, 60);
  for (int32_t s = 0; s < m.AnzahlSchattenpolygone; ++s) {
    const IndexlisteTyp& liste = m.Schattenpolygone[s];
    Punkt3D welt[3], sicht[3];
    for (int i = 0; i < liste.Anzahl; ++i) {
      const Punkt3D& v = m.Punkte[liste.Index[i]];
      const Punkt3D d = gedreht(matrix, {v.x - abzug.x, v.y - abzug.y, v.z - abzug.z});
      // A negative height value, meaning above the ground, moves the shadow against
      // Schattenrichtung in proportion to the height.
      welt[i].x = px + d.x + Schattenrichtung[0] * hoehe;
      welt[i].y = py + d.y + Schattenrichtung[1] * hoehe;
      welt[i].z = GelaendeHoehe(welt[i].x, welt[i].y) - 0.02f;
    }
    zurSicht(liste.Anzahl, welt, sicht);
    kx::kit::Point3 k[3];
    for (int i = 0; i < liste.Anzahl; ++i) k[i] = kitPunkt(sicht[i]);
    r.drawPolygon(k, liste.Anzahl);
  }
}

template <class M>
float objektSchatten(const M& m, float x, float y, float z) {
  const float hoehe = z - GelaendeHoehe(x, y);
  // Example: object z -150 over ground z -20 gives -130, so nothing is drawn, but the value is
  // still returned for the face filter.
  if (hoehe <= -100.0f) return hoehe;
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) zeichneSchattenpolygone(*r, m, Objektmatrix, x, y, hoehe, {});
  return hoehe;
}

// Whether face `f` of the own glider's models is drawn in the aircraft's present state.
bool eigeneFlaecheSichtbar(const ModellFlaecheTyp& f) {
  // Part types hidden by aircraft state: 2 with retractable gear up, 3 after a structural break, 4
  // without a copilot, 7 with the motor off.
  if (f.Teiltyp == 2 && Einziehfahrwerk == 1 && FahrwerkAusgefahren == 0) return false;
  if (f.Teiltyp == 3 && Strukturbruch == 1) return false;
  if (f.Teiltyp == 4 && Copilot == 0) return false;
  if (f.Teiltyp == 7 && MotorLaeuft == 0) return false;
  return f.Sichtbarkeit >= 1.0f;
}

template <class M>
void zeichneFlaechen(kx::kit::Renderer3D& r, M& m, bool flugzeugModell, bool eigenesModell,
                     Animationszustand* animation, float hoehe, float abstand, float overlayAbstand) {
  // The flat overlay pass goes only to models whose name prefix is "T" and that lie beyond
  // overlayAbstand.
  const bool overlay = abstand > overlayAbstand && m.Namenspraefix1 == "T";
  kx::kit::Point3 flach[3];
  kx::kit::TexPoint3 texturiert[3];
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    if (eigenesModell) {
      if (!eigeneFlaecheSichtbar(f)) continue;
    } else if (f.Teiltyp == 2 && hoehe < -75.0f) {
      continue;
    }
    // Animated parts have negative part types; the face is shown only in the frame whose phase
    // equals its part type. With no animation state, every frame is drawn.
    if (animation && m.Animationsbilder > 1 && f.Teiltyp < 0 &&
        !AnimationsbildSichtbar(*animation, m.Animationsbilder, m.Animationsdauer, f.Teiltyp))
      continue;
    // A face with one or two points is a line; with one point, it runs from that point to itself.
    if (f.Punktzahl < 3) {
      r.setRenderState(14);
      ZeichneSichtlinie3D(f.Rot, f.Gruen, f.Blau, gSicht[f.Punkte[0]], gSicht[f.Punkte[f.Punktzahl > 1 ? 1 : 0]]);
      continue;
    }
    for (int i = 0; i < 3; ++i) flach[i] = kitPunkt(gSicht[f.Punkte[i]]);
    // Texture number 1 or 2 picks the model's slot; any other number means no texture.
    const int32_t slot = f.Texturnummer == 1 ? m.Texturslot1 : f.Texturnummer == 2 ? m.Texturslot2 : -1;
    auto zeichneFlach = [&](int32_t zustand) {
      r.setRenderState(zustand);
      r.setColourRGB(f.Rot, f.Gruen, f.Blau);
      r.drawPolygon(flach, 3);
    };
    // A face whose texture is not loaded (cache full) is drawn flat.
    if (f.Texturnummer == 0 || m.Texturgroesse == 0 || slot < 0 || slot >= kTexturCacheMax) {
      zeichneFlach(12);
      if (overlay) zeichneFlach(14);
      continue;
    }
    // Without a texture coordinate list for this face, its vertices get u = v = 0.
    const IndexlisteTyp* liste = k < m.AnzahlTexturlisten ? &m.Texturlisten[k] : nullptr;
    for (int i = 0; i < 3; ++i) {
      const kx::kit::Point3& p = flach[i];
      texturiert[i] = {p.x, p.y, p.z, 0.0, 0.0};
      if (liste && i < liste->Anzahl) {
        const TexturkoordinateTyp& t = m.Texturkoordinaten[liste->Index[i]];
        texturiert[i].u = t.u;
        texturiert[i].v = t.v;
      }
    }
    auto zeichneTextur = [&] {
      r.setRenderState(13);
      r.selectTexture(TexturCache.Handle[slot]);
      // This stamp is what keeps RaeumeTexturCache from freeing a slot that is still drawn.
      TexturCache.LetzteNutzung[slot] = Bildzaehler;
      r.drawTexturedPolygon(texturiert, 3);
    };
    // Objects get the flat overlay before the texture, aircraft models after it.
    if (!flugzeugModell) {
      if (overlay) zeichneFlach(14);
      zeichneTextur();
    } else {
      zeichneTextur();
      if (overlay) zeichneFlach(14);
    }
  }
}

template <class M>
void zeichne(M& m, const std::string& ordner, int32_t modell, bool flugzeugModell, Animationszustand* animation,
             float x, float y, float z, float gier, float roll, float nick, float abstand, float overlayAbstand) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r || Kartenseite == 1) return;
  float tiefe, seite, unten;
  if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(x, y, z, tiefe, seite, unten);
  else WeltpunktZuAussensicht(x, y, z, tiefe, seite, unten);
  // Within 150 m a model is always drawn. Farther out it is skipped unless |seite x
  // Sichtkegelfaktor| < tiefe, which also drops points behind the eye.
  if (abstand >= 150.0f && !(std::fabs(seite * Sichtkegelfaktor) < tiefe)) return;
  float hoehe = -10000.0f;
  const bool eigenesModell = flugzeugModell && modell < kEigeneFlugzeugModelle;
  // Textures load before any face is drawn, so a slot freed by RaeumeTexturCache is reloaded here.
  ladeTexturen(m, ordner);
  const int32_t n = m.AnzahlPunkte;
  if (!eigenesModell) {
    SetzeObjektwinkel(gier, roll, nick);
    BerechneObjektmatrix();
    // The shadow is drawn before the vertex transform; its height value drives the part type 2
    // filter.
    if (m.AnzahlSchattenpolygone > 0)
      hoehe = flugzeugModell ? ZeichneFlugzeugSchatten(modell, x, y, z) : ZeichneObjektSchatten(modell, x, y, z);
    DreheObjektpunkte(n, m.Punkte, gWelt);
    for (int32_t i = 0; i < n; ++i) {
      gWelt[i].x += x;
      gWelt[i].y += y;
      gWelt[i].z += z;
    }
    zurSicht(n, gWelt, gSicht);
  } else if (modell == 0) {
    if (HoeheUeberGrund > -100.0f) ZeichneEigenenSchatten();
    BerechneFluegelbiegung(gWelt);
    WeltpunkteZuAussensichtSingle(n, gWelt, gSicht);
  } else {
    if (HoeheUeberGrund > -100.0f) ZeichneEigenenSchatten();
    FlugzeugpunkteZuCockpitsicht(n, m.Punkte, gSicht);
  }
  zeichneFlaechen(*r, m, flugzeugModell, eigenesModell, animation, hoehe, abstand, overlayAbstand);
}

}  // namespace

bool AnimationsbildSichtbar(Animationszustand& a, int32_t bilder, int32_t dauer, int32_t teil) {
  // The frame steps at most once per due time. Example: dauer 2000 ms, 4 frames, Framerate 50 give
  // a step every 25 calls; the phase runs -1, -2, -3, -4, then back to -1.
  if (a.NaechsterAnimationsschritt < Aufrufzaehler) {
    a.NaechsterAnimationsschritt =
        Aufrufzaehler + static_cast<int32_t>(std::nearbyint(static_cast<double>(dauer) / bilder * Framerate / 1000.0));
    if (--a.Animationsphase < -bilder) a.Animationsphase = -1;
  }
  return teil == a.Animationsphase;
}

void ZeichneModell(Animationszustand* animation, int32_t modell, bool flugzeugModell, float x, float y,
                   float z, float gier, float roll, float nick, float abstand, float overlayAbstand) {
  if (flugzeugModell) {
    if (modell < 0 || modell >= AnzahlFlugzeugModelle) return;
    // The own glider's textures come from the aircraft folder, the others' from the objects folder.
    const std::string& ordner = modell < kEigeneFlugzeugModelle ? Datenpfade.Flugzeugordner : Datenpfade.Objektordner;
    zeichne(FlugzeugModelle[modell], ordner, modell, true, animation, x, y, z, gier, roll, nick, abstand,
            overlayAbstand);
  } else {
    if (modell < 0 || modell >= AnzahlObjektModelle) return;
    ObjektModellTyp& m = ObjektModelle[modell];
    zeichne(m, m.Ordner.empty() ? Datenpfade.Objektordner : m.Ordner, modell, false, animation, x, y, z, gier,
            roll, nick, abstand, overlayAbstand);
  }
}

void ZeichneEigenesFlugzeug() {
  // The overlay distance 350 m applies to the outside view at KameraAbstand.
  ZeichneModell(nullptr, 0, true, FlugzeugX, FlugzeugY, FlugzeugZ, Kurswinkel, Schraeglage, Nickwinkel,
                KameraAbstand, 350.0f);
}

void ZeichneCockpitModell() {
  // Distance 0 keeps the cockpit model inside 150 m, so it is never culled and never gets the
  // overlay pass.
  ZeichneModell(nullptr, 1, true, FlugzeugX, FlugzeugY, FlugzeugZ, Kurswinkel, Schraeglage, Nickwinkel, 0.0f,
                350.0f);
}

void ZeichneEigenenSchatten() {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r || HoeheUeberGrund <= -100.0f || AnzahlFlugzeugModelle < 1) return;
  // In the cockpit view the eye offset is subtracted from the body vertices before they are turned
  // by Rumpfmatrix.
  const Punkt3D abzug = Cockpitansicht == 1 ? Augenversatz : Punkt3D{};
  zeichneSchattenpolygone(*r, FlugzeugModelle[0], Rumpfmatrix, FlugzeugX, FlugzeugY, HoeheUeberGrund, abzug);
}

float ZeichneObjektSchatten(int32_t modell, float x, float y, float z) {
  return objektSchatten(ObjektModelle[modell], x, y, z);
}

float ZeichneFlugzeugSchatten(int32_t modell, float x, float y, float z) {
  return objektSchatten(FlugzeugModelle[modell], x, y, z);
}

void BerechneFluegelbiegung(Punkt3D* ziel) {
  const FlugzeugModellTyp& m = FlugzeugModelle[0];
  // Gust terms of the two sides, drawn once per frame.
  const float rechts = static_cast<float>((RandomReal() - 2.0) * Boeensumme / 4.0);
  const float links = static_cast<float>((RandomReal() - 2.0) * Boeensumme / 4.0);
  const float k = Fluegelbiegung / 150.0f;
  const bool amBodenHalten = Abgehoben == 1 || Landezustand != 0;
  for (int32_t i = 0; i < m.AnzahlPunkte; ++i) {
    Punkt3D v = m.Punkte[i];
    // Only vertices more than 2 m from the centre line bend. Example: y = 7 gives u = 5; with
    // Fluegelbiegung 1.5, load 1 and no gust, z drops by 0.01 x 25 = 0.25 m, which is upward.
    const float u = std::fabs(v.y) - 2.0f;
    if (u > 0.0f) {
      if (Fluegelgebrochen == 1) v.z += 0.3f * u;  // the broken wing hangs
      else v.z -= k * u * u * (Lastvielfaches + (v.y > 0.0f ? rechts : links));
    }
    Punkt3D w = gedreht(Rumpfmatrix, v);
    w.x += FlugzeugX;
    w.y += FlugzeugY;
    w.z += FlugzeugZ;
    if (amBodenHalten) {
      const float boden = GelaendeHoehe(w.x, w.y);
      // In landing state 3 every vertex is held at least 0.1 m above the ground. Otherwise only
      // vertices below the ground are lifted to 0.1 m above it.
      if (Landezustand == 3) w.z = std::fmin(boden - 0.1f, w.z);
      else if (w.z > boden) w.z = boden - 0.1f;
    }
    ziel[i] = w;
  }
}
