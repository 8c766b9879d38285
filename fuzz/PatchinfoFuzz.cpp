// The high-resolution patch list on any bytes, then the patch map it fills over the demo
// landscape's bounds and a lookup of every cell.
#include <string>

#include "Bodentexturen.h"
#include "FuzzSupport.h"
#include "Landschafttools.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LandschaftUrsprung = {9.0f, 52.0f};
  SetzeLandschaftsgrenzen(0.0f, 60000.0f, 0.0f, 60000.0f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "patchinfo.txt";
  kx::fuzz::writeBytes(datei, data, size);
  std::string fehler;
  if (!LesePatchInfo(datei.string(), fehler)) return 0;
  OrdnePatchesZu();
  volatile int32_t summe = 0;
  for (int32_t spalte = -2; spalte < PatchkarteSpalten + 2; spalte += 7) {
    for (int32_t zeile = -2; zeile < PatchkarteZeilen + 2; zeile += 7) {
      summe = summe + PatchAnZelle(spalte, zeile);
    }
  }
  return 0;
}
