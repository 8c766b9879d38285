#pragma once
// The cockpit window of two-window mode in the kit builds: a borderless window of the main
// window's size to its right, titled like the OpenGL build's, showing a page of its own through
// OpenGL. The panel, its instruments and readouts are drawn onto that page every frame by a 3D
// renderer of the window's own, which holds its own copies of the panel's textures; the main
// window shows the view ahead without them. (The OpenGL build opens and draws its own cockpit
// window, see render_gl.)
#include <cstdint>

#include "Window.h"

// The cockpit window's title.
inline constexpr const char* kCockpitfensterTitel = "Kestrix Cockpit";

// Vertical field of view in degrees of the cockpit window's panel view for a two-window setting:
// with 1 the panel (512 mm at 1 m) fills the window's height.
double CockpitfensterSichtwinkel(int32_t zweiFensterEinstellung);

// Two-window mode's set-up after the main window's start-up: opens the window at (Bildbreite, 0)
// with Bildbreite x Bildhoehe, makes its page and renderer, loads the instrument sheet, the panel,
// the cockpit parts and the panel font into that renderer and runs the warm-up again. Does
// nothing outside two-window mode and in a build that draws its cockpit window itself. Throws
// StartupError when the window or its renderer cannot be made.
void CockpitfensterFormCreate();

// Runs `teil` (the panel's drawing) onto the cockpit window's page with its renderer, with
// `Bildschirmpuffer` standing for that page meanwhile; without an open cockpit window `teil`
// draws where the scene is drawn.
void ZeichneImCockpitfenster(void (*teil)());

// Shows the cockpit window's last drawn page (with the main window's frame).
void ZeigeCockpitfenster();

// Closes the cockpit window with its renderer and page; safe to call at any time.
void GebeCockpitfensterFrei();

// The cockpit window (nullptr when none is open).
kx::window::Window* Cockpitfenster();
