#pragma once
// The landscape's airfield file Airportinfo.txt: the whole-file reader of the task planner and the
// debriefing, and the block readers the simulator's reader is built from.
//
// Line 1 holds the number of airfields; then one block per airfield: number, name, code, launch
// kind (1 winch, 2 aerotow), the winch or tow-plane number, the count n of a number list, the
// list itself (a line present only when n > 0), then two runway blocks of 12 lines: heading, a
// flag, four longitude/latitude pairs (the first is the runway's reference point), the circuit
// side, length and width, the cable-end definition, the launch distance and one more number.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::files {
class LineFile;
}

struct FlugplatzBahn {
  double Richtung = 0;  // heading, degrees
  int32_t Flag = 0;     // non-zero: runway points 1..3 are computed, not taken from Punkte[1..3]
  std::array<std::array<double, 2>, 4> Punkte{};  // longitude, latitude (degrees)
  // Lines 7..12, read only when asked for (LeseBahnrest).
  // The whole-file reader keeps the side and the width when they convert (they place point 1).
  int32_t Platzrundenseite = 0;  // < 0: circuit on the left
  double Laenge = 0, Breite = 0;  // m
  int32_t Seilende = 0;          // definition of the winch-cable end
  int SeilendeZeile = 0;         // its line, for messages
  double Startabstand = 0;       // m
  int32_t Blockwert12 = 0;
};

struct FlugplatzBlock {
  int32_t Nummer = 0;     // the number field as written (the airfield's number is its position)
  std::string Name;       // the whole name line, code page 1252
  std::string Kennung;    // the whole code line
  int32_t Startart = 0;   // 1 winch, 2 aerotow
  int32_t Schleppnummer = 0;  // winch or tow-plane number
  std::vector<int32_t> Liste;
  std::array<FlugplatzBahn, 2> Bahnen{};
  int Zeile = 0;  // line of the number field, for messages
};

struct Flugplatzdatei {
  std::vector<FlugplatzBlock> Flugplaetze;  // in file order: airfield number k is entry k
  std::string Fehler;    // "name:line: what" of the fault that stopped the reading; empty when none
  std::vector<std::string> Hinweise;  // notes that did not stop it (capacity), UTF-8
};

// Reads at most `maxAnzahl` airfields. A file that cannot be opened, ends early or holds a value
// that does not convert stops the reading with Fehler set; the airfields before it are kept.
Flugplatzdatei LeseFlugplatzdatei(const std::filesystem::path& datei, size_t maxAnzahl);

// The parts of a block, each reading on from where `f` stands and stopping at the first fault
// (kept in `f`). Numbers beyond single precision are no numbers.
// Lines 1..5 of an airfield: number, name, code, launch kind, winch or tow-plane number.
bool LeseFlugplatzkopf(kx::files::LineFile& f, FlugplatzBlock& a);
// The count of the number list (the gliders waiting) and, when it is above 0, the list's line.
bool LeseNummernliste(kx::files::LineFile& f, std::vector<int32_t>& liste);
// The first line of a runway block.
bool LeseBahnrichtung(kx::files::LineFile& f, FlugplatzBahn& b);
// Lines 2..12 of a runway block; lines 7..12 are read into `b` with `alleWerte`, else skipped.
bool LeseBahnrest(kx::files::LineFile& f, FlugplatzBahn& b, bool alleWerte);

// A point in degrees.
struct Ort {
  double Laenge = 0, Breite = 0;
};

// The rule by which the simulator, the planner, the launcher and the debriefing choose an
// airfield's runway: block 1, heading `richtung` (deg, kept in single precision as the simulator
// keeps it), points into a wind blowing towards `windGrad` (deg, the settings' value as the
// simulator reads it) when 90 <= |windGrad - richtung| <= 270; else block 2 is flown. Decided
// exactly for every pair of values.
bool BahnEinsImWind(float windGrad, double richtung);

// Where the simulator puts an airfield's task points in a wind blowing towards `windGrad` (deg):
// it reads runway block 1 when it points into the wind, else block 2; the start is that runway's
// point 1 (where launches begin), the goal its reference point.
struct FlugplatzOrte {
  Ort Start, Ziel;
};
FlugplatzOrte FlugplatzImWind(const FlugplatzBlock& a, float windGrad);

// The distance (km) in the plane of the landscape, as the simulator measures the task.
double EbeneEntfernung(const Ort& a, const Ort& b);

// The task's length (km) as the simulator scores it, by the planner's task kind: 1 goal flight
// (start to goal), 2 out and return (twice start to turn point 1), 3 triangle (start, both turn
// points, goal); -1 for other kinds.
double GewerteteLaenge(int32_t aufgabenart, const Ort& start, const Ort& wp1, const Ort& wp2, const Ort& ziel);
