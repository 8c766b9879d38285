#pragma once
// What the simulator's start-up asks of the settings file beyond reading it, shared by the
// simulator and the launcher's import: the weather and start values within ranges that keep the
// flight and the track it writes finite, and the competitor lines as the simulator reads them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Groessen.h"
#include "Lesefehler.h"

namespace kx::settings {

struct Flugwertbereich {
  int zeile;  // the settings line (from 1)
  double min, max;
  kx::groessen::Groesse groesse;
  bool enthaelt(double v) const { return v >= min && v <= max; }
};
using kx::groessen::Groesse;
inline constexpr Flugwertbereich kThermikBereich{7, 0, 20, Groesse::Thermikstaerke};
inline constexpr Flugwertbereich kWindBereich{8, 0, 50, Groesse::Windstaerke};
// Degrees; the direction the wind blows towards.
inline constexpr Flugwertbereich kWindrichtungBereich{9, 0, 360, Groesse::Windrichtung};
inline constexpr Flugwertbereich kBoeenBereich{10, 0, 50, Groesse::Boeenstaerke};
// Seconds after midnight; a run that starts late still writes times the track reader takes.
inline constexpr Flugwertbereich kStartzeitBereich{11, 0, 86400, Groesse::Startzeit};
inline constexpr Flugwertbereich kBallastBereich{12, 0, 1000, Groesse::Wasserballast};
// The start scenarios the simulator flies.
inline constexpr Flugwertbereich kSzenarioBereich{18, 0, 11, Groesse::Startszenario};

// A value as the messages show it: "2147483647", "-1", "0.5".
std::string WertText(double wert);
// "the wind speed (m/s) is 2147483647; it must be 0 to 50".
std::string AusserhalbText(const Flugwertbereich& b, double wert);
// The refusal of `wert` on the line of `b`, as data (kind Bereich).
kx::files::Lesefehler Ausserhalb(const Flugwertbereich& b, double wert);

struct Flugwertfehler {
  const Flugwertbereich* bereich;
  double wert;  // as the simulator reads it
};
// Lines 7 to 12 and 18 of the settings bytes read as the simulator reads them: the first value
// outside its range, or none.
std::optional<Flugwertfehler> PruefeFlugwerte(std::string_view bytes);

// The definition number and skill of a competitor line: the last two numbers before the comment
// (" !"), so that a name longer than its 15 characters does not shift them. False for a line the
// simulator refuses as malformed.
bool LeseKonkurrentenzahlen(const std::string& zeile, int32_t& typ, int32_t& koennen);

struct Konkurrentenfehler {
  int zeile;       // the settings line of the competitor
  int32_t typ;     // its definition number (0 for a malformed line)
  bool fehlerhaft; // the line is malformed
};
// The competitor lines the simulator takes (the first 20 of N, line 33), read as it reads them:
// the first that is malformed or names no definition 0 .. `definitionen` - 1.
std::optional<Konkurrentenfehler> PruefeKonkurrenten(std::string_view bytes, int32_t definitionen);

// The simulator reads no more competitor definitions than this.
inline constexpr int32_t kKumpelDefinitionenMax = 400;
// The number of definitions a competitor-definition file (Kumpelinfo.txt) declares in its second
// line, at most `hoechstens`; 0 when it cannot be read.
int32_t KumpelDefinitionenIn(std::string_view bytes, int32_t hoechstens);

}  // namespace kx::settings
