/*
 * Checks the result file's reader and writer against three golden files whose fields are set one
 * by one in the fixtures below: each golden file parses to its fixture, and the fixture formats
 * back to the golden file's bytes. Further tests round-trip layouts that no golden file shows,
 * refuse task types outside 1 to 5 without touching an existing file, and read damaged input with
 * a status, a file:line message and partial results. The last test checks the time and date texts.
 * After every parse, expectSame compares the two records field by field.
 */
#include "Ergebnisdatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "AtomicWrite.h"

namespace {

using namespace kx::flightfiles;
namespace fs = std::filesystem;

// Reads a golden file from the source tree; a failed read is recorded and an empty string is
// returned, which then fails the caller's checks.
std::string golden(const char* name) {
  std::string bytes;
  EXPECT_TRUE(kx::files::readFile(fs::path(KX_TEST_SOURCE_DIR) / "golden" / name, bytes)) << name;
  return bytes;
}

// Counts '\n' only, so CRLF and LF files give the same count.
size_t lineCount(const std::string& bytes) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Every field of the three golden result files, each value distinct within its fixture.
struct Erwartung {
  const char* datei;
  // zeilen is the expected line count of the golden file.
  size_t zeilen;
  Ergebnisdatei r;
};

Ergebnisdatei freeFlight() {
  Ergebnisdatei r;
  r.Datum = "14.12.26";
  r.Pilotenname = "J\xFCrgen Wei\xDF, Jr.";  // code page 1252, with a comma
  r.Verein = "LSV Hochwald e.V.";
  r.Flugzeugname = "Kestrel 15";
  r.Flugzeugkennung = "D-KX15";
  r.Flugzeugklasse = 3;
  r.Aufgabentyp = 1;
  // Task names are padded to 13 characters, as in each fixture here.
  r.Aufgabenname = "freier Flug  ";
  r.Gelandet = true;
  r.Startflugplatz = "Waldwiese";
  // A free flight writes every time as 0000, which the reader takes as not reached.
  for (std::string& t : r.Zeittexte) t = "0000";
  r.Flugdauer = 5432;
  r.EinheitZeit = "sek";
  r.EinheitStrecke = "km";
  r.EinheitFahrt = "km/h";
  r.Punktetext = "Wertungspunkte";
  r.Zufallsstartwert = 4711;
  r.Flugnummer = 12345;
  return r;
}

Ergebnisdatei outAndReturnUs() {
  Ergebnisdatei r;
  r.Datum = "03.07.26";
  r.Pilotenname = "Ann Smith";
  r.Verein = "Gliding Club Hochwald";
  r.Flugzeugname = "Kestrel 15";
  r.Flugzeugkennung = "N315KX";
  r.Flugzeugklasse = 2;
  r.Aufgabentyp = 3;
  r.Aufgabenlaenge = 53.96;
  r.Aufgabenname = "Out/In       ";
  r.Gelandet = false;
  r.Startflugplatz = "Waldwiese";
  r.Startpunkt = {51.93, 9.25};
  r.Wendepunkt1 = {51.78, 9.55};
  r.Zielflugplatz = "Eulenheide";
  // Times count seconds from midnight: 12 * 3600 + 5 * 60 + 9 = 43509, which matches the text 12
  // :05 :09.
  r.Zeiten[0] = 12 * 3600 + 5 * 60 + 9;
  r.Zeiten[1] = 13 * 3600 + 60 + 40;
  r.Zeittexte[0] = "12 :05 :09";
  r.Zeittexte[1] = "13 :01 :40";
  // Unreached times here read 0 :00 :00, unlike the free flight's 0000; both forms must come back
  // as given.
  r.Zeittexte[2] = r.Zeittexte[3] = "0 :00 :00";
  r.Abflughoehe = 1000;
  r.Flugdauer = 7214;
  r.Strecke = 48.6;
  r.Schnitt = 24.23;
  r.Punkte = 4042;
  r.EinheitZeit = "sec";
  r.EinheitStrecke = "nm";
  r.EinheitFahrt = "kts";
  r.Punktetext = "Points          ";
  // Competitor rows hold number, name padded to 15, distance, speed, points, type padded to 10,
  // and status.
  r.Konkurrenten = {{0, "Anna           ", 0, 0, 0, "Falke     ", "still on course"},
                    {1, "Bert           ", 0, 0, 0, "Kranich   ", "still on course"}};
  r.Zufallsstartwert = 815;
  r.Flugnummer = 64999;
  return r;
}

// Only the start and finish times are set, together with an engine run and its duration; there is
// no start airfield.
Ergebnisdatei orientation() {
  Ergebnisdatei r;
  r.Datum = "01.08.27";
  r.Pilotenname = "\xC9lodie Dupont";
  r.Verein = "AV Eulenheide";
  r.Flugzeugname = "Kestrel 15M";
  r.Flugzeugkennung = "F-CKXM";
  r.Flugzeugklasse = 4;
  r.Aufgabentyp = 5;
  r.Aufgabenlaenge = 25;
  r.Aufgabenname = "Orientation  ";
  r.Gelandet = true;
  r.Startpunkt = {51.7, 9.4};
  r.Zielflugplatz = "Eulenheide";
  r.Zeiten[0] = 11 * 3600 + 30 * 60;
  r.Zeiten[3] = 12 * 3600 + 15 * 60 + 42;
  r.Zeittexte[0] = "11 :30 :00";
  r.Zeittexte[1] = r.Zeittexte[2] = "0000";
  r.Zeittexte[3] = "12 :15 :42";
  r.Abflughoehe = 620;
  r.Flugdauer = 2742;
  r.Strecke = 25;
  r.Schnitt = 32.82;
  r.Punkte = 821;
  r.EinheitZeit = "sek";
  r.EinheitStrecke = "km";
  r.EinheitFahrt = "km/h";
  r.Punktetext = "Points";
  r.Zufallsstartwert = 99;
  r.Flugnummer = 31337;
  r.MitMotor = true;
  r.Motorlaufzeit = 312.5;
  return r;
}

// Doubles go through EXPECT_DOUBLE_EQ, which allows a few units in the last place; the competitor
// count is asserted before the rows are indexed.
void expectSame(const Ergebnisdatei& a, const Ergebnisdatei& b) {
  EXPECT_EQ(a.Datum, b.Datum);
  EXPECT_EQ(a.Pilotenname, b.Pilotenname);
  EXPECT_EQ(a.Verein, b.Verein);
  EXPECT_EQ(a.Flugzeugname, b.Flugzeugname);
  EXPECT_EQ(a.Flugzeugkennung, b.Flugzeugkennung);
  EXPECT_EQ(a.Flugzeugklasse, b.Flugzeugklasse);
  EXPECT_EQ(a.Aufgabentyp, b.Aufgabentyp);
  EXPECT_DOUBLE_EQ(a.Aufgabenlaenge, b.Aufgabenlaenge);
  EXPECT_EQ(a.Aufgabenname, b.Aufgabenname);
  EXPECT_EQ(a.Gelandet, b.Gelandet);
  EXPECT_EQ(a.Startflugplatz, b.Startflugplatz);
  EXPECT_DOUBLE_EQ(a.Startpunkt.Breite, b.Startpunkt.Breite);
  EXPECT_DOUBLE_EQ(a.Startpunkt.Laenge, b.Startpunkt.Laenge);
  EXPECT_DOUBLE_EQ(a.Wendepunkt1.Breite, b.Wendepunkt1.Breite);
  EXPECT_DOUBLE_EQ(a.Wendepunkt1.Laenge, b.Wendepunkt1.Laenge);
  EXPECT_DOUBLE_EQ(a.Wendepunkt2.Breite, b.Wendepunkt2.Breite);
  EXPECT_DOUBLE_EQ(a.Wendepunkt2.Laenge, b.Wendepunkt2.Laenge);
  EXPECT_EQ(a.Zielflugplatz, b.Zielflugplatz);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(a.Zeiten[i], b.Zeiten[i]) << i;
    EXPECT_EQ(a.Zeittexte[i], b.Zeittexte[i]) << i;
  }
  EXPECT_DOUBLE_EQ(a.Abflughoehe, b.Abflughoehe);
  EXPECT_DOUBLE_EQ(a.Flugdauer, b.Flugdauer);
  EXPECT_DOUBLE_EQ(a.Strecke, b.Strecke);
  EXPECT_DOUBLE_EQ(a.Schnitt, b.Schnitt);
  EXPECT_DOUBLE_EQ(a.Punkte, b.Punkte);
  EXPECT_EQ(a.EinheitZeit, b.EinheitZeit);
  EXPECT_EQ(a.EinheitStrecke, b.EinheitStrecke);
  EXPECT_EQ(a.EinheitFahrt, b.EinheitFahrt);
  EXPECT_EQ(a.Punktetext, b.Punktetext);
  ASSERT_EQ(a.Konkurrenten.size(), b.Konkurrenten.size());
  for (size_t i = 0; i < a.Konkurrenten.size(); ++i) {
    const KonkurrentenZeile &x = a.Konkurrenten[i], &y = b.Konkurrenten[i];
    EXPECT_EQ(x.Nummer, y.Nummer);
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_DOUBLE_EQ(x.Strecke, y.Strecke);
    EXPECT_DOUBLE_EQ(x.Schnitt, y.Schnitt);
    EXPECT_DOUBLE_EQ(x.Punkte, y.Punkte);
    EXPECT_EQ(x.Typname, y.Typname);
    EXPECT_EQ(x.Status, y.Status);
  }
  EXPECT_EQ(a.Zufallsstartwert, b.Zufallsstartwert);
  EXPECT_EQ(a.Flugnummer, b.Flugnummer);
  EXPECT_EQ(a.MitMotor, b.MitMotor);
  EXPECT_DOUBLE_EQ(a.Motorlaufzeit, b.Motorlaufzeit);
}

