#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "AtomicWrite.h"
#include "NBAllgemeines.h"
#include "NBDoku.h"
#include "NBFixture.h"
#include "NBLandschafttools.h"
#include "NBVariablen.h"
#include "NBstrings.h"

namespace {
using nbtest::Installation;

class NBReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nb::SetzeMeldungsAusgabe([this](const std::string& t) { messages.push_back(t); });
  }
  void TearDown() override { nb::SetzeMeldungsAusgabe({}); }
  Installation inst;
  std::vector<std::string> messages;
};

TEST_F(NBReaderTest, FixtureFillsEveryFieldOfTheDataModel) {
  inst.write();
  Installation::readAll();

  // Settings.
  EXPECT_EQ(nb::Verein, "LSV Testtal");
  EXPECT_EQ(nb::Aufloesung, 3);  // kept; the window stays 800 x 600
  EXPECT_EQ(nb::Landschaftsname, "Testland");
  EXPECT_EQ(nb::Flugzeugtyp, "Kestrel15");
  EXPECT_EQ(nb::Thermikstaerke, 6);
  EXPECT_DOUBLE_EQ(nb::Windstaerke, 4.0);
  EXPECT_EQ(nb::Windrichtung, 90.0f);
  EXPECT_TRUE(nb::SoundAn);
  EXPECT_EQ(nb::WPDokumentation, 1);
  EXPECT_EQ(nb::EigenerFlugplatz, 0);
  EXPECT_EQ(nb::Zielflugplatz, 1);
  EXPECT_EQ(nb::Mogelfaktor, 1);
  EXPECT_EQ(nb::Lautstaerke, 300);
  EXPECT_EQ(nb::Sprache, 2);
  EXPECT_FALSE(nb::Einheitenflag);

  // Result file; the names and task of the settings are replaced.
  EXPECT_EQ(nb::Datumstext, "14.06.26");
  EXPECT_EQ(nb::Pilotenname, "Anna B.");
  EXPECT_EQ(nb::Flugzeugname, "Kestrel 15");
  EXPECT_EQ(nb::Flugzeugkennung, "KX");
  EXPECT_EQ(nb::Flugzeugklasse, 3);  // the result file's line 6 replaces the aircraft's class
  EXPECT_EQ(nb::Aufgabentyp, 4);
  EXPECT_DOUBLE_EQ(nb::Aufgabenlaenge, 91.8);
  EXPECT_EQ(nb::Aufgabenname, "Triangle");
  EXPECT_TRUE(nb::Landeerfolg);
  EXPECT_EQ(nb::Startflugplatzname, "Waldwiese");
  EXPECT_EQ(nb::Zielflugplatzname, "Eulenheide");
  EXPECT_FLOAT_EQ(nb::StartlinieBreite, 51.78439f);
  EXPECT_FLOAT_EQ(nb::StartlinieLaenge, 9.3575f);
  EXPECT_FLOAT_EQ(nb::Wendepunkt1Breite, 51.88321f);
  EXPECT_FLOAT_EQ(nb::Wendepunkt1Laenge, 9.67123f);
  EXPECT_FLOAT_EQ(nb::Wendepunkt2Breite, 51.5553f);
  EXPECT_FLOAT_EQ(nb::Wendepunkt2Laenge, 9.61286f);
  EXPECT_EQ(nb::Startzeittext, "12 :11 :20");
  EXPECT_EQ(nb::WP1Zeittext, "12 :31 :46");
  EXPECT_EQ(nb::WP2Zeittext, "13 :00 :04");
  EXPECT_EQ(nb::Zielzeittext, "13 :35 :06");
  EXPECT_EQ(nb::Abflughoehe, 1000);
  EXPECT_DOUBLE_EQ(nb::Flugdauer, 5026);
  EXPECT_DOUBLE_EQ(nb::Flugstrecke, 91.8);
  EXPECT_DOUBLE_EQ(nb::Schnitt, 65.75);
  EXPECT_EQ(nb::Wertungspunkte, 12072);
  EXPECT_EQ(nb::Zufallsstartwert, 24137);
  EXPECT_EQ(nb::Flugnummer, 123);

  // Competitors: names of the settings paired by order, the rest from the result file.
  ASSERT_EQ(nb::AnzahlKonkurrenten, 2);
  const nb::KonkurrentTyp& k0 = nb::Konkurrenten[0];
  EXPECT_EQ(k0.Name, "Bruno K.       ");
  EXPECT_EQ(k0.Definition, 3);
  EXPECT_EQ(k0.Geschick, 7);
  EXPECT_FLOAT_EQ(k0.Faktor, 1.1f);
  EXPECT_FLOAT_EQ(k0.Strecke, 91.8f);
  EXPECT_FLOAT_EQ(k0.Schnitt, 71.35f);
  EXPECT_EQ(k0.Punkte, 13100);
  EXPECT_EQ(k0.Flugzeugtyp, "Kestrel15 ");
  EXPECT_EQ(nb::Konkurrenten[1].Name, "Greta W.       ");
  EXPECT_EQ(nb::Konkurrenten[1].Flugzeugtyp, "Merlin18  ");
  EXPECT_EQ(nb::Konkurrenten[1].Punkte, 3980);

  // Aircraft data.
  EXPECT_FLOAT_EQ(nb::Wertungsfaktor, 1.0f);

  // Landscape header and airfields (wind 90 deg: block 2 for heading 70, block 1 for 180).
  EXPECT_DOUBLE_EQ(nb::LandschaftUrsprung.Laenge, 9.0);
  EXPECT_DOUBLE_EQ(nb::LandschaftUrsprung.Breite, 51.5);
  ASSERT_EQ(nb::Flugplaetze.size(), 2u);
  EXPECT_EQ(nb::Flugplaetze[0].Name, "Waldwiese");
  EXPECT_EQ(nb::Flugplaetze[0].Kennung, "TL01");
  EXPECT_EQ(nb::Flugplaetze[0].Startart, 1);
  EXPECT_NEAR(nb::Flugplaetze[0].X, (9.32 - 9.0) * 68527.1704, 1e-3);
  EXPECT_NEAR(nb::Flugplaetze[0].Y, (51.5 - 51.77) * 111306.5754, 1e-3);
  EXPECT_NEAR(nb::Flugplaetze[1].X, (9.60 - 9.0) * 68527.1704, 1e-3);
  EXPECT_NEAR(nb::Flugplaetze[1].Y, (51.5 - 51.55) * 111306.5754, 1e-3);
  EXPECT_EQ(nb::Flugplaetze[1].Startart, 2);

  // Track: samples 1..3, the ground elevation from the file's sixth column.
  ASSERT_EQ(nb::Flugwegpunkte, 4);
  ASSERT_EQ(nb::Flugweg.size(), 4u);
  const FlugwegpunktTyp& s1 = nb::Flugweg[1];
  EXPECT_FLOAT_EQ(s1.Uhrzeit, 43200);
  EXPECT_FLOAT_EQ(s1.Breitengrad, 51.5f);
  EXPECT_FLOAT_EQ(s1.Laengengrad, 9.25f);
  EXPECT_FLOAT_EQ(s1.Flughoehe, 340);
  EXPECT_FLOAT_EQ(s1.Gelaendehoehe, 300);
  EXPECT_FLOAT_EQ(s1.Querlage, 1.5f);
  EXPECT_FLOAT_EQ(s1.Laengslage, -2.0f);
  EXPECT_FLOAT_EQ(s1.Steuerkurs, 160);
  EXPECT_FLOAT_EQ(s1.Luftgeschwindigkeit, 25);
  EXPECT_FLOAT_EQ(s1.Variometer, 1.25f);
  EXPECT_FLOAT_EQ(s1.Luftmassensteigen, 2.5f);
  EXPECT_FLOAT_EQ(nb::Flugweg[3].Uhrzeit, 43204);
  // First sample 40 m above a winch airfield.
  EXPECT_TRUE(nb::StartartWinde);
  EXPECT_FALSE(nb::StartartSchlepp);
  EXPECT_TRUE(messages.empty());
}

