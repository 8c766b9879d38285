#include "NBLandschafttools.h"

#include <cmath>
#include <iostream>

#include "Hoehenkopf.h"
#include "LineFile.h"
#include "NBAllgemeines.h"
#include "NBVariablen.h"
#include "TextReader.h"

namespace nb {

double LaengeZuMeterNB(double laenge) {
  return (laenge - LandschaftUrsprung.Laenge) * kMeterProLaengengrad;
}
double BreiteZuMeterNB(double breite) {
  return (LandschaftUrsprung.Breite - breite) * kMeterProBreitengrad;
}
double MeterZuLaengeNB(double x) { return x / kMeterProLaengengrad + LandschaftUrsprung.Laenge; }
double MeterZuBreiteNB(double y) { return LandschaftUrsprung.Breite - y / kMeterProBreitengrad; }

bool FlugplatzVorhanden(int nummer) {
  return nummer >= 0 && nummer < static_cast<int>(Flugplaetze.size());
}

void ReadHeightsFile() {
  if (Pfade.Hoehendatei.empty()) {
    std::cerr << "Nachbesprechung: " << Pfade.Hoehendatei.string() << ": cannot be read\n";
    return;
  }
  kx::files::LineFile f;
  double kopf[4] = {};
  if (!kx::landscape::readHeightsHeader(f, Pfade.Hoehendatei, kopf)) {
    std::cerr << "Nachbesprechung: " << f.error() << '\n';
    if (f.line() == 0) return;  // not read at all: the origin stays
  }
  LandschaftUrsprung.Laenge = kopf[0];
  LandschaftUrsprung.Breite = kopf[3];
}

namespace {

void SkipLines(kx::files::TextReader& f, int n) {
  for (int i = 0; i < n; ++i) f.skipLine();
}

// The runway block's first pair (longitude, latitude) in local metres; the reader stands on the
// block's flag line and is left behind the pair.
void LeseBezugspunkt(kx::files::TextReader& f, FPDefinition& platz) {
  f.skipLine();  // flag
  const double laenge = f.readReal();
  const double breite = f.readRealLine();
  platz.X = LaengeZuMeterNB(laenge);
  platz.Y = BreiteZuMeterNB(breite);
}

}  // namespace

void LeseAirportInfoNB() {
  Flugplaetze.clear();
  kx::files::TextReader f;
  if (!Pfade.Airportdatei.empty() && f.open(Pfade.Airportdatei)) {
    int64_t anzahl = f.readIntLine();
    if (anzahl > kMaxFlugplaetze) {
      std::cerr << "Nachbesprechung: " << f.name() << ": " << anzahl << " airfields, the first "
                << kMaxFlugplaetze << " are kept\n";
      anzahl = kMaxFlugplaetze;
    }
    const double windGrad = Windrichtung * 57.3;
    for (int64_t i = 0; i < anzahl && !f.eof(); ++i) {
      FPDefinition platz;
      f.skipLine();  // number
      platz.Name = ErsteZeichenGetrimmt(f.readLine(), 20);
      platz.Kennung = ErsteZeichenGetrimmt(f.readLine(), 12);
      platz.Startart = static_cast<int32_t>(f.readIntLine());
      f.skipLine();  // winch or tow-plane number
      const int64_t n = f.readIntLine();
      if (n > 0) f.skipLine();
      const double kurs = f.readRealLine();
      const double differenz = std::fabs(windGrad - kurs);
      if (differenz >= 90.0 && differenz <= 270.0) {
        LeseBezugspunkt(f, platz);
        SkipLines(f, 9 + 12);
      } else {
        SkipLines(f, 11 + 1);  // the rest of block 1, then block 2's heading
        LeseBezugspunkt(f, platz);
        SkipLines(f, 9);
      }
      Flugplaetze.push_back(platz);
    }
    if (f.failed()) std::cerr << "Nachbesprechung: " << f.error() << '\n';
  } else {
    std::cerr << "Nachbesprechung: " << Pfade.Airportdatei.string() << ": cannot be read\n";
  }

  LeseFlugwegDatei();
  StartartWinde = StartartSchlepp = false;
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
