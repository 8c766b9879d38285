/*
 * Builds the motor glider's files from the demo glider's aircraft data text: it splits that text
 * into CR LF lines, replaces ten of them by position and joins them again. writeDemoMotorGlider
 * creates the type folder, then writes the data file, cockpit definition, catalogue entry and
 * three description texts one after another, and finally the cockpit pictures. It stops at the
 * first failure and leaves any files already written in place.
 */
#include "DemoMotorGlider.h"

#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoCockpit.h"
#include "NumberFormat.h"

namespace kx::demo {
namespace fs = std::filesystem;
using kx::files::formatReal;

namespace {

// Any text after the last CR LF is dropped, so "a\r\nb\r\n" gives {"a", "b"} but "a\r\nb" gives
// only {"a"}; for text ending in CR LF, crlf(zeilen(t)) returns t unchanged.
std::vector<std::string> zeilen(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t ende; (ende = text.find("\r\n", start)) != std::string::npos; start = ende + 2) {
    out.push_back(text.substr(start, ende - start));
  }
  return out;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& s : lines) out += s + "\r\n";
  return out;
}

// The catalogue entry: ballast tanks, no passenger seat, self launch.
std::string catalogueEntry() {
  return crlf({"Kestrix aircraft catalogue entry", kMotorGliderType, kAircraftPreviewModel, "Beschr_D.txt",
               "Beschr_E.txt", "TRUE", "FALSE", "Beschr_F.txt", "TRUE"});
}

}  // namespace

// The same wing, polar tables and handling as the demo glider: the file differs only in the
// lines below (numbered from 0, read by position). The keyword lines keep their keywords.
std::string demoMotorGliderData() {
  std::vector<std::string> z = zeilen(demoAircraftData());
  const std::pair<int, std::string> geaendert[] = {
      {0, kMotorGliderName},
      {1, "Kestrix demo motor glider - 15 m standard class with a retractable engine"},
      {87, formatReal(kMotorGliderMass, 0, 0) + "   Takeoff weight without water ballast (kg)"},
      {90, formatReal(kMotorGliderMaxBallast, 0, 0) + "   maximum possible waterballast (kg)"},
      {123, kMotorGliderCockpitFile},
      {125, kMotorGliderInteriorModel},
      {126, kMotorGliderExteriorModel},
      {127, formatReal(kMotorGliderEngine, 0, 0) + "   engine"},
      {128, formatReal(kMotorGliderStartSpeed, 0, 1) + "   highest engine start speed (m/s)"},
      {129, formatReal(kMotorGliderFuel, 0, 1) + "   fuel"},
  };
  // at() throws std::out_of_range if the glider data has fewer than 130 lines, since the highest
  // index replaced is 129.
  for (const auto& [zeile, text] : geaendert) z.at(static_cast<size_t>(zeile)) = text;
  return crlf(z);
}

bool writeDemoMotorGlider(const fs::path& root, std::string& error) {
  const fs::path folder = root / "Daten" / "AC-Daten" / kMotorGliderType;
  std::error_code ec;
  // An existing folder leaves ec clear, so running this again over earlier output does not fail
  // here.
  fs::create_directories(folder, ec);
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return false;
  }
  const std::pair<const char*, std::string> dateien[] = {
      {"Kestrel15EACData.txt", demoMotorGliderData()},
      {kMotorGliderCockpitFile, demoCockpitDefinition(true)},
      {"Flugzeug.ini", catalogueEntry()},
      {"Beschr_D.txt", "Kestrel 15E\r\nEigenstartfaehiger Motorsegler der 15-m-Standardklasse mit "
                       "einziehbarem Triebwerk.\r\nSteigen unter Motor etwa 2 m/s, Kraftstoff fuer "
                       "45 Minuten Vollgas.\r\n"},
      {"Beschr_E.txt", "Kestrel 15E\r\nSelf-launching 15 m standard-class glider with a retractable "
                       "engine.\r\nClimbs about 2 m/s under power, fuel for 45 minutes at full "
                       "power.\r\n"},
      {"Beschr_F.txt", "Kestrel 15E\r\nPlaneur autonome de la classe standard 15 m a moteur "
                       "escamotable.\r\nMontee au moteur 2 m/s, carburant pour 45 minutes.\r\n"},
  };
  for (const auto& [name, inhalt] : dateien) {
    // writeFileAtomic fills `error` itself, so a failure is passed up without adding a message.
    if (!kx::files::writeFileAtomic(folder / name, inhalt, &error)) return false;
  }
  return writeDemoCockpitPictures(folder, kAircraftPanelPicture, kAircraftInstrumentSheet, error, true);
}

}  // namespace kx::demo
