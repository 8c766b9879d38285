#pragma once
// The picture tests of the placed scenery in every build: one fixed view of the demo landscape and
// where an object shows in a picture.
#include "Buffer.h"
#include "Kit3D.h"

namespace kx::test {

// The orbit camera (no cockpit, no navigation page) with its eye at (x, y, z), `abstand` m from the
// glider, at `azimut` and `elevation` (rad, in the frame of Kurswinkel).
void SetzeOrbitkamera(float x, float y, float z, float abstand, float azimut, float elevation);

// The orbit camera at (x, y), 20 m above the ground, looking along compass bearing `peilung`
// (degrees) at the glider 20 m ahead of it; the grids are built around the eye.
void setzeSzenenblick(float x, float y, float peilung);

// The eye and bearing of the scenery pictures: south of the home airfield, looking north past its
// hangar and windsock at the village.
inline constexpr float kSzeneX = 21880.0f, kSzeneY = 26100.0f, kSzenePeilung = 8.0f;

// The pixels that differ between two pictures inside a window of (2 rx + 1) x (2 ry + 1) around
// (px, py), and their centre.
struct Fleck {
  int anzahl = 0;
  double x = 0, y = 0;
};
Fleck unterschied(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, int rx, int ry);

// Hands `renderer` (the current 3D renderer after a switch) the view and defines the scene's
// textures in it anew: terrain tiles, sky, sun, clouds, ground patches.
void BereiteKitRendererVor(kx::kit::Renderer3D& renderer);
// Empties the model texture cache and every model's texture slots, so the models define their
// textures anew in the kit renderer now installed.
void DefiniereModelltexturenNeu();

// The name-label pictures: two competitors in the air in front of the scene's eye.
struct Namensschild {
  const char* name;
  float abstand, peilung;  // m from the eye; degrees off the view's bearing
  float hoch;              // degrees above the eye's level, so the label stands against the sky
  int rot, gruen, blau;    // the competitor's colour
};
inline constexpr Namensschild kNamensschilder[2] = {{"Anna", 500, -8, 7, 189, 178, 3},
                                                    {"Bert", 3000, 6, 8, 254, 101, 30}};
// Adds the two as competitors 0 and 1 behind the traffic table's objects (which must have room for
// two more), flying the own glider's model (number 1); their names are the caller's.
void SetzeNamensschildKonkurrenten();

}  // namespace kx::test
