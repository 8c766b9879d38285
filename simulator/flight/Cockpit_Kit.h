#pragma once
// The cockpit textures of the kit builds (Kestrix_Soft, Kestrix_D3D, and the tests' fake
// back-end). Included by exactly one back-end file of a program, like Bodentexturen_Kit.h.
#include "Cockpit_Instrumente.h"

namespace kx::sim::backend {

void createInstrumentSheetTexture() { ErzeugeZweitblatttextur(); }

void createPanelTextures() { ErzeugeInstrumentenbretttexturen(); }

}  // namespace kx::sim::backend
