// The debriefing's own readers (the high-score list, its airfield reader and the height file's
// header) on any bytes: the input stands in each of those files; the airfields are read for a
// wind from the north and from the south (each takes the other runway block).
#include "FuzzSupport.h"
#include "NBHighscore.h"
#include "NBLandschafttools.h"
#include "NBVariablen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto ordner = kx::fuzz::scratchFolder();
  nb::Pfade.Highscoredatei = ordner / "Highscore.txt";
  nb::Pfade.Airportdatei = ordner / "Airportinfo.txt";
  nb::Pfade.Hoehendatei = ordner / "heights.txh";
  nb::Pfade.Flugwegdatei.clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto* datei : {&nb::Pfade.Highscoredatei, &nb::Pfade.Airportdatei, &nb::Pfade.Hoehendatei})
    kx::fuzz::writeBytes(*datei, data, size);
  nb::ReadHighscoreFile();
  for (int i = 1; i <= nb::kBestenlistePlaetze; ++i) nb::HighscoreZeile(nb::Bestenliste[i]);
  nb::ReadHeightsFile();
  for (const float wind : {0.0f, 180.0f}) {
    nb::Windrichtung = wind;
    nb::LeseAirportInfoNB();
  }
  return 0;
}
