/*
 * Defines the debriefing's global settings, flight result, track and airfield values with their
 * start values. SetzeVariablenZurueck puts each of them back to those same values. A value added
 * to the header needs both a definition here and a line in the reset, or a second debriefing run
 * would see the old value.
 */
#include "NBVariablen.h"

namespace nb {

NBPfade Pfade;

std::string Pilotenname, Verein, Flugzeugkennung, Landschaftsname, Flugzeugtyp;
int32_t Aufloesung = 0, Thermikstaerke = 0;
double Windstaerke = 0;
float Windrichtung = 0;
bool SoundAn = false;
int32_t Flugmodell = 0, Navmodell = 0, WPDokumentation = 0, EigenerFlugplatz = 0, Zielflugplatz = 0;
float StartlinieBreite = 0, StartlinieLaenge = 0, Wendepunkt1Breite = 0, Wendepunkt1Laenge = 0,
      Wendepunkt2Breite = 0, Wendepunkt2Laenge = 0;
int32_t Abflughoehe = 0;
int32_t Mogelfaktor = 0, AnzahlKonkurrenten = 0, Lautstaerke = 0, Sprache = 0;
bool Einheitenflag = false;
std::array<float, 4> Einheitenfaktoren{};

std::string Datumstext, Flugzeugname, Aufgabenname, Startflugplatzname, Zielflugplatzname;
int32_t Flugzeugklasse = 0, Aufgabentyp = 0;
double Aufgabenlaenge = 0;
bool Landeerfolg = false;
std::string Startzeittext, WP1Zeittext, WP2Zeittext, Zielzeittext;
double Flugdauer = 0, Flugstrecke = 0, Schnitt = 0;
int32_t Wertungspunkte = 0, Zufallsstartwert = 0, Flugnummer = 0;
std::array<KonkurrentTyp, kMaxKonkurrenten + 1> Konkurrenten;

// One default element, so that the unused index 0 exists before any track is read; Flugwegpunkte 0
// means no samples.
std::vector<FlugwegpunktTyp> Flugweg(1);
int32_t Flugwegpunkte = 0;

std::vector<FPDefinition> Flugplaetze;
bool StartartWinde = false, StartartSchlepp = false;
float Wertungsfaktor = 0;
UrsprungNB LandschaftUrsprung;

void SetzeVariablenZurueck() {
  // Clears every folder and file path together with the base directory text.
  Pfade = {};
  Pilotenname.clear(), Verein.clear(), Flugzeugkennung.clear(), Landschaftsname.clear(),
      Flugzeugtyp.clear();
  Aufloesung = Thermikstaerke = 0;
  Windstaerke = Windrichtung = 0;
  SoundAn = false;
  Flugmodell = Navmodell = WPDokumentation = EigenerFlugplatz = Zielflugplatz = 0;
  StartlinieBreite = StartlinieLaenge = Wendepunkt1Breite = Wendepunkt1Laenge = Wendepunkt2Breite =
      Wendepunkt2Laenge = 0;
  Abflughoehe = Mogelfaktor = AnzahlKonkurrenten = Lautstaerke = Sprache = 0;
  Einheitenflag = false;
  Einheitenfaktoren = {};
  Datumstext.clear(), Flugzeugname.clear(), Aufgabenname.clear(), Startflugplatzname.clear(),
      Zielflugplatzname.clear();
  Flugzeugklasse = Aufgabentyp = 0;
  Aufgabenlaenge = 0;
  Landeerfolg = false;
  Startzeittext.clear(), WP1Zeittext.clear(), WP2Zeittext.clear(), Zielzeittext.clear();
  Flugdauer = Flugstrecke = Schnitt = 0;
  Wertungspunkte = Zufallsstartwert = Flugnummer = 0;
  // Back to 21 default competitors: each field takes its member initializer, and names and
  // aircraft types are empty.
  Konkurrenten = {};
  // Keeps the single unused element at index 0 rather than emptying the vector, the same state as
  // the definition above.
  Flugweg.assign(1, FlugwegpunktTyp{});
  Flugwegpunkte = 0;
  Flugplaetze.clear();
  StartartWinde = StartartSchlepp = false;
  Wertungsfaktor = 0;
  LandschaftUrsprung = {};
}

}  // namespace nb
