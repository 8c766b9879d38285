// The launcher's registration marks (the type's .POS file) on any bytes.
#include <string>

#include "FuzzSupport.h"
#include "Kennzeichen.h"
#include "Paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(kx::fuzz::scratchFolder() / "AC-DATEN" / "Typ");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::fuzz::writeBytes(kx::fuzz::scratchFolder() / "AC-DATEN" / "Typ" / "Typ.POS", data, size);
  KennzeichenTyp k;
  k.Typ = "Typ";
  LeseKennzeichen(kx::fuzz::scratchFolder().string() + "/", k);
  return 0;
}
