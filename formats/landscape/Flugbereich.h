#pragma once
// The area of a landscape the glider can fly in, and the start-up check that every task point the
// settings fly lies in it: the simulator refuses to start otherwise, the launcher's result import
// refuses such settings before it writes them.
//
// The landscape's local frame: x in metres east of the origin's longitude, y in metres south of its
// latitude (the origin is value 1 and value 4 of heights.txh). The landscape's bounds are the outer
// edges of its low-resolution tiles (the index "LR<landscape>.tei"); the flyable area lies
// kFlugbereichRand inside them on every side.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Lesefehler.h"

namespace kx::landscape {

// A fixed plate carree for every landscape: 111312.14072877 m x cos 52 deg per degree of longitude.
inline constexpr double kMeterProGradLaenge = 68530.59675852;
inline constexpr double kMeterProGradBreite = 111312.14072877;
// Margin between the landscape's bounds and the flyable area (m).
inline constexpr float kFlugbereichRand = 13900.0f;
// The low-resolution tile index the simulator loads: up to 30 x 30 tiles of 1024-pixel pictures.
inline constexpr int kLRKachelnMax = 30;
inline constexpr int kLRBildgroesse = 1024;

// The origin of the local frame (deg).
struct Ursprung {
  float Laenge = 0.0f;
  float Breite = 0.0f;
};
// A rectangle of the local frame (m): xmin west, xmax east, ymin north, ymax south.
struct Bereich {
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
};

float laengeZuMeter(const Ursprung& ursprung, float laenge);  // longitude (deg) -> x (m, east)
float breiteZuMeter(const Ursprung& ursprung, float breite);  // latitude (deg) -> y (m, south)
// The bounds shrunk by kFlugbereichRand on every side.
Bereich flugbereichIn(const Bereich& grenzen);

// One tile of a tile index, in the file's degrees.
struct Kachel {
  std::string Name;  // picture file name: blanks trimmed, cut at 35 characters, a plain name
  float West = 0, Ost = 0, Nord = 0, Sued = 0;
};
// A tile index "LR<landscape>.tei" or "HR<landscape>.tei": line 1 free text, line 2 one number
// not used (a real in the LR index, a whole number in the HR index), line 3 the columns and rows,
// line 4 the picture size, then per tile in row order (north to south, each west to east) four
// lines west, east, north, south (deg) and its picture's name.
struct Kachelindex {
  int32_t Spalten = 0, Zeilen = 0, Bildpixel = 0;
  std::vector<Kachel> Kacheln;  // row by row: index = row * Spalten + column
  const Kachel& at(int32_t spalte, int32_t zeile) const {
    return Kacheln[static_cast<size_t>(zeile * Spalten + spalte)];
  }
};
// Reads a tile index with 2..`maxSeite` columns and rows of `sollpixel`-pixel pictures. False on
// any fault, `error` naming the file and line; the tiles read before it are kept.
bool readTileIndex(const std::filesystem::path& path, bool hochaufloesend, int maxSeite, int sollpixel,
                   Kachelindex& index, kx::files::Lesefehler& error);
bool readTileIndex(const std::filesystem::path& path, bool hochaufloesend, int maxSeite, int sollpixel,
                   Kachelindex& index, std::string& error);

// The origin and bounds of the landscape `name` in `ordner` (Windows form, ending in "\") as the
// simulator's start-up reads them (heights.txh, LR<name>.tei). False with `error` ("file:line:
// what") on a fault.
bool readLandscapeBounds(const std::string& ordner, const std::string& name, Ursprung& ursprung,
                         Bereich& grenzen, std::string& error);

// The task points the settings hold (deg; the start point of lines 23/24, turn point 1 of lines
// 25/26, turn point 2 of lines 27/28) and the start scenario of line 18 that decides which are flown.
struct Aufgabenpunkte {
  int32_t Startszenario = 0;
  float StartpunktBreite = 0, StartpunktLaenge = 0;
  float Wendepunkt1Breite = 0, Wendepunkt1Laenge = 0;
  float Wendepunkt2Breite = 0, Wendepunkt2Laenge = 0;
};
enum class Aufgabenpunkt { Luftstart, Ziel, Wendepunkt1, Wendepunkt2 };
// A point the start scenario flies outside the flyable area: which point, its settings line (the
// latitude's when the latitude is outside, else the longitude's) and its degrees.
struct AufgabenpunktAusserhalb {
  Aufgabenpunkt Punkt = Aufgabenpunkt::Wendepunkt1;
  int Zeile = 0;
  float Breite = 0, Laenge = 0;
};
// The first such point, in settings-line order; nullopt when every point flown lies inside. The air
// start of scenario 8 at the start point; turn point 1 of scenarios 2 to 6 (in the goal flight, 2,
// the goal); turn point 2 of the triangles, 5 and 6. A landscape too small for a flyable area holds
// the glider nowhere: its bounds count then.
std::optional<AufgabenpunktAusserhalb> pruefeAufgabenpunkte(const Aufgabenpunkte& punkte, const Ursprung& ursprung,
                                                             const Bereich& flugbereich, const Bereich& grenzen);

}  // namespace kx::landscape
