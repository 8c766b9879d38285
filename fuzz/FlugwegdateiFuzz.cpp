// The track file reader on any bytes. Every sample it keeps must be usable as the debriefing uses
// it: the replay turns the heading into whole degrees and the plot maps the position to pixels,
// which UBSan checks here (a float outside the int range is undefined).
#include <cmath>

#include "Flugwegdatei.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::flightfiles::Flugwegdatei track;
  kx::flightfiles::parseTrackFile(kx::fuzz::asText(data, size), "flightpath.trs", track);
  volatile int summe = 0;
  for (const FlugwegpunktTyp& p : track.Punkte) {
    summe = summe ^ static_cast<int>(std::nearbyint(p.Steuerkurs)) ^ static_cast<int>(p.Flughoehe) ^
            static_cast<int>(p.Gelaendehoehe) ^ static_cast<int>(p.Breitengrad * 111306.5754f) ^
            static_cast<int>(p.Laengengrad * 68527.1704f);
  }
  return 0;
}
