// The launcher's keyboard help lists every key of the README's table, in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoLauncher.h"
#include "Paths.h"

namespace fs = std::filesystem;

TEST(DemoLauncher, KeyboardHelpListsEveryKeyOfTheReadme) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_launcher_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "EXE");
  fs::create_directories(root / "Daten" / "Menu");
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoLauncher(root, error)) << error;
  std::string readme;
  ASSERT_TRUE(kx::files::readFile(fs::path(KX_TEST_SOURCE_DIR) / ".." / ".." / "README.md", readme));
  std::vector<std::string> keys;
  std::istringstream in(readme);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0 || line.rfind("| key | what", 0) == 0) continue;
    const size_t end = line.find(" |", 2);
    keys.push_back(line.substr(2, end - 2));
  }
  ASSERT_GE(keys.size(), 25u);
  for (const char* file : {"KEYBOARD_D.TXT", "KEYBOARD_E.TXT", "KEYBOARD_F.TXT"}) {
    std::string help;
    ASSERT_TRUE(kx::files::readFile(root / "Daten" / "Menu" / file, help)) << file;
    for (const std::string& k : keys) EXPECT_NE(help.find("\r\n" + k + "\r\n"), std::string::npos) << file << ": " << k;
  }
  fs::remove_all(root);
}
