#pragma once
// NBHighscore: the list of the 20 best flights in Daten\Allgemeines\Highscore.txt, the rule that
// adds the last flight, and the high-score page.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

inline constexpr int kBestenlistePlaetze = 20;

struct BestenlisteEintrag {
  std::string Name;      // 20 characters, blank-padded; empty: no entry
  std::string Datum;     // 8 characters
  std::string Flugzeug;  // 20 characters
  float Strecke = 0;     // distance in the result file's unit
  float Dauer = 0;       // s
  float Schnitt = 0;     // speed in the result file's unit
  int32_t Aufgabentyp = 0;
  float Reservewert = 0;  // always 10000
  int32_t Thermik = 0;
  int32_t Wind = 0;       // round(2 x Windstaerke)
  int32_t Punkte = 0;
};

// Positions 1..20 (index 0 unused), in descending order of points.
extern std::array<BestenlisteEintrag, kBestenlistePlaetze + 1> Bestenliste;
extern int Highscorepuffer;  // the page, 800 x 600; -1 while closed

// Reads the file; a line whose numbers do not parse is dropped with a warning naming the line.
// A missing file gives an empty list.
void ReadHighscoreFile();
// Writes the non-empty entries through a temporary file renamed over the old one: the file is
// read again under its folder's lock (so the list holds what other debriefings entered since),
// and each entry the list holds beyond the one last read or written (the flight InsertHighscore
// added) is entered where it is missing; the list is the file's then. On failure the old file
// stays, a message says so and false is returned.
bool WriteHighscoreFile();
// The file's line of one entry, without its line end.
std::string HighscoreZeile(const BestenlisteEintrag& e);
// Adds the last flight below every entry with as many points or more; a full list of better or
// equal flights stays unchanged.
void InsertHighscore();

// One column of the page: the heading word and the room its widest value needs, from x.
// Numbers stand right-aligned at x + Breite, texts left-aligned at x.
struct HighscoreSpalte {
  std::string Ueberschrift;  // empty without a heading of the language
  int x = 0, Breite = 0;
  bool Rechtsbuendig = false;
};
inline constexpr int kHighscoreLinks = 20;  // where the heading starts
// The nine columns (position, name, date, aircraft, task type, distance, time, speed, points):
// a column starts where its word stands in the heading, or further right when the column before
// it needs the room.
std::vector<HighscoreSpalte> HighscoreSpalten();

void DrawHighscoreList();
void ZeigeHighscoreliste();
void GibHighscorepufferFrei();

}  // namespace nb