TEST_F(NBReaderTest, UnitsLine) {
  for (int units : {1, 2}) {
    inst.settings.Einheiten = units;
    inst.write();
    Installation::readAll();
    EXPECT_EQ(nb::Einheitenflag, units == 2);
    const std::array<float, 4> expected =
        units == 1 ? std::array<float, 4>{1, 1, 1, 1} : std::array<float, 4>{3.281f, 0.5396f, 3.28167f, 0.5396f};
    EXPECT_EQ(nb::Einheitenfaktoren, expected) << units;
  }
}

// The debriefing's own rules for values outside the settings' ranges come from the file itself:
// another language leaves the texts empty, other units are US, resolution 7 stays 7.
TEST_F(NBReaderTest, ValuesOutsideTheRangesAreKeptAsWritten) {
  inst.settings.Sprache = 4;
  inst.settings.Einheiten = 3;
  inst.settings.Aufloesung = 7;
  inst.write();
  Installation::readAll();
  EXPECT_EQ(nb::Sprache, 4);
  EXPECT_EQ(nb::Meldungstexte[73], "");
  EXPECT_TRUE(nb::Einheitenflag);
  EXPECT_EQ(nb::Aufloesung, 7);
}

// With a wrong root the settings file is what is missing: it is named, and the empty landscape
// and aircraft names it leads to give no messages of their own.
TEST_F(NBReaderTest, MissingSettingsFileIsNamed) {
  inst.write();
  std::filesystem::remove(inst.root() / "Daten" / "KSXInfo.txt");
  Installation::readAll();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("ksxinfo.txt: die Datei fehlt"), std::string::npos) << messages[0];
}

