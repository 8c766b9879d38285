// The tile index readers (low and high resolution) on any bytes, then the lookups that use the
// landscape bounds and tiles they set: terrain height, tile and texture pixel of a point, the
// block around the eye.
#include <limits>
#include <string>

#include "Bodentexturen.h"
#include "FuzzSupport.h"
#include "Landschafttools.h"
#include "Variablen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "Hochwald.tei";
  kx::fuzz::writeBytes(datei, data, size);
  std::string fehler;
  const bool lr = LeseLRKachelindex(datei.string(), fehler);
  const bool hr = LeseHRKachelindex(datei.string(), fehler);
  if (!lr && !hr) return 0;

  const float inf = std::numeric_limits<float>::infinity();
  const BereichTyp g = Landschaftsgrenzen;
  const float punkte[][2] = {{0, 0},  {g.xmin, g.ymin}, {g.xmax, g.ymax}, {30000, 30000},
                             {-1e30f, 1e30f}, {inf, -inf}};
  volatile float summe = 0;
  for (const auto& p : punkte) {
    AugeX = p[0];
    AugeY = p[1];
    summe = summe + GelaendeHoehe(p[0], p[1]);
    if (lr) {
      WaehleLRKachel();
      summe = summe + static_cast<float>(LRKachelNrX(p[0])) + static_cast<float>(LRKachelNrY(p[1])) +
              LRTexturPixelX(p[0]) + LRTexturPixelY(p[1]);
    }
    if (hr) {
      WaehleHRKachel();
      summe = summe + static_cast<float>(HRKachelNrX(p[0])) + static_cast<float>(HRKachelNrY(p[1])) +
              HRTexturPixelX(p[0]) + HRTexturPixelY(p[1]);
    }
  }
  return 0;
}
