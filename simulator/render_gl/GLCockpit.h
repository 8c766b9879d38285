#pragma once
// The OpenGL build's cockpit: the panel, the compass strip and yaw string of the instrument pass,
// lamps and readouts, guide lines, status texts and data band, the photo viewfinder, the message
// window and the navigation page, and the textures they draw from.
//
// Panel geometry is in the glider's body frame (x forward, y right, z down; m) and goes through
// CockpitpunktZuSicht; a view point (f, r, d) reaches OpenGL as (r, -d, -f). The kit pages
// (message window, navigation page) reach the window as pixel rectangles in their true colours.
#include <cstdint>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Variablen.h"

// The panel picture's four 256 x 256 quarters, [column][row] from the top left.
extern uint32_t InstrumentenbretttexturenGL[2][2];

// The instrument sheet (rows 224..479 of Instrumentenbildpuffer) as the RGBA texture
// Instrumententextur; pure black is transparent.
void LadeInstrumententexturGL();
// The panel picture (Instrumentenbrettpuffer) cut into InstrumentenbretttexturenGL.
void LadeInstrumentenbretttexturenGL();

// The cockpit view's steps, in the order of the frame.
void ZeichneInstrumentenbrettGL();
void ZeichneInstrumentbildGL();  // compass strip, from ZeichneInstrumente
void ZeichneFadenGL();           // yaw string, from ZeichneInstrumente
void ZeichneCockpitHilfslinienGL();
void ZeichneCockpitAnzeigenGL();
// Every view: leaves the depth function at GL_LEQUAL.
void ZeichneStatustexteGL();
// Outline 50 pixels inside the window and the date and time line; closes the navigation page.
void ZeichneFotoRahmenGL();
// The message window at (Bildbreite - 360, Bildhoehe - 30 - its height) while a message is live.
// Leaves an orthographic projection.
void ErneuereMeldungenGL();
// The navigation page 8 pixels from the left and 25 from the top while it is shown. Leaves an
// orthographic projection.
void ZeichneNavigationsanzeigeGL();

// Hands the cockpit's steps to the frame (Szenenteile).
void RichteCockpitGLEin();

// ---- Pure parts -------------------------------------------------------------------------------

// Column step k, text size m and band offset n of the status texts by screen width (the nearest
// listed width for another one).
struct StatustextMasseGL {
  int32_t k = 0, m = 0, n = 0;
};
StatustextMasseGL StatustextMasse(int32_t bildbreite);

// x of the data band's labels, values (right-aligned) and units for a column step k.
struct DatenleisteGL {
  int32_t fahrtLabel, varioLabel, hoeheLabel, kursLabel;
  int32_t fahrtWert, varioWert, hoeheWert, kursWert;
  int32_t fahrtEinheit, steigenEinheit, hoeheEinheit, gradEinheit;
};
DatenleisteGL DatenleistePositionen(int32_t k);
// Text size of the data band: the status text size m, but no wider than lets a label of seven
// letters and a value of five share the 8 k between the speed label and its value's end (every
// letter of the texture font is as wide as the size).
int32_t DatenleisteSchriftGL(const StatustextMasseGL& g);
// Rows from the top row down to the data band's letters: the band offset n, or more where the
// letters of its text size are taller, so that they stay below the screen's top row.
int32_t DatenleisteAbstandGL(const StatustextMasseGL& g);
// Rows of the viewed aircraft's band for text size m, from the bottom: the values' and the name's
// lowest row and the band's top, at least 38; the name above the values, both whole in the band.
struct FremdleisteGL {
  int32_t werte = 0, name = 0, oben = 0;
};
FremdleisteGL FremdleisteZeilen(int32_t m);

// The items of the status texts drawn in the present state, in their order.
enum class StatusteilGL {
  Fotosucher,
  Objektname,
  Datenleiste,
  Fremdleiste,
  Framerate,
  Zeitraffer,
  BeendenDurchEsc,
  PositionEingefroren,
  Autopilot,
  Landeurteil,
  StartHinweis,
  BremsklappenWarnung,
  VideoBeendet,
  VideoR,
  FreieKameraS,
};
std::vector<StatusteilGL> SichtbareStatusteileGL();

// The hanging yaw string's shapes: four points each, m from the anchor.
extern const float Fadenformen[6][4][3];
// Hanging shape 0..5 at an airspeed of at most 5.5 m/s.
int32_t FadenformGL(float fahrt);
// The yaw string's points in the body frame; consecutive points form its lines (3 hanging, 2
// streaming).
struct FadenGL {
  int32_t anzahl = 0;
  Punkt3D punkte[4];
};
FadenGL FadenGeometrieGL(const Punkt3D& anker, float fahrt, float schiebewinkel, float amplitude);

// The compass strip's flutter factor: 1 while the flight has not started, else (zufall - 2) *
// 0.01 + 1 for a draw in [0, 1).
float KompassFlatterfaktorGL(uint8_t simulationLaeuft, double zufall);
// The strip's texture coordinates (divisor 255; sheet rows count from row 224 of the picture).
struct KompassbandGL {
  float s0 = 0, s1 = 0, t0 = 0, t1 = 0;
};
KompassbandGL KompassbandKoordinatenGL(int32_t texturX, int32_t texturY, float breite, float hoehe, float massstab,
                                        float kompasskurs, float schiebewinkel, float faktor);

// The ballast bar in the body frame (top-left, top-right, bottom-right, bottom-left); false when
// it is not drawn (no water).
bool BallastbalkenGL(const Punkt3D& ursprung, const int32_t ecken[4], float wasserballast, float maxWasserballast,
                     Punkt3D (&quad)[4]);

// The sheet texels of the instrument texture and of a panel quarter: RGBA, alpha 0 for pure black.
std::vector<uint8_t> BlattTexelGL(const kx::kit::Buffer& bild, int32_t left, int32_t top);

// Start values of this unit's state.
void SetzeGLCockpitZurueck();
