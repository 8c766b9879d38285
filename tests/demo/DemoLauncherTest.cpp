// The launcher's keyboard help says what the README says of each key and of the launches, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "DemoLauncher.h"
#include "Paths.h"

namespace fs = std::filesystem;

// Writes the launcher into a fresh folder and parses the key table of the README two folders above
// the test sources. Each key, named in each language's own words, and each listed sentence must
// appear in the German, English and French help files, and old phrases must be gone.
TEST(DemoLauncher, KeyboardHelpSaysWhatTheReadmeSays) {
  // Named by process id so parallel test processes never share the folder; it is removed first in
  // case it is left over.
  const fs::path root = fs::temp_directory_path() / ("kx_demo_launcher_" + std::to_string(::getpid()));
  fs::remove_all(root);
  // Both folders exist before the writer runs; the helps are read back from Daten/Menu.
  fs::create_directories(root / "EXE");
  fs::create_directories(root / "Daten" / "Menu");
  std::string error;
  ASSERT_TRUE(kx::demo::writeDemoLauncher(root, error)) << error;
  std::string readme;
  ASSERT_TRUE(kx::files::readFile(fs::path(KX_TEST_SOURCE_DIR) / ".." / ".." / "README.md", readme));
  // The key table's rows: key and what it does.
  std::vector<std::pair<std::string, std::string>> rows;
  std::istringstream in(readme);
  // A row starts with "| "; the key runs up to the first " | ", and the meaning runs to two
  // characters before the line's end, so "| F1 | help |" gives key F1 and meaning help. The header
  // row is skipped, and rows too short for that cut are ignored.
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0 || line.rfind("| key | what", 0) == 0) continue;
    const size_t end = line.find(" | ", 2);
    if (end == std::string::npos || line.size() < end + 5) continue;
    rows.emplace_back(line.substr(2, end - 2), line.substr(end + 3, line.size() - end - 5));
  }
  // Fewer rows mean the table was not found in this form, and the checks below would then test
  // little.
  ASSERT_GE(rows.size(), 25u);
  // Choosing a competitor or other traffic, and viewing it, are keys of the table.
  for (const char* key : {"F9, F10", "Enter"})
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == key; })) << key;
  // Every key of the table in every help, named in the help's language.
  const struct {
    // Indexed as l below: 0 German, 1 English, 2 French.
    const char* name[3];  // German, English, French
  } namen[] = {{{"Komma / Punkt", "comma / full stop", "virgule / point"}},
               {{"Rücktaste", "Backspace", "Retour arrière"}},
               {{"Leertaste", "Space", "Espace"}},
               {{"Ziffernblock", "keypad", "pavé"}},
               {{"Umschalt", "Shift", "Maj"}},
               {{"Strg", "Ctrl", "Ctrl"}},
               {{"Eingabetaste", "Enter", "Entrée"}},
               {{"Esc", "Esc", "Échap"}},
               {{"dann", "then", "puis"}},
               {{"Minus", "minus", "moins"}}};
  // Replaces each English key name in key by its name in language l, so "Shift" becomes "Umschalt"
  // for l = 0. The search resumes past the inserted name, so an identical name, as for l = 1 or
  // "Ctrl" in French, is not found again and again.
  const auto inSprache = [&](std::string key, int l) {
    for (const auto& n : namen)
      for (size_t p = key.find(n.name[1]); p != std::string::npos; p = key.find(n.name[1], p + std::strlen(n.name[l])))
        key.replace(p, std::strlen(n.name[1]), n.name[l]);
    return key;
  };
  std::string help[3];
  const char* files[3] = {"KEYBOARD_D.TXT", "KEYBOARD_E.TXT", "KEYBOARD_F.TXT"};
  for (int l = 0; l < 3; ++l) {
    std::string bytes;
    ASSERT_TRUE(kx::files::readFile(root / "Daten" / "Menu" / files[l], bytes)) << files[l];
    // The helps are stored in code page 1252 and are searched here as UTF-8, like the README.
    help[l] = kx::files::cp1252ToUtf8(bytes);
    for (const auto& [key, what] : rows)
      EXPECT_NE(help[l].find("\r\n" + inSprache(key, l) + "\r\n"), std::string::npos) << files[l] << ": " << key;
  }
  // No English key name is left in the German and French helps.
  for (int l : {0, 2})
    for (const char* englisch : {"Space", "keypad", "comma", "full stop", "Backspace", "Shift", "Enter", " then ",
                                 l == 0 ? "Ctrl" : "Esc"})
      EXPECT_EQ(help[l].find(englisch), std::string::npos) << files[l] << ": " << englisch;
  // The English help says each key's meaning in the README's words.
  for (const auto& [key, what] : rows)
    EXPECT_NE(help[1].find("\r\n" + key + "\r\n    " + what + "\r\n"), std::string::npos) << key << ": " << what;
  // What a pilot follows to fly, in the README and in the three helps.
  struct Satz {
    // A README sentence and the help texts for it in German, English and French; the English help
    // text need not be the README's own words.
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
      {"seconds after the lift-off, at full power",
       {"nach dem Abheben mit Vollgas 74 m", "first 40 seconds after the lift-off", "le décollage, à plein gaz"}},
      {"choose the next competitor (F9) or the next aircraft of the other air traffic (F10), with Ctrl the one before",
       {"nächsten Konkurrenten (F9) oder nächstes Flugzeug des übrigen Luftverkehrs (F10) wählen, mit Strg den",
        "choose the next competitor (F9) or the next aircraft of the other air traffic (F10), with Ctrl the one",
        "choisir le concurrent suivant (F9) ou l'appareil suivant du reste du trafic aérien (F10), avec Ctrl le"}},
      {"after F9 or F10: view the chosen aircraft with the orbit camera from 40 m",
       {"nach F9 oder F10: das gewählte Flugzeug mit der Kreiskamera aus 40 m zeigen",
        "after F9 or F10: view the chosen aircraft with the orbit camera from 40 m",
        "après F9 ou F10 : montrer l'appareil choisi avec la caméra orbite à 40 m"}},
      {"Without it (the demo's default) the map opens on the goal airfield",
       {"Ohne sie (so in der Demo) öffnet die Karte auf dem Zielflugplatz",
        "Without it (the demo's default) the map opens on the goal airfield",
        "Sans elle (par défaut dans la démo) la carte s'ouvre sur l'aérodrome du but"}},
  };
  // Each sentence must be in the README, and its text must be in each help.
  for (const Satz& s : saetze) {
    EXPECT_NE(readme.find(s.readme), std::string::npos) << "README: " << s.readme;
    for (int l = 0; l < 3; ++l) EXPECT_NE(help[l].find(s.text[l]), std::string::npos) << files[l] << ": " << s.text[l];
  }
  // None of the old sentences is left.
  EXPECT_EQ(readme.find("seconds under power"), std::string::npos);
  // Phrases that no help may contain any more; "250 m", for example, must be gone from all three.
  for (int l = 0; l < 3; ++l)
    for (const char* alt : {"250 m", "around the glider", "um das Flugzeug", "autour du planeur", "under power",
                            "40 Sekunden mit", "secondes au moteur"})
      EXPECT_EQ(help[l].find(alt), std::string::npos) << files[l] << ": " << alt;
  // Not reached when an ASSERT above fails.
  fs::remove_all(root);
}
