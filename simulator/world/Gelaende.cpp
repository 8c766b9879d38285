/*
 * Keeps the terrain around the eye in two grids and draws them. The near grid holds vertices
 * (position, height, eye distance, LR and HR texture coordinates) and cells tied to landscape cell
 * numbers. SetzeSichtweiten sizes it, BaueNahgitter builds it around the eye, and
 * AktualisiereGelaende then shifts it by one column or row per call as the eye leaves the centre
 * cell, or rebuilds it when the LR block or window changes. The far grid of kGrobzelle cells is
 * built by BaueGrobgitter, shifted by VerschiebeGrobgitter and coloured by distance between haze
 * and far colour. Drawing first transforms a grid into view coordinates, then visits its cells far
 * side first; each near cell gets a patch, LR, HR or magnified block texture, and the cells'
 * objects are drawn in between.
 */
#include "Gelaende.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Autogen_Zeichnen.h"
#include "Bodentexturen.h"
#include "Himmel.h"
#include "Kit3D.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Bodenkontakt.h"

// Far range in m; SetzeSichtweiten sets it to 20000, and far cells with a larger Abstand are not
// drawn.
int32_t Fernbereich;
// Near range in m, taken from Sichtweite[0]; it sizes the near grid and bounds both near and far
// drawing.
float Nahbereich;

// Near vertices by [row j][column i]: x, y, terrain height and horizontal eye distance.
float Nahgitter[kNahgitterRaum][kNahgitterRaum][4];
// Per vertex: LR texture u and v, then HR texture u and v.
float NahgitterTextur[kNahgitterRaum][kNahgitterRaum][4];
// Near vertices in view coordinates; entry 0 is the depth that the near limits and the 6000 m test
// compare against.
float Nahsicht[kNahgitterRaum][kNahgitterRaum][3];
NahzelleTyp Nahzellen[kNahgitterRaum][kNahgitterRaum];
// Grid index of the cell the eye is kept in; with 39 cells across it is 19.
int32_t NahgitterMitteSpalte, NahgitterMitteZeile;
float NahgitterX0, NahgitterY0;

// Far points by [row][column]: x, y, height and the rounded eye distance.
float Grobgitter[kGrobpunkte][kGrobzeilenRaum][4];
float Grobsicht[kGrobpunkte][kNahgitterRaum][3];
GrobzelleTyp Grobzellen[kGrobzellen][kGrobzellen];
// Far cell number, trunc(Auge / kGrobzelle), around which the far grid was last built or shifted.
int32_t GrobgitterKmX, GrobgitterKmY;

// Set by ZeichneNahzellen on every near draw and read by ZeichneZelle.
float Nahgrenze, ZweiteNahgrenze, Seitenfaktor, Hoehenfaktor, Sichtkegelfaktor;
// 1 selects ZellflagsSoft's depth-dependent flags and texture modes in setzeFlags.
uint8_t GelaendeFlagsNachTiefe;

