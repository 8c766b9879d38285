// The thermal map reader on any bytes as the .tvi file; the picture it names is a small map of
// the four class colours beside it, so that the reader goes on to the picture.
#include <string>

#include "Aufwind.h"
#include "FuzzSupport.h"
#include "Landschafttools.h"
#include "Pictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kx::kit::Buffer karte(8, 8);
  const uint32_t farben[] = {0xFF8200, 0xFF0000, 0x0000FF, 0xFFFFFF};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) karte.plot(x, y, farben[(x + y) % 4]);
  }
  kx::kit::writePcx(kx::fuzz::scratchFolder() / "HochwaldThermik.pcx", karte);
  LandschaftUrsprung = {9.25f, 51.75f};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto tvi = kx::fuzz::scratchFolder() / "Hochwald.tvi";
  kx::fuzz::writeBytes(tvi, data, size);
  std::string fehler;
  LeseThermikkarte(tvi, fehler);
  return 0;
}
