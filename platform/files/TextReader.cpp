/*
 * Reads numbers, texts and line ends from data held whole in memory, moving one position through
 * it and counting lines each time skipLine() passes a line end. Number reads go through
 * skipWhitespace() and numberToken(). A malformed number records only the first fault through
 * fail().
 */
#include "TextReader.h"

#include <charconv>

#include "AtomicWrite.h"

namespace kx::files {

TextReader::TextReader(std::string content, std::string name)
    : data_(std::move(content)), name_(std::move(name)), open_(true) {}

bool TextReader::open(const std::filesystem::path& path) {
  *this = TextReader();
  name_ = path.string();
  if (!readFile(path, data_)) {
    data_.clear();
    return false;
  }
  open_ = true;
  return true;
}

bool TextReader::eol() const { return eof() || data_[pos_] == '\r' || data_[pos_] == '\n'; }

void TextReader::skipWhitespace() {
  while (pos_ < data_.size()) {
    const char c = data_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
    } else if (c == '\r' || c == '\n') {
      // Line ends go through skipLine() so the line count stays right while a number is looked for
      // across lines.
      skipLine();
    } else {
      break;
    }
  }
}

std::string_view TextReader::numberToken() {
  skipWhitespace();
  const size_t start = pos_;
  while (pos_ < data_.size()) {
    const char c = data_[pos_];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
    ++pos_;
  }
  // A token runs to the next blank, tab or line end, so "12;x" is one token and fails to parse as
  // a whole.
  return std::string_view(data_).substr(start, pos_ - start);
}

void TextReader::fail(Fehlerart art, std::string_view wert) {
  if (!error_.empty()) return;
  fault_.art = art;
  fault_.datei = name_;
  // The fault carries the line where the token was read; error_ holds the text built by
  // fault_.text().
  fault_.zeile = line_;
  fault_.wert = wert;
  error_ = fault_.text();
}

int64_t TextReader::readInt() {
  std::string_view tok = numberToken();
  // When nothing is left in the data, the result is 0 without a fault.
  if (tok.empty()) return 0;
  std::string_view digits = tok;
  // from_chars accepts "-" but not "+", so one leading "+" is removed here.
  if (digits.front() == '+') digits.remove_prefix(1);
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A token must parse up to its last character and fit in int64. "12abc" stops at "a" and
  // "99999999999999999999" is out of range; both give the fault and 0.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) {
    fail(Fehlerart::KeineGanzeZahl, tok);
    return 0;
  }
  return value;
}

double TextReader::readReal() {
  std::string_view tok = numberToken();
  if (tok.empty()) return 0.0;
  std::string_view digits = tok;
  if (digits.front() == '+') digits.remove_prefix(1);
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) {
    fail(Fehlerart::KeineZahl, tok);
    return 0.0;
  }
  return value;
}

std::string TextReader::readText() {
  const size_t start = pos_;
  while (!eol()) ++pos_;
  return data_.substr(start, pos_ - start);
}

void TextReader::skipLine() {
  while (!eol()) ++pos_;
  // At the end of the data there is no line end to pass, so the line count does not grow.
  if (eof()) return;
  if (data_[pos_] == '\r') {
    // CR LF counts as one line end; a lone CR also counts as one.
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;
  }
  ++line_;
}

std::string TextReader::readLine() {
  std::string s = readText();
  skipLine();
  return s;
}

int64_t TextReader::readIntLine() {
  const int64_t v = readInt();
  skipLine();
  return v;
}

double TextReader::readRealLine() {
  const double v = readReal();
  skipLine();
  return v;
}

}  // namespace kx::files
