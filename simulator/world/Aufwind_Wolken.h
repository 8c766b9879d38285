#pragma once
// Cumulus clouds over the thermals: 50 random cloud shapes and the puff textures, the list of
// thermals within cloud range with the thermal the glider is in (AktuelleThermik), the puff
// geometry of each listed cloud from its thermal's age, the clouds drawn far to near through the
// kit's 3D, and the thermal aid (a dotted line through each near thermal).
//
// Shape units become metres at drawing time (times the cloud's scale). Frame as in Variablen.h.
#include <cstdint>

#include "Kit3D.h"
#include "Variablen.h"  // Punkt3D

inline constexpr int kWolkenformen = 50;
inline constexpr int kPuffsMax = 121;           // room per layer
inline constexpr int kPuffarten = 4;
inline constexpr int kWolkenschattierungen = 30;
inline constexpr int kSichtbareMax = 300;       // room of SichtbareThermiken
inline constexpr int kWolkendatenMax = 250;     // cloud records; the list is kept within them
inline constexpr int kPufftexturGroesse = 64;

struct WolkenformTyp {
  float Faktor = 1;                 // size factor f, 0.5..1.5
  float Umriss[9][2] = {};          // outline (x, y) at 40 degree steps, units
  int32_t AnzahlBasis = 0;          // NB = Round(f^2 x 40)
  int32_t AnzahlKuppe = 0;          // NK = Round(f^2 x 13.333333)
  float Basis[kPuffsMax][2] = {};   // base-layer puff positions, units
  float BasisSkala[kPuffsMax] = {}; // 1..2
  float Kuppe[kPuffsMax][2] = {};   // cap-layer puff positions, units
  float KuppenSkala[kPuffsMax] = {};
  int32_t BasisArt[kPuffsMax] = {}; // puff kinds 0..3
  int32_t KuppenArt[kPuffsMax] = {};
};

struct PuffTyp {
  Punkt3D P;            // position, m
  float Abstand = 0;    // from the eye, m
  int32_t Groesse = 0;  // half-size, m
};

struct WolkenTyp {
  float Abstand = 0;          // eye to the centre at the cloud base, m
  float X = 0, Y = 0, Z = 0;  // centre; Z the thermal's Obergrenze
  PuffTyp Basis[kPuffsMax];
  PuffTyp Kuppe[kPuffsMax];
  // Drawing order of each layer: puff indexes by ascending distance (drawn from the last).
  int32_t BasisOrdnung[kPuffsMax] = {};
  int32_t KuppenOrdnung[kPuffsMax] = {};
  uint8_t Zeichenbar = 0;     // 0 while the thermal has no cloud
};

extern WolkenformTyp Wolkenformen[kWolkenformen];
extern kx::kit::TextureHandle Wolkentexturen[kPuffarten][kWolkenschattierungen];
extern int32_t SichtbareThermiken[kSichtbareMax];
extern int32_t AnzahlSichtbare;
extern WolkenTyp Wolkendaten[kWolkendatenMax];
extern float& Wolkensichtweite;   // cloud range: Sichtweite[1], m
extern uint8_t Thermikhilfe;      // thermal aid shown

// Colour (0x00RRGGBB) of puff kind `art` at shade `schattierung`.
uint32_t Wolkenfarbe(int32_t art, int32_t schattierung);
// The 4 x 30 puff textures through the kit's 3D (nothing without a renderer): a filled circle of
// radius 31 about (31, 31) in a 64 x 64 block, transparent outside.
void ErzeugeWolkenTexturen();
void ErzeugeWolkenformen();
void BaueWolkenliste();
void AktualisiereWolkenliste();
void ErneuereSichtbarkeit();
void BereiteWolkeVor(int32_t j, int32_t voll);
void SortiereSichtbareThermiken();
void SortiereBasisPuffs(int32_t j);
void SortiereKuppenPuffs(int32_t j);
// Shade 0..29 of a cloud at `abstand` metres with the eye at AugeZ.
int32_t Wolkenschattierung(float abstand);
void ZeichneWolken();
void ZeichneWolke(int32_t j, int32_t schattierung);
void ZeichneBasisPuffs(int32_t j, int32_t schattierung);
void ZeichneKuppenPuffs(int32_t j, int32_t schattierung);

// The thermal aid's dotted lines: count, colour (components 0 or 255), upper and lower end.
using Punktlinienzeichner = void (*)(int32_t anzahl, uint8_t rot, uint8_t gruen, uint8_t blau,
                                     const Punkt3D& oben, const Punkt3D& unten);
// Draws the thermal aid when Thermikhilfe is 1; the kit's dotted line unless a build passes its own.
void ZeichneThermikhilfe(Punktlinienzeichner zeichner = nullptr);

// Start values (no shapes, empty list, no textures, aid off).
void SetzeWolkenZurueck();
