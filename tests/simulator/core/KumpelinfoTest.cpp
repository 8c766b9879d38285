/*
 * These tests read the companion definition file and the airfield file into the global tables of
 * Kumpelinfo and check fields, model numbering, capacities and error messages. Each test resets
 * that state and the landscape tools' state, then reads either a fixture or a text written to a
 * per-process folder, often a fixture with one line replaced or cut short. AirportinfoTest adds an
 * eastward-rising terrain and reads the definition fixture first, so runway heights and the
 * glider, winch, cable-end and tow-plane numbers in the airfield file can be checked.
 */
#include "Kumpelinfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "AtomicWrite.h"
#include "NumberFormat.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KX_TEST_SOURCE_DIR) / "core" / "fixtures";

// One folder per test process: CTest runs the tests of this file side by side.
fs::path tempFolder() {
  // The process id in the name keeps parallel test processes from writing over each other's files.
  const fs::path p =
      fs::path(KX_BUILD_DIR) / "test_tmp" / ("Kumpelinfo_" + std::to_string(getpid()));
  fs::create_directories(p);
  return p;
}

fs::path writeTemp(const std::string& name, const std::string& text) {
  const fs::path p = tempFolder() / name;
  // Binary mode keeps the CR LF line ends exactly as the test wrote them.
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

std::string readFixture(const std::string& name) {
  std::string text;
  EXPECT_TRUE(kx::files::readFile(kFixtures / name, text));
  return text;
}

// Replaces the `n`-th line (1-based) of a CR LF text.
std::string replaceLine(std::string text, int n, const std::string& line) {
  // Steps over n - 1 CR LF to the start of line n and replaces it up to its own CR LF, or to the
  // end of the text if it has none; the text needs at least n - 1 CR LF. Example: n = 2 replaces
  // the count line after the header.
  size_t start = 0;
  for (int k = 1; k < n; ++k) start = text.find("\r\n", start) + 2;
  text.replace(start, text.find("\r\n", start) - start, line);
  return text;
}

std::string firstLines(const std::string& text, int n) {
  size_t end = 0;
  for (int k = 0; k < n; ++k) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

// A definition line of the launcher's layout: number, name field of 23, values, model.
std::string definition(int nr, const std::string& name, int istFlugzeug, const std::string& modell) {
  // The name is padded to 20 after a number and two spaces (23 characters for a one-digit number),
  // so names must be at most 20 characters; then two whole numbers, fourteen numbers and the model
  // file.
  std::ostringstream s;
  s << nr << "  " << name << std::string(20 - name.size(), ' ') << " 1 " << istFlugzeug
    << " 3000 1500 0 20 -1 30 -2 40 -3 10 300 1 400 2 " << modell << "\r\n";
  return s.str();
}

class KumpelinfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both modules keep their tables in globals, so each test must start from empty ones.
    SetzeKumpelinfoZurueck();
    SetzeLandschafttoolsZurueck();
  }
  static void TearDownTestSuite() {
    // Runs once after the suite, and an error code instead of an exception so a failed removal
    // does not fail the run.
    std::error_code ec;
    fs::remove_all(tempFolder(), ec);
  }
};