// For each golden file this checks its line count, a parse with no warnings, every field equal to
// the fixture, and the fixture formatted back to the same bytes.
TEST(Ergebnisdatei, GoldenFilesReadBackFieldByFieldAndWriteByteForByte) {
  const Erwartung faelle[] = {
      {"results_free_flight.txt", 28, freeFlight()},
      {"results_out_and_return_us.txt", 30, outAndReturnUs()},
      {"results_orientation.txt", 29, orientation()},
  };
  for (const Erwartung& f : faelle) {
    SCOPED_TRACE(f.datei);
    const std::string bytes = golden(f.datei);
    EXPECT_EQ(lineCount(bytes), f.zeilen);
    Ergebnisdatei r;
    const ReadReport report = parseResultFile(bytes, f.datei, r);
    ASSERT_TRUE(report.ok()) << report.error;
    EXPECT_TRUE(report.warnings.empty());
    expectSame(r, f.r);
    EXPECT_EQ(formatResultFile(f.r), bytes);
  }
}

// The layouts the golden files do not show: a goal flight and a triangle with competitors.
TEST(Ergebnisdatei, GoalFlightAndTriangleRoundTrip) {
  Ergebnisdatei ziel = outAndReturnUs();
  ziel.Aufgabentyp = 2;
  ziel.Wendepunkt1 = {};
  ziel.Konkurrenten.clear();
  const std::string zielBytes = formatResultFile(ziel);
  EXPECT_EQ(lineCount(zielBytes), 28u);
  // With no turn point and no competitors, the goal airfield follows two dash lines.
  EXPECT_NE(zielBytes.find("\r\n  -----  \r\n  -----  \r\nEulenheide\r\n"), std::string::npos);

  Ergebnisdatei dreieck = outAndReturnUs();
  dreieck.Aufgabentyp = 4;
  dreieck.Aufgabenname = "Triangle     ";
  // West of 100 degrees the longitude fills its column: no blank stands before it.
  dreieck.Wendepunkt2 = {51.61234, -105.04321};
  // 14 * 3600 + 2 = 50402 seconds, the time text on the next line.
  dreieck.Zeiten[2] = 14 * 3600 + 2;
  dreieck.Zeittexte[2] = "14 :00 :02";
  // A name of exactly 15 characters and a status with a leading blank test the edges of the
  // columns.
  dreieck.Konkurrenten.push_back({2, "Carla-Sophie Wi", 91.3, 88.25, 16122, "Discus 2  ", " landed outside"});
  dreieck.Konkurrenten.push_back({3, "Dora           ", 90.0, 79.5, 14310, "LS4       ", "did finish"});
  dreieck.MitMotor = true;
  dreieck.Motorlaufzeit = 0;
  const std::string bytes = formatResultFile(dreieck);
  EXPECT_EQ(lineCount(bytes), 32u);
  EXPECT_NE(bytes.find("\r\n  51.61234-105.04321\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  2   Carla-Sophie Wi      91.3     88.25     16122   Discus 2     landed outside\r\n"),
            std::string::npos);
  Ergebnisdatei back;
  // The formatted triangle must parse to the same fields and format to the same bytes again.
  ASSERT_TRUE(parseResultFile(bytes, "r", back).ok());
  expectSame(back, dreieck);
  EXPECT_EQ(formatResultFile(back), bytes);
}

