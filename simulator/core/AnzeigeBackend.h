#pragma once
// What differs between the three simulator builds. Each program links exactly one back-end
// library that defines these functions (Kestrix_Soft, Kestrix_D3D, Kestrix_GL); nothing else in
// the simulator asks which build it is.
#include <memory>

#include "Buffer.h"
#include "Kit3D.h"
#include "Window.h"

namespace kx::sim::backend {

// The 3D device label of the loading screen (`Geraetename`).
const char* deviceLabel();
// How the main window shows the page.
kx::window::Presentation presentation();
// True for the build whose run ends with the wipe of the screen.
bool wipesScreen();
// True for the build that draws both cloud styles and so keeps the settings' `Wolkengrafik`;
// the others draw only the realistic clouds (0).
bool keepsCloudStyle();
// The kit's 3D renderer of the build, drawing into `page` (software) or into the window's OpenGL
// context; nullptr when it cannot be made (`error` says why).
std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer& page,
                                                     std::string& error);

}  // namespace kx::sim::backend
