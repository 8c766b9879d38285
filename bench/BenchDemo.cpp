/*
 * Generates the demo installation under root, points the installation paths at it, then reads the
 * settings and the landscape data in start-up order. Any failure is printed to stderr and gives
 * false.
 */
#include "BenchDemo.h"

#include <cstdio>
#include <string>

#include "Bodentexturen.h"
#include "DemoInstallation.h"
#include "Gelaende.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"

bool LadeBenchLandschaft(const std::filesystem::path& root) {
  std::string fehler;
  if (!kx::demo::generateDemoInstallation(root, fehler)) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  kx::files::setInstallationRoot(root);
  SetzeVariablenZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  LeseEinstellungen();
  InitialisiereFlug();
  // The && chain stops at the first reader that fails, leaving its message in fehler for the print
  // below.
  if (!(LeseHoehenKopf(fehler) && LeseLRKachelindex(fehler) && LeseHRKachelindex(fehler) &&
        LeseHoehengitter(fehler) && LeseKumpelInfo(fehler) && LeseAirportInfo(fehler) && LesePatchInfo(fehler))) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return false;
  }
  return true;
}
