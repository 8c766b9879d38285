#pragma once
// Unit Cockpit, the panel: the instrument panel as a textured surface fixed in the glider, its
// needle instruments (airspeed, altimeter, three variometers, averager, clock, compass), the
// compass strip, lamps, readouts, the water ballast bar, the yaw string and the guide arrows, and
// the running averages the variometers show. What exists and where it sits comes from the cockpit
// definition (Cockpitdaten, AC.h); lengths on the panel are millimetres from Panelursprung.
//
// The kit builds draw through the kit's 3D renderer; the OpenGL build keeps its own textures and
// draws the same records with its own routines.
#include <cstdint>
#include <string>
#include <string_view>

#include "AC.h"
#include "Kit3D.h"
#include "Variablen.h"

// ---- State ------------------------------------------------------------------------------------------

// The panel picture (512 x 512, kit buffer handle, -1 while none) and its four 256 x 256 quarters
// as kit textures, [column][row] from the top left.
extern int32_t Instrumentenbrettpuffer;
extern kx::kit::TextureHandle Instrumentenbretttexturen[2][2];
// The panel quad: 3 x 3 points in the body frame (m), row by row from the top left.
extern Punkt3D Panelpunkte[9];

// Running averages (m/s); see BerechneVariomittelwerte.
extern float Mittelsteigen;              // climb over 600 frames, clamped to -5..5 (switch 8)

// Flags of the option keys that the panel reads (start values from the flight initialisation).
extern uint8_t CockpitHilfslinien;       // guide arrows drawn (Ctrl+A), 1 at the start
extern int32_t UhrSimulationszeit;       // 1: the clock shows the simulated time of day
extern uint8_t DruckEinstellen;          // altimeter-setting mode: the pressure window flashes

// ---- Routines ---------------------------------------------------------------------------------------

// Start-up (and the cockpit window's creation): the instrument sheet into Instrumentenbildpuffer,
// then the build's textures from it.
void LadeInstrumententextur();
// Start-up, after the cockpit definition: the panel picture, the build's textures from it, and
// the panel quad's placement (one-window: from Panelursprung and the panel width; two-window:
// 512 mm wide, one metre in front of the eye).
void LadeInstrumentenbrett();
// The kit builds' textures: Zweitblatttextur from the sheet's block at (0, 224) .. (255, 479), the
// four panel quarters from the panel picture; pure black is transparent.
void ErzeugeZweitblatttextur();
void ErzeugeInstrumentenbretttexturen();

namespace kx::sim::backend {
// The build's cockpit textures from Instrumentenbildpuffer and Instrumentenbrettpuffer (the kit
// builds: ErzeugeZweitblatttextur, ErzeugeInstrumentenbretttexturen; KitBackend.h).
void createInstrumentSheetTexture();
void createPanelTextures();
// What ZeichneInstrumente draws with: needles, panel texts, the compass strip and the yaw string
// (the kit builds: ZeichneZeiger, ZeichneText3D, ZeichneInstrumentbild, ZeichneFaden).
void drawNeedle(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge, float basis,
                float halbeBreite, float versatzQuer, float versatzTief);
void drawPanelText(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie, float breite,
                   float hoehe, int32_t rot, int32_t gruen, int32_t blau);
void drawCompassStrip();
void drawYawString();
}  // namespace kx::sim::backend

// Every frame in the cockpit view, in this order.
void ZeichneInstrumentenbrett();
void ZeichneInstrumente();
void ZeichneCockpitHilfslinien();   // one-window mode only
void ZeichneCockpitAnzeigen();
// The kit builds' compass strip and yaw string inside ZeichneInstrumente.
void ZeichneInstrumentbild();
void ZeichneFaden();

// Every frame from the sub-step: the 600-, 50- and 70-frame averages.
void BerechneVariomittelwerte();

// Start values: no pictures or textures, empty averages, the option flags' start values.
void SetzeInstrumenteZurueck();

// ---- Pure parts: value-to-angle rules ------------------------------------------------------------
// Angles in radians (0 up, clockwise). `zitter` is the needle's jitter draw r - 2, r uniform in
// [0, 1) while the flight runs; 0 gives the needle without jitter.

// Unit factors by an instrument's unit code (1 metric, 2 and 3 the instrument's others).
float speedUnitFactor(int32_t einheit);    // km/h, knots, mph: 1, 0.5396, 0.6214
float climbUnitFactor(int32_t einheit);    // m/s, ft/min / 100, knots: 1, 3.281, 1.94256
float thirdVarioUnitFactor(int32_t einheit);  // 1, 3.2816668, 1.94256

float airspeedAngle(const InstrumentTyp& i, float fahrt, float turbulenz, float kopfversatz,
                    float zitter1, float zitter2);
// Altimeter value: m, or ft for unit 2.
float altimeterValue(int32_t einheit, float hoehenmesserversatz, float flugzeugZ);
// One turn per `proTurn` (1000 for the long needle, 10000 for the short one).
float altimeterAngle(float wert, float nullwinkel, float proTurn, float turbulenz, float zitter);
// Main variometer: `kommando` for the speed-to-fly command (no quadratic term).
float varioAngle(const InstrumentTyp& i, float wert, bool kommando, float zitter);
float thirdVarioAngle(const InstrumentTyp& i, float wert, bool sollfahrtmodus, float zitter);
float secondVarioAngle(const InstrumentTyp& i, float wert);
float averagerAngle(const InstrumentTyp& i, float wert);
// Clock hands for a time of day in seconds.
struct Uhrzeiger {
  float Stunde = 0, Minute = 0, Sekunde = 0;
};
Uhrzeiger clockAngles(double sekunden);
float compassAngle(float kompasskurs, float schiebewinkel, float zitter);
// Centre column of the compass strip in the instrument sheet; u = 1 without jitter.
int32_t compassStripColumn(int32_t referenzX, float kompasskurs, float schiebewinkel, float u);
// Hanging yaw-string shape 0..5 below 6.4 m/s.
int32_t yawStringShape(float fahrt);
// MacCready readout: one decimal in speed-to-fly mode, else "X.X".
std::string macCreadyText(uint8_t sollfahrtmodus, float macCready, float einheitenfaktor);
// The panel's sheet cells that move or switch with the flight state (trim indicator, undercarriage
// lamp, rpm indicator, engine switch), each where its switch is on, placed at their current
// position in mm from Panelursprung; every build draws them with its own `texturelement`.
void ZeichneBewegteCockpitelemente(void (*texturelement)(const TexturelementTyp& t, float querMm, float tiefMm));
// Upper edge of the water ballast bar (it empties from the top).
float ballastBarTop(float oben, float unten, float wasserballast, float maxWasserballast);
// Total-energy value of one frame (m/s) from the flight state.
float energievarioWert();
