#pragma once
// The weather page's displays: wind strength and direction texts, the wind arrow.
#include <array>
#include <cstdint>
#include <string>

// "v.v m/s = w.w Knoten" (knots, noeuds by language); UTF-8.
std::string ZeigeWindstaerkeText(int32_t Staerke, int32_t Sprache);

// The name of the direction the wind comes from; `Richtung` is where it blows to (degrees,
// 0 = towards north). Each sector's upper bound belongs to it.
std::string WindrichtungText(float Richtung, int32_t Sprache);
// The sector index of `WindrichtungText` (0 south, 1 south-west, ... 7 south-east).
int WindrichtungSektor(float Richtung);

// The direction label: the direction the wind comes from, with the degree sign; UTF-8.
std::string WindrichtungAnzeige(int32_t Richtung);

struct Pixelpunkt {
  int x;
  int y;
  bool operator==(const Pixelpunkt&) const = default;
};

// The 12 points of the wind arrow on a wind rose of w x h pixels for a strength 0..10 and the
// rotation angle a = -Richtung * pi / 180 (radians).
std::array<Pixelpunkt, 12> WindpfeilPunkte(float Staerke, float Winkel, int w, int h);
