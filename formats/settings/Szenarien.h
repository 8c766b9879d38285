#pragma once
// The scenario list Szenarios2.ini of the menu-data folder, read by the launcher (for its list)
// and by the task planner (for the task a scenario asks for).
//
// Line 1 is a comment, line 2 the number N of scenarios, then N blocks of 12 lines: two ignored
// lines, the names in German, English and French, then Wert1, Aufgabenart, Startpunktart,
// Zielpunktart, Wert5, Wert6 and StartGleichZiel (1 = true), each number first on its line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int32_t kMaxSzenarien = 99;
inline constexpr size_t kSzenarioNamenLaenge = 120;

struct SzenarioTyp {
  std::string Name;           // in the chosen language, code page 1252, at most 120 characters
  int32_t Wert1 = 0;          // kept, used by no program
  int32_t Aufgabenart = 0;    // 0 start only, 1 goal flight, 2 out and return, 3 triangle
  int32_t Startpunktart = 0;  // 3: point 1 must be a modelled airfield (the launch airfield)
  int32_t Zielpunktart = 0;   // 3: point 2 must be a modelled airfield
  int32_t Wert5 = 0;
  int32_t Wert6 = 0;
  bool StartGleichZiel = false;  // point 1 is also the goal airfield
  bool operator==(const SzenarioTyp&) const = default;
};

// Scenario k (1..99) is entry k - 1; the entries the file does not give stay empty.
using Szenarioliste = std::array<SzenarioTyp, kMaxSzenarien>;

struct SzenarioDatei {
  Szenarioliste Szenarien{};
  int32_t Anzahl = 0;  // scenarios read (at most 99)
};

// Reads `datei` keeping the names of `Sprache` (1 German, 2 English, 3 French; others: German).
// A file that cannot be opened gives "Fehler beim Lesen von SZENARIOS2.INI!" and no scenarios;
// more than 99 scenarios keep the first 99 with a message; a number line that does not convert
// reads as 0 and is reported with file and line. Messages are UTF-8, in order.
SzenarioDatei LeseSzenariodatei(const std::filesystem::path& datei, int32_t Sprache,
                                std::vector<std::string>& meldungen);