TEST_F(NBReaderTest, StartTypeFromFirstSampleAndOwnAirfield) {
  struct Case {
    float aboveGround;
    int launchKind;
    int ownAirfield;
    bool winch, tow;
  };
  const Case cases[] = {
      {40, 1, 0, true, false},   // winch field
      {60, 1, 0, false, false},  // air start
      {40, 2, 0, false, true},   // aerotow field
      {40, 1, 7, false, false},  // own airfield outside the table: air start
  };
  for (const Case& c : cases) {
    inst.track[0].Flughoehe = inst.track[0].Gelaendehoehe + c.aboveGround;
    inst.airfields[0].launchKind = c.launchKind;
    inst.settings.EigenerFlugplatz = c.ownAirfield;
    inst.write();
    Installation::readAll();
    EXPECT_EQ(nb::StartartWinde, c.winch) << c.aboveGround << " " << c.launchKind;
    EXPECT_EQ(nb::StartartSchlepp, c.tow) << c.aboveGround << " " << c.launchKind;
  }
}

TEST_F(NBReaderTest, RunwayBlockChosenByWind) {
  // Wind 90 deg; |90 - heading| from 90 to 270 takes block 1.
  struct Case {
    double heading;
    bool firstBlock;
  };
  const Case cases[] = {{0, true}, {1, false}, {360, true}, {361, false}, {180, true}, {89.5, false}};
  for (const Case& c : cases) {
    inst.airfields = {{"Feld", "F1", 1, c.heading, 0, 9.1, 51.4, 9.2, 51.45}};
    inst.write();
    Installation::readAll();
    ASSERT_EQ(nb::Flugplaetze.size(), 1u);
    EXPECT_NEAR(nb::Flugplaetze[0].X, ((c.firstBlock ? 9.1 : 9.2) - 9.0) * 68527.1704, 1e-3) << c.heading;
  }
}

TEST_F(NBReaderTest, GeographicConversion) {
  nb::LandschaftUrsprung = {9.0, 51.5};
  EXPECT_NEAR(nb::LaengeZuMeterNB(9.1), 6852.71704, 1e-6);
  EXPECT_NEAR(nb::BreiteZuMeterNB(51.4), 11130.65754, 1e-6);  // south is positive
  for (double lon : {8.5, 9.0, 9.73}) EXPECT_NEAR(nb::MeterZuLaengeNB(nb::LaengeZuMeterNB(lon)), lon, 1e-12);
  for (double lat : {51.0, 51.5, 52.2}) EXPECT_NEAR(nb::MeterZuBreiteNB(nb::BreiteZuMeterNB(lat)), lat, 1e-12);
}

TEST_F(NBReaderTest, MissingResultFileKeepsTheSettings) {
  inst.write();
  std::filesystem::remove(inst.general() / "results.txt");
  Installation::readAll();
  EXPECT_EQ(nb::Pilotenname, "Anna Beispielpilotin");  // the first 20 characters
  EXPECT_FLOAT_EQ(nb::StartlinieBreite, 51.5f);
  EXPECT_FLOAT_EQ(nb::Wendepunkt2Laenge, 9.6f);
  EXPECT_EQ(nb::AnzahlKonkurrenten, 2);
  EXPECT_EQ(nb::Konkurrenten[1].Name, "Greta W.");
  EXPECT_DOUBLE_EQ(nb::Flugstrecke, 0);
  EXPECT_FALSE(nb::Landeerfolg);
}

