#pragma once
// A start-up step that cannot go on. The program shows its message once, in the pilot's language
// with the step that mends it, restores the display and exits with a non-zero status.
//
// Texts here are UTF-8: words of the languages are written so, texts from the data files (code
// page 1252) are converted where they are put in, and paths stay as the system gives them.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "Lesefehler.h"

// The step that mends a refused start.
enum class Abhilfe {
  Menu,         // prepare the flight again in the launcher
  Landschaft,   // install the landscape again, or choose another
  Flugzeugtyp,  // install the glider type again, or choose another
  Daten,        // install the simulator's data again
  Anzeige,      // choose another screen size or graphics driver
  Planer,       // plan the task again in the planner
};

// Start-up faults, each with its words in the three languages.
enum class Startfehler {
  Kopf,                 // the line above every start-up message
  EinstellungenFehlen,  // the settings file is missing or unreadable
  KeineLandschaft,      // the settings name no landscape
  KeinFlugzeugtyp,      // the settings name no glider type
  Datei,                // a data file's fault: `ort` says which
  Fenster,              // the main window cannot be opened; `ort.grund` says why
  Cockpitfenster,       // the cockpit window cannot be opened; `ort.grund` says why
  Darstellung3D,        // the 3D renderer cannot be set up; `ort.grund` says why
  Speicher,             // pictures of `ort.a` x `ort.b` pixels (for `ort.datei`, if named) do not fit
  Konkurrententyp,      // settings line `ort.zeile`: competitor type `ort.a`, the file `ort.wert` holds `ort.b`
};

struct Startmeldung {
  Startfehler art = Startfehler::Datei;
  kx::files::Lesefehler ort;  // file, line, value, numbers and the system's reason
  Abhilfe abhilfe = Abhilfe::Menu;
};

class StartupError : public std::runtime_error {
 public:
  // A message already put into the user's language.
  explicit StartupError(const std::string& message) : std::runtime_error(message) {}
  explicit StartupError(Startmeldung meldung);
  StartupError(const kx::files::Lesefehler& fehler, Abhilfe abhilfe)
      : StartupError(Startmeldung{Startfehler::Datei, fehler, abhilfe}) {}

  // The message for Sprache 1 German, 2 English, 3 French (English for any other value: the
  // language is not known before the settings are read). what() is the English one.
  std::string text(int32_t Sprache) const;
  const std::optional<Startmeldung>& meldung() const { return meldung_; }

 private:
  std::optional<Startmeldung> meldung_;
};

// A window or renderer that cannot be set up, with the graphics layer's reason.
Startmeldung Anzeigefehler(Startfehler art, const std::string& grund);

// The words of `fehler` with the step that mends it, in the language.
std::string Startfehlertext(const Startmeldung& meldung, int32_t Sprache);
// The fixed texts (Kopf, EinstellungenFehlen, KeineLandschaft, KeinFlugzeugtyp) alone.
std::string Startfehlertext(Startfehler fehler, int32_t Sprache);

// The start waits for another Kestrix program that writes in `ordner` (as on disk), or, with
// `aufgegeben`, has stopped waiting for it after `sekunden` s and starts without finishing the
// writes cut off there; in the same languages.
std::string Wartetext(const std::string& ordner, bool aufgegeben, int sekunden, int32_t Sprache);

// The settings name an airfield (the own one, or the goal when `ziel`) that the airfield file
// `datei` (as on disk) does not hold: the file, the number and the count, in the same languages.
std::string Flugplatzfehlertext(const std::string& datei, bool ziel, int32_t nummer, int32_t anzahl,
                                int32_t Sprache);

// A point of the task that lies outside the landscape's flyable area: the settings file `datei`
// (as on disk) and its line, the point (0 air-start position, 1 goal, 2 turn point 1, 3 turn
// point 2) with its degrees, and the landscape (code page 1252), in the same languages.
std::string Aufgabenpunktfehlertext(const std::string& datei, int zeile, int punkt, double breite, double laenge,
                                    const std::string& landschaft, int32_t Sprache);
