#pragma once
// Positional reading of the line-oriented aircraft and cockpit files: each line holds its values
// at the start (separated by blanks or tabs) and anything behind them is a comment. Unlike Pascal's
// Read, a value never comes from the next line: a line without its values, a file that ends too
// early or a malformed number is a fault, kept with its file name and line (counted from 1).
#include <string>
#include <string_view>

#include "TextReader.h"

namespace kx::aircraft {

class LineReader {
 public:
  LineReader(std::string content, std::string name);

  bool ok() const { return error_.empty(); }
  // "name:line: what" of the first fault.
  const std::string& error() const { return error_; }
  // 1-based number of the line read last.
  int line() const { return line_; }

  // The next line as it stands (without its line end).
  std::string text();
  // The first `count` values of the next line.
  void reals(float* out, int count);
  void ints(int32_t* out, int count);
  float real();
  int32_t integer();

  // Records a fault at `line` unless one is already kept.
  void fail(int line, const std::string& what);

 private:
  template <typename T>
  void values(T* out, int count);

  kx::files::TextReader reader_;
  std::string name_;
  int line_ = 0;
  std::string error_;
};

}  // namespace kx::aircraft
