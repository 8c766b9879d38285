#pragma once
// Terrain heights and the landscape's local frame.
//
// Local frame: x in metres towards the east, y in metres towards the south, z in metres downwards,
// so ground at an elevation of 420 m has z = -420. Degrees map to metres by a fixed plate carree
// (68530.59675852 m per degree of longitude = 111312.14072877 m x cos 52 deg, for every landscape).
#include <cstdint>
#include <filesystem>
#include <string>

#include "Flugbereich.h"
#include "Lesefehler.h"
#include "Variablen.h"  // Punkt3D

// A rectangle of the local frame (m).
struct BereichTyp {
  float xmin = 0.0f;
  float xmax = 0.0f;
  float ymin = 0.0f;
  float ymax = 0.0f;
};

// Origin of the local frame: (x 0, y 0) lies at this longitude and latitude (deg).
struct UrsprungTyp {
  float Laenge = 0.0f;
  float Breite = 0.0f;
};

// The near-area margin of the terrain update, one value per axis (m).
struct NahbereichsrandTyp {
  float x = 0.0f;
  float y = 0.0f;
};

// Landscape cell size: the cells of the height grid, the near terrain grid and the object cells.
inline constexpr double kZellbreite = 223.080215;  // Dx, m along x
inline constexpr double kZellhoehe = 231.899023;   // Dy, m along y
inline constexpr double kMeterProGradLaenge = kx::landscape::kMeterProGradLaenge;
inline constexpr double kMeterProGradBreite = kx::landscape::kMeterProGradBreite;

// The height grid: 985 columns (west to east) by 853 rows (north to south). Vertex (i, j) lies at
// x = xmin + (i - 30) * Dx, y = ymin + (j - 30) * Dy: the grid reaches 30 cells beyond the west and
// north bounds of the landscape. The height file fills rows 0..851; row 852 stays 0.
inline constexpr int kHoehengitterSpalten = 985;
inline constexpr int kHoehengitterZeilen = 853;
inline constexpr int kHoehendateiZeilen = 852;
inline constexpr int kGitterrand = 30;
// Header lines of heights.txh before the grid values.
inline constexpr int kHoehenKopfZeilen = 5;
// Margin between Landschaftsgrenzen and Flugbereich: the near-area margin plus 500 m.
inline constexpr float kNahbereichsrand = 13400.0f;
inline constexpr float kFlugbereichRand = kx::landscape::kFlugbereichRand;

extern UrsprungTyp LandschaftUrsprung;  // deg; longitude and latitude of (x 0, y 0)
extern float HoehenKopf[4];             // header values 2..5 of heights.txh as read
extern BereichTyp Landschaftsgrenzen;   // m; landscape bounds, set from the low-resolution tiles
extern BereichTyp Flugbereich;          // m; Landschaftsgrenzen shrunk by 13900 m on every side
extern NahbereichsrandTyp Nahbereichsrand;  // m; 13400 for x and y
// Ground z (m, down) per vertex, first index column (west to east), second row (north to south).
extern float Hoehengitter[kHoehengitterSpalten][kHoehengitterZeilen];

// Reads lines 1..5 of a heights.txh into HoehenKopf and sets LandschaftUrsprung from values 1
// (longitude) and 4 (latitude). False with `fehler` ("file:line: what") when the file is missing,
// short or holds a line that is not a number.
bool LeseHoehenKopf(const std::filesystem::path& datei, kx::files::Lesefehler& fehler);
bool LeseHoehenKopf(const std::filesystem::path& datei, std::string& fehler);
// Reads the whole file: the header again into HoehenKopf (the origin is not touched), then the
// 852 x 985 grid values, row by row from the north, each row from the west. Same errors.
bool LeseHoehengitter(const std::filesystem::path& datei, kx::files::Lesefehler& fehler);
bool LeseHoehengitter(const std::filesystem::path& datei, std::string& fehler);
// The same two readers on the landscape's heights.txh (Datenpfade.Hoehen).
bool LeseHoehenKopf(kx::files::Lesefehler& fehler);
bool LeseHoehengitter(kx::files::Lesefehler& fehler);
bool LeseHoehenKopf(std::string& fehler);
bool LeseHoehengitter(std::string& fehler);

// Ground z (m, down) at (x, y): the plane through the three corners of the grid triangle that
// holds the point (cells split along their north-east to south-west diagonal). Points beyond the
// grid take the value at its nearest edge.
float GelaendeHoehe(float x, float y);
// Pitch of the terrain along the glider's heading (rad, nose up positive), from the ground 5 m
// ahead of and 5 m behind (FlugzeugX, FlugzeugY) along Kurswinkel.
float GelaendeNeigung();
// Landscape cell of a point (without the grid margin), truncated towards zero.
void GelaendeZelle(float x, float y, int32_t& spalte, int32_t& zeile);

float LaengeZuMeter(float laenge);  // longitude (deg) -> x (m, east)
float BreiteZuMeter(float breite);  // latitude (deg) -> y (m, south)
float MeterZuLaenge(float x);       // x (m) -> longitude (deg)
float MeterZuBreite(float y);       // y (m) -> latitude (deg)
// Whole degrees, minutes and seconds of an angle; all three carry the sign of the angle.
void GradZuGMS(float grad, int32_t& g, int32_t& m, int32_t& s);

// Sets Landschaftsgrenzen, the near-area margin (13400 m) and Flugbereich (13900 m inside).
void SetzeLandschaftsgrenzen(float xmin, float xmax, float ymin, float ymax);
// Puts every variable of this unit to its program-start value (zero grid, zero bounds).
void SetzeLandschafttoolsZurueck();
