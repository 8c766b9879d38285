/*
 * Holds the glider's aircraft globals. SetzeACZurueck zeroes those defined here. LeseFlugzeugdaten
 * first rejects a glider type that is not a plain name, then reads the type's data file into a
 * Flugzeugdaten. applyAircraftData copies that data into the globals, turning angles from degrees
 * into radians, and then derives values from the result. It also writes globals defined elsewhere
 * (Polarkennwerte, BremsklappenMax, Lastgrenze, Windgeraeuschfaktor, SelbststartAktiv,
 * Klappenstellung, Wasserballast) and reads Copilot and SelbststartErlaubt. The same reading
 * finally gives the final-glide computer its polar.
 */
#include "AC.h"

#include <algorithm>
#include <cmath>

#include "Paths.h"
#include "UnitEndanflug.h"

std::string Flugzeugname;
int32_t Klappenzahl;
CwTabelleTyp CwTabelle[kMaxKlappen + 1];
CaTabelleTyp CaTabelle[kMaxKlappen + 1];
float TrimmungMin, TrimmungMax, Seitenkraftfaktor, KFaktor, Streckung, Flaechengroesse,
    Flugzeugmasse, BremsklappenSchritt, MaxWasserballast, Traegheitsfaktor,
    NickrateMax, Nickratenfaktor, Rollratenfaktor, Rollbeschleunigungsfaktor, Spiralfaktor,
    Spiralkosinus, Seitenruderausschlag, Seitenruderrate, Seitenruderrollfaktor, Wendemomentfaktor,
    Abreissreserve, Schuettelbeginn, Trudelschwelle, Trudelrate, TrudelNickrate, TrudelRollrate,
    Federstaerke, Abkippnickrate, Bodenanstellwinkel, Einstellwinkel, Schiebewiderstand,
    Fluegelbiegung, Wertungsfaktor, Motorwert, MotorstartMaxFahrt, Kraftstoff;
int32_t Trudelart, Flugzeugklasse, Doppelsitzer;
Punkt3D WindenKupplung, SchleppKupplung;
std::string InstrumentenbildName, CockpitdateiName, InstrumentenbrettName, InnenModellDatei,
    AussenModellDatei;
uint8_t HatKlappen, HatWasserballast;
float Zusatzmasse;
int32_t KlappenwechselVon, KlappenwechselNach;
float KlappenwechselAnteil;

CockpitdatenTyp Cockpitdaten;
Punkt3D Cockpitauge;
float Bildwinkel, Panelmassstab;
uint8_t FahrwerkslampeSichtbar;
Punkt3D Hilfslinienpunkte[10][3];

namespace {

// Degrees to radians as the whole simulator converts them.
constexpr float kGrad = 57.3f;

Punkt3D punkt(const float (&v)[3]) { return Punkt3D{v[0], v[1], v[2]}; }

}  // namespace

// Globals that are defined outside this file, such as Lastgrenze or Klappenstellung, keep their
// values.
void SetzeACZurueck() {
  Flugzeugname.clear();
  Klappenzahl = 0;
  for (auto& t : CwTabelle) t = CwTabelleTyp{};
  for (auto& t : CaTabelle) t = CaTabelleTyp{};
  TrimmungMin = TrimmungMax = Seitenkraftfaktor = KFaktor = Streckung = Flaechengroesse = 0;
  Flugzeugmasse = BremsklappenSchritt = MaxWasserballast = Traegheitsfaktor = 0;
  NickrateMax = Nickratenfaktor = Rollratenfaktor = Rollbeschleunigungsfaktor = Spiralfaktor = 0;
  Spiralkosinus = Seitenruderausschlag = Seitenruderrate = Seitenruderrollfaktor = 0;
  Wendemomentfaktor = Abreissreserve = Schuettelbeginn = Trudelschwelle = Trudelrate = 0;
  TrudelNickrate = TrudelRollrate = Federstaerke = Abkippnickrate = Bodenanstellwinkel = 0;
  Einstellwinkel = Schiebewiderstand = Fluegelbiegung = Wertungsfaktor = 0;
  Motorwert = MotorstartMaxFahrt = Kraftstoff = 0;
  Trudelart = Flugzeugklasse = Doppelsitzer = 0;
  WindenKupplung = SchleppKupplung = Punkt3D{};
  InstrumentenbildName.clear();
  CockpitdateiName.clear();
  InstrumentenbrettName.clear();
  InnenModellDatei.clear();
  AussenModellDatei.clear();
  HatKlappen = HatWasserballast = 0;
  Zusatzmasse = 0;
  KlappenwechselVon = KlappenwechselNach = 0;
  KlappenwechselAnteil = 0;

  Cockpitdaten = CockpitdatenTyp{};
  Cockpitauge = Punkt3D{};
  Bildwinkel = Panelmassstab = 0;
  FahrwerkslampeSichtbar = 0;
  for (auto& spitze : Hilfslinienpunkte) {
    for (auto& p : spitze) p = Punkt3D{};
  }
}

