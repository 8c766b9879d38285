/*
 * Tests for the flight recorder: sampling the glider's track, working out the credited distance,
 * speed and points, formatting the result file, and writing the track and result files together.
 * Each test puts the simulator's global state in place, either directly or through the `zustand`
 * and `zweiPunkte` helpers. It then calls the recorder and checks the counts and figures, or
 * compares the output byte for byte with golden files. The fixture resets every module's globals
 * first, so no test depends on the order the tests run in.
 */
#include "Tasten_Optionen.h"
#include "Flugschreiber.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AC.h"
#include "AtomicWrite.h"
#include "FakeServices.h"
#include "KillAtEachStep.h"
#include "Kumpelinfo.h"
#include "Paths.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "SettingsFixture.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {
namespace fs = std::filesystem;
using kx::flightfiles::Ergebnisdatei;

// The golden files the debriefing, the planner and the evaluation tool read too.
std::string golden(const char* name) {
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void; a missing file yields an empty string, and the comparison that follows fails instead.
  std::string bytes;
  EXPECT_TRUE(
      kx::files::readFile(fs::path(KX_TEST_SOURCE_DIR) / ".." / "formats" / "flightfiles" / "golden" / name, bytes))
      << name;
  return bytes;
}

// Same pattern as golden: a failed read is reported, and the empty result makes the caller's
// comparison fail.
std::string fileText(const fs::path& p) {
  std::string bytes;
  EXPECT_TRUE(kx::files::readFile(p, bytes)) << p;
  return bytes;
}

// Fixture giving each test a temporary installation with its Allgemeines folder, a fake clock, two
// named airfields and German metric texts.
class Flugschreiber : public ::testing::Test {
 protected:
  // Every module's globals are reset before the paths are built, so nothing from the previous test
  // reaches this one.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeOptionstastenZurueck();
    SetzeKonkurrentenZurueck();
    SetzeFlugschreiberZurueck();
    SetzeACZurueck();
    Basisverzeichnis = kx::files::basePathWindows();
    BaueDatenpfade();
    fs::create_directories(inst.daten() / "Allgemeines");
    // Two entries, so airfield numbers 0 and 1 are valid; FlightsWithoutSamplesAndUnknownAirfields
    // relies on 7 and -1 falling outside this table.
    AnzahlFlugplaetze = 2;
    Flugplaetze[0].Flugplatzname = "Waldwiese";
    Flugplaetze[1].Flugplatzname = "Eulenheide";
    Flugzeugname = "Kestrel 15";
    Wertungsfaktor = 1.0f;
    sprache(1, false);
  }

  // Sets the language and unit flag and puts every unit factor back to 1, so a switch from US back
  // to metric leaves no factor behind. The texts are rebuilt last, once the language is known.
  void sprache(int32_t s, bool us) {
    Sprache = s;
    Einheitenflag = us ? 1 : 0;
    for (float& f : Einheitenfaktoren) f = 1.0f;
    // Only factors 1 and 3 change in US mode; the rest stay at 1.
    if (us) Einheitenfaktoren[3] = Einheitenfaktoren[1] = 0.5396f;
    SetzeSprachtexte();
  }

  fs::path allgemein(const char* name) const { return inst.daten() / "Allgemeines" / name; }

  // The installation the data paths point into, and the services whose clock the file writing
  // reads.
  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
};

// The state of the glider when a sample falls due.
void zustand(double zeit, float breite, float laenge, float hoehe, float gelaende, float querlage,
             float laengslage, float kurs, float fahrt, float steigen, float luft, bool motor) {
  // Converts readable figures to the simulator's conventions: heights are negated because Z counts
  // downward, and degrees become radians through 57.3.
  Simulationszeit = zeit;
  FlugzeugBreite = breite;
  FlugzeugLaenge = laenge;
  FlugzeugZ = -hoehe;
  GelaendeZ = -gelaende;
  Schraeglage = querlage / 57.3f;
  Nickwinkel = laengslage / 57.3f;
  // The heading is shifted by 90 degrees before conversion; for example, a course of 270 becomes
  // 180 / 57.3 ≈ 3.14 rad.
  Kurswinkel = (kurs - 90.0f) / 57.3f;
  Fahrt = fahrt;
  Steigen = steigen;
  Vertikalwind = luft;
  Motorwert = motor ? 1.0f : 0.0f;
  MotorEingeschaltet = MotorLaeuft = motor ? 1 : 0;
}

