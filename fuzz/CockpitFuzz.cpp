// The cockpit file reader on any bytes, with and without engine, in one and two windows.
#include <string>

#include "AC.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(kx::fuzz::asText(data, size));
  static CockpitdatenTyp cockpit;
  for (const bool engine : {false, true}) {
    cockpit = CockpitdatenTyp{};
    float scale = 0;
    std::string error;
    kx::aircraft::parseCockpitFile(content, "fuzz.cpt", engine, !engine, cockpit, scale, error);
  }
  return 0;
}
