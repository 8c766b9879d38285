/*
 * Generates a full demo installation, reads its settings file with the simulator's reader, and
 * requires the record to equal demoSettings(), with the landscape and glider named by the demo
 * constants.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

TEST(DemoSettings, TheInstallationsSettingsFileReadsBackAsTheDemoRecord) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_settings_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string error;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(root, error)) << error;

  SetupType s;
  std::string warning;
  // The last warning the reader reports is kept and shown if reading fails.
  EXPECT_TRUE(LeseSetupDatei(s, root / "Daten" / "KSXInfo.txt", [&](const std::string& m) { warning = m; }))
      << warning;
  EXPECT_EQ(s, kx::demo::demoSettings());
  EXPECT_EQ(s.Landschaftsname, kx::demo::kLandscapeName);
  EXPECT_EQ(s.Flugzeugtyp, kx::demo::kGliderType);
  fs::remove_all(root);
}