// At 15 frames a second, samples are 30 frames apart. The record starts at frame 3, so frame 33 is
// the first one due and frame 63 the next.
TEST_F(Flugschreiber, GoldenTrackFileFromTwoScriptedSamples) {
  Framerate = 15;
  Bildzaehler = 3;
  StarteFlugwegAufzeichnung();
  Bildzaehler = 32;
  SpeichereFlugwegpunkt();
  // Starting the record already leaves the count at 1.
  EXPECT_EQ(FlugwegAnzahl, 1) << "not due before frame 33";
  zustand(43200, 47.123456f, 9.5f, 512.3f, 480.25f, -35.5f, 2.25f, -120.5f, 27.78f, -0.85f, 1.5f, false);
  Bildzaehler = 33;
  SpeichereFlugwegpunkt();
  zustand(43202, 47.12f, 9.51234f, 1234.56f, 600.0f, 0.0f, -3.1f, 270.0f, 30.55f, 2.04f, 3.13f, true);
  Bildzaehler = 63;
  SpeichereFlugwegpunkt();
  EXPECT_EQ(FlugwegAnzahl, 3);
  // The clock is in microseconds.
  fake.clock.now = 5400LL * 1000000;  // 5400 s since loading ended
  Aufgabentyp = 1;
  std::string fehler;
  ASSERT_TRUE(SchreibeFlugdateien(fehler)) << fehler;
  EXPECT_EQ(fileText(allgemein("flightpath.trs")), golden("flightpath_two_samples.trs"));

  // A run ended before its first sample: the count and the summary; no time, no speed.
  SetzeFlugschreiberZurueck();
  fake.clock.now = 0;
  Aufgabenlaenge = 50000;
  StarteFlugwegAufzeichnung();
  ASSERT_TRUE(SchreibeFlugdateien(fehler)) << fehler;
  EXPECT_EQ(fileText(allgemein("flightpath.trs")), "1\r\n         0   50000.0      0.00\r\n");
}

// The expected spacing is 2 s × framerate ÷ time factor. For example, 40 fps at factor 4 gives 80
// / 4 = 20 frames. The 25.9 fps case expects 50, which matches a rate of 25. The cases at 3 and 2
// fps with factor 4 both expect a gap of 1 frame.
TEST_F(Flugschreiber, SampleSpacingKeepsTwoSecondsOfSimulatedTime) {
  struct Fall {
    float framerate;
    int32_t zeitfaktor;
    int32_t abstand;  // frames between samples
  };
  const Fall faelle[] = {{40, 4, 20}, {40, 1, 80}, {15, 1, 30}, {25.9f, 1, 50}, {3, 4, 1}, {2, 4, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.framerate);
    SetzeFlugschreiberZurueck();
    Framerate = f.framerate;
    Zeitfaktor = f.zeitfaktor;
    Bildzaehler = 3;
    StarteFlugwegAufzeichnung();
    // letzter starts at 0 and anzahl at the count right after the start, so the first new samples
    // only set the reference frame.
    int32_t letzter = 0, anzahl = FlugwegAnzahl;
    for (Bildzaehler = 6; Bildzaehler < 600; ++Bildzaehler) {
      SpeichereFlugwegpunkt();
      if (FlugwegAnzahl != anzahl) {
        // Gaps are compared only once two samples have been taken since the start, so the start
        // frame's offset never enters the check.
        if (anzahl > 2) {
          EXPECT_EQ(Bildzaehler - letzter, f.abstand);
        }
        letzter = Bildzaehler;
        anzahl = FlugwegAnzahl;
      }
    }
    // A final count above 3 proves the gap comparison ran at least once.
    EXPECT_GT(anzahl, 3);
  }
}

