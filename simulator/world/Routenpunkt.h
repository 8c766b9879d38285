#pragma once
// One point of a route of moving objects: the airfield routes (gliders and tow plane) and the
// traffic routes. Frame as in Variablen.h (x east, y south, z down; m).
#include <cstdint>

struct RoutenpunktTyp {
  float X = 0.0f, Y = 0.0f, Z = 0.0f;  // m
  int32_t Fahrtstufe = 0;    // speed code; at a waiting point (Modus 10) of an airfield route the wait in s
  int32_t Steigstufe = 0;    // vertical-speed code
  int16_t Modus = 0;         // motion mode of the leg towards this point
  float Rollwinkel = 0.0f;   // rad, bank of an object standing at the point
  float Grundabstand = 0.0f; // m, z offset above the ground kept at the point (negative = above)
  float Punktfahrt = 0.0f;   // m/s, speed when Fahrtstufe is 0 (ground vehicles)
  float Punktsteigen = 0.0f; // m/s, vertical rate (balloons)
  float Passierzeit = 0.0f;  // s, Simulationszeit at which a competitor passed the point
  uint8_t Erreicht = 0;      // 1 while a competitor glides to this point on its final glide
  float Kurs = 0.0f;         // rad, heading stored with some circuit points; not used by the motion
};
