#include "Win_Verwaltung_Bildschirme.h"

#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

using namespace kx::sim;

bool EndeTaste(KeyState& k) {
  if (k.closeRequested() || k.isDown(kScanEnter)) return true;
  for (int c = kScan1; c <= kScan4; ++c) {
    if (k.isDown(c)) return true;
  }
  return false;
}

bool WeiterTaste(KeyState& k) { return k.isDown(kScanEsc) || k.isDown(kScanN); }

// Polls (with window events and a short sleep) while `cond` holds; false when an end key came.
template <typename Cond>
bool WarteSolange(Cond cond) {
  KeyState& k = *services().keys;
  for (;;) {
    k.pump();
    if (EndeTaste(k)) return false;
    if (!cond(k)) return true;
    services().clock->sleepMicroseconds(5000);
  }
}

}  // namespace

void WarteAufPausentaste() {
  BeendenGewaehlt = 0;
  Warte(200);
  const bool weiter = WarteSolange([](KeyState& t) { return t.isDown(kScanEsc); }) &&
                      WarteSolange([](KeyState& t) { return !WeiterTaste(t); });
  if (!weiter) {
    BeendenGewaehlt = 1;
    return;
  }
  Warte(200);
  if (!WarteSolange([](KeyState& t) { return WeiterTaste(t); })) BeendenGewaehlt = 1;
}