// The table is filled directly instead of by sampling 30 000 times.
TEST_F(Flugschreiber, AFullTableTakesNoMoreSamples) {
  Bildzaehler = 3;
  StarteFlugwegAufzeichnung();
  // With the count at the limit, the next due sample is stored at index 30000 and the count
  // reaches 30001. Any sample after that is dropped.
  FlugwegAnzahl = kx::flightfiles::kMaxFlugwegpunkte;
  Simulationszeit = 99;
  Bildzaehler = 1000;
  SpeichereFlugwegpunkt();
  EXPECT_EQ(FlugwegAnzahl, 30001);
  EXPECT_EQ(Flugweg[30000].Uhrzeit, 99.0f);
  Simulationszeit = 100;
  Bildzaehler = 2000;
  SpeichereFlugwegpunkt();
  EXPECT_EQ(FlugwegAnzahl, 30001) << "the 30 001st sample is refused";
  EXPECT_EQ(Flugweg[30000].Uhrzeit, 99.0f);
}

// Two samples whose first and last times give the free flight's duration.
void zweiPunkte(double von, double bis, float ersteHoehe) {
  // Entry 0 is left untouched. The recorder takes the duration from the first and last times, here
  // bis − von; for example, 48632 − 43200 = 5432 s.
  Flugweg[1].Uhrzeit = static_cast<float>(von);
  Flugweg[1].Flughoehe = ersteHoehe;
  Flugweg[2].Uhrzeit = static_cast<float>(bis);
  FlugwegAnzahl = 3;
}

TEST_F(Flugschreiber, GoldenResultFiles) {
  // A free flight in German, metric, with a comma and code page 1252 letters in the pilot's name.
  Pilotenname = "J\xFCrgen Wei\xDF, Jr.";
  Verein = "LSV Hochwald e.V.";
  Flugzeugkennung = "D-KX15";
  Flugzeugklasse = 3;
  Aufgabentyp = 1;
  AmBoden = 1;
  Zufallsstartwert = 4711;
  // Gives a free flight lasting 5432 s with a first altitude of 500 m.
  zweiPunkte(43200, 48632, 500);
  Ergebnisdatei r = BerechneErgebnis();
  // The date and flight number are fixed after the calculation so the golden text does not depend
  // on the day or on the drawn number.
  r.Datum = "14.12.26";
  r.Flugnummer = 12345;
  EXPECT_EQ(formatResultFile(r), golden("results_free_flight.txt"));

  // An out-and-return in English and US units, ended in the air 40 km back from turn point 1,
  // with two competitors that never started.
  sprache(2, true);
  Pilotenname = "Ann Smith";
  Verein = "Gliding Club Hochwald";
  Flugzeugkennung = "N315KX";
  Flugzeugklasse = 2;
  Aufgabentyp = 3;
  AbflugGueltig = 1;
  Aufgabenlaenge = 100000;
  Schenkel1 = 50000;
  Wendepunkt1X = 50000;
  // The glider is 40 km back toward the start from turn point 1 at 50 km, so it is credited 50 +
  // 40 = 90 km.
  FlugzeugX = 10000;
  Wendepunkt1Erreicht = 1;
  AmBoden = 0;
  EigenerFlugplatz = 0;
  Zielflugplatz = 1;
  StartpunktBreite = 51.93f;
  StartpunktLaenge = 9.25f;
  Wendepunkt1Breite = 51.78f;
  Wendepunkt1Laenge = 9.55f;
  Abflugzeit = 43509;
  Wendepunkt1Zeit = 46900;
  // An elapsed task time of 7214 s since departure.
  Simulationszeit = 43509 + 7214;
  Abflughoehe = 1000;
  AnzahlKonkurrenten = 2;
  // Names are padded to 15 characters and type names to 10, the fixed widths the golden file
  // expects.
  Konkurrenten[0].Konkurrentenname = "Anna           ";
  Konkurrenten[0].Typname = "Falke     ";
  Konkurrenten[1].Konkurrentenname = "Bert           ";
  Konkurrenten[1].Typname = "Kranich   ";
  Zufallsstartwert = 815;
  r = BerechneErgebnis();
  // BerechneErgebnis overwrites the task length with the credited distance, so later cases that
  // need the full length must set it again.
  EXPECT_EQ(Aufgabenlaenge, 90000) << "the credited distance is stored back";
  r.Datum = "03.07.26";
  r.Flugnummer = 64999;
  EXPECT_EQ(formatResultFile(r), golden("results_out_and_return_us.txt"));

  // An orientation flight in French with an engine, finished: line 20 is the first sample's altitude.
  sprache(3, false);
  Pilotenname = "\xC9lodie Dupont";
  Verein = "AV Eulenheide";
  Flugzeugname = "Kestrel 15M";
  Flugzeugkennung = "F-CKXM";
  Flugzeugklasse = 4;
  Aufgabentyp = 5;
  Aufgabenlaenge = 25000;
  AmBoden = 1;
  ZielErreicht = 1;
  Abflugzeit = 41400;
  Wendepunkt1Zeit = 0;
  Zielzeit = 44142;
  StartpunktBreite = 51.7f;
  StartpunktLaenge = 9.4f;
  // The orientation flight's samples run from 41000 to 44200 s with a first altitude of 620 m.
  zweiPunkte(41000, 44200, 620);
  Motorwert = 1;
  Motorlaufzeit = 312.5f;
  Zufallsstartwert = 99;
  r = BerechneErgebnis();
  r.Datum = "01.08.27";
  r.Flugnummer = 31337;
  EXPECT_EQ(formatResultFile(r), golden("results_orientation.txt"));
}