// A flight file that is there but faulty is named to the user in the settings' language, its path
// once and the line; so is a missing result file (the pages then show the settings). A missing
// track is said on its pages only. What came before a fault is still shown.
TEST_F(NBReaderTest, FaultyFlightFilesAndAMissingResultAreNamedInTheUsersLanguage) {
  const auto ersetzeZeile = [](const std::filesystem::path& datei, int zeile, const std::string& text) {
    std::string bytes;
    ASSERT_TRUE(kx::files::readFile(datei, bytes));
    size_t b = 0;
    for (int i = 1; i < zeile; ++i) b = bytes.find('\n', b) + 1;
    nbtest::writeText(datei, bytes.substr(0, b) + text + bytes.substr(bytes.find("\r\n", b)));
  };
  const std::string ergebnis = (inst.general() / "results.txt").string();
  const std::string spur = (inst.general() / "flightpath.trs").string();
  const std::string fehlt = std::strerror(ENOENT);
  struct Fall {
    const char* datei;
    int zeile;  // replaced by `ersatz`; 0 removes the file
    const char* ersatz;
    int sprache;
    std::string meldung;  // empty: none
  } faelle[] = {
      {"results.txt", 21, "abc", 1,
       "Fehler beim Lesen von " + ergebnis + ":\nZeile 21: die Flugdauer fehlt oder ist keine Zahl"},
      {"results.txt", 21, "abc", 2,
       "Error reading " + ergebnis + ":\nline 21: the elapsed time is missing or not a number"},
      {"flightpath.trs", 3, "abc", 3,
       "Erreur de lecture de " + spur +
           " :\nligne 3 : une ligne de point exige 13 nombres, la valeur 1 manque ou n'est pas un nombre"},
      // A value out of its range: the quantity, the value and the range allowed.
      {"results.txt", 20, "30000", 1,
       "Fehler beim Lesen von " + ergebnis + ":\nZeile 20: die Abflughöhe (m) ist 30000; erlaubt sind -500 bis 20000"},
      {"results.txt", 20, "30000", 3,
       "Erreur de lecture de " + ergebnis +
           " :\nligne 20 : la hauteur de départ (m) vaut 30000 ; valeurs admises : de -500 à 20000"},
      {"results.txt", 0, "", 1,
       "Das Ergebnis des letzten Flugs kann nicht gelesen werden: " + ergebnis + "\n" + fehlt +
           "\nDie Seiten zeigen die Angaben der Einstellungen, bis ein Flug sein Ergebnis schreibt."},
      {"results.txt", 0, "", 3,
       "Le résultat du dernier vol ne peut pas être lu : " + ergebnis + "\n" + fehlt +
           "\nLes pages montrent les données des réglages jusqu'à ce qu'un vol écrive son résultat."},
      {"flightpath.trs", 0, "", 1, ""},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(std::string(c.datei) + " " + std::to_string(c.zeile) + " " + std::to_string(c.sprache));
    inst.settings.Sprache = c.sprache;
    inst.write();
    const std::filesystem::path datei = inst.general() / c.datei;
    if (c.zeile == 0) {
      std::filesystem::remove(datei);
    } else {
      ersetzeZeile(datei, c.zeile, c.ersatz);
    }
    messages.clear();
    Installation::readAll();
    if (c.meldung.empty()) {
      EXPECT_TRUE(messages.empty());
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.meldung);
  }
  inst.settings.Sprache = 2;
  // Before the fault: the result file's names and task, the track's first sample.
  EXPECT_EQ(nb::Flugwegpunkte, 0);
  inst.write();
  ersetzeZeile(inst.general() / "flightpath.trs", 3, "abc");
  ersetzeZeile(inst.general() / "results.txt", 21, "abc");
  Installation::readAll();
  EXPECT_EQ(nb::Pilotenname, "Anna B.");
  EXPECT_FLOAT_EQ(nb::Wendepunkt2Laenge, 9.61286f);
  EXPECT_EQ(nb::Flugwegpunkte, 2);
}

TEST_F(NBReaderTest, FreeFlightReadsZeros) {
  inst.result.Aufgabentyp = 1;
  inst.result.Konkurrenten.clear();
  inst.write();
  Installation::readAll();
  EXPECT_EQ(nb::Aufgabentyp, 1);
  EXPECT_FLOAT_EQ(nb::StartlinieBreite, 0);
  EXPECT_FLOAT_EQ(nb::StartlinieLaenge, 0);
  EXPECT_EQ(nb::Startzeittext, "0000");
  EXPECT_EQ(nb::Zielzeittext, "0000");
  EXPECT_EQ(nb::Abflughoehe, 0);
  EXPECT_EQ(nb::Wertungspunkte, 0);
  EXPECT_EQ(nb::AnzahlKonkurrenten, 0);
}

