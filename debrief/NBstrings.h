#pragma once
// NBstrings: every caption and page text of the debriefing, for the language of the settings
// (Sprache 1 German, 2 English, 3 French), and the unit labels. Code page 1252 once filled.
#include <array>
#include <string>

namespace nb {

inline constexpr int kMeldungstexte = 150;  // entries 0..149, at most 38 characters
inline constexpr int kLangtexte = 24;       // entries 0..23, at most 130 characters
inline constexpr int kEinheitentexte = 10;  // entries 1..9

extern std::array<std::string, kMeldungstexte> Meldungstexte;
extern std::array<std::string, kLangtexte> Langtexte;
extern std::array<std::string, kEinheitentexte> Einheitentexte;

// Fills the three tables from Sprache and Einheitenflag (read from the settings before). Another
// Sprache leaves the two text tables empty; the unit labels are set in any case.
void InitStringTable();
// Empties the three tables.
void LeereStringTable();

}  // namespace nb
