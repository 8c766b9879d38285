#include <filesystem>
#include <system_error>

#include "AtomicWrite.h"
#include "Zeilenleser.h"

namespace kx::flightfiles::detail {

bool Zeilenleser::next(std::string_view& line, std::string_view what) {
  return take(line) || failAtEnd(what);
}

bool Zeilenleser::failAtEnd(std::string_view what) {
  ++line_;
  return fail(std::string("the file ends here, but ") + std::string(what) + " is needed");
}

bool Zeilenleser::take(std::string_view& line) {
  if (atEnd()) return false;
  const size_t end = bytes_.find_first_of("\r\n", pos_);
  if (end == std::string_view::npos) {
    line = bytes_.substr(pos_);
    pos_ = bytes_.size();
  } else {
    line = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
  ++line_;
  return true;
}

bool Zeilenleser::skip() {
  std::string_view unused;
  return take(unused);
}

bool Zeilenleser::fail(std::string_view what) {
  if (report_.status == ReadStatus::kRead) {
    report_.status = ReadStatus::kFaulty;
    report_.error = name_ + ":" + std::to_string(line_) + ": " + std::string(what);
  }
  return false;
}

void Zeilenleser::warn(std::string_view what) {
  report_.warnings.push_back(name_ + ":" + std::to_string(line_) + ": " + std::string(what));
}

bool loadFile(const std::filesystem::path& path, std::string& bytes, ReadReport& report) {
  if (!kx::files::readFile(path, bytes)) {
    report.status = ReadStatus::kMissing;
    report.error = path.string() + ": cannot be read";
    return false;
  }
  return true;
}

}  // namespace kx::flightfiles::detail
