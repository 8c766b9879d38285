/*
 * Draws the generated scenery of the near cells, each one either as a village ground patch draped
 * on the terrain or as a generated model object. ZeichneAutoGenLinie walks one row or column of
 * near cells and hands suitable cells to ZeichneAutoGenZelle. That function culls the cell by
 * distance and view, then either draws a ground patch or takes a pooled instance. The instance's
 * world vertices are computed once by BelegeAutoGenObjekt and FuelleAutoGenInstanz and kept until
 * EntladeFerneAutoGenObjekte frees it. The faces are drawn from the shared view-point buffer
 * gSicht. The ground-patch indexes stay -1, so no patch is drawn, until LadeBodenflaechenModelle
 * has run.
 */
#include "Autogen_Zeichnen.h"

#include <algorithm>
#include <cmath>

#include "Gelaende.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "ObjekteTools_Texturen.h"
#include "ObjekteTools_Zeichnen.h"
#include "moveobjekte.h"
#include "SimulatorServices.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

int32_t Ortsboden1Modell = -1, Ortsboden2Modell = -1, FabrikbodenModell = -1;
int32_t AutoGenEntladezeiger;

namespace {

// Scratch buffers shared by every function below: gWelt holds model or world points before
// transforming, gSicht their view-space points for zeichneFlaechen; each draw overwrites them.
Punkt3D gWelt[kModellPunkteMax];
Punkt3D gSicht[kModellPunkteMax];

// The view transform follows Cockpitansicht: 1 uses the cockpit view, any other value the outside
// view.
void zurSicht(int32_t n, const Punkt3D* welt, Punkt3D* sicht) {
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
}

// The sign of Animationsart is dropped, so -3 and 3 are both kind 3.
int32_t objektart(const AutoGenModellTyp& m) { return std::abs(m.Animationsart); }

// Calls per animation frame, rounded to the nearest whole number: Animationsdauer 2000, 4 frames
// and Framerate 30 give 2000 / 4 * 30 / 1000 = 15.
int32_t animationsschritt(const AutoGenModellTyp& m) {
  return static_cast<int32_t>(
      std::nearbyint(static_cast<double>(m.Animationsdauer) / m.Animationsbilder * Framerate / 1000.0));
}

// Bounds of AutoGenZellen; each index into it below is checked with this first.
bool zelleGueltig(int32_t c, int32_t r) { return c >= 0 && r >= 0 && c < kAutoGenSpalten && r < kAutoGenZeilen; }

// Faces of a model whose view points are in gSicht; `zeigen` decides per face index.
template <class M, class Zeigen>
void zeichneFlaechen(kx::kit::Renderer3D& r, const M& m, Zeigen zeigen) {
  kx::kit::Point3 flach[3];
  kx::kit::TexPoint3 texturiert[3];
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    if (!zeigen(k, f)) continue;
    // A face of one or two points is drawn as a line from point 0 to point 1, or from point 0 to
    // itself.
    if (f.Punktzahl < 3) {
      r.setRenderState(14);
      ZeichneSichtlinie3D(f.Rot, f.Gruen, f.Blau, gSicht[f.Punkte[0]], gSicht[f.Punkte[f.Punktzahl > 1 ? 1 : 0]]);
      continue;
    }
    // Only the first three points are used, so every face is drawn as a triangle.
    for (int i = 0; i < 3; ++i) flach[i] = kitPunkt(gSicht[f.Punkte[i]]);
    // Only texture numbers 1 and 2 name a slot; any other number gives -1 and falls to the flat
    // path below.
    const int32_t slot = f.Texturnummer == 1 ? m.Texturslot1 : f.Texturnummer == 2 ? m.Texturslot2 : -1;
    // A face whose texture is not loaded (cache full, picture missing) is drawn flat.
    if (f.Texturnummer == 0 || m.Texturgroesse == 0 || slot < 0 || slot >= kTexturCacheMax) {
      r.setRenderState(12);
      r.setColourRGB(f.Rot, f.Gruen, f.Blau);
      r.drawPolygon(flach, 3);
      continue;
    }
    // A face without its own index list, or with an index past the coordinate table, keeps u = v =
    // 0 for those corners.
    const IndexlisteTyp* liste = k < m.AnzahlTexturlisten ? &m.Texturlisten[k] : nullptr;
    for (int i = 0; i < 3; ++i) {
      texturiert[i] = {flach[i].x, flach[i].y, flach[i].z, 0.0, 0.0};
      if (liste && i < liste->Anzahl && liste->Index[i] < m.AnzahlTexturkoordinaten) {
        texturiert[i].u = m.Texturkoordinaten[liste->Index[i]].u;
        texturiert[i].v = m.Texturkoordinaten[liste->Index[i]].v;
      }
    }
    r.setRenderState(13);
    r.selectTexture(TexturCache.Handle[slot]);
    // Stamps the cache slot with the current frame count as its last use.
    TexturCache.LetzteNutzung[slot] = Bildzaehler;
    r.drawTexturedPolygon(texturiert, 3);
  }
}

}  // namespace

