#pragma once
// Dust, ropes, cables and the trails in the OpenGL build. World points in the landscape frame
// (x east, y south, z down; m).
#include <cstdint>

#include "Variablen.h"

// The dust of the tow plane and of the own glider as smoothed, blended points.
void ZeichneSchlepperStaubGL();
void ZeichneFlugzeugStaubGL();
// The own winch cable from the winch to the glider's hook.
void ZeichneWindenseilGL();
// A cable from A to B, B lowered by 0.3 m, fading with distance.
void ZeichneObjektseilGL(float ax, float ay, float az, float bx, float by, float bz);
// A rope from A to B that sags by `sag` m in the middle.
void ZeichneSeilDurchhangGL(float ax, float ay, float az, float bx, float by, float bz, float sag);
// The water-ballast plume and the flight trail.
void ZeichneBallastspur();
void ZeichneFlugspurGL();

// ---- Pure parts -------------------------------------------------------------------------------

// Alpha of dust particle k (0..99): rising to the middle of the table, then falling.
float StaubAlphaGL(int32_t k);
// Alpha of a cable whose middle is e m from the eye.
float SeilAlphaGL(float e);
// Point i (0..10) of a sagging rope from A to B.
Punkt3D SeilDurchhangPunktGL(const Punkt3D& a, const Punkt3D& b, float sag, int32_t i);
// Width and alpha of water-plume segment i (3..n).
struct BallastSegmentGL {
  float breite = 1, alpha = 1;
};
BallastSegmentGL BallastSegmentFuerGL(int32_t i, int32_t n);
