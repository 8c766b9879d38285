// Tallyview's evaluation of an archived flight on any bytes: the input, cut at its first two NUL
// bytes, is the flight's result file, track file and settings file. The flight is read and
// evaluated as the program loads it, its page texts and circling plot are made, and it is then compared with
// itself as an archived comparison flight.
#include <algorithm>
#include <array>
#include <string>

#include "Ansichten.h"
#include "FuzzSupport.h"
#include "Paths.h"
#include "modArchiv.h"
#include "modAuswertung.h"
#include "modStatistik.h"
#include "modVergleich.h"

namespace fs = std::filesystem;
namespace tv = kx::tallyview;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(kx::fuzz::scratchFolder() / "Archiv");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view eingabe = kx::fuzz::asText(data, size);
  std::array<std::string_view, 3> teile;
  size_t pos = 0;
  for (size_t i = 0; i < teile.size() && pos <= eingabe.size(); ++i) {
    const size_t ende = i + 1 < teile.size() ? std::min(eingabe.find('\0', pos), eingabe.size()) : eingabe.size();
    teile[i] = eingabe.substr(pos, ende - pos);
    pos = ende + 1;
  }
  const fs::path ordner = kx::fuzz::scratchFolder() / "Archiv";
  const tv::Flugdateien d = tv::archivDateien(ordner, "Flug");
  const fs::path* ziele[3] = {&d.Ergebnis, &d.Flugweg, &d.Einstellungen};
  for (size_t i = 0; i < 3; ++i)
    kx::fuzz::writeBytes(*ziele[i], reinterpret_cast<const uint8_t*>(teile[i].data()), teile[i].size());

  tv::ResetVergleich();
  try {
    tv::LeseFlugergebnis(d);
    tv::ResetStatistik();
    tv::LadeFlugweg(d);
  } catch (const tv::Abbruch&) {
    return 0;
  }
  tv::AllgemeinText();
  tv::SchenkelTexte();
  for (int r = 1; r <= tv::N(); ++r) tv::PunktText(r);
  tv::AbschnittAnfang = 1;
  tv::AbschnittEnde = tv::N();
  tv::AbschnittTabelle(tv::AbschnittAnfang, tv::AbschnittEnde);
  if (tv::N() > 1) tv::AbschnittDaten();
  tv::Kreisplot plot;
  for (int r = 1; r <= tv::N(); ++r) plot.folge(r);
  tv::Luftversatz(1, tv::N());
  tv::BarogrammFenster(tv::Punktzeiten[1], tv::Punktzeiten[4] - tv::Punktzeiten[1], 4, tv::Punktzeiten[1]);
  tv::Vergleichsnamen[1] = "Aktuell";
  tv::Vergleichsnamen[2] = "Flug";
  tv::LadeVergleichsflugdaten(ordner);
  tv::VergleichsDauer();
  for (int r = 1; r <= tv::N(); ++r) tv::VergleichsText(r);
  return 0;
}
