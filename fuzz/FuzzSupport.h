#pragma once
// Shared helpers of the fuzz targets: readers that take a path get the input written to a
// scratch folder of their own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kx::fuzz {

// A folder below the temporary folder for this process, removed when the process ends normally.
const std::filesystem::path& scratchFolder();

// Writes the bytes to `path`, replacing what was there; aborts when it cannot (a fuzz run that
// cannot write its input tests nothing).
void writeBytes(const std::filesystem::path& path, const uint8_t* data, std::size_t size);

inline std::string_view asText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kx::fuzz