namespace {

constexpr double kDx = kZellbreite;
constexpr double kDy = kZellhoehe;

// Landscape column and row of the near grid's first vertex. Vertex positions and the cells'
// landscape cells are counted from them, so shifts add no rounding drift, and cells west or north
// of the landscape get negative numbers (the patch and object lookups find nothing there) rather
// than aliasing cell 0.
int32_t g_ersteSpalte = 0, g_ersteZeile = 0;

// The tile numbers of the eye's near range at the last choice of the LR window. A window that
// cannot cover them (at the block's edge, or a build whose window keeps a smaller margin) is
// chosen again only when they change, not in every sub-step.
std::array<int32_t, 4> g_fensterKacheln = {-1, -1, -1, -1};

// Computed from the integer first column and row, so a shift never accumulates float error.
void setzeErstenPunkt() {
  NahgitterX0 = static_cast<float>(Landschaftsgrenzen.xmin + g_ersteSpalte * kDx);
  NahgitterY0 = static_cast<float>(Landschaftsgrenzen.ymin + g_ersteZeile * kDy);
}


// Vertex count is the clamped cell count plus one; 39 cells give 40 vertices.
int32_t vertexSpalten() { return std::clamp(NahgitterSpalten, 1, kNahzellenMax) + 1; }
int32_t vertexZeilen() { return std::clamp(NahgitterZeilen, 1, kNahzellenMax) + 1; }

// One near vertex at grid position (i, j) from the first vertex: position, height, pixels.
void fuelleNahpunkt(int32_t i, int32_t j) {
  float* p = Nahgitter[j][i];
  p[0] = static_cast<float>(Landschaftsgrenzen.xmin + (g_ersteSpalte + i) * kDx);
  p[1] = static_cast<float>(Landschaftsgrenzen.ymin + (g_ersteZeile + j) * kDy);
  p[2] = GelaendeHoehe(p[0], p[1]);
  p[3] = EntfernungZumAuge2D(p[0], p[1]);
  float* t = NahgitterTextur[j][i];
  t[0] = kx::sim::backend::lowResTexCoordX(p[0]);
  t[1] = kx::sim::backend::lowResTexCoordY(p[1]);
  t[2] = kx::sim::backend::hiResTexCoordX(p[0]);
  t[3] = kx::sim::backend::hiResTexCoordY(p[1]);
}

// A cell entering the grid gets no Nahmarke and its landscape cell numbers; its Abstand is left
// alone because it belongs to the grid position.
void fuelleNahzelle(int32_t i, int32_t j) {
  NahzelleTyp& z = Nahzellen[j][i];
  z.Nahmarke = kKeineNahmarke;
  z.Spalte = g_ersteSpalte + i;
  z.Zeile = g_ersteZeile + j;
}

// Sets position and height only; the distance entry is left to BerechneGrobabstaende.
void fuelleGrobpunkt(int32_t i, int32_t j, float x, float y) {
  float* p = Grobgitter[j][i];
  p[0] = x;
  p[1] = y;
  p[2] = GelaendeHoehe(x, y);
}

const Drehmatrix& sichtmatrix() { return Cockpitansicht == 1 ? Cockpitsichtmatrix : Aussensichtmatrix; }

// Horizontal field of view in degrees; 90 when there is no renderer or it reports zero or less.
double sichtwinkel() {
  const kx::kit::Renderer3D* r = kx::kit::renderer3D();
  const double w = r ? r->projection().horizontalFieldOfView() : 90.0;
  return w > 0 ? w : 90.0;
}

// Reorders a view point for the kit: s[1] first, then s[2] negated because z points down, then the
// depth s[0].
kx::kit::Point3 kitpunkt(const float* s) { return {s[1], -s[2], s[0]}; }

// The two triangles of near cell (i, j), split like the height grid (north-east to south-west),
// with the texture coordinates of its north-west corner and the cell's extent in texels.
void zeichneNahzelle(kx::kit::Renderer3D& r, int32_t i, int32_t j, float u0, float v0, float du, float dv) {
  const float* nw = Nahsicht[j][i];
  const float* no = Nahsicht[j][i + 1];
  const float* so = Nahsicht[j + 1][i + 1];
  const float* sw = Nahsicht[j + 1][i];
  auto tp = [](const float* s, float u, float v) {
    return kx::kit::TexPoint3{s[1], -s[2], s[0], u, v};
  };
  // Triangles nw-no-sw and no-so-sw share the no–sw diagonal; texture coordinates run from (u0,
  // v0) to (u0 + du, v0 + dv).
  const kx::kit::TexPoint3 a[3] = {tp(nw, u0, v0), tp(no, u0 + du, v0), tp(sw, u0, v0 + dv)};
  const kx::kit::TexPoint3 b[3] = {tp(no, u0 + du, v0), tp(so, u0 + du, v0 + dv), tp(sw, u0, v0 + dv)};
  r.drawTexturedPolygon(a, 3);
  r.drawTexturedPolygon(b, 3);
}

void setzeFlags(kx::kit::Renderer3D& r, Zellart art, int32_t i, int32_t j, bool alleVorne) {
  // Without depth-dependent flags every cell draws with 9, and patch and near cells with 13.
  int32_t flags = 9;
  if (GelaendeFlagsNachTiefe == 1) {
    int32_t modus = 0;
    // The depth of the cell's north-west corner chooses the flags.
    flags = ZellflagsSoft(art, Nahsicht[j][i][0], alleVorne, modus);
    // The kit keeps its mode: a cell that names none (the far ones) draws in the last one set.
    if (modus != 0) r.setTextureMode(modus);
  } else if (art == Zellart::Patch || art == Zellart::NahHR || art == Zellart::NahLR) {
    flags = 13;
  }
  r.setRenderState(flags);
}

// Shifts the near grid by one column (richtung -1: the new column is in the west) or one row.
void verschiebeNahspalten(int32_t richtung) {
  const int32_t vs = vertexSpalten(), vz = vertexZeilen();
  const int32_t zs = vs - 1, zz = vz - 1;
  // The first column moves before the refill so fuelleNahpunkt places the new column at the new
  // origin.
  g_ersteSpalte += richtung;
  setzeErstenPunkt();
  for (int32_t j = 0; j < vz; ++j) {
    if (richtung < 0) {
      // memmove because source and target overlap; each row keeps vs - 1 old vertices and the one
      // at the freed end is refilled.
      std::memmove(Nahgitter[j][1], Nahgitter[j][0], sizeof(float) * 4 * (vs - 1));
      std::memmove(NahgitterTextur[j][1], NahgitterTextur[j][0], sizeof(float) * 4 * (vs - 1));
    } else {
      std::memmove(Nahgitter[j][0], Nahgitter[j][1], sizeof(float) * 4 * (vs - 1));
      std::memmove(NahgitterTextur[j][0], NahgitterTextur[j][1], sizeof(float) * 4 * (vs - 1));
    }
    fuelleNahpunkt(richtung < 0 ? 0 : vs - 1, j);
  }
  for (int32_t j = 0; j < zz; ++j) {
    // Cell records move with their cells; their distances stay with the grid position.
    float abstaende[kNahgitterRaum];
    for (int32_t i = 0; i < zs; ++i) abstaende[i] = Nahzellen[j][i].Abstand;
    if (richtung < 0) {
      // Shifting east in memory overlaps towards higher indexes, so the copy runs backwards.
      std::copy_backward(Nahzellen[j], Nahzellen[j] + zs - 1, Nahzellen[j] + zs);
    } else {
      std::copy(Nahzellen[j] + 1, Nahzellen[j] + zs, Nahzellen[j]);
    }
    for (int32_t i = 0; i < zs; ++i) Nahzellen[j][i].Abstand = abstaende[i];
    fuelleNahzelle(richtung < 0 ? 0 : zs - 1, j);
  }
}

void verschiebeNahzeilen(int32_t richtung) {
  const int32_t vs = vertexSpalten(), vz = vertexZeilen();
  const int32_t zs = vs - 1, zz = vz - 1;
  g_ersteZeile += richtung;
  setzeErstenPunkt();
  // One full array row of kNahgitterRaum vertices, so whole rows move, including unused columns.
  const size_t zeile = sizeof(Nahgitter[0]);
  if (richtung < 0) {
    std::memmove(Nahgitter[1], Nahgitter[0], zeile * (vz - 1));
    std::memmove(NahgitterTextur[1], NahgitterTextur[0], zeile * (vz - 1));
  } else {
    std::memmove(Nahgitter[0], Nahgitter[1], zeile * (vz - 1));
    std::memmove(NahgitterTextur[0], NahgitterTextur[1], zeile * (vz - 1));
  }
  const int32_t neueZeile = richtung < 0 ? 0 : vz - 1;
  for (int32_t i = 0; i < vs; ++i) fuelleNahpunkt(i, neueZeile);
  // Cell records move with their cells; their distances stay with the grid position.
  float abstaende[kNahgitterRaum][kNahgitterRaum];
  for (int32_t j = 0; j < zz; ++j)
    for (int32_t i = 0; i < zs; ++i) abstaende[j][i] = Nahzellen[j][i].Abstand;
  if (richtung < 0) {
    // Going from the last row up, each row is copied before it is overwritten.
    for (int32_t j = zz - 1; j > 0; --j) std::copy(Nahzellen[j - 1], Nahzellen[j - 1] + zs, Nahzellen[j]);
  } else {
    for (int32_t j = 0; j + 1 < zz; ++j) std::copy(Nahzellen[j + 1], Nahzellen[j + 1] + zs, Nahzellen[j]);
  }
  for (int32_t j = 0; j < zz; ++j)
    for (int32_t i = 0; i < zs; ++i) Nahzellen[j][i].Abstand = abstaende[j][i];
  for (int32_t i = 0; i < zs; ++i) fuelleNahzelle(i, richtung < 0 ? 0 : zz - 1);
}

}  // namespace