// Start point (0, 0); turn point 1 50 km east (30 km on the triangle); on the triangle, turn point 2
// at (15 km, 26 km); the goal 50 km east, the orientation flight's goal 25 km south.
TEST_F(Flugschreiber, CreditedDistanceSpeedAndPoints) {
  // One scoring case: the task type, the task length, the leg lengths, the progress flags, the
  // glider's position and the credited distance in metres.
  struct Fall {
    const char* was;
    int32_t typ;
    float laenge, s1, s2, s3;
    uint8_t abflug, wp1, wp2, ziel;
    float x, y;
    float strecke;  // m
  };
  // The expected distances follow from the geometry. Before a turn point, the credit is the leg
  // minus the distance still to go: (20 km, 7.5 km) is 12.5 km from turn point 1, so 30 − 12.5 =
  // 17.5 km. After a turn point, the credit is the distance flown from it, capped at the next leg:
  // (50 km, 40 km) is 44.7 km from turn point 1, capped at 30 km, giving 60 km. A negative credit
  // gives 0, and so does a flight without a departure.
  const Fall faelle[] = {
      {"goal flight ended in the air", 2, 50000, 50000, 0, 0, 1, 0, 0, 0, 30000, 0, 30000},
      {"goal flight finished", 2, 50000, 50000, 0, 0, 1, 0, 0, 1, 60000, 0, 50000},
      {"goal flight flown the wrong way", 2, 50000, 50000, 0, 0, 1, 0, 0, 0, -20000, 0, 0},
      {"goal flight without a departure", 2, 50000, 50000, 0, 0, 0, 0, 0, 0, 30000, 0, 0},
      {"out-and-return back 40 km from turn point 1", 3, 100000, 50000, 0, 0, 1, 1, 0, 0, 10000, 0, 90000},
      {"out-and-return before turn point 1", 3, 100000, 50000, 0, 0, 1, 0, 0, 0, 20000, 0, 20000},
      {"out-and-return without a departure", 3, 100000, 50000, 0, 0, 0, 0, 0, 0, 20000, 0, 0},
      {"triangle after both turn points", 4, 90000, 30000, 30000, 30000, 1, 1, 1, 0, 15000, 15981, 70000},
      {"triangle after turn point 1 only", 4, 90000, 30000, 30000, 30000, 1, 1, 0, 0, 30000, 12000, 42000},
      {"triangle leg 2 capped", 4, 90000, 30000, 30000, 30000, 1, 1, 0, 0, 50000, 40000, 60000},
      {"triangle before turn point 1, off the course", 4, 90000, 30000, 30000, 30000, 1, 0, 0, 0, 20000, 7500, 17500},
      {"triangle departed at the start line's end, no progress", 4, 90000, 30000, 30000, 30000, 1, 0, 0, 0, 0, 1000, 0},
      {"orientation flight", 5, 25000, 0, 0, 0, 1, 0, 0, 0, 0, 12000, 12000},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Aufgabentyp = f.typ;
    Aufgabenlaenge = f.laenge;
    Schenkel1 = f.s1;
    Schenkel2 = f.s2;
    Schenkel3 = f.s3;
    // The triangle's turn point 1 lies 30 km out; the goal and out-and-return tasks use 50 km.
    Wendepunkt1X = f.typ == 4 ? 30000.0f : 50000.0f;
    Wendepunkt2X = 15000;
    // (15000, 25981) is 30 km from both the start and (30000, 0), which makes the triangle
    // equilateral with 30 km legs.
    Wendepunkt2Y = 25981;
    ZielX = f.typ == 5 ? 0.0f : 50000.0f;
    ZielY = f.typ == 5 ? 25000.0f : 0.0f;
    AbflugGueltig = f.abflug;
    Wendepunkt1Erreicht = f.wp1;
    Wendepunkt2Erreicht = f.wp2;
    ZielErreicht = f.ziel;
    FlugzeugX = f.x;
    FlugzeugY = f.y;
    Abflugzeit = f.abflug == 1 ? 43200.0f : 0.0f;
    // Exactly one hour after the departure, so the speed in km/h equals the distance in km.
    Zielzeit = Simulationszeit = 43200 + 3600;
    Ausgerollt = 0;
    const Ergebnisdatei r = BerechneErgebnis();
    // The credited distance is written back into Aufgabenlaenge, which is why each case sets it
    // again.
    EXPECT_NEAR(Aufgabenlaenge, f.strecke, 1.0f);
    EXPECT_EQ(r.Flugdauer, f.abflug == 1 ? 3600.0f : 0.0f) << "no time of day as task time";
    EXPECT_NEAR(r.Strecke, f.strecke / 1000.0f, 0.001);
    EXPECT_NEAR(r.Schnitt, f.strecke / 1000.0f, 0.001) << "one hour";
    // Points are distance in km × speed in km/h × Wertungsfaktor, which is 1 here; with one hour
    // flown this is the distance squared.
    EXPECT_NEAR(r.Punkte, f.strecke / 1000.0f * f.strecke / 1000.0f, 0.1);
  }
  ZielX = 50000;
  ZielY = 0;
  AbflugGueltig = 1;

  // E = 0: speed and points 0. A roll-out to rest doubles the points. A crash is no landing.
  Aufgabentyp = 2;
  Aufgabenlaenge = 50000;
  ZielErreicht = 0;
  FlugzeugX = 20000;
  FlugzeugY = 0;
  Abflugzeit = 43200;
  Simulationszeit = 43200;
  Ergebnisdatei r = BerechneErgebnis();
  EXPECT_EQ(r.Flugdauer, 0);
  EXPECT_EQ(r.Schnitt, 0);
  EXPECT_EQ(r.Punkte, 0);
  // Reset after the previous call stored the credited 20 km.
  Aufgabenlaenge = 50000;
  Simulationszeit = 43200 + 1800;
  // 20 km in 1800 s is 40 km/h, so the points are 40 × 20 × 1.1 = 880.
  Wertungsfaktor = 1.1f;
  const double einfach = BerechneErgebnis().Punkte;
  EXPECT_NEAR(einfach, 40.0 * 20.0 * 1.1, 0.01);
  Aufgabenlaenge = 50000;
  // Rolled out to rest and on the ground: the points double to 1760.
  Ausgerollt = 1;
  AmBoden = 1;
  r = BerechneErgebnis();
  EXPECT_NEAR(r.Punkte, 2 * einfach, 0.01);
  EXPECT_TRUE(r.Gelandet);
  // With a crash flagged, the flight no longer counts as landed, even while rolled out and on the
  // ground.
  Bruch = 1;
  EXPECT_FALSE(BerechneErgebnis().Gelandet);
  EXPECT_EQ(formatResultFile(BerechneErgebnis()).find("\r\n0\r\nWaldwiese\r\n") != std::string::npos, true);
}

