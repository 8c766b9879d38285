#pragma once
// NBLandschafttools: the landscape header, the airfield file and the geographic conversion about
// LandschaftUrsprung (x east, y south, m).

namespace nb {

// Metres per degree of longitude and of latitude in the landscape frame.
inline constexpr double kMeterProLaengengrad = 68527.1704;
inline constexpr double kMeterProBreitengrad = 111306.5754;

double LaengeZuMeterNB(double laenge);
double BreiteZuMeterNB(double breite);
double MeterZuLaengeNB(double x);
double MeterZuBreiteNB(double y);

// Landscape header heights.txh: LandschaftUrsprung from header values 1 (longitude) and 4
// (latitude); the height grid is not read.
void ReadHeightsFile();
// Airfield file Airportinfo.txt: per airfield the runway block that the wind chooses, then the
// track (LeseFlugwegDatei; a faulty track file is named in a message) and the start type from its
// first sample.
void LeseAirportInfoNB();

// True when the number indexes the airfield table (an orientation flight's goal, the own airfield).
bool FlugplatzVorhanden(int nummer);

}  // namespace nb