TEST_F(KumpelinfoTest, ReadsFieldsByPosition) {
  std::string fehler;
  ASSERT_TRUE(LeseKumpelInfo(kFixtures / "Kumpelinfo.txt", fehler)) << fehler;
  ASSERT_EQ(AnzahlKumpelDefinitionen, 7);
  const KumpelDefinition& schlepper = KumpelDefinitionen[2];
  EXPECT_EQ(schlepper.Typname, "Schlepper ");
  EXPECT_EQ(schlepper.Auswahl, 1);
  EXPECT_EQ(schlepper.IstFlugzeug, 1);
  EXPECT_FLOAT_EQ(schlepper.Zeichenweite, 8000.0f);
  EXPECT_FLOAT_EQ(schlepper.Ueberlagerungsweite, 4000.0f);
  EXPECT_FLOAT_EQ(schlepper.Platzierungswert, 2.0f);
  EXPECT_FLOAT_EQ(schlepper.Polarpunkte[0][0], 30.0f);
  EXPECT_FLOAT_EQ(schlepper.Polarpunkte[0][1], -2.0f);
  EXPECT_FLOAT_EQ(schlepper.Polarpunkte[1][1], -2.5f);
  EXPECT_FLOAT_EQ(schlepper.Polarpunkte[2][0], 45.0f);
  EXPECT_FLOAT_EQ(schlepper.Unbenutzt, 0.0f);
  EXPECT_FLOAT_EQ(schlepper.Zugwert, 3.5f);
  EXPECT_FLOAT_EQ(schlepper.Grundmasse, 900.0f);
  EXPECT_FLOAT_EQ(schlepper.Punktefaktor, 0.1f);
  EXPECT_FLOAT_EQ(schlepper.Maximalmasse, 1000.0f);
  EXPECT_FLOAT_EQ(schlepper.Standnickwinkel, 12.0f);
  EXPECT_EQ(schlepper.Modelldatei, "schlepper.DDD");
  // Characters 3..22 of the name field, cut to 10; short names padded to 10.
  EXPECT_EQ(KumpelDefinitionen[3].Typname, "ABCDEFGHIJ");
  // Short names are padded to 10 characters with spaces.
  EXPECT_EQ(KumpelDefinitionen[0].Typname, "Winde     ");
  EXPECT_EQ(KumpelDefinitionen[5].Typname, "Winde Zwei");
  EXPECT_EQ(KumpelDefinitionen[3].Auswahl, 0);
  EXPECT_EQ(KumpelDefinitionen[6].Modelldatei, "Winde.DDD");  // trimmed
}

TEST_F(KumpelinfoTest, RegistersModels) {
  std::string fehler;
  ASSERT_TRUE(LeseKumpelInfo(kFixtures / "Kumpelinfo.txt", fehler)) << fehler;
  struct Case {
    int definition;
    int32_t modell;
  };
  // Object models shared by exactly equal names (case counts); aircraft models never shared and
  // numbered after the own glider's two.
  const Case cases[] = {{0, 0}, {1, 1}, {5, 0}, {6, 2}, {2, 2}, {3, 3}, {4, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(KumpelDefinitionen[c.definition].Modell, c.modell) << "definition " << c.definition;
  }
  EXPECT_EQ(AnzahlObjektModelle, 3);
  EXPECT_EQ(ObjektModelle[0].Dateiname, "winde.DDD");
  EXPECT_EQ(ObjektModelle[2].Dateiname, "Winde.DDD");
  EXPECT_EQ(AnzahlFlugzeugModelle, 5);
  EXPECT_EQ(FlugzeugModelle[3].Dateiname, "segler.DDD");
  EXPECT_EQ(FlugzeugModelle[4].Dateiname, "segler.DDD");
}

// A glider offered as a competitor whose polar points lie on one line cannot be flown by the
// computer: it is no longer offered, with a warning naming it; the other definitions stay.
TEST_F(KumpelinfoTest, ACompetitorGliderWithoutACurvedPolarIsNotOffered) {
  const std::string text = replaceLine(readFixture("Kumpelinfo.txt"), 7,
                                       "3  Gerade               0 1 8000 4000 0 20 0.5 30 1.0 40 1.5 1.5 300 1.08 450 4 "
                                       "segler.DDD");
  testing::internal::CaptureStderr();
  std::string fehler;
  ASSERT_TRUE(LeseKumpelInfo(writeTemp("Kumpelinfo.txt", text), fehler)) << fehler;
  const std::string konsole = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AnzahlKumpelDefinitionen, 7);
  // The file gives Auswahl 0 on that line; the reader turns it to 1, while definition 4 keeps 0.
  EXPECT_EQ(KumpelDefinitionen[3].Auswahl, 1);
  EXPECT_NE(konsole.find("definition 3 (Gerade)"), std::string::npos) << konsole;
  EXPECT_EQ(KumpelDefinitionen[4].Auswahl, 0);
}