TEST_F(Flugschreiber, FlightsWithoutSamplesAndUnknownAirfields) {
  // Free flight without samples: elapsed time 0.
  Aufgabentyp = 1;
  // No samples are present after SetUp, so the free flight's elapsed time is 0.
  EXPECT_EQ(BerechneErgebnis().Flugdauer, 0);
  zweiPunkte(100, 350, 0);
  EXPECT_EQ(BerechneErgebnis().Flugdauer, 250);

  // Orientation flight without samples: the current altitude as the departure altitude.
  SetzeFlugschreiberZurueck();
  Aufgabentyp = 5;
  // The altitude is the negated Z, so −812 m reads as 812 m.
  FlugzeugZ = -812;
  EXPECT_EQ(BerechneErgebnis().Abflughoehe, 812);

  // An airfield number outside the table writes an empty name.
  Aufgabentyp = 2;
  // Both airfield numbers lie outside the two-entry table set up in SetUp.
  EigenerFlugplatz = 7;
  Zielflugplatz = -1;
  const Ergebnisdatei r = BerechneErgebnis();
  EXPECT_EQ(r.Startflugplatz, "");
  EXPECT_EQ(r.Zielflugplatz, "");
}

TEST_F(Flugschreiber, CompetitorFigures) {
  struct Fall {
    const char* was;
    float start, schnitt, strecke;
    uint8_t imZiel;
    bool objekt, aktiv;
    float weg;  // m since the route point passed last
    double jetzt;
    float ergStrecke, ergSchnitt, ergPunkte;
  };
  // The task length handed to each competitor's evaluation.
  const float L0 = 60000;
  // The figures: under way, 29.5 km + 0.5 km = 30 km in 1800 s gives 60 km/h and 30 × 60 × 1.1 =
  // 1980 points. Finished: 60 × 72 × 1.1 = 4752, doubled. Landed out: 40 × 51 × 1.1 = 2244, not
  // doubled. A zero start time, or no traffic object, scores nothing.
  const Fall faelle[] = {
      {"not started", 0, 0, 0, 0, true, true, 0, 50000, 0, 0, 0},
      {"no traffic object: not started", 40000, 70, 30000, 0, false, true, 500, 50000, 0, 0, 0},
      {"under way", 43200, 0, 29500, 0, true, true, 500, 43200 + 1800, 30000, 60, 1980},
      {"started this instant", 43200, 0, 0, 0, true, true, 100, 43200, 100, 0, 0},
      {"finished", 43200, 72, 60000, 1, true, false, 0, 50000, 60000, 72, 2 * 4752},
      {"landed out", 43200, 51, 40000, 0, true, false, 0, 50000, 40000, 51, 2244},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    KonkurrentTyp& k = Konkurrenten[0];
    k.Startuhrzeit = f.start;
    k.Schnitt = f.schnitt;
    k.Strecke = f.strecke;
    k.ImZiel = f.imZiel;
    k.Punktefaktor = 1.1f;
    Simulationszeit = f.jetzt;
    // Evaluates competitor 0 from its record plus the traffic object's state and the distance
    // flown since its last route point.
    const KonkurrentenWertung w = WerteKonkurrentAus(0, f.objekt, f.aktiv, f.weg, L0);
    EXPECT_NEAR(w.Strecke, f.ergStrecke, 0.01f);
    EXPECT_NEAR(w.Schnitt, f.ergSchnitt, 0.01f);
    // Exact comparison: the points must come out as exactly the values in the table.
    EXPECT_EQ(w.Punkte, f.ergPunkte);
  }
}

