#pragma once
// Windows-style paths of the data files, resolved against the installation tree.
//
// The installation is <root>/EXE/ (the programs) and <root>/Daten/ (the data). Paths are written
// the Windows way ("..\Daten\KSXInfo.txt", mixed case); resolve() turns "\" into "/" and matches
// every component case-insensitively against what is on disk.
#include <filesystem>
#include <string>
#include <string_view>

namespace kx::files {

// Environment variable that points the programs (and tests) at another installation root.
inline constexpr const char* kRootVariable = "KESTRIX_ROOT";

// The installation root: $KESTRIX_ROOT when set, else the parent of the executable's folder.
std::filesystem::path installationRoot();
// Overrides the root for this process (tests); an empty path returns to the default.
void setInstallationRoot(const std::filesystem::path& root);
// <root>/EXE: the folder relative Windows paths start from.
std::filesystem::path exeFolder();

// Resolves a Windows-style path. Relative paths start at `base` (default: the EXE folder).
// Components that do not exist are kept as written, so the result can name a file to create.
std::filesystem::path resolve(std::string_view windowsPath);
std::filesystem::path resolve(std::string_view windowsPath, const std::filesystem::path& base);

// The installation root as the programs write it into path strings: with a trailing "\".
std::string basePathWindows();

// True when `name` (from a data or settings file) is a plain name inside its folder:
// not empty, no "/" or "\", not "." or "..", no ":" and no control characters.
bool isPlainName(std::string_view name);

// Forgets cached directory listings (after files were renamed behind the cache's back).
void clearPathCache();

}  // namespace kx::files
