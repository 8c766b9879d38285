#pragma once
// Process start, free disk space, task bar and time text of the launcher.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Starts the program `Programm` (a name of the installation's EXE folder, "X.EXE" or "X") with
// an argument array in the folder `Verzeichnis` (a real folder; empty: the current one).
// Prioritaet 0 idle, 1 normal, 2 high, 3 realtime (others: normal); Warten 0 none, 1 until the
// program settles, 2 until it ends. A failed start shows "Fehler beim Aufruf von " (in the
// language `Sprache`, 1..3) + command + ", " + folder + ": " + the system's text, and returns false.
bool StarteProzess(const std::string& Programm, const std::vector<std::string>& Argumente,
                   const std::string& Verzeichnis, int32_t Prioritaet, int32_t Warten,
                   int32_t Sprache = 1);

// A path as the launcher stores it, on disk: one beginning with "\" lies in the installation
// root, others resolve from the EXE folder (absolute ones stay absolute).
std::filesystem::path InstallationsPfad(const std::string& Pfad);

// Free space in MB (rounded) on the file system of a Windows-style path; a path beginning with
// "\" lies in the installation root. 0 when it cannot be measured.
int32_t FreierSpeicher(const std::string& Pfad);

// The desktop's task bar is not ours to hide on Linux: both do nothing.
void VersteckeTaskleiste();
void ZeigeTaskleiste();

// A time of day: hours right-aligned in 2 characters, ":", minutes with a leading "0". The
// seconds are rounded to whole minutes first, so the minutes never show 60.
std::string ZeitText(int32_t Sekunden);
