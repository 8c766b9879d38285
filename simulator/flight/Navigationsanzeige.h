#pragma once
// The overlays drawn over the finished 3D view: the navigation computer page, the status texts
// with their data bands, and the photo viewfinder. Nothing here changes flight state, apart from
// the final-glide results the page refreshes every tenth frame and the viewfinder closing the page.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kSeitenzeilen = 10;

extern int32_t Navigationspuffer;  // kit buffer of the page (size from the cockpit definition), -1 when none
extern std::array<std::string, kSeitenzeilen> Seitenzeilen;  // code page 1252

// Allocates Navigationspuffer with the page size of the cockpit definition.
void LegeNavigationspufferAn();

// Empties Seitenzeilen and fills them for Navigationsmodus from the present state. The final-glide
// modes show the results of the last BerechneEndanflug.
void FuelleSeitenzeilen();
// Target of the final glide in modes 7, 9 and 10 (m); false when the mode has none.
bool EndanflugZiel(int32_t modus, float& x, float& y);
// Every tenth frame in modes 7, 9 and 10: the final glide to the target with a 100 m safety height.
void AktualisiereEndanflug();

// Pieces of the page, for the fill and its tests.
std::string Positionstext(std::string_view label, float grad, bool breite);
// A relative course brought into -180 .. 180 by one step of 360 (degrees).
float FalteKurs(float kurs);
// The viewfinder's clock: hours + " :" + minutes, " :0" below ten minutes.
std::string FotoUhrzeit(double simulationszeit);
// The landing verdict of Landezustand; empty for none.
std::string_view Landeurteil(int32_t landezustand);
// A reading of a band: formatReal, without the minus of a value that reads zero, so that a glider
// on the ground shows "0" and not "-0".
std::string Anzeigewert(double wert, int breite, int stellen);
// The bands' dark letters on their light grounds (grey 0..255): labels and units, and the readings.
inline constexpr int32_t kBandLabelgrau = 40, kBandWertgrau = 0;
// The four readings of a viewed aircraft's band, from its Z (m, down), speed (m/s), climb rate (m/s,
// down) and course (rad): height, speed, climb and heading, each after its label.
std::array<std::string, 4> Fremdleistenzeilen(float z, float fahrt, float steigrate, float kurs);
// Text height of the status texts for a screen width (0 for a width outside the known ones).
int32_t StatustextHoehe(int32_t bildbreite);

void ZeichneNavigationsanzeige();
// The page's background and lines into Navigationspuffer; false (nothing done) while the page is
// not shown. ZeichneNavigationsanzeige then puts it on the screen page.
bool FuelleNavigationspuffer();
void ZeichneStatustexte();
void ZeichneFotoRahmen();

void SetzeNavigationsanzeigeZurueck();

namespace kx::sim::backend {
// The viewfinder drawn into the turn-point photo (the kit builds: ZeichneFotoRahmen).
void drawViewfinder();
}  // namespace kx::sim::backend
