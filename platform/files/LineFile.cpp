/*
 * Reads a line file one line at a time and parses blank-separated integers and reals out of each
 * line. The first failure is kept as a Lesefehler with the file's name. After that, text() gives
 * empty lines and values() gives false, so a reader can run through its reads and check once at
 * the end.
 */
#include "LineFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace kx::files {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The word without its one optional "+"; empty when nothing (or another sign) follows it.
std::string_view withoutPlus(std::string_view word) {
  // std::from_chars rejects a leading "+", so one is removed here. "++1" and "+-1" become empty
  // words, which then fail.
  if (!word.empty() && word.front() == '+') {
    word.remove_prefix(1);
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) return {};
  }
  return word;
}

}  // namespace

bool parseInt(std::string_view word, int32_t& value) {
  const std::string_view w = withoutPlus(word);
  int32_t v = 0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // Overflow sets ec, and trailing characters leave p short: "2147483648" and "12x" both fail.
  // value is left unchanged on failure.
  if (w.empty() || ec != std::errc() || p != w.data() + w.size()) return false;
  value = v;
  return true;
}

bool parseReal(std::string_view word, double& value) {
  const std::string_view w = withoutPlus(word);
  double v = 0.0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // from_chars also accepts "inf" and "nan", so non-finite results are refused here.
  if (w.empty() || ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parseReal(std::string_view word, float& value) {
  double v = 0.0;
  // Values beyond the float range are refused instead of becoming infinity.
  if (!parseReal(word, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(v);
  return true;
}

std::string_view LineFields::next() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  const size_t start = pos_;
  while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

LineFile::LineFile(std::string content, std::string name)
    : reader_(std::move(content), name), name_(std::move(name)) {}

bool LineFile::open(const std::filesystem::path& path) {
  name_ = path.string();
  // Resets the line count and any earlier failure, so one LineFile can read several files.
  line_ = 0;
  error_.clear();
  fault_ = {};
  if (reader_.open(path)) return true;
  return fail(nichtLesbar(path));
}

bool LineFile::fail(Lesefehler f) {
  // Only the first failure is kept; later ones return false without replacing it.
  if (!ok()) return false;
  f.datei = name_;
  fault_ = std::move(f);
  error_ = fault_.text();
  return false;
}

bool LineFile::fail(int line, std::string_view what) { return fail(line, Fehlerart::Fehlerhaft, {}, what); }

bool LineFile::fail(int line, Fehlerart art, std::string_view wert, std::string_view detail) {
  Lesefehler f;
  f.art = art;
  f.zeile = line;
  f.wert = wert;
  f.detail = detail;
  return fail(std::move(f));
}

std::string LineFile::text() {
  if (!ok()) return {};
  if (reader_.eof()) {
    // The missing line is the one after the last line read, and endText_ becomes its wording.
    fail(line_ + 1, Fehlerart::Dateiende, {}, endText_);
    return {};
  }
  ++line_;
  return reader_.readLine();
}

template <typename T>
bool LineFile::values(T* out, int count) {
  const std::string s = text();
  if (!ok()) return false;
  LineFields counted(s);
  // A first pass only counts the fields, so a short line is reported as too few values before
  // anything is parsed. For "1 2" with a count of 3 the fault holds a = 3 and b = 2.
  for (int found = 0; found < count; ++found) {
    if (counted.next().empty()) {
      Lesefehler f;
      f.art = Fehlerart::ZuWenigeWerte;
      f.zeile = line_;
      f.a = count;
      f.b = found;
      return fail(std::move(f));
    }
  }
  // Fields beyond `count` are ignored. A failure partway through leaves the earlier outputs
  // already written.
  LineFields fields(s);
  for (int i = 0; i < count; ++i) {
    const std::string_view word = fields.next();
    bool good = false;
    if constexpr (std::is_integral_v<T>) {
      good = parseInt(word, out[i]);
    } else {
      good = parseReal(word, out[i]);
    }
    if (!good) return fail(line_, std::is_integral_v<T> ? Fehlerart::KeineGanzeZahl : Fehlerart::KeineZahl, word);
  }
  return true;
}

bool LineFile::reals(float* out, int count) { return values(out, count); }
bool LineFile::ints(int32_t* out, int count) { return values(out, count); }

float LineFile::real() {
  float v = 0;
  // On failure the result is 0, so callers must check ok() to tell a 0 read from a failure.
  values(&v, 1);
  return v;
}

int32_t LineFile::integer() {
  int32_t v = 0;
  values(&v, 1);
  return v;
}

}  // namespace kx::files
