#pragma once
// The quantities of the data files that are checked against a range, and the words of a range
// refusal in the three languages. The readers record a refusal as a Lesefehler of kind Bereich
// (quantity, value, range, file and line); each program puts it into its user's language with
// Bereichstext.
#include <cstdint>
#include <string>

#include "Lesefehler.h"

namespace kx::groessen {

enum class Groesse : int32_t {
  Keine = 0,
  // The settings file.
  Thermikstaerke,
  Windstaerke,
  Windrichtung,
  Boeenstaerke,
  Startzeit,
  Wasserballast,
  Startszenario,
  EigenerFlugplatz,
  Zielflugplatz,
  Konkurrentenzahl,
  Konkurrentendefinition,
  // The competitor definitions an airfield file names.
  SeglerDefinition,
  WindenDefinition,
  SchleppDefinition,
  SeilendeDefinition,
  // The aircraft data file.
  Klappenzahl,
  Hoechstfahrt,
  PolarCa,
  Cw,
  CwMotor,
  AlphaMax,
  CaMax,
  Anstellwinkel,
  Ca,
  Trimmgrenze,
  Ungenutzt,
  Seitenkraftfaktor,
  KFaktor,
  Streckung,
  Flaeche,
  Flugzeugmasse,
  BremsklappenMax,
  BremsklappenSchritt,
  MaxWasserballast,
  Traegheitsfaktor,
  NickrateMax,
  Nickratenfaktor,
  Rollratenfaktor,
  Rollbeschleunigung,
  Spiralfaktor,
  Seitenruderausschlag,
  Seitenruderrate,
  Seitenruderrollfaktor,
  Wendemomentfaktor,
  Abreissreserve,
  Schuettelbeginn,
  Trudelschwelle,
  Trudelrate,
  Trudelart,
  TrudelNickrate,
  TrudelRollrate,
  Federstaerke,
  Abkippnickrate,
  Bodenanstellwinkel,
  Lastgrenze,
  Einstellwinkel,
  Schiebewiderstand,
  Fluegelbiegung,
  Windenkupplung,
  Schleppkupplung,
  Wertungsfaktor,
  Windgeraeuschfaktor,
  Doppelsitzer,
  Motorwert,
  MotorstartFahrt,
  Kraftstoff,
  // The result file.
  Flugzeugklasse,
  Aufgabenlaenge,
  Breite,
  Laenge,
  Zeitpunkt,
  Abflughoehe,
  Flugdauer,
  Strecke,
  Schnitt,
  Punkte,
  Flugnummer,
  Motorlaufzeit,
  Anzahl  // not a quantity: the size of the table
};

// A quantity with the values its readers take, min to max.
struct Bereich {
  Groesse groesse;
  double min, max;
  bool enthaelt(double v) const { return v >= min && v <= max; }
};

// The quantity's name with its article and unit in Sprache 1 German, 2 English, 3 French (English
// for any other): "die Startmasse (kg)", "the take-off mass (kg)", "la masse au décollage (kg)".
// UTF-8.
std::string Name(Groesse g, int32_t Sprache);

// A range refusal: kind Bereich, the quantity and range of `b`, the value as `wert` shows it, the
// line; `detail` holds the English words.
kx::files::Lesefehler Bereichsfehler(const Bereich& b, const std::string& wert, int zeile);

// What `f` (kind Bereich) says, without its place, in the language: "the take-off mass (kg) is 30;
// it must be 50 to 5000", "die Startmasse (kg) ist 30; erlaubt sind 50 bis 5000", "la masse au
// décollage (kg) vaut 30 ; valeurs admises : de 50 à 5000". A fault that names no quantity says
// "the value".
std::string Bereichstext(const kx::files::Lesefehler& f, int32_t Sprache);

}  // namespace kx::groessen
