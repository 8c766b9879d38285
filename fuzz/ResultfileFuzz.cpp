// The KX41 result-file import on any bytes: the split itself, then the same bytes with their
// check value made right (so the fuzzer gets past it) through the whole import into a small
// installation. What a file splits into must build a file that splits into the same (the
// separator bytes are not checked, so the bytes may differ), and an import may write nowhere but
// the installation's three files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "Paths.h"
#include "Resultfile.h"

namespace fs = std::filesystem;
namespace rf = kx::resultfile;

namespace {

const fs::path& wurzel() {
  static const fs::path w = kx::fuzz::scratchFolder() / "root";
  return w;
}

void pruefeRundweg(std::string_view bytes) {
  rf::Inhalt inhalt;
  if (rf::Zerlege(bytes, inhalt) != rf::Status::Ok) return;
  rf::Inhalt wieder;
  if (rf::Zerlege(rf::Baue(inhalt), wieder) != rf::Status::Ok || !(wieder == inhalt)) {
    std::fprintf(stderr, "kx_fuzz: a KX41 that splits does not build back to its content\n");
    std::abort();
  }
}

// Nothing but the three files of the installation, beside the type folders made at the start.
void pruefeBaum() {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(wurzel(), ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relativ = it->path().lexically_relative(wurzel());
    const std::string r = relativ.generic_string();
    if (r == "EXE" || r == "Daten" || r == "Daten/KSXInfo.txt" || r == "Daten/Allgemeines" ||
        r == "Daten/Allgemeines/results.txt" || r == "Daten/AC-Daten" || r.rfind("Daten/AC-Daten/", 0) == 0)
      continue;
    std::fprintf(stderr, "kx_fuzz: the import left %s\n", r.c_str());
    std::abort();
  }
  for (auto it = fs::recursive_directory_iterator(wurzel() / "Daten" / "AC-Daten", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string r = it->path().lexically_relative(wurzel() / "Daten" / "AC-Daten").generic_string();
    const auto endetMit = [&r](std::string_view e) { return r.size() >= e.size() && r.compare(r.size() - e.size(), e.size(), e) == 0; };
    if (r == "Kestrel15" || r == "Kestrel 15") continue;
    if ((r.rfind("Kestrel15/", 0) == 0 || r.rfind("Kestrel 15/", 0) == 0) && std::count(r.begin(), r.end(), '/') == 1 &&
        endetMit("ACData.txt"))
      continue;
    std::fprintf(stderr, "kx_fuzz: the import left AC-Daten/%s\n", r.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(wurzel() / "EXE");
  fs::create_directories(wurzel() / "Daten" / "Allgemeines");
  fs::create_directories(wurzel() / "Daten" / "AC-Daten" / "Kestrel15");
  fs::create_directories(wurzel() / "Daten" / "AC-Daten" / "Kestrel 15");
  kx::files::setInstallationRoot(wurzel());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view roh = kx::fuzz::asText(data, size);
  pruefeRundweg(roh);

  std::string bytes(roh);
  if (bytes.size() >= 2) {
    const uint16_t p = rf::Pruefwert(std::string_view(bytes).substr(0, bytes.size() - 2));
    bytes[bytes.size() - 2] = static_cast<char>(p & 0xFF);
    bytes[bytes.size() - 1] = static_cast<char>(p >> 8);
  }
  pruefeRundweg(bytes);
  const fs::path quelle = kx::fuzz::scratchFolder() / "import.KX41";
  kx::fuzz::writeBytes(quelle, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::string typname;
  rf::Importiere(quelle, "..\\Daten\\", typname);
  pruefeBaum();
  return 0;
}
