#pragma once
// The OpenGL build's frame: the render routine BereiteBildVorGL with its fixed order, the
// presentation of finished frames, the pages the graphics kit still draws (they reach the window
// through the screen buffer memory), the read-back of frames, the fade at the end of a run, the
// loading message and the logo.
//
// Bildpufferspeicher is the screen buffer's pixel memory as the OpenGL build keeps it: Bildbreite
// x Bildhoehe pixels of three bytes blue, green, red, bottom row first, no padding. Handed to
// OpenGL as GL_RGB it shows red and blue exchanged, which is why a kit page gets the exchange pass
// before it is shown.
#include <cstdint>
#include <functional>
#include <vector>

#include "Buffer.h"

extern std::vector<uint8_t> Bildpufferspeicher;
// The logo's texture name (held by the photo unit, Win_Verwaltung_Foto.h); 9999 until loaded.
extern uint32_t Logotextur;

// The scene's drawing steps in the order BereiteBildVorGL runs them. The units that draw the scene
// fill their steps in; an empty step (a test that draws only part of the scene) is skipped.
struct SzenenteileGL {
  std::function<void()> ZeichneHimmelGL, ZeichneSonneGL, ZeichneGrobgelaende;
  std::function<void()> ZeichneWolkenGL;
  std::function<void()> ZeichneNahgelaende, ZeichneLandehilfeGL;
  std::function<void()> ZeichneStartlinieGL, ZeichneZiellinieGL, ZeichneThermikhilfe, ZeichneWindenseilGL,
      ZeichneSchlepperStaubGL, BewegeUndZeichneObjekte;
  std::function<void()> ZeichneFlugspur, ZeichneBallastspur, ZeichneCockpitModell;
  std::function<void()> ZeichneInstrumentenbrettGL, ZeichneInstrumente, ZeichneCockpitHilfslinienGL,
      ZeichneCockpitAnzeigenGL, ZeichneCockpitTeileGL;
  std::function<void()> ZeichneStatustexteGL, ErneuereMeldungenGL;
  std::function<void()> ZeichneFlugzeugStaubGL, ZeichneEigenesFlugzeug;
  std::function<void()> ZeichneNavigationsanzeige;
};
extern SzenenteileGL Szenenteile;

// Draws one frame into the back buffer(s).
void BereiteBildVorGL();

// The idle handler's presentation: from frame 3 on (Bildzaehler > 2) the main window's buffers
// are swapped, in two-window mode the cockpit window's too.
void ZeigeFertigesBildGL();

// Draws Bildpufferspeicher into the back buffer (memory row 0 at the bottom).
void ZeichneBildpufferGL();
// Reads what the main window shows into Bildpufferspeicher as GL_RGB, from the back buffer: a
// kit page shown in both buffers is read as it is, a 3D frame shown last is drawn there again
// first (the front buffer reads back empty on many drivers).
void LiesBildpufferGL();
// Reads the current frame (the read buffer) as GL_BGR into Bildpufferspeicher, the kit's own
// order: what the kit then saves or scales sees the frame as if the kit had drawn it.
void LiesFensterbildGL();
// Fades the window to black in 20 steps of 80 ms: the frame shown last is captured once and
// drawn again under a black veil of alpha i / 20 at every step; the fade ends on black.
void BlendeAusGL();

// A kit page in the screen buffer memory and back (kit order: blue, green, red, bottom row first).
void SeiteInBildpufferspeicher(const kx::kit::Buffer& page);
void BildpufferspeicherInSeite(kx::kit::Buffer& page);
// The red-blue exchange pass over the rectangle (0, 0) .. (width - 1, height - 1) of a kit page.
void TauscheRotBlau(kx::kit::Buffer& page, int32_t width, int32_t height);
// Shows a kit page in the main window: exchange pass, ZeichneBildpufferGL, swap. With `both`,
// the page is drawn once more after the swap, so that both buffers hold it (the pause page). The
// exchange pass runs over a copy: the page itself keeps its colours, so showing it again (the
// slide show ZeigeDiaschau shows the same page every 100 ms) does not turn them back.
void ZeigeSeiteGL(const kx::kit::Buffer& page, bool both);

// The map page that the kit drew into Bildschirmpuffer (its colours handed over exchanged): in
// the orientation flight the goal marked at its place on the map, then the page drawn into the
// back buffer through the screen buffer memory.
void ZeichneKartenseiteGL();

// The pause page that the kit drew into Bildschirmpuffer, shown in both buffers of the window.
void ZeigePausenbildGL();
// Reads the frame (the whole window, as GL_BGR) into the screen buffer Bildschirmpuffer, so that
// the kit routine that follows (photos, screenshots, the shrunk first picture) sees it as if the
// kit had drawn it.
void LiesBildInBildschirmpufferGL();


// The loading message TxtLadeLandschaft: centred 50 pixels below the top edge, size 16, yellow,
// over whatever the back buffer holds; then the swap.
void ZeigeLademeldungGL();

// Loads the 128 x 128 logo picture (Datenpfade.Logo) into Logotextur: pure black transparent,
// every other pixel alpha 135; the picture's top row is the texture's first row.
void LadeLogoGL();
// Draws the logo upright in the top-right corner, 10 pixels from the right and 20 from the top.
// Leaves the depth test off.
void ZeichneLogoGL();
// One video frame: the frame read from OpenGL (GL_BGR, bottom row first) into Bildpufferspeicher
// and handed to the recording (NimmVideobild) from there. A recording stopped at its limit
// (VideospeicherVoll) is left switched on.
void NimmVideobildAufGL();

// Start values of this unit's state.
void SetzeGLBildZurueck();
