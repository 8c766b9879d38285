#pragma once
// What a reader of the track or result file reports beside the record it filled.
#include <array>
#include <string>
#include <vector>

namespace kx::flightfiles {

enum class ReadStatus {
  kRead,     // the whole file was read (warnings may still name cut tables)
  kMissing,  // the file cannot be opened: nothing was read, the record is untouched
  kFaulty,   // a line is missing or malformed: the record holds what was read before it
};

// A text in German, English and French (languages 1, 2, 3), UTF-8.
using Dreisprachig = std::array<std::string, 3>;

struct ReadReport {
  ReadStatus status = ReadStatus::kRead;
  // "file: what" (missing) or "file:line: what" (faulty, lines counted from 1) in English, for
  // logs; empty when read.
  std::string error;
  int line = 0;        // the faulty line (from 1); 0 when the file is missing
  std::string reason;  // missing: the system's own reason ("No such file or directory"); may be empty
  Dreisprachig what;   // faulty: what is wrong with the line, in each language
  // "file:line: what" for every table cut at its capacity; the reading went on past them.
  std::vector<std::string> warnings;

  bool ok() const { return status == ReadStatus::kRead; }
  // Why the file was not read whole, without the file's name, in language 1..3 (others German):
  // the system's reason for a missing file, "line N: what" for a faulty one; empty when read.
  std::string text(int language) const;
};

}  // namespace kx::flightfiles
