// The placed scenery on any bytes: its model names registered, then its objects read inside the
// demo landscape's bounds, with the sight distance taken and capped.
#include <string>

#include "FuzzSupport.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Platziert.h"
#include "Variablen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LandschaftUrsprung = {9.0f, 52.0f};
  SetzeLandschaftsgrenzen(0.0f, 60000.0f, 0.0f, 60000.0f);
  Datenpfade.PlatzierteObjekte = (kx::fuzz::scratchFolder() / "placedobjects.txt").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::fuzz::writeBytes(Datenpfade.PlatzierteObjekte, data, size);
  for (const bool kappen : {false, true}) {
    SetzeObjektModelleZurueck();
    SammleObjektModelle();
    LesePlatzierteObjekte(Datenpfade.PlatzierteObjekte, 3000.0f, kappen);
  }
  return 0;
}
