/*
 * Maps the Windows-style paths of the data files onto the disk. resolve() walks a path component
 * by component from a base, and matchComponent() finds each component's on-disk spelling
 * case-insensitively, keeping hits in a cache keyed by folder and lower-cased name.
 * installationRoot() picks the tree that relative paths start from: first the per-process
 * override, then the environment variable, then the executable's location. The cache is
 * process-wide; clearPathCache() empties it.
 */
#include "Paths.h"

#include <cstdlib>
#include <map>
#include <system_error>
#include <unistd.h>

namespace kx::files {
namespace fs = std::filesystem;

namespace {

fs::path g_rootOverride;
std::map<std::pair<std::string, std::string>, std::string> g_matchCache;  // (dir, lower name) -> name

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only ASCII letters are lowered, so names that differ in the case of accented letters do not
    // match.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

fs::path executablePath() {
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running program; an error gives an empty path.
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

// The on-disk spelling of `name` inside `dir`, or `name` itself when there is no match.
std::string matchComponent(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // An exact spelling that exists wins without touching the cache or listing the folder.
  if (fs::exists(dir / name, ec)) return name;
  const auto key = std::make_pair(dir.string(), lower(name));
  if (auto it = g_matchCache.find(key); it != g_matchCache.end()) {
    // A cached spelling is used only while it still exists. A stale one is dropped and the folder
    // is listed again.
    if (fs::exists(dir / it->second, ec)) return it->second;
    g_matchCache.erase(it);
  }
  fs::directory_iterator iter(dir, ec);
  // An unreadable or missing folder keeps the name as written, so later components are appended
  // unmatched.
  if (ec) return name;
  // The first entry whose lower-cased name matches is taken. When a name exists in several
  // spellings, the result is whichever one the listing gives first.
  for (const auto& entry : iter) {
    const std::string candidate = entry.path().filename().string();
    if (lower(candidate) == key.second) {
      g_matchCache[key] = candidate;
      return candidate;
    }
  }
  return name;
}

}  // namespace

fs::path installationRoot() {
  if (!g_rootOverride.empty()) return g_rootOverride;
  if (const char* env = std::getenv(kRootVariable); env && *env) return fs::path(env);
  const fs::path exe = executablePath();
  // Without the link, the current folder is taken as the EXE folder.
  if (exe.empty()) return fs::current_path().parent_path();
  // The program lies in <root>/EXE, so the root is two levels up from the executable's path.
  return exe.parent_path().parent_path();
}

void setInstallationRoot(const fs::path& root) { g_rootOverride = root; }

fs::path exeFolder() { return resolve("EXE", installationRoot()); }

fs::path resolve(std::string_view windowsPath) { return resolve(windowsPath, exeFolder()); }

fs::path resolve(std::string_view windowsPath, const fs::path& base) {
  std::string path(windowsPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  fs::path current = (!path.empty() && path.front() == '/') ? fs::path("/") : base;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    // Empty parts come from doubled or trailing separators and are skipped, like ".". For example,
    // "..\Daten\KSXInfo.txt" from /r/EXE climbs to /r, then appends the on-disk spellings of Daten
    // and KSXInfo.txt.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the file system root, ".." stays where it is.
      current = current.has_relative_path() ? current.parent_path() : current;
      continue;
    }
    current /= matchComponent(current, part);
  }
  return current;
}

std::string basePathWindows() {
  std::string s = installationRoot().string();
  // Example: "/opt/k" becomes "\opt\k\".
  if (s.empty() || s.back() != '/') s += '/';
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return s;
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

void clearPathCache() { g_matchCache.clear(); }

}  // namespace kx::files
