#pragma once
// The demo glider's cockpit: the cockpit definition file, the panel picture (512 x 512) and the
// instrument sheet (640 x 480), made to match each other. The panel is a two-row glider panel:
// airspeed, total-energy variometer and altimeter on top; plain-climb variometer, averager,
// compass, electric variometer and clock below; the compass strip on the glare shield.
#include <filesystem>
#include <string>

namespace kx::demo {

// The cockpit definition file's text. With `engine` the panel carries the auxiliary engine's
// controls between the two instrument rows: the rpm indicator on its scale, the engine switch, the
// ignition, starter and engine-on lamps, and the rpm and fuel readouts.
std::string demoCockpitDefinition(bool engine = false);

// Writes the panel picture and the instrument sheet (BMP) into the aircraft folder; `engine` as
// for the definition.
bool writeDemoCockpitPictures(const std::filesystem::path& folder, const std::string& panelName,
                              const std::string& sheetName, std::string& error, bool engine = false);

}  // namespace kx::demo
