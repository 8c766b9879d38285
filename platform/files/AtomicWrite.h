#pragma once
// Writing a file that matters: a temporary file in the same folder, renamed over the old one,
// so that a failure never leaves a half-written file.
#include <filesystem>
#include <string>
#include <string_view>

namespace kx::files {

// Writes `bytes` to `path`. On failure the old file is untouched, false is returned and
// `error` (when given) says why.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// Reads a whole file; false when it cannot be read or is no regular file (a folder, say).
bool readFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace kx::files
