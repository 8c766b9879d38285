#pragma once
// Placed objects: the landscape's fixed scenery from placedobjects.txt, the standard objects every
// airfield gets beside its runway (airportobjects.txt) and its winch, and the markers of a task's
// turn points. A placed object near enough to be drawn borrows one of 400 instance slots holding
// its model's vertices scaled, turned and placed in the world; far objects give their slot back
// one slot per sub-step. Frame as in Variablen.h (x east, y south, z down, m; angles rad).
#include <cstdint>
#include <string>
#include <string_view>

#include "ObjekteTools.h"
#include "ObjekteTools_Zeichnen.h"

inline constexpr int kPlatzierteObjekteMax = 7000;
inline constexpr int kObjektInstanzenMax = 400;
inline constexpr size_t kFlugplatzmodellNameMax = 40;

struct PlatziertesObjektTyp {
  float Breite = 0, Laenge = 0;       // deg, from the file
  float X = 0, Y = 0, Z = 0;          // m; Z = ground z + the model's base offset
  float SkalierungX = 1, SkalierungY = 1, SkalierungZ = 1;  // factors on the model's vertices
  float Hoehenversatz = 0;            // m, subtracted from every placed vertex z (lifts the object)
  float Sichtweite = 0;               // m; not drawn beyond it
  float Ueberlagerungsweite = 0;      // m; beyond it "T" models get their flat pass
  int32_t Modell = 0;                 // index in ObjektModelle
  float Gier = 0, Roll = 0, Nick = 0; // rad
  std::string Modellname;             // file name of the model (at most 50 characters)
  int32_t Instanzslot = -1;           // index in ObjektInstanzen, -1 none
  uint8_t HatInstanz = 0;             // 1 while a slot is held
  Animationszustand Animation;
  std::string Namenspraefix1, Namenspraefix5;  // first one and five characters of Modellname
};

struct ObjektInstanzTyp {
  int32_t Zustand = -1;               // -1 free, else the slot's own index
  int32_t Objekt = -1;                // index in PlatzierteObjekte, -1 while free
  Punkt3D Punkte[kModellPunkteMax];   // the model's vertices in the world, m
};

extern PlatziertesObjektTyp PlatzierteObjekte[kPlatzierteObjekteMax];
extern int32_t AnzahlPlatzierteObjekte;
extern ObjektInstanzTyp ObjektInstanzen[kObjektInstanzenMax];
extern int32_t AnzahlObjektInstanzen;
// Indexes of the turn-point markers in PlatzierteObjekte, -1 none.
extern int32_t Wendepunktmarke1, Wendepunktmarke2;
// Markers appended after the file's objects: the last ones of the file's part, never unloaded.
extern int32_t AnzahlWendepunktmarken;
// The model names of airportobjects.txt: two runway-side objects, one near the reference point,
// a third read and not used.
extern std::string Flugplatzmodelle[3];
// The instance slot EntladeFerneObjekte looks at next, 0..399.
extern int32_t EntladeObjektZeiger;

// Slots kept free in PlatzierteObjekte for the airfield objects and markers.
inline int32_t ObjektReserve(int32_t flugplaetze) { return 5 * flugplaetze + 12; }

// Registers every model name of placedobjects.txt (Datenpfade.PlatzierteObjekte) in ObjektModelle,
// before the models are read. A missing file: " Data not found !!??" on the console.
void SammleObjektModelle();
// Frees every instance slot, reads placedobjects.txt into PlatzierteObjekte and appends the
// turn-point markers of the task. An object line with an index outside 0..N-1 or already used,
// an unknown model name or a position outside the landscape is skipped with a console line.
void LadePlatzierteObjekte();
// Appends each airfield's runway-side objects and its winch and sets its Seilanker (the winch
// model's vertex 1, turned with the winch) and Beobachterpunkt. Runs after LadePlatzierteObjekte.
void PlatziereFlugplatzObjekte();

// The reading of placedobjects.txt behind LadePlatzierteObjekte. `sichtweite`: the object sight
// distance that replaces the file's value; `kappen` true: the file's value is kept and capped by it.
bool LesePlatzierteObjekte(const std::string& datei, float sichtweite, bool kappen);
// Appends the turn-point markers for Aufgabentyp, WendepunkteEinzeichnen and WPDokumentation.
void PlatziereWendepunktmarken();

// A point `entlang` m along runway heading `h` (rad, compass) and `quer` m across towards the
// compass direction `richtung` from (bx, by).
void Bahnpunkt(float bx, float by, float h, float entlang, float quer, float richtung, float& x, float& y);

// The instance pool. BelegeObjektInstanz leaves the object without one when every slot is taken.
void BelegeObjektInstanz(int32_t objekt);
void FuelleObjektInstanz(int32_t objekt);
void GibObjektInstanzFrei(int32_t objekt);
// The object's instance, taken on its first draw with a random start frame of its animation (a
// windsock without wind hangs in frame -1); false when every slot is taken.
bool HoleObjektInstanz(int32_t objekt);
// One instance slot per call (round robin): freed when its object lies farther than Sichtweite[0]
// from the eye, except the turn-point markers.
void EntladeFerneObjekte();

// Object kind of a model: |animation kind|, 0 and above 5 taken as 1.
int32_t Objektart(const ObjektModellTyp& m);
// Whether the animated parts of an object of kind `art` run now.
bool AnimationLaeuft(int32_t art);
// Whether face `k` (part type `teiltyp`) of an object at distance `d` with sight distance `v` is
// left out by the thinning of distant objects (ObjekteReduziert = 1). `anfang` and `weit` are the
// distance fractions from which every third face, and also every even face, is left out (0.35
// and 0.7 in the kit builds).
bool FlaecheAusgeduennt(int32_t k, int32_t teiltyp, float d, float v, std::string_view praefix5, float anfang,
                        float weit);

// Draws placed object `objekt` at distance `abstand` (m) with sight distance `sichtweite` through
// the graphics kit.
void ZeichnePlatziertesObjekt(int32_t objekt, float abstand, float sichtweite);
// Draws the model of landing area `flaeche` laid on the terrain.
void ZeichneLandeflaeche(int32_t flaeche);

// Hides a turn-point marker once its point is reached: its name prefix becomes "*".
void VersteckeWendepunktmarke(int32_t objekt);

// Start values: no objects, every slot free.
void SetzePlatzierteObjekteZurueck();
