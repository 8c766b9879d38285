// The competitor-definition reader on any bytes.
#include <string>

#include "FuzzSupport.h"
#include "Kumpelinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "Kumpelinfo.txt";
  // Each run overwrites the same scratch file, and the reader's error text is collected and
  // ignored.
  kx::fuzz::writeBytes(datei, data, size);
  std::string fehler;
  LeseKumpelInfo(datei, fehler);
  return 0;
}