TEST_F(KumpelinfoTest, CapacitiesCutWithAWarning) {
  std::string viele = "header\r\n401\r\nheader\r\n";
  for (int k = 0; k < 401; ++k) viele += definition(k, "Haus", 0, "haus" + std::to_string(k % 3) + ".DDD");
  std::string flugzeuge = "header\r\n30\r\nheader\r\n";
  for (int k = 0; k < 30; ++k) flugzeuge += definition(k, "Segler", 1, "segler.DDD");

  std::string fehler;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(LeseKumpelInfo(writeTemp("viele.txt", viele), fehler)) << fehler;
  std::string warnung = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AnzahlKumpelDefinitionen, 400);
  EXPECT_EQ(AnzahlObjektModelle, 3);
  EXPECT_NE(warnung.find("viele.txt:2: warning"), std::string::npos) << warnung;

  testing::internal::CaptureStderr();
  ASSERT_TRUE(LeseKumpelInfo(writeTemp("flugzeuge.txt", flugzeuge), fehler)) << fehler;
  warnung = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AnzahlKumpelDefinitionen, 28);  // models 2..29
  EXPECT_EQ(AnzahlFlugzeugModelle, 30);
  EXPECT_EQ(KumpelDefinitionen[27].Modell, 29);
  EXPECT_NE(warnung.find("flugzeuge.txt:32: warning"), std::string::npos) << warnung;
}

TEST_F(KumpelinfoTest, FaultsNameFileAndLine) {
  const std::string gut = readFixture("Kumpelinfo.txt");
  const std::string seilende = "1  " + kx::files::padRight("Seilende", 20) + " ";
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {replaceLine(gut, 2, "8"), "k.txt:11: the file ends early"},
      {firstLines(gut, 1), "k.txt:2: the file ends early"},
      {replaceLine(gut, 2, "sieben"), "k.txt:2: not a whole number"},
      {replaceLine(gut, 6, "2  Schlepper"), "k.txt:6: the name field is cut short"},
      {replaceLine(gut, 6, "  Schlepper"), "k.txt:6: no definition number"},
      {replaceLine(gut, 5, seilende + "1 0 800 x 0 0 0 0 0 0 0 0 5 0 5 0 s.ddd"),
       "k.txt:5: expected two whole numbers and fourteen numbers"},
      {replaceLine(gut, 5, seilende + "1 0 800 400 0 0 0 0 0 0 0 0 5"),
       "k.txt:5: expected two whole numbers and fourteen numbers"},
      {replaceLine(gut, 5, seilende + "1 0 800 400 0 0 0 0 0 0 0 0 5 0 5 0  "),
       "k.txt:5: no model file name"},
  };
  for (const Case& c : cases) {
    std::string fehler;
    EXPECT_FALSE(LeseKumpelInfo(writeTemp("k.txt", c.text), fehler));
    EXPECT_NE(fehler.find(c.expected), std::string::npos) << fehler;
  }
  std::string fehler;
  // A missing file fails too, and the message names it.
  EXPECT_FALSE(LeseKumpelInfo(tempFolder() / "fehlt.txt", fehler));
  EXPECT_NE(fehler.find("fehlt.txt"), std::string::npos);
}

// Terrain z = -(100 + x / 100): a slope rising to the east, so runway heights show where they
// were taken.
class AirportinfoTest : public KumpelinfoTest {
 protected:
  void SetUp() override {
    KumpelinfoTest::SetUp();
    // Origin 9 E, 52 N; the grid below covers the bounds set here.
    LandschaftUrsprung = {9.0f, 52.0f};
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    for (int i = 0; i < kHoehengitterSpalten; ++i) {
      for (int j = 0; j < kHoehengitterZeilen; ++j) {
        // Column i lies at x = (i - kGitterrand) x kZellbreite, so each grid height matches
        // terrain(x).
        Hoehengitter[i][j] = static_cast<float>(-(100.0 + (i - kGitterrand) * kZellbreite / 100.0));
      }
    }
    std::string fehler;
    ASSERT_TRUE(LeseKumpelInfo(kFixtures / "Kumpelinfo.txt", fehler)) << fehler;
  }
  static float terrain(float x) { return -(100.0f + x / 100.0f); }
  // Metres of a longitude or latitude as the file's Single values give them (origin 9, 52).
  static float X(float laenge) { return static_cast<float>((laenge - 9.0) * 68530.59675852); }
  // Y grows to the south: a latitude below 52 gives a positive y.
  static float Y(float breite) { return static_cast<float>((52.0 - breite) * 111312.14072877); }
  static bool lese(float windGrad, const fs::path& datei, std::string& fehler) {
    return LeseAirportInfo(datei, windGrad, fehler);
  }
};