// Every file the writer writes, its reader reads back; a type without a layout is not written and
// the file there before stays.
TEST(Ergebnisdatei, TaskTypeOutsideOneToFiveIsNotWritten) {
  // A folder under the build directory, emptied first so that an earlier run leaves nothing in it.
  const fs::path ordner = fs::path(KX_BUILD_DIR) / "ergebnisdatei-tasktype";
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  const fs::path datei = ordner / "results.txt";
  // The free flight written here equals the golden file, since the first test shows the formatter
  // reproduces it; every failed write below must leave exactly these bytes.
  ASSERT_TRUE(writeResultFile(datei, freeFlight()));
  const std::string vorher = golden("results_free_flight.txt");
  for (int typ : {0, 6, 7, -1}) {
    SCOPED_TRACE(typ);
    Ergebnisdatei r = outAndReturnUs();
    r.Aufgabentyp = typ;
    // A type with no layout formats to an empty string, and the write fails with an error naming
    // the type.
    EXPECT_EQ(formatResultFile(r), "");
    std::string fehler;
    EXPECT_FALSE(writeResultFile(datei, r, &fehler));
    EXPECT_NE(fehler.find("task type " + std::to_string(typ)), std::string::npos) << fehler;
    std::string bytes;
    ASSERT_TRUE(kx::files::readFile(datei, bytes));
    EXPECT_EQ(bytes, vorher);
  }
  for (int typ = 1; typ <= 5; ++typ) {
    SCOPED_TRACE(typ);
    Ergebnisdatei r = outAndReturnUs();
    r.Aufgabentyp = typ;
    ASSERT_TRUE(writeResultFile(datei, r));
    Ergebnisdatei back;
    const ReadReport report = readResultFile(datei, back);
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(back.Aufgabentyp, typ);
  }
  fs::remove_all(ordner);
}

