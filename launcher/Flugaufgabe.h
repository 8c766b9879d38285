#pragma once
// The task the simulator flies for a start scenario, as the launcher holds it in the settings
// record and shows it on the flight-planning page: the last task of a scenario (LastWP<n>.ini)
// made the settings' task when the scenario is chosen, and the settings' own task described when
// no last task stands for it. Texts are code page 1252.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Aufgabendateien.h"
#include "Flugplatzdatei.h"
#include "SetupFile.h"
#include "Szenarien.h"

// The airfields of the settings' landscape (Datenpfad + "Landschaften\<name>\Airportinfo.txt"),
// airfield number k at index k; empty when the file cannot be read.
std::vector<FlugplatzBlock> LeseFlugplaetze(const std::string& Datenpfad, const std::string& Landschaftsname);

// How many points the task of scenario `nummer` has: 1 (start only, or the goal of the
// orientation flight 7), 2 (goal flight, out and return) or 3 (triangle).
int AufgabenpunktAnzahl(const SzenarioTyp& sz, int32_t nummer);

// Puts the last task `s` of scenario `nummer` into the settings as the planner's OK does: the
// three points (0 where the file has none), the own airfield at point 1 where the start lies on
// an airfield (the settings' own airfield stays when it is that airfield, so its launch stays),
// the goal airfield at point 2 of a goal flight, or at point 1 for the orientation flight and a
// start that is also the goal. An airfield with none within 50 km keeps the settings' number.
void UebernimmAufgabe(SetupType& setup, const LetzteStrecke& s, const SzenarioTyp& sz, int32_t nummer,
                      const std::vector<FlugplatzBlock>& plaetze);

// Whether the settings hold the points of `s` that the scenario flies (to a thousandth of a
// minute or so), and the settings' own and goal airfields lie at the points that stand for them:
// then the last task's names stand for the settings' task.
bool HaeltAufgabe(const SetupType& setup, const LetzteStrecke& s, const SzenarioTyp& sz, int32_t nummer,
                  const std::vector<FlugplatzBlock>& plaetze);

struct Aufgabentexte {
  std::array<std::string, 4> Label;
  std::array<std::string, 3> Position;  // of each point shown with its position, as in its label
  bool Fehlt = false;  // the scenario flies a point the settings do not have: plan it first
};

// The settings' task of scenario `nummer` in the four labels: the start airfield (or the air-start
// position, or the goal of the orientation flight), the goal airfield or the turn points, with
// their positions, and the distance in km or nm. Without a needed point: the text that a task
// must be planned first, in Sprache 1 German, 2 English, 3 French.
Aufgabentexte BeschreibeAufgabe(const SetupType& setup, const SzenarioTyp& sz, int32_t nummer,
                                const std::vector<FlugplatzBlock>& plaetze);

// "Noch keine Aufgabe ...": the message of a start refused for want of a task (UTF-8).
std::string AufgabeFehltMeldung(int32_t Sprache);
