/*
 * Converts between degrees and local metres about LandschaftUrsprung, with x growing east and y
 * growing south. It reads that origin from the landscape's heights header. It also fills the
 * airfield table, placing each airfield at the runway block that faces the wind. LeseAirportInfoNB
 * then reads the track and derives the launch type from the track's first sample. Because the
 * airfield positions go through the metre conversion, ReadHeightsFile has to set the origin first.
 */
#include "NBLandschafttools.h"

#include <cmath>
#include <iostream>

#include "Flugplatzdatei.h"
#include "Hoehenkopf.h"
#include "LineFile.h"
#include "NBAllgemeines.h"
#include "NBVariablen.h"

namespace nb {

double LaengeZuMeterNB(double laenge) {
  // One degree east of the origin gives 68527.17 m.
  return (laenge - LandschaftUrsprung.Laenge) * kMeterProLaengengrad;
}
double BreiteZuMeterNB(double breite) {
  // Latitude below the origin gives a positive y: half a degree south gives 55653.29 m.
  return (LandschaftUrsprung.Breite - breite) * kMeterProBreitengrad;
}
// Inverse of LaengeZuMeterNB; MeterZuBreiteNB likewise inverts BreiteZuMeterNB.
double MeterZuLaengeNB(double x) { return x / kMeterProLaengengrad + LandschaftUrsprung.Laenge; }
double MeterZuBreiteNB(double y) { return LandschaftUrsprung.Breite - y / kMeterProBreitengrad; }

bool FlugplatzVorhanden(int nummer) {
  return nummer >= 0 && nummer < static_cast<int>(Flugplaetze.size());
}

void ReadHeightsFile() {
  if (Pfade.Hoehendatei.empty()) {
    std::cerr << "Nachbesprechung: heights.txh not read: no folder for the landscape \"" << Landschaftsname
              << "\"\n";
    return;
  }
  kx::files::LineFile f;
  double kopf[4] = {};
  if (!kx::landscape::readHeightsHeader(f, Pfade.Hoehendatei, kopf)) {
    std::cerr << "Nachbesprechung: " << f.error() << '\n';
    // After a partial read the values are still used; kopf starts at zero, so any value the header
    // did not supply becomes a zero coordinate.
    if (f.line() == 0) return;  // not read at all: the origin stays
  }
  LandschaftUrsprung.Laenge = kopf[0];
  LandschaftUrsprung.Breite = kopf[3];
}

void LeseAirportInfoNB() {
  // The table is emptied first, so a missing or failing file leaves no airfields from an earlier
  // read.
  Flugplaetze.clear();
  if (Pfade.Airportdatei.empty()) {
    std::cerr << "Nachbesprechung: Airportinfo.txt not read: no folder for the landscape \"" << Landschaftsname
              << "\"\n";
  } else {
    const Flugplatzdatei datei = LeseFlugplatzdatei(Pfade.Airportdatei, kMaxFlugplaetze);
    for (const std::string& hinweis : datei.Hinweise) {
      std::cerr << "Nachbesprechung: " << hinweis << '\n';
    }
    if (!datei.Fehler.empty()) std::cerr << "Nachbesprechung: " << datei.Fehler << '\n';
    for (const FlugplatzBlock& block : datei.Flugplaetze) {
      FPDefinition platz;
      platz.Name = ErsteZeichenGetrimmt(block.Name, 20);
      platz.Kennung = ErsteZeichenGetrimmt(block.Kennung, 12);
      platz.Startart = block.Startart;
      // The reference point of the runway block that points into the wind, in local metres.
      const Ort ziel = FlugplatzImWind(block, Windrichtung).Ziel;
      platz.X = LaengeZuMeterNB(ziel.Laenge);
      platz.Y = BreiteZuMeterNB(ziel.Breite);
      Flugplaetze.push_back(platz);
    }
  }

  // The track is read even when the airfield file is missing; a message appears only when
  // LeseFlugwegDatei returns text.
  const std::string spurfehler = LeseFlugwegDatei();
  if (!spurfehler.empty()) ZeigeNBMeldung(spurfehler);
  StartartWinde = StartartSchlepp = false;
  // Both flags stay false unless the first sample lies less than 50 m above ground at a valid own
  // airfield. For example, 420 m over 400 m ground gives 20 m, so the launch counts. Startart 1
  // then means a winch launch, and any other value means a tow.
  if (Flugwegpunkte > 1 && Flugweg[1].Flughoehe - Flugweg[1].Gelaendehoehe < 50.0f &&
      FlugplatzVorhanden(EigenerFlugplatz)) {
    if (Flugplaetze[EigenerFlugplatz].Startart == 1) {
      StartartWinde = true;
    } else {
      StartartSchlepp = true;
    }
  }
}

}  // namespace nb
