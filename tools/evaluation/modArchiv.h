#pragma once
// The archive of flights "..\Archiv\": a flight named X is the copies X.ifo (settings file),
// X.rst (result file) and X.trs (track file), byte for byte.
#include <filesystem>
#include <string>
#include <vector>

#include "AtomicWrite.h"
#include "modAuswertung.h"

namespace kx::tallyview {

inline constexpr const char* kArchivEndungen[3] = {".ifo", ".rst", ".trs"};

std::filesystem::path archivOrdner();
// 1..64 characters: letters, digits, blanks, "-", "_" and "." (not first). Names from the dialog
// become file names, so nothing else may reach the folder.
bool gueltigerArchivname(const std::string& name);
// The names of the archived flights (every "X.ifo"), in the folder's order; `leer` is set when
// the folder holds no file at all. Creates the folder when it is missing.
std::vector<std::string> archivNamen(const std::filesystem::path& ordner, bool* leer = nullptr);
// The three files of an archived flight.
Flugdateien archivDateien(const std::filesystem::path& ordner, const std::string& name);
bool archivVorhanden(const std::filesystem::path& ordner, const std::string& name);
// Copies the last flight's three files under `name`; on any failure removes what it wrote of
// them, restores nothing else and returns false with the reason in `fehler` (and in `art`, when
// given, why the writer failed: Busy when another program kept writing in `ordner`).
bool speichereImArchiv(const Flugdateien& quelle, const std::filesystem::path& ordner,
                       const std::string& name, std::string& fehler, files::WriteFault* art = nullptr);
// Deletes exactly X.ifo, X.rst and X.trs.
bool loescheAusArchiv(const std::filesystem::path& ordner, const std::string& name);

}  // namespace kx::tallyview