// A triangle flown against four competitors, their records and traffic objects as the flight
// leaves them: one finished, one landed out, one on its second leg 5 km past turn point 1 (its
// route point 2) and 25 km short of turn point 2, one never across the start line. The file is the debriefing's ranking fixture too.
TEST_F(Flugschreiber, GoldenTriangleWithCompetitorsInEveryState) {
  Pilotenname = "Anna B.";
  Verein = "LSV Waldwiese";
  Flugzeugkennung = "D-KXAB";
  Flugzeugklasse = 2;
  Aufgabentyp = 4;
  Aufgabenlaenge = 90000;
  Schenkel1 = Schenkel2 = Schenkel3 = 30000;
  AbflugGueltig = 1;
  Wendepunkt1Erreicht = Wendepunkt2Erreicht = ZielErreicht = 1;
  AmBoden = 1;
  EigenerFlugplatz = Zielflugplatz = 0;
  StartpunktBreite = 51.4f;
  StartpunktLaenge = 9.1f;
  Wendepunkt1Breite = 51.65f;
  Wendepunkt1Laenge = 9.3f;
  Wendepunkt2Breite = 51.4f;
  Wendepunkt2Laenge = 9.5f;
  Abflugzeit = 43200;
  Wendepunkt1Zeit = 45000;
  Wendepunkt2Zeit = 46800;
  Zielzeit = 48600;
  Simulationszeit = 48700;
  Abflughoehe = 1000;
  Zufallsstartwert = 2024;

  // One landscape traffic object, then the four competitors.
  SetzeFlugverkehrZurueck();
  AnzahlKonkurrenten = 4;
  // Object 0 is the landscape traffic; competitor i is object 1 + i.
  AnzahlVerkehrsobjekte = 5;
  const struct {
    const char* name;
    const char* typ;
    float start, schnitt, strecke;
    uint8_t imZiel, feldlandung, aktiv;
    int16_t routenpunkt;
    float weg;  // m from the route point passed last
  } k[] = {
      {"Finn H.        ", "LS8       ", 43300, 72, 90000, 1, 0, 0, 4, 0},
      {"Lena M.        ", "ASW 24    ", 43250, 41, 41000, 0, 1, 0, 2, 0},
      {"Otto R.        ", "Discus    ", 43500, 0, 30000, 0, 0, 1, 3, 5000},
      {"Ute S.         ", "LS4       ", 0, 100000, 0, 0, 0, 1, 1, 800},
  };
  for (int i = 0; i < 4; ++i) {
    KonkurrentTyp& c = Konkurrenten[i];
    c.Konkurrentenname = k[i].name;
    c.Typname = k[i].typ;
    c.Punktefaktor = 1.0f;
    c.Startuhrzeit = k[i].start;
    c.Schnitt = k[i].schnitt;
    c.Strecke = k[i].strecke;
    c.ImZiel = k[i].imZiel;
    c.Feldlandung = k[i].feldlandung;
    // Each competitor's traffic object is paired with its record by index.
    VerkehrsobjektTyp& o = Verkehrsobjekte[1 + i];
    o.Aktiv = k[i].aktiv;
    o.AnzahlRoutenpunkte = 5;
    o.Routenpunkt = k[i].routenpunkt;
    // The point passed last at (20 km, 10 km), the point ahead 25 km further east.
    o.Route[o.Routenpunkt - 1].X = 20000;
    o.Route[o.Routenpunkt - 1].Y = 10000;
    o.Route[o.Routenpunkt].X = 45000;
    o.Route[o.Routenpunkt].Y = 10000;
    // The object stands weg metres east of the point passed last.
    o.X = 20000 + k[i].weg;
    o.Y = 10000;
  }
  Ergebnisdatei r = BerechneErgebnis();
  // Otto's stretch since turn point 1 counts, not the 25 km still ahead: 35 km in 5200 s.
  EXPECT_FLOAT_EQ(Konkurrenten[2].Strecke, 35000);
  ASSERT_EQ(r.Konkurrenten.size(), 4u);
  // Otto started at 43500 and the time is now 48700, so 5200 s; 35 km over that time is about
  // 24.23 km/h.
  EXPECT_NEAR(r.Konkurrenten[2].Schnitt, 35.0 / 5200 * 3600, 0.01);
  r.Datum = "14.06.26";
  r.Flugnummer = 4711;
  EXPECT_EQ(formatResultFile(r), golden("results_triangle_competitors.txt"));
  // Clears the competitors and traffic so the following tests start without them.
  AnzahlKonkurrenten = 0;
  SetzeFlugverkehrZurueck();
}

