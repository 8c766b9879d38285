// The developer keys that move the glider and the free camera's mouse buttons: both recompute the
// far grid's colours, so they stay apart from the cameras the flight model pulls in.
#include <algorithm>
#include <cmath>

#include "Gelaende.h"
#include "Landschafttools.h"
#include "SimulatorServices.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen_Kamera.h"

namespace {
constexpr float kGrad = 57.3f;
bool taste(int scanCode) { return kx::sim::services().keys->isDown(scanCode); }
}  // namespace

void VerschiebePosition() {
  if (Mogelfaktor == 0 || !taste(scan::kCtrl)) return;
  const bool umschalt = taste(scan::kShift);
  const float hoehe = umschalt ? 500.0f : 50.0f;
  const float weg = umschalt ? 200.0f : 10.0f;
  // Page up and down, cursor up and down: the keypad's 9, 3, 8 and 2 in scan-code set 1.
  const float z = FlugzeugZ;
  if (taste(scan::kNum9)) FlugzeugZ -= hoehe;
  if (taste(scan::kNum3)) FlugzeugZ += hoehe;
  const float r = (Blickkurs + 270) / kGrad;
  if (taste(scan::kNum8)) {
    FlugzeugX += weg * std::cos(r);
    FlugzeugY += weg * std::sin(r);
  }
  if (taste(scan::kNum2)) {
    FlugzeugX -= weg * std::cos(r);
    FlugzeugY -= weg * std::sin(r);
  }
  if (FlugzeugZ != z) BerechneGitterFarben();
}

void BewegeFreieKamera() {
  const float schritt = taste(scan::kCtrl) ? 20.0f : 1.0f;
  const float richtung = MausLinks == 1 ? 1.0f : (MausRechts == 1 ? -1.0f : 0.0f);
  if (richtung != 0) {
    AugeX += richtung * schritt * std::cos(KameraAzimut);
    AugeY += richtung * schritt * std::sin(KameraAzimut);
    AugeZ -= richtung * schritt * std::sin(KameraElevation);
  }
  AugeZ = std::max(-2500.0f, std::min(AugeZ, GelaendeHoehe(AugeX, AugeY) - 1));
  BerechneGitterFarben();
}
