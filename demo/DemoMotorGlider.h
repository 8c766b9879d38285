#pragma once
// The demo motor glider kMotorGliderType: the demo glider's wing with a retractable engine on a
// pylon behind the cockpit, able to launch itself. Aircraft data file, cockpit definition file
// with the engine's indicators, lamps and readouts, catalogue entry and description texts in
// Daten/AC-Daten/<type>/.
#include <filesystem>
#include <string>

namespace kx::demo {

inline constexpr const char* kMotorGliderType = "Kestrel15E";
inline constexpr const char* kMotorGliderName = "Kestrel 15E";  // line 0
inline constexpr const char* kMotorGliderCockpitFile = "Kestrel15ECockpit.txt";
inline constexpr const char* kMotorGliderInteriorModel = "Kestrel15EInnen.ddd";
inline constexpr const char* kMotorGliderExteriorModel = "Kestrel15E.ddd";

// The engine installation adds 60 kg to the demo glider; the tanks hold less water.
inline constexpr double kMotorGliderMass = 410.0;          // kg, without water ballast
inline constexpr double kMotorGliderMaxBallast = 120.0;    // kg
// Engine: 1.3 x this is the static thrust (N); the engine starts below kMotorGliderStartSpeed;
// the tank holds fuel for about 45 minutes at full power (0.0043 units a second).
inline constexpr double kMotorGliderEngine = 1100.0;
inline constexpr double kMotorGliderStartSpeed = 30.0;     // m/s
inline constexpr double kMotorGliderFuel = 12.0;

// The motor glider's aircraft data file (132 lines, CR LF).
std::string demoMotorGliderData();

// Writes the files of the motor glider below `root`; false with `error` set on failure.
bool writeDemoMotorGlider(const std::filesystem::path& root, std::string& error);

}  // namespace kx::demo
