#pragma once
// What differs between the three simulator builds. Each program links exactly one back-end
// library that defines these functions (Kestrix_Soft, Kestrix_D3D, Kestrix_GL); nothing else in
// the simulator asks which build it is.
#include <memory>
#include <string>

#include "Buffer.h"
#include "Kit3D.h"
#include "SimulatorServices.h"
#include "Window.h"

namespace kx::sim::backend {

// The 3D device label of the loading screen (`Geraetename`).
const char* deviceLabel();
// The graphics-interface version line under it (empty: no line).
std::string graphicsVersionLine(kx::window::Window& window);
// How the main window shows the page.
kx::window::Presentation presentation();
// The build's last word on the main window's options (the kit builds take them as they are).
void adjustWindow(kx::window::WindowOptions& options);
// True for the build whose run ends with the wipe of the screen.
bool wipesScreen();
// True for the build that draws both cloud styles and so keeps the settings' `Wolkengrafik`;
// the others draw only the realistic clouds (0).
bool keepsCloudStyle();
// The kit's 3D renderer of the build, drawing into `page` (software) or into the window's OpenGL
// context; nullptr when it cannot be made (`error` says why). A build that does not draw through
// the kit's 3D returns nullptr and leaves `error` empty.
std::unique_ptr<kx::kit::Renderer3D> createRenderer(kx::window::Window& window, kx::kit::Buffer& page,
                                                     std::string& error);
// The page presentation of the frame loop: the kit builds use the kit's own (`kit`).
kx::sim::Display& display(kx::sim::Display& kit);
// Start-up, after the flight set-up: what the build's drawing needs before the first picture (the
// kit builds load the panel font texture). Throws StartupError when it cannot.
void prepareDrawing();
// The render routine: draws one frame of the 3D view.
void renderScene();
// Reads the finished 3D frame into `Bildschirmpuffer` before a picture of it is saved (photos,
// screenshots); the kit builds draw it there already.
void readFrameIntoPage();
// The logo of the frame step: loaded once, drawn every frame while `LogoAnzeigen` = 1.
void loadLogo();
void drawLogo();
// One video frame of the frame step while `VideoaufnahmeLaeuft` = 1.
void captureVideoFrame();

}  // namespace kx::sim::backend