// Only models whose first prefix is "B" can become a patch. With village density 4 or more, a cell
// within 6000 m always shows the object. Otherwise the patch is used when the model's village
// level reaches the density, or beyond 6000 m with reduced objects. Example: density 2, level 1,
// reduced: at 7000 m a patch, at 5000 m the object.
bool AlsBodenflaeche(const AutoGenModellTyp& m, float d, int32_t ortschaftendichte, bool reduziert) {
  if (m.Namenspraefix1 != "B") return false;
  if (ortschaftendichte >= 4 && d <= 6000.0f) return false;
  return m.Ortschaftsstufe >= ortschaftendichte || (d > 6000.0f && reduziert);
}

// Out-of-range indexes skip the name test and go by parity: 3 gives Ortsboden1Modell, 4 gives
// Ortsboden2Modell, and -3 (remainder -1) also gives Ortsboden1Modell.
int32_t BodenflaechenModell(int32_t modell) {
  if (modell >= 0 && modell < kAutoGenModelleMax && AutoGenModelle[modell].Namenspraefix5 == "B_Fab")
    return FabrikbodenModell;
  return modell % 2 != 0 ? Ortsboden1Modell : Ortsboden2Modell;
}

// Factor is (h - 1000) / -2000 clamped to 0.5 .. 1. At h = 0 it is 0.5, at h = -500 it is 0.75,
// and from h = -1000 it is 1.
float AutoGenReichweite(float reichweite, bool mitHoehe, float hoeheUeberGrund) {
  if (!mitHoehe) return reichweite;
  return reichweite * std::min(1.0f, std::max(0.5f, (hoeheUeberGrund - 1000.0f) / -2000.0f));
}

// Only reduced objects beyond 5000 m are thinned, never the "G_4_L" and "G_6_T" models. Past 5000
// m every third face (k % 3 == 0) goes, past 7000 m also every even one. Face 4 is kept at 6000 m
// but dropped at 8000 m.
bool FlaecheAusgeduennt(int32_t k, float d, bool reduziert, const std::string& praefix5) {
  if (!reduziert || praefix5 == "G_4_L" || praefix5 == "G_6_T" || !(d > 5000.0f)) return false;
  return k % 3 == 0 || (d > 7000.0f && k % 2 == 0);
}

// Kinds 1 and 2 always run, 3 only with wind, 5 only with the rope in view; kind 4 and any other
// kind never run.
bool AnimationLaeuft(int32_t art, bool windVorhanden, bool seilImBild) {
  return art == 1 || art == 2 || (art == 3 && windVorhanden) || (art == 5 && seilImBild);
}

// Each model is appended after the current last object model, so its index is the count before it
// was read. A full table leaves that patch at -1 and goes on with the next.
void LadeBodenflaechenModelle() {
  int32_t* ziele[3] = {&Ortsboden1Modell, &Ortsboden2Modell, &FabrikbodenModell};
  const char* namen[3] = {"B_Ortsboden_1.DDD", "B_Ortsboden_2.DDD", "B_Fabrikboden_1.DDD"};
  for (int k = 0; k < 3; ++k) {
    if (AnzahlObjektModelle >= kObjektModelleMax) {
      kx::sim::warn(std::string(namen[k]) + ": the object model table is full; the ground patch is left out");
      *ziele[k] = -1;
      continue;
    }
    const int32_t index = AnzahlObjektModelle;
    ObjektModelle[index] = ObjektModellTyp{};
    ObjektModelle[index].Dateiname = namen[k];
    // The model is read while the count still excludes it; the count is raised only after the
    // index is stored.
    LeseObjektModell(Datenpfade.Objektordner, index);
    *ziele[k] = index;
    ++AnzahlObjektModelle;
  }
}

