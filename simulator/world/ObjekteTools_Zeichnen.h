#pragma once
// The model renderer: one model at a position and attitude, with its shadow on the terrain, its
// faces chosen by part type, aircraft state and animation frame, drawn through the graphics kit's
// 3D renderer (lines, textured and flat faces). The own glider from outside, with its wings bent
// by load and gusts, and the airframe seen from the cockpit are drawn through it too.
#include <cstdint>

#include <string>

#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"

// Animation state of one drawn object, kept by the object's owner.
struct Animationszustand {
  int32_t Animationsphase = -1;            // -1 .. -frame count: the frame negative part types match
  int32_t NaechsterAnimationsschritt = 0;  // Aufrufzaehler at which the frame advances
};

// Advances the object's animation (of `bilder` frames, `dauer` ms per cycle) when its step is due
// and tells whether part type `teil` is the frame shown now. Every renderer of animated models
// counts with Aufrufzaehler.
bool AnimationsbildSichtbar(Animationszustand& a, int32_t bilder, int32_t dauer, int32_t teil);

// Draws model `modell` of ObjektModelle (flugzeugModell false) or FlugzeugModelle (true) at world
// position (x, y, z) (m, x east, y south, z down) turned by yaw, roll and pitch (rad); `abstand` is
// its distance from the eye and `overlayAbstand` the distance beyond which "T" models get their flat
// pass (m). `animation` is the object's animation state, nullptr for objects without one (the own
// glider): those draw every frame of an animated part at once.
void ZeichneModell(Animationszustand* animation, int32_t modell, bool flugzeugModell, float x, float y,
                   float z, float gier, float roll, float nick, float abstand, float overlayAbstand);

// The own glider from outside (aircraft model 0), in every outside view.
void ZeichneEigenesFlugzeug();

// The airframe seen from inside (aircraft model 1), in the cockpit view.
void ZeichneCockpitModell();

// Shadows: flat polygons (render state 8, grey) on the terrain, shifted along Schattenrichtung by
// the height value. ZeichneEigenenSchatten draws aircraft model 0's; the two others return the
// object's height value z - ground z (m, negative above the ground) and draw nothing at -100 or below.
void ZeichneEigenenSchatten();
float ZeichneObjektSchatten(int32_t modell, float x, float y, float z);
float ZeichneFlugzeugSchatten(int32_t modell, float x, float y, float z);

// World points of aircraft model 0's vertices with the wings bent (m): vertices more than 2 m from
// the centre line drop by Fluegelbiegung / 150 x u^2 x (load factor + a random gust term), or hang
// 0.3 u after a wing break; after take-off or in a landing state no vertex goes below 0.1 m above
// the ground. `ziel` holds at least the model's vertex count.
void BerechneFluegelbiegung(Punkt3D* ziel);

// Loads the model's textures on first use; the folder of lookup and load is the same.
template <class M>
inline void ladeTexturen(M& m, const std::string& ordner) {
  if (m.Texturgroesse == 0) return;
  if (m.Texturslot1 < 0) {
    m.Texturslot1 = SucheTextur(ordner + m.Texturname1);
    if (m.Texturslot1 < 0)
      m.Texturslot1 = ErzeugeTextur(m.Texturgroesse, m.TexturflagA, m.TexturflagB, ordner, m.Texturname1);
  }
  if (m.hatTextur2() && m.Texturslot2 < 0) {
    m.Texturslot2 = SucheTextur(ordner + m.Texturname2);
    if (m.Texturslot2 < 0)
      m.Texturslot2 = ErzeugeTextur(m.Texturgroesse, m.TexturflagA, m.TexturflagB, ordner, m.Texturname2);
  }
}
