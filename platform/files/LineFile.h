#pragma once
// Strict line-by-line reading of data files: each line holds its values at the start (separated
// by blanks or tabs) and anything behind them is a comment. Unlike TextReader (Pascal's Read), a
// value never comes from the next line: a line without its values, a file that ends too early or
// a malformed number is a fault, kept with the file name and line ("name:line: what", lines counted
// from 1). Only the first fault is kept; after it every read gives empty text or zeros.
//
// Lines end with CR LF, LF or CR. Numbers use "." whatever the process locale, may carry one
// leading "+" and must be finite (a float also within float range).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Lesefehler.h"
#include "TextReader.h"

namespace kx::files {

// One blank-free word as a number; false when it is empty or malformed.
bool parseInt(std::string_view word, int32_t& value);
bool parseReal(std::string_view word, double& value);
bool parseReal(std::string_view word, float& value);

// The blank-separated fields of one line, taken from the left. Views into `text`.
class LineFields {
 public:
  explicit LineFields(std::string_view text) : text_(text) {}

  // The next field; empty at the end of the line.
  std::string_view next();
  // The next field as a number; false when it is missing or malformed.
  bool readInt(int32_t& value) { return parseInt(next(), value); }
  bool readReal(float& value) { return parseReal(next(), value); }
  // What follows the fields taken so far, with its leading blanks.
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

class LineFile {
 public:
  LineFile() = default;
  // Reads from memory; `name` heads the fault texts.
  LineFile(std::string content, std::string name);
  // Loads a whole file; false, with the fault "name: cannot be read", when it cannot.
  bool open(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  bool ok() const { return error_.empty(); }
  // "name:line: what" of the first fault.
  const std::string& error() const { return error_; }
  // The first fault as data, for a message in the user's language.
  const Lesefehler& fault() const { return fault_; }
  // 1-based number of the line read last; 0 before the first.
  int line() const { return line_; }
  bool atEnd() const { return reader_.eof(); }

  // The fault at the end of the file (default "the file ends here, but more lines are needed").
  void setEndText(std::string what) { endText_ = std::move(what); }

  // The next line as it stands, without its line end.
  std::string text();
  // The first `count` values of the next line. A line with fewer fields gives "expected N
  // values, found M" before any field is looked at; a malformed one "not a (whole) number".
  bool reals(float* out, int count);
  bool ints(int32_t* out, int count);
  float real();
  int32_t integer();

  // Records `what` at `line` unless a fault is kept already; always false.
  bool fail(int line, std::string_view what);
  // Records a fault of kind `art` about `wert` at `line`; `detail` replaces the English words.
  bool fail(int line, Fehlerart art, std::string_view wert, std::string_view detail = {});
  // Records `f` (its file is this one) unless a fault is kept already; always false.
  bool fail(Lesefehler f);

 private:
  template <typename T>
  bool values(T* out, int count);

  TextReader reader_;
  std::string name_;
  std::string endText_ = "the file ends here, but more lines are needed";
  int line_ = 0;
  std::string error_;
  Lesefehler fault_;
};

}  // namespace kx::files
