// The simulator's settings reader (LeseEinstellungen) on any bytes as <root>/Daten/KSXInfo.txt,
// followed by the language texts the settings choose.
#include <exception>

#include "FuzzSupport.h"
#include "Paths.h"
#include "Strings.h"
#include "Win_Verwaltung_Einstellungen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto root = kx::fuzz::scratchFolder();
  std::filesystem::create_directories(root / "EXE");
  std::filesystem::create_directories(root / "Daten" / "Videos");
  kx::files::setInstallationRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::fuzz::writeBytes(kx::fuzz::scratchFolder() / "Daten" / "KSXInfo.txt", data, size);
  try {
    LeseEinstellungen();
    SetzeSprachtexte();
  } catch (const std::exception&) {
    // A refused file is a start-up error, shown to the user: a sound outcome.
  }
  return 0;
}
