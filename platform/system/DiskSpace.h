#pragma once
// Free disk space, behind an interface so tests can fake it.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace kx::system {

class DiskSpace {
 public:
  virtual ~DiskSpace() = default;
  // Bytes free for an unprivileged user on the file system that holds `path` (or its nearest
  // existing parent folder); nothing when it cannot be measured.
  virtual std::optional<uint64_t> freeBytes(const std::filesystem::path& path) = 0;
};

class RealDiskSpace : public DiskSpace {
 public:
  std::optional<uint64_t> freeBytes(const std::filesystem::path& path) override;
};

class FakeDiskSpace : public DiskSpace {
 public:
  std::optional<uint64_t> freeBytes(const std::filesystem::path& path) override {
    lastPath = path;
    return bytes;
  }
  std::optional<uint64_t> bytes = 0;
  std::filesystem::path lastPath;
};

DiskSpace& diskSpace();
void setDiskSpace(DiskSpace* space);  // nullptr: the real one

}  // namespace kx::system
