#pragma once
// Sky, sun and ground haze: the textured sky dome around the eye point, the sun far away in the
// direction of the time of day (and the shadow direction it gives), and the distance haze baked
// into the low-resolution ground pixels a few rows per sub-step around a point ahead of the glider.
#include <cstdint>
#include <vector>

#include "Buffer.h"
#include "Kit3D.h"

struct FarbeTyp {
  uint8_t Rot = 0, Gruen = 0, Blau = 0;
};

inline constexpr int kDunsttabelle = 1000;       // entries per side
inline constexpr int kDunstmitte = 499;          // the entry of the haze centre
inline constexpr float kDunstpixelX = 27.885f;   // m per LR pixel east-west
inline constexpr float kDunstpixelY = 28.987f;   // m per LR pixel north-south
inline constexpr int32_t kVollerDunst = -1;

extern kx::kit::TextureHandle Horizonttextur, Himmeltextur, Sonnentextur;
extern float Schattenrichtung[2];    // sun's horizontal direction: shadow shift per metre of height
extern FarbeTyp Dunstfarbe;          // near haze colour
extern kx::kit::Pixel DunstfarbeKit; // the same as a kit colour
extern FarbeTyp Fernfarbe;           // far haze colour
// Weights per LR pixel around the haze centre [row i][column j]: 0 none, 1..255, -1 full haze.
extern std::vector<int32_t> Dunsttabelle;
extern float DunstmitteX, DunstmitteY;         // haze centre, m
extern int32_t DunstmitteSpalte, DunstmitteZeile;  // its pixel in the LR working array
extern int32_t DunstNaechsteZeile;             // next table row to apply, 0..999
extern int32_t DunstVorlauf;                   // table rows per sub-step beyond the first
extern int32_t DunstCursorSpalte, DunstCursorZeile;  // the store texture cut again next

// Start-up: Dunstfarbe (and its kit colour) and Fernfarbe.
void SetzeHimmelsfarben();
void LadeHimmelTexturen();
void LadeSonnenTextur();
// Every frame, first or, where the renderer keeps coverage, after the terrain into what it left
// uncovered (depth range 5000..2000000 m).
void ZeichneHimmel();
// Draws the sun for a time of day (s) and sets Schattenrichtung.
void ZeichneSonne(double tageszeit);
// Only the shadow direction of ZeichneSonne, for a frame that draws the sun later.
void SetzeSchattenrichtung(double tageszeit);
void BerechneDunstTabelle();
// A whole application around a new haze centre, then all LR textures cut again.
void WendeDunstAn();
// Every sub-step: a few more table rows, one texture cut again every third frame.
void AktualisiereDunst();

void SetzeHimmelZurueck();

// ---- Pure parts -----------------------------------------------------------------------------------

// Sun angle a (rad): 0 at noon, -60 degrees at 06:00, +60 at 18:00.
float Sonnenwinkel(double tageszeit);
// The sun point for the eye at (x, y).
void Sonnenpunkt(double tageszeit, float augeX, float augeY, float& x, float& y, float& z);
// Table weight at distance b (m) with the two haze distances.
int32_t Dunstgewicht(float b, float nah, float fern);
// The kit's blend: weight / 255 of the haze colour over the pixel.
kx::kit::Pixel Dunstmischung(kx::kit::Pixel pixel, kx::kit::Pixel dunst, int32_t gewicht);
// Applies table row r to a square working array (side `seite`) and its untouched copy around
// pixel (cx, cy): `klemmen` clamps positions to the array, else pixels outside are skipped.
void WendeDunstzeileAn(const std::vector<int32_t>& tabelle, int32_t r, int32_t cx, int32_t cy, kx::kit::Pixel* feld,
                       const kx::kit::Pixel* kopie, int seite, kx::kit::Pixel dunst, bool klemmen);
// Rows to apply per sub-step for an airspeed and frame rate.
int32_t DunstVorlaufFuer(float fahrt, float framerate);
