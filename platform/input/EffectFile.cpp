/*
 * Reads and writes the effect file line by line. parseEffectFile skips blank and comment lines and
 * hands every other line to parseLine. parseLine fills an EffectDefinition in column order and
 * range-checks each field. A rejected line or a repeated name becomes a fault text naming its
 * line. effectFileText writes the fields back in the order parseLine reads them.
 */
#include "EffectFile.h"

#include <charconv>
#include <sstream>

namespace kx::input {

// Out-of-range values are pinned to the ends: -5 gives 0 and 12000 gives 10000; a force of -12000
// gives -10000.
int32_t clampPower(int32_t power) { return power < 0 ? 0 : (power > 10000 ? 10000 : power); }
int32_t clampForce(int32_t force) { return force < -10000 ? -10000 : (force > 10000 ? 10000 : force); }

namespace {

const char* typeName(EffectType t) {
  switch (t) {
    case EffectType::Spring: return "spring";
    case EffectType::Sine: return "sine";
    case EffectType::Constant: return "constant";
  }
  return "constant";
}

// Tries the same names typeName writes, so reading and writing agree on spelling.
bool typeFromName(const std::string& s, EffectType& t) {
  for (EffectType c : {EffectType::Spring, EffectType::Sine, EffectType::Constant}) {
    if (s == typeName(c)) {
      t = c;
      return true;
    }
  }
  return false;
}

bool number(const std::string& s, int32_t& v) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, v);
  // The whole word must be a number: "12ms" stops at "m" and is refused, as is a leading "+",
  // which from_chars does not take; a value too large for int32 gives an error code.
  return r.ec == std::errc() && r.ptr == end;
}

// Reads one effect line; "" when it is good, else what is wrong.
std::string parseLine(const std::string& line, EffectDefinition& e) {
  std::istringstream in(line);
  std::string type;
  if (!(in >> e.name >> type)) return "name and type expected";
  if (!typeFromName(type, e.type)) return "unknown effect type \"" + type + "\"";
  // Each field with its destination and allowed range, in file column order; only duration may be
  // -1, meaning until stopped.
  struct Field {
    int32_t* value;
    const char* name;
    int32_t low, high;
  };
  const Field fields[] = {
      {&e.durationMs, "duration", -1, 3600000}, {&e.delayMs, "delay", 0, 3600000},
      {&e.magnitude, "magnitude", 0, 10000},    {&e.periodMs, "period", 0, 3600000},
      {&e.attackLevel, "attack level", 0, 10000}, {&e.attackMs, "attack time", 0, 3600000},
      {&e.fadeLevel, "fade level", 0, 10000},   {&e.fadeMs, "fade time", 0, 3600000},
  };
  for (const Field& f : fields) {
    std::string word;
    // Words after the fade time are not read, so they do not fail the line.
    if (!(in >> word)) return std::string(f.name) + " missing";
    if (!number(word, *f.value)) return std::string(f.name) + " is not a whole number: \"" + word + "\"";
    // The value is already stored in e, but the line is rejected and e is thrown away.
    if (*f.value < f.low || *f.value > f.high) {
      return std::string(f.name) + " " + word + " is outside " + std::to_string(f.low) + ".." +
             std::to_string(f.high);
    }
  }
  return "";
}

}  // namespace

EffectFile parseEffectFile(const std::string& text) {
  EffectFile file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Drops the CR of a CR LF line end, the form effectFileText writes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank as the fields are split: a name never begins with ";", which would write back as a comment.
    const size_t first = line.find_first_not_of(" \t\v\f\r\n");
    if (first == std::string::npos || line[first] == ';') continue;
    EffectDefinition e;
    const std::string fault = parseLine(line, e);
    if (!fault.empty()) {
      file.faults.push_back("line " + std::to_string(number) + ": " + fault);
      continue;
    }
    bool known = false;
    // A linear search over the effects kept so far; names compare exactly, case included.
    for (const EffectDefinition& d : file.effects) known = known || d.name == e.name;
    if (known) {
      file.faults.push_back("line " + std::to_string(number) + ": a second effect \"" + e.name +
                            "\" (the first one counts)");
      continue;
    }
    file.effects.push_back(e);
  }
  return file;
}

std::string effectFileText(const std::vector<EffectDefinition>& effects) {
  // This comment line heads the file; parseEffectFile skips it on reading.
  std::string t =
      "; name  type  duration_ms  delay_ms  magnitude  period_ms  attack_level  attack_ms  fade_level  "
      "fade_ms\r\n";
  for (const EffectDefinition& e : effects) {
    t += e.name + " " + typeName(e.type);
    for (int32_t v : {e.durationMs, e.delayMs, e.magnitude, e.periodMs, e.attackLevel, e.attackMs,
                      e.fadeLevel, e.fadeMs}) {
      t += " " + std::to_string(v);
    }
    t += "\r\n";
  }
  return t;
}

}  // namespace kx::input
