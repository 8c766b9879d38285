#pragma once
// Fixed-width number fields and Pascal's rounding and integer arithmetic.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx::files {

// Pascal's Str(i:width): right-aligned in `width` characters (wider numbers are not cut).
std::string formatInt(int64_t value, int width);
// Pascal's Str(r:width:decimals), always with "." as the decimal point.
std::string formatReal(double value, int width, int decimals);
// Pascal's Str(r) without a width: 23 characters of scientific notation, a blank or "-", one
// digit, ".", 14 digits, "E", the exponent's sign and four digits (" 5.22500000000000E+0001").
std::string formatRealScientific(double value);
// Pads (or cuts) a text to exactly `width` characters.
std::string padRight(std::string_view text, size_t width);
// Removes leading and trailing blanks, tabs and control characters (Pascal's Trim).
std::string trim(std::string_view text);
// Removes leading and trailing blanks only, as the simulator reads names.
std::string trimBlanks(std::string_view text);

// An int64 from a whole-numbered double, saturated at the type's ends; NaN gives 0.
inline int64_t saturateInt64(double v) {
  if (!(v == v)) return 0;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  if (v >= 9223372036854775808.0) return INT64_MAX;
  return static_cast<int64_t>(v);
}
// Pascal's Round: half to even (saturated, NaN gives 0).
inline int64_t pascalRound(double x) { return saturateInt64(std::nearbyint(x)); }
// Pascal's Trunc: towards zero (saturated, NaN gives 0).
inline int64_t pascalTrunc(double x) { return saturateInt64(std::trunc(x)); }
// Pascal's div and mod: quotient towards zero, remainder with the dividend's sign (as C++).
inline int64_t pascalDiv(int64_t a, int64_t b) { return a / b; }
inline int64_t pascalMod(int64_t a, int64_t b) { return a % b; }
// An int32 from a double: towards zero, saturated at the type's ends; NaN gives 0.
inline int32_t saturateInt32(double v) {
  if (!(v == v)) return 0;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

}  // namespace kx::files
