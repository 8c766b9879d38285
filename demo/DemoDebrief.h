#pragma once
#include <filesystem>
#include <string>

namespace kx::demo {

// What the debriefing reads beyond the flight files: its menu picture
// "Daten/Menu/Nachbesprechung.jpg" (800 x 600: an evening sky over hills with a barograph trace),
// the empty screenshot folder "Daten/Fotos/ShootsDebrief", the ranking backgrounds
// "Daten/Allgemeines/Wettkampfliste.jpg", "_e.jpg", "_f.jpg" (800 x 1162 printed forms) and the
// high-score list "Highscore.txt" of earlier flights, with the demo's last flight when it scored
// (needs its result file written first), the landscape's task map "<landscape>Karte.PCX" (1600 x 1664, the demo map with a grid
// every 0.1 degree) with its description "<landscape>ICAO.inf", the documentation forms
// "Flugbestaetigung.JPG" and "Fotodokumentation.JPG" (and "_e", "_f"; 800 x 1162) and the four
// turn-point photos "Daten/Fotos/<landscape>-Start.PCX", "-WP1", "-WP2", "-Finish" (800 x 600).
// False with `error` on failure.
bool writeDemoDebrief(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
