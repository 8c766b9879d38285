// The generated scenery's two text files on any bytes: the model list (whose models are looked
// for in an empty folder) and the class definitions.
#include <string>

#include "Autogen.h"
#include "FuzzSupport.h"
#include "ObjekteTools.h"
#include "Variablen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Datenpfade.Objektordner = (kx::fuzz::scratchFolder() / "Objekte").string() + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "AutoGen.txt";
  kx::fuzz::writeBytes(datei, data, size);
  SetzeAutoGenZurueck();
  SetzeObjektModelleZurueck();
  LeseAutoGenObjekte(datei);
  LeseAutoGenDefinition(datei);
  return 0;
}
