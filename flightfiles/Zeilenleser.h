#pragma once
// Internal: the line cursor both readers share. Not part of the library's interface.
#include <filesystem>
#include <string>
#include <string_view>

#include "Lesebericht.h"

namespace kx::flightfiles::detail {

// Walks the lines of a file in memory (CR LF, LF or CR) and records the first fault.
class Zeilenleser {
 public:
  Zeilenleser(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

  // The next line without its end; false (with a fault naming the line) past the last one.
  bool next(std::string_view& line, std::string_view what);
  // The next line without its end; false past the last one (no fault recorded).
  bool take(std::string_view& line);
  // Records the fault of a file that ends where `what` is needed.
  bool failAtEnd(std::string_view what);
  // Skips one line; false at the end of the file (no fault recorded).
  bool skip();
  bool atEnd() const { return pos_ >= bytes_.size(); }
  int line() const { return line_; }

  // Records "name:line: what" for the line read last; always false.
  bool fail(std::string_view what);
  void warn(std::string_view what);

  ReadReport& report() { return report_; }

 private:
  std::string_view bytes_;
  const std::string& name_;
  size_t pos_ = 0;
  int line_ = 0;
  ReadReport report_;
};

// Reads a file into `bytes`; false with a "missing" report when it cannot be read.
bool loadFile(const std::filesystem::path& path, std::string& bytes, ReadReport& report);

}  // namespace kx::flightfiles::detail
