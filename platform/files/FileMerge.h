#pragma once
// Merging a program's own changes of a file into the file as it stands now, for a program that
// writes back a file it read earlier: each value it did not change keeps what another program
// wrote meanwhile.
#include <cstddef>
#include <string>
#include <vector>

namespace kx::files {

struct ThreeWayMerge {
  std::vector<std::string> merged;  // the values to write, theirs where both changed one
  std::vector<size_t> conflicts;    // the values both changed, to different ones
  bool theirsChanged = false;       // another program changed a value since it was read
};

// `base`: the file's values as the program read them; `ours`: as it would write them now;
// `theirs`: as they stand in the file now (each in the program's own writing, so that a value
// nobody changed compares equal). A value only one side changed takes that side's. When the three
// do not have as many values each, the values cannot be paired: a side that changed nothing gives
// way to the other whole, else the whole file is one conflict (index 0) and `merged` is theirs.
ThreeWayMerge mergeThreeWay(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                            const std::vector<std::string>& theirs);

// The lines of `text` without their ends ("\r\n" or "\n"); a last line without an end counts.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace kx::files
