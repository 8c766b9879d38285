#pragma once
// Display set-up, fonts, pictures and page presentation. Everything is drawn into kit buffers;
// the finished page (`Bildschirmpuffer`) is shown once per frame. What differs between the builds
// comes from the back-end library the program links (AnzeigeBackend.h).
#include <cstdint>
#include <string>

#include "Window.h"

// The 3D device label shown on the loading screen.
extern std::string Geraetename;
// The graphics interface's version line of the loading screen; empty where the build has none.
extern std::string Grafikversion;
// Font handles of the kit (-1 when a font could not be loaded).
extern int32_t ff9x11, ff12, arial8, arial10, arial12, arial14, arial16, arial18, arial20, digi13,
    digi20;

// The ratio of the kit's 3D viewport that gives the view rectangle `Sichtfenster` the vertical
// field of view `Bildwinkel` (degrees), the same view as the OpenGL build's perspective:
//   focal length (pixels) = ratio x width / 2 = (height / 2) / tan(Bildwinkel / 2).
// Without a view angle (no cockpit file read) 1, i.e. 90 degrees across.
float Sichtmassstab();
// Hands the kit's 3D renderer (if any) the view rectangle with Sichtmassstab().
void SetzeSichtfenster3D();

// Opens the main window (full screen, or at (0, 0) in two-window mode), allocates the page and
// the background buffer, creates the build's 3D renderer and installs the page presentation as
// the display of the frame loop. Throws StartupError when the window cannot be opened.
void RichteBildschirmEin();
// Loads the eleven kit fonts into their handles; a font that cannot be loaded is reported.
void LadeSchriften();
// Allocates the message window's buffer with the size the cockpit definition gives.
void LegeAnzeigepufferAn();
// Picture loaders: the file (Windows path) drawn into the target buffer from its top-left corner.
// A missing or broken picture leaves the buffer as it was and is reported once; the kit's
// status is returned.
int32_t LadeBMPBild(int32_t puffer, const std::string& datei);
int32_t LadePCXBild(int32_t puffer, const std::string& datei);
// Shows a finished page.
void ZeigeBild(int32_t puffer);
// The end-of-run curtain: grey stripes from both sides, one presented step per 8 pixels of width.
void WischeBildschirm();
// Frees the build's drawing (its contexts and texture names), textures, fonts, buffers, the
// renderer and the window (the end of the run, or a failed start-up); safe to call at any time.
void GebeAnzeigeFrei();
// The main window (nullptr before the set-up and after GebeAnzeigeFrei).
kx::window::Window* Hauptfenster();
