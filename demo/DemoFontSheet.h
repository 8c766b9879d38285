#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// Writes the panel font sheet Daten/Allgemeines/Fonts/Font6_12_9.PCX (256 x 256, 24 bits): the
// 92 glyphs in three sizes (6 x 8, 12 x 16 and 8 x 15 cells, 19 to a row) in white on black, the
// colour the panel texture leaves transparent. Deterministic. Returns false and sets `error` when
// a face is missing or the file cannot be written.
bool writeDemoFontSheet(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
