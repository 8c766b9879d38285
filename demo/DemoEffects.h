#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// Writes the force-feedback effect file Daten/Allgemeines/KSXEffects.FFE with the seven effects
// the simulator plays: a spring, a ground-roll rumble, a short touchdown jolt and four endless
// vibrations whose strength the simulator sets. False with `error` when it cannot be written.
bool writeDemoEffects(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
