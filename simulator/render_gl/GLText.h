#pragma once
// 2D drawing and texture-font text of the OpenGL build: rectangles and frames in window pixels,
// the font sheet as a texture, flat, panel and world-standing text, and the instrument needles.
//
// 2D coordinates are window pixels with the origin at the lower-left corner; colours are 0..1
// unless a routine says otherwise. Texts are code page 1252 bytes.
//
// The font sheet (Datenpfade.Fontbild, 256 x 256) holds the 92 glyphs of `Schriftzeichen` in rows
// of 19, once per font band. Glyph k lies in sheet row r = k div 19, column c = k mod 19; its cell
// spans texel columns c * cell width .. (c + 1) * cell width and texel rows origin + (r - 1) *
// row height .. origin + r * row height, counted from the top. Pure black texels are transparent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Variablen.h"

// Font textures of the main window's and the cockpit window's context.
extern uint32_t Schrifttextur1, Schrifttextur2;

// The glyph set: a..z, A..Z, 1..9, 0, then 30 signs (code page 1252).
inline constexpr int32_t kSchriftzeichenAnzahl = 92;
extern const unsigned char Schriftzeichen[kSchriftzeichenAnzahl];

// Filled rectangle between two corners; blended when alpha is not 1.
void FuelleRechteck2DGL(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float red, float green, float blue,
                        float alpha);
// Rectangle outline as one line loop at the current line width; the two frame widths have no effect.
void ZeichneRahmen2DGL(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rahmenX, int32_t rahmenY, float red,
                       float green, float blue, float alpha);

// Load the font sheet into Schrifttextur1 (main context current) or Schrifttextur2 (cockpit
// context current). A missing sheet gives a fully transparent font and a warning on stderr.
void LadeSchrifttexturGL();
void LadeSchrifttextur2GL();

// Flat text; (x, y) is the anchor on the text's bottom edge; alignment -1 left, 0 centred, 1 right.
void ZeichneTextGL(int32_t x, int32_t y, int32_t size, int32_t alignment, float red, float green, float blue,
                   std::string_view text);
// Text on the cockpit panel: depth, centre y, centre z, total width and height in metres, body frame.
void ZeichneText3DGL(int32_t style, std::string_view text, float depth, float centreY, float centreZ, float width,
                     float height, float red, float green, float blue);
// Text standing in the world at (x, y, z) (landscape frame), turned to face the eye.
void ZeichneText3DGedrehtGL(int32_t style, std::string_view text, float x, float y, float z, float charWidth,
                            float height, float red, float green, float blue);

// An instrument needle: shape 1..6, centre (mm from the panel origin: sideways, down), inner
// length, length, width (mm), colour 0..255, angle (rad, 0 up, clockwise as the pilot sees it).
void ZeichneZeigerGL(int32_t shape, float centreY, float centreZ, float innerLength, float length, float width,
                     float red, float green, float blue, float angle);

// ---- Pure parts -------------------------------------------------------------------------------

// Index 0..91 of a character in Schriftzeichen; -1 when it is not in the set (the space included).
int32_t SchriftzeichenIndex(unsigned char c);

// One font band of the sheet and the height of a flat text's quads (pixels).
struct SchriftbandGL {
  int32_t ursprung = 0, zeilenhoehe = 0, zellbreite = 0, quadhoehe = 0;
};
SchriftbandGL SchriftbandTextGL(int32_t size);
SchriftbandGL Schriftband3DGL(int32_t style);  // quadhoehe 0

// Texture coordinates of a glyph cell: s of its left and right edges, t of its upper and lower rows.
struct GlyphenzelleGL {
  float sLinks = 0, sRechts = 0, tOben = 0, tUnten = 0;
};
GlyphenzelleGL GlyphenzelleFuer(const SchriftbandGL& band, int32_t index);

// The pen's start x of a flat text.
int32_t TextanfangGL(int32_t x, int32_t alignment, int32_t length, int32_t size);

// The quads of a flat text: window pixels of the lower-left and upper-right corners and the cell.
struct TextquadGL {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GlyphenzelleGL zelle;
};
std::vector<TextquadGL> TextquadsGL(int32_t x, int32_t y, int32_t size, int32_t alignment, std::string_view text);

// The quads of a 3D text: corners top-left, top-right, bottom-right, bottom-left (body frame for
// panel text, landscape frame for world text) and the cell.
struct Textquad3DGL {
  Punkt3D ecken[4];
  GlyphenzelleGL zelle;
};
std::vector<Textquad3DGL> Text3DQuadsGL(int32_t style, std::string_view text, float depth, float centreY,
                                        float centreZ, float width, float height);
// `winkel`: the bearing from the eye to the anchor in radians.
std::vector<Textquad3DGL> Text3DGedrehtQuadsGL(int32_t style, std::string_view text, float x, float y, float z,
                                               float charWidth, float height, float winkel);

// The points of a needle in the glider's body frame (x = the panel origin's x).
enum class ZeigerartGL { Nichts, Linie, Polygon, LinieUndPunkt };
struct ZeigerGeometrieGL {
  ZeigerartGL art = ZeigerartGL::Nichts;
  int32_t anzahl = 0;  // points of the line (2) or polygon (3..5)
  Punkt3D punkte[5];
  Punkt3D punkt;       // the dot of shape 5
};
ZeigerGeometrieGL ZeigerGeometrie(int32_t shape, const Punkt3D& panelOrigin, float centreY, float centreZ,
                                  float innerLength, float length, float width, float angle);
// Dot size of needle shape 5 in pixels for a window width.
int32_t ZeigerpunktGroesse(int32_t bildbreite);

// Start values of this unit's state.
void SetzeGLTextZurueck();
