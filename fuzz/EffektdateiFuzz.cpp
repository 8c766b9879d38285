// The force-feedback effect file on any bytes; what it reads writes back and reads alike.
#include <cstdlib>
#include <string>

#include "EffectFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kx::input::EffectFile f = kx::input::parseEffectFile(std::string(kx::fuzz::asText(data, size)));
  const kx::input::EffectFile zurueck = kx::input::parseEffectFile(kx::input::effectFileText(f.effects));
  if (!zurueck.faults.empty() || zurueck.effects.size() != f.effects.size()) std::abort();
  for (size_t i = 0; i < f.effects.size(); ++i) {
    if (zurueck.effects[i].name != f.effects[i].name) std::abort();
  }
  return 0;
}