TEST_F(AirportinfoTest, RunwayIntoTheWind) {
  // Airfield 0: block 1 heading 180, block 2 heading 0; airfield 1: block 1 10, block 2 190.
  // Block 1 is kept when 90 <= |wind - heading 1| <= 270, else block 2 whatever its heading.
  struct Case {
    float wind;
    float bahn0, bahn1;
  };
  // Wind 270 at airfield 1: |270 - 10| = 260 lies within 90..270, so block 1 and heading 10; wind
  // 281 gives 271, so block 2 and 190. Wind 280 at airfield 0: |280 - 180| = 100, so block 1 and
  // 180.
  const Case cases[] = {
      {0, 180, 190},   {90, 180, 190}, {270, 180, 10}, {180, 0, 10},   {350, 180, 190},
      {100, 0, 10},    {280, 180, 10}, {281, 180, 190}, {45, 180, 190},
  };
  for (const Case& c : cases) {
    std::string fehler;
    ASSERT_TRUE(lese(c.wind, kFixtures / "Airportinfo.txt", fehler)) << fehler;
    ASSERT_EQ(AnzahlFlugplaetze, 2);
    // Headings are kept in radians, degrees divided by 57.3.
    EXPECT_FLOAT_EQ(Flugplaetze[0].Bahnrichtung, c.bahn0 / 57.3f) << "wind " << c.wind;
    EXPECT_FLOAT_EQ(Flugplaetze[1].Bahnrichtung, c.bahn1 / 57.3f) << "wind " << c.wind;
  }
}

