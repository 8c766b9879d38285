/*
 * Tests the task file formats: the 23-character real notation, the last-task and WPS files written
 * byte for byte with CRLF lines and read back, the airfield file read whole and block by block,
 * and which runway block is flown in a given wind. Each fixture test works in its own temporary
 * directory. Readers that fail report the file name and the line in an error text. The last-task
 * reader also leaves its target unchanged when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Aufgabendateien.h"
#include "Flugplatzdatei.h"
#include "AtomicWrite.h"
#include "LineFile.h"
#include "NumberFormat.h"

namespace fs = std::filesystem;

namespace {

class TaskfilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep concurrent runs and tests apart; remove_all first
    // clears what an aborted run left behind.
    dir_ = fs::temp_directory_path() / ("kx_taskfiles_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // readFile's result is ignored, so a missing file reads as an empty string.
  std::string read(const fs::path& p) {
    std::string s;
    kx::files::readFile(p, s);
    return s;
  }
  fs::path dir_;
};

}  // namespace

// Each text is a sign or space, one digit, a point, 14 digits, E, a sign and a four-digit
// exponent: 1+1+1+14+1+1+4 = 23. 9.999999999999999 rounds to 10.00000000000000, so the exponent
// carries to +0001.
TEST(RealNotation, TwentyThreeCharacters) {
  struct Fall {
    double v;
    const char* text;
  } faelle[] = {
      {52.25, " 5.22500000000000E+0001"},  {-9.2, "-9.20000000000000E+0000"},
      {0, " 0.00000000000000E+0000"},      {1e-5, " 1.00000000000000E-0005"},
      {12345.678, " 1.23456780000000E+0004"}, {9.999999999999999, " 1.00000000000000E+0001"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(kx::files::formatRealScientific(f.v), f.text) << f.v;
    EXPECT_EQ(kx::files::formatRealScientific(f.v).size(), 23u);
    double zurueck = 0;
    // The leading space of positive values is cut before parsing; the tolerance is relative for
    // values above 1.
    ASSERT_TRUE(kx::files::parseReal(std::string(f.text).substr(f.text[0] == ' ' ? 1 : 0), zurueck));
    EXPECT_NEAR(zurueck, f.v, 1e-13 * std::max(1.0, std::abs(f.v)));
  }
}

TEST_F(TaskfilesTest, LastTaskGoldenFileReadsBack) {
  LetzteStrecke s;
  s.Szenario = 3;
  s.Name = {"M\xFChlenberg", "Hohe Kuppe", "n/a"};
  s.Breite = {51.765, 51.82, 0};
  s.Laenge = {9.316, 9.408, 0};
  s.Position = {"51\xB0" "45.900N, 9\xB0" "18.960E", "51\xB0" "49.200N, 9\xB0" "24.480E", "n/a"};
  s.Entfernung = " 20.4";
  // The position texts as the planner writes them; minutes that round to 60 carry into the degree.
  EXPECT_EQ(LetzteStreckePosition(9.316, 51.765), s.Position[0]);
  EXPECT_EQ(LetzteStreckePosition(9.408, 51.82), s.Position[1]);
  // 0.999999·60 = 59.99994 minutes rounds to 60.000 at three decimals and carries, giving 52° and
  // 0.000.
  EXPECT_EQ(LetzteStreckePosition(9.0, 51.999999), "52\xB0" "0.000N, 9\xB0" "0.000E");
  std::string fehler;
  ASSERT_TRUE(SchreibeLetzteStreckeDatei(dir_ / "LastWP3.ini", s, fehler)) << fehler;
  // The layout is a header, the scenario, then name, latitude, longitude and position text for
  // each of the three points, then the distance: 2 + 12 + 1 = 15 lines.
  EXPECT_EQ(read(dir_ / "LastWP3.ini"),
            "KSX-PC 4: Wegpunkt-Info f\xFCr MENU.EXE\r\n3\r\nM\xFChlenberg\r\n 5.17650000000000E+0001\r\n"
            " 9.31600000000000E+0000\r\n51\xB0" "45.900N, 9\xB0" "18.960E\r\nHohe Kuppe\r\n 5.18200000000000E+0001\r\n"
            " 9.40800000000000E+0000\r\n51\xB0" "49.200N, 9\xB0" "24.480E\r\nn/a\r\n 0.00000000000000E+0000\r\n"
            " 0.00000000000000E+0000\r\nn/a\r\n 20.4\r\n");
  LetzteStrecke zurueck;
  ASSERT_TRUE(LeseLetzteStreckeDatei(dir_ / "LastWP3.ini", zurueck, fehler)) << fehler;
  EXPECT_EQ(zurueck, s);
  EXPECT_EQ(LetzteStreckeName(3), "LastWP3.ini");

  // Short, or a coordinate that does not convert: nothing is taken, file and line named.
  std::ofstream(dir_ / "kurz.ini") << "K\r\n3\r\nA\r\n52.25\r\n";
  // A copy shows that a failed read changes nothing in its target.
  LetzteStrecke unveraendert = s;
  EXPECT_FALSE(LeseLetzteStreckeDatei(dir_ / "kurz.ini", unveraendert, fehler));
  EXPECT_EQ(fehler, "kurz.ini, Zeile 5: die Datei endet vor Zeile 15");
  EXPECT_EQ(unveraendert, s);
  std::string text = read(dir_ / "LastWP3.ini");
  text.replace(text.find(" 5.18200000000000E+0001"), 23, "52,25");
  std::ofstream(dir_ / "komma.ini", std::ios::binary) << text;
  EXPECT_FALSE(LeseLetzteStreckeDatei(dir_ / "komma.ini", unveraendert, fehler));
  EXPECT_EQ(fehler, "komma.ini, Zeile 8: keine Breite");
}

TEST_F(TaskfilesTest, TaskFileGoldenAndReaders) {
  WPSDatei w;
  w.Laenge = {9.316, 9.408, 9.554};
  w.Breite = {51.765, 51.82, 51.757};
  w.Name = {"Waldwiese", "Hohe Kuppe", "Kirche Tannrode"};
  std::string fehler;
  ASSERT_TRUE(SchreibeWPSDatei(dir_ / "a.WPS", w, fehler));
  // Each point line holds the longitude, then the latitude, both in 23-character notation, then a
  // trailing comment; the names follow after all three points.
  EXPECT_EQ(read(dir_ / "a.WPS"),
            "WPs f\xFCr KSX 4\r\n 9.31600000000000E+0000 5.17650000000000E+0001  WP1 L\xE4nge und Breite\r\n"
            " 9.40800000000000E+0000 5.18200000000000E+0001  WP2 L\xE4nge und Breite\r\n"
            " 9.55400000000000E+0000 5.17570000000000E+0001  WP3 L\xE4nge und Breite\r\n"
            "Waldwiese\r\nHohe Kuppe\r\nKirche Tannrode\r\n");
  WPSDatei zurueck;
  ASSERT_TRUE(LeseWPSDatei(dir_ / "a.WPS", zurueck, fehler));
  EXPECT_EQ(zurueck, w);
  // Plain reals are read as well.
  std::ofstream(dir_ / "b.WPS") << "x\n9.5 52.25 Kommentar\n9.6 52.3\n9.7 52.35\nA\nB\nC\n";
  ASSERT_TRUE(LeseWPSDatei(dir_ / "b.WPS", zurueck, fehler));
  EXPECT_DOUBLE_EQ(zurueck.Breite[0], 52.25);
  EXPECT_EQ(zurueck.Name[2], "C");
  std::ofstream(dir_ / "c.WPS") << "x\n9.5 52.25\n9.6\n9.7 52.35\nA\nB\nC\n";
  EXPECT_FALSE(LeseWPSDatei(dir_ / "c.WPS", zurueck, fehler));
  EXPECT_EQ(fehler, "c.WPS, Zeile 3: keine Länge und Breite");
  EXPECT_FALSE(LeseWPSDatei(dir_ / "fehlt.WPS", zurueck, fehler));
}

namespace {

// One airfield block: head, a list of two, and two runway blocks with every line filled.
std::string airfieldBlock(int nummer, const std::string& name, int startart) {
  std::string s = std::to_string(nummer) + "\r\n" + name + "\r\nED" + std::to_string(nummer) + "\r\n" +
                  std::to_string(startart) + "\r\n3\r\n2\r\n4 5\r\n";
  for (int b = 0; b < 2; ++b) {
    // The first runway block gets heading 90 and flag 0, the second 270 and flag 1.
    s += std::to_string(90 + 180 * b) + "\r\n" + std::to_string(b) + "\r\n";
    for (int i = 0; i < 4; ++i) s += std::to_string(8 + i) + ".25 " + std::to_string(50 + b) + ".5\r\n";
    s += "-1\r\n800.5\r\n30\r\n4\r\n700\r\n12\r\n";
  }
  return s;
}

}  // namespace

TEST_F(TaskfilesTest, AirfieldFileWholeAndByBlocks) {
  const std::string text = "2\r\n" + airfieldBlock(0, "Hochwald-Nord        x", 1) + airfieldBlock(1, "Tal", 2);
  std::ofstream(dir_ / "Airportinfo.txt", std::ios::binary) << text;
  const Flugplatzdatei datei = LeseFlugplatzdatei(dir_ / "Airportinfo.txt", 100);
  ASSERT_TRUE(datei.Fehler.empty()) << datei.Fehler;
  ASSERT_EQ(datei.Flugplaetze.size(), 2u);
  const FlugplatzBlock& a = datei.Flugplaetze[0];
  EXPECT_EQ(a.Name, "Hochwald-Nord        x");  // the whole line
  EXPECT_EQ(a.Kennung, "ED0");
  EXPECT_EQ(a.Startart, 1);
  EXPECT_EQ(a.Schleppnummer, 3);
  EXPECT_EQ(a.Liste, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(a.Zeile, 2);
  EXPECT_DOUBLE_EQ(a.Bahnen[1].Richtung, 270);
  EXPECT_EQ(a.Bahnen[1].Flag, 1);
  EXPECT_DOUBLE_EQ(a.Bahnen[1].Punkte[3][0], 11.25);
  EXPECT_DOUBLE_EQ(a.Bahnen[1].Punkte[3][1], 51.5);
  EXPECT_DOUBLE_EQ(a.Bahnen[0].Laenge, 0);  // lines 7..12 skipped by the whole-file reader
  EXPECT_EQ(datei.Flugplaetze[1].Zeile, 33);
  EXPECT_TRUE(LeseFlugplatzdatei(dir_ / "Airportinfo.txt", 1).Hinweise.size() == 1);

  // The simulator's way: the head, the list, then a runway block with every value.
  kx::files::LineFile f(text, "a.txt");
  f.text();
  FlugplatzBlock kopf;
  std::vector<int32_t> liste;
  FlugplatzBahn bahn;
  ASSERT_TRUE(LeseFlugplatzkopf(f, kopf) && LeseNummernliste(f, liste) && LeseBahnrichtung(f, bahn) &&
              LeseBahnrest(f, bahn, true))
      << f.error();
  EXPECT_EQ(bahn.Platzrundenseite, -1);
  EXPECT_DOUBLE_EQ(bahn.Laenge, 800.5);
  EXPECT_DOUBLE_EQ(bahn.Breite, 30);
  EXPECT_EQ(bahn.Seilende, 4);
  EXPECT_EQ(bahn.SeilendeZeile, 18);
  EXPECT_DOUBLE_EQ(bahn.Startabstand, 700);
  EXPECT_EQ(bahn.Blockwert12, 12);
  EXPECT_EQ(f.line(), 20);  // on the block's last line
}

TEST_F(TaskfilesTest, AirfieldFileFaultsKeepTheAirfieldsBefore) {
  const std::string gut = "2\r\n" + airfieldBlock(0, "A", 1) + airfieldBlock(1, "B", 2);
  auto ersetze = [&gut](int zeile, const std::string& neu) {
    size_t anfang = 0;
    // Skipping zeile-1 CRLFs finds the start of line zeile. The tail is kept from that line's own
    // CRLF, so the line count is unchanged.
    for (int i = 1; i < zeile; ++i) anfang = gut.find("\r\n", anfang) + 2;
    return gut.substr(0, anfang) + neu + gut.substr(gut.find("\r\n", anfang));
  };
  const struct {
    std::string text;
    std::string fehler;
    size_t gelesen;
  } faelle[] = {
      {ersetze(38, "-2"), "a.txt:38: negative number of gliders", 1},
      {ersetze(39, "4"), "a.txt:39: expected 2 glider types", 1},
      {ersetze(42, "9.1"), "a.txt:42: not a pair of numbers", 1},
      {ersetze(40, "1e39"), "a.txt:40: not a number", 1},  // beyond single precision
      {ersetze(5, "Winde"), "a.txt:5: not a whole number", 0},
      {gut.substr(0, gut.size() - 4), "a.txt:63:", 1},
  };
  for (const auto& fall : faelle) {
    std::ofstream(dir_ / "a.txt", std::ios::binary) << fall.text;
    const Flugplatzdatei datei = LeseFlugplatzdatei(dir_ / "a.txt", 100);
    EXPECT_NE(datei.Fehler.find(fall.fehler), std::string::npos) << datei.Fehler;
    EXPECT_EQ(datei.Flugplaetze.size(), fall.gelesen) << fall.fehler;
  }
}

// Block 1 is flown when 90 <= |wind - heading| <= 270, decided exactly: every whole-degree pair and
// every quarter-degree wind against the rule in integers, where the airfield's start and goal are
// put, and differences that double precision rounds onto a bound.
TEST(RunwayInTheWind, EveryPairAgainstTheRuleInIntegers) {
  FlugplatzBlock a;
  // The blocks' points differ in longitude, 1 against 3, so the goal's longitude shows which block
  // it was taken from. eins returns that as the value checked against the rule.
  a.Bahnen[0].Punkte[0] = {1, 1};
  a.Bahnen[0].Punkte[1] = {1, 2};
  a.Bahnen[1].Punkte[0] = {3, 3};
  a.Bahnen[1].Punkte[1] = {3, 4};
  const auto eins = [&](float wind, int h) {
    a.Bahnen[0].Richtung = h;
    // The opposite runway's heading, kept in 0..359 by the modulo.
    a.Bahnen[1].Richtung = (h + 180) % 360;
    const FlugplatzOrte o = FlugplatzImWind(a, wind);
    EXPECT_EQ(o.Start.Breite - o.Ziel.Breite, 1);
    return o.Ziel.Laenge == 1;
  };
  int abweichend = 0;
  for (int w = 0; w < 360; ++w) {
    for (int h = 0; h < 360; ++h) {
      // The rule includes both bounds: w = 0 and h = 90 give d = 90, which chooses block 1.
      const int d = std::abs(w - h);
      if (eins(static_cast<float>(w), h) != (d >= 90 && d <= 270)) ++abweichend;
    }
  }
  EXPECT_EQ(abweichend, 0);
  // Quarter degrees of wind, in quarters.
  for (int w4 = -4; w4 <= 4 * 360; ++w4) {
    for (int h = 0; h < 360; ++h) {
      const int d4 = std::abs(w4 - 4 * h);
      if (eins(static_cast<float>(w4) / 4, h) != (d4 >= 4 * 90 && d4 <= 4 * 270)) ++abweichend;
    }
  }
  EXPECT_EQ(abweichend, 0);
  const float winzig = 1e-30f;
  struct Fall {
    float wind;
    double richtung;
    bool eins;
  } const faelle[] = {
      {90, winzig, false},   // 90 - 1e-30
      {90, -winzig, true},   // 90 + 1e-30
      {270, winzig, true},   // 270 - 1e-30
      {270, -winzig, false}, // 270 + 1e-30
      {-90, winzig, true},   // 90 + 1e-30
      {winzig, 270, true},   // 270 - 1e-30
  };
  for (const Fall& f : faelle) EXPECT_EQ(BahnEinsImWind(f.wind, f.richtung), f.eins) << f.wind << " " << f.richtung;
}
