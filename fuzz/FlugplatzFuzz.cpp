// The airfields on any bytes: the airfield file, then the routes built on it and the airfield
// objects placed by the airfield objects file. The input is the airfield file, a NUL byte and the
// objects file.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Platziert.h"
#include "Variablen.h"
#include "moveobjekte_Flugplatz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int k = 0; k < 20; ++k) {
    KumpelDefinitionen[k] = KumpelDefinition{};
    KumpelDefinitionen[k].Zugwert = static_cast<float>(k);
  }
  AnzahlKumpelDefinitionen = 20;
  LandschaftUrsprung = {9.0f, 52.0f};
  SetzeLandschaftsgrenzen(0.0f, 60000.0f, 0.0f, 60000.0f);
  Datenpfade.Objektordner = kx::fuzz::scratchFolder().string() + "/";
  Datenpfade.Flugplatzobjekte = Datenpfade.Objektordner + "airportobjects.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view alles = kx::fuzz::asText(data, size);
  const size_t trenner = alles.find('\0');
  const std::string_view plaetze = alles.substr(0, trenner);
  const std::string_view objekte = trenner == std::string_view::npos ? std::string_view{} : alles.substr(trenner + 1);
  const auto datei = kx::fuzz::scratchFolder() / "Airportinfo.txt";
  kx::fuzz::writeBytes(datei, reinterpret_cast<const uint8_t*>(plaetze.data()), plaetze.size());
  kx::fuzz::writeBytes(Datenpfade.Flugplatzobjekte, reinterpret_cast<const uint8_t*>(objekte.data()), objekte.size());
  std::string fehler;
  if (!LeseAirportInfo(datei, 0.0f, fehler)) return 0;
  SetzeObjektModelleZurueck();
  BaueFlugplatzRouten();
  PlatziereFlugplatzObjekte();
  return 0;
}
