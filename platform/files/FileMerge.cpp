/*
 * Merges three versions of a file's values index by index, and splits text into the lines that
 * such a merge compares.
 */
#include "FileMerge.h"

namespace kx::files {

ThreeWayMerge mergeThreeWay(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                            const std::vector<std::string>& theirs) {
  ThreeWayMerge m;
  // Compares the whole vectors, so any change by the other side, even one equal to ours, sets the
  // flag.
  m.theirsChanged = theirs != base;
  if (base.size() != ours.size() || base.size() != theirs.size()) {
    if (ours == base) {
      m.merged = theirs;
    } else if (theirs == base) {
      m.merged = ours;
    } else {
      m.merged = theirs;
      if (ours != theirs) m.conflicts.push_back(0);
    }
    return m;
  }
  m.merged.reserve(base.size());
  for (size_t i = 0; i < base.size(); ++i) {
    // If ours kept the base, theirs wins. If both changed, theirs wins, and it is a conflict only
    // when it differs from ours. For base "a", ours "b", theirs "c" the result is "c" with a
    // conflict; with ours "b" and theirs "b" the result is "b" with none.
    if (ours[i] == base[i]) {
      m.merged.push_back(theirs[i]);
    } else {
      m.merged.push_back(theirs[i] == base[i] ? ours[i] : theirs[i]);
      if (theirs[i] != base[i] && theirs[i] != ours[i]) m.conflicts.push_back(i);
    }
  }
  return m;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Past the final "\n" the loop stops, so "a\n" gives one line and "" gives none. Only one "\r"
    // is dropped per line.
    pos = end + 1;
  }
  return lines;
}

}  // namespace kx::files
