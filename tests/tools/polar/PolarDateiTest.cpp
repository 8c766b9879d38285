// The polar tool's side of the aircraft data file: number texts, reading and rewriting in place.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Flugzeugdaten.h"
#include "PolarDatei.h"

namespace fs = std::filesystem;
using namespace kx::aircraft;

namespace {

// A failed read is recorded as a non-fatal failure tagged with the path, and the test goes on with
// whatever s then holds.
std::string lies(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(kx::files::readFile(p, s)) << p;
  return s;
}

const fs::path kFixtures = fs::path(KX_TEST_SOURCE_DIR);

// Read fresh on each call, so every test edits its own copy of the three-flap fixture.
std::string dreiklapp() { return lies(kFixtures / "DreiklappACDATA.TXT"); }

// Replaces line `n` (from 0) of a CR LF file.
std::string mitZeile(std::string s, int n, const std::string& neu) {
  // Each find lands on the "\r" of a line end and +2 steps past its "\n", so after n rounds pos is
  // the start of line n; the text must have at least n CR LF line ends.
  size_t pos = 0;
  for (int i = 0; i < n; ++i) pos = s.find("\r\n", pos) + 2;
  // Only the line's content is replaced and its CR LF stays; on a last line without CR LF, ende is
  // npos and replace takes the rest of the text.
  const size_t ende = s.find("\r\n", pos);
  return s.replace(pos, ende - pos, neu);
}

// Same walk as mitZeile; returns line n (from 0) without its CR LF.
std::string zeile(const std::string& s, int n) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) pos = s.find("\r\n", pos) + 2;
  return s.substr(pos, s.find("\r\n", pos) - pos);
}

}  // namespace

// breite is the width that the part before the point is right-aligned in, and stellen is the
// number of digits after it: 5.75 with 5 and 2 gives "    5" plus ".75". A wider number keeps all
// its digits (1234.5), and -0.004 loses its minus once rounded to " 0.00". 0.125 and 0.375 are
// exact in binary, so they are true ties and go to the even digit.
TEST(ZahlFeld, RoundsHalvesToEvenAndPadsBothParts) {
  struct Fall {
    double x;
    int breite, stellen;
    const char* text;
  } faelle[] = {
      {-0.5, 2, 2, "-0.50"}, {12, 3, 0, " 12"},    {5.75, 5, 2, "    5.75"}, {-0.25, 2, 2, "-0.25"},
      {0, 2, 2, " 0.00"},    {-1.25, 2, 2, "-1.25"}, {0.125, 2, 2, " 0.12"},  {0.375, 2, 2, " 0.38"},
      {-20, 3, 0, "-20"},    {1234.5, 2, 1, "1234.5"}, {-0.004, 2, 2, " 0.00"}, {0.05, 5, 2, "    0.05"},
  };
  // The value is streamed with each failure, so a failing case can be told apart from the others.
  for (const Fall& f : faelle) EXPECT_EQ(ZahlFeld(f.x, f.breite, f.stellen), f.text) << f.x;
}

