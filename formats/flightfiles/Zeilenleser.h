#pragma once
// Internal: the line cursor both readers share. Not part of the library's interface.
#include <filesystem>
#include <string>
#include <string_view>

#include "Lesebericht.h"
#include "LineFile.h"

namespace kx::flightfiles::detail {

// Walks the lines of a file in memory (CR LF, LF or CR) and records the first fault.
class Zeilenleser {
 public:
  Zeilenleser(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

  // The next line without its end; false (with a fault naming the line) past the last one.
  bool next(std::string_view& line, const Dreisprachig& what);
  // The next line without its end; false past the last one (no fault recorded).
  bool take(std::string_view& line);
  // Records the fault of a file that ends where `what` is needed.
  bool failAtEnd(const Dreisprachig& what);
  // Skips one line; false at the end of the file (no fault recorded).
  bool skip();
  bool atEnd() const { return pos_ >= bytes_.size(); }
  int line() const { return line_; }

  // Records the fault `what` of the line read last ("name:line: what" in English); always false.
  bool fail(const Dreisprachig& what);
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

// `vor` + `sache` + `nach`, language by language.
Dreisprachig satz(const Dreisprachig& vor, const Dreisprachig& sache, const Dreisprachig& nach);
// "`what` is missing or not a whole number" (or "not a number").
Dreisprachig keineGanzeZahl(const Dreisprachig& what);
Dreisprachig keineZahl(const Dreisprachig& what);
// "value `nummer` (`name`) is `wert`, outside -`grenze` .. `grenze`".
Dreisprachig ausserhalb(int nummer, const Dreisprachig& name, const std::string& wert, const std::string& grenze);
// "`zeile` needs `anzahl` numbers, value `nummer` is missing or malformed".
Dreisprachig zuWenigeZahlen(const Dreisprachig& zeile, int anzahl, int nummer);

// The first `count` numbers of a line. The writer puts each value in a column of `width`
// characters, and a value that fills its column (a longitude west of -100 degrees) leaves no blank
// before it: a line that does not split on blanks is read again by columns. `found` counts the
// numbers the blank split read before the first missing or malformed one.
template <typename T>
bool readNumbers(std::string_view line, T* out, int count, int& found, size_t width = 10) {
  kx::files::LineFields fields(line);
  for (found = 0; found < count; ++found) {
    if (!kx::files::parseReal(fields.next(), out[found])) break;
  }
  if (found == count) return true;
  if (line.size() < static_cast<size_t>(count) * width) return false;
  for (int i = 0; i < count; ++i) {
    if (!kx::files::parseReal(kx::files::LineFields(line.substr(i * width, width)).next(), out[i])) return false;
  }
  found = count;
  return true;
}

}  // namespace kx::flightfiles::detail
