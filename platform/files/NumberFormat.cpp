/*
 * Turns numbers into the fixed-width texts of Pascal's Str and trims or pads texts. Real numbers
 * go through to_chars, so their decimal point is always "." whatever the locale.
 */
#include "NumberFormat.h"

#include <charconv>
#include <cstdio>

namespace kx::files {

std::string formatInt(int64_t value, int width) {
  char buf[64];
  // A width smaller than the number's digits leaves the number whole: formatInt(-1234, 3) gives
  // "-1234".
  std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(value));
  return buf;
}

// to_chars, not printf: printf takes the decimal point of the process locale, which Qt programs
// set from the user's environment (a German one writes ",").
std::string formatReal(double value, int width, int decimals) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // When to_chars cannot fit the digits into the buffer, the result is empty text. Example:
  // formatReal(3.14159, 8, 2) gives "3.14", padded on the left to "    3.14".
  std::string s = ec == std::errc() ? std::string(buf, end) : std::string();
  if (width > 0 && s.size() < static_cast<size_t>(width)) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string formatRealScientific(double value) {
  char buf[64];
  // The magnitude is formatted so the sign can be written as a separate blank or "-". Precision 14
  // gives one digit before the point and 14 after it.
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  if (ec != std::errc()) return {};
  const std::string s(buf, end);  // "5.22500000000000e+01": the carry of 9.99..9 is done already
  const size_t e = s.find('e');
  const int exponent = std::stoi(s.substr(e + 1));
  char text[64];
  // Negative zero gets a blank, not "-". Example: -0.001 gives "1.00000000000000e-03" and exponent
  // -3, so the result is "-1.00000000000000E-0003".
  std::snprintf(text, sizeof text, "%c%sE%c%04d", std::signbit(value) && value != 0 ? '-' : ' ',
                s.substr(0, e).c_str(), exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return text;
}

std::string padRight(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string trimBlanks(std::string_view text) {
  const size_t b = text.find_first_not_of(' ');
  // A text of blanks only, or an empty one, gives empty text.
  if (b == std::string_view::npos) return {};
  return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

}  // namespace kx::files
