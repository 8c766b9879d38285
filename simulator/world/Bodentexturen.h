#pragma once
// Ground textures: the low- and high-resolution satellite picture tiles, the 2 x 2 blocks of them
// held around the eye point, their cutting into 256 x 256 textures, and the hi-res ground patches.
//
// Low resolution (LR): a block of 2 x 2 pictures of 1024 x 1024 makes a 2048 x 2048 working array,
// cut into a store of 9 x 9 textures whose origins are 248 pixels apart; only a 5 x 5 window of the
// store owns texture handles. High resolution (HR): 2 x 2 pictures of 512 x 512 make a
// 1024 x 1024 array cut into 5 x 5 textures 240 pixels apart. The last texture of a row or column
// holds only the picture's remaining 64 pixels (2048 - 8 x 248, 1024 - 4 x 240).
//
// Pixel arrays hold kit pixels (0x00RRGGBB), rows from the north, each row from the west.
// Tile and block bounds are metres of the local frame (x east, y south).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Flugbereich.h"
#include "Kit3D.h"

// One picture tile of a tile index.
struct KachelTyp {
  std::string Name;         // picture file name, at most 35 characters
  float xWest = 0, xOst = 0;    // m
  float yNord = 0, ySued = 0;   // m
  float MitteX = 0, MitteY = 0; // centre, m
  float Abstand = 0;            // distance of the centre from the eye point, m
};

inline constexpr int kLRKachelnMax = kx::landscape::kLRKachelnMax;  // columns and rows of the LR tile table
inline constexpr int kHRKachelnMax = 50;    // columns and rows of the HR tile table
inline constexpr int kLRBildgroesse = kx::landscape::kLRBildgroesse;  // pixels of an LR picture side
inline constexpr int kHRBildgroesse = 512;   // pixels of an HR picture side
inline constexpr int kLRBlockseite = 2048;   // pixels of the LR working array side
inline constexpr int kHRBlockseite = 1024;   // pixels of the HR working array side
inline constexpr int kLRSchritt = 248;       // pixels between LR texture origins
inline constexpr int kHRSchritt = 240;       // pixels between HR texture origins
inline constexpr int kLRSpeicherseite = 9;   // LR store: 9 x 9 textures
inline constexpr int kHRTexturseite = 5;     // HR: 5 x 5 textures
inline constexpr int kFensterseite = 5;      // LR window: 5 x 5 textures with handles
inline constexpr int kTexturseite = 256;     // texels of a ground texture side
inline constexpr int kRestpixel = 64;        // pixels of the last texture of a row or column
inline constexpr float kHRNachladeRand = 3500.0f;  // m from the HR block edge that reloads

inline constexpr int kPatchesMax = 1000;
inline constexpr int kPatchslots = 100;
inline constexpr int kPatchseite = 128;              // texels of a patch side
inline constexpr float kPatchEntladeweite = 8000.0f;  // m: loaded patches beyond are unloaded

// A loaded picture block: x0 west edge, x1 east edge, y0 north edge, y1 south edge (m).
struct BlockTyp {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  float Breite = 0, Hoehe = 0;  // x1 - x0, y1 - y0
  bool operator==(const BlockTyp&) const = default;
};

// The LR textures that own handles: first and last store column and row (last = first + 4).
struct FensterTyp {
  int32_t ErsteSpalte = 0, LetzteSpalte = 4, ErsteZeile = 0, LetzteZeile = 4;
};

// One hi-res patch of patchinfo.txt.
struct patchtexinfo {
  int32_t Kennung = 0;            // first number of the line, not used
  int32_t Pixelbreite = 0;        // picture width as recorded (pixels)
  int32_t Pixelhoehe = 0;         // picture height as recorded (pixels)
  float Breitengrad = 0;          // latitude of the reference point, deg
  float Laengengrad = 0;          // longitude of the reference point, deg
  float Wert = 0;                 // the real of the line, not used
  float X = 0, Y = 0;             // reference point, m
  uint8_t Geladen = 0;            // its texture is loaded
  int32_t Slot = -1;              // texture slot, -1 none
  uint8_t Verblasst = 0;          // OpenGL build: the texture fades towards a neighbour
  uint8_t Unbrauchbar = 0;        // its picture could not be read: drawn with the satellite textures
  std::string Name;               // picture file name in HiRespatches
};

// A patch texture slot: the patch using it (-1 free), its 128 x 128 pixels and its kit texture.
struct PatchslotTyp {
  int32_t Patch = -1;
  std::vector<kx::kit::Pixel> Texel;
  kx::kit::TextureHandle Textur = kx::kit::kNoTexture;
};

// ---- Tile indexes and blocks ------------------------------------------------------------------

