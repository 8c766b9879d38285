// The demo thermal map read back through the simulator's reader.
#include "DemoLandClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "Aufwind.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "Landschafttools.h"
#include "Paths.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;

// Writes only the thermal map into a per-process folder, points the simulator's globals at it,
// reads it with LeseThermikkarte and counts the class found on a coarse grid of sample points.
TEST(DemoLandClasses, ThermalMapCoversTheLandscapeWithEveryClass) {
  const fs::path root = fs::path(KX_BUILD_DIR) / "test_tmp" / ("DemoLandClasses_" + std::to_string(getpid()));
  fs::remove_all(root);
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoThermalMap(root, error)) << error;
  kx::files::setInstallationRoot(root);
  // The three resets clear state left by earlier tests in this process before the paths are
  // rebuilt from the new root.
  SetzeVariablenZurueck();
  SetzeLandschafttoolsZurueck();
  SetzeAufwindZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  Landschaftsname = kx::demo::kLandscapeName;
  BaueDatenpfade();
  LandschaftUrsprung = {static_cast<float>(kx::demo::kOriginLongitude),
                        static_cast<float>(kx::demo::kOriginLatitude)};
  std::string fehler;
  ASSERT_TRUE(LeseThermikkarte(fehler)) << fehler;

  std::map<int32_t, int> count;
  // Samples every 2000 units in x and y, so each sample adds one to the count of its class.
  for (float y = 0; y < kx::demo::kLandscapeHeight; y += 2000)
    for (float x = 0; x < kx::demo::kLandscapeWidth; x += 2000) ++count[ThermikklasseBei(x, y)];
  for (int32_t klasse : {2, 4, 6, 8, 10, 255}) EXPECT_GT(count[klasse], 0) << klasse;
  // Fields (the best class) cover a good part of the land; forest and water read as class 8.
  EXPECT_GT(count[2], 80);
  // Water is stored in the map as pure blue.
  EXPECT_EQ(kx::demo::thermalMapColour(kx::demo::LandClass::Water), 0x0000FFu);
  EXPECT_EQ(ThermikklasseAusFarbe(kx::demo::thermalMapColour(kx::demo::LandClass::Forest)), 8);
  // The airfields lie in meadows.
  for (const auto& a : kx::demo::kDemoAirfields)
    EXPECT_EQ(kx::demo::demoLandClass(a.x, a.y), kx::demo::LandClass::Meadow);
  fs::remove_all(root);
}

}  // namespace
