#pragma once
// Terrain grids and terrain drawing: the near grid of landscape cells that carries the ground
// textures, the far grid of 1000 m cells drawn flat in the haze colours behind it, their shifts
// with the eye point, and the per-frame drawing of both from back to front.
//
// Grids are stored row by row ([row north..south][column west..east]) in the layouts the view
// transforms take: near vertices as rows of 131 points of (x, y, z, distance), far vertices as
// rows of 48 points of (x, y, z, distance), their view points as rows of 131 points of
// (depth, right, down). Frame as in Variablen.h.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kNahgitterRaum = 131;       // vertices per side the near grid has room for
inline constexpr int kNahzellenMax = 129;        // largest odd cell count whose vertices fit
inline constexpr int kGrobpunkte = 40;           // far grid vertices per side
inline constexpr int kGrobzellen = kGrobpunkte - 1;
inline constexpr int kGrobzeilenRaum = 48;       // points per input row of the far transform
inline constexpr float kGrobzelle = 1000.0f;     // m
inline constexpr int32_t kKeineNahmarke = 9999;  // close-up mark of a cell that has none

extern int32_t Fernbereich;  // range of the far grid, m
extern float Nahbereich;     // range of the near grid, m (the first Sichtweite value)

// Near grid: cell counts nx, ny (odd) are NahgitterSpalten, NahgitterZeilen (Variablen).
extern float Nahgitter[kNahgitterRaum][kNahgitterRaum][4];        // x, y, z, distance from the eye
extern float NahgitterTextur[kNahgitterRaum][kNahgitterRaum][4];  // LR pixel x, y; HR pixel x, y
extern float Nahsicht[kNahgitterRaum][kNahgitterRaum][3];         // depth, right, down per frame

struct NahzelleTyp {
  int32_t Spalte = 0, Zeile = 0;    // landscape cell of the cell centre (may lie outside)
  float Abstand = 0;                // from the grid centre point, m
  int32_t Nahmarke = kKeineNahmarke;
};
extern NahzelleTyp Nahzellen[kNahgitterRaum][kNahgitterRaum];  // [row][column]
extern int32_t NahgitterMitteSpalte, NahgitterMitteZeile;       // the eye's cell, in vertices
extern float NahgitterX0, NahgitterY0;                          // first vertex, m

// Far grid.
extern float Grobgitter[kGrobpunkte][kGrobzeilenRaum][4];  // x, y, z, rounded distance from the eye
extern float Grobsicht[kGrobpunkte][kNahgitterRaum][3];
struct GrobzelleTyp {
  int32_t Abstand = 0;  // from the grid centre, m (rounded)
  uint8_t Rot = 0, Gruen = 0, Blau = 0;
};
extern GrobzelleTyp Grobzellen[kGrobzellen][kGrobzellen];  // [row][column]
extern int32_t GrobgitterKmX, GrobgitterKmY;  // km cell of the eye the grid is centred on

// Per-frame factors of the near terrain loop.
extern float Nahgrenze;          // depth of the corner tests, m
extern float ZweiteNahgrenze;    // second near depth (high-resolution textures), m
extern float Seitenfaktor;       // side-cull factor
extern float Hoehenfaktor;
extern float Sichtkegelfaktor;   // view-cone factor of the model renderer
// The software build's cheaper texture choice by depth (set by that build before the flight).
extern uint8_t GelaendeFlagsNachTiefe;

// Object cells: per landscape cell (Landschaftsgrenzen, without the grid margin) 0 for none, n > 0
// for object list n (placed objects whose position lies in the cell), -n for emergency field n.
inline constexpr int kZellobjekteMax = 61;  // placed objects per cell
struct ObjektlisteTyp {
  int32_t Anzahl = 0;
  int32_t Objekte[kZellobjekteMax] = {};  // indexes in PlatzierteObjekte
};
extern std::vector<int32_t> Zellobjektindex;    // [column * ZellobjektZeilen + row]
extern int32_t ZellobjektSpalten, ZellobjektZeilen;
extern std::vector<ObjektlisteTyp> Objektlisten;  // list n at index n; index 0 unused
// Zellobjektindex of a landscape cell; 0 outside the landscape.
int32_t ZellobjektindexBei(int32_t spalte, int32_t zeile);
// Its entry to write; nullptr outside the table.
int32_t* ZellobjektindexEintrag(int32_t spalte, int32_t zeile);

