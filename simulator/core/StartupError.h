#pragma once
// A start-up step that cannot go on: the message names the file (and line) at fault. The program
// shows it once, restores the display and exits with a non-zero status.
#include <cstdint>
#include <stdexcept>
#include <string>

class StartupError : public std::runtime_error {
 public:
  explicit StartupError(const std::string& message) : std::runtime_error(message) {}
};

// Start-up faults a new user meets, with texts in the user's language.
enum class Startfehler {
  Kopf,                 // the line above every start-up message
  EinstellungenFehlen,  // the settings file is missing or unreadable
  KeineLandschaft,      // the settings name no landscape
  KeinFlugzeugtyp,      // the settings name no glider type
};

// The text in code page 1252 for Sprache 1 German, 2 English, 3 French; English for any other
// value (the language is not known before the settings are read).
std::string Startfehlertext(Startfehler fehler, int32_t Sprache);

// The settings name an airfield (the own one, or the goal when `ziel`) that the airfield file
// `datei` (as on disk) does not hold: the file, the number and the count, in the same languages.
std::string Flugplatzfehlertext(const std::string& datei, bool ziel, int32_t nummer, int32_t anzahl,
                                int32_t Sprache);

// A point of the task that lies outside the landscape's flyable area: the settings file `datei`
// (as on disk) and its line, the point (0 air-start position, 1 goal, 2 turn point 1, 3 turn
// point 2) with its degrees, and the landscape, in the same languages.
std::string Aufgabenpunktfehlertext(const std::string& datei, int zeile, int punkt, double breite, double laenge,
                                    const std::string& landschaft, int32_t Sprache);