// The track and result files belong together: killed at any step of their writing, the next start
// finds both new or both old; a full disk at the result file keeps both old.
TEST_F(Flugschreiber, TrackAndResultFilesAreWrittenAsOne) {
  // A free flight, so the result file has a layout.
  Aufgabentyp = 1;
  const auto alt = [&] {
    kx::files::writeFileAtomic(allgemein("flightpath.trs"), "old track");
    kx::files::writeFileAtomic(allgemein("results.txt"), "old result");
  };
  alt();
  // The first callback writes both files and is killed at each step in turn. The second runs what
  // the next start runs. The third checks the outcome after each step and then restores the old
  // pair.
  kxtest::killAtEachStep(
      [&] {
        std::string fehler;
        SchreibeFlugdateien(fehler);
      },
      [&] { VollendeDateigruppen(); },
      [&](int) {
        // The two files must be either both old or both new.
        const bool trackAlt = fileText(allgemein("flightpath.trs")) == "old track";
        EXPECT_EQ(fileText(allgemein("results.txt")) == "old result", trackAlt);
        // No half-written or temporary files may remain in the installation.
        EXPECT_TRUE(kxtest::leftovers(inst.root()).empty()) << kxtest::leftovers(inst.root()).front();
        alt();
      });

  // The hook refuses the write step for results.txt only, so the track file's write would succeed
  // on its own; the whole pair must still stay old.
  kx::files::setWriteStepHook([&](std::string_view schritt, const fs::path& datei) {
    return !(schritt == "write" && datei.filename() == "results.txt");
  });
  std::string fehler;
  EXPECT_FALSE(SchreibeFlugdateien(fehler));
  // The hook is cleared before the next write, which must succeed.
  kx::files::setWriteStepHook({});
  EXPECT_NE(fehler.find("results.txt"), std::string::npos) << fehler;
  EXPECT_EQ(fileText(allgemein("flightpath.trs")), "old track");
  EXPECT_EQ(fileText(allgemein("results.txt")), "old result");
  // A normal write then produces two files the format readers accept.
  ASSERT_TRUE(SchreibeFlugdateien(fehler)) << fehler;
  kx::flightfiles::Flugwegdatei track;
  EXPECT_TRUE(kx::flightfiles::readTrackFile(allgemein("flightpath.trs"), track).ok());
  Ergebnisdatei r;
  EXPECT_TRUE(kx::flightfiles::readResultFile(allgemein("results.txt"), r).ok());
}

