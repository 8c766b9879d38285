// The airfield reader on any bytes, for a wind from the north and from the south (each keeps the
// other runway block), against a table of 20 definitions.
#include <string>

#include "FuzzSupport.h"
#include "Kumpelinfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int k = 0; k < 20; ++k) {
    KumpelDefinitionen[k] = KumpelDefinition{};
    KumpelDefinitionen[k].Zugwert = static_cast<float>(k);
  }
  AnzahlKumpelDefinitionen = 20;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "Airportinfo.txt";
  kx::fuzz::writeBytes(datei, data, size);
  for (const float wind : {0.0f, 180.0f}) {
    std::string fehler;
    LeseAirportInfo(datei, wind, fehler);
  }
  return 0;
}
