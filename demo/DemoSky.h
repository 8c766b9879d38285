#pragma once
// The sky and sun pictures: horizont.PCX and himmel_hell.PCX (256 x 256) in the landscape folder,
// Sonne.PCX (128 x 128, a disc on black) and Flare1..3.PCX in Daten/Allgemeines/.
#include <filesystem>
#include <string>

#include "Buffer.h"

namespace kx::demo {

// The horizon band: its rows run from the upper ring of the sky dome (row 0, light blue) down to
// below the horizon (row 255, the lower ring, hazy white); every column alike.
kx::kit::Buffer horizonPicture();
// The dome's cap: light blue from a radius of 92 outwards, deeper blue towards (127, 127).
kx::kit::Buffer skyCapPicture();
// The sun: a pale yellow disc of radius 14 about (63.5, 63.5) on black.
kx::kit::Buffer sunPicture();
// The OpenGL build's three flare layers, grey on black (the grey is their alpha): 1 the sun's
// disc with a soft edge, 2 a faint halo ring, 3 a wide glow.
kx::kit::Buffer flarePicture(int layer);

bool writeDemoSky(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
