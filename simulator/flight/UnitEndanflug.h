#pragma once
// Unit UnitEndanflug: the final-glide computer of the navigation page. It keeps its own copy of the
// drag polar (the rows CL 0.0 .. 2.0 of the aircraft data file), tabulates the glide ratio of every
// flap setting over the lift coefficient and, for a target at a given distance and height with the
// current wind, finds the flap and airspeed that reach it with the least height.
//
// Speeds in km/h, heights in m, distances in km, angles in compass degrees; the wind direction is
// the direction the wind comes from (the caller turns the blowing direction by 180 degrees).
#include <cstdint>
#include <string>

#include "Flugzeugdaten.h"

inline constexpr int kEndanflugKlappenMax = 6;
inline constexpr int kEndanflugZeilen = 21;    // CL 0.0 .. 2.0 in steps of 0.1
inline constexpr int kGleitzahlSchritte = 200; // CL 0.01 .. 2.00

struct EndanflugPolareTyp {
  std::string Name;
  int32_t Klappen = 1;                                     // N, 1..6
  float Ca[kEndanflugZeilen] = {};                         // CL of row r
  float Cw[kEndanflugZeilen][kEndanflugKlappenMax + 1] = {};  // CD of row r, flap 1..N
  float K = 0, Streckung = 0, Flaeche = 0;                 // K-factor, aspect ratio, area (m^2)
  float Masse = 0, Ballast = 0;                            // read, not used
  float m = 0, rho = 1.225f;                               // set by each BerechneEndanflug, kg, kg/m^3
};

struct UmschaltpunktTyp {
  float Gleitzahl = 0;
  int32_t Klappe = 0;
};

extern EndanflugPolareTyp EndanflugPolare;
// Glide ratio CL / CD at CL = i / 100 of flap f; step 0 is glide ratio 0 at CL 0.
extern float Gleitzahltabelle[kGleitzahlSchritte + 1][kEndanflugKlappenMax + 1];
extern int32_t Bestindex[kEndanflugKlappenMax + 1];  // step of the best glide per flap, 0 until found
extern UmschaltpunktTyp Umschaltpunkte[kEndanflugKlappenMax + 1];  // 1..AnzahlUmschaltpunkte
extern int32_t AnzahlUmschaltpunkte;

// Results of the last BerechneEndanflug; they stay until the next call.
extern float EndanflugFahrt;           // airspeed, km/h
extern float EndanflugSteuerkurs;      // heading, degrees
extern float EndanflugGrundfahrt;      // ground speed along the course, km/h
extern float EndanflugSinken;          // m/s
extern float EndanflugGleitzahl;       // through the air
extern float EndanflugGrundgleitzahl;  // over the ground
extern int32_t EndanflugKlappe;
extern float EndanflugEnergiehoehe;    // m gained by slowing from the present speed
extern float EndanflugReserve;         // m left on arrival, negative when missing
extern float EndanflugMacCready;       // m/s
extern int32_t EndanflugSchritte;
// 1 when the glide that meets the target is faster than the flap setting's maximum speed: the
// glider arrives high at any speed it may fly, so there is no speed or MacCready value to advise.
extern uint8_t EndanflugUeberGleitpfad;

// One glide through the air and over the ground.
struct GleitzustandTyp {
  float Gleitzahl = 0;
  float Fahrt = 0;           // km/h
  float Sinken = 0;          // m/s
  float Grundfahrt = 0;      // km/h
  float Steuerkurs = 0;      // degrees
  float Grundgleitzahl = 0;
};

// Takes the polar of an aircraft data file the start-up has read (its rows CL 0.0 .. 2.0, K,
// aspect ratio, area), so the final glide flies what the flight model flies, and tabulates it.
void UebernehmeEndanflugPolare(const Flugzeugdaten& daten);
// Tabulates EndanflugPolare into Gleitzahltabelle, Bestindex and Umschaltpunkte.
void TabelliereEndanflugPolare();

float EndanflugCw(int32_t klappe, float ca);
float FahrtAusCa(float ca);
float CaAusFahrt(float fahrt);
float SinkenBeiFahrt(int32_t klappe, float fahrt);
float AequivalentesMacCready(int32_t klappe, float fahrt);
// False (and the outputs unchanged) without a solution: no airspeed, or a crosswind part above it.
bool Winddreieck(float fahrt, float kurs, float windrichtung, float wind, float& grundfahrt,
                 float& steuerkurs);
float CaFuerGleitzahl(int32_t klappe, float gleitzahl);
// False when the wind triangle has no solution.
bool BerechneGleitzustand(int32_t klappe, float gleitzahl, float kurs, float windrichtung, float wind,
                          GleitzustandTyp& z);
void VerbessereGegenwind(int32_t klappe, float kurs, float windrichtung, float wind, GleitzustandTyp& z);
bool BerechneEndanflug(float fahrt, float hoehe, float entfernung, float kurs, float windrichtung,
                       float wind, float masse, float dichte);

void SetzeEndanflugZurueck();
