// The reload of the surroundings after a jump of the eye point.
#include "AnzeigeBackend.h"
#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Flugverkehr.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Tasten_Ansicht.h"
#include "Variablen.h"

// The texture windows are loaded again only when the tile chosen around the new eye differs from
// the one saved before the choice, so a short jump within one tile loads nothing.
void LadeUmgebungNeu() {
  const int32_t lrSpalte = LRKachelSpalte, lrZeile = LRKachelZeile;
  BaueNahgitter();
  WaehleLRKachel();
  if (LRKachelSpalte != lrSpalte || LRKachelZeile != lrZeile) {
    kx::sim::backend::loadLowResTextures(LRKachelSpalte, LRKachelZeile);
    FramerateNeustart = 1;
  }
  WendeDunstAn();
  // The high-resolution block is chosen and loaded only while it is switched on.
  if (HRTexturenAn == 1) {
    const int32_t hrSpalte = HRKachelSpalte, hrZeile = HRKachelZeile;
    WaehleHRKachel();
    if (HRKachelSpalte != hrSpalte || HRKachelZeile != hrZeile) {
      kx::sim::backend::loadHiResTextures(HRKachelSpalte, HRKachelZeile);
    }
  }
  AktualisiereVerkehrsabstaende();
  BaueGrobgitter();
  FramerateNeustart = 1;
}

void AugeGesprungen() {
  LadeUmgebungNeu();
  // The thermal event is cleared before the cloud list is built again for the new eye point.
  ThermikEreignis = 0;
  AktualisiereWolkenliste();
}
