/*
 * Reads the four numeric header values of a heights file through one template, instantiated once
 * for float and once for double, so that both overloads share exactly the same reading steps.
 */
#include "Hoehenkopf.h"

#include <string>

namespace kx::landscape {

namespace {

template <typename T>
bool readHeader(kx::files::LineFile& lines, const std::filesystem::path& path, T values[4]) {
  lines.setEndText("the file ends early");
  if (!lines.open(path)) return false;
  lines.text();
  for (int k = 0; k < 4; ++k) {
    const std::string text = lines.text();
    if (!lines.ok()) return false;
    T v{};
    const std::string_view wort = kx::files::LineFields(text).next();
    if (!kx::files::parseReal(wort, v)) return lines.fail(lines.line(), kx::files::Fehlerart::KeineZahl, wort, "not a number");
    // values[k] is written only after a successful parse, so on a fault the earlier entries are
    // already set and the later ones keep what they held before the call.
    values[k] = v;
  }
  return true;
}

}  // namespace

bool readHeightsHeader(kx::files::LineFile& lines, const std::filesystem::path& path, float values[4]) {
  return readHeader(lines, path, values);
}

bool readHeightsHeader(kx::files::LineFile& lines, const std::filesystem::path& path, double values[4]) {
  return readHeader(lines, path, values);
}

}  // namespace kx::landscape
