#pragma once
// The demo landscape's generated scenery: the land-class map (one pixel per landscape cell, from
// the same land classes as the thermal map and the ground textures), the list of generated models
// and the class table, and the models only the generated scenery uses (forest cells with their
// edge and corner pieces, village blocks).
//
// Classes: forest is an edge class whose list holds the full cell (0), four corners (1..4), a lone
// clump (5) and four edges (6 south, 7 north, 8 west, 9 east half wooded); villages take a block
// of houses or the factory; fields and meadows get an occasional lone tree (filler class). One
// forest cell is marked pure red and stays empty.
#include <cstdint>
#include <filesystem>
#include <string>

#include "DemoLandClasses.h"

namespace kx::demo {

// The map colours (RGB565 values) of the classes.
inline constexpr int32_t kForestColour16 = 1024;    // (0, 128, 0)
inline constexpr int32_t kVillageColour16 = 33808;  // (128, 128, 128)
// Model indexes in AutoGenObjekte.txt.
inline constexpr int kForestFullModel = 0;
inline constexpr int kForestEdgeModels[4] = {6, 7, 8, 9};  // south, north, west, east
inline constexpr int kVillageModels[3] = {10, 11, 12};     // two village blocks, the factory

// The colour of a land class in AutoGenKarte.PCX.
uint32_t autogenMapColour(LandClass c);
// The map cell (column, row) marked pure red.
void demoRedCell(int& column, int& row);
// The text of AutoGenObjekte.txt and AutoGenDefinition.txt (CR LF lines).
std::string demoAutogenObjectsText();
std::string demoAutogenDefinitionText();

// Writes the three files into the landscape folder and the forest and village models into
// Daten/Objekte below `root` (their textures come with the other object models).
bool writeDemoAutogen(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
