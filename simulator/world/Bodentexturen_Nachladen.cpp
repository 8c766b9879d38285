// The parts of the ground textures that reach into the build's texture side: the block choice
// with the near grid's texture coordinates, the HR reload and the release of patch textures.
#include <algorithm>

#include "Bodentexturen.h"
#include "Gelaende.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

void WaehleLRKachel() {
  WaehleLRBlock();
  BerechneNahgitterLRTexturen();
}

void WaehleHRKachel() {
  WaehleHRBlock();
  BerechneNahgitterHRTexturen();
}

void PruefeHRNachladen() {
  if (HRKachelSpalten < 2) return;  // no HR index read
  if (AugeX > HRBlock.x1 - kHRNachladeRand || AugeX < HRBlock.x0 + kHRNachladeRand ||
      AugeY > HRBlock.y1 - kHRNachladeRand || AugeY < HRBlock.y0 + kHRNachladeRand) {
    // The same block again (near the edge of the HR cover) keeps its textures, and the near grid's
    // HR coordinates, which every vertex takes from the current bounds, stand as they are.
    const BlockTyp vorher = HRBlock;
    WaehleHRBlock();
    if (HRBlock != vorher) BerechneNahgitterHRTexturen();
    if (HRKachelSpalte != GeladeneHRSpalte || HRKachelZeile != GeladeneHRZeile) {
      kx::sim::backend::loadHiResTextures(HRKachelSpalte, HRKachelZeile);
    }
  }
}

void EntladePatch(int32_t p) {
  if (p < 0 || p >= kPatchesMax) return;
  patchtexinfo& q = Patches[p];
  if (q.Geladen == 0 || q.Slot < 0 || q.Slot >= kPatchslots) return;
  kx::sim::backend::releasePatchTexture(q.Slot);
  PatchTexturSlots[q.Slot].Patch = -1;
  GeladenePatches = std::max(0, GeladenePatches - 1);
  FreiePatchslots = std::min(kPatchslots, FreiePatchslots + 1);
  q.Geladen = 0;
  q.Slot = -1;
}

void EntladeFernePatches() {
  const int32_t p = EntladeCursorPatches;
  EntladeCursorPatches = (EntladeCursorPatches + 1) % kPatchesMax;
  if (Patches[p].Geladen == 1 && EntfernungZumAuge2D(Patches[p].X, Patches[p].Y) > kPatchEntladeweite) {
    EntladePatch(p);
  }
}
