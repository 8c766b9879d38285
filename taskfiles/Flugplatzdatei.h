#pragma once
// The landscape's airfield file Airportinfo.txt as the form programs read it (the task planner
// and the debriefing program); the simulator has its own reader of the same layout.
//
// Line 1 holds the number of airfields; then one block per airfield: number, name, code, launch
// kind (1 winch, 2 aerotow), the winch or tow-plane number, the count n of a number list, the
// list itself (a line present only when n > 0), then two runway blocks of 12 lines: heading, a
// flag, four longitude/latitude pairs (the first is the runway's reference point) and six lines
// the form programs do not use.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FlugplatzBahn {
  double Richtung = 0;  // heading, degrees
  int32_t Flag = 0;
  std::array<std::array<double, 2>, 4> Punkte{};  // longitude, latitude (degrees)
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
