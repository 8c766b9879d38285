/*
 * Loads the stick, the airbrake box and lever and, with flaps, the flap box and lever from the
 * aircraft folder, draws them each frame in the cockpit view, and rolls the parked glider onto a
 * wing tip. LadeCockpitTeile sets the shared model indexes, ZeichneCockpitTeile skips any index
 * that is -1, and SetzeCockpitteileZurueck clears them. Boxes are turned and scaled in their
 * stored points once, at loading; levers are slid, scaled and turned by their box's matrix every
 * frame. One part at a time passes through gKoerper and gSicht to zeichneTeil.
 */
#include "ObjekteTools_Cockpitteile.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "AC.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "ObjekteTools_Zeichnen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Zeichenroutinen.h"

int32_t KnueppelModell = -1, BremsklappenkastenModell = -1, BremsklappenhebelModell = -1,
        WoelbklappenkastenModell = -1, WoelbklappenhebelModell = -1;

namespace {

constexpr float kMaxRuhelage = 30.0f / 57.3f;  // the furthest the parked glider rolls, rad

// Body-frame points of the part being drawn. Each point routine overwrites them before zeichneTeil
// reads them, so two parts cannot be drawn interleaved.
Punkt3D gKoerper[kModellPunkteMax];
Punkt3D gSicht[kModellPunkteMax];

// Matrix times column vector: component i is row i of m dotted with v.
Punkt3D gedreht(const Drehmatrix& m, const Punkt3D& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z};
}

int32_t lade(const char* name) {
  const int32_t index = RegistriereObjektModell(name, Datenpfade.Flugzeugordner);
  if (index >= 0) LeseObjektModell(Datenpfade.Flugzeugordner, index);
  return index;
}

// A box's vertices turned by its mounting matrix and scaled by its lever's scale, once.
void dreheKasten(int32_t index, const Drehmatrix& matrix, float skala) {
  if (index < 0) return;
  ObjektModellTyp& m = ObjektModelle[index];
  for (int32_t i = 0; i < m.AnzahlPunkte; ++i) {
    const Punkt3D p = gedreht(matrix, m.Punkte[i]);
    // This changes the stored model points, so the turn and the scale are not repeated each frame.
    // With skala 2, a turned point (1, 0, 0.5) becomes (2, 0, 1).
    m.Punkte[i] = {p.x * skala, p.y * skala, p.z * skala};
  }
}

// The part's body points gKoerper into the cockpit view, face by face: flat in the face colours,
// or for the stick textured where a face has a loaded texture.
void zeichneTeil(kx::kit::Renderer3D& r, ObjektModellTyp& m, bool texturiert) {
  // Converts only m.AnzahlPunkte entries, so gKoerper must already hold this model's points.
  FlugzeugpunkteZuCockpitsicht(m.AnzahlPunkte, gKoerper, gSicht);
  kx::kit::Point3 flach[3];
  kx::kit::TexPoint3 tex[3];
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    const int n = f.Punktzahl;
    for (int i = 0; i < n; ++i) flach[i] = kitPunkt(gSicht[f.Punkte[i]]);
    // Texturnummer 1 or 2 picks the model's first or second cache slot. Any other value gives -1,
    // and the face is drawn flat.
    const int32_t slot = f.Texturnummer == 1 ? m.Texturslot1 : f.Texturnummer == 2 ? m.Texturslot2 : -1;
    if (texturiert && m.Texturgroesse > 0 && slot >= 0 && slot < kTexturCacheMax) {
      // Faces past the last texture list, and vertices past a list's count, keep u and v at 0.
      const IndexlisteTyp* liste = k < m.AnzahlTexturlisten ? &m.Texturlisten[k] : nullptr;
      for (int i = 0; i < n; ++i) {
        tex[i] = {flach[i].x, flach[i].y, flach[i].z, 0.0, 0.0};
        if (liste && i < liste->Anzahl) {
          tex[i].u = m.Texturkoordinaten[liste->Index[i]].u;
          tex[i].v = m.Texturkoordinaten[liste->Index[i]].v;
        }
      }
      r.setRenderState(13);
      r.selectTexture(TexturCache.Handle[slot]);
      TexturCache.LetzteNutzung[slot] = Bildzaehler;
      r.drawTexturedPolygon(tex, n);
    } else {
      // A stick face whose texture could not be loaded is drawn flat as well.
      r.setRenderState(12);
      r.setColourRGB(f.Rot, f.Gruen, f.Blau);
      r.drawPolygon(flach, n);
    }
  }
}

