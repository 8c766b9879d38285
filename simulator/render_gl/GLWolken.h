#pragma once
// The OpenGL build's cumulus clouds and their shadows: the puffs of the visible-thermal list
// (SichtbareThermiken with Wolkendaten, Aufwind_Wolken.h) as view-facing quads of the one cloud
// texture, tinted per cloud and shade class, and the clouds' shadows as world quads on the ground
// that the terrain loop draws by their near-grid keys.
//
// Names of the cloud list here: puff set 1 is a cloud's base layer (Basis), set 2 its cap layer
// (Kuppe); the cloud time T is the thermal's Steigzeit, the life factor L its Lebensfaktor, the
// cloud flag its Sichtbar.
#include <cstdint>
#include <vector>

#include "Aufwind_Wolken.h"
#include "Variablen.h"

struct WolkenschattenTyp {
  uint8_t Gueltig = 0;
  float Abstand = 0;  // of the shifted reference puff from the eye, m
  // Near-grid cells the shadow touches, widened by 2 on each side (from Gitterweltpunkte[0][0]).
  int32_t ErsteSpalte = 0, LetzteSpalte = 0, ErsteZeile = 0, LetzteZeile = 0;
};

extern float Wolkenfarben[4][4];  // RGBA of the shade classes 0..3 of the cloud being drawn
extern WolkenschattenTyp Wolkenschatten[kWolkendatenMax];
extern Punkt3D Wolkenschattenquads[kWolkendatenMax][kPuffsMax][4];
extern uint8_t WolkenschattenAn;        // 1 from the start of a flight
extern float Wolkenschattenfarbe[4];    // 50 / 255 each

// Start of a flight: shadows on, their colour.
void SetzeWolkenschattenGL();
// Start values of this unit's state: shadows off until SetzeWolkenschattenGL, none computed.
void SetzeGLWolkenZurueck();
void ZeichneWolkenGL();
void ZeichneWolkeGL(int32_t i);
void ZeichneWolkenpuffs1GL(int32_t i);
void ZeichneWolkenpuffs2GL(int32_t i);
void BereiteWolkenVorGL();
void ZeichneWolkenschattenGL(int32_t i);

// ---- Pure parts -----------------------------------------------------------------------------------

// Colours and alpha of a cloud's four shade classes: distance d (m), cloud range, eye z, cloud
// base, the thermal's age, T and L, Wolkengrafik. False when the cloud is not drawn (beyond the
// range, or not older than T).
bool WolkenfarbenGL(float d, float reichweite, float augeZ, float wolkenbasis, float alter, float T, float L,
                    int32_t grafik, float farben[4][4]);
// Alpha factor w of a shadow (before the 0.3): distance, Dunstweite, age, T, L and the eye's
// height over the ground (negative above).
float WolkenschattenalphaGL(float abstand, float dunstweite, float alter, float T, float L, float augeRelativZ);
// One puff to draw: its index, and whether the colour of its class is set before it.
struct PuffschrittGL {
  int32_t Puff = 0;
  bool Farbe = false;
  int32_t Klasse = 0;
  bool operator==(const PuffschrittGL&) const = default;
};
// The puffs of one set in drawing order: the order list from its far end, puffs not deeper than
// `mindest` or without size skipped; the colour is set for the first drawn puff and whenever the
// class changes.
std::vector<PuffschrittGL> PufffolgeGL(int32_t n, const int32_t* ordnung, const float* tiefen, const int32_t* groessen,
                                       const int32_t* klassen, float mindest);
// True when the base layer (set 1) is drawn before the cap layer: the eye more than 500 m above
// the cloud's reference height.
inline bool BasisZuerstGL(float referenzZ, float augeZ) { return referenzZ - 500.0f > augeZ; }
// Minimum depths of the two puff sets (m).
inline constexpr float kPuffTiefe1 = 30.0f;
inline constexpr float kPuffTiefe2 = 10.0f;
