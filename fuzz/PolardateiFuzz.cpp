// The polar tool's reader of the aircraft data file on any bytes, and its writer on what it read.
#include <string>

#include "FuzzSupport.h"
#include "PolarDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(kx::fuzz::asText(data, size));
  static kx::aircraft::PolarDaten polar;
  polar = kx::aircraft::PolarDaten{};
  std::string error, out;
  if (kx::aircraft::parsePolarDaten(content, "fuzzACData.txt", polar, error)) {
    kx::aircraft::schreibePolarDaten(content, polar, out, error);
  }
  return 0;
}
