/*
 * Tests the planner's coordinate conversions, allowed area and list margins, and its readers for
 * calibration, CAIRNSET.INI, scenarios, waypoint lists, airfields, user points and track files,
 * all against the 1000 x 1000 pixel calibration kKarte. The PlannerTest fixture sets the global
 * Kalibrierung, empties the global lists and points the installation root at a temporary folder
 * for each test. Tests write their input files with write(), call a reader, then query globals
 * such as WPListe, WPAnzahl, FlugplatzListe and FlugplatzAnzahl. Readers report problems through a
 * Melder whose texts sammle() collects in meldungen_. Because the searches and drawings read the
 * same globals, each test sets the calibration and reads its lists before it queries or draws.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "CairnsetIni.h"
#include "GeoConvert.h"
#include "Kalibrierung.h"
#include "Karte.h"
#include "Listen.h"
#include "Paths.h"
#include "PlanerTexte.h"
#include "Spur.h"
#include "Szenarien.h"

namespace fs = std::filesystem;
using namespace cairnset;

namespace {

// A map of 1000 x 1000 pixels from 9.0 E 52.0 N to 10.0 E 51.4 N (about 69 x 67 km).
constexpr KalibrierungTyp kKarte{0, 1000, 0, 1000, 9.0, 10.0, 52.0, 51.4};

class PlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The conversions and margins read this global calibration, so every test starts from kKarte
    // unless it overrides it, as UserPointLineAndRoundTrip does.
    Kalibrierung = kKarte;
    // Empties the lists and their counts, so each test's readers and searches see only the points
    // that test adds.
    SetzeListenZurueck();
    // Process id and test name keep each test's folder apart from every other test and from a
    // concurrent run.
    dir_ = fs::temp_directory_path() /
           ("kx_planner_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed earlier run may have left under the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    kx::files::setInstallationRoot(dir_);
    // Cached paths may still point into the previous test's folder, so the cache is dropped after
    // the root changes.
    kx::files::clearPathCache();
  }
  void TearDown() override {
    // The root is reset before the folder is deleted, so later code cannot resolve into a folder
    // that no longer exists.
    kx::files::setInstallationRoot({});
    fs::remove_all(dir_);
  }
  // Binary mode writes the "\r\n" line ends exactly as given, which the readers' line numbers and
  // columns depend on.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
  std::string read(const std::string& name) {
    std::ifstream f(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // The folder as the planner names it (absolute: the tests have no EXE folder).
  std::string ordner() const { return dir_.string() + "/"; }
  Melder sammle() {
    // The lambda captures this, so the Melder must not outlive the fixture.
    return [this](const std::string& t) { meldungen_.push_back(t); };
  }
  fs::path dir_;
  std::vector<std::string> meldungen_;
};

// The longitude at which a point at latitude b is `km` east of the west calibration line.
double ostVomRand(double b, double km) {
  // Bisection between the west and east calibration lines. It narrows the longitude whose distance
  // from the west line along latitude b equals km.
  double lo = kKarte.Laenge1, hi = kKarte.Laenge2;
  // 200 halvings of one degree go far below double precision, so the interval collapses onto one
  // representable value.
  for (int i = 0; i < 200; ++i) {
    const double m = (lo + hi) / 2;
    (Distance(m, b, kKarte.Laenge1, b) < km ? lo : hi) = m;
  }
  // hi always lies at or beyond km, so the result is never nearer than km. This lets 18.0 pass the
  // margin check while 17.999 fails.
  return hi;
}

// A list line in the file's columns.
std::string listLine(const std::string& name, const std::string& kind, int bg, int bm, int bh, int lg, int lm,
                     int lh) {
  char buf[128];
  // Columns: six spaces, the name left-aligned in 40, three spaces, the kind in 2, four spaces,
  // then degrees, minutes and hundredths of a minute, each two wide. The degree field of latitude
  // starts at column 55, which the broken-line test overwrites.
  std::snprintf(buf, sizeof buf, "      %-40s   %-2s    %2d %2d %2d N   %2d %2d %2d E", name.c_str(),
                kind.c_str(), bg, bm, bh, lg, lm, lh);
  return buf;
}

std::string listLine(const std::string& name, const std::string& kind, double b, double l) {
  // Splits decimal degrees into the file's degree, minute and hundredth fields, so tests can place
  // points at exact kilometre positions.
  const ListenFelder fb = ListenFelderVon(b), fl = ListenFelderVon(l);
  return listLine(name, kind, fb.Grad, fb.Minuten, fb.Hundertstel, fl.Grad, fl.Minuten, fl.Hundertstel);
}

}  // namespace

// ---- Calibration and coordinates ---------------------------------------------------------------

TEST_F(PlannerTest, ConversionsRoundTripEveryColumnAndRow) {
  EXPECT_DOUBLE_EQ(PixelXNachLaenge(0), 9.0);
  EXPECT_DOUBLE_EQ(PixelXNachLaenge(1000), 10.0);
  EXPECT_DOUBLE_EQ(PixelYNachBreite(0), 52.0);
  EXPECT_DOUBLE_EQ(PixelYNachBreite(1000), 51.4);
  // Every column and row must survive pixel to degrees to pixel exactly. For example, 500 gives
  // 9.5 E and 500 again.
  for (int32_t i = 0; i <= 1000; ++i) {
    ASSERT_EQ(LaengeNachPixelX(PixelXNachLaenge(i)), i);
    ASSERT_EQ(BreiteNachPixelY(PixelYNachBreite(i)), i);
  }
  // Far off the map (a file's airfield at 1e30 degrees, say) the pixel is held where drawing
  // around it stays in the painter's int range; the circles of such an airfield draw nothing.
  constexpr int32_t weit = 1 << 24;
  struct Fall {
    double grad;
    int32_t x, y;
  } const faelle[] = {{1e30, weit, -weit}, {-1e30, -weit, weit}, {NAN, -weit, -weit}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.grad);
    EXPECT_EQ(LaengeNachPixelX(f.grad), f.x);
    EXPECT_EQ(BreiteNachPixelY(f.grad), f.y);
  }
  FlugplatzAnzahl = 1;
  FlugplatzListe[1].Laenge = -1e30;
  FlugplatzListe[1].Breite = 1e30;
  QImage bild(64, 64, QImage::Format_RGB32);
  bild.fill(Qt::black);
  // The airfield sits at (-weit, -weit), so the image must come back unchanged.
  ZeichneFlugplatzKreise(bild);
  EXPECT_EQ(bild, [] {
    QImage leer(64, 64, QImage::Format_RGB32);
    leer.fill(Qt::black);
    return leer;
  }());
  FlugplatzAnzahl = 0;
}

TEST_F(PlannerTest, AllowedAreaKeepsFifteenAndTwentyKilometres) {
  // 1000 pixels over roughly 67 to 69 km round to 15 pixels per km, which the cases below use as
  // k.
  const int32_t k = static_cast<int32_t>(std::nearbyint(PixelProKm()));
  ASSERT_EQ(k, 15);
  struct Fall {
    int32_t x, y;
    bool erlaubt;
  } faelle[] = {
      {15 * k, 500, true},          {15 * k - 1, 500, false},      {1000 - 15 * k, 500, true},
      {1000 - 15 * k + 1, 500, false}, {500, 15 * k, true},        {500, 15 * k - 1, false},
      {500, 1000 - 20 * k, true},   {500, 1000 - 20 * k + 1, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ImErlaubtenBereich(f.x, f.y), f.erlaubt) << f.x << " " << f.y;
  const Bereich b = ErlaubterBereich();
  QImage bild(1000, 1001, QImage::Format_RGB32);
  bild.fill(Qt::white);
  // The frame is drawn in blue on the boundary pixels themselves. One pixel inside or outside
  // stays white, as checked below.
  ZeichneBereichsrahmen(bild);
  for (auto [x, y] : {std::pair{b.links, b.oben}, {b.rechts, b.unten}, {b.links, b.unten}, {500, b.oben}})
    EXPECT_EQ(bild.pixel(x, y), qRgb(0, 0, 255)) << x << " " << y;
  EXPECT_EQ(bild.pixel(b.links + 1, b.oben + 1), qRgb(255, 255, 255));
  EXPECT_EQ(bild.pixel(b.links - 1, b.oben), qRgb(255, 255, 255));
}

TEST_F(PlannerTest, ListMarginsAreEighteenAndTwentyThreeKilometres) {
  const double b = 51.7;
  // List points need 18 km from the west line, more than the 15 km of the allowed area.
  EXPECT_TRUE(FernVomKartenrand(ostVomRand(b, 18.0), b));
  EXPECT_FALSE(FernVomKartenrand(ostVomRand(b, 17.999), b));
  // South line: 23 km (0.2068 degrees of latitude), north 18 km.
  const double grad = 1.0 / Distance(9.5, 51.0, 9.5, 52.0);
  EXPECT_TRUE(FernVomKartenrand(9.5, 51.4 + 23.0001 * grad));
  EXPECT_FALSE(FernVomKartenrand(9.5, 51.4 + 22.999 * grad));
  EXPECT_TRUE(FernVomKartenrand(9.5, 52.0 - 18.0001 * grad));
  EXPECT_FALSE(FernVomKartenrand(9.5, 52.0 - 17.999 * grad));
}

TEST_F(PlannerTest, DistanceAndDegreeConversions) {
  // One degree of longitude along 52 N measures about 68.537 km.
  EXPECT_NEAR(Distance(9.0, 52.0, 10.0, 52.0), 68.537, 0.001);
  EXPECT_EQ(Distance(9.2, 52.3, 9.2, 52.3), 0.0);
  // Equal points given with many digits must still give a number, not NaN.
  EXPECT_FALSE(std::isnan(Distance(9.123456789, 52.987654321, 9.123456789, 52.987654321)));
  struct Fall {
    double v;
    int32_t g, m, s;
  } faelle[] = {{9.25, 9, 15, 0},      {-7.5, -7, -30, 0},      {9.99999, 10, 0, 0}, {-9.99999, -10, 0, 0},
                {9.49999, 9, 30, 0}, {52.2567, 52, 15, 24}, {9.0166666, 9, 1, 0}};
  for (const Fall& f : faelle) {
    const GradMinSekTyp d = DegToDMS({f.v, f.v});
    EXPECT_EQ(d, (GradMinSekTyp{f.g, f.m, f.s, f.g, f.m, f.s})) << f.v;
  }
  // Minutes keep their fraction, 0.2567 * 60 = 15.402, and converting back restores the degrees to
  // within 1e-12.
  const GradMinTyp gm = DegToDegMin({9.2033, 52.2567});
  EXPECT_EQ(gm.LaengeGrad, 9);
  EXPECT_NEAR(gm.BreiteMin, 15.402, 1e-9);
  const GeoPunkt zurueck = DegMinToDeg(gm);
  EXPECT_NEAR(zurueck.Laenge, 9.2033, 1e-12);
  EXPECT_NEAR(zurueck.Breite, 52.2567, 1e-12);
}

TEST_F(PlannerTest, PositionTextUsesPointAndCarriesSixtyMinutes) {
  // Under a locale with a decimal comma the text must still use a point. The "C" locale is
  // restored only if the switch succeeded.
  const char* alt = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed: "," locale
  // 0.2033 degrees is 12.198 minutes. \xB0 is the degree sign in the file's single-byte text.
  EXPECT_EQ(Positionstext(9.2033, 52.2567), "52\xB0" "15.402N, 9\xB0" "12.198E");
  // 9.999999999 is 59.99999994 minutes, which shows as 60.000, so the text carries to 10 degrees
  // 0.000.
  EXPECT_EQ(Positionstext(9.999999999, 51.5), "51\xB0" "30.000N, 10\xB0" "0.000E");
  if (alt) std::setlocale(LC_NUMERIC, "C");
}

TEST_F(PlannerTest, CalibrationFileIsCheckedBeforeUse) {
  KalibrierungTyp k;
  std::string fehler;
  // Calibration lines: a comment, then pixel x, pixel y, longitude, latitude of the north-west
  // corner, then the south-east corner. Text after the numbers and any further lines are ignored.
  write("gut.cal", "Kommentar\r\n0 0 9.0 52.0 Nordwest\r\n1000 1000 10.0 51.4\r\nmehr\r\n");
  ASSERT_TRUE(LeseKalibrierung(dir_ / "gut.cal", k, fehler)) << fehler;
  EXPECT_EQ(k.X2, 1000);
  EXPECT_DOUBLE_EQ(k.Breite2, 51.4);
  struct Fall {
    const char* inhalt;
    const char* erwartet;
  } faelle[] = {
      {nullptr, "schlecht.cal"},
      {"c\n0 0 9.0 52.0\n0 1000 10.0 51.4\n", "nordwestlich"},
      {"c\n0 0 9.0 51.0\n1000 1000 10.0 51.4\n", "nordwestlich"},
      {"c\n0 0 9.0 52.0\n1000 1000 10,0 51.4\n", "schlecht.cal:3"},
      {"c\n0 0 9.0 52.0\n", "schlecht.cal:3"},
  };
  for (const Fall& f : faelle) {
    fs::remove(dir_ / "schlecht.cal");
    if (f.inhalt) write("schlecht.cal", f.inhalt);
    KalibrierungTyp vorher = k;
    fehler.clear();
    EXPECT_FALSE(LeseKalibrierung(dir_ / "schlecht.cal", k, fehler));
    EXPECT_EQ(fehler.rfind("Fehler beim Lesen der CAL-Datei!", 0), 0u) << fehler;
    EXPECT_NE(fehler.find(f.erwartet), std::string::npos) << fehler;
    // On any failure the calibration passed in is left as it was.
    EXPECT_EQ(k.X2, vorher.X2);
  }
}

// ---- CAIRNSET.INI and the scenarios ------------------------------------------------------------

TEST_F(PlannerTest, CairnsetIniFullMissingAndUntrimmed) {
  INIType ini;
  // Line order: comment, menu path, data path, map, satellite image, calibration file, maximize
  // flag, airfield path. The menu path keeps its surrounding spaces.
  write("CAIRNSET.INI", "Kommentar\r\n ..\\Daten\\Menu\\ \r\n..\\Daten\\\r\nA.bmp\r\nB.bmp\r\nA.cal\r\n1\r\nX\\\r\n");
  ASSERT_TRUE(LeseCairnsetIni(dir_ / "CAIRNSET.INI", ini));
  EXPECT_EQ(ini.Menupfad, " ..\\Daten\\Menu\\ ");
  EXPECT_EQ(ini.Kartendatei, "A.bmp");
  EXPECT_EQ(ini.Satellitendatei, "B.bmp");
  EXPECT_EQ(ini.Kalibrierdatei, "A.cal");
  EXPECT_EQ(ini.Maximieren, 1);
  EXPECT_EQ(ini.Flugplatzpfad, "X\\");
  // A missing INI returns false yet fills in the defaults checked below.
  EXPECT_FALSE(LeseCairnsetIni(dir_ / "fehlt.ini", ini));
  EXPECT_EQ(ini.Menupfad, "..\\DATEN\\MENU\\");
  EXPECT_EQ(ini.Datenpfad, "..\\DATEN\\");
  EXPECT_EQ(ini.Kartendatei, "HuegellandMAP.bmp");
  EXPECT_EQ(ini.Kalibrierdatei, "HuegellandMAP.cal");
  EXPECT_EQ(ini.Maximieren, 0);
  EXPECT_EQ(ini.Flugplatzpfad, "");
}

TEST_F(PlannerTest, ScenarioFileGivesWholeRecords) {
  const auto block = [](const std::string& de, const std::string& en, const std::string& fr, int art, int s, int z,
                        int gleich) {
    // Record: separator, one line, German, English and French names, a value whose leading number
    // alone counts (7 of "7 Wert1"), task kind, two numbers, 5, 6, and a flag read from its
    // leading number.
    return "--\r\nx\r\n" + de + "\r\n" + en + "\r\n" + fr + "\r\n7 Wert1\r\n" + std::to_string(art) + "\r\n" +
           std::to_string(s) + "\r\n" + std::to_string(z) + "\r\n5\r\n6\r\n" + std::to_string(gleich) + " ja\r\n";
  };
  const std::string lang(130, 'L');
  write("Szenarios2.ini", "S\r\n2\r\n" + block("Zielflug", "Goal", "But", 1, 3, 3, 0) +
                              block(lang, "Triangle", "Triangle", 3, 3, 0, 1));
  std::vector<std::string> m;
  // Language 2 picks the English name of each record.
  SzenarioDatei d = LeseSzenariodatei(dir_ / "Szenarios2.ini", 2, m);
  EXPECT_TRUE(m.empty());
  ASSERT_EQ(d.Anzahl, 2);
  EXPECT_EQ(d.Szenarien[0], (SzenarioTyp{"Goal", 7, 1, 3, 3, 5, 6, false}));
  EXPECT_EQ(d.Szenarien[1].Aufgabenart, 3);
  EXPECT_TRUE(d.Szenarien[1].StartGleichZiel);
  // Slots past the records read stay default-constructed.
  EXPECT_EQ(d.Szenarien[2], SzenarioTyp{});
  // In German the 130-character name is cut to 120.
  EXPECT_EQ(LeseSzenariodatei(dir_ / "Szenarios2.ini", 1, m).Szenarien[1].Name, std::string(120, 'L'));
  EXPECT_EQ(LeseSzenariodatei(dir_ / "Szenarios2.ini", 3, m).Szenarien[0].Name, "But");

  std::string viele = "S\r\n120\r\n";
  for (int k = 0; k < 120; ++k) viele += block("D" + std::to_string(k + 1), "E", "F", 0, 0, 0, 0);
  write("Szenarios2.ini", viele);
  d = LeseSzenariodatei(dir_ / "Szenarios2.ini", 1, m);
  // Of 120 records 99 are kept, and the overflow is reported once.
  EXPECT_EQ(d.Anzahl, 99);
  EXPECT_EQ(d.Szenarien[98].Name, "D99");
  EXPECT_EQ(m.size(), 1u);

  m.clear();
  d = LeseSzenariodatei(dir_ / "fehlt.ini", 1, m);
  EXPECT_EQ(d.Anzahl, 0);
  // A missing file gives no records and one fixed message.
  EXPECT_EQ(m, std::vector<std::string>{"Fehler beim Lesen von SZENARIOS2.INI!"});
}

TEST_F(PlannerTest, StartMessagePerLanguage) {
  EXPECT_EQ(Startmeldung(2, "Triangle"),
            "Selected task: Triangle\n \nThe map shows old waypoints.\nIf you want to define a new course, first "
            "delete the old waypoints with \"delete WPs\".");
  EXPECT_EQ(Startmeldung(1, "X").rfind("Gewählte Aufgabe: X\n \nAlte Wegpunkte", 0), 0u);
  EXPECT_EQ(Startmeldung(3, "X").rfind("Mission choisi: X", 0), 0u);
  // Languages outside 1 to 3 give an empty message.
  EXPECT_EQ(Startmeldung(0, "X"), "");
  EXPECT_EQ(Startmeldung(4, "X"), "");
}

// ---- Lists -------------------------------------------------------------------------------------

TEST_F(PlannerTest, GeneralAndUserListsKeepColumnsKindsAndMargins) {
  const double b = 51.7;
  // The leading 7 caps the entries read, so "Nach C", the eighth, is never read. Three header
  // lines follow.
  std::string liste = "7 Punkte\r\nKopf\r\nKopf\r\nKopf\r\n";
  // 17 km from the west line lies inside the 18 km margin and is dropped without a message, like
  // "Ausserhalb" at 53 N.
  liste += listLine("  Westen17  ", "T ", b, ostVomRand(b, 17.0)) + "\r\n";
  liste += listLine("Westen19", "T ", b, ostVomRand(b, 19.0)) + "\r\n";
  liste += listLine("Flugplatz", "TS", 51, 42, 0, 9, 30, 0) + "\r\n";
  liste += listLine("Acker", "TL", 51, 43, 0, 9, 31, 0) + "\r\n";
  std::string kaputt = listLine("Kaputt", "T ", 51, 42, 0, 9, 30, 0);
  // "5x" replaces the latitude degrees. The line is the ninth of the file (four header lines, then
  // the fifth entry), hence "Zeile 9".
  kaputt.replace(55, 2, "5x");
  liste += kaputt + "\r\n";
  liste += listLine("Anders", "XY", 51, 44, 0, 9, 32, 0) + "\r\n";
  liste += listLine("Ausserhalb", "T ", 53, 0, 0, 9, 30, 0) + "\r\n";
  liste += listLine("Nach C", "T ", 51, 44, 0, 9, 32, 0) + "\r\n";
  write("WPListe.txt", liste);
  // The user list has three header lines and no count. The empty last line adds no point and no
  // message.
  write("UserWPListe.txt", "a\r\nb\r\nc\r\n" + listLine("Turm", "U ", 51, 45, 50, 9, 33, 25) + "\r\n" +
                               listLine("Wiese", "UL", 51, 46, 0, 9, 34, 0) + "\r\n" +
                               listLine("Sonst", "Q ", 51, 46, 0, 9, 34, 0) + "\r\n\r\n");
  LeseWPListe(ordner(), sammle());
  LeseUserWPListe(ordner(), sammle());
  ASSERT_EQ(WPAnzahl, 7);
  // Kinds map to Art: "T " and unknown kinds give 0 with " (WP)", "TS" gives 1 with " (LP)", "TL"
  // gives 2 with no suffix. In the user list "U " gives 3 with " (UWP)", "UL" gives 4 with "
  // (ULP)", other kinds 0 with no suffix.
  const std::pair<std::string, int32_t> erwartet[] = {
      {"Westen19 (WP)", 0}, {"Flugplatz (LP)", 1}, {"Acker", 2},   {"Anders (WP)", 0},
      {"Turm (UWP)", 3},    {"Wiese (ULP)", 4},    {"Sonst", 0},
  };
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(WPListe[i].Name, erwartet[i].first) << i;
    EXPECT_EQ(WPListe[i].Art, erwartet[i].second) << i;
  }
  // Hundredths are of a minute: 50 hundredths adds 50/6000 degrees.
  EXPECT_DOUBLE_EQ(WPListe[4].Breite, 51 + 45 / 60.0 + 50 / 6000.0);
  EXPECT_DOUBLE_EQ(WPListe[4].Laenge, 9 + 33 / 60.0 + 25 / 6000.0);
  ASSERT_EQ(meldungen_.size(), 1u);
  // The list named as on disk.
  EXPECT_EQ(meldungen_[0].rfind((dir_ / "WPListe.txt").string() + ": ", 0), 0u) << meldungen_[0];
  EXPECT_NE(meldungen_[0].find("Zeile 9"), std::string::npos);

  meldungen_.clear();
  fs::remove(dir_ / "WPListe.txt");
  LeseWPListe(ordner(), sammle());
  // A missing general list leaves the count at zero and gives one fixed message.
  EXPECT_EQ(WPAnzahl, 0);
  EXPECT_EQ(meldungen_, std::vector<std::string>{"Fehler beim Lesen der WP-Liste!"});
}

TEST_F(PlannerTest, ListStopsAtItsCapacity) {
  // The file claims 1001 entries against a capacity of 1000. P0 to P999 are kept, and the overflow
  // is reported once.
  std::string liste = "1001\r\nK\r\nK\r\nK\r\n";
  for (int i = 0; i < 1001; ++i) liste += listLine("P" + std::to_string(i), "T ", 51, 42, 0, 9, 30, 0) + "\r\n";
  write("WPListe.txt", liste);
  LeseWPListe(ordner(), sammle());
  EXPECT_EQ(WPAnzahl, 1000);
  EXPECT_EQ(WPListe[999].Name, "P999 (WP)");
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("1000"), std::string::npos);
}

namespace {

std::string airfield(int nummer, const std::string& name, int art, const std::vector<int>& liste, double l, double b) {
  // Record: number, name, code, start kind, 0, list length, then the list values on one line only
  // when the length is not zero.
  std::string s = std::to_string(nummer) + "\r\n" + name + "\r\nCODE\r\n" + std::to_string(art) + "\r\n0\r\n" +
                  std::to_string(liste.size()) + "\r\n";
  if (!liste.empty()) {
    for (int v : liste) s += std::to_string(v) + " ";
    s += "\r\n";
  }
  // Two identical blocks follow, each with 90, 1, four coordinate lines and six values. A record
  // without a list is thus 6 + 2 * 12 = 30 lines.
  for (int block = 0; block < 2; ++block) {
    s += "90\r\n1\r\n";
    for (int p = 0; p < 4; ++p) {
      // Only the second of the four points lies exactly at (l, b). The others are 0.001, 0.003 and
      // 0.004 degrees east.
      const double dl = p == 1 ? 0 : 0.001 * (p + 1);
      s += std::to_string(l + dl) + " " + std::to_string(b) + "\r\n";
    }
    s += "-1\r\n800\r\n30\r\n1\r\n700\r\n0\r\n";
  }
  return s;
}

}  // namespace

TEST_F(PlannerTest, AirfieldBlocksFollowTheirListLength) {
  write("AIRPORTINFO.TXT", "3\r\n" + airfield(0, "Ohne Liste", 1, {}, 9.4, 51.7) +
                               airfield(1, "Mit Liste_W", 1, {3, 4}, 9.5, 51.75) +
                               airfield(7, "Mit Liste_F", 2, {5}, 9.51, 51.75));
  LeseFlugplatzListe(ordner(), sammle());
  // FlugplatzListe is used from index 1, and Nummer is the position from 0.
  ASSERT_EQ(FlugplatzAnzahl, 3);
  EXPECT_EQ(FlugplatzListe[1].Name, "Ohne Liste");
  EXPECT_EQ(FlugplatzListe[1].Nummer, 0);
  EXPECT_DOUBLE_EQ(FlugplatzListe[1].Laenge, 9.4);
  EXPECT_EQ(FlugplatzListe[2].Name, "Mit Liste_W");
  EXPECT_DOUBLE_EQ(FlugplatzListe[2].Breite, 51.75);
  EXPECT_EQ(FlugplatzListe[3].Nummer, 2);
  EXPECT_EQ(FlugplatzListe[3].Startart, 2);
  // The third record's number field says 7 but it is stored as Nummer 2, and the mismatch is
  // reported with its name.
  ASSERT_EQ(meldungen_.size(), 1u);  // the number field 7 of the third airfield
  EXPECT_NE(meldungen_[0].find("Mit Liste_F"), std::string::npos);

  QImage bild(1001, 1001, QImage::Format_RGB32);
  bild.fill(Qt::black);
  ZeichneFlugplatzKreise(bild);
  const int mx = LaengeNachPixelX(9.4), my = BreiteNachPixelY(51.7);
  // The yellow ring passes 9 pixels east and 10 pixels north of the centre. The centre stays
  // black.
  EXPECT_EQ(bild.pixel(mx + 9, my), qRgb(255, 255, 0));
  EXPECT_EQ(bild.pixel(mx, my - 10), qRgb(255, 255, 0));
  EXPECT_EQ(bild.pixel(mx, my), qRgb(0, 0, 0));

  meldungen_.clear();
  write("AIRPORTINFO.TXT", "2\r\n" + airfield(0, "A", 1, {}, 9.4, 51.7) + "1\r\nB\r\nC\r\nzwei\r\n");
  LeseFlugplatzListe(ordner(), sammle());
  EXPECT_EQ(FlugplatzAnzahl, 1);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("AIRPORTINFO.TXT:35"), std::string::npos) << meldungen_[0];

  meldungen_.clear();
  std::string viele = "1000\r\n";
  for (int i = 0; i < 1000; ++i) viele += airfield(i, "F", 1, {}, 9.4, 51.7);
  write("AIRPORTINFO.TXT", viele);
  LeseFlugplatzListe(ordner(), sammle());
  // 1000 records exceed the capacity, so 999 are kept with one message.
  EXPECT_EQ(FlugplatzAnzahl, 999);
  EXPECT_EQ(meldungen_.size(), 1u);
}

TEST_F(PlannerTest, SearchesTakeTheStrictlyNearestInRange) {
  // A point at a given distance north of the pixel (500, 500).
  const double l0 = PixelXNachLaenge(500), b0 = PixelYNachBreite(500);
  const double grad = 1.0 / Distance(l0, 51.0, l0, 52.0);
  const auto punkt = [&](const char* name, int32_t art, double km) {
    WPListe[WPAnzahl++] = {name, art, l0, b0 + km * grad};
  };
  struct Fall {
    std::vector<std::tuple<const char*, int32_t, double>> punkte;
    int32_t liste, flugplatz, pruefe;
  } faelle[] = {
      {{{"a", 0, 5}, {"b", 0, 5}}, 0, -1, 0},  // equal distance: the first stays
      {{{"a", 0, 5}, {"b", 0, 3}}, 1, -1, 0},
      {{{"a", 0, 39.9}, {"b", 1, 45}}, 0, 1, 0},
      {{{"a", 0, 40.1}, {"b", 2, 50.1}}, -1, -1, 0},
      {{{"a", 1, 0.9}}, 0, 0, 2},
      {{{"a", 1, 1.1}}, 0, 0, 0},
      {{{"a", 0, 0.5}, {"b", 1, 0.2}}, 1, 1, 1},  // the first within 1 km decides
  };
  for (const Fall& f : faelle) {
    SetzeListenZurueck();
    for (const auto& [n, a, km] : f.punkte) punkt(n, a, km);
    EXPECT_EQ(NaechsterListenpunkt(500, 500), f.liste);
    EXPECT_EQ(NaechsterFlugplatzpunkt(500, 500, 1, sammle()), f.flugplatz);
    EXPECT_EQ(PruefeListenpunkt(500, 500), f.pruefe);
  }
  EXPECT_TRUE(meldungen_.empty());
  SetzeListenZurueck();
  punkt("Acker", 2, 3);
  // With 2 the search returns the Art 2 landing place at 3 km but also reports in English that it
  // is not modelled.
  EXPECT_EQ(NaechsterFlugplatzpunkt(500, 500, 2, sammle()), 0);
  EXPECT_EQ(meldungen_, std::vector<std::string>{"This airfield is not implemented in KSX.\nPlease select one of the marked airfields."});
}

// ---- User points --------------------------------------------------------------------------------

TEST_F(PlannerTest, UserPointLineAndRoundTrip) {
  // Two degrees over 1000 pixels make 0.002 degrees per pixel, so 9.25 E is x 375 and 52.5 N is y
  // 500 exactly.
  Kalibrierung = {0, 1000, 0, 1000, 8.5, 10.5, 53.0, 52.0};  // 52.5 N 9.25 E on a whole pixel
  ASSERT_FALSE(fs::exists(dir_ / "UserWPListe.txt"));
  const int32_t mx = LaengeNachPixelX(9.25), my = BreiteNachPixelY(52.5);
  ASSERT_TRUE(SpeichereUserWP(ordner(), "  Turm  ", mx, my, sammle()));
  // The name is trimmed and padded to 40. Kind "U" and the fields 52 30 0 and 9 15 0 follow. A new
  // file starts with kUserWPKopf.
  const std::string zeile = std::string(6, ' ') + "Turm" + std::string(36, ' ') + "   U     52 30  0 N    9 15  0 E\r\n";
  EXPECT_EQ(read("UserWPListe.txt"), std::string(kUserWPKopf) + zeile);
  EXPECT_EQ(WPAnzahl, 1);
  // In memory the point keeps the padded name without a suffix, and Art 3.
  EXPECT_EQ(WPListe[0].Name, "Turm" + std::string(36, ' '));
  EXPECT_EQ(WPListe[0].Art, 3);

  const std::string lang(45, 'N');
  ASSERT_TRUE(SpeichereUserWP(ordner(), lang, mx, my, sammle()));
  // Names longer than 40 characters are cut to 40.
  EXPECT_EQ(WPListe[1].Name, std::string(40, 'N'));

  EXPECT_EQ(ListenFelderVon(52.5), (ListenFelder{52, 30, 0}));
  EXPECT_EQ(ListenFelderVon(52.25), (ListenFelder{52, 15, 0}));
  // 52.99996 is 59.9976 minutes, so the hundredths round to 100 and carry into 53 0 0. Infinities
  // clamp to the int32 limits, and NaN gives zeros.
  EXPECT_EQ(ListenFelderVon(52.99996), (ListenFelder{53, 0, 0}));
  EXPECT_EQ(ListenFelderVon(1e30), (ListenFelder{INT32_MAX, 0, 0}));
  EXPECT_EQ(ListenFelderVon(-1e30), (ListenFelder{INT32_MIN, 0, 0}));
  EXPECT_EQ(ListenFelderVon(std::nan("")), (ListenFelder{0, 0, 0}));
  for (double v : {52.29, 52.99996, 9.005, 51.123456}) {
    const ListenFelder f = ListenFelderVon(v);
    // Fields round to a hundredth of a minute, so a round trip may be off by half of that.
    EXPECT_NEAR(ListenKoordinate(f.Grad, f.Minuten, f.Hundertstel), v, 0.01 / 60 / 2 + 1e-12) << v;
  }

  // The file read back gives the trimmed names with their suffix.
  SetzeListenZurueck();
  // Reading the file back trims the names and appends " (UWP)".
  LeseUserWPListe(ordner(), sammle());
  ASSERT_EQ(WPAnzahl, 2);
  EXPECT_EQ(WPListe[0].Name, "Turm (UWP)");
  EXPECT_EQ(WPListe[1].Name, std::string(40, 'N') + " (UWP)");
  EXPECT_NEAR(WPListe[0].Breite, 52.5, 1e-12);
  EXPECT_TRUE(meldungen_.empty());
}

TEST_F(PlannerTest, UserPointWriteFailureLeavesListUnchanged) {
  // A folder in the file's place makes the write fail. The list stays empty, and one message
  // starting with the fixed text is given.
  fs::create_directories(dir_ / "UserWPListe.txt");  // a folder in the file's place
  EXPECT_FALSE(SpeichereUserWP(ordner(), "X", 500, 500, sammle()));
  EXPECT_EQ(WPAnzahl, 0);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_EQ(meldungen_[0].rfind("Fehler beim Schreiben der User-WP-Liste!", 0), 0u);
}

// ---- Cursor text and tracks ----------------------------------------------------------------------

TEST_F(PlannerTest, CursorTextCarriesSecondsAndMinutes) {
  // The cursor text shows degrees and minutes to three decimals, then degrees, minutes and seconds
  // with \xB4 as the minute sign. 15.402 minutes is 15' 24", and 12.198 minutes is 12' 12".
  EXPECT_EQ(Cursortext("Cursor points to: ", 9.2033, 52.2567),
            "Cursor points to: 52\xB0" "15.402N, 9\xB0" "12.198E / 52\xB0" "15\xB4" "24\"N, 9\xB0" "12\xB4" "12\"E");
  // 59.9994 minutes shows as 59.999, while the seconds form rounds 59.964" up and carries to 10
  // degrees 0' 0".
  EXPECT_EQ(Cursortext("", 9.99999, 51.5),
            "51\xB0" "30.000N, 9\xB0" "59.999E / 51\xB0" "30\xB4" "0\"N, 10\xB0" "0\xB4" "0\"E");
}

TEST_F(PlannerTest, TrackLinesRoundTripWithLettersAndDate) {
  // Fields: longitude, latitude, hemisphere letters for latitude and longitude, and the time as a
  // day count.
  TRKType p{9.2033, 52.2567, "N", "E", 0};
  ASSERT_TRUE(LeseDatumZeit("14.07.25 13:05:09", p.Zeit));
  EXPECT_EQ(DatumZeitText(p.Zeit), "14.07.25 13:05:09");
  // The line holds the latitude letter, two-wide degrees and minutes to two decimals, the same for
  // longitude, then the date and time.
  EXPECT_EQ(TRKZeile(p), "N52\xB0" "15.40 E  9\xB0" "12.20 14.07.25 13:05:09");
  // Minutes that round to 60.00 carry; a time of day alone is 30 December 1899.
  EXPECT_EQ(TRKZeile({9.99999, 51.5, "N", "E", 0.5}), "N51\xB0" "30.00 E 10\xB0" " 0.00 30.12.99 12:00:00");
  double t = 0;
  // Rejected: 31 February, hour 24, dashes instead of points, and a missing seconds field.
  for (const char* falsch : {"31.02.25 10:00:00", "14.07.25 24:00:00", "14-07-25 10:00:00", "14.07.25 10:00"})
    EXPECT_FALSE(LeseDatumZeit(falsch, t)) << falsch;

  std::vector<TRKType> punkte = {p, {9.5, 51.75, "N", "E", 0}};
  std::string fehler;
  // The point with time 0 comes back stamped with the given time. The first point keeps its own
  // time, checked below.
  ASSERT_TRUE(SchreibeTRK(dir_ / "a.TRK", punkte, 45000.25, fehler)) << fehler;
  EXPECT_DOUBLE_EQ(punkte[1].Zeit, 45000.25);
  Spurlesung r = LeseTRK(dir_ / "a.TRK");
  ASSERT_EQ(r.Punkte.size(), 2u);
  EXPECT_TRUE(r.Fehler.empty());
  // Minutes are stored to two decimals, so positions return to within a hundredth of a minute.
  EXPECT_NEAR(r.Punkte[0].Breite, p.Breite, 0.01 / 60);
  EXPECT_NEAR(r.Punkte[0].Laenge, p.Laenge, 0.01 / 60);
  EXPECT_NEAR(r.Punkte[0].Zeit, p.Zeit, 1e-9);

  // "S" and "W" make the degrees negative. "1x" in the minutes makes the second line unreadable;
  // it is not taken and is reported with file name and line.
  write("b.TRK", "S52\xB0" "15.40 W  9\xB0" "12.20 14.07.25 13:05:09\r\nN52\xB0" "1x.40 E  9\xB0" "12.20 14.07.25 13:05:09\r\n");
  r = LeseTRK(dir_ / "b.TRK");
  ASSERT_EQ(r.Punkte.size(), 1u);
  EXPECT_NEAR(r.Punkte[0].Breite, -(52 + 15.40 / 60), 1e-12);
  EXPECT_NEAR(r.Punkte[0].Laenge, -(9 + 12.20 / 60), 1e-12);
  EXPECT_EQ(TRKZeile(r.Punkte[0]).substr(0, 11), "S52\xB0" "15.40 W");
  EXPECT_EQ(r.Fehler, "b.TRK, Zeile 2: keine Trackzeile");
  EXPECT_EQ(LeseTRK(dir_ / "fehlt.TRK").Fehler, "fehlt.TRK: Datei nicht lesbar");
}

TEST_F(PlannerTest, TrackKeepsThirtyThousandPoints) {
  const std::string zeile = TRKZeile({9.5, 51.75, "N", "E", 1.5}) + "\r\n";
  std::string text;
  // Exactly kSpurMax lines load fully. One more keeps kSpurMax points and sets Gekuerzt.
  for (size_t i = 0; i < kSpurMax; ++i) text += zeile;
  write("voll.TRK", text);
  Spurlesung r = LeseTRK(dir_ / "voll.TRK");
  EXPECT_EQ(r.Punkte.size(), kSpurMax);
  EXPECT_FALSE(r.Gekuerzt);
  write("voll.TRK", text + zeile);
  r = LeseTRK(dir_ / "voll.TRK");
  EXPECT_EQ(r.Punkte.size(), kSpurMax);
  EXPECT_TRUE(r.Gekuerzt);

  QImage bild(1001, 1001, QImage::Format_RGB32);
  bild.fill(Qt::black);
  // 9.2 E and 9.4 E are x 200 and x 400, so column 300 lies on the drawn line, while 4 pixels
  // above it stays black.
  ZeichneSpur(bild, {{9.2, 51.8, "N", "E", 0}, {9.4, 51.8, "N", "E", 0}}, QColor(255, 255, 255));
  EXPECT_EQ(bild.pixel(300, BreiteNachPixelY(51.8)), qRgb(255, 255, 255));
  EXPECT_EQ(bild.pixel(300, BreiteNachPixelY(51.8) - 4), qRgb(0, 0, 0));
}
