// The launcher's keyboard help says what the README says of each key and of the launches, in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "DemoLauncher.h"
#include "Paths.h"

namespace fs = std::filesystem;

TEST(DemoLauncher, KeyboardHelpSaysWhatTheReadmeSays) {
  const fs::path root = fs::temp_directory_path() / ("kx_demo_launcher_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "EXE");
  fs::create_directories(root / "Daten" / "Menu");
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoLauncher(root, error)) << error;
  std::string readme;
  ASSERT_TRUE(kx::files::readFile(fs::path(KX_TEST_SOURCE_DIR) / ".." / ".." / "README.md", readme));
  // The key table's rows: key and what it does.
  std::vector<std::pair<std::string, std::string>> rows;
  std::istringstream in(readme);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0 || line.rfind("| key | what", 0) == 0) continue;
    const size_t end = line.find(" | ", 2);
    if (end == std::string::npos || line.size() < end + 5) continue;
    rows.emplace_back(line.substr(2, end - 2), line.substr(end + 3, line.size() - end - 5));
  }
  ASSERT_GE(rows.size(), 25u);
  std::string help[3];
  const char* files[3] = {"KEYBOARD_D.TXT", "KEYBOARD_E.TXT", "KEYBOARD_F.TXT"};
  for (int l = 0; l < 3; ++l) {
    std::string bytes;
    ASSERT_TRUE(kx::files::readFile(root / "Daten" / "Menu" / files[l], bytes)) << files[l];
    help[l] = kx::files::cp1252ToUtf8(bytes);
    for (const auto& [key, what] : rows) EXPECT_NE(help[l].find("\r\n" + key + "\r\n"), std::string::npos) << files[l] << ": " << key;
  }
  // The English help says each key's meaning in the README's words.
  for (const auto& [key, what] : rows)
    EXPECT_NE(help[1].find("\r\n" + key + "\r\n    " + what + "\r\n"), std::string::npos) << key << ": " << what;
  // What a pilot follows to fly, in the README and in the three helps.
  struct Satz {
    const char *readme, *text[3];
  };
  const Satz saetze[] = {
      {"levels the wings only below 2 degrees of bank",
       {"nur unter 2 Grad Querlage", "levels the wings only below 2 degrees of bank", "moins de 2 degrés d'inclinaison"}},
      {"about 200 to 240 m", {"in etwa 200 bis 240 m", "about 200 to 240 m up", "vers 200 à 240 m"}},
      {"hold keypad 7 for about one second",
       {"Ziffernblock 7 etwa eine Sekunde halten", "hold keypad 7 for about one second", "tenir pavé 7 environ une seconde"}},
      {"three seconds or more", {"drei Sekunden oder länger", "three seconds or more", "trois secondes ou plus"}},
      {"Trim fully nose up first",
       {"Vorher voll schwanzlastig trimmen", "Trim fully nose up first", "D'abord compensateur à fond cabreur"}},
      {"climbed 74 m", {"74 m", "74 m", "74 m"}},
      {"only 19.5 m", {"19,5 m", "19.5 m", "19,5 m"}},
      {"Without it (the demo's default) the map opens on the goal airfield",
       {"Ohne sie (so in der Demo) öffnet die Karte auf dem Zielflugplatz",
        "Without it (the demo's default) the map opens on the goal airfield",
        "Sans elle (par défaut dans la démo) la carte s'ouvre sur l'aérodrome du but"}},
  };
  for (const Satz& s : saetze) {
    EXPECT_NE(readme.find(s.readme), std::string::npos) << "README: " << s.readme;
    for (int l = 0; l < 3; ++l) EXPECT_NE(help[l].find(s.text[l]), std::string::npos) << files[l] << ": " << s.text[l];
  }
  // None of the old sentences is left.
  for (int l = 0; l < 3; ++l)
    for (const char* alt : {"250 m", "around the glider", "um das Flugzeug", "autour du planeur"})
      EXPECT_EQ(help[l].find(alt), std::string::npos) << files[l] << ": " << alt;
  fs::remove_all(root);
}