// Reads the tip at the attitude of the last Drehmatrizen call, so a new roll must be applied
// before this is called.
float spitzeZ(int seite) {
  const Punkt3D p = wingTipPoint(seite);
  float x, y, z;
  RumpfpunktInWelt(p.x, p.y, p.z, x, y, z);
  return z;
}

}  // namespace

void Knueppelpunkte(const ObjektModellTyp& m, Punkt3D* ziel) {
  const Punkt3D& p = Cockpitdaten.Knueppel.Position;
  // The turn comes before the offset, so the stick turns about its model origin, and that origin
  // lands on the mounting position.
  DreheKnueppelpunkte(m.AnzahlPunkte, m.Punkte, ziel);
  for (int32_t i = 0; i < m.AnzahlPunkte; ++i) {
    ziel[i].x += p.x;
    ziel[i].y += p.y;
    ziel[i].z += p.z;
  }
}

// Only an offset here: dreheKasten already turned and scaled the model points at loading.
void Kastenpunkte(const ObjektModellTyp& m, const Punkt3D& position, Punkt3D* ziel) {
  for (int32_t i = 0; i < m.AnzahlPunkte; ++i)
    ziel[i] = {m.Punkte[i].x + position.x, m.Punkte[i].y + position.y, m.Punkte[i].z + position.z};
}

void Hebelpunkte(const ObjektModellTyp& m, float anteil, const float hebel[2], const Drehmatrix& matrix,
                 const Punkt3D& position, Punkt3D* ziel) {
  const float k = hebel[0], s = hebel[1];
  for (int32_t i = 0; i < m.AnzahlPunkte; ++i) {
    const Punkt3D& p = m.Punkte[i];
    // The slide is added before scaling and turning, so the travel runs along the box's own x
    // axis. With k 0.1, an anteil of 0 shifts x by +0.05, 0.5 by 0, and 1 by -0.05.
    const Punkt3D q = gedreht(matrix, {(p.x - anteil * k + k / 2.0f) * s, p.y * s, p.z * s});
    ziel[i] = {q.x + position.x, q.y + position.y, q.z + position.z};
  }
}

// For example, 0.3 of airbrake out of 0.6 gives 0.5, the middle of the travel. A maximum of 0
// gives 0 rather than a division by zero.
float Hebelanteil(float wert, float maximum) { return maximum > 0.0f ? wert / maximum : 0.0f; }

bool EigeneModelleVorhanden(std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return EigeneModelleVorhanden(f); });
}

bool EigeneModelleVorhanden(kx::files::Lesefehler& fehler) {
  // The list order decides which missing file is reported: the outside model comes first.
  std::vector<std::string> namen = {kx::files::trim(AussenModellDatei), kx::files::trim(InnenModellDatei), "stick.DDD",
                                    "spoilerbox.DDD", "spoilerlever.DDD"};
  if (Cockpitdaten.Schalter[kSchalterWoelbklappen] == 1) {
    namen.emplace_back("flapbox.DDD");
    namen.emplace_back("flaplever.DDD");
  }
  for (const std::string& name : namen) {
    const std::string datei = Datenpfade.Flugzeugordner + name;
    std::ifstream f(kx::files::resolve(datei));
    // An empty name is refused even when the folder path on its own opens.
    if (name.empty() || !f) {
      fehler = kx::files::nichtLesbar(kx::files::resolve(datei), "the model file of the chosen glider cannot be opened");
      return false;
    }
  }
  return true;
}

void LadeCockpitTeile() {
  KnueppelModell = lade("stick.DDD");
  const CockpitdatenTyp& c = Cockpitdaten;
  // Must come before dreheKasten, which reads Bremsklappenkastenmatrix. The box is scaled by its
  // lever's scale, so box and lever match.
  BerechneBremsklappenkastenMatrix(c.Bremsklappenkasten.Winkel[0], c.Bremsklappenkasten.Winkel[1],
                                   c.Bremsklappenkasten.Winkel[2]);
  BremsklappenkastenModell = lade("spoilerbox.DDD");
  dreheKasten(BremsklappenkastenModell, Bremsklappenkastenmatrix, c.BremsklappenHebel[1]);
  BremsklappenhebelModell = lade("spoilerlever.DDD");
  if (c.Schalter[kSchalterWoelbklappen] == 1) {
    BerechneWoelbklappenkastenMatrix(c.Woelbklappenkasten.Winkel[0], c.Woelbklappenkasten.Winkel[1],
                                     c.Woelbklappenkasten.Winkel[2]);
    WoelbklappenkastenModell = lade("flapbox.DDD");
    dreheKasten(WoelbklappenkastenModell, Woelbklappenkastenmatrix, c.WoelbklappenHebel[1]);
    WoelbklappenhebelModell = lade("flaplever.DDD");
  } else {
    // Without flaps both flap indexes are set to -1, so no flap part from an earlier load is kept.
    WoelbklappenkastenModell = WoelbklappenhebelModell = -1;
  }
}

