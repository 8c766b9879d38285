#pragma once
// Sequential text reading with the semantics of Pascal's Read and Readln on text files.
//
// Numbers are read after skipping blanks, tabs and line ends; reading at the end of the data gives
// 0 or an empty text, which the readers of the system rely on. The decimal point is always ".",
// whatever the process locale. A malformed number gives 0, and the first such fault is kept with
// its line number (failed(), error()); reading goes on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Lesefehler.h"

namespace kx::files {

class TextReader {
 public:
  TextReader() = default;
  // Reads from memory; `name` appears in error texts.
  explicit TextReader(std::string content, std::string name = "");

  // Loads a whole file; false (and isOpen() false) when it cannot be read.
  bool open(const std::filesystem::path& path);
  bool isOpen() const { return open_; }
  const std::string& name() const { return name_; }

  // Read(f, i) / Read(f, r): skip white space and line ends, read one number.
  int64_t readInt();
  double readReal();
  // Read(f, s): the rest of the current line, without its line end.
  std::string readText();
  // Readln(f): skip past the next line end.
  void skipLine();
  // Readln(f, s): the rest of the current line, then past its line end.
  std::string readLine();
  // Readln(f, i) / Readln(f, r).
  int64_t readIntLine();
  double readRealLine();

  bool eof() const { return pos_ >= data_.size(); }
  bool eol() const;
  // 1-based number of the line the next character belongs to.
  int line() const { return line_; }

  bool failed() const { return !error_.empty(); }
  // "name:line: what" of the first fault.
  const std::string& error() const { return error_; }
  // The first fault as data, for a message in the user's language.
  const Lesefehler& fault() const { return fault_; }

 private:
  void skipWhitespace();
  std::string_view numberToken();
  void fail(Fehlerart art, std::string_view wert);

  std::string data_;
  std::string name_;
  size_t pos_ = 0;
  int line_ = 1;
  bool open_ = false;
  std::string error_;
  Lesefehler fault_;
};

}  // namespace kx::files