// ---- Ranges and the near grid -------------------------------------------------------------------

void NahgitterGroesse(float nahbereich, int32_t& nx, int32_t& ny) {
  // Cells across twice the near range, made odd so one cell is the centre; e.g. 40.7 cells
  // truncate to 40 and become 39. A range of 0 gives -1 and is clamped to 1.
  nx = static_cast<int32_t>(std::trunc(2.0 * nahbereich / kDx));
  ny = static_cast<int32_t>(std::trunc(2.0 * nahbereich / kDy));
  if (nx % 2 == 0) --nx;
  if (ny % 2 == 0) --ny;
  nx = std::clamp(nx, 1, kNahzellenMax);
  ny = std::clamp(ny, 1, kNahzellenMax);
}

// Must run before BaueNahgitter, which takes the grid size set here.
void SetzeSichtweiten() {
  Fernbereich = 20000;
  Nahbereich = Sichtweite[0];
  DunstBasis = 5000.0f;
  // Haze ends 500 m inside the near range.
  DunstFern = Nahbereich - 500.0f;
  NahgitterGroesse(Nahbereich, NahgitterSpalten, NahgitterZeilen);
}

void BaueNahgitter() {
  const int32_t nx = vertexSpalten() - 1, ny = vertexZeilen() - 1;
  // Landscape cell of the eye, counted from the landscape's west and north edges.
  const int32_t c = static_cast<int32_t>(std::trunc((AugeX - Landschaftsgrenzen.xmin) / kDx));
  const int32_t r = static_cast<int32_t>(std::trunc((AugeY - Landschaftsgrenzen.ymin) / kDy));
  // Puts the eye's cell at index nx / 2: with nx = 39 and the eye in cell 100 the first column is
  // 81 and the centre is 19. Cell Abstand is not computed here.
  g_ersteSpalte = c - nx / 2;
  g_ersteZeile = r - ny / 2;
  setzeErstenPunkt();
  for (int32_t j = 0; j <= ny; ++j)
    for (int32_t i = 0; i <= nx; ++i) fuelleNahpunkt(i, j);
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) fuelleNahzelle(i, j);
  NahgitterMitteSpalte = nx / 2;
  NahgitterMitteZeile = ny / 2;
}

void BerechneZellabstaende() {
  const int32_t nx = vertexSpalten() - 1, ny = vertexZeilen() - 1;
  for (int32_t j = 0; j <= ny; ++j)
    for (int32_t i = 0; i <= nx; ++i) Nahgitter[j][i][3] = EntfernungZumAuge2D(Nahgitter[j][i][0], Nahgitter[j][i][1]);
  // The grid centre point: (nx + 1) / 2 - 1 cells east and (ny + 1) / 2 - 1 cells south of the
  // first vertex; a cell's centre is half a cell further.
  const double mx = (nx + 1) / 2 - 1, my = (ny + 1) / 2 - 1;
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t i = 0; i < nx; ++i) {
      const double dx = (i + 0.5 - mx) * kDx, dy = (j + 0.5 - my) * kDy;
      // Measured from the grid centre, not from the eye, so it stays valid while the grid shifts
      // and only the vertex distances above follow the eye.
      Nahzellen[j][i].Abstand = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
  }
}

// Refreshes only the LR pair from the vertex positions; the HR pair is left as it is.
void BerechneNahgitterLRTexturen() {
  const int32_t vs = vertexSpalten(), vz = vertexZeilen();
  for (int32_t j = 0; j < vz; ++j) {
    for (int32_t i = 0; i < vs; ++i) {
      NahgitterTextur[j][i][0] = kx::sim::backend::lowResTexCoordX(Nahgitter[j][i][0]);
      NahgitterTextur[j][i][1] = kx::sim::backend::lowResTexCoordY(Nahgitter[j][i][1]);
    }
  }
}

// Refreshes only the HR pair, after a new HR block.
void BerechneNahgitterHRTexturen() {
  const int32_t vs = vertexSpalten(), vz = vertexZeilen();
  for (int32_t j = 0; j < vz; ++j) {
    for (int32_t i = 0; i < vs; ++i) {
      NahgitterTextur[j][i][2] = kx::sim::backend::hiResTexCoordX(Nahgitter[j][i][0]);
      NahgitterTextur[j][i][3] = kx::sim::backend::hiResTexCoordY(Nahgitter[j][i][1]);
    }
  }
}

