#pragma once
// The point lists of the planner: the general list WPListe.txt, the user's own points
// UserWPListe.txt (both in fixed columns) and the landscape's airfields, with the searches over
// them and the writer of user points.
//
// List line columns (1-based): 7..46 name, 50..51 kind code, 56..57 / 59..60 / 62..63 latitude
// degrees / minutes / hundredths of a minute, 64..65 " N", 69..70 / 72..73 / 75..76 longitude,
// 77..78 " E".
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Flugplatzdatei.h"

namespace cairnset {

// Receives the text of one message box (UTF-8).
using Melder = std::function<void(const std::string& text)>;

struct WPListType {
  std::string Name;  // with its kind's suffix, code page 1252
  int32_t Art = 0;   // 0 turn point, 1 modelled landing place, 2 landing place not modelled,
                     // 3 user turn point, 4 user landing place
  double Laenge = 0, Breite = 0;  // degrees
};

inline constexpr int32_t kWPListeMax = 1000;
// Entries 0 .. WPAnzahl - 1: the general list, then the user list, then points added this run.
// Row i of the list box shows entry i.
extern std::array<WPListType, kWPListeMax> WPListe;
extern int32_t WPAnzahl;

struct AirportInfoType {
  double Laenge = 0, Breite = 0;  // the second point of the first runway block
  int32_t Nummer = 0;  // the airfield number of the settings: the position in the file from 0
  std::string Name;    // the whole name line
  int32_t Startart = 0;  // 1 winch, 2 aerotow
  FlugplatzBlock Block;  // as read, for where the simulator puts start and goal
};

inline constexpr int32_t kFlugplaetzeMax = 999;
// Positions 1 .. FlugplatzAnzahl: airfield number n is at position n + 1.
extern std::array<AirportInfoType, kFlugplaetzeMax + 1> FlugplatzListe;
extern int32_t FlugplatzAnzahl;

void SetzeListenZurueck();

// The readers keep only points inside the calibrated area and far enough from its edges
// (FernVomKartenrand). A line whose numbers do not convert is skipped and named in one message
// per file; the lists stop at their capacity with a message.
void LeseWPListe(const std::string& Menupfad, const Melder& melde);
void LeseUserWPListe(const std::string& Menupfad, const Melder& melde);
void LeseFlugplatzListe(const std::string& Flugplatzpfad, const Melder& melde);

// The nearest list entry below 40 km of the map pixel (a later entry wins only when strictly
// nearer); -1 when there is none.
int32_t NaechsterListenpunkt(int32_t mx, int32_t my);
// The same over landing places (kinds 1 and 2) below 50 km; a place that is not modelled gives
// the language's message and is still returned.
int32_t NaechsterFlugplatzpunkt(int32_t mx, int32_t my, int32_t Sprache, const Melder& melde);
// The first entry closer than 1 km decides: 2 for a modelled landing place, else 1; 0 for none.
int32_t PruefeListenpunkt(int32_t mx, int32_t my);

// A coordinate as the list files hold it: whole degrees, minutes and hundredths of a minute from
// one rounding to hundredths, with the carries.
struct ListenFelder {
  int32_t Grad = 0, Minuten = 0, Hundertstel = 0;
  bool operator==(const ListenFelder&) const = default;
};
ListenFelder ListenFelderVon(double grad);
double ListenKoordinate(int32_t grad, int32_t minuten, int32_t hundertstel);

inline constexpr size_t kUserWPNamenLaenge = 40;
// The three lines a new UserWPListe.txt starts with.
inline constexpr const char* kUserWPKopf =
    "Kestrix User-Wegpunkte\r\n"
    "      Name                                       Art    Breite       Laenge\r\n"
    "--------------------------------------------------------------------------------\r\n";

// Appends a user turn point at the map pixel to Menupfad + "UserWPListe.txt" (created with its
// header when missing; rewritten through a temporary file) and to WPListe. The name (code page
// 1252) is trimmed and cut or padded to 40 characters. False, with the message, when it cannot
// be written or the list is full.
bool SpeichereUserWP(const std::string& Menupfad, const std::string& name, int32_t mx, int32_t my,
                     const Melder& melde);

}  // namespace cairnset
