// The traffic file reader on any bytes, against a table of 20 definitions.
#include <string>

#include "Flugverkehr.h"
#include "FuzzSupport.h"
#include "Kumpelinfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int k = 0; k < 20; ++k) KumpelDefinitionen[k] = KumpelDefinition{};
  AnzahlKumpelDefinitionen = 20;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "MoveObjects.txt";
  kx::fuzz::writeBytes(datei, data, size);
  std::string fehler;
  LoadZusatzVerkehr(datei, fehler);
  return 0;
}