void ZeichneCockpitTeile() {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  const CockpitdatenTyp& c = Cockpitdaten;
  if (KnueppelModell >= 0) {
    ObjektModellTyp& m = ObjektModelle[KnueppelModell];
    // Only the stick gets its textures loaded and is drawn textured; levers and boxes are always
    // flat.
    ladeTexturen(m, Datenpfade.Flugzeugordner);
    Knueppelpunkte(m, gKoerper);
    zeichneTeil(*r, m, true);
  }
  if (BremsklappenhebelModell >= 0) {
    ObjektModellTyp& m = ObjektModelle[BremsklappenhebelModell];
    Hebelpunkte(m, Hebelanteil(Bremsklappen, BremsklappenMax), c.BremsklappenHebel, Bremsklappenkastenmatrix,
                c.Bremsklappenkasten.Position, gKoerper);
    zeichneTeil(*r, m, false);
  }
  if (BremsklappenkastenModell >= 0) {
    ObjektModellTyp& m = ObjektModelle[BremsklappenkastenModell];
    Kastenpunkte(m, c.Bremsklappenkasten.Position, gKoerper);
    zeichneTeil(*r, m, false);
  }
  // Flap parts are drawn only while switch 12 is on, even when their indexes are set.
  if (c.Schalter[kSchalterWoelbklappen] != 1) return;
  if (WoelbklappenkastenModell >= 0) {
    ObjektModellTyp& m = ObjektModelle[WoelbklappenkastenModell];
    Kastenpunkte(m, c.Woelbklappenkasten.Position, gKoerper);
    zeichneTeil(*r, m, false);
  }
  if (WoelbklappenhebelModell >= 0) {
    // With Klappenzahl 3 and Klappenstellung 2, the lever sits at 1 / 2 = 0.5 of its travel.
    ObjektModellTyp& m = ObjektModelle[WoelbklappenhebelModell];
    // With a single flap setting the lever stays at its first position.
    Hebelpunkte(m, Hebelanteil(static_cast<float>(Klappenstellung - 1), static_cast<float>(Klappenzahl - 1)),
                c.WoelbklappenHebel, Woelbklappenkastenmatrix, c.Woelbklappenkasten.Position, gKoerper);
    zeichneTeil(*r, m, false);
  }
}

float LegeFluegelspitzeAuf() {
  if (!wingTipsKnown()) return Schraeglage;
  float rx, ry, rz, lx, ly, lz;
  const Punkt3D r = wingTipPoint(0), l = wingTipPoint(1);
  RumpfpunktInWelt(r.x, r.y, r.z, rx, ry, rz);
  RumpfpunktInWelt(l.x, l.y, l.z, lx, ly, lz);
  const float gR = GelaendeHoehe(rx, ry), gL = GelaendeHoehe(lx, ly);
  const int seite = gR >= gL ? 1 : 0;  // the tip over the higher ground (z down: the smaller z)
  const float richtung = seite == 1 ? -1.0f : 1.0f;
  const float g = seite == 1 ? gL : gR;
  const float anfang = Schraeglage;
  // At least one step is taken. The loop stops once the tip's z reaches g - 0.1, that is, within
  // 0.1 m above the ground with z down. It also stops once the roll has changed by 30 degrees,
  // which is about 150 steps of 0.2 degrees.
  do {
    Schraeglage += richtung * 0.2f / 57.3f;
    // The matrices are rebuilt each step so that spitzeZ sees the new roll.
    Drehmatrizen();
  } while (spitzeZ(seite) < g - 0.1f && std::fabs(Schraeglage - anfang) < kMaxRuhelage);
  return Schraeglage;
}

void SetzeCockpitteileZurueck() {
  KnueppelModell = BremsklappenkastenModell = BremsklappenhebelModell = -1;
  WoelbklappenkastenModell = WoelbklappenhebelModell = -1;
}
