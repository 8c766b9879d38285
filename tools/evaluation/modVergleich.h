#pragma once
// Comparison flights: up to two archived flights overlaid on the flight shown, over the time
// elapsed since each flight's start.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::tallyview {

struct VergleichsDatensatz {
  double Zeit, Breite, Laenge, Hoehe;  // s of day, deg, deg, m
};

// [1] the reference ("Aktuell" or its archive name), [2] and [3] the comparison flights.
extern std::array<std::string, 4> Vergleichsnamen;
extern std::array<std::array<double, 5>, 4> Vergleichszeiten;  // [flight][1..4]
extern std::array<std::vector<VergleichsDatensatz>, 4> Vergleichsflugwege;  // [2], [3]; 0-based
extern double VergleichHoeheMin, VergleichHoeheMax;

void ResetVergleich();
// Reads flight f (2 or 3) from the archive; returns the message to show, empty when it has records.
std::string LeseVergleichsflug(int f, const std::filesystem::path& ordner);
// Flight 1's times, the altitude range and flights 2 and 3 from their names. Returns the messages.
std::vector<std::string> LadeVergleichsflugdaten(const std::filesystem::path& ordner);
// The longest task time D of the loaded flights (s).
double VergleichsDauer();
// Index into Vergleichsflugwege[f] at elapsed time e; -1 when the flight has no records.
int VergleichsPunkt(int f, double e);
// Distance along the reference task of a comparison record, with the flight's own times (km).
double VergleichsStrecke(int f, int i);
std::string VergleichsText(int r);

}  // namespace kx::tallyview
