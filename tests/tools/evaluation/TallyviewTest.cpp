#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "Ansichten.h"
#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "Paths.h"
#include "TestFlug.h"
#include "modArchiv.h"
#include "modAuswertung.h"
#include "modStatistik.h"
#include "modVergleich.h"

namespace fs = std::filesystem;
using namespace kx::tallyview;
using kx::tallyview::test::TestFlug;

namespace {

class Tallyview : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner = fs::temp_directory_path() /
             ("tallyview_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    ResetAuswertung();
    ResetStatistik();
    Dezimalzeichen = '.';
  }
  void TearDown() override { fs::remove_all(ordner); }

  Flugdateien lade(const TestFlug& f) {
    const Flugdateien d = test::schreibe(f, ordner);
    test::lade(d);
    return d;
  }
  std::string abbruch(const TestFlug& f) {
    try {
      lade(f);
    } catch (const Abbruch& a) {
      return a.what();
    }
    return "";
  }
  static std::string zeile(const std::string& text, const std::string& anfang) {
    const size_t p = text.find(anfang);
    return p == std::string::npos ? "" : text.substr(p, text.find("\r\n", p) - p);
  }

  fs::path ordner;
};

TEST(StreckeUndKurs, QuadrantsAndToItself) {
  struct Fall {
    double lat2, lon2, kurs;
  };
  for (const Fall& f : {Fall{51.1, 9.0, 0}, Fall{51.0, 9.1, 90}, Fall{50.9, 9.0, 180}, Fall{51.0, 8.9, 270},
                        Fall{51.1, 9.1, 32.16}, Fall{50.9, 9.1, 147.79}, Fall{50.9, 8.9, 212.21}, Fall{51.1, 8.9, 327.84}}) {
    const StreckeKurs sk = StreckeUndKurs(51.0, 9.0, f.lat2, f.lon2);
    EXPECT_NEAR(sk.Kurs, f.kurs, 0.02) << f.lat2 << " " << f.lon2;
    EXPECT_NEAR(sk.Strecke, std::hypot(sk.Ost, sk.Nord), 1e-9);
  }
  EXPECT_NEAR(StreckeUndKurs(51.0, 9.0, 52.0, 9.0).Strecke, 111.12, 1e-9);
  const StreckeKurs selbst = StreckeUndKurs(51.0, 9.0, 51.0, 9.0);
  EXPECT_EQ(selbst.Strecke, 0);
  EXPECT_EQ(selbst.Kurs, 270);
}

TEST(Zeittexte, ReadAndWritten) {
  EXPECT_EQ(ZeitInSekunden("12 :34 :56"), 12 * 3600 + 34 * 60 + 56);
  EXPECT_EQ(ZeitInSekunden("0 :00 :00"), 0);
  EXPECT_EQ(ZeitInSekunden("0000"), 0);
  EXPECT_EQ(ZeitInSekunden("12:34"), 0);
  EXPECT_EQ(ZeitAlsText(45296), "12:34:56");
  EXPECT_EQ(ZeitAlsText(59.5), "00:01:00");
  EXPECT_EQ(ZeitAlsText(360000), "100:00:00");
}

