// The 3D model reader on any bytes: as a registered object model and as a generated-scenery model.
#include <string>

#include "FuzzSupport.h"
#include "ObjekteTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string ordner = kx::fuzz::scratchFolder().string() + "/";
  kx::fuzz::writeBytes(kx::fuzz::scratchFolder() / "modell.DDD", data, size);
  SetzeObjektModelleZurueck();
  const int32_t k = RegistriereObjektModell("modell.DDD", ordner);
  if (k >= 0) LeseObjektModell(ordner, k);
  LoadDddModel(ordner, "modell.DDD", 0);
  return 0;
}