std::string replaceLine(const std::string& bytes, int line, const std::string& text) {
  size_t b = 0;
  for (int i = 1; i < line; ++i) b = bytes.find('\n', b) + 1;
  const size_t e = bytes.find("\r\n", b);
  return bytes.substr(0, b) + text + bytes.substr(e);
}

// Keeps the first n lines, each with its line end; n = 0 gives an empty string.
std::string firstLines(const std::string& bytes, int n) {
  size_t e = 0;
  for (int i = 0; i < n; ++i) e = bytes.find('\n', e) + 1;
  return bytes.substr(0, e);
}

TEST(Ergebnisdatei, BadInput) {
  const std::string frei = golden("results_free_flight.txt");
  const std::string hinUndZurueck = golden("results_out_and_return_us.txt");
  Ergebnisdatei viele = outAndReturnUs();
  // The fixture's two competitors plus i = 2 .. 24 make 25 rows, more than the reader keeps.
  for (int i = 2; i < 25; ++i) viele.Konkurrenten.push_back({i, "Name", 1, 2, 3, "Typ", "x"});
  Ergebnisdatei englischesDreieck = outAndReturnUs();
  englischesDreieck.Aufgabentyp = 4;
  englischesDreieck.Aufgabenname = "Triangle     ";
  englischesDreieck.Wendepunkt2 = {51.6, 9.1};

  // status is the expected outcome and fehler a part of the error message; an empty fehler matches
  // any message, since finding an empty string returns 0.
  struct Fall {
    const char* was;
    std::string bytes;
    ReadStatus status;
    const char* fehler;
  };
  const Fall faelle[] = {
      {"ends after line 12", firstLines(hinUndZurueck, 12), ReadStatus::kFaulty, "r.txt:13: the file ends here, but turn point 1"},
      {"abc on line 21", replaceLine(hinUndZurueck, 21, "abc"), ReadStatus::kFaulty, "r.txt:21: the elapsed time"},
      {"task type 7", replaceLine(frei, 7, "7"), ReadStatus::kFaulty, "r.txt:7: task type 7"},
      {"bad time", replaceLine(hinUndZurueck, 17, "13 :01"), ReadStatus::kFaulty, "r.txt:17: the time of turn point 1"},
      {"negative competitor count", replaceLine(hinUndZurueck, 25, " -1"), ReadStatus::kFaulty, "r.txt:25:"},
      {"competitor line cut", replaceLine(hinUndZurueck, 27, "  1   Bert"), ReadStatus::kFaulty, "r.txt:27:"},
      {"25 competitor lines", formatResultFile(viele), ReadStatus::kRead, ""},
      {"English triangle", formatResultFile(englischesDreieck), ReadStatus::kRead, ""},
      {"LF line ends", [&] {
         std::string s = frei;
         // Drops every carriage return, so each line ends in LF alone.
         s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
         return s;
       }(), ReadStatus::kRead, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Ergebnisdatei r;
    r.Zielflugplatz = "preset";
    const ReadReport report = parseResultFile(f.bytes, "r.txt", r);
    EXPECT_EQ(report.status, f.status);
    EXPECT_NE(report.error.find(f.fehler), std::string::npos) << report.error;
  }

  // Tolerant reading: what came before the fault is the file's, what comes after the caller's.
  Ergebnisdatei r;
  r.Zielflugplatz = "preset";
  r.Wendepunkt1 = {1, 2};
  parseResultFile(firstLines(hinUndZurueck, 12), "r.txt", r);
  EXPECT_EQ(r.Startflugplatz, "Waldwiese");
  EXPECT_DOUBLE_EQ(r.Startpunkt.Breite, 51.93);
  EXPECT_DOUBLE_EQ(r.Wendepunkt1.Breite, 1);
  EXPECT_EQ(r.Zielflugplatz, "preset");

  // More competitor lines than the table: 20 kept, the rest skipped, the tail still read.
  Ergebnisdatei v;
  const ReadReport report = parseResultFile(formatResultFile(viele), "r.txt", v);
  EXPECT_EQ(v.Konkurrenten.size(), static_cast<size_t>(kMaxKonkurrentenzeilen));
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("r.txt:46: 25 competitor lines"), std::string::npos) << report.warnings[0];
  EXPECT_EQ(v.Flugnummer, 64999);

  // The task type is line 7's number, whatever the language of line 9.
  Ergebnisdatei e;
  ASSERT_TRUE(parseResultFile(formatResultFile(englischesDreieck), "r.txt", e).ok());
  EXPECT_EQ(e.Aufgabentyp, 4);
  EXPECT_DOUBLE_EQ(e.Wendepunkt2.Laenge, 9.1);

  // A free flight: every time "0000", read as not reached.
  Ergebnisdatei f;
  ASSERT_TRUE(parseResultFile(frei, "r.txt", f).ok());
  for (double t : f.Zeiten) EXPECT_EQ(t, 0);

  Ergebnisdatei m;
  m.Pilotenname = "kept";
  // A missing folder gives kMissing and an error naming the file, and it leaves the record as the
  // caller had it.
  const ReadReport fehlt = readResultFile(fs::path(KX_BUILD_DIR) / "no-such-folder" / "results.txt", m);
  EXPECT_EQ(fehlt.status, ReadStatus::kMissing);
  EXPECT_NE(fehlt.error.find("results.txt"), std::string::npos);
  EXPECT_EQ(m.Pilotenname, "kept");
}