// Qt takes the user's locale (setlocale(LC_ALL, "")); a German one has "," as its decimal point.
// The figures take only the separator chosen in Dezimalzeichen, and times read alike.
TEST(Zahlen, IndependentOfTheProcessLocale) {
  const fs::path ordner = fs::temp_directory_path() / ("kx_tallyview_locale_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const char* alterPfad = std::getenv("LOCPATH");
  const std::string gemerkt = alterPfad ? alterPfad : "";
  ::setenv("LOCPATH", ordner.c_str(), 1);
  const std::string bau = "localedef -i de_DE -f UTF-8 -c " + (ordner / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  const bool deutsch = std::system(bau.c_str()) == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (deutsch) {
    struct Fall {
      double x;
      int stellen;
      char zeichen;
      const char* text;
    } faelle[] = {{14.4, 2, '.', "14.40"}, {14.4, 2, ',', "14,40"}, {-0.125, 2, '.', "-0.12"}, {2.5, 0, '.', "2"}};
    for (const Fall& f : faelle) {
      Dezimalzeichen = f.zeichen;
      EXPECT_EQ(Zahl(f.x, f.stellen), f.text) << f.x << " " << f.zeichen;
    }
    Dezimalzeichen = '.';
    EXPECT_EQ(ZeitInSekunden("12 :34 :56.5"), 12 * 3600 + 34 * 60 + 56.5);
    std::setlocale(LC_NUMERIC, "C");
  }
  if (alterPfad) {
    ::setenv("LOCPATH", gemerkt.c_str(), 1);
  } else {
    ::unsetenv("LOCPATH");
  }
  fs::remove_all(ordner);
  if (!deutsch) GTEST_SKIP() << "no German locale can be built here";
}

TEST_F(Tallyview, TriangleReadWithItsTaskAndWind) {
  TestFlug f = test::dreieck();
  f.setup.Windstaerke = 4;
  f.setup.Windrichtung = 90;
  lade(f);
  EXPECT_EQ(Punktzahl, 4);
  EXPECT_EQ(Aufgabentext, "DREIECK");
  EXPECT_EQ(Aufgabenorte[4][kBreite], Aufgabenorte[1][kBreite]);
  EXPECT_EQ(Aufgabenorte[4][kLaenge], Aufgabenorte[1][kLaenge]);
  EXPECT_EQ(Kopfdaten.Windtext, "14.40 km/h/270°");
  EXPECT_NEAR(WindOst, 4, 1e-4);
  EXPECT_NEAR(WindNord, 0, 1e-4);
  EXPECT_FALSE(KeinZiel);
  // Records are kept from the start time to the finish time.
  EXPECT_EQ(Flugwegdaten[1].Zeit, Punktzeiten[1]);
  EXPECT_EQ(Flugwegdaten[N()].Zeit, Punktzeiten[4]);
  EXPECT_NEAR(Aufgabenorte[1][kStrecke],
              Aufgabenorte[2][kStrecke] + Aufgabenorte[3][kStrecke] + Aufgabenorte[4][kStrecke], 1e-9);
  EXPECT_NEAR(StreckeEntlangAufgabe(N()), Aufgabenorte[1][kStrecke], 0.1);
  EXPECT_EQ(HoeheMax, 1500 + 80 - 40);  // the circle climbs 80 m after 20 records of 2 m sink
}

// The thermal text is line 7 of the settings file as written there, up to its first "!".
TEST_F(Tallyview, ThermalTextIsTheSettingsLineBeforeItsMark) {
  const Flugdateien d = lade(test::dreieck());
  EXPECT_EQ(Kopfdaten.Thermiktext, "7");
  std::string bytes;
  ASSERT_TRUE(kx::files::readFile(d.Einstellungen, bytes));
  size_t anfang = 0;
  for (int i = 1; i < 7; ++i) anfang = bytes.find("\r\n", anfang) + 2;
  const size_t ende = bytes.find("\r\n", anfang);
  const std::pair<const char*, const char*> faelle[] = {
      {"abc!7 Thermikstaerke", "abc"}, {"abc", "abc"}, {"  stark ! 9", "stark"}, {"", ""}, {"!", ""}};
  for (const auto& [zeile, text] : faelle) {
    SCOPED_TRACE(zeile);
    ASSERT_TRUE(kx::files::writeFileAtomic(d.Einstellungen, bytes.substr(0, anfang) + zeile + bytes.substr(ende)));
    LeseFlugergebnis(d);
    EXPECT_EQ(Kopfdaten.Thermiktext, text);
  }
}

TEST_F(Tallyview, ProgramEndingFiles) {
  TestFlug frei = test::dreieck();
  frei.ergebnis.Aufgabentyp = 1;  // a free flight writes no times
  EXPECT_EQ(abbruch(frei), kKeinUeberflug);
  TestFlug orientierung = test::dreieck();
  orientierung.ergebnis.Aufgabentyp = 5;
  EXPECT_EQ(abbruch(orientierung), kFalscheAufgabe);
  TestFlug spaet = test::dreieck();
  for (double& z : spaet.ergebnis.Zeiten) z += 86400 / 2;  // no record inside the task time
  EXPECT_EQ(abbruch(spaet), kKeineAuswertung);

  // A missing file names itself.
  const Flugdateien d = test::schreibe(test::dreieck(), ordner);
  for (const fs::path& fehlt : {d.Ergebnis, d.Einstellungen, d.Flugweg}) {
    test::schreibe(test::dreieck(), ordner);
    fs::remove(fehlt);
    try {
      test::lade(d);
      ADD_FAILURE() << fehlt;
    } catch (const Abbruch& a) {
      EXPECT_NE(std::string(a.what()).find(fehlt.filename().string()), std::string::npos) << a.what();
    }
  }
}

TEST_F(Tallyview, GoalFlightTakesItsGoalFromTheSettings) {
  TestFlug f = test::dreieck();
  f.ergebnis.Aufgabentyp = 2;
  f.setup.Wendepunkt1Breite = 51.61;
  f.setup.Wendepunkt1Laenge = 9.52;
  lade(f);
  EXPECT_EQ(Punktzahl, 2);
  EXPECT_DOUBLE_EQ(Aufgabenorte[2][kBreite], 51.61);
  EXPECT_DOUBLE_EQ(Aufgabenorte[4][kLaenge], 9.52);
  EXPECT_EQ(Punktzeiten[2], Punktzeiten[4]);
}

TEST_F(Tallyview, NoFinishKeepsTheTrackToItsEnd) {
  TestFlug f = test::dreieck();
  f.ergebnis.Zeiten[3] = 0;
  lade(f);
  EXPECT_TRUE(KeinZiel);
  EXPECT_EQ(Punktzeiten[4], f.punkte.back().Uhrzeit);
  EXPECT_EQ(Flugwegdaten[N()].Zeit, f.punkte.back().Uhrzeit);
  EXPECT_EQ(Aussenlandeschenkel, 3);
}

TEST_F(Tallyview, DriftAlongTheWind) {
  TestFlug f = test::dreieck();
  lade(f);
  // Leg 1 flown with the wind blowing exactly along its course.
  Windgeschwindigkeit = 5;
  Windwinkel = Aufgabenorte[2][kKurs];
  BerechneSchenkel();
  const double g = Aufgabenorte[2][kStrecke] * 1000 / (Punktzeiten[2] - Punktzeiten[1]);
  EXPECT_NEAR(Aufgabenorte[2][kVorhalt], std::atan(5 / g) * 180 / 3.14159, 1e-9);
  EXPECT_NEAR(Aufgabenorte[2][kWindkomponente], 5, 1e-9);
  // A leg of no duration has no drift angle: it shows "-".
  Punktzeiten[2] = Punktzeiten[1];
  BerechneSchenkel();
  EXPECT_TRUE(std::isnan(Aufgabenorte[2][kVorhalt]));
}

TEST_F(Tallyview, PhasesFromTheBankAngle) {
  struct Fall {
    std::vector<double> bank;
    std::vector<std::pair<int, int>> sektionen;  // (start, kind), the closing entry included
  };
  const std::vector<double> glide(12, 0.0);
  std::vector<double> kreisen(20, 0.0);
  for (int r = 6; r <= 14; ++r) kreisen[r - 1] = 40;  // records 6..14 banked
  std::vector<double> anfangKreis(14, 40.0);
  for (int r = 8; r <= 14; ++r) anfangKreis[r - 1] = 0;
  const Fall faelle[] = {
      {glide, {{1, 1}, {13, 1}}},
      // Five banked records in a row (6..10) bring the counter to 0 at 10: circling from 6. The
      // last j records are not looked at, so the level ones at the end start no new phase.
      {kreisen, {{1, 1}, {6, 0}, {21, 0}}},
      // All of the first five banked: circling from the start; gliding from 8 once 8..12 are level.
      {anfangKreis, {{1, 0}, {8, 1}, {15, 1}}},
  };
  for (const Fall& f : faelle) {
    ResetAuswertung();
    Punktzahl = 2;
    for (size_t i = 0; i < f.bank.size(); ++i) {
      Datensatz d;
      d.Zeit = 1000 + 2.0 * i;
      d.Querlage = f.bank[i];
      Flugwegdaten.push_back(d);
    }
    BestimmeSektionen(1, N());
    std::vector<std::pair<int, int>> ist;
    for (int s = 1; s <= S(); ++s) ist.emplace_back(Sektionen[s].Anfang, Sektionen[s].Art);
    EXPECT_EQ(ist, f.sektionen);
  }
}

TEST_F(Tallyview, RecordAtTime) {
  for (int i = 0; i < 5; ++i) {
    Datensatz d;
    d.Zeit = 100 + 2 * i;
    Flugwegdaten.push_back(d);
  }
  EXPECT_EQ(PunktZurZeit(50), 1);
  EXPECT_EQ(PunktZurZeit(100), 1);
  EXPECT_EQ(PunktZurZeit(103), 2);
  EXPECT_EQ(PunktZurZeit(104), 3);
  EXPECT_EQ(PunktZurZeit(108), 5);
  EXPECT_EQ(PunktZurZeit(500), 5);
}

TEST_F(Tallyview, ClimbInCirclesAndThePathFlown) {
  lade(test::dreieck());
  int kreis = 0;
  for (int s = 1; s < S(); ++s)
    if (Sektionen[s].Art == 0) kreis = s;
  ASSERT_GT(kreis, 0);
  const int a = Sektionen[kreis].Anfang, b = Sektionen[kreis + 1].Anfang;
  // Inside the circle: the energy climb between the two ends.
  EXPECT_NEAR(KreisSteigen(a + 2, a + 6), (Energiehoehe(a + 6) - Energiehoehe(a + 2)) / 8, 1e-9);
  // Without circling: 0.
  EXPECT_EQ(KreisSteigen(1, a - 2), 0);
  // Across it, only the circle counts.
  EXPECT_NEAR(KreisSteigen(1, N()), (Energiehoehe(b) - Energiehoehe(a)) / (Flugwegdaten[b].Zeit - Flugwegdaten[a].Zeit), 1e-9);
  // The circle is cut to its chord: the path flown is about the leg, not 628 m longer.
  EXPECT_LT(GeflogeneStrecke(1, N()), Aufgabenorte[1][kStrecke] + 0.35);
  EXPECT_GT(GeflogeneStrecke(1, N()), Aufgabenorte[1][kStrecke] - 0.1);
}

TEST_F(Tallyview, GlideAfterASinkingThermal) {
  lade(test::dreieck());
  int kreis = 0;
  for (int s = 1; s < S(); ++s)
    if (Sektionen[s].Art == 0) kreis = s;
  ASSERT_GT(kreis, 0);
  ASSERT_EQ(Sektionen[kreis + 1].Art, 1);
  // The circle loses 1 m per record instead of climbing.
  const int a = Sektionen[kreis].Anfang, b = Sektionen[kreis + 1].Anfang;
  for (int r = a + 1; r <= N(); ++r) Flugwegdaten[r].Hoehe -= (std::min(r, b) - a) * 5.0;
  const double c = SektionsDaten(kreis).Energie / SektionsDaten(kreis).Dauer;
  ASSERT_LT(c, 0);
  const std::string t = SektionsText(kreis + 1);
  const std::string z = zeile(t, "mSt/VM(");
  ASSERT_FALSE(z.empty()) << t;
  EXPECT_EQ(z.substr(0, 19), "mSt/VM(" + Zahl(c, 2) + "):     ");
  EXPECT_EQ(z.substr(29), Feld("0 km/h"));
  // The legs, the total and a stretch over the circle climbed nothing: their cross-country
  // speed is 0, never a figure that the divisor near or below zero makes.
  std::vector<std::string> zeilen;
  const std::string allgemein = AllgemeinText();
  for (size_t p = allgemein.find("mSt/VM:"); p != std::string::npos; p = allgemein.find("mSt/VM:", p + 1))
    zeilen.push_back(allgemein.substr(p, allgemein.find("\r\n", p) - p));
  AbschnittAnfang = 1;
  AbschnittEnde = b + 10;
  zeilen.push_back(zeile(AbschnittDaten(), "mSt/VM:"));
  ASSERT_GE(zeilen.size(), 3u) << allgemein;
  for (const std::string& l : zeilen) EXPECT_EQ(l.substr(29), Feld("0 km/h")) << l;
  // A stretch that gains more height than its climb rate gives in its time: no figure ("-").
  AbschnittAnfang = 2;
  AbschnittEnde = 6;
  for (int r = 3; r <= 6; ++r) Flugwegdaten[r].Hoehe += 100 * (r - 2);
  EXPECT_TRUE(std::isnan(ReisegeschwindigkeitVM(100, 100, 1.0)));
}

// Every "mSt/VM" figure of a triangle (legs 1 to 3, the total, the glide from the circle to turn
// point 1 on the "Punkt" page and a stretch marked from the start to turn point 1) lies between 0
// and the never-exceed speed of the aircraft data, or shows "-" where the stretch gained as much
// height as the circle could give; ordinary flights keep their figures.
TEST_F(Tallyview, CrossCountrySpeedsAFlightCanHave) {
  const auto figures = [&] {
    std::vector<std::string> vm;
    const std::string allgemein = AllgemeinText();
    for (size_t p = allgemein.find("mSt/VM:"); p != std::string::npos; p = allgemein.find("mSt/VM:", p + 1))
      vm.push_back(allgemein.substr(p + 29, allgemein.find("\r\n", p) - p - 29));
    int kreis = 0;
    for (int s = 1; s < S(); ++s)
      if (Sektionen[s].Art == 0) kreis = s;
    vm.push_back(zeile(SektionsText(kreis + 1), "mSt/VM(").substr(29));
    AbschnittAnfang = 1;
    AbschnittEnde = PunktZurZeit(Punktzeiten[2]);
    vm.push_back(zeile(AbschnittDaten(), "mSt/VM:").substr(29));
    return vm;
  };
  // The demo glider's data: never exceed 250 km/h.
  const fs::path installation = ordner / "installation";
  const fs::path flugzeug = installation / "Daten" / "AC-Daten" / kx::demo::kGliderType;
  fs::create_directories(installation / "EXE");
  fs::create_directories(flugzeug);
  ASSERT_TRUE(kx::files::writeFileAtomic(flugzeug / (std::string(kx::demo::kGliderType) + "ACData.txt"),
                                         kx::demo::demoAircraftData()));
  kx::files::setInstallationRoot(installation);
  const struct {
    const char* flug;
    double kreis, nachKreis;  // m/s
    const char* typ;          // the settings' glider type
    std::vector<std::string> vm;  // legs 1, 2, 3, total, the glide after the circle, the stretch
  } faelle[] = {
      {"climbing circle, sinking glides", 2.0, -1.0, "", {"72 km/h", "0 km/h", "0 km/h", "72 km/h", "72 km/h", "72 km/h"}},
      {"weak circle, a glide that gains height", 0.5, 0.45, "", {"-", "0 km/h", "0 km/h", "51 km/h", "-", "-"}},
      {"a glide climbing faster than the circle", 0.5, 0.6, "", {"-", "0 km/h", "0 km/h", "54 km/h", "-", "-"}},
      {"a glide gaining a little", 0.5, 0.2, "", {"155 km/h", "0 km/h", "0 km/h", "48 km/h", "180 km/h", "155 km/h"}},
      {"a glide gaining more, no aircraft data", 0.5, 0.3, "", {"215 km/h", "0 km/h", "0 km/h", "49 km/h", "270 km/h", "215 km/h"}},
      {"the same past the glider's never-exceed speed", 0.5, 0.3, kx::demo::kGliderType,
       {"215 km/h", "0 km/h", "0 km/h", "49 km/h", "-", "215 km/h"}},
      {"an unknown glider type", 0.5, 0.3, "Unbekannt", {"215 km/h", "0 km/h", "0 km/h", "49 km/h", "270 km/h", "215 km/h"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.flug);
    ResetAuswertung();
    ResetStatistik();
    TestFlug flug = test::dreieck(f.kreis, f.nachKreis);
    flug.setup.Flugzeugtyp = f.typ;
    lade(flug);
    std::vector<std::string> soll;
    for (const std::string& v : f.vm) soll.push_back(Feld(v));
    EXPECT_EQ(figures(), soll);
  }
  kx::files::setInstallationRoot({});
}

TEST_F(Tallyview, PointText) {
  lade(test::dreieck());
  // At the first record, leg speed and total speed are the distance over one second.
  const std::string t = PunktText(1);
  const std::string v = zeile(t, "v1/vGes:");
  const double km = StreckeEntlangAufgabe(1);
  EXPECT_EQ(v, "v1/vGes:           " + Feld(Zahl(km * 3600, 0) + " km/h") + Feld(Zahl(km * 3600, 0) + " km/h"));
  // A circle at 30 deg bank and 25 m/s has a radius of 110 m.
  Flugwegdaten[3].Querlage = 30;
  Flugwegdaten[3].Fahrt = 25;
  EXPECT_EQ(zeile(PunktText(3), "Radius"), "Radius(stationär): " + Feld("110 m"));
  EXPECT_EQ(zeile(PunktText(2), "Radius"), "");
}

TEST_F(Tallyview, FiguresAreNeverCutAndUndefinedOnesShowADash) {
  EXPECT_EQ(Feld("12345.678 km"), "12345.678 km");
  EXPECT_EQ(Feld("1 km"), "      1 km");
  EXPECT_EQ(Feld("1 °"), "       1 °");
  EXPECT_EQ(Zahl(NAN, 2), "-");
  EXPECT_EQ(Zahl(2.5, 0), "2");
  EXPECT_EQ(Zahl(-0.2, 0), "0");
  lade(test::dreieck());
  AbschnittAnfang = AbschnittEnde = 10;
  const std::string t = AbschnittDaten();
  EXPECT_EQ(zeile(t, "VRmWi/VRoWi:"), "VRmWi/VRoWi:       " + Feld("-") + Feld("-"));
}

TEST_F(Tallyview, OutlandingOnTheSecondLeg) {
  TestFlug f = test::dreieck();
  const double wp2 = f.ergebnis.Zeiten[2];
  f.ergebnis.Zeiten[2] = f.ergebnis.Zeiten[3] = 0;
  // The flight ends halfway along leg 2.
  const double ende = (f.ergebnis.Zeiten[1] + wp2) / 2;
  std::erase_if(f.punkte, [&](const FlugwegpunktTyp& p) { return p.Uhrzeit > ende; });
  lade(f);
  EXPECT_EQ(Aussenlandeschenkel, 2);
  const std::string t = AllgemeinText();
  EXPECT_NE(t.find("1.Schenkel ("), std::string::npos);
  EXPECT_NE(t.find(", Auss.Ldg nach "), std::string::npos);
  EXPECT_EQ(t.find("3.Schenkel"), std::string::npos);
  EXPECT_NE(t.find("Gesamt ("), std::string::npos);
  EXPECT_EQ(Punktzahl, 4);  // building the text changes no task state
}

TEST_F(Tallyview, GeneralTextOfTheTriangle) {
  TestFlug f = test::dreieck();
  f.setup.Windstaerke = 4;
  f.setup.Windrichtung = 90;
  Dezimalzeichen = ',';
  lade(f);
  const std::string ist = AllgemeinText();
  const fs::path golden = fs::path(KX_TEST_SOURCE_DIR) / "allgemein_dreieck.txt";
  std::ifstream in(golden, std::ios::binary);
  const std::string soll((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (soll.empty()) {
    std::ofstream(fs::temp_directory_path() / "allgemein_dreieck.txt", std::ios::binary) << ist;
    FAIL() << "golden missing; the text is in the temporary folder";
  }
  EXPECT_EQ(ist, soll);
}

TEST_F(Tallyview, Stretches) {
  lade(test::dreieck());
  AbschnittAnfang = 3;
  AbschnittEnde = 40;
  const std::string t = AbschnittTabelle(3, 40) + AbschnittDaten();
  EXPECT_EQ(zeile(t, "Zeit:"), "Zeit:              " + Feld(ZeitAlsText(Flugwegdaten[3].Zeit)) +
                                   Feld(ZeitAlsText(Flugwegdaten[40].Zeit)));
  EXPECT_NE(t.find("Abschnitt-Daten"), std::string::npos);
  EXPECT_EQ(zeile(AbschnittTabelle(3, 0), "Hoehe (NN):"), "Hoehe (NN):        " + Feld(Zahl(Flugwegdaten[3].Hoehe, 0) + " m"));
}

TEST(Fenster, BarogramWindows) {
  // Zoom 5 on a 2-hour flight: 24-minute windows.
  const Zeitfenster a = BarogrammFenster(36000, 7200, 5, 36000 + 100);
  EXPECT_EQ(a.Anfang, 36000);
  EXPECT_EQ(a.Ende, 36000 + 1440);
  const Zeitfenster b = BarogrammFenster(36000, 7200, 5, 36000 + 1440);
  EXPECT_EQ(b.Anfang, 36000 + 1440);
  // A flight of one record still has a window of one second.
  const Zeitfenster c = BarogrammFenster(36000, 0, 1, 36000);
  EXPECT_EQ(c.Ende - c.Anfang, 1);
}

TEST(Fenster, CursorSteps) {
  EXPECT_EQ(CursorSchritt(90, 100, 1, true, false), 100);
  EXPECT_EQ(CursorSchritt(90, 100, 1, false, true), 90);
  EXPECT_EQ(CursorSchritt(90, 100, 1, false, false), 91);
  EXPECT_EQ(CursorSchritt(1, 100, -1, false, false), 1);
  EXPECT_EQ(CursorSchritt(40, 100, -1, true, false), 10);
}

TEST(Fenster, SegmentSplitAtTheThreshold) {
  EXPECT_DOUBLE_EQ(Teilungspunkt(1.0, 2.0, 1.5), 0.5);
  EXPECT_EQ(Teilungspunkt(1.0, 1.0, 1.5), -1);
  EXPECT_EQ(Teilungspunkt(1.6, 2.0, 1.5), -1);
}

TEST_F(Tallyview, CircleInDriftingAirClosesOnThePlot) {
  // A steady 30 s circle (15 records) in 4 m/s wind towards east: on the map it drifts 120 m.
  Punktzahl = 2;
  Windgeschwindigkeit = 4;
  Windwinkel = 90;
  WindOst = 4 * std::sin(90 * 3.14159 / 180);
  WindNord = 4 * std::cos(90 * 3.14159 / 180);
  const double lat0 = 51.5, lon0 = 9.5, mLat = 111120.0, mLon = 111120.0 * std::cos(lat0 * 3.14159 / 180);
  for (int k = 0; k <= 15; ++k) {
    const double t = 2.0 * k, w = 2 * M_PI * t / 30;
    Datensatz d;
    d.Zeit = 1000 + t;
    d.Breite = lat0 + 80 * std::sin(w) / mLat;
    d.Laenge = lon0 + (80 * (1 - std::cos(w)) + 4 * t) / mLon;
    Flugwegdaten.push_back(d);
  }
  const StreckeKurs karte = StreckeUndKurs(Flugwegdaten[1].Breite, Flugwegdaten[1].Laenge,
                                           Flugwegdaten[16].Breite, Flugwegdaten[16].Laenge);
  EXPECT_NEAR(karte.Strecke * 1000, 120, 0.5);
  Kreisplot plot(600);
  plot.folge(16);
  const auto& e = plot.Eintraege();
  ASSERT_EQ(e.size(), 16u);
  EXPECT_NEAR(std::hypot(e.back().x - e.front().x, e.back().y - e.front().y), 0, 0.5);
  // A plot starting from the first record has it in the centre; one step adds one entry.
  Kreisplot start(600);
  start.folge(1);
  EXPECT_EQ(start.Eintraege().front().x, 375);
  EXPECT_EQ(start.Eintraege().front().y, 300);
  start.folge(2);
  EXPECT_EQ(start.Eintraege().size(), 2u);
}

TEST_F(Tallyview, PlotNeverHoldsMoreThanTwentyEntries) {
  lade(test::dreieck());
  Kreisplot plot(600);
  for (int r = 1; r <= 60; ++r) {
    plot.folge(r);
    EXPECT_LE(plot.Eintraege().size(), 20u);
    EXPECT_EQ(plot.letzter(), r);
  }
  plot.folge(50);  // inside the window: nothing changes
  EXPECT_EQ(plot.erster(), 41);
  plot.folge(40);  // one record before it: the window moves back by one
  EXPECT_EQ(plot.erster(), 40);
  EXPECT_EQ(plot.letzter(), 59);
  EXPECT_EQ(plot.Eintraege().size(), 20u);
}

TEST(Archiv, Names) {
  for (const char* gut : {"Flug1", "a b", "Flug_2-x.y", "x"}) EXPECT_TRUE(gueltigerArchivname(gut)) << gut;
  for (const char* schlecht : {"", "*", "a/b", "..", "a\\b", "x?", ".x", "ä"})
    EXPECT_FALSE(gueltigerArchivname(schlecht)) << schlecht;
  EXPECT_FALSE(gueltigerArchivname(std::string(65, 'a')));
}

TEST_F(Tallyview, ArchiveListSaveAndDelete) {
  const fs::path archiv = ordner / "Archiv";
  fs::create_directories(archiv);
  for (const char* n : {"a.ifo", "b.ifo", "c.txt", "d.ifo.bak", ".ifo"}) std::ofstream(archiv / n) << "x";
  std::vector<std::string> namen = archivNamen(archiv);
  EXPECT_EQ(std::set<std::string>(namen.begin(), namen.end()), (std::set<std::string>{"a", "b"}));

  const Flugdateien quelle = test::schreibe(test::dreieck(), ordner / "quelle");
  std::string fehler;
  ASSERT_TRUE(speichereImArchiv(quelle, archiv, "Flug1", fehler)) << fehler;
  EXPECT_TRUE(archivVorhanden(archiv, "Flug1"));
  std::ofstream(archiv / "Flug1.txt") << "bleibt";
  std::ofstream(archiv / "Flug10.ifo") << "bleibt";
  EXPECT_TRUE(loescheAusArchiv(archiv, "Flug1"));
  EXPECT_FALSE(fs::exists(archiv / "Flug1.ifo"));
  EXPECT_FALSE(fs::exists(archiv / "Flug1.rst"));
  EXPECT_FALSE(fs::exists(archiv / "Flug1.trs"));
  EXPECT_TRUE(fs::exists(archiv / "Flug1.txt"));
  EXPECT_TRUE(fs::exists(archiv / "Flug10.ifo"));
  EXPECT_FALSE(loescheAusArchiv(archiv, "*"));
  EXPECT_TRUE(fs::exists(archiv / "a.ifo"));

  // Saved over, the entry keeps its old files when a new one cannot be written.
  std::ofstream(archiv / "Alt.ifo") << "alt";
  std::ofstream(archiv / "Alt.rst") << "alt";
  fs::create_directories(archiv / "Alt.trs" / "belegt");
  EXPECT_FALSE(speichereImArchiv(quelle, archiv, "Alt", fehler));
  for (const char* n : {"Alt.ifo", "Alt.rst"}) {
    std::string inhalt;
    ASSERT_TRUE(kx::files::readFile(archiv / n, inhalt)) << n;
    EXPECT_EQ(inhalt, "alt") << n;
  }

  // A missing source writes nothing.
  fs::remove(quelle.Flugweg);
  EXPECT_FALSE(speichereImArchiv(quelle, archiv, "Flug2", fehler));
  EXPECT_FALSE(fs::exists(archiv / "Flug2.ifo"));
}

TEST_F(Tallyview, ComparisonFlightWithoutFinishAndOnlySlotTwo) {
  const fs::path archiv = ordner / "Archiv";
  TestFlug f = test::dreieck();
  lade(f);
  TestFlug ohne = f;
  ohne.ergebnis.Zeiten[3] = 0;
  ohne.ergebnis.Flugdauer = 600;
  const Flugdateien d = test::schreibe(ohne, ordner / "ohne");
  std::string fehler;
  ASSERT_TRUE(speichereImArchiv(d, archiv, "Ohne", fehler));
  ResetVergleich();
  Vergleichsnamen[3] = "Ohne";
  EXPECT_TRUE(LadeVergleichsflugdaten(archiv).empty());
  EXPECT_TRUE(Vergleichsflugwege[2].empty());
  ASSERT_FALSE(Vergleichsflugwege[3].empty());
  EXPECT_EQ(Vergleichszeiten[3][4], Vergleichszeiten[3][1] + 600);
  EXPECT_EQ(Vergleichsflugwege[3].back().Zeit, Vergleichszeiten[3][4]);
  const std::string t = VergleichsText(50);
  EXPECT_NE(t.find("Ohne (Gelb)"), std::string::npos);
  EXPECT_EQ(t.find("(Blau)"), std::string::npos);
  // The same flight at the same elapsed time: no difference.
  EXPECT_EQ(zeile(t.substr(t.find("Ohne (Gelb)")), "dStrecke/dHoehe:"), "dStrecke/dHoehe:   " + Feld("0.0 km") + Feld("0 m"));
}

}  // namespace
