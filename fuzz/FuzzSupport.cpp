/*
 * Gives the fuzz targets one temporary folder per process and writes input bytes to files in it.
 * The folder is made on first use by a function-local static, and its destructor removes it with
 * its contents when the process exits normally. Any failure to make the folder or write a file
 * aborts the run.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace kx::fuzz {

namespace {

class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "kx_fuzz_XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so pattern then holds the name of the folder
    // it created.
    if (!::mkdtemp(pattern.data())) {
      std::perror("kx_fuzz: mkdtemp");
      std::abort();
    }
    folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace

const std::filesystem::path& scratchFolder() {
  static const Scratch scratch;
  return scratch.folder();
}

void writeBytes(const std::filesystem::path& path, const uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // The stream is checked after close, so a failure while flushing also aborts.
  if (!out) {
    std::fprintf(stderr, "kx_fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

}  // namespace kx::fuzz
