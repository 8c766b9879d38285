// The files the form programs share on any bytes: the last-task file, a task file (*.WPS), the
// airfield file as the planner and the debriefing read it, and the scenario list.
#include <string>
#include <vector>

#include "Aufgabendateien.h"
#include "Flugplatzdatei.h"
#include "FuzzSupport.h"
#include "Szenarien.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto datei = kx::fuzz::scratchFolder() / "Aufgabe.txt";
  kx::fuzz::writeBytes(datei, data, size);
  std::string fehler;
  LetzteStrecke strecke;
  LeseLetzteStreckeDatei(datei, strecke, fehler);
  WPSDatei wps;
  LeseWPSDatei(datei, wps, fehler);
  LeseFlugplatzdatei(datei, 100);
  std::vector<std::string> meldungen;
  LeseSzenariodatei(datei, static_cast<int32_t>(size % 3) + 1, meldungen);
  return 0;
}