// Linear search for the first free instance (Zustand -1) below the clamped limit. If none is free,
// nothing changes and the cell stays unoccupied, so the next draw tries again.
void BelegeAutoGenObjekt(int32_t i, int32_t j, int32_t c, int32_t r) {
  const int32_t grenze = std::clamp(AutoGenInstanzenGrenze, 0, kAutoGenInstanzenRaum);
  int32_t s = 0;
  while (s < grenze && AutoGenInstanzen[s].Zustand != -1) ++s;
  if (s >= grenze) return;
  AutoGenZelleTyp& z = AutoGenZellen[c][r];
  AutoGenInstanzTyp& inst = AutoGenInstanzen[s];
  z.Instanz = s;
  // A used instance holds its own index in Zustand; -1 marks it free.
  inst.Zustand = s;
  inst.Modell = z.Modell;
  inst.Spalte = c;
  inst.Zeile = r;
  ++AnzahlAutoGenInstanzen;
  // The centre lies halfway between the near cell's west and east grid x and its north and south
  // grid y.
  inst.MitteX = (Nahgitter[j][i][0] + Nahgitter[j][i + 1][0]) / 2.0f;
  inst.MitteY = (Nahgitter[j][i][1] + Nahgitter[j + 1][i][1]) / 2.0f;
  inst.BodenZ = GelaendeHoehe(inst.MitteX, inst.MitteY);
  FuelleAutoGenInstanz(c, r);
  // Belegt is set only after the vertices are filled.
  z.Belegt = 1;
}

// Model points are scaled into gWelt and turned by one heading into the instance's own Punkte.
// They are then shifted to the cell centre. A random heading is drawn anew on every fill, so a
// refilled instance can face another way.
void FuelleAutoGenInstanz(int32_t c, int32_t r) {
  const AutoGenZelleTyp& z = AutoGenZellen[c][r];
  if (z.Instanz < 0 || z.Modell < 0) return;
  const AutoGenModellTyp& m = AutoGenModelle[z.Modell];
  AutoGenInstanzTyp& inst = AutoGenInstanzen[z.Instanz];
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  for (int32_t k = 0; k < n; ++k)
    gWelt[k] = {m.Punkte[k].x * m.SkalierungX, m.Punkte[k].y * m.SkalierungY, m.Punkte[k].z * m.SkalierungZ};
  const int32_t art = objektart(m);
  float kurs;
  // A wind-turned model without wind gets a random heading, as does any other model whose Kurs is
  // -1. Degrees become radians by dividing by 57.3.
  if (art == 3) {
    // A wind-turned model shows its back to the wind.
    kurs = Windstaerke != 0.0f ? Windrichtung + 3.141361f : Random(360) / 57.3f;
  } else {
    kurs = m.Kurs == -1.0f ? Random(360) / 57.3f : m.Kurs / 57.3f;
  }
  // The angles are set and the matrix built before the points are turned, so the turn uses this
  // heading.
  SetzeObjektwinkel(kurs, m.Rollwinkel, m.Nickwinkel);
  BerechneObjektmatrix();
  DreheObjektpunkte(n, gWelt, inst.Punkte);
  for (int32_t k = 0; k < n; ++k) {
    Punkt3D& p = inst.Punkte[k];
    p.x += inst.MitteX;
    p.y += inst.MitteY;
    // Kind 2 is draped over the terrain; every other kind stands on the ground at its centre.
    p.z += art == 2 ? GelaendeHoehe(p.x, p.y) : inst.BodenZ;
  }
}