TEST_F(NBReaderTest, TablesAreCutAtTheirCapacity) {
  inst.result.Konkurrenten.clear();
  for (int i = 0; i < 25; ++i) inst.result.Konkurrenten.push_back({i, "X", 1, 2, 3, "T", "s"});
  inst.airfields.assign(105, inst.airfields[0]);
  inst.write();
  Installation::readAll();
  EXPECT_EQ(nb::AnzahlKonkurrenten, 20);
  EXPECT_EQ(nb::Flugplaetze.size(), 100u);
  EXPECT_EQ(nb::Flugnummer, 123);  // the lines behind the cut are still read
}

TEST_F(NBReaderTest, NamesThatLeaveTheirFolderAreRefused) {
  inst.settings.Landschaftsname = "../Testland";
  inst.settings.Flugzeugtyp = "..";
  inst.write();
  testing::internal::CaptureStderr();
  Installation::readAll();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.size(), 2u);
  // The landscape files are named, not an empty path.
  EXPECT_EQ(log.find("Nachbesprechung: :"), std::string::npos) << log;
  EXPECT_NE(log.find("heights.txh"), std::string::npos) << log;
  EXPECT_NE(log.find("Airportinfo.txt"), std::string::npos) << log;
  EXPECT_TRUE(nb::Pfade.Landschaftsordner.empty());
  EXPECT_TRUE(nb::Pfade.Airportdatei.empty());
  EXPECT_TRUE(nb::Flugplaetze.empty());
  EXPECT_DOUBLE_EQ(nb::LandschaftUrsprung.Laenge, 0);
  EXPECT_FLOAT_EQ(nb::Wertungsfaktor, 0);
  EXPECT_EQ(nb::Flugwegpunkte, 4);  // the general files are still read
}

TEST_F(NBReaderTest, PathsFromTheInstallationRoot) {
  inst.write();
  Installation::readAll();
  // "daten\Landschaften" and "Daten\ksxinfo.txt" find the files whatever their case.
  EXPECT_EQ(nb::Pfade.Airportdatei, inst.landscape() / "Airportinfo.txt");
  EXPECT_EQ(nb::Pfade.Kartenbeschreibung, inst.landscape() / "TestlandICAO.inf");
  EXPECT_EQ(nb::Pfade.Wettkampfhintergrund.filename(), "Wettkampfliste_e.jpg");
  EXPECT_EQ(nb::Pfade.Screenshotordner, inst.root() / "Daten/Fotos/ShootsDebrief");
  for (int sprache : {0, 4}) {
    nb::Sprache = sprache;
    nb::InitPaths();
    EXPECT_TRUE(nb::Pfade.Bestaetigungshintergrund.empty());
    EXPECT_TRUE(nb::Pfade.Fotoseitenhintergrund.empty());
    EXPECT_TRUE(nb::Pfade.Wettkampfhintergrund.empty());
  }
}

}  // namespace

// The orientation flight's confirmed length ends at the goal airfield's runway the rule gives in
// the settings' wind, whole degrees exactly: winds at 90 degrees to the runway whose way through
// radians does not come back to them, and one degree either side.
TEST_F(NBReaderTest, TheConfirmedLengthEndsOnTheRunwayTheRuleGivesInTheWind) {
  struct Fall {
    int wind, richtung;
  } const faelle[] = {{115, 25}, {118, 208}, {230, 140}, {236, 326}, {255, 345}, {114, 25}, {116, 25}, {0, 180}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.wind) + " " + std::to_string(f.richtung));
    inst.settings.Windrichtung = f.wind;
    inst.airfields[1].heading1 = f.richtung;
    inst.airfields[1].heading2 = (f.richtung + 180) % 360;
    inst.result.Aufgabentyp = 5;
    inst.write();
    Installation::readAll();
    ASSERT_EQ(nb::Aufgabentyp, 5);
    ASSERT_EQ(nb::Zielflugplatz, 1);
    const int d = std::abs(f.wind - f.richtung);
    const nbtest::Airfield& a = inst.airfields[1];
    const double laenge = d >= 90 && d <= 270 ? a.lon1 : a.lon2, breite = d >= 90 && d <= 270 ? a.lat1 : a.lat2;
    const double km = std::hypot(nb::LaengeZuMeterNB(laenge) - nb::LaengeZuMeterNB(nb::StartlinieLaenge),
                                 nb::BreiteZuMeterNB(breite) - nb::BreiteZuMeterNB(nb::StartlinieBreite)) /
                      1000.0;
    EXPECT_NEAR(nb::BestaetigteAufgabenlaenge(), km, 1e-6);
  }
}