extern KachelTyp LRKacheln[kLRKachelnMax][kLRKachelnMax];  // [column west..east][row north..south]
extern int32_t LRKachelSpalten, LRKachelZeilen, LRBildpixel;  // counts and picture size of the index
extern KachelTyp HRKacheln[kHRKachelnMax][kHRKachelnMax];
extern int32_t HRKachelSpalten, HRKachelZeilen, HRBildpixel;
extern int32_t LRKachelSpalte, LRKachelZeile;  // north-west tile of the loaded LR block
extern int32_t HRKachelSpalte, HRKachelZeile;  // north-west tile of the loaded HR block
// The HR block whose textures are loaded (-1 before the first load); set by both builds' loaders.
extern int32_t GeladeneHRSpalte, GeladeneHRZeile;
extern BlockTyp LRBlock;  // bounds of the LR block
extern BlockTyp HRBlock;  // bounds of the HR block, x1 and y1 1 m inside its east and south edges
extern FensterTyp LRFenster;

// ---- Kit textures (Kestrix_Soft, Kestrix_D3D) ------------------------------------------------

// LR working array (2048 x 2048) and its untouched copy for the haze.
extern std::vector<kx::kit::Pixel> LRArbeitsfeld, LRArbeitsfeldKopie;
// The 9 x 9 LR store textures of 256 x 256, [column][row]; row 0 is the north row of texels.
extern std::vector<kx::kit::Pixel> LRSpeichertexturen[kLRSpeicherseite][kLRSpeicherseite];
// Handles of the LR window: [i][j] shows store texture [ErsteSpalte + i][ErsteZeile + j].
extern kx::kit::TextureHandle LRTexturHandles[kFensterseite][kFensterseite];
// HR working array (1024 x 1024) and the handles of its 5 x 5 textures [column][row].
extern std::vector<kx::kit::Pixel> HRArbeitsfeld;
extern kx::kit::TextureHandle HRTexturHandles[kHRTexturseite][kHRTexturseite];
// The close-up texture of the terrain drawing.
extern kx::kit::TextureHandle Nahtextur;

// ---- Patches ----------------------------------------------------------------------------------

extern patchtexinfo Patches[kPatchesMax];
extern int32_t AnzahlPatches;
extern PatchslotTyp PatchTexturSlots[kPatchslots];
extern int32_t FreiePatchslots;   // slots that may still be taken
extern int32_t GeladenePatches;   // patches holding a slot
extern int32_t PatchkarteSpalten, PatchkarteZeilen;  // landscape cells covered by Patchkarte
extern std::vector<int32_t> Patchkarte;  // [column * PatchkarteZeilen + row], -1 none
extern int32_t EntladeCursorPatches;     // the patch EntladeFernePatches looks at next, 0..999

// ---- Routines ---------------------------------------------------------------------------------

// Reads the LR index (Datenpfade.LRKachelindex) and sets Landschaftsgrenzen, Flugbereich and
// Nahbereichsrand from its tiles. False with `fehler` ("file:line: what") when the file is missing
// or damaged, or holds more than 30 x 30 or fewer than 2 x 2 tiles or pictures not 1024 pixels wide.
bool LeseLRKachelindex(kx::files::Lesefehler& fehler);
bool LeseLRKachelindex(const std::string& datei, kx::files::Lesefehler& fehler);
bool LeseLRKachelindex(std::string& fehler);
bool LeseLRKachelindex(const std::string& datei, std::string& fehler);
// The HR index (Datenpfade.HRKachelindex); at most 50 x 50 tiles of 512 pixels.
bool LeseHRKachelindex(kx::files::Lesefehler& fehler);
bool LeseHRKachelindex(const std::string& datei, kx::files::Lesefehler& fehler);
bool LeseHRKachelindex(std::string& fehler);
bool LeseHRKachelindex(const std::string& datei, std::string& fehler);

// Chooses the 2 x 2 block around (AugeX, AugeY), sets its column, row and bounds, and computes the
// near grid's texture coordinates in it.
void WaehleLRKachel();
void WaehleHRKachel();

// Tile column or row of a coordinate in the loaded block, and its pixel inside that texture.
int32_t LRKachelNrX(float x);
int32_t LRKachelNrY(float y);
float LRTexturPixelX(float x);
float LRTexturPixelY(float y);
int32_t HRKachelNrX(float x);
int32_t HRKachelNrY(float y);
float HRTexturPixelX(float x);
float HRTexturPixelY(float y);

// Kit builds: defines the 25 LR window handles, the 25 HR handles and the close-up texture.
void ErzeugeTexturHandles();
// Loads the LR block (c, r) into the working array and its copy, then SchneideLRTexturen.
void LadeLRTexturen(int32_t c, int32_t r);
// Cuts the working array into the store, then WaehleLRTexturfenster.
void SchneideLRTexturen();
// Cuts LR store texture (column, row) from the working array.
void SchneideLRTextur(int32_t spalte, int32_t zeile);
// Re-defines the 25 window handles around the eye point.
void WaehleLRTexturfenster();
// Loads the HR block (c, r) and defines its 25 textures anew.
void LadeHRTexturen(int32_t c, int32_t r);
// Every sub-step while HRTexturenAn: near an edge of the HR block the block is chosen again, the
// near grid's HR texture coordinates follow when its bounds changed, and it is loaded when it is
// not the loaded one.
void PruefeHRNachladen();

