#pragma once
// The ground textures of the kit builds (Kestrix_Soft, Kestrix_D3D, and the tests' fake back-end):
// kit texture handles over the cut pictures, texture coordinates in texels. Included by exactly one
// back-end file of a program, so that these definitions always come with the build's other
// back-end functions.
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Himmel.h"
#include "Win_Verwaltung_Bildschirme.h"

namespace kx::sim::backend {

void createGroundTextureHandles() { ErzeugeTexturHandles(); }

void loadLowResTextures(int32_t c, int32_t r) { LadeLRTexturen(c, r); }

void loadHiResTextures(int32_t c, int32_t r) { LadeHRTexturen(c, r); }

void chooseLowResWindow() { WaehleLRTexturfenster(); }

void loadPatchTexture(int32_t p, int32_t, int32_t) { LadePatch(p); }

void releasePatchTexture(int32_t slot) {
  if (slot < 0 || slot >= kPatchslots) return;
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->releaseTexture(PatchTexturSlots[slot].Textur);
  PatchTexturSlots[slot].Textur = kx::kit::kNoTexture;
}

float lowResTexCoordX(float x) { return LRTexturPixelX(x); }
float lowResTexCoordY(float y) { return LRTexturPixelY(y); }
float hiResTexCoordX(float x) { return HRTexturPixelX(x); }
float hiResTexCoordY(float y) { return HRTexturPixelY(y); }

void createCloudTextures() { ErzeugeWolkenTexturen(); }

void loadSkyTextures() { LadeHimmelTexturen(); }

void loadSunTexture() { LadeSonnenTextur(); }

void drawSunAtStart(double tageszeit) { ZeichneSonne(tageszeit); }

// The kit builds draw no cloud shadows.
void cloudListPrepared() {}

// The kit builds draw the far cells in the colours of BerechneGitterFarben.
void farGridColoursChanged() {}

void showLoadingMessage() { ZeigeLademeldung(); }

}  // namespace kx::sim::backend
