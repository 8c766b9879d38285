#pragma once
// The OpenGL build's rendering context, its start-up render state, the texture factory and the
// two perspective projections.
//
// Coordinates (every OpenGL routine of the build keeps to them): the modelview matrix stays the
// identity for the whole run and the projection matrix is current. 3D points are transformed in
// software into the view frame (depth forward, lateral right, vertical down; m) and a view point
// (f, r, d) is handed to OpenGL as the vertex (r, -d, -f): the camera looks along -z with +y up.
// 2D drawing uses an orthographic projection in window pixels, origin at the lower-left corner.
//
// Resting state between drawing routines: texturing, blending, alpha test and fog off; depth test
// and depth writes on; back faces culled, clockwise front faces; flat shading; texture
// environment GL_REPLACE; projection matrix current. A routine that switches one of these (or
// point or line smoothing) sets it back before it returns; line width, point size, the
// perspective hint, the shade model and the bound texture are not restored.
#include <cstdint>
#include <memory>
#include <string>

#include "Window.h"

// The main window and the cockpit window of two-window mode, each with its rendering context (an
// SDL window carries its context: HauptfensterRC and CockpitfensterRC live inside); null when not
// open. The display set-up may hand over a main window it opened with OpenGL presentation.
extern kx::window::Window* HauptfensterDC;
extern kx::window::Window* CockpitfensterDC;

// Fog colour handed to OpenGL: DunstfarbeGL and alpha 1.0.
extern float Nebelfarbe[4];
// Haze colour, red, green, blue 0..1; must be set before InitialisiereOpenGL.
extern float DunstfarbeGL[3];

// The haze colour of the OpenGL build's flight start (225, 235, 235) / 255.
void SetzeDunstfarbeGL();

// The pixel format of the OpenGL windows, asked of SDL for the next window to open (starts SDL
// video when needed): double buffered RGBA of 8 bits per channel, no stencil. A display set-up
// that opens the main window itself calls this first.
bool WaehlePixelformatGL(std::string& error);

// Opens the main window (Bildbreite x Bildhoehe) with its rendering context when HauptfensterDC
// is not set yet, makes the context current and sets the start-up render state. The pixel format: double
// buffered RGBA of 8 bits per channel, a depth buffer of 32 bits (else 24, else 16), no stencil.
// False with `error` set when the window or the context cannot be made or OpenGL is older than
// 1.2 (GL_BGR); the caller shows the message and ends the program.
bool InitialisiereOpenGL(std::string& error);

// Two-window mode: opens the cockpit window with a context that shares texture names with the
// main context, gives it the same start-up render state and makes the main context current again.
bool InitialisiereCockpitOpenGL(std::string& error);

// Makes a window's context current (through the call table, so tests see it).
void MacheHauptfensterAktuell();
void MacheCockpitfensterAktuell();

// Releases the contexts and closes the windows this unit opened (the cockpit window first); a
// handed-over main window is only forgotten.
void BeendeOpenGL();

// The start-up render state on the current context (also used for the cockpit window).
void SetzeStartzustandGL();

// Creates one 2D texture from `pixels` (width x height, 8 bits per channel, rows in memory
// order) and returns its name in `texture`; it stays bound. `internalFormat` and `format` are
// GL_RGB or GL_RGBA; `mipmaps` = 1 asks for a mipmap chain (built when MipmapsAn = 1), `filter` = 1
// allows linear filtering (when Texturfilterung = 1).
void ErzeugeTexturGL(int32_t width, int32_t height, uint8_t mipmaps, uint8_t filter, int32_t internalFormat,
                     int32_t format, const void* pixels, uint32_t& texture);

// The perspective of the main view: fovy Sichtwinkel (degrees), aspect Seitenverhaeltnis.
void SetzeProjektionGL(float zNear, float zFar);
// The perspective of the cockpit window: 0.05 .. 10 m, aspect Bildbreite / Bildhoehe.
void SetzeNahprojektionGL();

// ---- Pure parts -------------------------------------------------------------------------------

// Minification and magnification filters of ErzeugeTexturGL.
struct TexturfilterGL {
  int32_t minification, magnification;
};
TexturfilterGL WaehleTexturfilterGL(uint8_t mipmaps, uint8_t filter, uint8_t texturfilterung);
// The wrap mode of S and T (R always clamps) for a GrafikkartenModus.
int32_t TexturwiederholungGL(int32_t grafikkartenModus);
// The cockpit window's field of view in degrees for a ZweiFensterEinstellung.
double NahprojektionSichtwinkel(int32_t zweiFensterEinstellung);
// "major.minor..." of GL_VERSION at least 1.2.
bool OpenGLVersionReicht(const char* version);

// Start values of this unit's state (closes the windows).
void SetzeGLKontextZurueck();
