#pragma once
// Drawing of the generated scenery: per near cell the generated model as an object, or a village
// model as its flat ground patch; the instances that hold a drawn object's world vertices from its
// first draw until the far-object unloading frees them.
#include <cstdint>
#include <string>

#include "Autogen.h"
#include "ObjekteTools.h"

// Indexes in ObjektModelle of the ground patches "B_Ortsboden_1.DDD", "B_Ortsboden_2.DDD" and
// "B_Fabrikboden_1.DDD"; -1 while not loaded.
extern int32_t Ortsboden1Modell, Ortsboden2Modell, FabrikbodenModell;
// The instance the far-object unloading looks at next, 0 .. AutoGenInstanzenGrenze - 1.
extern int32_t AutoGenEntladezeiger;

// Registers and reads the three ground-patch models (start-up, after the patch assignment).
void LadeBodenflaechenModelle();
// The generated object or ground patch of near cell (i, j) (column, row of the near grid), whose
// landscape cell has a generated model and no placed objects.
void ZeichneAutoGenZelle(int32_t i, int32_t j);
// Takes a free instance for landscape cell (c, r), centred on near cell (i, j), and fills it.
void BelegeAutoGenObjekt(int32_t i, int32_t j, int32_t c, int32_t r);
// The world vertices of the instance of cell (c, r): scaled, turned and set on the terrain.
void FuelleAutoGenInstanz(int32_t c, int32_t r);
// Frees instance s and clears its cell (the cell's animation state is kept).
void GibAutoGenObjektFrei(int32_t s);
// Ground-patch model p of ObjektModelle draped on the terrain around (cx, cy), m.
void ZeichneBodenflaeche(int32_t p, float cx, float cy);
// Looks at one instance (round-robin) and frees it when it is farther from the eye than its
// model's size factor x AutoGenDichte1 + 500 m. Three times per simulation sub-step.
void EntladeFerneAutoGenObjekte();
// The objects of one line of near cells drawn before (`spalten`: line `linie` is a column), for
// every cell without placed objects whose generated model lies deeper than Nahgrenze - 250.
void ZeichneAutoGenLinie(bool spalten, int32_t linie, int32_t nx, int32_t ny);

// Start values of this unit.
void SetzeAutoGenZeichnenZurueck();

// ---- Pure parts -----------------------------------------------------------------------------------

// Whether a cell at distance d (m) draws model m as its ground patch.
bool AlsBodenflaeche(const AutoGenModellTyp& m, float d, int32_t ortschaftendichte, bool reduziert);
// The ground patch of generated model `modell`: the factory ground for "B_Fab" names, else village
// ground 1 for odd and 2 for even indexes.
int32_t BodenflaechenModell(int32_t modell);
// The generated-object range (m) at a height above the ground (m, negative up): with
// `mitHoehe` half the range at the ground, the full range from 1000 m up.
float AutoGenReichweite(float reichweite, bool mitHoehe, float hoeheUeberGrund);
// Whether face k of a model is thinned away at distance d (m).
bool FlaecheAusgeduennt(int32_t k, float d, bool reduziert, const std::string& praefix5);
// Whether the animation of a model of kind `art` (1..5) runs.
bool AnimationLaeuft(int32_t art, bool windVorhanden, bool seilImBild);
