#pragma once
// Unit Sollfahrttools: the speed characteristics of the polar for the current wing loading.
//
// BerechnePolarkennwerte fills, per flap setting f = 1..Klappenzahl, the groups of Polarkennwerte
// (Variablen.h; group g of flap f at 7 * g + f, speeds m/s, sinks m/s negative):
//   0 stall speed at CLmax, 1 speed of minimum sink, 2 minimum sink, 3 speed of best glide,
//   4 sink at best glide, 5 speed of a third polar point, 6 sink there, 8 best glide ratio;
// group 7 (maximum permitted speed) comes from the aircraft data file. Through the three points
// it fits the speed polar w(v) = A v^2 + B v + C of each flap setting.
//
// It also owns the MacCready setting and the speed-to-fly mode of the variometer: in that mode
// BerechneSollfahrt gives, every frame, the speed to fly for the flap setting in use and the
// command the vario needle shows (polar sink at the speed to fly minus polar sink now).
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

extern float MacCready;          // m/s, 0 .. 9.9; 0 at the start of every flight
extern uint8_t Sollfahrtmodus;   // 1: the vario shows the speed-to-fly command
extern float Sollfahrt;          // m/s, speed to fly
extern float Sollfahrtsinken;    // m/s, polar sink at Sollfahrt (negative)
extern float Sollfahrtanzeige;   // m/s, the command: positive fly slower, negative fly faster

// At start-up right after the aircraft data are read, and again while water ballast is dumped:
// the wing loading of Flugzeugmasse + Wasserballast + Zusatzmasse at the density of -FlugzeugZ.
void BerechnePolarkennwerte();

// Every frame (and when the speed-to-fly mode is switched on): nothing unless Sollfahrtmodus = 1;
// else the speed to fly of the flap setting Klappenstellung for MacCready and the air mass's
// vertical speed, and the command at the present airspeed.
void BerechneSollfahrt();
// The MacCready keys, every frame while held in speed-to-fly mode: steps of 0.1 m/s in 0 .. 9.9.
void ErhoeheMacCready();
void ErniedrigeMacCready();
// The vario-mode key: switches between total-energy and speed-to-fly display, with the button
// sound and a message; does nothing unless the cockpit has a speed-to-fly vario (switch 9).
void WechsleVariomodus();

// ---- Pure parts ---------------------------------------------------------------------------------

// Speed polar through three points (v m/s, w m/s). False, and A = B = C = 0, when the points do not
// give a parabola (two at the same speed, or all three on a line): the speed to fly is then off.
bool fitSpeedPolar(float va, float wa, float vb, float wb, float vc, float wc, float& a, float& b,
                   float& c);

struct SollfahrtErgebnis {
  float Sollfahrt = 0, Sollfahrtsinken = 0, Sollfahrtanzeige = 0;
};
// Speed to fly on the polar A v^2 + B v + C for a MacCready setting and an air-mass vertical speed
// n (up positive): sqrt|(C - MC + n) / A|, at least the stall speed + 3; the command at airspeed v.
// False (and nothing set) for a polar without its quadratic term.
bool sollfahrt(float a, float b, float c, float macCready, float luftmasse, float stallfahrt,
               float fahrt, SollfahrtErgebnis& ergebnis);

// Start values (all 0).
void SetzeSollfahrttoolsZurueck();
