// The JPEG reader on any bytes: the size from the header and the whole picture.
#include "FuzzSupport.h"
#include "Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = kx::fuzz::asText(data, size);
  kx::kit::jpegSize(bytes);
  kx::kit::decodeJpeg(bytes);
  return 0;
}
