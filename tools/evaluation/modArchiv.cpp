/*
 * Keeps flights in an archive folder as three files per name, and checks each name before it
 * becomes part of a path. Listing, existence checks, saving and deleting build their paths from
 * the name plus a fixed extension, so one name maps to the same three files in every call. Saving
 * reads every source before touching the archive, and rolls back earlier targets if a later write
 * fails.
 */
#include "modArchiv.h"

#include <fstream>
#include <sstream>

#include "AtomicWrite.h"
#include "Paths.h"

namespace fs = std::filesystem;

namespace kx::tallyview {

fs::path archivOrdner() { return files::resolve("..\\Archiv"); }

bool gueltigerArchivname(const std::string& name) {
  // The bytes are checked as unsigned, so any UTF-8 multibyte character fails: "Flug 1.b" passes
  // and "Flüg" does not. Refusing a leading '.' also excludes "." and "..".
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  for (unsigned char c : name) {
    const bool erlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == ' ' || c == '-' || c == '_' || c == '.';
    if (!erlaubt) return false;
  }
  return true;
}

std::vector<std::string> archivNamen(const fs::path& ordner, bool* leer) {
  std::error_code ec;
  // Failures of create_directories and of the iterator are ignored, so an unreadable folder yields
  // no names and leer true.
  fs::create_directories(ordner, ec);
  std::vector<std::string> namen;
  bool keineDatei = true;
  for (const fs::directory_entry& e : fs::directory_iterator(ordner, ec)) {
    if (!e.is_regular_file(ec)) continue;
    keineDatei = false;
    const std::string datei = e.path().filename().string();
    // An entry is named by its settings copy "name.ifo".
    if (datei.size() > 4 && datei.ends_with(".ifo")) namen.push_back(datei.substr(0, datei.size() - 4));
  }
  if (leer) *leer = keineDatei;
  return namen;
}

Flugdateien archivDateien(const fs::path& ordner, const std::string& name) {
  // The order is result, track, settings, matching the fields that archivVorhanden reads.
  return {ordner / (name + ".rst"), ordner / (name + ".trs"), ordner / (name + ".ifo")};
}

bool archivVorhanden(const fs::path& ordner, const std::string& name) {
  if (!gueltigerArchivname(name)) return false;
  const Flugdateien d = archivDateien(ordner, name);
  std::error_code ec;
  return fs::is_regular_file(d.Ergebnis, ec) && fs::is_regular_file(d.Flugweg, ec) &&
         fs::is_regular_file(d.Einstellungen, ec);
}

bool speichereImArchiv(const Flugdateien& quelle, const fs::path& ordner, const std::string& name,
                       std::string& fehler, files::WriteFault* art) {
  if (art) *art = files::WriteFault::Other;
  if (!gueltigerArchivname(name)) {
    fehler = "Ungültiger Name: " + name;
    return false;
  }
  std::error_code ec;
  fs::create_directories(ordner, ec);
  const Flugdateien ziel = archivDateien(ordner, name);
  const std::pair<fs::path, fs::path> kopien[3] = {{quelle.Einstellungen, ziel.Einstellungen},
                                                  {quelle.Ergebnis, ziel.Ergebnis},
                                                  {quelle.Flugweg, ziel.Flugweg}};
  // Read all three first, so that a missing source leaves the archive as it was.
  std::string inhalt[3];
  for (int i = 0; i < 3; ++i)
    if (!files::readFile(kopien[i].first, inhalt[i])) {
      fehler = "Datei nicht lesbar: " + kopien[i].first.string();
      return false;
    }
  // An entry saved over keeps its old files until all three new ones are written.
  std::string alt[3];
  bool hatteAlt[3];
  // hatteAlt records which targets already existed, so a rollback rewrites those and removes the
  // ones this call created.
  for (int i = 0; i < 3; ++i) hatteAlt[i] = files::readFile(kopien[i].second, alt[i]);
  for (int i = 0; i < 3; ++i) {
    std::string grund;
    if (!files::writeFileAtomic(kopien[i].second, inhalt[i], &grund, art)) {
      // Only targets 0..i-1, which were already written, are rolled back; failures of these
      // restoring writes and removals are ignored.
      for (int j = 0; j < i; ++j) {
        if (hatteAlt[j]) files::writeFileAtomic(kopien[j].second, alt[j]);
        else fs::remove(kopien[j].second, ec);
      }
      fehler = "Fehler beim Schreiben von " + kopien[i].second.string() + (grund.empty() ? "" : ":\n" + grund);
      return false;
    }
  }
  return true;
}

bool loescheAusArchiv(const fs::path& ordner, const std::string& name) {
  if (!gueltigerArchivname(name)) return false;
  bool ok = true;
  for (const char* endung : kArchivEndungen) {
    std::error_code ec;
    // remove with an error code reports no error for a missing file, so only a real removal
    // failure makes the result false.
    fs::remove(ordner / (name + endung), ec);
    if (ec) ok = false;
  }
  return ok;
}

}  // namespace kx::tallyview