TEST_F(Flugschreiber, ResultFileGetsTheShortDateAndAFlightNumber) {
  Aufgabentyp = 1;
  std::string fehler;
  ASSERT_TRUE(SchreibeFlugdateien(fehler)) << fehler;
  Ergebnisdatei r;
  ASSERT_TRUE(kx::flightfiles::readResultFile(allgemein("results.txt"), r).ok());
  // The date has the form dd.mm.yy: eight characters with dots at positions 2 and 5.
  ASSERT_EQ(r.Datum.size(), 8u);
  EXPECT_EQ(r.Datum, KurzesDatum());
  EXPECT_EQ(r.Datum[2], '.');
  EXPECT_EQ(r.Datum[5], '.');
  // The drawn flight number lies between 0 and 64999.
  EXPECT_GE(r.Flugnummer, 0);
  EXPECT_LE(r.Flugnummer, 64999);
}

// Either file unwritable, or a task type without a result layout: reported with the file's name,
// both old files untouched.
TEST_F(Flugschreiber, AFailedEndOfRunWriteKeepsBothOldFiles) {
  struct Fall {
    const char* was;
    int32_t typ;
    const char* ordner;  // a folder in the way of this file
  };
  const Fall faelle[] = {{"result file in the way", 1, "results.txt"},
                         {"track file in the way", 2, "flightpath.trs"},
                         {"no result layout", 0, nullptr}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    for (const char* name : {"flightpath.trs", "results.txt"}) {
      // remove_all, because an earlier case may have left a directory under this name.
      fs::remove_all(allgemein(name));
      kx::files::writeFileAtomic(allgemein(name), std::string("old ") + name);
    }
    if (f.ordner) {
      // The file is replaced by a folder containing a child, so the name cannot be written as a
      // file.
      fs::remove(allgemein(f.ordner));
      fs::create_directories(allgemein(f.ordner) / "kept");
    }
    Aufgabentyp = f.typ;
    std::string fehler;
    EXPECT_FALSE(SchreibeFlugdateien(fehler));
    // The error must name the blocked file, or results.txt when the task type has no layout.
    EXPECT_NE(fehler.find(f.ordner ? f.ordner : "results.txt"), std::string::npos) << fehler;
    for (const char* name : {"flightpath.trs", "results.txt"}) {
      if (f.ordner && std::string(name) == f.ordner) {
        EXPECT_TRUE(fs::is_directory(allgemein(name) / "kept"));
      } else {
        EXPECT_EQ(fileText(allgemein(name)), std::string("old ") + name);
      }
    }
  }
}

}  // namespace
