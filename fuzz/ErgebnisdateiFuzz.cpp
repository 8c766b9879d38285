// The result file reader on any bytes.
#include "Ergebnisdatei.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::flightfiles::Ergebnisdatei result;
  kx::flightfiles::parseResultFile(kx::fuzz::asText(data, size), "results.txt", result);
  return 0;
}