// ---- Routines -----------------------------------------------------------------------------------

// Fernbereich, Nahbereich, DunstBasis and DunstFern; the near grid size from Nahbereich, never
// more cells than the grid has room for.
void SetzeSichtweiten();
void BaueNahgitter();
void BerechneZellabstaende();
// Fills the LR (HR) texture pixel coordinates of every near vertex from the loaded block.
void BerechneNahgitterLRTexturen();
void BerechneNahgitterHRTexturen();
// Every sub-step: the LR block and window checks, else a shift of one column and one row.
void AktualisiereGelaende();
void BaueGrobgitter();
void BerechneGrobabstaende();
void BerechneGitterFarben();
void VerschiebeGrobgitter();
// Every frame: far grid (depth range 5000..2000000 m) and near grid (1..15000 m).
void ZeichneGrobgelaende();
void ZeichneNahgelaende();
void ZeichneNahzellen();
void ZeichneZelle(int32_t i, int32_t j);
void ZeichneZelleLR(int32_t i, int32_t j, bool ersatz);
void ZeichneZelleHR(int32_t i, int32_t j, bool alleVorne);
void ZeichneZelleNah(int32_t i, int32_t j, bool hochaufloesend);
// Start-up, after the placed objects are read: the object cells and lists. A cell gets at most
// kZellobjekteMax objects; the others are left out with a console line.
void OrdneObjekteZu();
// The placed objects of near cell (i, j) with an object list, by range, object density and kind.
void ZeichneZellobjekte(int32_t i, int32_t j);
// Whether placed object `o` of the cell is drawn at object density `dichte`; the turn-point
// markers always are, "*" (hidden) objects never, grass ("G_Gra") only with Grasbueschel.
bool ZellobjektGewaehlt(int32_t o, const std::string& praefix1, const std::string& praefix5, int32_t dichte,
                        int32_t grasbueschel);
// The range of a placed object of sight distance `sichtweite` by SichtweiteMitHoehe.
float Zellobjektweite(float sichtweite);

// Start values of this unit.
void SetzeGelaendeZurueck();

// ---- Pure parts -----------------------------------------------------------------------------------

// Cell counts of a near range: Trunc(2 N / cell), lowered by one when even, at most 129.
void NahgitterGroesse(float nahbereich, int32_t& nx, int32_t& ny);

// One step of the near traversal: a cell, or the objects of a line (column or row) drawn before.
struct TraversalSchritt {
  bool Objekte = false;
  int32_t i = 0, j = 0;  // cell column and row; for objects the line's index in i (columns) or j
  bool operator==(const TraversalSchritt&) const = default;
};
// The order of the near cells (nx x ny) for a view heading in degrees: far side first, each line
// from both ends towards its centre, the objects of each line after the next line (the last
// line's after the loop).
std::vector<TraversalSchritt> Nahzellenfolge(float blickkurs, int32_t nx, int32_t ny);
// The order of the far lines: true for columns, the first line and the step.
void Grobzellenfolge(float blickkurs, bool& spalten, int32_t& erste, int32_t& schritt);

enum class Zellart { Nichts, Patch, LRErsatz, HR, NahHR, LR, NahLR };
enum class Patchzustand { Keiner, Geladen, Ladbar, NichtLadbar };
struct ZellLage {
  float Abstand = 0;       // d, m from the grid centre
  int32_t B = 0;           // corners deeper than Nahgrenze
  int32_t M = 0;           // corners deeper than the second near depth
  bool HRAn = false;
  float HoeheUeberGrund = 0;  // m, negative above the ground
  Patchzustand Patch = Patchzustand::Keiner;
  bool Seitlich = true;    // passes the side cull
};
// The kind of a cell; with a loadable patch the caller loads it first and asks again.
Zellart BestimmeZellart(const ZellLage& z);
// Far-cell colour for a distance from the grid centre.
void Grobfarbe(float d, uint8_t& rot, uint8_t& gruen, uint8_t& blau);
// The render flags of a cell kind at a depth in the software build (mode: the kit's texture mode).
int32_t ZellflagsSoft(Zellart art, float tiefe, bool alleVorne, int32_t& modus);
