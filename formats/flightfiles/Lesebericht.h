#pragma once
// What a reader of the track or result file reports beside the record it filled.
#include <string>
#include <vector>

namespace kx::flightfiles {

enum class ReadStatus {
  kRead,     // the whole file was read (warnings may still name cut tables)
  kMissing,  // the file cannot be opened: nothing was read, the record is untouched
  kFaulty,   // a line is missing or malformed: the record holds what was read before it
};

struct ReadReport {
  ReadStatus status = ReadStatus::kRead;
  // "file: what" (missing) or "file:line: what" (faulty, lines counted from 1); empty when read.
  std::string error;
  // "file:line: what" for every table cut at its capacity; the reading went on past them.
  std::vector<std::string> warnings;

  bool ok() const { return status == ReadStatus::kRead; }
};

}  // namespace kx::flightfiles
