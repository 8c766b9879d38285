// The object cells of the near terrain: which placed objects stand in which landscape cell, and
// the drawing of one cell's objects after the terrain row behind them.
#include <cmath>
#include <string>

#include "Gelaende.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "ObjekteTools_Platziert.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

// Flat table stored column by column, so a cell's entry sits at column * ZellobjektZeilen + row;
// it is rebuilt from scratch by OrdneObjekteZu, which only writes zero or positive list numbers.
std::vector<int32_t> Zellobjektindex;
int32_t ZellobjektSpalten = 0, ZellobjektZeilen = 0;
std::vector<ObjektlisteTyp> Objektlisten;

// Near cells may lie beyond the landscape (their Spalte and Zeile can be negative or too large),
// so any out-of-range cell reads as 0, "no objects", instead of indexing the vector.
int32_t ZellobjektindexBei(int32_t spalte, int32_t zeile) {
  if (spalte < 0 || zeile < 0 || spalte >= ZellobjektSpalten || zeile >= ZellobjektZeilen) return 0;
  return Zellobjektindex[static_cast<size_t>(spalte) * ZellobjektZeilen + static_cast<size_t>(zeile)];
}

int32_t* ZellobjektindexEintrag(int32_t spalte, int32_t zeile) {
  if (spalte < 0 || zeile < 0 || spalte >= ZellobjektSpalten || zeile >= ZellobjektZeilen) return nullptr;
  return &Zellobjektindex[static_cast<size_t>(spalte) * ZellobjektZeilen + static_cast<size_t>(zeile)];
}

void OrdneObjekteZu() {
  const BereichTyp& g = Landschaftsgrenzen;
  // The 1e-3 slack keeps a width that overshoots a whole number of cells by rounding from adding a
  // column: a width of 3.0005 cells gives ceil(2.9995) = 3 columns; objects in such a sliver fail
  // the range check below.
  auto zellen = [](double weite, double zelle) {
    return std::max(0, static_cast<int32_t>(std::ceil(weite / zelle - 1e-3)));
  };
  ZellobjektSpalten = zellen(static_cast<double>(g.xmax) - g.xmin, kZellbreite);
  ZellobjektZeilen = zellen(static_cast<double>(g.ymax) - g.ymin, kZellhoehe);
  Zellobjektindex.assign(static_cast<size_t>(ZellobjektSpalten) * ZellobjektZeilen, 0);
  // Entry 0 is a placeholder so that list numbers start at 1 and a 0 in Zellobjektindex keeps
  // meaning "none".
  Objektlisten.assign(1, ObjektlisteTyp{});
  for (int32_t o = 0; o < AnzahlPlatzierteObjekte; ++o) {
    const PlatziertesObjektTyp& p = PlatzierteObjekte[o];
    if (p.Modellname.empty()) continue;  // an index the file left out
    const double c = std::floor((static_cast<double>(p.X) - g.xmin) / kZellbreite);
    const double r = std::floor((static_cast<double>(p.Y) - g.ymin) / kZellhoehe);
    if (c < 0 || r < 0 || c >= ZellobjektSpalten || r >= ZellobjektZeilen) continue;
    int32_t& n = Zellobjektindex[static_cast<size_t>(c) * ZellobjektZeilen + static_cast<size_t>(r)];
    // The table was just zero-filled, so here n is 0 for a cell's first object; a new list is
    // appended and its index becomes the cell's number.
    if (n <= 0) {
      n = static_cast<int32_t>(Objektlisten.size());
      Objektlisten.emplace_back();
    }
    ObjektlisteTyp& liste = Objektlisten[static_cast<size_t>(n)];
    // Objects go in by ascending index, so with a full cell the 62nd and later objects are the
    // ones dropped.
    if (liste.Anzahl >= kZellobjekteMax) {
      kx::sim::warn("placed object " + std::to_string(o) + " (" + p.Modellname + ") left out: its landscape cell holds " +
                    std::to_string(kZellobjekteMax) + " objects");
      continue;
    }
    liste.Objekte[liste.Anzahl++] = o;
  }
}

// With SichtweiteMitHoehe 1 the range scales by (HoeheUeberGrund - 1000) / -2000 held within
// 0.5..1: HoeheUeberGrund 0 gives 0.5, -1000 gives 1, -3000 would give 2 and is held at 1.
float Zellobjektweite(float sichtweite) {
  if (SichtweiteMitHoehe != 1) return sichtweite;
  return sichtweite * std::min(1.0f, std::max(0.5f, (HoeheUeberGrund - 1000.0f) / -2000.0f));
}

// Below density 10, non-grass objects are thinned by their index: object 37 gives f = 7 and shows
// only at density 8 or 9; with prefix "B" f = 3.5, so it already shows at density 4. The "*" test
// comes first, so a hidden object is never drawn, even a turn-point marker.
bool ZellobjektGewaehlt(int32_t o, const std::string& praefix1, const std::string& praefix5, int32_t dichte,
                        int32_t grasbueschel) {
  if (praefix1 == "*") return false;
  if (dichte < 10 && praefix5 != "G_Gra") {
    float f = static_cast<float>(o % 10);
    if (praefix1 == "B") f /= 2;
    return static_cast<float>(dichte) > f || o == Wendepunktmarke1 || o == Wendepunktmarke2;
  }
  return praefix5 != "G_Gra" || grasbueschel != 0;
}

// Nahzellen is [row][column], hence [j][i]. A negative cell entry draws its emergency field and no
// placed objects; a number beyond the lists is ignored. Range is tested against the cell's
// distance from the grid centre, not each object's own.
void ZeichneZellobjekte(int32_t i, int32_t j) {
  const NahzelleTyp& zelle = Nahzellen[j][i];
  const int32_t n = ZellobjektindexBei(zelle.Spalte, zelle.Zeile);
  if (n < 0) {
    ZeichneNotlandefeld(-n);
    return;
  }
  if (n == 0 || n >= static_cast<int32_t>(Objektlisten.size())) return;
  const float dc = zelle.Abstand;
  const ObjektlisteTyp& liste = Objektlisten[static_cast<size_t>(n)];
  for (int32_t k = 0; k < liste.Anzahl; ++k) {
    const int32_t o = liste.Objekte[k];
    const PlatziertesObjektTyp& p = PlatzierteObjekte[o];
    const float weite = Zellobjektweite(p.Sichtweite);
    if (dc > weite) continue;
    if (!ZellobjektGewaehlt(o, p.Namenspraefix1, p.Namenspraefix5, Objektdichte, Grasbueschel)) continue;
    // "T" objects nearer than their Ueberlagerungsweite take the true 3D eye distance rather than
    // the cell distance.
    const float d = (p.Namenspraefix1 == "T" && dc < p.Ueberlagerungsweite) ? EntfernungZumAuge3D(p.X, p.Y, p.Z) : dc;
    ZeichnePlatziertesObjekt(o, d, weite);
  }
}
