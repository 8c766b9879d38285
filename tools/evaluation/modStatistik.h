#pragma once
// Statistics of the flight in modAuswertung and the texts of the pages "Allgemein", "Punkt" and
// "Abschnitt". Every figure stands right-aligned in 10 characters behind a 19-character label;
// lines end with CR LF. A figure without a defined value (a division by zero) shows "-".
#include <string>

namespace kx::tallyview {

// The marked stretch (0 = not set).
extern int AbschnittAnfang, AbschnittEnde;

double GeflogeneStrecke(int p, int q);    // km, circling phases cut to their chord
double KreisSteigen(int p, int q);        // m/s
double Eigengeschwindigkeit(double g, double c);  // m/s
double GeschwOhneWind();                  // km/h of AbschnittAnfang..AbschnittEnde
double ReisegeschwindigkeitVM(double VRoWi, double VRmWi, double mSt);  // km/h
// Cross-country speed in km/h of a stretch flown at `v` km/h whose energy height changed at `e` m/s,
// with `c` m/s climbed in circles: every "mSt/VM" figure. NaN ("-") where it has no meaning.
double Reisegeschwindigkeit(double v, double c, double e);
double MittleresSteigen(int r, double sekunden);  // m/s

// A figure right-aligned in 10 characters (a longer one is kept whole).
std::string Feld(const std::string& text);

std::string AllgemeinText();
std::string SchenkelTexte();
std::string PunktText(int r);
std::string SektionsText(int k);
std::string AbschnittTabelle(int p, int q);
std::string AbschnittDaten();

// Forgets the kept phase text (a new flight).
void ResetStatistik();

}  // namespace kx::tallyview
