/*
 * Tests the launcher's readers for MENU.INI, the aircraft catalogue, the scenario list, the
 * competitor types, the last task and the ballast, and its helpers for time and wind text, the
 * wind arrow, command lines, process start and free space. LauncherTree builds a small tree per
 * test, sets it as the installation root and captures shown messages through the message handler.
 * TearDown resets the process starter and disk space hooks because tests point them at fakes that
 * live on their own stack. write() stores files in code page 1252 with CR LF, the form the readers
 * expect. Readers append warnings to a Meldungsliste passed in by the caller, which the tests then
 * compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "DemoLauncher.h"
#include "FormText.h"
#include "DiskSpace.h"
#include "MenuDateien.h"
#include "Messages.h"
#include "Paths.h"
#include "Process.h"
#include "Programmstarts.h"
#include "Wetteranzeige.h"
#include "XanUtils.h"

namespace fs = std::filesystem;

namespace {

// A small installation: <root>/EXE, <root>/Daten/Menu; paths as the launcher writes them.
class LauncherTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together give each test a tree of its own.
    root_ = fs::temp_directory_path() /
            ("kx_launcher_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "EXE");
    fs::create_directories(root_ / "Daten" / "Menu");
    fs::create_directories(root_ / "Daten" / "AC-Daten");
    fs::create_directories(root_ / "Daten" / "Objekte");
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    // Shown messages go into shown_ so that the text of a failed process start can be checked.
    kx::forms::setMessageHandler([this](const QString& t) { shown_.push_back(t.toStdString()); });
  }
  void TearDown() override {
    kx::forms::setMessageHandler({});
    kx::system::setProcessStarter(nullptr);
    // The disk space fake lives on a test's stack, so the hook must be cleared before that object
    // is gone.
    kx::system::setDiskSpace(nullptr);
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  // Lines in UTF-8, written as code page 1252 with CR LF.
  void write(const fs::path& rel, const std::vector<std::string>& lines) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream out(root_ / rel, std::ios::binary);
    // Each character of code page 1252 becomes one byte, e.g. "ü" is written as a single byte.
    for (const auto& l : lines) out << kx::files::utf8ToCp1252(l) << "\r\n";
  }
  const std::string Menupfad = "..\\Daten\\Menu\\";
  const std::string Datenpfad = "..\\Daten\\";
  fs::path root_;
  std::vector<std::string> shown_;
};

TEST_F(LauncherTree, MenuIni) {
  // The first line is a comment; the next seven map in order to the menu path, data path, the
  // three flags, the homepage and the mail address.
  write("EXE/MENU.INI", {"Kommentar", "..\\DATEN\\MENU\\", "..\\DATEN\\", "1", "0", "1",
                         "https://kestrix.example.org/", "mail@example.org"});
  Meldungsliste m;
  INIType ini = LeseMenuIni("MENU.INI", m);
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(ini.Menupfad, "..\\DATEN\\MENU\\");
  EXPECT_EQ(ini.Datenpfad, "..\\DATEN\\");
  EXPECT_EQ(ini.Maximiert, 1);
  EXPECT_EQ(ini.Hintergrundbild, 0);
  EXPECT_EQ(ini.Introvideo, 1);
  EXPECT_EQ(ini.Homepage, "https://kestrix.example.org/");
  EXPECT_EQ(ini.EMailAdresse, "mail@example.org");

  // Without the address lines the buttons get no address.
  write("EXE/MENU.INI", {"x", "a\\", "b\\", "0", "1", "0"});
  // The file is stored as MENU.INI, so reading "menu.ini" shows that the lookup ignores case.
  ini = LeseMenuIni("menu.ini", m);
  EXPECT_EQ(ini.Hintergrundbild, 1);
  EXPECT_TRUE(ini.Homepage.empty());

  fs::remove(root_ / "EXE" / "MENU.INI");
  // A missing file gives one message, the default paths and all three flags zero, not the values
  // of the previous read.
  ini = LeseMenuIni("MENU.INI", m);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "Fehler beim Lesen der INI-Datei!");
  EXPECT_EQ(ini.Menupfad, "..\\DATEN\\MENU\\");
  EXPECT_EQ(ini.Datenpfad, "..\\DATEN\\");
  EXPECT_EQ(ini.Maximiert + ini.Hintergrundbild + ini.Introvideo, 0);
}

TEST_F(LauncherTree, AircraftCatalogue) {
  write("Daten/AC-Daten/Alpha/Flugzeug.ini",
        {"x", "Alpha", "ALPHA.MDL", "ALPHA_D.TXT", "ALPHA_E.TXT", "TRUE", "FALSE", "ALPHA_F.TXT", "TRUE"});
  // Line 9 missing: French falls back to English, no self-launch.
  write("Daten/AC-Daten/Beta/Flugzeug.ini",
        {"x", "Beta", "B.MDL", "B_D.TXT", "B_E.TXT", "true", "TRUEISH", "B_F.TXT"});
  // Line 8 shorter than 3 characters: rejected.
  write("Daten/AC-Daten/Gamma/Flugzeug.ini", {"x", "Gamma", "G", "G", "G", "TRUE", "TRUE", "ab", "TRUE"});
  // A type name longer than 20 characters is cut; the folder differs from the name.
  write("Daten/AC-Daten/Delta/Flugzeug.ini",
        {"x", "Delta-with-a-very-long-name", "DELTA-MODEL-FILE.X", "D", "E", "FALSE", "TRUE", "FFF", "FALSE"});
  fs::create_directories(root_ / "Daten" / "AC-Daten" / "Empty");  // no Flugzeug.ini
  write("Daten/AC-Daten/notes.txt", {"a file, not a folder"});
  fs::create_directories(root_ / "Daten" / "AC-Daten" / ".hidden");
  fs::create_directories(root_ / "Daten" / "AC-Daten" / "\xC3\x9C" "bung");  // a UTF-8 folder name

  Meldungsliste m;
  const auto k = LeseFlugzeugKatalog(Datenpfad, 1, m);
  // Only Alpha, Beta and Delta are accepted; Gamma fails its checks, and the other entries are no
  // valid aircraft folders.
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0].Typname, "Alpha");
  EXPECT_EQ(k[0].Modelldatei, "ALPHA.MDL");
  EXPECT_EQ(k[0].BeschreibungFranzoesisch, "ALPHA_F.TXT");
  EXPECT_TRUE(k[0].MitBallast);
  EXPECT_FALSE(k[0].MitPassagier);
  EXPECT_TRUE(k[0].MitSelbststart);
  EXPECT_EQ(k[1].Typname, "Beta");
  EXPECT_FALSE(k[1].MitBallast);  // "true" is not "TRUE"
  EXPECT_TRUE(k[1].MitPassagier);
  EXPECT_EQ(k[1].BeschreibungFranzoesisch, "B_E.TXT");
  EXPECT_FALSE(k[1].MitSelbststart);
  EXPECT_EQ(k[2].Typname, "Delta-with-a-very-lo");
  // The type name is cut to 20 characters and the model file to 12: "DELTA-MODEL-FILE.X" becomes
  // "DELTA-MODEL-".
  EXPECT_EQ(k[2].Modelldatei, "DELTA-MODEL-");

  // Warnings name the rejected entries, in name order.
  ASSERT_EQ(m.size(), 4u);
  // The order is by bytes, so the upper-case "Empty" and "Gamma" come first, then "notes.txt",
  // then the UTF-8 name starting with 0xC3; .hidden produces no warning.
  EXPECT_NE(m[0].find("Fehler beim Laden des Flugzeugtyps Empty:"), std::string::npos);
  EXPECT_NE(m[1].find("Flugzeugtyps Gamma:"), std::string::npos);
  EXPECT_NE(m[2].find("Flugzeugtyps notes.txt:"), std::string::npos);
  EXPECT_NE(m[3].find("Flugzeugtyps \xC3\x9C" "bung:"), std::string::npos) << m[3];
  // A folder without its Flugzeug.ini names the file; a Flugzeug.ini that is not of the format says so.
  const std::string ini = (root_ / "Daten" / "AC-Daten" / "Empty" / "Flugzeug.ini").string();
  EXPECT_NE(m[0].find("Die Datei " + ini + " kann nicht geöffnet werden!"), std::string::npos) << m[0];
  EXPECT_EQ(m[0].find("Version 4.14"), std::string::npos) << m[0];
  EXPECT_NE(m[1].find("nicht für Version 4.14 geeignet!"), std::string::npos) << m[1];

  m.clear();
  // Language 2 gives the same warnings in English.
  LeseFlugzeugKatalog(Datenpfad, 2, m);
  EXPECT_EQ(m[0], "Warning:\nError loading plane type Empty:\nThe file " + ini +
                      " cannot be opened!\nThe plane will not be available.");
  EXPECT_EQ(m[1], "Warning:\nError loading plane type Gamma:\nFile format not for version 4.14!\n"
                  "The plane will not be available.");
}

TEST_F(LauncherTree, AircraftCatalogueStopsAt99) {
  // 101 folders, T1000 to T1100, are written; only the first 99 in name order are kept, with one
  // warning.
  for (int i = 0; i < 101; ++i) {
    const std::string n = "T" + std::to_string(1000 + i);
    write("Daten/AC-Daten/" + n + "/Flugzeug.ini", {"x", n, "M", "D", "E", "TRUE", "TRUE", "FFF", "TRUE"});
  }
  Meldungsliste m;
  const auto k = LeseFlugzeugKatalog(Datenpfad, 1, m);
  EXPECT_EQ(k.size(), 99u);
  EXPECT_EQ(k.back().Typname, "T1098");
  EXPECT_EQ(m.size(), 1u);
}

TEST_F(LauncherTree, ScenarioList) {
  std::vector<std::string> lines = {"Szenarien", "2"};
  for (int k = 1; k <= 2; ++k) {
    const std::string n = std::to_string(k);
    // Each entry takes twelve lines: a separator, a name, the German, English and French titles,
    // and seven numbers.
    lines.insert(lines.end(), {"--", "Szenario " + n, "Zielflug " + n, "Goal flight " + n,
                               "Vol au but " + n, "0", "1", "3", "3", "0", "0", "1"});
  }
  // Index 4 is the first entry's German title; with 130 extra characters it is cut to 120 bytes.
  lines[4] = "Zielflug über " + std::string(130, 'x');
  write("Daten/Menu/Szenarios2.ini", lines);
  Meldungsliste m;
  const auto de = LeseSzenarioliste(Menupfad, 1, m);
  ASSERT_EQ(de.size(), 2u);
  EXPECT_EQ(de[0].size(), 120u);
  // Titles come back in code page 1252, where "Zielflug über" is 13 bytes.
  EXPECT_EQ(kx::files::cp1252ToUtf8(de[0].substr(0, 13)), "Zielflug über");
  EXPECT_EQ(de[1], "Zielflug 2");
  EXPECT_EQ(LeseSzenarioliste(Menupfad, 2, m)[1], "Goal flight 2");
  EXPECT_EQ(LeseSzenarioliste(Menupfad, 3, m)[1], "Vol au but 2");
  EXPECT_TRUE(m.empty());

  fs::remove(root_ / "Daten" / "Menu" / "Szenarios2.ini");
  EXPECT_TRUE(LeseSzenarioliste(Menupfad, 1, m).empty());
  // With the file missing, the list is empty and one message names the file in capitals.
  EXPECT_EQ(m, Meldungsliste{"Fehler beim Lesen von SZENARIOS2.INI!"});
}

TEST_F(LauncherTree, ScenarioListStopsAt99) {
  std::vector<std::string> lines = {"S", "120"};
  for (int k = 1; k <= 120; ++k) {
    // The header announces 120 scenarios, but only the first 99 are returned, with a single
    // message.
    lines.insert(lines.end(), {"-", "-", "D" + std::to_string(k), "E", "F", "0", "0", "0", "0", "0", "0", "0"});
  }
  write("Daten/Menu/Szenarios2.ini", lines);
  Meldungsliste m;
  const auto names = LeseSzenarioliste(Menupfad, 1, m);
  EXPECT_EQ(names.size(), 99u);
  EXPECT_EQ(names.back(), "D99");
  EXPECT_EQ(m.size(), 1u);
}

// Builds an entry line: number, two spaces, name padded to 20 characters, then the flag and
// filler, e.g. "3  LS4" followed by 17 spaces and "0  1 2 3 rest".
std::string kumpelLine(int nr, const std::string& name, int flag) {
  std::string n = name;
  n.resize(20, ' ');
  return std::to_string(nr) + "  " + n + std::to_string(flag) + "  1 2 3 rest";
}

TEST_F(LauncherTree, CompetitorTypes) {
  write("Daten/Objekte/Kumpelinfo.txt",
        {"Kumpel", "5", "Nr Name", kumpelLine(3, "LS4", 0), kumpelLine(7, "Schlepper", 1),
         kumpelLine(1001, "Zuviel", 0), kumpelLine(12, "Discus 2", 0), kumpelLine(-2, "Neg", 0)});
  Meldungsliste m;
  const KumpelTypen t = LeseKumpelTypen(Datenpfad, m);
  ASSERT_EQ(t.Anzahl, 2);
  EXPECT_EQ(t.KumpelTypNummer[0], 3);
  EXPECT_EQ(t.KumpelTypName[0], std::string("LS4").append(17, ' '));
  EXPECT_EQ(t.KumpelTypNummer[1], 12);
  // KumpelTypIndex maps a type number to its position in the stored list.
  EXPECT_EQ(t.KumpelTypIndex[12], 1);
  EXPECT_EQ(t.KumpelTypIndex[3], 0);
  // Numbers 1001 and -2 are out of range, and each is reported on its own.
  EXPECT_EQ(m, (Meldungsliste{"Invalid entry in KUMPELINFO.TXT: 1001", "Invalid entry in KUMPELINFO.TXT: -2"}));
}

TEST_F(LauncherTree, CompetitorTypesStopAt51AndMissingFile) {
  std::vector<std::string> lines = {"K", "60", "h"};
  for (int i = 0; i < 60; ++i) lines.push_back(kumpelLine(i, "T" + std::to_string(i), 0));
  write("Daten/Objekte/Kumpelinfo.txt", lines);
  Meldungsliste m;
  KumpelTypen t = LeseKumpelTypen(Datenpfad, m);
  // 60 entries are offered and 51 are stored; the message carries the count 51.
  EXPECT_EQ(t.Anzahl, 51);
  EXPECT_EQ(t.KumpelTypNummer[50], 50);
  EXPECT_EQ(t.KumpelTypIndex[55], 0);  // not stored
  EXPECT_EQ(m, Meldungsliste{"Too many competitors in KUMPELINFO.TXT: 51"});

  m.clear();
  fs::remove(root_ / "Daten" / "Objekte" / "Kumpelinfo.txt");
  // A missing file gives a count of zero and a default name table (slot 50 holds "ASW27"), with
  // type numbers reset to zero.
  t = LeseKumpelTypen(Datenpfad, m);
  EXPECT_EQ(t.Anzahl, 0);
  EXPECT_EQ(t.KumpelTypName[50], "ASW27");
  EXPECT_EQ(t.KumpelTypNummer[0], 0);
  EXPECT_EQ(m, Meldungsliste{"Fehler beim Lesen der Kumpelinfo-Datei!"});
}

TEST_F(LauncherTree, LastTask) {
  write("Daten/Menu/LastWP3.ini",
        {"KSX-PC 4: Wegpunkt-Info für MENU.EXE", "3", "Hochwald", "51.1", "8.2", "51°06'N 8°12'E",
         "Talhof", "51.3", "8.5", "51°18'N 8°30'E", "n/a", "0", "0", "n/a", "100"});
  struct Case {
    int32_t einheiten, sprache;
    const char* distanz;
  };
  const Case cases[] = {
      {1, 1, "Entfernung = 100 km"},
      {1, 2, "Distance = 100 km"},
      {2, 1, "Entfernung = 54.0 nm"},  // 100 km / 1.852, converted once
      {2, 3, "Distance = 54.0 nm"},
  };
  for (const Case& c : cases) {
    Meldungsliste m;
    const auto l = LeseLetzteAufgabe(Menupfad, 3, c.einheiten, c.sprache, m);
    EXPECT_EQ(kx::files::cp1252ToUtf8(l[0]), "Hochwald: 51°06'N 8°12'E");
    EXPECT_EQ(kx::files::cp1252ToUtf8(l[1]), "Talhof: 51°18'N 8°30'E");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], c.distanz);
    EXPECT_TRUE(m.empty());
  }
  Meldungsliste m;
  // Scenario 4 has no LastWP4.ini, so all four lines are empty.
  EXPECT_EQ(LeseLetzteAufgabe(Menupfad, 4, 1, 1, m), (std::array<std::string, 4>{}));
  EXPECT_TRUE(m.empty());  // no file for scenario 4: nothing shown, no message
}

TEST_F(LauncherTree, MaxBallast) {
  std::vector<std::string> lines(95, "0");
  lines[90] = "185   maximum water ballast";
  write("Daten/AC-Daten/K15/K15ACData.txt", lines);
  Meldungsliste m;
  EXPECT_EQ(LeseMaxBallast(Datenpfad, "K15  ", m), 185);
  EXPECT_TRUE(m.empty());
  // A missing file gives 99 and a message with the full path, and ".." gives 99 and a read-error
  // message.
  EXPECT_EQ(LeseMaxBallast(Datenpfad, "Nope", m), 99);
  EXPECT_EQ(LeseMaxBallast(Datenpfad, "..", m), 99);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "Die Flugzeugdatei fehlt / The aircraft data file is missing:\n" +
                      (root_ / "Daten" / "AC-Daten" / "Nope" / "NopeACData.txt").string());
  EXPECT_EQ(m[1].rfind("Fehler beim Lesen der Ballastmenge in ", 0), 0u);
}

// Seconds are rounded to whole minutes before being split into hours and minutes, with the hour
// right-aligned to two places.
TEST(ZeitText, RoundsToWholeMinutesFirst) {
  struct Case {
    int32_t s;
    const char* text;
  };
  const Case cases[] = {
      {36000, "10:00"}, {32700, " 9:05"}, {57600, "16:00"}, {36090, "10:02"},
      {39599, "11:00"}, {3570, " 1:00"}, {3569, " 0:59"}, {36030, "10:00"},  // 0.5 min: to even
  };
  for (const Case& c : cases) EXPECT_EQ(ZeitText(c.s), c.text) << c.s;
}

// The text names the direction opposite to the given angle (0 gives "Süd"); each 45-degree sector
// includes its upper bound and 360 wraps round to south.
TEST(Wetteranzeige, DirectionSectorsIncludeTheirUpperBound) {
  struct Case {
    float d;
    const char* de;
  };
  const Case cases[] = {
      {0, "Wind kommt aus Süd"},       {22.5f, "Wind kommt aus Süd"},     {22.6f, "Wind kommt aus Südwest"},
      {67.5f, "Wind kommt aus Südwest"}, {67.6f, "Wind kommt aus West"},  {112.5f, "Wind kommt aus West"},
      {157.5f, "Wind kommt aus Nordwest"}, {180, "Wind kommt aus Nord"},  {202.6f, "Wind kommt aus Nordost"},
      {292.5f, "Wind kommt aus Ost"},  {337.5f, "Wind kommt aus Südost"}, {337.6f, "Wind kommt aus Süd"},
      {360, "Wind kommt aus Süd"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindrichtungText(c.d, 1), c.de) << c.d;
  EXPECT_EQ(WindrichtungText(90, 2), "Wind comes from West");
  EXPECT_EQ(WindrichtungText(300, 3), "Vent en provenance du Sud Est");
}

TEST(Wetteranzeige, StrengthAndDirectionLabels) {
  // The speed in m/s is converted to knots, both with one decimal: 5 m/s gives 9.7 and 10 m/s
  // gives 19.4.
  EXPECT_EQ(ZeigeWindstaerkeText(5, 1), "5.0 m/s = 9.7 Knoten");
  EXPECT_EQ(ZeigeWindstaerkeText(10, 2), "10.0 m/s = 19.4 knots");
  EXPECT_EQ(ZeigeWindstaerkeText(0, 3), "0.0 m/s = 0.0 noeuds");
  // The displayed angle is the input plus 180, modulo 360: 179 gives 359, and 180 gives 0.
  EXPECT_EQ(WindrichtungAnzeige(0), "180°");
  EXPECT_EQ(WindrichtungAnzeige(179), "359°");
  EXPECT_EQ(WindrichtungAnzeige(180), "0°");
  EXPECT_EQ(WindrichtungAnzeige(360), "180°");
}

TEST(Wetteranzeige, ArrowPoints) {
  // Turns a heading in degrees into negative radians, the angle form WindpfeilPunkte takes.
  const auto winkel = [](float d) { return static_cast<float>(-d * M_PI / 180.0); };
  // Strength 12 gives the unscaled shape: tip 0.4 h above the centre when blowing north.
  auto p = WindpfeilPunkte(12, winkel(0), 100, 100);
  EXPECT_EQ(p[0], (Pixelpunkt{50, 10}));
  EXPECT_EQ(p[1], (Pixelpunkt{40, 30}));
  EXPECT_EQ(p[11], (Pixelpunkt{60, 30}));
  EXPECT_EQ(p[5], (Pixelpunkt{43, 90}));
  // Blowing east: the tip points right.
  p = WindpfeilPunkte(12, winkel(90), 100, 100);
  EXPECT_EQ(p[0], (Pixelpunkt{90, 50}));
  EXPECT_EQ(p[1], (Pixelpunkt{70, 40}));
  // Blowing south.
  p = WindpfeilPunkte(12, winkel(180), 100, 100);
  EXPECT_EQ(p[0], (Pixelpunkt{50, 90}));
  // Strength 10 of 12, non-square rose.
  p = WindpfeilPunkte(10, winkel(0), 121, 91);
  EXPECT_EQ(p[0], (Pixelpunkt{60, 15}));  // 60.5 rounds to even; 45.5 - 30.33 = 15.17
  // Strength 0: no size at all.
  for (const auto& q : WindpfeilPunkte(0, winkel(123), 100, 80)) EXPECT_EQ(q, (Pixelpunkt{50, 40}));
}

TEST(Programmstarts, CommandLines) {
  struct Case {
    int32_t treiber, unbegrenzt, kavir;
    const char* programm;
    const char* a1;
    const char* a2;
  };
  // The driver number selects the program; the other two arguments become "1" only when they equal
  // 1, so 2 and -1 give "0".
  const Case cases[] = {
      {1, 0, 0, "Kestrix_GL.EXE", "0", "0"},  {1, 1, 1, "Kestrix_GL.EXE", "1", "1"},
      {2, 0, 0, "Kestrix_D3D.EXE", "0", "0"}, {2, 1, 0, "Kestrix_D3D.EXE", "1", "0"},
      {3, 0, 1, "Kestrix_Soft.EXE", "0", "1"}, {3, 2, -1, "Kestrix_Soft.EXE", "0", "0"},
  };
  for (const Case& c : cases) {
    const auto a = SimulatorAufruf(c.treiber, c.unbegrenzt, c.kavir);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, (Programmaufruf{c.programm, {c.a1, c.a2}}));
  }
  // Drivers outside 1 to 3 give no call.
  EXPECT_FALSE(SimulatorAufruf(0, 0, 0).has_value());
  EXPECT_FALSE(SimulatorAufruf(4, 1, 1).has_value());

  EXPECT_EQ(PlanerAufruf(), (Programmaufruf{"Cairnset.EXE", {}}));
  EXPECT_EQ(NachbesprechungAufruf(), (Programmaufruf{"Nachbesprechung.EXE", {}}));

  const auto c = CurvanaAufruf(1, "..\\DATEN\\", "ASW27 ", 100);
  ASSERT_TRUE(c.has_value());
  // The type is trimmed and built into the path of its ACData file, with the ballast after a
  // comma.
  EXPECT_EQ(*c, (Programmaufruf{"Curvana.EXE", {"-de", "..\\DATEN\\AC-Daten\\ASW27\\ASW27ACData.txt,100"}}));
  ASSERT_TRUE(CurvanaAufruf(2, "..\\DATEN\\", "ASW27", 0).has_value());
  EXPECT_EQ(CurvanaAufruf(2, "..\\DATEN\\", "ASW27", 0)->Argumente[0], "-en");
  EXPECT_FALSE(CurvanaAufruf(3, "..\\DATEN\\", "ASW27", 0).has_value());  // no French build
  // A type that leads out of AC-Daten gives no call.
  EXPECT_FALSE(CurvanaAufruf(1, "..\\DATEN\\", "..\\x", 0).has_value());
}

TEST_F(LauncherTree, StarteProzessWithRealPrograms) {
  const fs::path probe = root_ / "EXE" / "Probe";
  // The script writes its working directory and first argument into cwd.txt, so the launch through
  // StarteProzess can be checked.
  std::ofstream(probe) << "#!/bin/sh\npwd > cwd.txt\necho \"$1\" >> cwd.txt\n";
  ::chmod(probe.c_str(), 0755);
  fs::create_directories(root_ / "work");

  // The call names Probe.EXE, but the script without the suffix in EXE is what runs; "x y" must
  // arrive as a single argument.
  EXPECT_TRUE(StarteProzess("Probe.EXE", {"x y"}, (root_ / "work").string(), 1, 2));
  std::ifstream in(root_ / "work" / "cwd.txt");
  std::string cwd, arg;
  std::getline(in, cwd);
  std::getline(in, arg);
  EXPECT_EQ(fs::canonical(cwd), fs::canonical(root_ / "work"));
  EXPECT_EQ(arg, "x y");
  EXPECT_TRUE(shown_.empty());

  EXPECT_FALSE(StarteProzess("Kestrix_GL.EXE", {"0", "0"}, (root_ / "EXE").string(), 2, 1));
  ASSERT_EQ(shown_.size(), 1u);
  // The failure message gives the resolved program, its arguments, the working directory and the
  // system's error text.
  EXPECT_EQ(shown_[0], "Fehler beim Aufruf von " + (root_ / "EXE" / "Kestrix_GL").string() + " 0 0, " +
                           (root_ / "EXE").string() + ": No such file or directory");
}

TEST_F(LauncherTree, FreeSpaceInMegabytes) {
  kx::system::FakeDiskSpace fake;
  kx::system::setDiskSpace(&fake);
  // The byte count is divided by 1 MiB and rounded half to even, so 3.5 becomes 4.
  fake.bytes = 3 * 1024 * 1024 + 512 * 1024;  // 3.5 MB: half to even
  EXPECT_EQ(FreierSpeicher("\\Daten\\Videos\\KSX4.AVI"), 4);
  // A path that starts with a backslash resolves under the installation root.
  EXPECT_EQ(fake.lastPath, root_ / "Daten" / "Videos" / "KSX4.AVI");
  fake.bytes = 2560ull * 1024 * 1024 * 1024;  // 2.5 TB
  // 2.5 TiB is 2621440 MiB.
  EXPECT_EQ(FreierSpeicher("..\\Daten\\x.avi"), 2621440);
  fake.bytes = std::nullopt;
  // When no size is available, the result is 0.
  EXPECT_EQ(FreierSpeicher("..\\Daten\\x.avi"), 0);
}

TEST_F(LauncherTree, DemoFilesAreWhatTheLauncherReads) {
  std::string error;
  // The demo writer's files must read back through the same readers without any message.
  ASSERT_TRUE(kx::demo::writeDemoLauncher(root_, error)) << error;
  Meldungsliste m;
  const INIType ini = LeseMenuIni("MENU.INI", m);
  EXPECT_EQ(ini.Menupfad, Menupfad);
  EXPECT_EQ(ini.Datenpfad, Datenpfad);
  EXPECT_EQ(ini.Hintergrundbild, 1);
  EXPECT_FALSE(ini.Homepage.empty());
  EXPECT_FALSE(ini.EMailAdresse.empty());
  const auto de = LeseSzenarioliste(ini.Menupfad, 1, m);
  ASSERT_EQ(de.size(), 11u);  // the simulator's start scenarios 1 .. 11, in its order
  EXPECT_EQ(de[0], "Zielflug, Bodenstart");
  EXPECT_EQ(de[7], "Freier Flug, Luftstart");
  EXPECT_EQ(de[10], "Endanflug");
  EXPECT_EQ(LeseSzenarioliste(ini.Menupfad, 3, m)[9], "Tour de piste, vent arri\xE8re");
  EXPECT_TRUE(m.empty());
  EXPECT_FALSE(kx::forms::loadPicture(root_ / "Daten" / "Menu" / "GelbSchwarz.BMP").isNull());
  EXPECT_EQ(kx::forms::loadPicture(root_ / "Daten" / "Menu" / "HINTERGRUND.BMP").width(), 320);

  // Deterministic: a second installation is byte for byte the same.
  const fs::path zweite = root_ / "zweite";
  fs::create_directories(zweite / "EXE");
  fs::create_directories(zweite / "Daten" / "Menu");
  ASSERT_TRUE(kx::demo::writeDemoLauncher(zweite, error)) << error;
  for (const char* datei : {"EXE/MENU.INI", "Daten/Menu/Szenarios2.ini", "Daten/Menu/HINTERGRUND.BMP", "Daten/Menu/MENU_F.HLP"}) {
    std::string a, b;
    ASSERT_TRUE(kx::files::readFile(root_ / datei, a));
    ASSERT_TRUE(kx::files::readFile(zweite / datei, b));
    EXPECT_EQ(a, b) << datei;
  }
}

}  // namespace
