#pragma once
// The header of a landscape's heights file heights.txt / heights.txh, which the simulator and the
// debriefing read: line 1 free text, lines 2..5 four values (value 1 the longitude, value 4 the
// latitude of the landscape origin, degrees). Each value line holds one number at its start
// ("." decimal point, leading blanks allowed); the rest of the line is ignored.
#include <filesystem>

#include "LineFile.h"

namespace kx::landscape {

// Opens `path` in `lines` and reads the header into `values`, leaving `lines` before the first
// line behind it. False on a fault, kept in lines.error() ("file:line: what"; line 0 when the
// file cannot be read); the values read before the fault are set, the others keep theirs.
bool readHeightsHeader(kx::files::LineFile& lines, const std::filesystem::path& path, float values[4]);
bool readHeightsHeader(kx::files::LineFile& lines, const std::filesystem::path& path, double values[4]);

}  // namespace kx::landscape
