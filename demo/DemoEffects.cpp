/*
 * Builds the simulator's force-feedback effect list as a fixed table of seven definitions, turns
 * it into file text with effectFileText and passes that text to writeFileAtomic, whose result is
 * returned.
 */
#include "DemoEffects.h"

#include <vector>

#include "AtomicWrite.h"
#include "EffectFile.h"

namespace kx::demo {

bool writeDemoEffects(const std::filesystem::path& root, std::string& error) {
  using kx::input::EffectDefinition;
  using kx::input::EffectType;
  //  name, type, duration, delay, magnitude, period, attack level, attack time, fade level, fade time
  const std::vector<EffectDefinition> effects = {
      {"Feder", EffectType::Spring, -1, 0, 10000, 0, 0, 0, 0, 0},
      {"Rollen", EffectType::Sine, -1, 0, 6000, 100, 0, 0, 0, 0},
      {"Landung", EffectType::Constant, 300, 0, 10000, 0, 10000, 0, 0, 200},
      {"vibrate1", EffectType::Sine, -1, 0, 10000, 40, 0, 0, 0, 0},
      {"fahrwerk", EffectType::Sine, -1, 0, 10000, 60, 0, 0, 0, 0},
      {"bremsklappen", EffectType::Sine, -1, 0, 10000, 50, 0, 0, 0, 0},
      {"schlepperwake", EffectType::Sine, -1, 0, 10000, 120, 0, 0, 0, 0},
  };
  // Any failure message reaches `error` through the pointer argument.
  return kx::files::writeFileAtomic(root / "Daten" / "Allgemeines" / "KSXEffects.FFE",
                                    kx::input::effectFileText(effects), &error);
}

}  // namespace kx::demo