// The user's locale never reaches the file: a German one has "," as its decimal point.
TEST(ZahlText, HalvesAwayFromZeroWithAPointUnderAGermanLocale) {
  // The folder name carries the process id, so runs side by side do not share locale files.
  const fs::path ordner = fs::temp_directory_path() / ("kx_polar_locale_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  ::setenv("LOCPATH", ordner.c_str(), 1);
  // localedef compiles de_DE with UTF-8 into the temporary folder, and LOCPATH above makes the C
  // library look there; -c writes the locale even after warnings, and all output is discarded.
  const std::string bau = "localedef -i de_DE -f UTF-8 -c " + (ordner / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  // deutsch holds only if both the build and setlocale succeed; otherwise the checks below still
  // run under the locale already set.
  const bool deutsch = std::system(bau.c_str()) == 0 && std::setlocale(LC_ALL, "de_DE.UTF-8");
  struct Fall {
    double x;
    const char *eins, *vier;
  } faelle[] = {
      {0.15, "0.2", "0.1500"},       {-0.15, "-0.2", "-0.1500"},  {0.25, "0.3", "0.2500"},
      {0.00005, "0.0", "0.0001"},    {-0.00005, "0.0", "-0.0001"}, {1.0, "1.0", "1.0000"},
      {0.012345, "0.0", "0.0123"},   {0.01235f, "0.0", "0.0124"},  {-1.0, "-1.0", "-1.0000"},
      {9.99996, "10.0", "10.0000"},
  };
  // Ties go away from zero even where the binary double lies just below the half, as 0.15 does,
  // giving "0.2". -0.00005 gives "0.0" without a minus at one decimal but "-0.0001" at four, and
  // 9.99996 carries into a new digit, "10.0".
  for (const Fall& f : faelle) {
    EXPECT_EQ(ZahlText1(f.x), f.eins) << f.x;
    EXPECT_EQ(ZahlText4(f.x), f.vier) << f.x;
  }
  // The locale and LOCPATH are reset before the skip, so later tests in this process run under C.
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  fs::remove_all(ordner);
  // The skip comes after the checks, so failures found under C are still reported and only a pass
  // is shown as skipped.
  if (!deutsch) GTEST_SKIP() << "no German locale can be built here; checked under C";
}

TEST(PolarDatei, ReadsTablesAndKeywordValues) {
  PolarDaten d;
  std::string fehler;
  ASSERT_TRUE(parsePolarDaten(dreiklapp(), "f", d, fehler)) << fehler;
  EXPECT_EQ(d.Flugzeugname, "Dreiklapp 18");  // line 2 holds a comma: nothing shifts
  EXPECT_EQ(d.KlappenAnzahl, 3);
  EXPECT_DOUBLE_EQ(d.CaCwTabelle[0][0], -1.0);
  EXPECT_FLOAT_EQ(d.CaCwTabelle[15][3], -0.02f);
  EXPECT_FLOAT_EQ(d.CaCwTabelle[10][1], 0.0095f);
  // Column 0 gives the angle itself, so CaAlfa(-20, 0) is -20. Rows 21 and 22 are not angles: the
  // golden test below reads them back as AlphaMax and CaMax.
  EXPECT_DOUBLE_EQ(d.CaAlfa(-20, 0), -20);
  EXPECT_FLOAT_EQ(d.CaAlfa(0, 2), 0.3f);
  EXPECT_DOUBLE_EQ(d.CaAlfa(21, 2), 13);
  EXPECT_FLOAT_EQ(d.CaAlfa(22, 3), 1.3f);
  EXPECT_FLOAT_EQ(d.TrimmKopf, -4);
  EXPECT_FLOAT_EQ(d.TrimmSchwanz, 10);
  EXPECT_DOUBLE_EQ(d.CaAnstieg, 5.7);
  EXPECT_DOUBLE_EQ(d.KFaktor, 0.01);
  EXPECT_DOUBLE_EQ(d.Streckung, 21);
  EXPECT_DOUBLE_EQ(d.Bezugsflaeche, 10.5);
  EXPECT_DOUBLE_EQ(d.Startgewicht, 380);
  EXPECT_FLOAT_EQ(d.DCwMax, 0.05f);
  EXPECT_FLOAT_EQ(d.DCwStufe, 0.01f);
  EXPECT_DOUBLE_EQ(d.MaxBallast, 100);
}

TEST(PolarDatei, RefusesBrokenTablesAndKeepsTheTarget) {
  PolarDaten d;
  // Preset so the last check can show that failed parses leave d alone.
  d.Flugzeugname = "old";
  std::string fehler;
  const std::string voll = dreiklapp();
  // The text is cut before the first "0.3\t"; the message must begin with the given name and a
  // colon.
  const std::string kurz = voll.substr(0, voll.find("0.3\t"));  // ends inside the drag polar
  EXPECT_FALSE(parsePolarDaten(kurz, "kurz", d, fehler));
  EXPECT_NE(fehler.find("kurz:"), std::string::npos) << fehler;
  EXPECT_FALSE(parsePolarDaten(mitZeile(voll, 4, "0 flaps"), "n0", d, fehler));
  EXPECT_FALSE(parsePolarDaten(mitZeile(voll, 20, "0.4\t0.0100\t0.0200"), "row", d, fehler));
  EXPECT_NE(fehler.find("row:21:"), std::string::npos) << fehler;
  EXPECT_EQ(d.Flugzeugname, "old");
}

TEST(PolarDatei, StoringUneditedChangesNoByteAndStoreLoadStoreRepeats) {
  const std::string alt = dreiklapp();
  PolarDaten d;
  std::string fehler, neu, nochmal;
  ASSERT_TRUE(parsePolarDaten(alt, "f", d, fehler)) << fehler;
  // With every value read back unchanged, the rewritten text must equal the input byte for byte.
  ASSERT_TRUE(schreibePolarDaten(alt, d, neu, fehler)) << fehler;
  EXPECT_EQ(neu, alt);

  // An LF file comes back with CR LF; after that it is stable.
  std::string lf = alt;
  // Each pass removes the "\r" of the first CR LF left, until none remain, giving an LF-only copy.
  for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
  ASSERT_TRUE(schreibePolarDaten(lf, d, neu, fehler)) << fehler;
  EXPECT_EQ(neu, alt);
  PolarDaten d2;
  ASSERT_TRUE(parsePolarDaten(neu, "f", d2, fehler));
  // A second load and store cycle on the CR LF result must change nothing.
  ASSERT_TRUE(schreibePolarDaten(neu, d2, nochmal, fehler));
  EXPECT_EQ(nochmal, neu);
}

// Edited values are written at the file's precision; the simulator's reader reads them back, and
// every line the tool does not own is the same.
TEST(PolarDatei, EditedThreeFlapFileMatchesItsGoldenFile) {
  const std::string alt = dreiklapp();
  PolarDaten d;
  std::string fehler, neu;
  ASSERT_TRUE(parsePolarDaten(alt, "f", d, fehler));
  d.CaCwTabelle[15][1] = 0.012345;  // -> 0.0123
  d.CaCwTabelle[16][2] = 0.01235f;  // -> 0.0124 (halves away from zero)
  d.CaAlfa(5, 1) = 0.625;           // -> 0.62 (halves to even)
  d.CaAlfa(21, 3) = 12.5;           // -> 12
  d.CaAlfa(22, 3) = 1.333;          // -> 1.33
  d.CaAnstieg = 5.555;
  d.TrimmKopf = -3.25f;
  d.TrimmSchwanz = 12.5f;
  d.DCwMax = 0.125f;     // -> 0.12
  d.DCwStufe = 0.375f;  // -> 0.38
  ASSERT_TRUE(schreibePolarDaten(alt, d, neu, fehler)) << fehler;
  const std::string golden = lies(kFixtures / "DreiklappACDATA.golden");
  // A mismatch is saved in binary mode, so CR LF survive, as DreiklappACDATA.actual in the build
  // folder for comparing with the golden file.
  if (neu != golden) {
    std::ofstream(fs::path(KX_BUILD_DIR) / "DreiklappACDATA.actual", std::ios::binary) << neu;
  }
  EXPECT_EQ(neu, golden);
  EXPECT_EQ(zeile(neu, 80), "  -3.2      12.5   trimm region (degrees)");
  EXPECT_EQ(zeile(neu, 81), "    5.56  dcl/dc lift slope per radian");

  Flugzeugdaten vorher, nachher;
  // The simulator's reader parses both texts, so every field it knows can be compared.
  ASSERT_TRUE(parseAircraftData(alt, "alt", vorher, fehler)) << fehler;
  ASSERT_TRUE(parseAircraftData(neu, "neu", nachher, fehler)) << fehler;
  // The indices map across: table row 15, flap 1 is Cw[15] of CwTabelle[1], and angle 5 is Ca[25],
  // the angle plus 20.
  EXPECT_FLOAT_EQ(nachher.CwTabelle[1].Cw[15], 0.0123f);
  EXPECT_FLOAT_EQ(nachher.CwTabelle[2].Cw[16], 0.0124f);
  EXPECT_FLOAT_EQ(nachher.CaTabelleGrad[1].Ca[25], 0.62f);
  EXPECT_FLOAT_EQ(nachher.CaTabelleGrad[3].AlphaMax, 12);
  EXPECT_FLOAT_EQ(nachher.CaTabelleGrad[3].CaMax, 1.33f);
  EXPECT_FLOAT_EQ(nachher.TrimmungMin, -3.2f);
  EXPECT_FLOAT_EQ(nachher.TrimmungMax, 12.5f);
  EXPECT_FLOAT_EQ(nachher.BremsklappenMax, 0.12f);
  EXPECT_FLOAT_EQ(nachher.BremsklappenSchritt, 0.38f);
  // The nine edited fields are copied back from vorher, so the byte compares below show that
  // nothing else changed.
  nachher.CwTabelle[1].Cw[15] = vorher.CwTabelle[1].Cw[15];
  nachher.CwTabelle[2].Cw[16] = vorher.CwTabelle[2].Cw[16];
  nachher.CaTabelleGrad[1].Ca[25] = vorher.CaTabelleGrad[1].Ca[25];
  nachher.CaTabelleGrad[3].AlphaMax = vorher.CaTabelleGrad[3].AlphaMax;
  nachher.CaTabelleGrad[3].CaMax = vorher.CaTabelleGrad[3].CaMax;
  nachher.TrimmungMin = vorher.TrimmungMin;
  nachher.TrimmungMax = vorher.TrimmungMax;
  nachher.BremsklappenMax = vorher.BremsklappenMax;
  nachher.BremsklappenSchritt = vorher.BremsklappenSchritt;
  EXPECT_EQ(std::memcmp(&nachher.MaxFahrt, &vorher.MaxFahrt, sizeof vorher.MaxFahrt), 0);
  EXPECT_EQ(std::memcmp(&nachher.CwTabelle, &vorher.CwTabelle, sizeof vorher.CwTabelle), 0);
  EXPECT_EQ(std::memcmp(&nachher.CaTabelleGrad, &vorher.CaTabelleGrad, sizeof vorher.CaTabelleGrad), 0);
  EXPECT_EQ(nachher.Flugzeugname, vorher.Flugzeugname);
  EXPECT_EQ(nachher.Wertungsfaktor, vorher.Wertungsfaktor);
  EXPECT_EQ(nachher.Flugzeugklasse, vorher.Flugzeugklasse);
  EXPECT_EQ(nachher.AussenModellDatei, vorher.AussenModellDatei);
  EXPECT_EQ(nachher.Kraftstoff, vorher.Kraftstoff);
}

// Keyword lines are rewritten by their leading numbers only: the keyword is never cut.
TEST(PolarDatei, KeywordLinesKeepTheirKeyword) {
  struct Fall {
    int zeile;
    const char* vorher;
    const char* nachher;
  } faelle[] = {
      {88, "0.05 dCDmax", "    0.05 dCDmax"},
      {88, "0.05    dCDmax", "    0.05 dCDmax"},  // no room: the keyword moves, it is not cut
      {89, "  0.01\tdCDsteps", "    0.01 dCDsteps"},
      {81, "5.7 dcl/dc", "    5.70 dcl/dc"},
      {81, "    5.70            dcl/dc x", "    5.70            dcl/dc x"},
      {80, "-4 10 trimm region", "  -4.0      10.0 trimm region"},
      {80, "-4.0 10.0                   trimm region", "  -4.0      10.0            trimm region"},
  };
  for (const Fall& f : faelle) {
    const std::string alt = mitZeile(dreiklapp(), f.zeile, f.vorher);
    PolarDaten d;
    std::string fehler, neu;
    ASSERT_TRUE(parsePolarDaten(alt, "f", d, fehler)) << fehler;
    ASSERT_TRUE(schreibePolarDaten(alt, d, neu, fehler)) << fehler;
    EXPECT_EQ(zeile(neu, f.zeile), f.nachher) << f.vorher;
    PolarDaten wieder;
    // Reading the output back must give the same values, which shows each keyword is still found.
    ASSERT_TRUE(parsePolarDaten(neu, "f", wieder, fehler));
    EXPECT_FLOAT_EQ(wieder.DCwMax, d.DCwMax) << f.vorher;
    EXPECT_FLOAT_EQ(wieder.DCwStufe, d.DCwStufe) << f.vorher;
    EXPECT_DOUBLE_EQ(wieder.CaAnstieg, d.CaAnstieg) << f.vorher;
    EXPECT_FLOAT_EQ(wieder.TrimmSchwanz, d.TrimmSchwanz) << f.vorher;
  }
}

TEST(PolarDatei, RefusesToStoreWhatItCannotRewrite) {
  const std::string alt = dreiklapp();
  PolarDaten d;
  // neu is preset so the last check can show that failed stores leave the output alone.
  std::string fehler, neu = "untouched";
  ASSERT_TRUE(parsePolarDaten(alt, "f", d, fehler));
  // Fewer than 80 lines.
  std::string kurz = alt.substr(0, alt.find("  5\t"));
  EXPECT_FALSE(schreibePolarDaten(kurz, d, neu, fehler));
  EXPECT_NE(fehler.find("lines"), std::string::npos) << fehler;
  // A missing keyword line.
  EXPECT_FALSE(schreibePolarDaten(mitZeile(alt, 89, "0.01 steps"), d, neu, fehler));
  EXPECT_NE(fehler.find("dCDsteps"), std::string::npos) << fehler;
  // A value that would make the file unreadable for the simulator's reader.
  PolarDaten schlecht = d;
  schlecht.CaAlfa(22, 1) = 1e40;
  EXPECT_FALSE(schreibePolarDaten(alt, schlecht, neu, fehler));
  EXPECT_NE(fehler.find(":39:"), std::string::npos) << fehler;
  EXPECT_EQ(neu, "untouched");
}