// Out-of-range or already-free slots are ignored, so freeing twice leaves the count right. The
// cell is cleared only when the stored column and row are valid.
void GibAutoGenObjektFrei(int32_t s) {
  if (s < 0 || s >= kAutoGenInstanzenRaum || AutoGenInstanzen[s].Zustand == -1) return;
  AutoGenInstanzTyp& inst = AutoGenInstanzen[s];
  if (zelleGueltig(inst.Spalte, inst.Zeile)) {
    AutoGenZelleTyp& z = AutoGenZellen[inst.Spalte][inst.Zeile];
    z.Belegt = 0;
    z.Instanz = -1;
  }
  inst.Zustand = -1;
  inst.Modell = -1;
  --AnzahlAutoGenInstanzen;
}

// Checks a single instance per call and steps the pointer on, wrapping at the limit. The limit is
// clamped to at least 1, so the modulo never divides by zero.
void EntladeFerneAutoGenObjekte() {
  const int32_t grenze = std::clamp(AutoGenInstanzenGrenze, 1, kAutoGenInstanzenRaum);
  if (AutoGenEntladezeiger < 0 || AutoGenEntladezeiger >= grenze) AutoGenEntladezeiger = 0;
  const AutoGenInstanzTyp& inst = AutoGenInstanzen[AutoGenEntladezeiger];
  if (inst.Zustand != -1 && inst.Modell >= 0 && inst.Modell < kAutoGenModelleMax) {
    // Example: size factor 2 and AutoGenDichte1 3000 free an instance more than 6500 m away in 2D.
    const float grenzweite = AutoGenModelle[inst.Modell].Groessenfaktor * AutoGenDichte1 + 500.0f;
    if (EntfernungZumAuge2D(inst.MitteX, inst.MitteY) > grenzweite) GibAutoGenObjektFrei(AutoGenEntladezeiger);
  }
  AutoGenEntladezeiger = (AutoGenEntladezeiger + 1) % grenze;
}

// Does nothing for an index outside ObjektModelle, which includes -1 for an unloaded patch. Each
// vertex is placed at the terrain height under it plus the model's z, so the patch follows the
// ground. All faces are drawn and render state 0 is set at the end.
void ZeichneBodenflaeche(int32_t p, float cx, float cy) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r || p < 0 || p >= AnzahlObjektModelle) return;
  ObjektModellTyp& m = ObjektModelle[p];
  r->setTextureMode(16);
  ladeTexturen(m, Datenpfade.Objektordner);
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  for (int32_t k = 0; k < n; ++k) {
    const float x = cx + m.Punkte[k].x, y = cy + m.Punkte[k].y;
    gWelt[k] = {x, y, GelaendeHoehe(x, y) + m.Punkte[k].z};
  }
  zurSicht(n, gWelt, gSicht);
  zeichneFlaechen(*r, m, [](int32_t, const ModellFlaecheTyp&) { return true; });
  r->setRenderState(0);
}

