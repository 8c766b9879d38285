#pragma once
// The air mass: the thermal population over the landscape (created at start-up, drifting with the
// wind, ageing by the thermal map's class, ending and growing back over the day), the lift profile
// of one thermal, the cloud base over the day and the vertical gust pulses.
//
// Frame as in Variablen.h: x east, y south, z down (m); lift is positive upwards (m/s).
#include <cstdint>
#include <filesystem>
#include <string>

#include "Landschafttools.h"  // BereichTyp

inline constexpr int kThermikenMax = 3550;       // records of Thermiken
inline constexpr int32_t kKeineThermik = 9999;   // "no thermal" in every thermal index
inline constexpr int kThermikkarteSpalten = 171; // 2 km cells from x = 0 towards the east
inline constexpr int kThermikkarteZeilen = 167;  // 2 km cells from y = 0 towards the south
inline constexpr int kBelegungZellen = 500;      // occupancy grid of 1 km cells from the origin

struct ThermikTyp {
  char Art = 'b';             // 'b' wide (default), 'a' narrow
  int32_t Wolkenform = 0;     // cumulus shape 0..49
  int32_t Klasse = 0;         // thermal-map class where it was created
  uint8_t Sichtbar = 0;       // in the visible-thermal list
  float Alter = 0;            // s
  float X = 0, Y = 0;         // centre, m
  float Obergrenze = 0;       // z of the top: ground z / 2 - Wolkenbasis (m, negative)
  float AbstandFlugzeug = 0;  // horizontal distance from the glider, m
  float AbstandAuge = 0;      // horizontal distance from the eye point, m
  float Staerke = 0;          // core lift, m/s
  float Radiusfaktor1 = 1;    // 0.81..1.80, radius factor at z = 0
  float Radiusfaktor2 = 1;    // 0.81..1.80, radius factor at the top
  float Steigzeit = 0;        // s for the air to rise from z = 0 to the top
  float Untergrenze = 0;      // z of the lower end of the column
  float Steigfront = 0;       // z of the rising front: -Staerke * Alter
  int32_t Drehsinn = 1;       // +1 / -1, circling direction
  uint8_t Schwach = 0;        // weak in the core or in the first half of the fading
  float Lebensfaktor = 4;     // 4..8: ends at (Lebensfaktor + 3) * Steigzeit
};

extern ThermikTyp Thermiken[kThermikenMax];
extern int32_t AnzahlThermiken;       // records 0..AnzahlThermiken-1 are in use
extern int32_t ThermikAnzahlMax;      // count at full day (at most kThermikenMax)
extern int32_t ThermikAnzahlSoll;     // target count for the time of day
extern int32_t ThermikZeiger;         // round-robin cursor of the update
extern int32_t ThermikenProSchritt;   // thermals visited per sub-step (at least 1)
// What the last update changed: 0 nothing, 1 added, 2 re-created in place, -1 deleted; and the
// index concerned (kKeineThermik for none). The visible-thermal list consumes it.
extern int32_t ThermikEreignis, ThermikEreignisIndex;
extern BereichTyp Thermikbereich;     // Landschaftsgrenzen shrunk by 500 m
// Classes per 2 km cell: 2, 4, 6, 8, 10 and 255 from the map, 0 written at run time.
extern uint16_t Thermikkarte[kThermikkarteSpalten][kThermikkarteZeilen];
// The thermal the glider is in, kKeineThermik for none (kept by the visible-thermal list).
extern int32_t AktuelleThermik;

// Gusts: vertical speed of the pulse now (m/s) and the pulse's frames.
extern float Boee;
extern uint8_t BoeAktiv;
extern float BoeAmplitude;
extern int32_t BoeStart, BoeMitte, BoeEnde;

// A thermal index held elsewhere after thermal `geloescht` was deleted: a later index moves down
// by one, the deleted one itself becomes kKeineThermik (it pointed at the thermal that ended).
void NummeriereThermikindexUm(int32_t& index, int32_t geloescht);

// Class of a map colour (0x00RRGGBB), as the map picture's colours are compared.
int32_t ThermikklasseAusFarbe(uint32_t farbe);
// Reads the landscape's thermal map (Datenpfade.Landschaftsordner + Landschaftsname + ".tvi")
// and fills Thermikkarte from its picture. False with `fehler` ("file:line: what") when the .tvi
// cannot be read; a missing picture only warns (every cell then reads as class 10).
bool LeseThermikkarte(kx::files::Lesefehler& fehler);
bool LeseThermikkarte(const std::filesystem::path& tvi, kx::files::Lesefehler& fehler);
bool LeseThermikkarte(std::string& fehler);
bool LeseThermikkarte(const std::filesystem::path& tvi, std::string& fehler);
// Class of the 2 km cell holding (x, y); 6 outside the table.
int32_t ThermikklasseBei(float x, float y);
// Writes a class into that cell; nothing outside the table.
void SetzeThermikklasse(int32_t klasse, float x, float y);
void InitThermik();
void ThermikAnzahlNachZeit(double t);
float GelaendeFaktor(float x, float y);
// Creates the whole population (kKeineThermik) or one thermal in slot `index`. False when
// Thermikbereich holds no area (then nothing is created).
bool ErzeugeThermik(int32_t index);
void LoescheThermik(int32_t index);
void AktualisiereThermik();
float ThermikAbstand(int32_t index, float x, float y);
float ThermikRadius(int32_t index, float z);
// Lift of thermal index at (x, y, z), faded out within 50 m of the ground: hoeheUeberGrund is the
// caller's own height above ground (m, negative above ground); the short form uses the glider's.
float ThermikSteigen(int32_t index, float x, float y, float z, float hoeheUeberGrund);
float ThermikSteigen(int32_t index, float x, float y, float z);
// The lift of AktuelleThermik at a point: the flight model's lift field.
float SteigenAktuelleThermik(float x, float y, float z);
void BerechneBoeen();

// Start values of the unit (empty table, map class 6, no gust).
void SetzeAufwindZurueck();
