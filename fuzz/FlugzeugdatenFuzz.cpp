// The aircraft data reader on any bytes.
#include <string>

#include "Flugzeugdaten.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Flugzeugdaten d;
  std::string error;
  kx::aircraft::parseAircraftData(std::string(kx::fuzz::asText(data, size)), "fuzzACData.txt", d,
                                  error);
  return 0;
}
