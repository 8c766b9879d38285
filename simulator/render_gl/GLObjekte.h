#pragma once
// The OpenGL build's drawing of what stands on the near terrain: the placed objects of a near cell,
// chosen by range, object density, grass and turn-point markers, each drawn from its instance with
// the face rules of the model renderer, its animation and the thinning of distant faces.
#include <cstdint>

// Draws placed object `objekt` at distance `abstand` (m) with the sight range `sichtgrenze` (m) the
// caller applies to it: textured faces only nearer than it.
void ZeichnePlatziertesObjektGL(int32_t objekt, float abstand, float sichtgrenze);

// The objects of near cell (c, r) whose landscape cell has the object index n (never 0): n > 0 the
// placed objects of list n.
void ZeichneZellobjekteGL(int32_t c, int32_t r, int32_t n);

// The objects of every cell of a near-grid line (a column when `spalten`, else a row).
void ZeichneLinienobjekteGL(bool spalten, int32_t linie);

// Character width and height (m) of a competitor's name label at eye distance `abstand` (m): 8 by
// 12 up to 300 m, then growing with the distance up to five times that from 1500 m on; close up
// no wider than a fortieth of the view's width at that distance (the height 1.5 times the width).
void NamensschildGroesseGL(float abstand, float& breite, float& hoehe);
// The name label of competitor traffic record k: its name standing 10 m above it, turned to the
// eye, in its colour; the eye distance refreshed every 4th frame.
void ZeichneNamensschildGL(int32_t k);
