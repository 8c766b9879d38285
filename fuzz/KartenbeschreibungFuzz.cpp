// The map description <landscape>ICAO.inf on any bytes.
#include <string>

#include "FuzzSupport.h"
#include "Kartenbeschreibung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::landscape::Kartenbeschreibung karte;
  std::string fehler;
  kx::landscape::parseMapDescription(kx::fuzz::asText(data, size), "HochwaldICAO.inf", karte, fehler);
  return 0;
}