void AktualisiereGelaende() {
  // Block and window checks need at least 2 × 2 LR tiles; otherwise only the grid shift below
  // runs.
  if (LRKachelSpalten >= 2 && LRKachelZeilen >= 2) {
    const float rand = kNahbereichsrand;
    // The eye within kNahbereichsrand of the LR block's edge asks for another block.
    if (AugeX > LRBlock.x1 - rand || AugeX < LRBlock.x0 + rand || AugeY > LRBlock.y1 - rand ||
        AugeY < LRBlock.y0 + rand) {
      const int32_t spalte = LRKachelSpalte, zeile = LRKachelZeile;
      WaehleLRKachel();
      // Near the edge of the landscape the same block comes again: nothing to load.
      if (LRKachelSpalte != spalte || LRKachelZeile != zeile) {
        g_fensterKacheln = {-1, -1, -1, -1};
        kx::sim::backend::showLoadingMessage();
        // After a new block the grid is rebuilt around the eye and the call ends without shifting.
        BaueNahgitter();
        kx::sim::backend::loadLowResTextures(LRKachelSpalte, LRKachelZeile);
        WendeDunstAn();
        if (HRTexturenAn == 1) BerechneNahgitterHRTexturen();
        return;
      }
    }
    // Tiles under the eye's near range, west, east, north and south; the window is chosen again
    // only when they leave it and differ from the last choice.
    const std::array<int32_t, 4> kacheln = {LRKachelNrX(AugeX - rand), LRKachelNrX(AugeX + rand),
                                            LRKachelNrY(AugeY - rand), LRKachelNrY(AugeY + rand)};
    if ((kacheln[0] < LRFenster.ErsteSpalte || kacheln[1] > LRFenster.LetzteSpalte ||
         kacheln[2] < LRFenster.ErsteZeile || kacheln[3] > LRFenster.LetzteZeile) &&
        kacheln != g_fensterKacheln) {
      g_fensterKacheln = kacheln;
      const FensterTyp alt = LRFenster;
      BaueNahgitter();
      kx::sim::backend::chooseLowResWindow();
      // At the block's edge the window cannot move further: the haze stays as it is.
      if (alt.ErsteSpalte != LRFenster.ErsteSpalte || alt.ErsteZeile != LRFenster.ErsteZeile) WendeDunstAn();
      return;
    }
  }
  bool verschoben = false;
  // Eye column relative to the current first vertex; with centre 19 and the eye in 20 the grid
  // shifts east once. Each call shifts at most one column and one row, so a larger jump is caught
  // up over later calls.
  const int32_t c = static_cast<int32_t>(std::trunc((AugeX - NahgitterX0) / kDx));
  if (c < NahgitterMitteSpalte) {
    verschiebeNahspalten(-1);
    verschoben = true;
  } else if (c > NahgitterMitteSpalte) {
    verschiebeNahspalten(1);
    verschoben = true;
  }
  const int32_t r = static_cast<int32_t>(std::trunc((AugeY - NahgitterY0) / kDy));
  if (r < NahgitterMitteZeile) {
    verschiebeNahzeilen(-1);
    verschoben = true;
  } else if (r > NahgitterMitteZeile) {
    verschiebeNahzeilen(1);
    verschoben = true;
  }
  // Grid colours are recomputed after any shift.
  if (verschoben) BerechneGitterFarben();
}

// ---- The far grid -------------------------------------------------------------------------------

void BaueGrobgitter() {
  GrobgitterKmX = static_cast<int32_t>(std::trunc(AugeX / kGrobzelle));
  GrobgitterKmY = static_cast<int32_t>(std::trunc(AugeY / kGrobzelle));
  for (int32_t j = 0; j < kGrobpunkte; ++j) {
    for (int32_t i = 0; i < kGrobpunkte; ++i) {
      // The first point lies 19000 m west and north of the eye's far cell corner.
      fuelleGrobpunkt(i, j, GrobgitterKmX * kGrobzelle - 19000.0f + i * kGrobzelle,
                      GrobgitterKmY * kGrobzelle - 19000.0f + j * kGrobzelle);
    }
  }
  BerechneGrobabstaende();
  BerechneGitterFarben();
}

void BerechneGrobabstaende() {
  for (int32_t j = 0; j < kGrobpunkte; ++j) {
    for (int32_t i = 0; i < kGrobpunkte; ++i) {
      float* p = Grobgitter[j][i];
      // Vertex distances are rounded to whole metres.
      p[3] = static_cast<float>(kx::files::pascalRound(EntfernungZumAuge2D(p[0], p[1])));
    }
  }
  // Centre of far cell 19; cell Abstand is measured from it, so cell (19, 19) gets 0 and cell (20,
  // 19) gets kGrobzelle.
  const double mx = 19 * kGrobzelle + Grobgitter[0][0][0] + 500.0, my = 19 * kGrobzelle + Grobgitter[0][0][1] + 500.0;
  for (int32_t j = 0; j < kGrobzellen; ++j) {
    for (int32_t i = 0; i < kGrobzellen; ++i) {
      const double dx = Grobgitter[0][0][0] + i * kGrobzelle + 500.0 - mx;
      const double dy = Grobgitter[0][0][1] + j * kGrobzelle + 500.0 - my;
      Grobzellen[j][i].Abstand = static_cast<int32_t>(kx::files::pascalRound(std::sqrt(dx * dx + dy * dy)));
    }
  }
}