// Reads Datenpfade.Patchinfo; false with `fehler` when it is missing or damaged.
bool LesePatchInfo(kx::files::Lesefehler& fehler);
bool LesePatchInfo(const std::string& datei, kx::files::Lesefehler& fehler);
bool LesePatchInfo(std::string& fehler);
bool LesePatchInfo(const std::string& datei, std::string& fehler);
// Fills Patchkarte from Landschaftsgrenzen and empties the slots.
void OrdnePatchesZu();
// The patch of a landscape cell, -1 for none and for cells outside the landscape.
int32_t PatchAnZelle(int32_t spalte, int32_t zeile);
// Kit builds: loads patch p into the first free slot (stays unloaded when none is free).
void LadePatch(int32_t p);
// Frees the texture and slot of patch p (through the build's texture release).
void EntladePatch(int32_t p);
// Looks at one patch per call; a loaded one farther than 8000 m from the eye is unloaded.
void EntladeFernePatches();
// The slot taken for a new patch: the first free one, or -1 (then FreiePatchslots becomes 0).
// Counts it off; the last slot also sets FreiePatchslots to 0.
int32_t BelegePatchslot(int32_t p);

// ---- Pieces shared by both texture builds -------------------------------------------------------

// Loads the 2 x 2 pictures of a block (column c, row r of the LR or HR table) into `block`
// (2P x 2P, rows from the north). A picture that is missing, unreadable or not P x P leaves its
// quarter in one neutral colour; its name is logged once per run.
void LadeBildblock(bool hochaufloesend, int32_t c, int32_t r, std::vector<kx::kit::Pixel>& block);
// The neutral colour of a quarter whose picture failed.
inline constexpr kx::kit::Pixel kNeutralfarbe = 0x7A8060;
// Cuts one 256 x 256 texture out of a square block of side `seite`: the area whose top-left corner
// is (links, oben). A texture at the east or south end takes the remaining 64-pixel strip and
// stretches it to 256 (each pixel four times).
void SchneideTextur(const kx::kit::Pixel* block, int seite, int links, int oben, bool letzteSpalte,
                    bool letzteZeile, kx::kit::Pixel* textur);
// The block choice of WaehleLRKachel and WaehleHRKachel alone (no texture coordinates).
void WaehleLRBlock();
void WaehleHRBlock();
// First store column (row) of the LR window for a tile number: at most 4, at least 0.
int32_t LRFensterAnfang(int32_t kachelNr);
// Sets LRFenster's columns and rows for the tiles `rand` m west and north of the eye point.
void WaehleLRFensterlage(float rand);

// Logs a picture that could not be used ("path: reason"), once per path and run.
void MeldeBild(const std::string& pfad, const std::string& grund);
// The common start of both builds' patch loaders: draws the picture of patch p into `puffer` (its
// top-left 128 x 128 over the buffer's fill) and takes a slot for it, whose number it returns.
// -1 when p is out of range, loaded or unusable; when no slot is free (FreiePatchslots becomes 0);
// or when the picture cannot be read (the patch becomes unusable, its path is logged).
int32_t LesePatchbild(int32_t p, kx::kit::Buffer& puffer);

// Start values of this unit (tables empty, no textures).
void SetzeBodentexturenZurueck();

// ---- What the builds do differently (the installed back-end's, AnzeigeBackend.h) ---------------
namespace kx::sim::backend {

// The build's texture handles before the first block load.
void createGroundTextureHandles();
// Loads the LR and HR block (column, row) into the build's textures.
void loadLowResTextures(int32_t c, int32_t r);
void loadHiResTextures(int32_t c, int32_t r);
// Moves the LR window of textures to the eye point.
void chooseLowResWindow();
// Loads the texture of patch p of landscape cell (c, r); the terrain drawing asks for a patch only
// while FreiePatchslots > 0.
void loadPatchTexture(int32_t p, int32_t c, int32_t r);
// Releases the texture of a patch slot.
void releasePatchTexture(int32_t slot);
// Texture coordinates of the near grid (the kit builds in texels of a 256 texture, the OpenGL
// build in 0..1).
float lowResTexCoordX(float x);
float lowResTexCoordY(float y);
float hiResTexCoordX(float x);
float hiResTexCoordY(float y);
// The cloud textures of the build: the kit builds' puff textures, the OpenGL build's texture from
// the cloud picture.
void createCloudTextures();
// The sky pictures and the sun's picture(s) of the build, loaded at start-up.
void loadSkyTextures();
void loadSunTexture();
// The sun drawn once at start-up, so that the sun's direction is known before the clouds'.
void drawSunAtStart(double tageszeit);
// After the cloud list was prepared anew: the OpenGL build's cloud shadows follow it.
void cloudListPrepared();
// After the far grid's colours were computed: the OpenGL build takes them per far point.
void farGridColoursChanged();
// The loading message of an in-flight LR block change.
void showLoadingMessage();

}  // namespace kx::sim::backend