TEST_F(AirportinfoTest, WinchAirfieldWithComputedPoints) {
  std::string fehler;
  ASSERT_TRUE(lese(0, kFixtures / "Airportinfo.txt", fehler)) << fehler;
  const FlugplatzTyp& a = Flugplaetze[0];
  EXPECT_EQ(a.Flugplatzname, "Waldwiese");
  EXPECT_EQ(a.Flugplatzkennung, "EDXW");
  EXPECT_EQ(a.Startart, 1);
  EXPECT_EQ(a.Windentyp, 0);
  EXPECT_FLOAT_EQ(a.Windenzug, 25.0f);
  ASSERT_EQ(a.Seglerzahl, 2);
  EXPECT_EQ(a.Seglertypen[1], 3);
  EXPECT_EQ(a.Seglertypen[2], 4);
  EXPECT_EQ(a.PunkteBerechnet, 1);
  EXPECT_EQ(a.Platzrundenseite, -1);
  EXPECT_FLOAT_EQ(a.Bahnlaenge, 800.0f);
  EXPECT_FLOAT_EQ(a.Bahnbreite, 30.0f);
  EXPECT_EQ(a.SeilendeDefinition, 1);
  EXPECT_FLOAT_EQ(a.Startabstand, 700.0f);

  // Block 1: heading 180 (south), circuit on the left (east).
  const float bx = X(9.1f), by = Y(51.9f);
  struct Point {
    const Punkt3D& p;
    float x, y;
  };
  const Point points[] = {
      {a.Bezugspunkt, bx, by},
      {a.Bahnpunkt1, bx - 15, by + 5},     // 5 m along, half the width away from the circuit
      {a.Bahnpunkt2, bx, by + 20},
      {a.Bahnpunkt3, bx + 9, by + 70},     // 70 m along, 0.3 widths towards the circuit
      {a.Startpunkt, bx - 15, by + 705},   // Startabstand beyond Bahnpunkt1
  };
  for (const Point& p : points) {
    EXPECT_NEAR(p.p.x, p.x, 0.2f);
    EXPECT_NEAR(p.p.y, p.y, 0.2f);
    EXPECT_NEAR(p.p.z, terrain(p.x), 0.01f);
  }

  // Wind 180: block 2, heading 0 (north), circuit on the right (east).
  ASSERT_TRUE(lese(180, kFixtures / "Airportinfo.txt", fehler)) << fehler;
  const float bx2 = X(9.101f);
  EXPECT_NEAR(a.Bezugspunkt.x, bx2, 0.1f);
  EXPECT_NEAR(a.Bahnpunkt1.x, bx2 - 15, 0.1f);
  // Heading north means decreasing y, so points along the runway subtract from y.
  EXPECT_NEAR(a.Bahnpunkt1.y, by - 5, 0.1f);
  EXPECT_NEAR(a.Bahnpunkt3.x, bx2 + 9, 0.1f);
  EXPECT_NEAR(a.Bahnpunkt3.y, by - 70, 0.1f);
  EXPECT_NEAR(a.Startpunkt.y, by - 655, 0.1f);
  EXPECT_EQ(a.Blockwert12, 7);
  // The centre lies between both blocks' reference points, whichever block is kept.
  EXPECT_NEAR(a.Flugplatzzentrum.x, (bx + bx2) / 2, 0.1f);
  EXPECT_NEAR(a.Flugplatzzentrum.y, by, 0.1f);
  EXPECT_NEAR(a.Flugplatzzentrum.z, terrain((bx + bx2) / 2), 0.01f);
}

TEST_F(AirportinfoTest, AerotowAirfieldWithPointsFromTheFile) {
  std::string fehler;
  // Wind 270 keeps airfield 1's block 1, heading 10.
  ASSERT_TRUE(lese(270, kFixtures / "Airportinfo.txt", fehler)) << fehler;
  const FlugplatzTyp& a = Flugplaetze[1];
  EXPECT_EQ(a.Flugplatzname, "Hochwald Flugplatz N");  // first 20 characters
  EXPECT_EQ(a.Flugplatzkennung, "EDXHABCDEFGH");         // first 12
  EXPECT_EQ(a.Startart, 2);
  EXPECT_EQ(a.Schlepptyp, 2);
  EXPECT_EQ(a.Seglerzahl, 0);  // no glider line: the next line is the heading
  EXPECT_EQ(a.PunkteBerechnet, 0);
  EXPECT_NEAR(a.Bahnpunkt1.x, X(9.3005f), 0.05f);
  EXPECT_NEAR(a.Bahnpunkt1.y, Y(51.8005f), 0.05f);
  EXPECT_NEAR(a.Bahnpunkt2.x, X(9.3006f), 0.05f);
  EXPECT_NEAR(a.Bahnpunkt3.y, Y(51.8001f), 0.05f);
  EXPECT_NEAR(a.Bahnpunkt3.z, terrain(a.Bahnpunkt3.x), 0.01f);
  // 100 m along heading 10 deg from Bahnpunkt1.
  EXPECT_NEAR(a.Startpunkt.x, a.Bahnpunkt1.x + 100 * std::sin(10 / 57.3f), 0.1f);
  EXPECT_NEAR(a.Startpunkt.y, a.Bahnpunkt1.y - 100 * std::cos(10 / 57.3f), 0.1f);
  EXPECT_NEAR(a.Startpunkt.z, terrain(a.Startpunkt.x), 0.01f);
  EXPECT_NEAR(a.Flugplatzzentrum.x, (X(9.3f) + X(9.31f)) / 2, 0.05f);
  EXPECT_NEAR(a.Flugplatzzentrum.y, (Y(51.8f) + Y(51.81f)) / 2, 0.05f);
}

