// The heights reader on any bytes, then the lookups that use what it read. The landscape bounds
// come from the tile index, which is not read here: the header's two unused values stand in for
// them, so that any bounds reach the height lookup.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "Landschafttools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "heights.txh";
  kx::fuzz::writeBytes(datei, data, size);
  std::string fehler;
  if (!LeseHoehenKopf(datei, fehler)) return 0;
  LeseHoehengitter(datei, fehler);

  const float xmin = HoehenKopf[1], ymin = HoehenKopf[2];
  SetzeLandschaftsgrenzen(xmin, xmin + 200000.0f, ymin, ymin + 180000.0f);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float punkte[][2] = {{0, 0},
                             {xmin, ymin},
                             {LaengeZuMeter(HoehenKopf[0]), BreiteZuMeter(HoehenKopf[3])},
                             {-1e30f, 1e30f},
                             {inf, -inf},
                             {nan, nan},
                             {HoehenKopf[0], HoehenKopf[3]}};
  volatile float summe = 0;
  for (const auto& p : punkte) {
    summe = summe + GelaendeHoehe(p[0], p[1]);
    summe = summe + MeterZuLaenge(p[0]) + MeterZuBreite(p[1]);
  }
  for (const float wert : HoehenKopf) {
    int32_t g = 0, m = 0, s = 0;
    GradZuGMS(wert, g, m, s);
    summe = summe + static_cast<float>(g + m + s);
  }
  return 0;
}
