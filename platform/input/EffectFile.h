#pragma once
// The force-feedback effect file: one effect a line, its fields separated by blanks,
//
//   name  type  duration_ms  delay_ms  magnitude  period_ms  attack_level  attack_ms  fade_level  fade_ms
//
// type is spring, sine or constant; duration -1 plays until stopped; levels and magnitude are
// 0 .. 10000. Empty lines and lines that begin with ";" are skipped.
#include <string>
#include <vector>

#include "Haptic.h"

namespace kx::input {

struct EffectFile {
  std::vector<EffectDefinition> effects;
  std::vector<std::string> faults;  // "line N: what" for every line that was skipped
};

// Reads the file's text. A line that cannot be read is skipped and reported; so is a second
// effect of a name already read (the first one counts).
EffectFile parseEffectFile(const std::string& text);

// The text of a file with these effects (CR LF line ends, a comment line first).
std::string effectFileText(const std::vector<EffectDefinition>& effects);

}  // namespace kx::input
