#pragma once
// The moving objects of the world: once per rendered frame BewegeUndZeichneObjekte moves them,
// Zeitfaktor sub-steps at a time, and draws them. The airfields' objects (FlugplatzObjekte: per
// airfield the tow plane or the winch-cable end in slot 0 and its gliders in slots 1..Seglerzahl)
// move by the route point they head for (moveobjekte_Flugplatz.h), then the traffic objects
// (Flugverkehr.h).
//
// Compass convention of every moving object: Kurs 0 is north, clockwise; a step s along Kurs moves
// x by s sin(Kurs) and y by -s cos(Kurs). Frame as in Variablen.h (x east, y south, z down; m).
#include <cstdint>

#include "Kumpelinfo.h"

extern uint8_t SeilImBild;      // 1 when a winch cable was drawn this frame (the winch turns)
extern Punkt3D SeilendeDrift;   // m per sub-step: motion of a sinking winch-cable end
extern uint8_t Schlepperunfall; // 1: the own aerotow's tow plane crashed; no tow plane moves on its route

// Beyond this horizontal distance of Bahnpunkt1 from the eye an airfield's objects freeze (m).
inline constexpr float kFlugplatzLebensweite = 10000.0f;

// angle - reference wrapped into -pi..pi (rad): the turn still to make from heading `bezug` to the
// bearing `winkel`, positive to the right. The reference is brought into 0..2 pi once only.
float WinkelDifferenz(float bezug, float winkel);

// Moves every object (Zeitfaktor sub-steps) and draws it; on the map page it only moves them.
void BewegeUndZeichneObjekte();

// The drawing the moving objects are handed to. The builds install theirs; an empty entry draws
// nothing (headless runs, benchmarks and tests that only move the objects).
struct ObjektZeichnung {
  // The model renderer (ZeichneModell's arguments, with the object's animation state).
  void (*modell)(Animationszustand* animation, int32_t modell, bool flugzeugModell, float x, float y, float z,
                 float gier, float roll, float nick, float abstand, float overlayAbstand) = nullptr;
  // The own tow rope from the glider's hook to the tow plane's tail.
  void (*schleppseil)(const Punkt3D& haken, const Punkt3D& heck) = nullptr;
  // The rope from a tow plane's tail to the airfield glider it tows.
  void (*objektseil)(const Punkt3D& segler, const Punkt3D& heck) = nullptr;
  // A piece of a released rope hanging from a tow plane.
  void (*losesSeil)(const Punkt3D& a, const Punkt3D& b) = nullptr;
  // A winch cable between two points (glider or cable end and the winch's anchor).
  void (*windenseil)(const Punkt3D& a, const Punkt3D& b) = nullptr;
  // The name label of competitor traffic record k, right after its model.
  void (*namensschild)(int32_t k) = nullptr;
};
// The kit builds' drawing (the kit model renderer, grey world lines).
ObjektZeichnung KitObjektZeichnung();
void SetzeObjektZeichnung(const ObjektZeichnung& zeichnung);

// The motion routines the dispatcher calls for the airfields (tests put counting ones in).
struct FlugplatzBewegung {
  void (*fliegeSegler)(int32_t platz, int32_t slot, int32_t p);
  void (*rolleSegler)(int32_t platz, int32_t slot, int32_t p);
  void (*kreiseSegler)(int32_t platz, int32_t slot, int32_t p);
  void (*fliegeSchlepper)(int32_t platz, int32_t p);
  void (*rolleSchlepper)(int32_t platz, int32_t p);
};
FlugplatzBewegung EchteFlugplatzBewegung();
void SetzeFlugplatzBewegung(const FlugplatzBewegung& bewegung);

// Start values of this unit's state (the kit drawing, the real motion routines).
void SetzeMoveobjekteZurueck();
