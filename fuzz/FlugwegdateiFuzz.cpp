// The track file reader on any bytes.
#include "Flugwegdatei.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::flightfiles::Flugwegdatei track;
  kx::flightfiles::parseTrackFile(kx::fuzz::asText(data, size), "flightpath.trs", track);
  return 0;
}
