#pragma once
// The demo glider type kGliderType: aircraft data file, cockpit definition file, catalogue entry
// and description texts in Daten/AC-Daten/<type>/.
#include <filesystem>
#include <string>

namespace kx::demo {

// Files the aircraft data file and the catalogue entry name; their writers live beside the
// pictures and models of the demo.
inline constexpr const char* kAircraftCockpitFile = "Kestrel15Cockpit.txt";
inline constexpr const char* kAircraftInstrumentSheet = "Instrumente.bmp";      // 640 x 480
inline constexpr const char* kAircraftPanelPicture = "Instrumentenbrett.bmp";   // 512 x 512
inline constexpr const char* kAircraftInteriorModel = "Kestrel15Innen.ddd";
inline constexpr const char* kAircraftExteriorModel = "Kestrel15.ddd";
inline constexpr const char* kAircraftPreviewModel = "Vorschau.mdl";  // launcher preview, <= 12 chars

// Wing loading of the published polar the tables reproduce (see DemoAircraft.cpp).
inline constexpr double kAircraftMass = 350.0;       // kg, take-off mass without water ballast
inline constexpr double kAircraftWingArea = 10.58;   // m^2
inline constexpr double kAircraftAspectRatio = 21.3;

// Values of the aircraft data file that the demo's last flight repeats in its result file.
inline constexpr const char* kAircraftName = "Kestrel 15";  // line 0
inline constexpr double kAircraftScoringFactor = 1.0;      // line 118
inline constexpr int kAircraftClass = 2;                    // line 120

// Sink rate of the demo glider (m/s, positive down) at an airspeed (m/s) in a steady turn at a
// bank angle (rad), from the polar its data file tabulates, at sea-level density.
double demoSinkRate(double airspeed, double bank);

// The demo glider's aircraft data file (132 lines, CR LF).
std::string demoAircraftData();

// Writes the files of the demo glider below `root`; false with `error` set on failure.
bool writeDemoAircraft(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
