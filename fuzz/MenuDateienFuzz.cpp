// The launcher's readers (MENU.INI, the aircraft catalogue, the scenario list, the competitor
// types, the last task and the maximum ballast) on any bytes: the input stands in every one of
// their files of a small installation, and each reader takes it in turn.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MenuDateien.h"
#include "Paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> dateien() {
  const fs::path root = kx::fuzz::scratchFolder();
  return {root / "EXE" / "MENU.INI",
          root / "Daten" / "Menu" / "Szenarios2.ini",
          root / "Daten" / "Menu" / "LastWP1.ini",
          root / "Daten" / "Objekte" / "Kumpelinfo.txt",
          root / "Daten" / "AC-Daten" / "Kestrel15" / "Flugzeug.ini",
          root / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt"};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const fs::path& datei : dateien()) {
    fs::create_directories(datei.parent_path());
    kx::fuzz::writeBytes(datei, nullptr, 0);
  }
  kx::files::setInstallationRoot(kx::fuzz::scratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const fs::path& datei : dateien()) kx::fuzz::writeBytes(datei, data, size);
  const int32_t sprache = static_cast<int32_t>(size % 3) + 1;
  const int32_t einheiten = static_cast<int32_t>(size % 2) + 1;
  Meldungsliste meldungen;
  LeseMenuIni("MENU.INI", meldungen);
  LeseFlugzeugKatalog("..\\Daten\\", sprache, meldungen);
  LeseSzenarioliste("..\\Daten\\Menu\\", sprache, meldungen);
  LeseKumpelTypen("..\\Daten\\", meldungen);
  LeseLetzteAufgabe("..\\Daten\\Menu\\", 1, einheiten, sprache, meldungen);
  LeseMaxBallast("..\\Daten\\", "Kestrel15", meldungen);
  return 0;
}
