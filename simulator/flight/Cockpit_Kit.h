#pragma once
// The cockpit textures of the kit builds (Kestrix_Soft, Kestrix_D3D, and the tests' fake
// back-end). Included by exactly one back-end file of a program, like Bodentexturen_Kit.h.
#include "Cockpit_Instrumente.h"
#include "Navigationsanzeige.h"
#include "Zeichenroutinen.h"

namespace kx::sim::backend {

void createInstrumentSheetTexture() { ErzeugeZweitblatttextur(); }

void createPanelTextures() { ErzeugeInstrumentenbretttexturen(); }

void drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge, float basis,
                float halbeBreite, float versatzQuer, float versatzTief) {
  ZeichneZeiger(form, rot, gruen, blau, winkel, laenge, basis, halbeBreite, versatzQuer, versatzTief);
}

void drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie, float breite,
                   float hoehe) {
  ZeichneText3D(stil, text, tiefe, mitte, grundlinie, breite, hoehe);
}

void drawCompassStrip() { ZeichneInstrumentbild(); }

void drawYawString() { ZeichneFaden(); }

void drawViewfinder() { ZeichneFotoRahmen(); }

}  // namespace kx::sim::backend