void Grobfarbe(float d, uint8_t& rot, uint8_t& gruen, uint8_t& blau) {
  const float n = Nahbereich, f = static_cast<float>(Fernbereich);
  rot = Dunstfarbe.Rot;
  gruen = Dunstfarbe.Gruen;
  blau = Dunstfarbe.Blau;
  // Plain haze colour up to 2000 m inside the near range, and when Fernbereich is not beyond
  // Nahbereich.
  if (d <= n - 2000.0f || !(f > n)) return;
  // Blend share: with Nahbereich 10000 and Fernbereich 20000, d = 15000 gives 0.5 and d = 9000
  // gives |-0.1| = 0.1; beyond 20000 it stays 1.
  const float e = std::max(0.0f, std::fabs(std::min(1.0f, (d - n) / (f - n))));
  auto misch = [e](uint8_t nah, uint8_t fern) {
    // Each channel moves the truncated share from haze to far colour: haze 100, far 200 at 0.5
    // gives 150.
    return static_cast<uint8_t>(std::clamp(nah + static_cast<int>(std::trunc((fern - nah) * e)), 0, 255));
  };
  rot = misch(Dunstfarbe.Rot, Fernfarbe.Rot);
  gruen = misch(Dunstfarbe.Gruen, Fernfarbe.Gruen);
  blau = misch(Dunstfarbe.Blau, Fernfarbe.Blau);
}

void BerechneGitterFarben() {
  for (auto& zeile : Grobzellen)
    for (GrobzelleTyp& z : zeile) Grobfarbe(static_cast<float>(z.Abstand), z.Rot, z.Gruen, z.Blau);
  // Tells the backend that far colours changed.
  kx::sim::backend::farGridColoursChanged();
}

void VerschiebeGrobgitter() {
  const int32_t a = static_cast<int32_t>(std::trunc(AugeX / kGrobzelle));
  if (a != GrobgitterKmX) {
    // At most one column and one row shift per call. Only x and height move along a row (y stays
    // that row's) and only y and height along a column; the distance entries are left for
    // BerechneGrobabstaende.
    const int32_t richtung = a < GrobgitterKmX ? -1 : 1;
    for (int32_t j = 0; j < kGrobpunkte; ++j) {
      float(*zeile)[4] = Grobgitter[j];
      if (richtung < 0) {
        for (int32_t i = kGrobpunkte - 1; i > 0; --i) {
          zeile[i][0] = zeile[i - 1][0];
          zeile[i][2] = zeile[i - 1][2];
        }
        // The new west point lies one far cell west of its neighbour.
        fuelleGrobpunkt(0, j, zeile[1][0] - kGrobzelle, zeile[0][1]);
      } else {
        for (int32_t i = 0; i + 1 < kGrobpunkte; ++i) {
          zeile[i][0] = zeile[i + 1][0];
          zeile[i][2] = zeile[i + 1][2];
        }
        fuelleGrobpunkt(kGrobpunkte - 1, j, zeile[kGrobpunkte - 2][0] + kGrobzelle, zeile[kGrobpunkte - 1][1]);
      }
    }
    GrobgitterKmX += richtung;
  }
  const int32_t b = static_cast<int32_t>(std::trunc(AugeY / kGrobzelle));
  if (b != GrobgitterKmY) {
    const int32_t richtung = b < GrobgitterKmY ? -1 : 1;
    for (int32_t i = 0; i < kGrobpunkte; ++i) {
      if (richtung < 0) {
        for (int32_t j = kGrobpunkte - 1; j > 0; --j) {
          Grobgitter[j][i][1] = Grobgitter[j - 1][i][1];
          Grobgitter[j][i][2] = Grobgitter[j - 1][i][2];
        }
        fuelleGrobpunkt(i, 0, Grobgitter[0][i][0], Grobgitter[1][i][1] - kGrobzelle);
      } else {
        for (int32_t j = 0; j + 1 < kGrobpunkte; ++j) {
          Grobgitter[j][i][1] = Grobgitter[j + 1][i][1];
          Grobgitter[j][i][2] = Grobgitter[j + 1][i][2];
        }
        fuelleGrobpunkt(i, kGrobpunkte - 1, Grobgitter[kGrobpunkte - 1][i][0],
                        Grobgitter[kGrobpunkte - 2][i][1] + kGrobzelle);
      }
    }
    GrobgitterKmY += richtung;
  }
}

// ---- Drawing ------------------------------------------------------------------------------------

void Grobzellenfolge(float blickkurs, bool& spalten, int32_t& erste, int32_t& schritt) {
  // Headings in degrees. The side looked towards is drawn first, so farther cells are drawn before
  // nearer ones; erste = -1 means the last column or row, resolved by the caller.
  if (blickkurs >= 225.0f && blickkurs < 315.0f) {  // looking west: west columns first
    spalten = true, erste = 0, schritt = 1;
  } else if (blickkurs >= 45.0f && blickkurs < 135.0f) {
    spalten = true, erste = -1, schritt = -1;
  } else if (blickkurs >= 135.0f && blickkurs < 225.0f) {  // looking south: south rows first
    spalten = false, erste = -1, schritt = -1;
  } else {
    spalten = false, erste = 0, schritt = 1;
  }
}

