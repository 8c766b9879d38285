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

// The debriefing's messages in a box, in the language of Sprache (German for another value); UTF-8.
enum class NBMeldung {
  ErgebnisNichtLesbar,   // + the result file, then the reason and ErgebnisRat on lines of their own
  ErgebnisRat,
  LesefehlerVor,         // + a file's name, LesefehlerNach and the fault on the next line
  LesefehlerNach,
  LandschaftKeinOrdner,  // + the name, then KeinOrdnerNach
  FlugzeugKeinOrdner,
  KeinOrdnerNach,
  SeiteNichtOffen,       // + why
  KeineKarte,            // no map description: + the landscape's folder
  KarteZuGross,          // + the map description
  FotoNichtGespeichert,  // + the picture's file
  BestenlisteNichtGeschrieben,  // + the reason on the next line
};
std::string NBMeldungstext(NBMeldung m);

}  // namespace nb
