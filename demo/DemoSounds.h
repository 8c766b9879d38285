#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// Writes the simulator's 27 sounds into `folder` (Daten/Sound): 16-bit mono PCM at 22050 Hz with
// the canonical 44-byte header, synthesised; the looping ones join seamlessly end to start.
bool writeDemoSounds(const std::filesystem::path& folder, std::string& error);

}  // namespace kx::demo