void ZeichneGrobgelaende() {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  // The far points must be in view coordinates before cells are tested and drawn.
  farGridToView(sichtmatrix(), &Grobgitter[0][0][0], kGrobpunkte, &Grobsicht[0][0][0], Nahbereich);
  r->setRenderState(0);
  bool spalten = false;
  int32_t erste = 0, schritt = 1;
  Grobzellenfolge(Blickkurs, spalten, erste, schritt);
  if (erste < 0) erste = kGrobzellen - 1;
  for (int32_t k = 0, l = erste; k < kGrobzellen; ++k, l += schritt) {
    for (int32_t m = 0; m < kGrobzellen; ++m) {
      const int32_t i = spalten ? l : m, j = spalten ? m : l;
      const GrobzelleTyp& z = Grobzellen[j][i];
      // Far cells overlap the near range by 1000 m and stop at Fernbereich.
      if (!(static_cast<float>(z.Abstand) > Nahbereich - 1000.0f && z.Abstand <= Fernbereich)) continue;
      const float* nw = Grobsicht[j][i];
      const float* no = Grobsicht[j][i + 1];
      const float* so = Grobsicht[j + 1][i + 1];
      const float* sw = Grobsicht[j + 1][i];
      // Only cells with all four corners deeper than 6000 m are drawn, in the cell's flat colour.
      if (!(nw[0] > 6000.0f && no[0] > 6000.0f && so[0] > 6000.0f && sw[0] > 6000.0f)) continue;
      r->setColourRGB(z.Rot, z.Gruen, z.Blau);
      const kx::kit::Point3 a[3] = {kitpunkt(nw), kitpunkt(no), kitpunkt(sw)};
      const kx::kit::Point3 b[3] = {kitpunkt(no), kitpunkt(so), kitpunkt(sw)};
      r->drawPolygon(a, 3);
      r->drawPolygon(b, 3);
    }
  }
}

std::vector<TraversalSchritt> Nahzellenfolge(float blickkurs, int32_t nx, int32_t ny) {
  std::vector<TraversalSchritt> folge;
  if (nx <= 0 || ny <= 0) return folge;
  bool spalten = false;
  int32_t erste = 0, schritt = 1;
  Grobzellenfolge(blickkurs, spalten, erste, schritt);
  // Lines run across the view in Grobzellenfolge's order; cells of a line run along it.
  const int32_t linien = spalten ? nx : ny;  // lines drawn one after the other
  const int32_t laenge = spalten ? ny : nx;  // cells of one line
  if (erste < 0) erste = linien - 1;
  const int32_t mitte = laenge / 2;
  folge.reserve(static_cast<size_t>(nx) * ny + linien);
  auto zelle = [&](int32_t linie, int32_t k) {
    folge.push_back(spalten ? TraversalSchritt{false, linie, k} : TraversalSchritt{false, k, linie});
  };
  auto objekte = [&](int32_t linie) {
    folge.push_back(spalten ? TraversalSchritt{true, linie, 0} : TraversalSchritt{true, 0, linie});
  };
  // Each line's objects follow the next line's cells, and the last line's objects come at the end;
  // e.g. length 5 and mitte 2 give cells 0, 1, 4, 3, 2 per line.
  int32_t vorige = -1;
  for (int32_t n = 0, l = erste; n < linien; ++n, l += schritt) {
    for (int32_t k = 0; k < mitte; ++k) zelle(l, k);
    for (int32_t k = laenge - 1; k > mitte; --k) zelle(l, k);
    zelle(l, mitte);
    if (vorige >= 0) objekte(vorige);
    vorige = l;
  }
  objekte(vorige);
  return folge;
}

void ZeichneNahgelaende() {
  const int32_t vs = vertexSpalten(), vz = vertexZeilen();
  // Nahsicht must be filled before ZeichneNahzellen, which reads only it for depths.
  nearGridToView(sichtmatrix(), &Nahgitter[0][0][0], vz, vs, &Nahsicht[0][0][0]);
  ZeichneNahzellen();
}

void ZeichneNahzellen() {
  // With a fixed limit the near limit is 1.6 m, in an outside view, before release or when the
  // simulation is not running.
  const bool fest = Fremdansicht == 1 || Ausgeklinkt == 0 || SimulationLaeuft == 0;
  // Augenhoehe is negative above ground: at -1000 the limit is 700 m.
  Nahgrenze = fest ? 1.6f : std::max(-Augenhoehe * 0.7f, 1.6f);
  // With HR textures and Augenhoehe -1000 the second limit is 2200 m.
  ZweiteNahgrenze = HRTexturenAn == 1 ? -Augenhoehe * 0.2f + 2000.0f : 1.6f;
  // At -1000 in the own view the side factor is min(1.7, 1.2) = 1.2; lower than 200 m or in an
  // outside view it is 0.
  Seitenfaktor = (Augenhoehe < -200.0f && Fremdansicht == 0) ? std::min(1.7f, -Augenhoehe / 1000.0f + 0.2f) : 0.0f;
  Hoehenfaktor = (Augenhoehe + 10000.0f) / 10000.0f;
  // At 90 degrees this gives 57.3 / 90 × 1.05 ≈ 0.67.
  Sichtkegelfaktor = static_cast<float>(57.3 / sichtwinkel() * 1.05);
  if (!kx::kit::renderer3D()) return;
  const int32_t nx = vertexSpalten() - 1, ny = vertexZeilen() - 1;
  bool spalten = false;
  int32_t erste = 0, schritt = 1;
  // The same order as Nahzellenfolge, so an object step knows whether its line is in s.i or s.j.
  Grobzellenfolge(Blickkurs, spalten, erste, schritt);
  for (const TraversalSchritt& s : Nahzellenfolge(Blickkurs, nx, ny)) {
    if (!s.Objekte) {
      ZeichneZelle(s.i, s.j);
      continue;
    }
    // The objects of the line drawn before, cell by cell; the generated scenery of the cells
    // without placed objects.
    for (int32_t k = 0; k < (spalten ? ny : nx); ++k) {
      const int32_t i = spalten ? s.i : k, j = spalten ? k : s.j;
      ZeichneZellobjekte(i, j);
    }
    ZeichneAutoGenLinie(spalten, spalten ? s.i : s.j, nx, ny);
  }
  // The kit keeps its texture mode, so it is reset to 0 after the near cells.
  kx::kit::renderer3D()->setTextureMode(0);
}

