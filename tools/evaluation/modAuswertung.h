#pragma once
// modAuswertung: the flight the evaluation tool shows (the last flight of the simulator or an
// archived one), its task geometry with the wind, energy heights and the circling and gliding
// phases. One flight at a time, held in module state as the views share it.
//
// Record and point numbers are 1-based as on the pages; index 0 of every table is unused.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kx::tallyview {

// A reader found a fault that ends the program: the message to show before the end.
struct Abbruch : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What to do when the last flight has nothing to evaluate.
#define KX_TALLYVIEW_RAT                                                                            \
  "\n\nAusgewertet werden Aufgabenflüge: wählen Sie im Menü einen Zielflug, Ziel/Rückkehr oder " \
  "ein Dreieck, fliegen Sie nach dem Abflug über die Startlinie und starten Sie Tallyview nach "  \
  "dem Flug, oder laden Sie beim Start einen Flug aus dem Archiv."
inline constexpr const char* kKeinUeberflug = "Es erfolgte kein Überflug!" KX_TALLYVIEW_RAT;
inline constexpr const char* kFalscheAufgabe =
    "Als Aufgabe kein Zielflug, Ziel/Rueckkehr oder Dreieck gewählt!" KX_TALLYVIEW_RAT;
inline constexpr const char* kKeineAuswertung =
    "Flightpath enthält keine Auswertung!\nVermutlich kein angemeldeter Abflug!" KX_TALLYVIEW_RAT;
inline constexpr const char* kRat = KX_TALLYVIEW_RAT;
#undef KX_TALLYVIEW_RAT

// "Fehler beim Lesen von <datei>", then why on the next line when `grund` is not empty (the
// system's own reason, or a reader's fault).
std::string Lesefehlertext(const std::filesystem::path& datei, const std::string& grund);

struct KopfdatenTyp {  // UTF-8 for the pages
  std::string Datum, Pilot, Verein, Flugzeug, Kennung, Windtext, Thermiktext;
};

// One kept track record.
struct Datensatz {
  double Zeit = 0;      // time of day, s
  double Breite = 0;    // latitude, deg
  double Laenge = 0;    // longitude, deg
  double Hoehe = 0;     // altitude, m
  double Gelaende = 0;  // ground elevation, m
  double Querlage = 0;  // bank, deg
  double Fahrt = 0;     // airspeed, m/s
  double Vario = 0;     // m/s
  double Luft = 0;      // vertical speed of the air mass, m/s
};

struct Sektion {
  int Anfang = 0;  // first record
  int Art = 1;     // 1 gliding, 0 circling
};

// Fields of a task point (second index of Aufgabenorte).
enum Feld { kBreite = 1, kLaenge, kStrecke, kKurs, kWindkomponente, kVorhalt };

// The files of a flight: the last flight or an archived one.
struct Flugdateien {
  std::filesystem::path Ergebnis, Flugweg, Einstellungen;
};
// The last flight's files below the installation (from the EXE folder).
Flugdateien aktuelleDateien();

extern KopfdatenTyp Kopfdaten;
extern std::string Aufgabentext;  // "DREIECK", "ZIEL/RUECKKEHR" or "ZIELFLUG"
extern int Punktzahl;             // 4, 3 or 2
extern std::array<std::array<double, 7>, 5> Aufgabenorte;  // [point 1..4][field 1..6]
extern std::array<double, 5> Punktzeiten;  // [1..4] s of day, 0 = not passed
extern std::vector<Datensatz> Flugwegdaten;  // [1..N]
extern double HoeheMin, HoeheMax;  // m
extern double Endfahrt;            // m/s
extern bool KeinZiel;
extern double Windgeschwindigkeit;  // m/s
extern double Windwinkel;           // deg, the direction the wind blows to
extern double WindOst, WindNord;    // m/s
extern std::vector<Sektion> Sektionen;  // [1..S], the last a closing entry starting at N + 1
// The leg that ended in an outlanding (0: none), found once per load.
extern int Aussenlandeschenkel;
// The glider's never-exceed speed in km/h: the highest maximum speed of its flap settings in the
// aircraft data of the settings' glider type; kVneOhneFlugzeugdaten when those cannot be read.
extern double neverExceedSpeed;
inline constexpr double kVneOhneFlugzeugdaten = 300;  // km/h, above every glider's

// Back to the start values (no flight).
void ResetAuswertung();
inline int N() { return static_cast<int>(Flugwegdaten.size()) - 1; }
inline int S() { return static_cast<int>(Sektionen.size()) - 1; }

// Throw Abbruch with the message to show.
void LeseFlugergebnis(const Flugdateien& dateien);
// neverExceedSpeed from "..\Daten\AC-Daten\<type>\<type>ACData.txt"; a type that is no plain
// name or a file that cannot be read leaves kVneOhneFlugzeugdaten and says why on stderr.
void LeseHoechstfahrt(const std::string& flugzeugtyp);
// The thermal text of the settings file: line 7 up to its first "!", trimmed (UTF-8); empty when
// the file has no line 7.
std::string Thermiktext(const std::filesystem::path& einstellungen);
void LeseFlugweg(const Flugdateien& dateien);
void BerechneSchenkel();
void BestimmeSektionen(int first, int last);
// LeseFlugweg and Auswerten.
void LadeFlugweg(const Flugdateien& dateien);
// BerechneSchenkel, BestimmeSektionen (1, N) and the outlanding leg, on the records read.
void Auswerten();

struct StreckeKurs {
  double Strecke;  // km
  double Kurs;     // deg, 0 north, clockwise
  double Ost, Nord;  // km
};
StreckeKurs StreckeUndKurs(double lat1, double lon1, double lat2, double lon2);
int SchenkelVonPunkt(int r);
double StreckeImSchenkel(int r, int* schenkel = nullptr);
double StreckeEntlangAufgabe(int r);
double Energiehoehe(int r);
int PunktZurZeit(double t);
int SektionVonPunkt(int r);
struct SektionsWerte {
  double Strecke;    // km along the task
  double Energie;    // m
  double Dauer;      // s
};
SektionsWerte SektionsDaten(int k);
// Seconds of a clock text "h :mm :ss"; 0 without the two colons.
double ZeitInSekunden(std::string_view text);
std::string ZeitAlsText(double s);

}  // namespace kx::tallyview

namespace kx::tallyview {

// The user's decimal separator for the page figures (the program sets it from the locale).
extern char Dezimalzeichen;
// value with `decimals` decimals, halves to even, the user's separator; "-" when not finite.
std::string Zahl(double value, int decimals);

}  // namespace kx::tallyview
