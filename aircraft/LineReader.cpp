/*
 * Hands out the lines of a text one at a time and reads the leading blank- or tab-separated words
 * of a line as numbers. Every read goes through text(), which counts the lines and does nothing
 * once a fault is kept. values() splits a line and parses its words, and fail() keeps only the
 * earliest message.
 */
#include "LineReader.h"

#include <charconv>
#include <type_traits>
#include <vector>

namespace kx::aircraft {
namespace {

// Splits on runs of blanks and tabs, so leading, trailing or repeated separators give no empty
// words: "  1\t2 " gives "1" and "2".
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    if (pos > start) out.push_back(line.substr(start, pos - start));
  }
  return out;
}

template <typename T>
bool parseNumber(std::string_view word, T& value) {
  // from_chars does not accept a leading '+', so it is dropped first; a '-' stays and is parsed.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so "3x" or a value outside T's range fails.
  return ec == std::errc() && ptr == word.data() + word.size();
}

}  // namespace

LineReader::LineReader(std::string content, std::string name)
    : reader_(std::move(content), name), name_(std::move(name)) {}

void LineReader::fail(int line, const std::string& what) {
  if (ok()) error_ = name_ + ":" + std::to_string(line) + ": " + what;
}

std::string LineReader::text() {
  if (!ok()) return {};
  if (reader_.eof()) {
    // Reports the line after the last one read, the one that was expected.
    fail(line_ + 1, "the file ends here, but more lines are needed");
    return {};
  }
  ++line_;
  return reader_.readLine();
}

template <typename T>
void LineReader::values(T* out, int count) {
  const std::string s = text();
  if (!ok()) return;
  const auto w = words(s);
  // Words beyond `count` are ignored; they are the line's comment.
  if (static_cast<int>(w.size()) < count) {
    fail(line_, "expected " + std::to_string(count) + (count == 1 ? " value" : " values") +
                    ", found " + std::to_string(w.size()));
    return;
  }
  for (int i = 0; i < count; ++i) {
    // On a bad word the values before it are already written and those after it are left as they
    // were.
    if (!parseNumber(w[i], out[i])) {
      fail(line_, std::string(std::is_integral_v<T> ? "not a whole number" : "not a number") +
                      ": \"" + std::string(w[i]) + "\"");
      return;
    }
  }
}

void LineReader::reals(float* out, int count) { values(out, count); }
void LineReader::ints(int32_t* out, int count) { values(out, count); }

float LineReader::real() {
  float v = 0;
  values(&v, 1);
  return v;
}

int32_t LineReader::integer() {
  int32_t v = 0;
  values(&v, 1);
  return v;
}

}  // namespace kx::aircraft
