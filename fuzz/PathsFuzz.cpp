// The path resolver on any Windows path, against a small installation tree: it must not throw,
// and a path of plain names stays inside its base.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Paths.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path root = kx::fuzz::scratchFolder();
  fs::create_directories(root / "EXE");
  fs::create_directories(root / "Daten" / "Landschaften" / "Hochwald");
  fs::create_directories(root / "Daten" / "AC-Daten" / "Kestrel15");
  kx::fuzz::writeBytes(root / "Daten" / "KSXInfo.txt", nullptr, 0);
  kx::files::setInstallationRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view path = kx::fuzz::asText(data, size);
  const fs::path base = kx::fuzz::scratchFolder() / "Daten";
  kx::files::resolve(path);
  const fs::path inside = kx::files::resolve(path, base);
  if (kx::files::isPlainName(path)) {
    const fs::path rel = inside.lexically_normal().lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") {
      std::fprintf(stderr, "the plain name leaves its folder: %s\n", inside.c_str());
      std::abort();
    }
  }
  return 0;
}
