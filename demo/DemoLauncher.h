#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// The launcher's files: MENU.INI, the scenario list, the menu pictures, the help texts and the
// aircraft catalogue entry of the demo glider type.
bool writeDemoLauncher(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