void applyAircraftData(const Flugzeugdaten& d) {
  Flugzeugname = d.Flugzeugname;
  Klappenzahl = d.Klappenzahl;
  // Flap settings are numbered from 1, so entry 0 of each table is not written. Settings above
  // Klappenzahl get a maximum speed of 0.
  for (int f = 1; f <= kMaxKlappen; ++f) {
    Polarkennwerte[7 * kPolarMaxFahrt + f] = f <= d.Klappenzahl ? d.MaxFahrt[f] : 0;
    CwTabelle[f] = d.CwTabelle[f];
    // The Ca table comes in degrees, and its angles are stored in radians.
    CaTabelleTyp t = d.CaTabelleGrad[f];
    t.AlphaMax /= kGrad;
    for (float& a : t.Alpha) a /= kGrad;
    CaTabelle[f] = t;
  }
  TrimmungMin = d.TrimmungMin / kGrad;
  TrimmungMax = d.TrimmungMax / kGrad;
  Seitenkraftfaktor = d.Seitenkraftfaktor;
  KFaktor = d.KFaktor;
  Streckung = d.Streckung;
  Flaechengroesse = d.Flaechengroesse;
  Flugzeugmasse = d.Flugzeugmasse;
  BremsklappenMax = d.BremsklappenMax;
  BremsklappenSchritt = d.BremsklappenSchritt;
  MaxWasserballast = d.MaxWasserballast;
  Traegheitsfaktor = d.Traegheitsfaktor;
  NickrateMax = d.NickrateMax;
  Nickratenfaktor = d.Nickratenfaktor;
  Rollratenfaktor = d.Rollratenfaktor;
  Rollbeschleunigungsfaktor = d.Rollbeschleunigungsfaktor;
  Spiralfaktor = d.Spiralfaktor;
  Seitenruderausschlag = d.Seitenruderausschlag;
  Seitenruderrate = d.Seitenruderrate;
  Seitenruderrollfaktor = d.Seitenruderrollfaktor;
  Wendemomentfaktor = d.Wendemomentfaktor;
  Abreissreserve = d.Abreissreserve;
  Schuettelbeginn = d.Schuettelbeginn;
  Trudelschwelle = d.Trudelschwelle;
  Trudelrate = d.Trudelrate;
  Trudelart = d.Trudelart;
  TrudelNickrate = d.TrudelNickrate;
  TrudelRollrate = d.TrudelRollrate;
  Federstaerke = d.Federstaerke;
  Abkippnickrate = d.Abkippnickrate;
  Bodenanstellwinkel = d.Bodenanstellwinkel;
  // A limit below 3, a 0 included, becomes 7.
  Lastgrenze = d.Lastgrenze < 3 ? 7.0f : d.Lastgrenze;
  Schiebewiderstand = d.Schiebewiderstand;
  Fluegelbiegung = d.Fluegelbiegung;
  WindenKupplung = punkt(d.WindenKupplung);
  SchleppKupplung = punkt(d.SchleppKupplung);
  Wertungsfaktor = d.Wertungsfaktor;
  Windgeraeuschfaktor = d.Windgeraeuschfaktor;
  Flugzeugklasse = d.Flugzeugklasse;
  Doppelsitzer = d.Doppelsitzer;
  InstrumentenbildName = d.InstrumentenbildName;
  CockpitdateiName = d.CockpitdateiName;
  InstrumentenbrettName = d.InstrumentenbrettName;
  InnenModellDatei = d.InnenModellDatei;
  AussenModellDatei = d.AussenModellDatei;
  Motorwert = d.Motorwert;
  MotorstartMaxFahrt = d.MotorstartMaxFahrt;
  Kraftstoff = d.Kraftstoff;
  // A motor only becomes active when the settings allow self-launch.
  SelbststartAktiv = (Motorwert > 0 && SelbststartErlaubt == 1) ? 1 : 0;

  // Derived values, in this order.
  switch (Klappenzahl) {
    case 1: case 2: Klappenstellung = 1; break;
    case 3: Klappenstellung = 2; break;
    case 4: case 5: Klappenstellung = 3; break;
    case 6: Klappenstellung = 4; break;
    default: break;
  }
  KlappenwechselVon = Klappenstellung;
  KlappenwechselNach = Klappenstellung;
  KlappenwechselAnteil = 0;
  // A missing buffet onset of 0 becomes -0.5.
  if (Schuettelbeginn == 0) Schuettelbeginn = -0.5f;
  // Any count other than 1 counts as having flaps, 0 included.
  HatKlappen = Klappenzahl != 1 ? 1 : 0;
  // Ballast carried over from an earlier glider is cut to this glider's maximum, and is set to 0
  // when the glider takes none.
  Wasserballast = std::min(Wasserballast, MaxWasserballast);
  if (MaxWasserballast == 0) {
    HatWasserballast = 0;
    Wasserballast = 0;
  } else {
    HatWasserballast = 1;
  }
  Spiralkosinus = std::cos(Spiralfaktor);
  Einstellwinkel = d.Einstellwinkel / kGrad;
  // A second seat adds 90 kg, but only with a copilot and a two-seater.
  Zusatzmasse = (Copilot == 1 && Doppelsitzer == 1) ? 90.0f : 0.0f;
}

bool LeseFlugzeugdaten(std::string& error) {
  // Turns the structured read error into error text.
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) { return LeseFlugzeugdaten(f); });
}

bool LeseFlugzeugdaten(kx::files::Lesefehler& error) {
  // The name is checked before it is made part of a path.
  if (!kx::files::isPlainName(Flugzeugtyp)) {
    // The type comes from the settings file, line 6.
    error = {};
    error.art = kx::files::Fehlerart::KeinName;
    error.datei = kx::files::resolve(Basisverzeichnis + "Daten\\ksxinfo.txt").string();
    error.zeile = 6;
    error.wert = Flugzeugtyp;
    error.detail = "the glider type \"" + Flugzeugtyp + "\" is not a plain folder name below Daten/AC-Daten";
    return false;
  }
  const std::string datei = Datenpfade.Flugzeugordner + kx::aircraft::aircraftDataFileName(Flugzeugtyp);
  Flugzeugdaten d;
  // On a failed read the globals stay as they were, because applyAircraftData runs only after
  // success.
  if (!kx::aircraft::readAircraftData(kx::files::resolve(datei), d, error)) return false;
  applyAircraftData(d);
  // The final-glide computer takes its polar from the same reading.
  UebernehmeEndanflugPolare(d);
  return true;
}
