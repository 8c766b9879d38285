#pragma once
// A small task flight written as result, track and settings files, for the evaluation tool's tests.
#include <filesystem>
#include <vector>

#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "SetupFile.h"
#include "modAuswertung.h"

namespace kx::tallyview::test {

struct TestFlug {
  flightfiles::Ergebnisdatei ergebnis;
  std::vector<FlugwegpunktTyp> punkte;
  SetupType setup;
};

// A triangle from (51.5, 9.3) over (51.7, 9.6) and (51.4, 9.7) back, flown at 30 m/s over the
// ground from 12:00:00 with a 40 s circle (bank 40 deg, climbing 2 m/s) 20 records into leg 1;
// records every 2 s, starting 10 s before the start time. Wind from the settings: 0. Otherwise
// the glider sinks 1 m/s; `kreisSteigen` and `steigenNachKreis` (the glide from the circle to turn
// point 1) change the circle's climb and that glide's, in m/s.
TestFlug dreieck(double kreisSteigen = 2.0, double steigenNachKreis = -1.0);

// Writes the three files into `ordner` and returns their paths.
Flugdateien schreibe(const TestFlug& flug, const std::filesystem::path& ordner);
// Reads them as the tool does (result, settings, track and the evaluation).
void lade(const Flugdateien& dateien);

}  // namespace kx::tallyview::test
