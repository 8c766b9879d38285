#pragma once
// The polar tool's aircraft: tables and scalars of one aircraft data file, loading and storing,
// and the aerodynamics the windows compute with. Speeds in km/h, sink rates in m/s, masses in kg,
// density in kg/m^3.
#include <optional>
#include <string>

#include "PolarDatei.h"

struct Haupt : kx::aircraft::PolarDaten {
  bool Gleitklappe[kMaxKlappen + 1] = {};  // flap 1..6 holds no negative CD (no running engine)
  int AktiveKlappe = 0;                     // flap shown and edited; 0 while nothing is loaded
  double Flugmasse = 0;                     // kg, Startgewicht + water ballast
  double Dichte = 1.225;                    // kg/m^3
  std::string DateiPfad;                    // the loaded file as given; empty: none
  std::string DateiOrdner;                  // its folder with the trailing separator
  kx::aircraft::PolarDaten Geladen;         // the file's values as loaded or last stored
  bool FremdeWerte = false;                 // the last Store kept values another program wrote

  bool geladen() const { return AktiveKlappe > 0; }

  // Empty path: the file chooser first. Reads into a temporary aircraft and takes it over only
  // when the whole table part was read; every refusal is shown as a message and keeps the old
  // aircraft. True when a file was loaded.
  bool LadeACDaten(const std::string& path);
  // Asks, then rewrites the tables and the four edited keyword values in place. The file is read
  // again under the data folder's lock: a line the tool did not change since loading keeps what
  // another program (the launcher's import) wrote there; where both changed one the user chooses,
  // the other's kept unless the user overwrites it (FremdeWerte then: the tool loads the file
  // again). True when stored.
  bool SpeichereACDaten();
  void PruefeGleitklappen();

  float CaAusFahrt(double v) const;
  float FahrtAusCa(double ca) const;
  float CwAusCa(double ca, int k) const;
  // Smallest CD over the gliding flaps at ca (1: none has a value) and that flap (0: none).
  float BesteKlappe(double ca, int& klappe) const;
  // Slope dw/dv of the best-flap polar at v (-100: no value there) and the sink w at v.
  double DwDv(double v, double& w) const;
  // The climb rate for which v is the speed to fly (-100: no value); w sink, s slope at v.
  double SteigwertAusFahrt(double v, double& w, double& s) const;
  // Lowest speed with a value; 0 when no row has one.
  double Mindestfahrt() const;
  // Speed to fly for climb rate c with the sink, glide ratio and flap there; 0 (and zeros) when
  // no speed up to 300 km/h gives it.
  double FahrtAusSteigwert(double c, double& w, double& gleitzahl, int& klappe) const;
};

// The file name test of the loader: the last ten characters, in upper case, are "ACDATA.TXT".
bool IstACDatenName(const std::string& path);

// The tool's command line: a path, or a path, a comma and the water ballast in whole kilograms.
// The split is at the last comma that a whole number follows, so a comma inside the path stays.
struct Kommandozeile {
  std::string Pfad;
  std::optional<int> Ballast;
};
Kommandozeile LeseKommandozeile(const std::string& zeile);