// Times read as hours, minutes and seconds split by colons, with blanks allowed around each part;
// 0000 and 0 read as zero, while two or four parts or a bare 12 fail. For example, 1:2:3 gives
// 3600 + 120 + 3 = 3723.
TEST(Ergebnisdatei, TimeTextsAndDates) {
  struct Zeit {
    const char* text;
    bool ok;
    double sekunden;
  };
  const Zeit zeiten[] = {
      {"12 :05 :09", true, 43509}, {"0 :00 :00", true, 0}, {"0000", true, 0}, {"0", true, 0},
      {"1:2:3", true, 3723},       {" 1 : 02 : 03 ", true, 3723}, {"abc", false, 0}, {"1 :2", false, 0},
      {"1 :2 :3 :4", false, 0},    {"12", false, 0},       {"", false, 0},
  };
  for (const Zeit& z : zeiten) {
    // s starts at -1 and is compared only for texts that parse.
    double s = -1;
    EXPECT_EQ(parseTimeText(z.text, s), z.ok) << z.text;
    if (z.ok) {
      EXPECT_EQ(s, z.sekunden) << z.text;
    }
  }
  // 3599.7 s shows as the full hour, while 2.5 s shows as 2 seconds.
  EXPECT_EQ(formatTimeText(3599.7), "1 :00 :00");
  EXPECT_EQ(formatTimeText(0), "0 :00 :00");
  EXPECT_EQ(formatTimeText(2.5), "0 :00 :02");
  EXPECT_EQ(formatTimeText(43509), "12 :05 :09");
  // The longest time it shows, and "-" for a time beyond it (the debriefing's high scores show such
  // a time so) or before midnight.
  EXPECT_EQ(formatTimeText(kLaengsteZeit), "999 :59 :59");
  // Anything beyond the longest time, a negative time or NaN shows as -.
  for (const double t : {kLaengsteZeit + 1, 3e38, -1.0, std::nan("")}) EXPECT_EQ(formatTimeText(t), "-") << t;
  // Short dates give the day, the month and the year's last two digits, each as two digits with a
  // leading zero.
  EXPECT_EQ(formatShortDate(2026, 12, 14), "14.12.26");
  EXPECT_EQ(formatShortDate(2005, 1, 2), "02.01.05");
}

}  // namespace
