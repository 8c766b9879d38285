#pragma once
// The OpenGL build's sky and sun pictures, its sun of three blended flare layers, and the
// distances of OpenGL's linear fog, which takes the place of the haze the kit builds paint into
// the ground.
#include <cstdint>
#include <vector>

#include "Buffer.h"

extern float Sonnenrichtung[2];        // east and south components of the unit vector to the sun
extern uint32_t Sonnentexturen[4];     // flare textures 1..3 (0 unused)
extern uint32_t HorizonttexturGL, HimmeltexturGL;  // the sky dome's two pictures

// Computes Sonnenrichtung and draws the flares when the sun lies more than 100 000 m in front.
void ZeichneSonneGL(float zeit);
void LadeHimmelTexturenGL();
void LadeSonnenTexturGL();
// Mode 1: fog start and end from Dunstweite (Sichtweite[0]) and Sichtwinkel (Bildwinkel).
void SetzeNebelGL(int32_t modus);
// Start values of this unit's state (no texture names).
void SetzeGLHimmelZurueck();

// ---- Pure parts -----------------------------------------------------------------------------------

// Sonnenrichtung for a time of day (s).
void SonnenrichtungFuer(float zeit, float& ost, float& sued);
// Fog start and end (m).
void NebelweitenGL(float dunstweite, float sichtwinkel, float& start, float& ende);
// A sky picture as RGB texels, texel row 0 the picture's top row (the kit's bottom-up blue-green-red
// read-back with its rows reversed and red and blue exchanged).
std::vector<uint8_t> HimmeltexelGL(const kx::kit::Buffer& bild);
// A flare picture as RGBA texels in a fixed colour, alpha from the first byte (blue) of each pixel
// as the kit reads it back: bottom row first, not flipped.
std::vector<uint8_t> FlaretexelGL(const kx::kit::Buffer& bild, uint8_t rot, uint8_t gruen, uint8_t blau);
