/*
 * Tests the debriefing pages: the competition ranking, the high-score list with its file, and the
 * barogram. Each test draws a page and then checks the entries in nb::Zeichenprotokoll(), which
 * record each text, line or shape with its position, colour, font and pattern. The fixture writes
 * the test installation, reads it back and prepares graphics and fonts before each test, and
 * undoes this afterwards. The items and row helpers turn the recorded entries into lists by kind,
 * or into one row of texts keyed by x. NBBarographTest adds helpers that write a flight track and
 * draw the barogram from it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <unistd.h>

#include "Buffer.h"
#include "Fonts.h"
#include "NBAllgemeines.h"
#include "NBBarograph.h"
#include "NBEndergebnis.h"
#include "NBFixture.h"
#include "NBHighscore.h"
#include "NBVariablen.h"
#include "NBZeichnen.h"
#include "NBgrafik.h"
#include "NBstrings.h"

namespace {
namespace fs = std::filesystem;
using Art = nb::Zeichenelement::Art;

// The fixture installation read as at start-up, with the fonts and the screen buffer.
class NBPagesTest : public ::testing::Test {
 protected:
  // The order matters: inst.write() must come first so that readAll finds the files. The message
  // lambda captures this, so every message a page reports lands in this test's messages vector.
  void SetUp() override {
    inst.write();
    nbtest::Installation::readAll();
    nb::InitialisiereGrafikNB(16);
    nb::LoadFonts();
    nb::ProtokollAn(true);
    nb::SetzeMeldungsAusgabe([this](const std::string& t) { messages.push_back(t); });
  }
  void TearDown() override {
    nb::ProtokollAn(false);
    nb::GibGrafikFrei();
    // Sets the three buffer handles back to -1 after the graphics are released, so the next test
    // starts without handles left over from this one. Clearing the message output drops the lambda
    // that holds a pointer to this fixture.
    nb::Wettkampfpuffer = nb::Highscorepuffer = nb::Barographpuffer = -1;
    nb::SetzeMeldungsAusgabe({});
  }
  // Copies the recorded entries of one kind in drawing order. The result is empty if nothing of
  // that kind was drawn.
  static std::vector<nb::Zeichenelement> items(Art art) {
    std::vector<nb::Zeichenelement> v;
    for (const auto& e : nb::Zeichenprotokoll()) {
      if (e.art == art) v.push_back(e);
    }
    return v;
  }
  // Texts drawn at a row, by x.
  static std::map<int, nb::Zeichenelement> row(int y) {
    std::map<int, nb::Zeichenelement> m;
    for (const auto& e : items(Art::Text)) {
      // If two texts share both y and x, the later one replaces the earlier, so the map keeps the
      // last text drawn at each x. at() on a missing x throws, and that fails the test.
      if (e.y1 == y) m[e.x1] = e;
    }
    return m;
  }
  // The protocol is cleared after the background is loaded and before the list is drawn, so it
  // holds only the list's own entries. Kind 1 orders by points and kind 2 by speed, as the next
  // tests show.
  void drawRanking(int kind) {
    nb::LadeWettkampfHintergrund();
    nb::LeereZeichenprotokoll();
    nb::DrawResultList(kind);
  }
  nbtest::Installation inst;
  std::vector<std::string> messages;
};

// ---- ranking ----

TEST_F(NBPagesTest, RankingTieKeepsTheCompetitorAboveThePilot) {
  // With one competitor on exactly the pilot's points, the competitor keeps row 245 and the pilot
  // moves down 22 px to row 267. The pilot's row is red (r 255) in every column and has rank " 2"
  // at x 100.
  nb::AnzahlKonkurrenten = 1;
  nb::Konkurrenten[0].Punkte = nb::Wertungspunkte;
  drawRanking(1);
  EXPECT_EQ(row(245).at(120).text, "Bruno K.       ");
  EXPECT_EQ(row(245).at(120).r, 0);
  EXPECT_EQ(row(267).at(120).text, "Anna B.");
  for (const auto& [x, e] : row(267)) EXPECT_EQ(e.r, 255) << x;
  EXPECT_EQ(row(267).at(100).text, " 2");
  EXPECT_EQ(row(245).at(120).schrift, "ocra14");
}

TEST_F(NBPagesTest, RankingByPointsAndBySpeed) {
  // Points: Bruno 13100, pilot 12072, Greta 3980. Speed: Bruno 71.35, pilot 65.75, Greta 58.12.
  nb::Konkurrenten[1].Schnitt = 70.0f;
  // Competitor names are padded to 15 characters and the pilot's name is not. Speed sits at x 570,
  // points at 700 and the aircraft at 330.
  drawRanking(1);
  EXPECT_EQ(row(245).at(120).text, "Bruno K.       ");
  EXPECT_EQ(row(267).at(120).text, "Anna B.");
  EXPECT_EQ(row(267).at(570).text, " 65.75 km/h");
  EXPECT_EQ(row(267).at(700).text, " 12072");
  EXPECT_EQ(row(267).at(330).text, "Kestrel 15");
  EXPECT_EQ(row(289).at(120).text, "Greta W.       ");
  // By speed, the 70.00 set above puts Greta W. ahead of the pilot's 65.75, while the points order
  // stays as before.
  drawRanking(2);
  EXPECT_EQ(row(245).at(120).text, "Bruno K.       ");
  EXPECT_EQ(row(267).at(120).text, "Greta W.       ");
  EXPECT_EQ(row(289).at(120).text, "Anna B.");
  EXPECT_EQ(row(289).at(120).r, 255);
  EXPECT_EQ(row(267).at(120).r, 0);
}

// A triangle flown against four competitors, ranked from the result file the simulator writes:
// the finisher's doubled points ahead of the pilot, then the land-out, the one still under way
// and last the one who never started.
TEST_F(NBPagesTest, RankingFromTheSimulatorsResultFileWithCompetitorsInEveryState) {
  // The four names go into the installation settings. After the golden result file is copied in as
  // results.txt, readAll is run again so that the competitors and their results come from that
  // file.
  const char* namen[] = {"Finn H.", "Lena M.", "Otto R.", "Ute S."};
  inst.settings.AnzahlKonkurrenten = 4;
  for (int i = 0; i < 4; ++i) inst.settings.KonkurrentName[i] = namen[i];
  inst.write();
  std::ifstream golden(fs::path(KX_TEST_SOURCE_DIR) / ".." / "formats" / "flightfiles" / "golden" /
                           "results_triangle_competitors.txt",
                       std::ios::binary);
  // Stops the test if the golden file cannot be opened. Copying an unopened stream would leave
  // results.txt empty.
  ASSERT_TRUE(golden);
  std::ofstream(inst.general() / "results.txt", std::ios::binary) << golden.rdbuf();
  nbtest::Installation::readAll();
  ASSERT_EQ(nb::AnzahlKonkurrenten, 4);
  drawRanking(1);
  const struct {
    const char* name;
    const char* schnitt;
    const char* punkte;
  } rang[] = {{"Finn H.        ", " 72.00 km/h", " 12960"}, {"Anna B.", " 60.00 km/h", "  5400"},
              {"Lena M.        ", " 41.00 km/h", "  1681"}, {"Otto R.        ", " 24.23 km/h", "   848"},
              {"Ute S.         ", "  0.00 km/h", "     0"}};
  // Ranks are 22 px apart starting at 245. For example, e = 4 (Ute S., who never started) is
  // checked at y 333 with 0.00 km/h and 0 points.
  for (int e = 0; e < 5; ++e) {
    const auto zeile = row(245 + 22 * e);
    EXPECT_EQ(zeile.at(120).text, rang[e].name) << e;
    EXPECT_EQ(zeile.at(570).text, rang[e].schnitt) << e;
    EXPECT_EQ(zeile.at(700).text, rang[e].punkte) << e;
  }
}

TEST_F(NBPagesTest, RankingWithoutCompetitors) {
  nb::AnzahlKonkurrenten = 0;
  drawRanking(1);
  const auto& drawn = nb::Zeichenprotokoll();
  // Without competitors exactly seven entries are drawn. Entry 2 is not checked. The task text is
  // at x 435, and the dashed separator uses pattern 3333.
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(drawn[0].text, "Date : ");
  EXPECT_EQ(drawn[1].text, "14.06.26");
  EXPECT_EQ(drawn[3].text, "Triangle       91.80 km");
  EXPECT_EQ(drawn[3].x1, 435);
  EXPECT_EQ(drawn[4].text, nb::Langtexte[0]);
  EXPECT_EQ(drawn[5].art, Art::Strichlinie);
  EXPECT_EQ(drawn[5].muster, 3333);
  EXPECT_EQ(drawn[6].text, "without competition!");
  EXPECT_EQ(drawn[6].x1, 400);
  EXPECT_EQ(drawn[6].y1, 400);
  EXPECT_EQ(drawn[6].ausrichtung, 0);
}

TEST_F(NBPagesTest, RankingInUsUnitsAndTheAircraftNameColumn) {
  // InitStringTable has to run after the unit flag changes, or the old unit labels would stay.
  // Only the labels change here: the expected numbers 91.80 and 65.75 match the metric case.
  nb::Einheitenflag = true;
  nb::InitStringTable();
  // The aircraft column is cut to 10 characters ("Kestrel 15") or padded to 10 ("LS4" plus seven
  // spaces).
  nb::Flugzeugname = "Kestrel 15 Sport Edition";
  drawRanking(1);
  EXPECT_EQ(nb::TexteImProtokoll("Triangle       91.80 nm").size(), 1u);
  EXPECT_EQ(row(267).at(570).text, " 65.75 kts");
  EXPECT_EQ(row(267).at(330).text, "Kestrel 15");
  nb::Flugzeugname = "LS4";
  drawRanking(1);
  EXPECT_EQ(row(267).at(330).text, "LS4       ");
}

TEST_F(NBPagesTest, RankingScrollOffset) {
  // Checks three fixed points of the ranking scroll offset; 0 maps to 0.
  EXPECT_EQ(nb::WettkampfVersatz(599), 532);
  EXPECT_EQ(nb::WettkampfVersatz(0), 0);
  EXPECT_EQ(nb::WettkampfVersatz(100), 94);
}

// ---- high-score list ----

nb::BestenlisteEintrag entry(const std::string& name, int points) {
  nb::BestenlisteEintrag e;
  e.Name = name;
  // resize pads the name with spaces, or cuts it, to exactly 20 characters, like the aircraft
  // field next to it ("Kestrel 15" plus ten spaces).
  e.Name.resize(20, ' ');
  e.Datum = "01.05.26";
  e.Flugzeug = std::string("Kestrel 15").append(10, ' ');
  e.Aufgabentyp = 2;
  e.Reservewert = 10000;
  e.Punkte = points;
  return e;
}

TEST_F(NBPagesTest, InsertHighscore) {
  struct Case {
    std::vector<int> before;
    int flight;
    std::vector<int> after;
  };
  std::vector<int> full(20);
  // Builds 20 entries from 2200 down to 300 (i = 19 gives 300), so a flight equal to the last
  // place does not get in.
  for (int i = 0; i < 20; ++i) full[i] = 2200 - 100 * i;  // ... 300
  std::vector<int> fullWith(full);
  const Case cases[] = {
      // A flight without points is no high score, not even in an empty list.
      {{}, 0, {}},
      {{900, 800}, 0, {900, 800}},
      {{}, 250, {250}},
      {full, 300, full},
      {{900, 800, 700, 600}, 700, {900, 800, 700, 700, 600}},
  };
  for (const Case& c : cases) {
    // Resets every slot to an empty entry. Slots 1 to 20 are used, and an empty name marks the end
    // of the list.
    nb::Bestenliste = {};
    for (size_t i = 0; i < c.before.size(); ++i) nb::Bestenliste[i + 1] = entry("X", c.before[i]);
    nb::Wertungspunkte = c.flight;
    nb::InsertHighscore();
    std::vector<int> after;
    // Reading stops at the first empty name or after slot 20, so `after` holds exactly the filled
    // places.
    for (int i = 1; i <= 20 && !nb::Bestenliste[i].Name.empty(); ++i) after.push_back(nb::Bestenliste[i].Punkte);
    EXPECT_EQ(after, c.after) << c.flight;
  }
  // The flight inserted at 4 is the pilot's, with the fields of the result.
  EXPECT_EQ(nb::Bestenliste[4].Name, "Anna B.             ");
  EXPECT_EQ(nb::Bestenliste[4].Aufgabentyp, 4);
  EXPECT_FLOAT_EQ(nb::Bestenliste[4].Reservewert, 10000);
  EXPECT_EQ(nb::Bestenliste[4].Wind, 8);  // round(2 x 4)
  EXPECT_EQ(nb::Bestenliste[4].Thermik, 6);
}

TEST_F(NBPagesTest, HighscoreFieldsAreCutAndTheRowsRed) {
  nb::Bestenliste = {};
  nb::Bestenliste[1] = entry("A", 900);
  nb::Bestenliste[2] = entry("B", 800);
  nb::Bestenliste[3] = entry("C", 700);
  // The 25-character name is cut to 20, and the 10-character date to its first 8 characters
  // ("14.06.20").
  nb::Pilotenname = "Maximilian Langername-Sch";  // 25 characters
  nb::Datumstext = "14.06.2026";
  nb::Aufgabentyp = 1;
  // 3725 s is 1 h 2 min 5 s, which appears in the duration column as "1 :02 :05".
  nb::Flugdauer = 3725;
  nb::Wertungspunkte = 700;
  nb::InsertHighscore();
  EXPECT_EQ(nb::Bestenliste[4].Name, "Maximilian Langernam");
  EXPECT_EQ(nb::Bestenliste[4].Datum, "14.06.20");
  // The list needs its own 800 x 600 buffer before DrawHighscoreList is called.
  nb::Highscorepuffer = kx::kit::allocateBuffer(800, 600);
  nb::LeereZeichenprotokoll();
  nb::DrawHighscoreList();
  EXPECT_EQ(row(60).at(400).text, "THE VERY BEST FLIGHTS WITH KSX4");
  EXPECT_EQ(row(60).at(400).schrift, "ocra16f");
  const std::vector<nb::HighscoreSpalte> columns = nb::HighscoreSpalten();
  ASSERT_EQ(columns.size(), 9u);
  std::vector<std::string> values;
  // Rows are 20 px apart: place n is drawn at y 120 + 20n, so place 4 is at 200. Iterating the map
  // gives the nine values in order of x.
  for (const auto& [x, e] : row(200)) values.push_back(e.text);
  EXPECT_EQ(values, (std::vector<std::string>{"4", "Maximilian Langernam", "14.06.20", "Kestrel 15",
                                              "free flight", "91.8", "1 :02 :05", "65.8", "700"}));
  // Both the earlier 700 at place 3 (y 180) and the new entry at place 4 are expected red in every
  // column. The name at place 2 is not red.
  for (int y : {180, 200}) {
    for (const auto& [x, e] : row(y)) EXPECT_EQ(e.r, 255) << y;
  }
  EXPECT_EQ(row(160).at(columns[1].x).r, 0);
  EXPECT_EQ(kx::kit::bufferByHandle(nb::Bildschirmpuffer)->at(1, 300), kx::kit::rgb(255, 0, 0));
}

// In every language each value of the widest possible entry stands under its own heading word,
// clear of its neighbours, inside the page.
TEST_F(NBPagesTest, HighscoreValuesStandUnderTheirHeadings) {
  // Each field is given its widest value: 20-character name and aircraft, 9999.9 km, 35999 s
  // (9:59:59), 999.9 km/h and 99999 points.
  nb::BestenlisteEintrag wide = entry(std::string(20, 'W'), 99999);
  wide.Datum = "31.12.26";
  wide.Flugzeug = std::string(20, 'M');
  wide.Strecke = 9999.9f;
  wide.Dauer = 35999;
  wide.Schnitt = 999.9f;
  for (int language : {1, 2, 3}) {
    nb::Sprache = language;
    nb::InitStringTable();
    for (int type = 1; type <= 5; ++type) {
      nb::Bestenliste = {};
      for (int i = 1; i <= 20; ++i) nb::Bestenliste[i] = wide;
      // Only place 20 gets each task type, so the type column's width is tested on the last row,
      // at y 520.
      nb::Bestenliste[20].Aufgabentyp = type;
      nb::Highscorepuffer = kx::kit::allocateBuffer(800, 600);
      nb::LeereZeichenprotokoll();
      nb::DrawHighscoreList();
      nb::GibHighscorepufferFrei();
      struct Extent {
        int left, right;
      };
      auto extents = [](int y, const char* font) {
        nb::WaehleSchrift(font);
        const kx::kit::Font* f = kx::kit::currentFont();
        std::vector<Extent> v;
        for (const auto& [x, e] : row(y)) {
          const int w = f->textWidth(e.text);
          // A text with ausrichtung 1 is taken to end at x; any other value is taken to start at
          // x.
          v.push_back(e.ausrichtung == 1 ? Extent{x - w, x} : Extent{x, x + w});
        }
        return v;
      };
      const std::vector<Extent> heads = extents(115, "ocra11f");
      const std::vector<Extent> vals = extents(520, "ocra10");
      ASSERT_EQ(heads.size(), 9u) << language;
      ASSERT_EQ(vals.size(), 9u) << language << " " << type;
      for (size_t k = 0; k < 9; ++k) {
        const std::string where = std::to_string(language) + "/" + std::to_string(type) + " column " + std::to_string(k);
        // Heading and value must overlap. Both must stay within 4..796 of the 800-px page, and
        // each column's right end must lie left of the next column's left start.
        EXPECT_LT(std::max(heads[k].left, vals[k].left), std::min(heads[k].right, vals[k].right)) << where;
        EXPECT_GE(std::min(heads[k].left, vals[k].left), 4) << where;
        EXPECT_LE(std::max(heads[k].right, vals[k].right), 796) << where;
        if (k + 1 < 9) {
          EXPECT_LT(std::max(heads[k].right, vals[k].right), std::min(heads[k + 1].left, vals[k + 1].left)) << where;
        }
      }
    }
  }
}

TEST_F(NBPagesTest, HighscoreFile) {
  nb::BestenlisteEintrag e = entry("Anna B.", 12072);
  e.Datum = "14.06.26";
  e.Strecke = 91.8f;
  e.Dauer = 5026;
  e.Schnitt = 65.75f;
  e.Aufgabentyp = 4;
  e.Thermik = 7;
  e.Wind = 4;
  // HighscoreZeile writes fixed-width columns with two decimals for distance and speed.
  EXPECT_EQ(nb::HighscoreZeile(e),
            "Anna B.               14.06.26  Kestrel 15             91.80    5026   65.75  4    10000  7  4  12072  ");

  nb::Bestenliste = {};
  nb::Bestenliste[1] = e;
  nb::Bestenliste[2] = entry("Bruno", 800);
  nb::Bestenliste[3] = entry("Greta", 700);
  ASSERT_TRUE(nb::WriteHighscoreFile());
  nb::Bestenliste = {};
  nb::ReadHighscoreFile();
  // Read back, name and aircraft are padded to 20 characters. Slot 4 stays empty because only
  // three lines were written.
  EXPECT_EQ(nb::Bestenliste[1].Name, "Anna B.             ");
  EXPECT_EQ(nb::Bestenliste[1].Flugzeug, "Kestrel 15          ");
  EXPECT_FLOAT_EQ(nb::Bestenliste[1].Schnitt, 65.75f);
  EXPECT_EQ(nb::Bestenliste[1].Punkte, 12072);
  EXPECT_EQ(nb::Bestenliste[3].Name.substr(0, 5), "Greta");
  EXPECT_TRUE(nb::Bestenliste[4].Name.empty());
}

// The debriefing runs under Qt, which takes the user's locale; the file keeps "." under a German one.
TEST_F(NBPagesTest, HighscoreFileUnderACommaLocale) {
  // The locale folder is named after the process id, so parallel runs do not share a folder.
  const fs::path folder = fs::temp_directory_path() / ("kx_nb_locale_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string build = "localedef -i de_DE -f UTF-8 -c " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  const char* oldPath = std::getenv("LOCPATH");
  // The old value is copied into a string before setenv, because setenv may overwrite the storage
  // that getenv returned.
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("LOCPATH", folder.c_str(), 1);
  // Because of short-circuit evaluation, setlocale is tried only if localedef succeeded. The
  // locale counts as usable only if its decimal point really is a comma.
  const bool haveLocale = std::system(build.c_str()) == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") &&
                          *std::localeconv()->decimal_point == ',';
  std::string zeile;
  bool geschrieben = false;
  nb::BestenlisteEintrag e = entry("Anna B.", 12072);
  if (haveLocale) {
    e.Strecke = 12.5f;
    e.Schnitt = 65.75f;
    zeile = nb::HighscoreZeile(e);
    nb::Bestenliste = {};
    nb::Bestenliste[1] = e;
    geschrieben = nb::WriteHighscoreFile();
    nb::Bestenliste = {};
    nb::ReadHighscoreFile();
  }
  // The locale, LOCPATH and the folder are restored before any expectation or skip, so neither a
  // failure nor the skip leaves the German locale active for later tests.
  std::setlocale(LC_NUMERIC, "C");
  if (oldPath) {
    ::setenv("LOCPATH", saved.c_str(), 1);
  } else {
    ::unsetenv("LOCPATH");
  }
  fs::remove_all(folder);
  if (!haveLocale) GTEST_SKIP() << "no German locale can be built here";

  // Both numbers must be written with "." even though the active locale uses ",".
  EXPECT_NE(zeile.find("  12.50  "), std::string::npos) << zeile;
  EXPECT_NE(zeile.find("  65.75  "), std::string::npos) << zeile;
  ASSERT_TRUE(geschrieben);
  EXPECT_EQ(nb::Bestenliste[1].Punkte, 12072);
  EXPECT_FLOAT_EQ(nb::Bestenliste[1].Strecke, 12.5f);
}

TEST_F(NBPagesTest, HighscoreFileFaults) {
  // A line whose numbers do not parse is dropped; at most 20 entries are kept.
  std::string text = nb::HighscoreZeile(entry("Good", 900)) + "\r\n";
  text += "Broken line without numbers and nothing behind the columns ... abc\r\n";
  // After "Good" and the dropped broken line, "More" fills places 2 to 20 with 800 - (k - 2).
  // Place 20 therefore holds 782, and the other six lines are not kept.
  for (int i = 0; i < 25; ++i) text += nb::HighscoreZeile(entry("More", 800 - i)) + "\r\n";
  nbtest::writeText(nb::Pfade.Highscoredatei, text);
  nb::ReadHighscoreFile();
  EXPECT_EQ(nb::Bestenliste[1].Name.substr(0, 4), "Good");
  EXPECT_EQ(nb::Bestenliste[2].Punkte, 800);
  EXPECT_EQ(nb::Bestenliste[20].Punkte, 782);

  // Only entries past the 20th are reported, not the blank lines behind a full list.
  std::string zwanzig;
  // Twenty entries from 900 to 881, so place 20 must hold 881 in every case below.
  for (int i = 0; i < 20; ++i) zwanzig += nb::HighscoreZeile(entry("Full", 900 - i)) + "\r\n";
  const std::pair<std::string, bool> faelle[] = {
      {zwanzig, false},
      {zwanzig + "\r\n\r\n   \r\n", false},
      {zwanzig + "\n  ", false},
      {zwanzig + "\r\n" + nb::HighscoreZeile(entry("Extra", 100)) + "\r\n", true},
  };
  for (const auto& [datei, warnung] : faelle) {
    nbtest::writeText(nb::Pfade.Highscoredatei, datei);
    testing::internal::CaptureStderr();
    nb::ReadHighscoreFile();
    const std::string log = testing::internal::GetCapturedStderr();
    // Trailing blank or whitespace-only lines, with CRLF or LF, raise no warning. A real 21st
    // entry after a blank line raises the warning on stderr and is still not kept.
    EXPECT_EQ(log.find("more than 20 entries") != std::string::npos, warnung) << log;
    EXPECT_EQ(nb::Bestenliste[20].Punkte, 881);
  }

  // A write that fails says so.
  nb::Pfade.Highscoredatei = inst.general() / "missing-folder/Highscore.txt";
  EXPECT_FALSE(nb::WriteHighscoreFile());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(fs::exists(nb::Pfade.Highscoredatei));
}

// ---- barogram ----

class NBBarographTest : public NBPagesTest {
 protected:
  // Each sample has fixed terrain 300, airspeed 25, vario 1.5 and air-mass climb 2.0. Only time
  // and altitude vary. inst.write() stores the track as the file the barogram reads.
  void setTrack(std::vector<std::pair<float, float>> timeAndAltitude) {
    inst.track.clear();
    for (auto [t, h] : timeAndAltitude) {
      FlugwegpunktTyp p;
      p.Uhrzeit = t;
      p.Flughoehe = h;
      p.Gelaendehoehe = 300;
      p.Luftgeschwindigkeit = 25;
      p.Variometer = 1.5f;
      p.Luftmassensteigen = 2.0f;
      inst.track.push_back(p);
    }
    inst.write();
  }
  void draw() {
    nb::NeuerBarographpuffer();
    nb::LeereZeichenprotokoll();
    nb::DrawBarogram();
  }
};

TEST_F(NBBarographTest, TimeGridOfAFlightFrom1058To1203) {
  setTrack({{10 * 3600 + 58 * 60, 800}, {11 * 3600 + 30 * 60, 1200}, {12 * 3600 + 3 * 60, 600}});
  draw();
  // The flight spans 65 min = 3900 s over 794 px, starting at x 3.
  const double s = 794.0 / (65 * 60);
  // Solid lines: the 3600 s period; dashed 12336: the 300 s period.
  std::vector<int> hourColumns, fiveMinuteColumns;
  for (const auto& e : items(Art::Linie)) {
    if (e.x1 == e.x2 && e.y1 == 62) hourColumns.push_back(e.x1);
  }
  for (const auto& e : items(Art::Strichlinie)) {
    if (e.muster == 12336) fiveMinuteColumns.push_back(e.x1);
  }
  // The first full hour comes 120 s after 10:58: 120 × 794 / 3900 ≈ 24.43, rounded to 24, plus 3
  // gives x 27. 12:00 is round(732.9) = 733 px further right, at 760.
  const int at11 = static_cast<int>(std::nearbyint(2 * 60 * s)) + 3;
  ASSERT_FALSE(fiveMinuteColumns.empty());
  EXPECT_EQ(fiveMinuteColumns[0], at11);
  EXPECT_EQ(fiveMinuteColumns.size(), 15u);  // trunc(3900 / 300) + 2
  ASSERT_GE(hourColumns.size(), 2u);
  EXPECT_EQ(hourColumns[0], at11);
  EXPECT_EQ(hourColumns[1], static_cast<int>(std::nearbyint(s * 3600)) + at11);
  ASSERT_EQ(nb::TexteImProtokoll("11:00").size(), 1u);
  EXPECT_EQ(nb::TexteImProtokoll("11:00")[0].x1, at11);
  EXPECT_EQ(nb::TexteImProtokoll("11:00")[0].y1, 85);
  EXPECT_EQ(nb::TexteImProtokoll("12:00")[0].x1, hourColumns[1]);
  // Header, terrain, altitude.
  EXPECT_EQ(nb::TexteImProtokoll("Nr.   123").size(), 1u);
  EXPECT_EQ(items(Art::Viereck).size(), 2u);
  const auto curve = items(Art::Polylinie);
  ASSERT_EQ(curve.size(), 1u);
  ASSERT_EQ(curve[0].punkte.size(), 3u);
  EXPECT_EQ(curve[0].punkte[0].x, 3);
  // The pilot's altitude curve has one point per sample, from x 3 to 797 (3 + 794).
  EXPECT_EQ(curve[0].punkte[0].y, 600 - 120 - 5);
  EXPECT_EQ(curve[0].punkte[2].x, 797);
  EXPECT_EQ(kx::kit::bufferByHandle(nb::Bildschirmpuffer)->at(3, 475), kx::kit::rgb(0, 0, 0));
}

// A missing track is said on the page, with the file, not only on stderr.
TEST_F(NBBarographTest, MissingTrackIsNamedOnThePage) {
  setTrack({{1000, 800}, {1100, 900}});
  // The track file is removed after it is written, so drawing finds it missing.
  fs::remove(inst.general() / "flightpath.trs");
  draw();
  ASSERT_NE(nb::Flugweghinweis.find("flightpath.trs"), std::string::npos) << nb::Flugweghinweis;
  EXPECT_EQ(nb::TexteImProtokoll(nb::Flugweghinweis).size(), 1u);
  setTrack({{1000, 800}, {1100, 900}});
  draw();
  // Drawing again with a track present must clear the notice left by the earlier draw.
  EXPECT_EQ(nb::Flugweghinweis, "");
}

TEST_F(NBBarographTest, ReadOut) {
  setTrack({{1000, 800}, {1100, 900}, {1200, 1000}, {1300, 1100}});
  draw();
  // s = 794 / 300; column 1 is taken as 3: target round(1000) - 2, first sample above is 1.
  nb::LeereZeichenprotokoll();
  nb::ShowBarogramValues(1);
  const auto lines = items(Art::Linie);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, 3);
  EXPECT_EQ(nb::BarographProbe(1), 1);
  // Column of t = 1100 exactly: target 1100 - 2; the first sample above it is 1100 (sample 2).
  const int col = static_cast<int>(std::nearbyint(100 * 794.0 / 300)) + 3;
  EXPECT_EQ(nb::BarographProbe(col), 2);
  EXPECT_EQ(nb::BarographProbe(col + 6), 3);  // past 1100 + 2 s
  EXPECT_EQ(nb::BarographProbe(796), 4);

  nb::LeereZeichenprotokoll();
  nb::ShowBarogramValues(col);
  // The read-out texts are placed relative to m = 265: values at m + 40, labels at m − 70, units
  // at m + 70. Rows are 72 height, 87 speed, 102 vario and 117 air-mass climb.
  const int m = static_cast<int>(std::nearbyint(794.0 / 300 * 100));
  EXPECT_EQ(row(72).at(m + 40).text, "  900");
  // An airspeed of 25 m/s appears as 25 × 3.6 = 90.0 km/h.
  EXPECT_EQ(row(87).at(m + 40).text, " 90.0");
  EXPECT_EQ(row(102).at(m + 40).text, " 1.50");
  EXPECT_EQ(row(117).at(m + 40).text, " 2.00");
  EXPECT_EQ(row(72).at(m + 70).text, "m");
  EXPECT_EQ(row(87).at(m - 70).text, "Speed   :");

  // US units: feet, knots, feet per second; the grid stays metric.
  nb::Einheitenflag = true;
  nb::Einheitenfaktoren = {3.281f, 0.5396f, 3.28167f, 0.5396f};
  nb::InitStringTable();
  nb::LeereZeichenprotokoll();
  nb::ShowBarogramValues(col);
  EXPECT_EQ(row(72).at(m + 40).text, nb::Zahl(900 * 3.281f, 5, 0));
  // With the speed factor, 90 km/h times 0.5396 gives about 48.56 kts, formatted by nb::Zahl with
  // width 5 and one decimal.
  EXPECT_EQ(row(87).at(m + 40).text, nb::Zahl(25 * 3.6 * 0.5396f, 5, 1));
  EXPECT_EQ(row(102).at(m + 40).text, nb::Zahl(1.5f * 3.28167f, 5, 2));
  EXPECT_EQ(row(87).at(m + 70).text, "kts");
  EXPECT_EQ(row(117).at(m + 70).text, "ft/s");
  draw();
  EXPECT_EQ(nb::TexteImProtokoll("1000").size(), 2u);  // grid labels in metres
}

TEST_F(NBBarographTest, ShortTracksDrawHeaderAndGridOnly) {
  // No samples, one sample, and two samples at the same time all give no curve, no rectangles and
  // no read-out, but the header with the pilot's name is still drawn.
  for (const auto& track : {std::vector<std::pair<float, float>>{}, {{1000, 500}}, {{1000, 500}, {1000, 600}}}) {
    setTrack(track);
    draw();
    EXPECT_EQ(nb::TexteImProtokoll("Anna B.").size(), 1u);
    EXPECT_TRUE(items(Art::Polylinie).empty());
    EXPECT_TRUE(items(Art::Viereck).empty());
    nb::LeereZeichenprotokoll();
    nb::ShowBarogramValues(400);
    EXPECT_TRUE(nb::TexteImProtokoll("Height  :").empty());
  }
}

// A track's times and heights are floats of a file: a span of 19 000 years once meant billions of
// grid lines (the page never came), a height of 1e30 a conversion beyond int.
TEST_F(NBBarographTest, AbsurdTimeSpanAndHeightsStillDraw) {
  // Builds one track line with the sample index, time and height in their places and every other
  // field fixed.
  const auto probe = [](int i, const std::string& zeit, const std::string& hoehe) {
    return std::to_string(i) + " " + zeit + " 51.5 9.5 " + hoehe + " 300 0 0 0 25 1.5 2 0\r\n";
  };
  // The largest values the track reader takes (beyond them it refuses the file).
  nbtest::writeText(inst.general() / "flightpath.trs", "4\r\n" + probe(1, "1000", "1E5") +
                                                            probe(2, "9E6", "-1E5") +
                                                            probe(3, "9.1E6", "800") + "0 0 0\r\n");
  draw();
  // A time span of about 9.1 million seconds must still produce fewer than 1000 dashed grid lines.
  EXPECT_TRUE(items(Art::Strichlinie).size() < 1000u);
  const auto curve = items(Art::Polylinie);
  ASSERT_EQ(curve.size(), 1u);
  ASSERT_EQ(curve[0].punkte.size(), 3u);
  // Heights of ±1E5 map to y values far beyond the page in both directions, yet the curve keeps
  // all three points and ends at x 797.
  EXPECT_LT(curve[0].punkte[0].y, -10000);
  EXPECT_GT(curve[0].punkte[1].y, 10000);
  EXPECT_EQ(curve[0].punkte[2].x, 797);
}

}  // namespace
