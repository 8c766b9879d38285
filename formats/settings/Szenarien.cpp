/*
 * Reads the scenario list into a fixed array of 99 entries. The caller picks one of the three name
 * columns by language. After the heading line and the count, each block is two skipped lines,
 * three name lines and seven numbers, read in that order by the local number reader. Faults never
 * stop the reading: they become messages appended to `meldungen`, and the scenarios read so far
 * are returned.
 */
#include "Szenarien.h"

#include <algorithm>

#include "Codepage.h"
#include "LineFile.h"
#include "TextReader.h"

SzenarioDatei LeseSzenariodatei(const std::filesystem::path& datei, int32_t Sprache,
                                std::vector<std::string>& meldungen) {
  SzenarioDatei ergebnis;
  kx::files::TextReader reader;
  if (!reader.open(datei)) {
    meldungen.push_back("Fehler beim Lesen von SZENARIOS2.INI!");
    return ergebnis;
  }
  const std::string name = kx::files::cp1252ToUtf8(datei.filename().string());
  bool gemeldet = false;
  // The number at the start of a line; the rest of the line is a comment.
  const auto zahl = [&]() -> int32_t {
    const int zeile = reader.line();
    const std::string text = reader.readLine();
    kx::files::LineFields felder(text);
    int32_t wert = 0;
    if (!felder.readInt(wert) && !gemeldet) {
      meldungen.push_back(name + ", Zeile " + std::to_string(zeile) + ": keine Zahl, gelesen als 0");
      gemeldet = true;
      wert = 0;
    }
    return wert;
  };
  reader.skipLine();
  const int32_t n = zahl();
  if (n > kMaxSzenarien) {
    meldungen.push_back(name + ": " + std::to_string(n) + " Szenarien, nur die ersten " +
                        std::to_string(kMaxSzenarien) + " werden gelesen");
  }
  // A negative count reads no scenarios, and a count of 120 reads 99 after the message above.
  const int32_t anzahl = std::clamp(n, 0, kMaxSzenarien);
  // Sprache 2 picks index 1 (English); 0, 4 or any other value falls back to index 0 (German).
  const size_t sprache = (Sprache >= 1 && Sprache <= 3) ? static_cast<size_t>(Sprache - 1) : 0;
  // Stops early at end of file, so `Anzahl` counts only the blocks begun before the file ran out.
  for (int32_t k = 0; k < anzahl && !reader.eof(); ++k) {
    SzenarioTyp& s = ergebnis.Szenarien[static_cast<size_t>(k)];
    reader.skipLine();
    reader.skipLine();
    std::array<std::string, 3> namen;
    for (auto& t : namen) t = reader.readLine();
    // Names longer than 120 characters are cut to their first 120.
    s.Name = namen[sprache].substr(0, std::min(namen[sprache].size(), kSzenarioNamenLaenge));
    s.Wert1 = zahl();
    s.Aufgabenart = zahl();
    s.Startpunktart = zahl();
    s.Zielpunktart = zahl();
    s.Wert5 = zahl();
    s.Wert6 = zahl();
    s.StartGleichZiel = zahl() == 1;
    ergebnis.Anzahl = k + 1;
  }
  return ergebnis;
}
