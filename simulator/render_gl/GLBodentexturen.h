#pragma once
// Ground textures of the OpenGL build: the satellite blocks, the LR window, the hi-res patches
// and the cloud picture as OpenGL textures, and the texture coordinates (0..1) inside a tile.
//
// The world unit (Bodentexturen.h) chooses the blocks and keeps the tile tables, the LR window
// (LRFenster) and the patch slots; this unit cuts the pictures into RGB and RGBA tile images
// (first texel row at the north or top) and owns the texture names. A tile at the east or south
// end of a block holds its 64 picture pixels in its first texels, not stretched.
#include <cstdint>
#include <vector>

inline constexpr int kRGBTexturBytes = 256 * 256 * 3;  // 196608

extern uint32_t HRTexturen[5][5];     // HR block textures [tile column][tile row]
extern uint32_t LRTexturen[9][9];     // LR window textures, [0..4][0..4] used
extern uint32_t Patchtexturen[100];   // one per patch slot
extern uint32_t Wolkentextur;         // the cloud texture, 128 x 128 RGBA
extern std::vector<uint8_t> HRBlockbild;  // 1024 x 1024 RGB, rows from the north
extern std::vector<uint8_t> LRBlockbild;  // 2048 x 2048 RGB, rows from the north
// The 81 cut LR tile images of 256 x 256 RGB [tile column][tile row].
extern std::vector<uint8_t> LRTexturspeicher[9][9];

// (Re)loads the HR or LR block whose north-west tile is (column, row).
void LadeHRTexturenGL(int32_t spalte, int32_t zeile);
void LadeLRTexturenGL(int32_t spalte, int32_t zeile);
// Cuts LRBlockbild into the 81 tile images, then WaehleLRTexturfensterGL.
void SchneideLRTexturenGL();
// Chooses the 5 x 5 window around the eye point (AugeX - Sichtweite - 500) and uploads it.
void WaehleLRTexturfensterGL();
// Textures are made when they are loaded: nothing to prepare.
void ErzeugeTexturHandlesGL();
// Builds Wolkentextur from wolke128.pcx (Wolkengrafik 0) or wolke128rund.pcx (1) in Allgemeines.
void ErzeugeWolkenTexturenGL();
// Loads the texture of patch p lying in landscape cell (c, r) into the first free slot.
void LadePatchTexturGL(int32_t p, int32_t c, int32_t r);
// Deletes the texture of a patch slot (the release of EntladeFernePatches).
void GebePatchtexturFreiGL(int32_t slot);
// Texture coordinate (0..1) of a world coordinate inside its tile of the loaded block.
float HRTexturPixelXGL(float x);
float HRTexturPixelYGL(float y);
float LRTexturPixelXGL(float x);
float LRTexturPixelYGL(float y);

// ---- Pure parts -------------------------------------------------------------------------------

// Copies the `breite` x `hoehe` area with its top-left corner at (links, oben) of a square RGB
// block of side `seite` into the first texels of a 256 x 256 RGB tile; the texels beyond repeat
// the area's last column and row.
void SchneideKachelGL(const uint8_t* block, int seite, int links, int oben, int breite, int hoehe, uint8_t* kachel);
// Alpha of a cloud texel from its picture colour: Wolkengrafik 0 soft (1.5 x red), 1 hard (230).
uint8_t WolkenalphaGL(int rot, int gruen, int blau, int32_t wolkengrafik);
// Fades the 16 texel columns or rows of a 128 x 128 RGBA patch image towards each side whose
// neighbour has no patch.
void BlendePatchraenderGL(uint8_t* rgba, bool west, bool ost, bool nord, bool sued);
// Texture coordinate from a block pixel position: round (or trunc with GrafikkartenModus 1),
// minus the tile's origin, over 256; at least 0.002 with GrafikkartenModus 1.
float TexturkoordinateGL(double pixel, int32_t kachelNr, int schritt);

// Start values (names forgotten, images freed); call with no context current only at the end.
void SetzeGLBodentexturenZurueck();