Zellart BestimmeZellart(const ZellLage& z) {
  // B counts corners deeper than Nahgrenze; no corner ahead, or a cell within 300 m of the near
  // range's end, draws nothing.
  if (z.Abstand >= Nahbereich - 300.0f || z.B == 0) return Zellart::Nichts;
  // A patch within 6000 m wins; one that is not loaded draws its LR substitute.
  if (z.Patch != Patchzustand::Keiner && z.Abstand < 6000.0f) {
    return z.Patch == Patchzustand::Geladen ? Zellart::Patch : Zellart::LRErsatz;
  }
  const bool tief = z.HoeheUeberGrund > -70.0f;  // less than 70 m above the ground
  // With HR on, cells within 3100 m: from 1000 m only side-visible ones; fully visible, high or
  // 400 m or more draws HR, and the rest draws magnified HR block pixels.
  if (z.HRAn && z.Abstand < 3100.0f) {
    if (z.Abstand >= 1000.0f && !z.Seitlich) return Zellart::Nichts;
    if (z.B == 4 || !tief || z.Abstand >= 400.0f) return Zellart::HR;
    return Zellart::NahHR;
  }
  // Beyond 3100 m with HR on, LR only when all four corners are beyond the second near limit and
  // the cell is side-visible.
  if (z.HRAn) return (z.M == 4 && z.Seitlich) ? Zellart::LR : Zellart::Nichts;
  if (z.B == 4) return z.Seitlich ? Zellart::LR : Zellart::Nichts;
  // Without HR, a partly visible cell at 1000 m or more needs Seitlich, and one low and closer
  // than 400 m draws magnified LR pixels.
  if (z.Abstand >= 1000.0f && !z.Seitlich) return Zellart::Nichts;
  if (tief && z.Abstand < 400.0f) return Zellart::NahLR;
  return Zellart::LR;
}

int32_t ZellflagsSoft(Zellart art, float tiefe, bool alleVorne, int32_t& modus) {
  switch (art) {
    case Zellart::LR:
      // E.g. an LR cell at depth 300 gets mode 16 and flags 13, at 1000 flags 9, and from 4000
      // mode 0 and flags 8.
      if (tiefe < 4000.0f) {
        modus = 16;
        return tiefe < 400.0f ? 13 : 9;
      }
      modus = 0;
      return 8;
    case Zellart::LRErsatz:
      modus = 8;
      return 13;
    case Zellart::HR:
      modus = 16;
      if (alleVorne) return 13;
      return tiefe < 400.0f ? 5 : 1;
    case Zellart::NahHR:
    case Zellart::NahLR:
      modus = 4;
      return 13;
    default:
      modus = 0;
      return 13;
  }
}

void ZeichneZelle(int32_t i, int32_t j) {
  const NahzelleTyp& zelle = Nahzellen[j][i];
  const float* ecken[4] = {Nahsicht[j][i], Nahsicht[j][i + 1], Nahsicht[j + 1][i + 1], Nahsicht[j + 1][i]};
  ZellLage lage;
  lage.Abstand = zelle.Abstand;
  for (const float* e : ecken) {
    if (e[0] > Nahgrenze) ++lage.B;
    if (e[0] > ZweiteNahgrenze) ++lage.M;
  }
  // Checked before the patch lookup so cells that draw nothing never start a patch load.
  if (lage.Abstand >= Nahbereich - 300.0f || lage.B == 0) return;
  lage.HRAn = HRTexturenAn == 1;
  lage.HoeheUeberGrund = HoeheUeberGrund;
  // The north-west corner's side offset, scaled by the side, field of view and height factors;
  // with Seitenfaktor 0 it is 0, and the cell counts as side-visible exactly when that corner is
  // ahead.
  const float quer = static_cast<float>(ecken[0][1] * Seitenfaktor * 57.3 / 1.5 / sichtwinkel() * Hoehenfaktor);
  lage.Seitlich = std::fabs(quer) < ecken[0][0];
  const int32_t p = PatchAnZelle(zelle.Spalte, zelle.Zeile);
  if (p >= 0 && lage.Abstand < 6000.0f) {
    // A load is started only for an unloaded, usable patch while slots are free.
    if (Patches[p].Geladen == 0 && FreiePatchslots > 0 && Patches[p].Unbrauchbar == 0) {
      kx::sim::backend::loadPatchTexture(p, zelle.Spalte, zelle.Zeile);
    }
    // A patch still not loaded after that counts as not loadable, so BestimmeZellart substitutes
    // LR; the Patch case below is reached only with p ≥ 0.
    lage.Patch = Patches[p].Geladen == 1 ? Patchzustand::Geladen : Patchzustand::NichtLadbar;
  }
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  switch (BestimmeZellart(lage)) {
    case Zellart::Patch: {
      const int32_t s = Patches[p].Slot;
      // A slot outside the slot table draws nothing.
      if (s < 0 || s >= kPatchslots) return;
      setzeFlags(*r, Zellart::Patch, i, j, lage.B == 4);
      r->selectTexture(PatchTexturSlots[s].Textur);
      zeichneNahzelle(*r, i, j, 0, 0, kPatchseite - 1, kPatchseite - 1);
      return;
    }
    case Zellart::LRErsatz: ZeichneZelleLR(i, j, true); return;
    case Zellart::LR: ZeichneZelleLR(i, j, false); return;
    case Zellart::HR: ZeichneZelleHR(i, j, lage.B == 4); return;
    case Zellart::NahHR: ZeichneZelleNah(i, j, true); return;
    case Zellart::NahLR: ZeichneZelleNah(i, j, false); return;
    case Zellart::Nichts: return;
  }
}

