#pragma once
// Drawing routines over the graphics kit: 2D shapes and texts in the active virtual buffer, and
// 3D lines, dotted lines, instrument needles, panel quads and texture-font texts through the
// kit's 3D renderer (kx::kit::renderer3D(); nothing is drawn while none is set).
//
// View points are (depth, right, down) as Transformationen gives them; the kit receives
// (right, -down, depth). Colours are red, green, blue 0..255.
#include <cstdint>
#include <string_view>

#include "Kit3D.h"
#include "Variablen.h"
#include "Zeichenroutinen2D.h"

// The panel font texture (256 x 256, from Datenpfade.Fontbild) and the texture of the cockpit's
// second sheet, which the panel unit defines.
extern kx::kit::TextureHandle Schrifttextur, Zweitblatttextur;
void SetzeZeichenroutinenZurueck();

// ---- 2D, screen pixels of the active buffer --------------------------------------------------
// ZeichneText, ZeichneText2, ZeichneKreis, ZeichneKreisGefuellt, ZeichneRechteck, ZeichneRahmen,
// ZeichneLinie and ZeichneRichtungspfeil come from Zeichenroutinen2D.
// Angles in whole degrees; the kit receives tenths.
void ZeichneBogen(int32_t x, int32_t y, int32_t radius, int32_t anfang, int32_t ende, int32_t rot,
                  int32_t gruen, int32_t blau);
// Glider marker; heading in radians clockwise from up.
void ZeichneFlugzeugsymbol(int32_t x, int32_t y, float kurs, int32_t rot, int32_t gruen, int32_t blau);
// The airfields on the map page: at each airfield's Bahnpunkt1 in the window of the task map, a
// yellow disc in a black ring.
void ZeichneFlugplaetzeAufKarte();

// ---- 3D ------------------------------------------------------------------------------------
// View point (depth, right, down) as kit point (right, up, depth).
inline kx::kit::Point3 kitPunkt(const Punkt3D& p) { return {p.y, -p.z, p.x}; }
// Line between two view points, cut at depth 1 when one of them lies behind the eye.
void ZeichneSichtlinie3D(int32_t rot, int32_t gruen, int32_t blau, const Punkt3D& p1, const Punkt3D& p2);
// Line between two world points (cockpit or outside view by Cockpitansicht), render state 12.
void ZeichneWeltlinie3D(int32_t rot, int32_t gruen, int32_t blau, const Punkt3D& w1, const Punkt3D& w2);
// `anzahl` dots from w1 towards w2 as circles sized by their distance; colour packed as
// red bits 0..7, green 8..15, blue 16..23.
void ZeichnePunktlinie3D(int32_t anzahl, int32_t farbe, const Punkt3D& w1, const Punkt3D& w2);
// Instrument needle, shape 1..6; angle in radians (0 up, clockwise); lengths and offsets in mm.
void ZeichneZeiger(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge,
                   float basis, float halbeBreite, float versatzQuer, float versatzTief);
// Textured panel rectangle from Zweitblatttextur; panel point of the reference pixel in metres
// (depth, sideways, down).
void ZeichneTexturflaeche(int32_t bezugX, int32_t bezugY, int32_t quadX, int32_t quadY, float breite,
                          float hoehe, float tiefe, float quer, float tief);
// Texture-font text: style code, panel position (depth, centre sideways, baseline down; m),
// total width and letter height (m), colour 0..255 (the sheet's white glyphs in that colour).
void ZeichneText3D(int32_t stil, std::string_view text, float tiefe, float mitte, float grundlinie,
                   float breite, float hoehe, int32_t rot = 255, int32_t gruen = 255, int32_t blau = 255);

// Loads the panel font sheet into Schrifttextur (main window; LadeSchrifttextur2 for the cockpit
// window's context). A missing or unreadable sheet leaves Schrifttextur without a texture.
void LadeSchrifttextur();
void LadeSchrifttextur2();
// Shows the background picture (Hintergrundpuffer) in the page at start-up: with Animationen = 1
// opened from the middle by 8 columns to each side per presented step, else presented at once.
void BlendeHintergrundEin();

// ---- Pure parts, for the routines above and their tests ---------------------------------------
// The cut of ZeichneSichtlinie3D: false when nothing is drawn.
bool cutViewLine(Punkt3D& p1, Punkt3D& p2);
// Dot radius in pixels for a distance in whole metres.
int32_t dotRadius(int32_t entfernung);
// Hub circle radius of needle shape 5 for a screen width.
int32_t hubRadius(int32_t bildbreite);
// Glyph cell of a character in the font sheet: texel corners (left, top) and (right, bottom);
// false for a blank or a character outside the glyph set.
bool glyphCell(int32_t stil, unsigned char zeichen, int32_t& links, int32_t& oben, int32_t& rechts,
                  int32_t& unten);
// Position 1..92 of a code page 1252 character in the glyph set, 0 when not in it.
int32_t glyphNumber(unsigned char zeichen);
// The panel points (y sideways, z down; m) of a filled needle shape 2, 3, 4 or 6 about centre
// (cy, cz); returns the point count (0 for other shapes).
int32_t needleOutline(int32_t form, float winkel, float laenge, float basis, float halbeBreite, float cy,
                     float cz, float* y, float* z);
