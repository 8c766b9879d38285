// Kestrix_Soft: the page is copied to the window; the kit's own rasteriser draws the 3D scene
// straight into the page; the run ends with the wipe.
#include "Gelaende.h"
#include "KitBackend.h"

namespace {

class SoftBackend final : public kx::sim::KitBackend {
 public:
  // The rasteriser saves work on the terrain: cheaper render flags with depth.
  void prepareDrawing() override {
    KitBackend::prepareDrawing();
    GelaendeFlagsNachTiefe = 1;
  }
};

}  // namespace

kx::sim::Backend& kx::sim::programBackend() {
  static SoftBackend backend;
  return backend;
}
