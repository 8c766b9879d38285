#pragma once
// The model textures of the kit builds (Kestrix_Soft, Kestrix_D3D, and the tests' fake back-end):
// the cache's textures are the kit's. Included by exactly one back-end file of a program.
#include "Kit3D.h"
#include "ObjekteTools_Texturen.h"

namespace kx::sim::backend {

void releaseModelTexture(int32_t handle) {
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->releaseTexture(handle);
}

}  // namespace kx::sim::backend
