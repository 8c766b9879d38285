#pragma once
// Unit Sollfahrttools: the speed characteristics of the polar for the current wing loading.
//
// BerechnePolarkennwerte fills, per flap setting f = 1..Klappenzahl, the groups of Polarkennwerte
// (Variablen.h; group g of flap f at 7 * g + f, speeds m/s, sinks m/s negative):
//   0 stall speed at CLmax, 1 speed of minimum sink, 2 minimum sink, 3 speed of best glide,
//   4 sink at best glide, 5 speed of a third polar point, 6 sink there, 8 best glide ratio;
// group 7 (maximum permitted speed) comes from the aircraft data file. Through the three points
// it fits the speed polar w(v) = A v^2 + B v + C of each flap setting.
#include <cstdint>

// Groups of Polarkennwerte.
inline constexpr int kPolarStallfahrt = 0;
inline constexpr int kPolarMinSinkFahrt = 1;
inline constexpr int kPolarMinSinken = 2;
inline constexpr int kPolarBestGleitFahrt = 3;
inline constexpr int kPolarBestGleitSinken = 4;
inline constexpr int kPolarDrittpunktFahrt = 5;
inline constexpr int kPolarDrittpunktSinken = 6;
inline constexpr int kPolarBestGleitzahl = 8;

// Speed polar per flap setting f: A at index f, B at 7 + f, C at 14 + f; w in m/s (negative
// sinking) at the airspeed v in m/s.
extern float PolarKoeffizienten[21];

// At start-up right after the aircraft data are read, and again while water ballast is dumped:
// the wing loading of Flugzeugmasse + Wasserballast + Zusatzmasse at the density of -FlugzeugZ.
void BerechnePolarkennwerte();

// Start values (all 0).
void SetzeSollfahrttoolsZurueck();
