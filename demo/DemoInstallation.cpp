/*
 * Builds the demo installation's folder tree and then fills it by calling each demo writer in a
 * fixed sequence. The first writer that fails ends the run with its message left in `error`, and
 * files already written stay in place.
 */
#include "DemoInstallation.h"

#include "DemoAircraft.h"
#include "DemoAutogen.h"
#include "DemoDebrief.h"
#include "DemoEffects.h"
#include "DemoEvaluation.h"
#include "DemoFlight.h"
#include "DemoGroundTextures.h"
#include "DemoLandscape.h"
#include "DemoLandClasses.h"
#include "DemoMotorGlider.h"
#include "DemoFontSheet.h"
#include "DemoPictures.h"
#include "DemoSettings.h"
#include "DemoSky.h"
#include "DemoSounds.h"
#include "DemoTraffic.h"
#include "DemoLauncher.h"
#include "DemoModels.h"
#include "DemoPlanner.h"
#include "DemoPreview.h"
#include "DemoScenery.h"
#include "DemoVideos.h"

#include <system_error>

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

// Creates every data folder up front and, unlike the writers, reports the first folder that cannot
// be made with its path and the system message.
bool makeFolders(const fs::path& root, std::string& error) {
  const fs::path daten = root / "Daten";
  const fs::path landscape = daten / "Landschaften" / kLandscapeName;
  const fs::path folders[] = {
      root / "EXE",
      daten / "Allgemeines" / "Fonts",
      daten / "AC-Daten" / kGliderType,
      daten / "Objekte",
      daten / "Sound",
      daten / "Fotos",
      daten / "Videos",
      daten / "Anim",
      daten / "Menu",
      landscape / "HiRespatches",
      landscape / "HRSat",
      landscape / "LRSat",
  };
  for (const auto& f : folders) {
    std::error_code ec;
    fs::create_directories(f, ec);
    // Only the error code is tested, so folders that already exist pass.
    if (ec) {
      error = f.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

bool generateDemoInstallation(const fs::path& root, std::string& error) {
  // Uses demoSettings() as the settings file's content.
  return generateDemoInstallation(root, demoSettings(), error);
}

bool generateDemoInstallation(const fs::path& root, const SetupType& settings, std::string& error) {
  if (!makeFolders(root, error)) return false;
  // Folders come first; the sound writer gets its folder, the other writers the root.
  if (!writeDemoSettings(root, settings, error)) return false;
  if (!writeDemoSounds(root / "Daten" / "Sound", error)) return false;
  if (!writeDemoAircraft(root, error)) return false;
  if (!writeDemoMotorGlider(root, error)) return false;
  if (!writeDemoLandscape(root, error)) return false;
  if (!writeDemoTraffic(root, error)) return false;
  // The glider's models go to its AC-Daten folder, the shared objects to Objekte.
  if (!writeDemoModels(root / "Daten" / "AC-Daten" / kGliderType, root / "Daten" / "Objekte", error)) return false;
  if (!writeDemoMotorGliderModels(root / "Daten" / "AC-Daten" / kMotorGliderType, error)) return false;
  if (!writeDemoScenery(root, error)) return false;
  if (!writeDemoFlight(root, error)) return false;
  if (!writeDemoEvaluation(root, error)) return false;
  if (!writeDemoThermalMap(root, error)) return false;
  if (!writeDemoAutogen(root, error)) return false;
  if (!writeDemoGroundTextures(root, error)) return false;
  if (!writeDemoSky(root, error)) return false;
  if (!writeDemoPictures(root, error)) return false;
  if (!writeDemoLauncher(root, error)) return false;
  if (!writeDemoPreview(root, error)) return false;
  if (!writeDemoFontSheet(root, error)) return false;
  if (!writeDemoPlanner(root, error)) return false;
  if (!writeDemoVideos(root, error)) return false;
  if (!writeDemoDebrief(root, error)) return false;
  if (!writeDemoEffects(root, error)) return false;
  return true;
}

}  // namespace kx::demo
