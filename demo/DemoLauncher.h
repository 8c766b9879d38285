#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// The launcher's files: MENU.INI, the scenario list, the menu pictures and the help texts.
bool writeDemoLauncher(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