// The tests run cheapest first: cell validity, haze distance, view cone, then the patch or object
// range. Only then is an instance taken and the faces drawn.
void ZeichneAutoGenZelle(int32_t i, int32_t j) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  const NahzelleTyp& nz = Nahzellen[j][i];
  const int32_t c = nz.Spalte, zr = nz.Zeile;
  if (!zelleGueltig(c, zr)) return;
  AutoGenZelleTyp& zelle = AutoGenZellen[c][zr];
  if (zelle.Modell < 0 || zelle.Modell >= AnzahlAutoGenModelle) return;
  const float d = nz.Abstand;
  // Resets the render state on every return from here on; the returns above it leave the state as
  // it was.
  struct Ende {
    kx::kit::Renderer3D* r;
    ~Ende() { r->setRenderState(0); }
  } ende{r};
  if (d > DunstNah + 1000.0f) return;
  // Depth and sideways offset are averaged from two opposite corners of the near cell's view-space
  // grid.
  const float tiefe = (Nahsicht[j][i][0] + Nahsicht[j + 1][i + 1][0]) / 2.0f;
  const float quer = (Nahsicht[j][i][1] + Nahsicht[j + 1][i + 1][1]) / 2.0f;
  // A cell more than 300 m behind is skipped; beyond 1000 m so is one outside the view cone.
  // Example: quer 500, Sichtkegelfaktor 1 and tiefe 400 give 500 >= 400, so the cell is skipped.
  if (tiefe <= -300.0f || (d >= 1000.0f && std::fabs(quer * Sichtkegelfaktor) >= tiefe)) return;
  AutoGenModellTyp& m = AutoGenModelle[zelle.Modell];
  if (AlsBodenflaeche(m, d, Ortschaftendichte, ObjekteReduziert == 1)) {
    const float cx = (Nahgitter[j][i][0] + Nahgitter[j][i + 1][0]) / 2.0f;
    const float cy = (Nahgitter[j][i][1] + Nahgitter[j + 1][i][1]) / 2.0f;
    ZeichneBodenflaeche(BodenflaechenModell(zelle.Modell), cx, cy);
    return;
  }
  if (AutoGenReichweite(AutoGenDichte1, SichtweiteMitHoehe == 1, HoeheUeberGrund) * m.Groessenfaktor < d) return;
  const int32_t art = objektart(m);
  // A new instance is taken only while at least two slots stay below the limit.
  if (zelle.Belegt == 0 && AnzahlAutoGenInstanzen < AutoGenInstanzenGrenze - 1) {
    BelegeAutoGenObjekt(i, j, c, zr);
    // A newly taken animated object starts at phase -1. A wind-turned one in wind also gets its
    // first step time.
    if (zelle.Belegt == 1 && m.Animationsbilder > 1) {
      zelle.Animationsphase = -1;
      if (art == 3 && WindVorhanden == 1) zelle.NaechsterAnimationsschritt = Aufrufzaehler + animationsschritt(m);
    }
  }
  if (zelle.Belegt == 0 || zelle.Instanz < 0) return;
  ladeTexturen(m, Datenpfade.Objektordner);
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  zurSicht(n, AutoGenInstanzen[zelle.Instanz].Punkte, gSicht);
  const bool laeuft = AnimationLaeuft(art, WindVorhanden == 1, SeilImBild == 1);
  // Decides per face. Part type 10 drops beyond half range times size. Animated faces carry
  // negative part types, and only the one equal to the current phase is drawn.
  zeichneFlaechen(*r, m, [&](int32_t k, const ModellFlaecheTyp& f) {
    if (f.Teiltyp == 10 && AutoGenSichtweiteHalb * m.Groessenfaktor < d) return false;
    if (FlaecheAusgeduennt(k, d, ObjekteReduziert == 1, m.Namenspraefix5)) return false;
    if (m.Animationsbilder > 1 && f.Teiltyp < 0) {
      if (laeuft) {
        // The phase advances at most once per due time: the first animated face that finds the
        // step due moves the time on, so later faces of the same frame see it as not due. With 3
        // frames the phase runs -1, -2, -3, then -4 wraps to -1.
        if (zelle.NaechsterAnimationsschritt < Aufrufzaehler) {
          zelle.NaechsterAnimationsschritt = Aufrufzaehler + animationsschritt(m);
          if (--zelle.Animationsphase < -m.Animationsbilder) zelle.Animationsphase = -1;
        }
      } else {
        zelle.Animationsphase = -1;
      }
      return f.Teiltyp == zelle.Animationsphase;
    }
    return true;
  });
}

// When spalten is set, k runs over the ny rows of column linie; otherwise over the nx columns of
// row linie. Cells with placed objects are skipped, and so are cells not deeper than Nahgrenze -
// 250.
void ZeichneAutoGenLinie(bool spalten, int32_t linie, int32_t nx, int32_t ny) {
  const int32_t laenge = spalten ? ny : nx;
  for (int32_t k = 0; k < laenge; ++k) {
    const int32_t i = spalten ? linie : k, j = spalten ? k : linie;
    const NahzelleTyp& nz = Nahzellen[j][i];
    if (!zelleGueltig(nz.Spalte, nz.Zeile) || ZellobjektindexBei(nz.Spalte, nz.Zeile) != 0) continue;
    if (AutoGenZellen[nz.Spalte][nz.Zeile].Modell >= 0 && Nahsicht[j][i][0] > Nahgrenze - 250.0f)
      ZeichneAutoGenZelle(i, j);
  }
}

// Only the indexes and the pointer are reset; instances and loaded models are left as they are.
void SetzeAutoGenZeichnenZurueck() {
  Ortsboden1Modell = Ortsboden2Modell = FabrikbodenModell = -1;
  AutoGenEntladezeiger = 0;
}
