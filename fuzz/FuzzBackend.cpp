// The back-end the simulator's fuzz targets link in place of a build's. The readers never draw:
// nothing here makes a window or a renderer.
#include "AnzeigeBackend.h"

namespace kx::sim::backend {

const char* deviceLabel() { return "Fuzz"; }
std::string graphicsVersionLine(kx::window::Window&) { return {}; }
kx::window::Presentation presentation() { return kx::window::Presentation::Software; }
void adjustWindow(kx::window::WindowOptions&) {}
bool wipesScreen() { return false; }
bool keepsCloudStyle() { return true; }
std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window&, kx::kit::Buffer&,
                                                     std::string&) {
  return nullptr;
}
kx::sim::Display& display(kx::sim::Display& kit) { return kit; }
void prepareDrawing() {}
void renderScene() {}

}  // namespace kx::sim::backend
