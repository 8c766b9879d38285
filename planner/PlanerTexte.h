#pragma once
// The planner's texts in German, English and French (language 1, 2, 3): captions and hints of
// the main window, the point labels and the messages, the task files' errors among them. Other
// error messages and the progress texts are German in every language and stand where they are
// used. All texts are UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cairnset {

using Dreisprachig = std::array<const char*, 3>;
// The text of language 1..3; languages outside 1..3 get the German text.
const char* Text(const Dreisprachig& t, int32_t Sprache);

struct PlanerTextZeile {
  enum class Was { Text, Hinweis };
  const char* objekt;  // object name of the control; "" is the window caption
  Was was;
  int32_t einheiten;   // 0 any, 1 only for units 1 (km), 2 only for other units (nm)
  Dreisprachig text;
};

const std::vector<PlanerTextZeile>& PlanerTexttabelle();

enum class Punktname { Start, Ziel, Wendepunkt, Wendepunkt1, Wendepunkt2 };
enum class Meldung {
  StartGesetzt,
  ZielGesetzt,
  StartZielGesetzt,
  WendepunktGesetzt,
  NachStart,
  CursorVorsatz,
  NachLoeschen,
  NeuerWPVorsatz,
  NeuerWPTitel,
  NeuerWPFrage,
  NeuerWPGespeichert,
  AufgabeNichtGeschrieben,  // + the reason on the next line
  WPDateiNichtGelesen,      // + the reason on the next line
  WPDateiNichtGeschrieben,  // + the reason on the next line
  LesefehlerVor,            // + the last-task file's name, the reason on the next line
  SchreibfehlerVor,         // the same
  ErsetzenNach,             // after a file's name: the question before it is replaced
  UngueltigerNameVor,       // + the name given, then the advice on the next line
  NurEinName,               // the advice
  KeinFlugVor,              // + the track file's path, then KeinFlugNach
  KeinFlugNach,
};

// Languages outside 1..3 get the German text.
const char* PunktText(Punktname p, int32_t Sprache);
const char* MeldungText(Meldung m, int32_t Sprache);

// The message box after start-up: the chosen task (name in UTF-8), then, when a stored task is
// shown, the old points and the advice;
// empty for a language outside 1..3 (no box then).
std::string Startmeldung(int32_t Sprache, const std::string& szenarioname, bool altePunkte = true);

}  // namespace cairnset
