// The BMP reader on any bytes.
#include "FuzzSupport.h"
#include "Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::kit::decodeBmp(kx::fuzz::asText(data, size));
  return 0;
}
