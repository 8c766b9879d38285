#pragma once
// Ground textures of the demo landscape: the LR and HR tile indexes with their satellite
// pictures, the hi-res patches at the airfields with patchinfo.txt, and the two cloud pictures.
//
// The pictures are painted from the land-class map (DemoLandClasses.h) with the runways over it and
// shaded by the terrain's slopes. A faint frame and the tile's name in each picture make seams
// easy to see.
#include <filesystem>
#include <string>

#include "Buffer.h"

namespace kx::demo {

// LR: 2 x 2 pictures of 1024 x 1024 over the whole landscape (128 cells a tile).
inline constexpr int kLowResTiles = 2;
inline constexpr int kLowResCellsPerTile = 128;
// HR: 8 x 8 pictures of 512 x 512 (32 cells a tile).
inline constexpr int kHiResTiles = 8;
inline constexpr int kHiResCellsPerTile = 32;

// Writes the tile indexes, LRSat/, HRSat/, patchinfo.txt and HiRespatches/ of the landscape and
// the cloud pictures in Daten/Allgemeines/ below `root`.
bool writeDemoGroundTextures(const std::filesystem::path& root, std::string& error);

// The landscape cells that carry a hi-res patch (column, row).
struct PatchCell {
  int column, row;
};
inline constexpr PatchCell kDemoPatchCells[] = {
    {97, 112}, {98, 112}, {99, 112},  // along the runway of Waldwiese, side by side
    {161, 146}, {159, 148},           // Eulenheide, each alone
};

}  // namespace kx::demo
