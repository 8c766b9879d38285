// The launcher's preview model reader on any bytes.
#include <string>

#include "FuzzSupport.h"
#include "Vorschau.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "Vorschau.mdl";
  kx::fuzz::writeBytes(datei, data, size);
  Vorschaumodell m;
  std::string fehler;
  LeseVorschaumodell(datei, m, fehler);
  return 0;
}