// An airfield of the file's layout with `n` gliders of type 3 and two runway blocks.
std::string airfield(int nr, int n, int startart = 2, int typ = 2) {
  std::ostringstream s;
  // Per airfield: number, name, id, launch type, its type number and the glider count, a glider
  // line only when the count is above 0, then two blocks of twelve lines, headings 90 and 270.
  s << nr << "\r\nPlatz " << nr << "\r\nEDX" << nr << "\r\n" << startart << "\r\n" << typ
    << "\r\n" << n << "\r\n";
  if (n > 0) {
    for (int k = 0; k < n; ++k) s << "3 ";
    s << "\r\n";
  }
  for (int heading : {90, 270}) {
    s << heading << "\r\n1\r\n9.2 51.8\r\n0 0\r\n0 0\r\n0 0\r\n1\r\n500\r\n20\r\n1\r\n300\r\n0\r\n";
  }
  return s.str();
}

TEST_F(AirportinfoTest, CapacitiesCutWithAWarning) {
  std::string viele = "101\r\n";
  for (int k = 0; k < 101; ++k) viele += airfield(k, 0);
  std::string fehler;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(lese(0, writeTemp("viele.txt", viele), fehler)) << fehler;
  std::string warnung = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AnzahlFlugplaetze, 100);
  EXPECT_EQ(Flugplaetze[99].Flugplatzkennung, "EDX99");
  EXPECT_NE(warnung.find("viele.txt:1: warning"), std::string::npos) << warnung;

  // 31 gliders: 29 kept, the line is passed over and the next airfield reads as usual.
  const std::string segler = "2\r\n" + airfield(0, 31) + airfield(1, 1);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(lese(0, writeTemp("segler.txt", segler), fehler)) << fehler;
  warnung = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Flugplaetze[0].Seglerzahl, 29);
  // Glider types count from 1, as Seglertypen[1] and [2] in the winch test show, so 29 kept fill 1
  // to 29.
  EXPECT_EQ(Flugplaetze[0].Seglertypen[29], 3);
  EXPECT_EQ(Flugplaetze[1].Seglerzahl, 1);
  EXPECT_EQ(Flugplaetze[1].Flugplatzkennung, "EDX1");
  EXPECT_NE(warnung.find("segler.txt:8: warning"), std::string::npos) << warnung;
}

TEST_F(AirportinfoTest, FaultsNameFileAndLine) {
  const std::string gut = readFixture("Airportinfo.txt");
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {replaceLine(gut, 8, "3 7"), "a.txt:8: glider type 7 names no entry"},
      {replaceLine(gut, 8, "3"), "a.txt:8: expected 2 glider types"},
      {replaceLine(gut, 6, "9"), "a.txt:6: winch type 9 names no entry"},
      {replaceLine(gut, 18, "-1"), "a.txt:18: cable-end type -1 names no entry"},
      {replaceLine(gut, 37, "7"), "a.txt:37: tow-plane type 7 names no entry"},
      {replaceLine(gut, 7, "-2"), "a.txt:7: negative number of gliders"},
      {replaceLine(gut, 7, "2000000000"), "a.txt:8: expected 2000000000 glider types"},
      {replaceLine(gut, 9, "Sued"), "a.txt:9: not a number"},
      {replaceLine(gut, 11, "9.1"), "a.txt:11: not a pair of numbers"},
      {firstLines(gut, 30), "a.txt:31: the file ends early"},
      {replaceLine(gut, 1, "3"), "a.txt:63: the file ends early"},
  };
  for (const Case& c : cases) {
    std::string fehler;
    EXPECT_FALSE(lese(0, writeTemp("a.txt", c.text), fehler));
    EXPECT_NE(fehler.find(c.expected), std::string::npos) << fehler;
  }
  std::string fehler;
  // A missing file fails too, and the message names it.
  EXPECT_FALSE(lese(0, tempFolder() / "fehlt.txt", fehler));
  EXPECT_NE(fehler.find("fehlt.txt"), std::string::npos);
}

}  // namespace