void ZeichneZelleLR(int32_t i, int32_t j, bool ersatz) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  const float* p = Nahgitter[j][i];
  // A cell outside the window of textures draws no ground.
  const int32_t tx = LRKachelNrX(p[0]) - LRFenster.ErsteSpalte, ty = LRKachelNrY(p[1]) - LRFenster.ErsteZeile;
  if (tx < 0 || ty < 0 || tx >= kFensterseite || ty >= kFensterseite) return;
  setzeFlags(*r, ersatz ? Zellart::LRErsatz : Zellart::LR, i, j, false);
  r->selectTexture(LRTexturHandles[tx][ty]);
  zeichneNahzelle(*r, i, j, NahgitterTextur[j][i][0], NahgitterTextur[j][i][1], 8, 8);
}

void ZeichneZelleHR(int32_t i, int32_t j, bool alleVorne) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  const float* p = Nahgitter[j][i];
  // Cells beyond the HR block draw no ground rather than another tile's pixels.
  if (p[0] < HRBlock.x0 || p[1] < HRBlock.y0 || p[0] >= HRBlock.x1 || p[1] >= HRBlock.y1) return;
  const int32_t tx = HRKachelNrX(p[0]), ty = HRKachelNrY(p[1]);
  if (tx < 0 || ty < 0 || tx >= kHRTexturseite || ty >= kHRTexturseite) return;
  setzeFlags(*r, Zellart::HR, i, j, alleVorne);
  r->selectTexture(HRTexturHandles[tx][ty]);
  // HR cells span 16 texels from the corner's HR coordinates.
  zeichneNahzelle(*r, i, j, NahgitterTextur[j][i][2], NahgitterTextur[j][i][3], 16, 16);
}

void ZeichneZelleNah(int32_t i, int32_t j, bool hochaufloesend) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  const std::vector<kx::kit::Pixel>& feld = hochaufloesend ? HRArbeitsfeld : LRArbeitsfeld;
  const int seite = hochaufloesend ? kHRBlockseite : kLRBlockseite;
  const int n = hochaufloesend ? 16 : 8;
  // The work field must hold exactly seite × seite pixels, and the block a positive size.
  if (feld.size() != static_cast<size_t>(seite) * seite) return;
  const BlockTyp& b = hochaufloesend ? HRBlock : LRBlock;
  if (!(b.Breite > 0 && b.Hoehe > 0)) return;
  const float* p = Nahgitter[j][i];
  // Block pixel of the cell's north-west corner.
  const int px = static_cast<int>(std::floor((static_cast<double>(p[0]) - b.x0) / b.Breite * seite));
  const int py = static_cast<int>(std::floor((static_cast<double>(p[1]) - b.y0) / b.Hoehe * seite));
  if (px < 0 || py < 0 || px >= seite || py >= seite) return;
  std::vector<kx::kit::Pixel> textur(static_cast<size_t>(kTexturseite) * kTexturseite);
  // Each source pixel fills f × f texels, so the cell's n × n pixels cover the texture; reads past
  // the block edge repeat the last pixel.
  const int f = kTexturseite / n;
  for (int v = 0; v < kTexturseite; ++v) {
    const int y = std::min(seite - 1, py + v / f);
    for (int u = 0; u < kTexturseite; ++u) {
      textur[static_cast<size_t>(v) * kTexturseite + u] = feld[static_cast<size_t>(y) * seite + std::min(seite - 1, px + u / f)];
    }
  }
  // The previous near texture is released before a new one is made, so one such texture exists at
  // a time.
  r->releaseTexture(Nahtextur);
  Nahtextur = r->createTexture(textur.data(), kTexturseite, kTexturseite, std::nullopt);
  setzeFlags(*r, hochaufloesend ? Zellart::NahHR : Zellart::NahLR, i, j, false);
  r->selectTexture(Nahtextur);
  zeichneNahzelle(*r, i, j, 0, 0, kTexturseite - 1, kTexturseite - 1);
}

// Resets all terrain and grid state to start values; g_fensterKacheln at -1 lets the next update
// choose the window again, and the near limits return to 1.6 m.
void SetzeGelaendeZurueck() {
  Fernbereich = 0;
  Nahbereich = 0;
  std::memset(Nahgitter, 0, sizeof(Nahgitter));
  std::memset(NahgitterTextur, 0, sizeof(NahgitterTextur));
  std::memset(Nahsicht, 0, sizeof(Nahsicht));
  for (auto& zeile : Nahzellen) std::fill(std::begin(zeile), std::end(zeile), NahzelleTyp{});
  NahgitterMitteSpalte = NahgitterMitteZeile = 0;
  NahgitterX0 = NahgitterY0 = 0;
  g_ersteSpalte = g_ersteZeile = 0;
  g_fensterKacheln = {-1, -1, -1, -1};
  std::memset(Grobgitter, 0, sizeof(Grobgitter));
  std::memset(Grobsicht, 0, sizeof(Grobsicht));
  for (auto& zeile : Grobzellen) std::fill(std::begin(zeile), std::end(zeile), GrobzelleTyp{});
  GrobgitterKmX = GrobgitterKmY = 0;
  Nahgrenze = ZweiteNahgrenze = 1.6f;
  Seitenfaktor = 0;
  Hoehenfaktor = 1;
  Sichtkegelfaktor = 0;
  GelaendeFlagsNachTiefe = 0;
  Zellobjektindex.clear();
  Objektlisten.clear();
  ZellobjektSpalten = ZellobjektZeilen = 0;
}
