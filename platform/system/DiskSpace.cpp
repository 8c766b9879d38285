/*
 * Free space is measured with statvfs on the nearest existing folder of the path; diskSpace()
 * hands out a test-installed DiskSpace or else one static real one.
 */
#include "DiskSpace.h"

#include <sys/statvfs.h>
#include <system_error>

namespace kx::system {
namespace fs = std::filesystem;

namespace {
DiskSpace* g_space = nullptr;
}

std::optional<uint64_t> RealDiskSpace::freeBytes(const fs::path& path) {
  std::error_code ec;
  fs::path p = path.empty() ? fs::current_path(ec) : fs::absolute(path, ec);
  // The climb stops at the root, which is its own parent.
  while (!p.empty() && !fs::exists(p, ec)) {
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
  struct statvfs st {};
  if (p.empty() || ::statvfs(p.c_str(), &st) != 0) return std::nullopt;
  // Blocks free to unprivileged users times the fragment size gives bytes.
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

DiskSpace& diskSpace() {
  static RealDiskSpace real;
  return g_space ? *g_space : real;
}

void setDiskSpace(DiskSpace* space) { g_space = space; }

}  // namespace kx::system
