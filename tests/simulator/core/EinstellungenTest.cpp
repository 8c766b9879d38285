/*
 * Tests for the simulator's reader of the launcher's settings file, KSXInfo.txt. Each test fills a
 * SettingsFixture, writes it into a temporary installation, optionally cut to a number of lines,
 * and calls LeseEinstellungen. It then checks the globals the reader sets, the StartupError it
 * throws, or the warnings captured from stderr. The cases cover conversions of raw values, range
 * errors named by file and line, files that end early, the competitor table, checks of the video
 * path and the disk room left for video.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "Avi.h"
#include "Kumpelinfo.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SettingsFixture.h"
#include "SetupFile.h"
#include "FakeServices.h"
#include "StartupError.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"

namespace {
namespace fs = std::filesystem;
using kxtest::Competitor;
using kxtest::SettingsFixture;

class EinstellungenTest : public ::testing::Test {
 protected:
  // The reader writes process-wide globals, so both tables are reset before each test. Each test
  // then starts from the same state, whatever earlier tests read.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeKonkurrentenZurueck();
  }

  void lies(const SettingsFixture& f, int lines = 0) {
    f.write(inst.root(), lines);
    LeseEinstellungen();
  }
  // The message of the StartupError the reader throws (in the language read), or "" when it
  // reads the file.
  std::string fehler(const SettingsFixture& f, int lines = 0) {
    // Only StartupError is turned into a message. Any other exception escapes and fails the test.
    try {
      lies(f, lines);
    } catch (const StartupError& e) {
      // The text is rendered in the language the reader had already set when it stopped. A file
      // that fails before its language line is reached yields the reset language.
      return e.text(Sprache);
    }
    // An empty result means the read finished, so tests compare against "" to assert success.
    return "";
  }

  // Reads the file as it is on disk.
  std::string fehler_ohne_schreiben() {
    // This is used after a test has written or emptied KSXInfo.txt itself, so the fixture must not
    // overwrite that file.
    try {
      LeseEinstellungen();
    } catch (const StartupError& e) {
      return e.text(Sprache);
    }
    return "";
  }

  // The settings file lives in the daten() folder of this temporary installation.
  kxtest::TempInstallation inst;
  kxtest::FakeServices fake;
  // This aliases the fake's disk space so tests can set the free bytes that the video room is
  // computed from.
  kx::system::FakeDiskSpace& space = fake.space;
};

// Builds n competitors named Pilot1..PilotN, with type i+2 and skill cycling through 1..10. For
// example, i = 19 gives Pilot20 with type 21 and skill 10.
std::vector<Competitor> competitors(int n) {
  std::vector<Competitor> v;
  for (int i = 0; i < n; ++i) v.push_back({"Pilot" + std::to_string(i + 1), i + 2, 1 + i % 10});
  return v;
}

TEST_F(EinstellungenTest, ReadsTheLauncherLayoutForZeroThreeAndTwentyCompetitors) {
  // The three counts cover no competitors, a few, and a full table of 20, because the competitor
  // lines shift every line after them.
  for (int n : {0, 3, 20}) {
    SCOPED_TRACE(n);
    SettingsFixture f;
    f.competitors = competitors(n);
    f.outside = 1;
    f.buddyInfo = 0;
    f.driver = 2;
    f.language = 3;
    f.maxFramerate = 60;
    f.twoWindow = 1;
    f.grass = 1;
    lies(f);
    EXPECT_EQ(Basisverzeichnis, kx::files::basePathWindows());
    EXPECT_EQ(Pilotenname, "Erika Muster");
    EXPECT_EQ(Verein, "LSV Hochwald");
    EXPECT_EQ(Flugzeugkennung, "D-1234              ");  // first 20, not trimmed
    EXPECT_EQ(Bildbreite, 800);
    EXPECT_EQ(Bildhoehe, 600);
    EXPECT_EQ(Landschaftsname, "Hochwald");
    EXPECT_EQ(Flugzeugtyp, "Kestrel15");
    EXPECT_FLOAT_EQ(Windstaerke, 3.0f);
    // The direction is read in degrees and divided by 57.3, so 270 becomes about 4.712 radians.
    EXPECT_FLOAT_EQ(Windrichtung, 270.0f / 57.3f);
    EXPECT_FLOAT_EQ(Boeenstaerke, 1.0f);
    EXPECT_EQ(Startzeit, 36000);
    EXPECT_EQ(SoundAn, 1);
    EXPECT_EQ(Startszenario, 9);
    EXPECT_EQ(AktuellerFlugplatz, 0);
    EXPECT_FLOAT_EQ(Wendepunkt2Laenge, 8.4f);
    EXPECT_FLOAT_EQ(Abflughoehe, 1000.0f);
    EXPECT_EQ(AnzahlKonkurrenten, n);
    if (n > 0) {
      // For n = 3 the last entry is Pilot3, padded to 15 characters, with type 4 and skill 3.
      EXPECT_EQ(Konkurrenten[n - 1].Konkurrentenname, kx::files::padRight(f.competitors.back().name, 15));
      EXPECT_EQ(Konkurrenten[n - 1].Typ, n + 1);
      EXPECT_EQ(Konkurrenten[n - 1].Koennen, 1 + (n - 1) % 10);
    }
    EXPECT_EQ(AussenansichtErlaubt, 1);
    EXPECT_EQ(KumpelInfo, 0);
    EXPECT_EQ(Grafiktreiber, 2);
    EXPECT_EQ(Lautstaerke, 100);
    EXPECT_EQ(Sprache, 3);
    EXPECT_EQ(SichtweitenFaktor, 7);
    EXPECT_FLOAT_EQ(SeitenruderEmpfindlichkeit, 0.5f);
    EXPECT_EQ(AviGroesse, 300);
    EXPECT_EQ(Wolkengrafik, 0);
    EXPECT_FLOAT_EQ(Cockpitbewegung, 7.0f);
    EXPECT_EQ(MaxFramerate, 60);
    EXPECT_EQ(ZweiFensterEinstellung, 1);
    EXPECT_EQ(ZweiFensterModus, 0);
    EXPECT_EQ(Grasbueschel, 1);
  }
}

// The contract with the launcher: what its writer puts down, the simulator reads.
TEST_F(EinstellungenTest, ReadsWhatTheLaunchersWriterWrites) {
  // The file here comes from SchreibeSetupDatei rather than from the fixture, so any change in
  // either writer or reader that breaks their agreement fails this test.
  for (int n : {0, 3, 20}) {
    SCOPED_TRACE(n);
    SetupType s;
    s.Pilotenname = "Hans Segler";
    s.Verein = "FSV Kestrel";
    s.Flugzeugkennung = "D-KXAB";
    s.Aufloesung = 3;
    s.Landschaftsname = "Hochwald";
    s.Flugzeugtyp = "Kestrel15";
    s.Thermikstaerke = 7;
    s.Windstaerke = 4;
    s.Windrichtung = 90;
    s.Startzeit = 43200;
    s.Wasserballast = 80;
    s.SoundAn = 1;
    s.Startszenario = 5;
    s.EigenerFlugplatz = 2;
    s.Zielflugplatz = 9;
    s.Wendepunkt1Breite = 50.12345;
    s.Mogelfaktor = 99;
    s.AnzahlKonkurrenten = n;
    for (int k = 0; k < n; ++k) {
      s.KonkurrentName[k] = "Kumpel" + std::to_string(k);
      s.KonkurrentDefinition[k] = 10 + k;
      s.KonkurrentGeschick[k] = 1 + k % 10;
    }
    s.Aussenansicht = 1;
    s.Grafiktreiber = 1;
    s.Lautstaerke = 300;
    s.Sprache = 1;
    s.Einheiten = 2;
    s.SichtweitenFaktor = 4;
    s.Bremsklappenbedienung = 1;
    s.AviGroesse = 200;
    s.Videopfad = "";
    s.VolleDetails = 1;
    s.Texturfarbtiefe = 32;
    s.MaxFramerate = 30;
    s.ZweiFensterEinstellung = 2;
    s.Grasbueschel = 1;
    std::string err;
    ASSERT_TRUE(SchreibeSetupDatei(s, inst.daten() / "KSXInfo.txt", &err)) << err;
    // Cached path lookups are dropped before reading, because the file was written by a different
    // route than lies().
    kx::files::clearPathCache();
    LeseEinstellungen();
    EXPECT_EQ(Pilotenname, "Hans Segler");
    EXPECT_EQ(Flugzeugkennung, kx::files::padRight("D-KXAB", 20));
    EXPECT_EQ(Bildbreite, 1024);
    EXPECT_EQ(Thermikstaerke, 7);
    EXPECT_FLOAT_EQ(Windstaerke, 4);
    EXPECT_EQ(Startzeit, 43200);
    // Scenario 5 replaces the written goal, 9, with the own airfield, 2.
    EXPECT_EQ(Zielflugplatz, 2);  // scenario 5
    EXPECT_FLOAT_EQ(Wendepunkt1Breite, 50.12345f);
    EXPECT_EQ(Mogelfaktor, 99);
    EXPECT_EQ(AnzahlKonkurrenten, n);
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(Konkurrenten[k].Konkurrentenname, kx::files::padRight("Kumpel" + std::to_string(k), 15));
      EXPECT_EQ(Konkurrenten[k].Typ, 10 + k);
      EXPECT_EQ(Konkurrenten[k].Koennen, 1 + k % 10);
    }
    EXPECT_EQ(AussenansichtErlaubt, 1);
    // The expectations 300 to 50 here and 303 to 50 in the table fit a division by 6, with 50.5
    // rounding to even.
    EXPECT_EQ(Lautstaerke, 50);
    EXPECT_EQ(Sprache, 1);
    EXPECT_EQ(Einheitenflag, 1);
    EXPECT_EQ(SichtweitenFaktor, 4);
    // The airbrake flag is inverted: a written 1 reads as 0.
    EXPECT_EQ(BremsklappenAufGashebel, 0);
    // An empty video path falls back to KSX4.avi in the daten\Videos folder under the base
    // directory.
    EXPECT_EQ(Videodatei, Basisverzeichnis + "daten\\Videos\\KSX4.avi");
    EXPECT_EQ(ObjekteReduziert, 1);
    EXPECT_EQ(Texturfarbtiefe, 32);
    EXPECT_EQ(MaxFramerate, 30);
    // Graphics driver 1 with two-window setting 2 turns on two-window mode, and WPDokumentation
    // takes the value 2.
    EXPECT_EQ(ZweiFensterModus, 1);
    EXPECT_EQ(WPDokumentation, 2);
    EXPECT_EQ(Grasbueschel, 1);
  }
}

TEST_F(EinstellungenTest, MoreThanTwentyCompetitorsFillTheTableAndKeepTheLaterLinesInPlace) {
  SettingsFixture f;
  f.competitors = competitors(23);
  f.maxFramerate = 50;
  lies(f);
  // The count is capped at the table size. The three surplus competitor lines are still skipped,
  // so the framerate and grass lines that follow are read from their own places.
  EXPECT_EQ(AnzahlKonkurrenten, kMaxKonkurrenten);
  EXPECT_EQ(Konkurrenten[19].Typ, 21);
  EXPECT_EQ(MaxFramerate, 50);
  EXPECT_EQ(Grasbueschel, 1);
}

TEST_F(EinstellungenTest, CompetitorNamesAreCutOrPaddedToFifteen) {
  SettingsFixture f;
  f.competitors = {{"Bob", 3, 7}, {"ABCDEFGHIJKLMNOPQRST", 4, 10}};
  // The launcher pads to 15 and never cuts: the 20-character name's last five characters stand
  // before the numbers on the line.
  lies(f);
  EXPECT_EQ(Konkurrenten[0].Konkurrentenname, "Bob            ");
  EXPECT_EQ(Konkurrenten[0].Typ, 3);
  EXPECT_EQ(Konkurrenten[0].Koennen, 7);
  // Only the first 15 characters of the 20-character name are kept. The skill of 10 is still read
  // correctly after the overlong name.
  EXPECT_EQ(Konkurrenten[1].Konkurrentenname, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Konkurrenten[1].Koennen, 10);
}

// Each case changes a fixture field, reads the file and checks how the raw value was converted.
TEST_F(EinstellungenTest, ConversionTable) {
  struct Case {
    const char* what;
    std::function<void(SettingsFixture&)> set;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"units 2: US", [](SettingsFixture& f) { f.units = 2; },
       [] {
         EXPECT_EQ(Einheitenflag, 1);
         EXPECT_FLOAT_EQ(Einheitenfaktoren[0], 3.281f);
         EXPECT_FLOAT_EQ(Einheitenfaktoren[2], 3.2816668f);
         EXPECT_FLOAT_EQ(Einheitenfaktoren[4], 0.75024f);
       }},
      {"units 1: metric", [](SettingsFixture& f) { f.units = 1; },
       [] {
         EXPECT_EQ(Einheitenflag, 0);
         // Metric units set every conversion factor to 1.
         for (float v : Einheitenfaktoren) EXPECT_FLOAT_EQ(v, 1.0f);
       }},
      {"units 0: US", [](SettingsFixture& f) { f.units = 0; },
       [] {
         EXPECT_EQ(Einheitenflag, 1);
         // Units code 0 also selects US units.
         EXPECT_FLOAT_EQ(Einheitenfaktoren[1], 0.5396f);
       }},
      {"resolution -3", [](SettingsFixture& f) { f.resolution = -3; },
       [] {
         // A negative screen-size code is read as its positive counterpart, so -3 gives 1024x768
         // just as 3 would.
         EXPECT_EQ(Bildbreite, 1024);
         EXPECT_EQ(Bildhoehe, 768);
       }},
      {"resolution 6", [](SettingsFixture& f) { f.resolution = 6; },
       [] { EXPECT_EQ(Bildbreite, 1600); }},
      {"resolution 9 keeps the size", [](SettingsFixture& f) { f.resolution = 9; },
       [] {
         // An unknown code leaves the 800x600 size the reset set.
         EXPECT_EQ(Bildbreite, 800);
         EXPECT_EQ(Bildhoehe, 600);
       }},
      {"thermals, wind and gusts 0",
       [](SettingsFixture& f) {
         f.thermals = 0;
         f.wind = 0;
         f.gusts = 0;
       },
       [] {
         // Zero weather values are raised to minimums: thermals become 1, wind 0.1 with wind
         // present, and gusts 0.5.
         EXPECT_EQ(Thermikstaerke, 1);
         EXPECT_FLOAT_EQ(Windstaerke, 0.1f);
         EXPECT_EQ(WindVorhanden, 1);
         EXPECT_FLOAT_EQ(Boeenstaerke, 0.5f);
       }},
      {"OpenGL with two-window setting 2",
       [](SettingsFixture& f) {
         f.driver = 1;
         f.twoWindow = 2;
         f.documentation = 1;
       },
       [] {
         EXPECT_EQ(ZweiFensterModus, 1);
         EXPECT_EQ(WPDokumentation, 2);
       }},
      {"hardware kit with two-window setting 1",
       [](SettingsFixture& f) {
         f.driver = 2;
         f.twoWindow = 1;
         f.documentation = 1;
       },
       [] {
         EXPECT_EQ(ZweiFensterModus, 0);
         EXPECT_EQ(WPDokumentation, 1);
       }},
      {"scenario 4 takes the own airfield as goal",
       [](SettingsFixture& f) {
         f.scenario = 4;
         f.ownAirfield = 3;
         f.goalAirfield = 7;
       },
       [] {
         // Scenario 4 uses the own airfield for the goal and for the current and previous
         // airfield, ignoring the written goal of 7.
         EXPECT_EQ(Zielflugplatz, 3);
         EXPECT_EQ(AktuellerFlugplatz, 3);
         EXPECT_FLOAT_EQ(VorherigerFlugplatz, 3.0f);
       }},
      {"scenario 5 needs no goal of its own",
       [](SettingsFixture& f) {
         f.scenario = 5;
         f.ownAirfield = 3;
         f.goalAirfield = 250;
       },
       [] { EXPECT_EQ(Zielflugplatz, 3); }},
      {"scenario 2 keeps the goal",
       [](SettingsFixture& f) {
         f.scenario = 2;
         f.ownAirfield = 3;
         f.goalAirfield = 7;
       },
       [] { EXPECT_EQ(Zielflugplatz, 7); }},
      {"airbrakes 0", [](SettingsFixture& f) { f.airbrakes = 0; },
       [] { EXPECT_EQ(BremsklappenAufGashebel, 1); }},
      {"airbrakes 1", [](SettingsFixture& f) { f.airbrakes = 1; },
       [] { EXPECT_EQ(BremsklappenAufGashebel, 0); }},
      {"airbrakes 7", [](SettingsFixture& f) { f.airbrakes = 7; },
       [] { EXPECT_EQ(BremsklappenAufGashebel, 1); }},
      {"negative cockpit motion, texture depth 0, reduced 5",
       [](SettingsFixture& f) {
         f.cockpitMotion = -1;
         f.textureDepth = 0;
         f.reduced = 5;
       },
       [] {
         // A negative cockpit motion reads as 7, a texture depth of 0 becomes 16, and any
         // reduced-objects value other than 0 or 1 seen here reads as 1.
         EXPECT_FLOAT_EQ(Cockpitbewegung, 7.0f);
         EXPECT_EQ(Texturfarbtiefe, 16);
         EXPECT_EQ(ObjekteReduziert, 1);
       }},
      {"sight factor 15 is cut to 10", [](SettingsFixture& f) { f.sightFactor = 15; },
       [] { EXPECT_EQ(SichtweitenFaktor, 10); }},
      {"sight factor -2 is raised to 0", [](SettingsFixture& f) { f.sightFactor = -2; },
       [] { EXPECT_EQ(SichtweitenFaktor, 0); }},
      {"volume 300", [](SettingsFixture& f) { f.volume = 303; },
       [] { EXPECT_EQ(Lautstaerke, 50); }},  // 50.5 rounds to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once per test rather than once per case, so the globals are reset here to stop
    // one case from carrying values into the next.
    SetzeVariablenZurueck();
    SettingsFixture f;
    c.set(f);
    lies(f);
    c.check();
  }
}

TEST_F(EinstellungenTest, UnusableValuesStopTheStartWithFileAndLine) {
  struct Case {
    const char* what;
    std::function<void(SettingsFixture&)> set;
    int lines;
    const char* where;
  };
  const Case cases[] = {
      {"landscape escapes its folder", [](SettingsFixture& f) { f.landscape = "../etc"; }, 0,
       "KSXInfo.txt:5:"},
      {"glider type with a slash", [](SettingsFixture& f) { f.gliderType = "a/b"; }, 0,
       "KSXInfo.txt:6:"},
      {"empty landscape", [](SettingsFixture& f) { f.landscape = ""; }, 0, "KSXInfo.txt:5:"},
      {"own airfield 100", [](SettingsFixture& f) { f.ownAirfield = 100; }, 0, "KSXInfo.txt:19:"},
      {"goal airfield -1", [](SettingsFixture& f) { f.goalAirfield = -1; }, 0, "KSXInfo.txt:20:"},
      {"negative competitor count", [](SettingsFixture& f) { f.countOverride = -2; }, 0,
       "KSXInfo.txt:33:"},
      {"competitor definition -1",
       [](SettingsFixture& f) { f.competitors = {{"A", 1, 1}, {"B", -1, 1}}; }, 0,
       "KSXInfo.txt:35:"},
      {"count larger than the lines left", [](SettingsFixture& f) { f.countOverride = 60; }, 0,
       "KSXInfo.txt:34: malformed competitor line"},
      {"goal airfield 100 on a task", [](SettingsFixture& f) { f.goalAirfield = 100; }, 0,
       "KSXInfo.txt:20:"},
      // Weather and start values the flight or its track would not keep finite.
      {"thermal strength 2147483647", [](SettingsFixture& f) { f.thermals = INT32_MAX; }, 0,
       "KSXInfo.txt:7: the thermal strength is 2147483647; it must be 0 to 20"},
      {"wind 2147483647", [](SettingsFixture& f) { f.wind = INT32_MAX; }, 0, "KSXInfo.txt:8: the wind speed"},
      {"wind just above the range", [](SettingsFixture& f) { f.wind = 51; }, 0, "KSXInfo.txt:8:"},
      {"gusts -1", [](SettingsFixture& f) { f.gusts = -1; }, 0, "KSXInfo.txt:10: the gust strength is -1"},
      {"start time -2^31", [](SettingsFixture& f) { f.startTime = INT32_MIN; }, 0,
       "KSXInfo.txt:11: the start time (s after midnight) is -2147483648; it must be 0 to 86400"},
      {"start time 2^31 - 1", [](SettingsFixture& f) { f.startTime = INT32_MAX; }, 0, "KSXInfo.txt:11:"},
      {"negative water ballast", [](SettingsFixture& f) { f.ballast = -1; }, 0, "KSXInfo.txt:12:"},
  };
  // Each case must throw a StartupError whose message contains the file and line. Some cases also
  // require the value and the allowed range in the message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFixture f;
    c.set(f);
    const std::string msg = fehler(f, c.lines);
    EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
  }
  // The edges of the ranges are taken.
  SettingsFixture f;
  f.thermals = 20;
  f.wind = 50;
  f.gusts = 50;
  f.startTime = 86400;
  f.ballast = 1000;
  EXPECT_EQ(fehler(f), "");
  // This chained assignment sets all five fields to 0 to test the lower edge.
  f.thermals = f.wind = f.gusts = f.startTime = f.ballast = 0;
  EXPECT_EQ(fehler(f), "");
}

TEST_F(EinstellungenTest, AFileThatEndsEarlyReadsTheRestAsZeroWithOneWarning) {
  struct Case {
    const char* what;
    int competitors;
    int lines;
    const char* where;
  };
  const Case cases[] = {
      {"ends before the units line", 0, 43, "KSXInfo.txt:44:"},
      {"ends after line 50", 0, 50, "KSXInfo.txt:51:"},
      {"ends after line 71 with N = 2", 2, 71, "KSXInfo.txt:72:"},
      {"last line missing", 0, 77, "KSXInfo.txt:78:"},
      {"ends inside the competitor list", 3, 35, "KSXInfo.txt:36:"},
  };
  // A file cut short must still be read without error and must produce exactly one warning, which
  // names the first missing line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFixture f;
    // Units are set to metric so that a units line that was actually read can be told apart from a
    // missing line read as 0.
    f.units = 1;  // metric when it is read
    f.competitors = competitors(c.competitors);
    ::testing::internal::CaptureStderr();
    const std::string msg = fehler(f, c.lines);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(msg, "");
    EXPECT_NE(err.find(c.where), std::string::npos) << err;
    // The first and last occurrences of the phrase coincide, so together with the check above it
    // appears exactly once.
    EXPECT_EQ(err.find("the file ends"), err.rfind("the file ends")) << "one warning: " << err;
    // The landscape line lies before every cut point, so it is always read.
    EXPECT_EQ(Landschaftsname, "Hochwald");
  }
  // The units line is missing: it reads as 0, which means US units.
  SettingsFixture f;
  f.units = 1;
  ::testing::internal::CaptureStderr();
  lies(f, 43);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Einheitenflag, 1);
  EXPECT_FLOAT_EQ(Einheitenfaktoren[0], 3.281f);
  EXPECT_EQ(Sprache, 2);
  EXPECT_EQ(Grasbueschel, 0);
  // A missing texture depth reads as 0, which becomes 16.
  EXPECT_EQ(Texturfarbtiefe, 16);  // below 1 becomes 16
  // A huge count in a file that ends after it: blank competitors, no endless reading.
  f.countOverride = 2000000000;
  ::testing::internal::CaptureStderr();
  lies(f, 33);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(AnzahlKonkurrenten, 20);
  EXPECT_EQ(Konkurrenten[19].Konkurrentenname, std::string(15, ' '));
}

TEST_F(EinstellungenTest, EmptyOrShortFileNamesTheMissingLandscapeInTheLanguageKnown) {
  SettingsFixture f;
  ::testing::internal::CaptureStderr();
  // Cut after 4 lines, the file has no landscape line, and the message is in English.
  EXPECT_NE(fehler(f, 4).find("KSXInfo.txt:5: no landscape named"), std::string::npos);
  f.landscape = "";
  f.language = 1;
  // Language 1 renders the error in German and language 3, further down, in French, since the
  // language line is read before the error is thrown.
  const std::string de = fehler(f);
  ::testing::internal::GetCapturedStderr();
  EXPECT_NE(de.find("KSXInfo.txt:5: keine Landschaft"), std::string::npos) << de;
  f.landscape = "Hochwald";
  f.gliderType = "";
  f.language = 3;
  EXPECT_NE(fehler(f).find("KSXInfo.txt:6: aucun type"), std::string::npos);
  // Truncating the file leaves it present but empty. The empty file reports the missing landscape
  // in English.
  std::ofstream(inst.daten() / "KSXInfo.txt", std::ios::trunc);
  ::testing::internal::CaptureStderr();
  EXPECT_NE(fehler_ohne_schreiben().find("KSXInfo.txt:5: no landscape named"), std::string::npos);
  ::testing::internal::GetCapturedStderr();
}

TEST_F(EinstellungenTest, CompetitorDefinitionsAreCheckedAgainstTheDefinitionsRead) {
  SettingsFixture f;
  f.competitors = {{"A", 0, 5}, {"B", 2, 5}, {"C", 3, 5}};
  lies(f);
  // AnzahlKumpelDefinitionen is a global, so it is saved here and restored at the end for the
  // tests that follow.
  const int32_t vorher = AnzahlKumpelDefinitionen;
  AnzahlKumpelDefinitionen = 4;
  // With four definitions, the indices 0, 2 and 3 are all valid.
  EXPECT_NO_THROW(PruefeKonkurrentenTypen());
  AnzahlKumpelDefinitionen = 3;
  try {
    PruefeKonkurrentenTypen();
    ADD_FAILURE() << "no error";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("KSXInfo.txt:36: competitor definition number 3"), std::string::npos)
        << e.what();
  }
  AnzahlKumpelDefinitionen = vorher;
}

TEST_F(EinstellungenTest, MalformedNumberNamesItsLine) {
  SettingsFixture f;
  std::string text = f.text();
  const size_t p = text.find("         5 !Thermik");
  ASSERT_NE(p, std::string::npos);
  text.replace(p, 10, "      fuenf");
  std::ofstream(inst.daten() / "KSXInfo.txt", std::ios::binary) << text;
  try {
    LeseEinstellungen();
    FAIL() << "no error";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("KSXInfo.txt:7:"), std::string::npos) << e.what();
  }
}

TEST_F(EinstellungenTest, MissingFileNamesTheFile) {
  // No file has been written into the fresh installation, so the read must fail because the
  // settings file is missing.
  try {
    LeseEinstellungen();
    FAIL() << "no error";
  } catch (const StartupError& e) {
    // Named as the launcher writes it, with what to do.
    EXPECT_NE(std::string(e.what()).find("KSXInfo.txt: the settings file is missing"), std::string::npos)
        << e.what();
  }
}

TEST_F(EinstellungenTest, VideoFileIsCheckedWithoutBeingTouched) {
  const fs::path alt = inst.daten() / "Videos" / "flug.avi";
  kx::kit::AviWriter aufnahme;
  // This writes a tiny uncompressed AVI, and its bytes are kept so the reader can be shown to
  // leave the file unchanged.
  ASSERT_TRUE(aufnahme.open(alt, {kx::kit::kAviUncompressed, 8, 8, 5, 10000}));
  aufnahme.close();
  const std::string recording = [&] {
    std::ifstream in(alt, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();

  SettingsFixture f;
  f.videoPath = alt.string();
  lies(f);
  EXPECT_EQ(Videodatei, alt.string());
  std::ifstream in(alt, std::ios::binary);
  std::string inhalt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inhalt, recording);

  // A leading backslash starts at the installation root, as in the launcher.
  f.videoPath = "\\Daten\\Videos\\FLUG.AVI";
  lies(f);
  // The path keeps the case the user wrote and is joined to the base directory. resolve() still
  // maps it to the file on disk.
  EXPECT_EQ(Videodatei, Basisverzeichnis + "Daten\\Videos\\FLUG.AVI");
  EXPECT_EQ(kx::files::resolve(Videodatei), alt);

  // Someone's files, in the video folder or anywhere else, are never taken as the video.
  const fs::path notizen = inst.root() / "notizen.txt", fremdesAvi = inst.daten() / "Videos" / "urlaub.avi";
  std::ofstream(notizen, std::ios::binary) << "notes";
  std::ofstream(fremdesAvi, std::ios::binary) << "RIFF\x10\0\0\0AVI LIST\x04\0\0\0movi";
  const std::string fallback = Basisverzeichnis + "daten\\Videos\\KSX4.avi";
  // The candidate paths are a bare name, an empty path, a file in a missing folder, a text file
  // and an AVI stub not written by the simulator. Each one falls back to the default video.
  for (const std::string& p : {std::string("x"), std::string(""),
                               (inst.root() / "nirgends" / "v.avi").string(), notizen.string(),
                               fremdesAvi.string()}) {
    SCOPED_TRACE(p);
    f.videoPath = p;
    lies(f);
    EXPECT_EQ(Videodatei, fallback);
  }
  // Falling back neither creates the default video nor the folder of a rejected path.
  EXPECT_FALSE(fs::exists(inst.daten() / "Videos" / "KSX4.avi"));
  EXPECT_FALSE(fs::exists(inst.root() / "nirgends"));
}

// The room for video is the free space, plus the size of the existing recording, minus the size
// limit and one more MiB. The result never goes below 0.
TEST_F(EinstellungenTest, VideoRoomCountsTheOldFileAndIsNeverNegative) {
  const fs::path alt = inst.daten() / "Videos" / "flug.avi";
  kx::kit::AviWriter aufnahme;
  ASSERT_TRUE(aufnahme.open(alt, {kx::kit::kAviUncompressed, 8, 8, 5, 10000}));
  aufnahme.close();
  const int64_t groesse = static_cast<int64_t>(fs::file_size(alt));
  SettingsFixture f;
  f.videoPath = alt.string();
  f.aviSize = 300;
  space.bytes = 400ULL * 1024 * 1024;
  lies(f);
  // With 400 MiB free and a 300 MiB limit, the room is 400 - 300 - 1 = 99 MiB plus the old file's
  // size.
  EXPECT_EQ(VideoSpeicherFrei, 400LL * 1024 * 1024 + groesse - 300LL * 1024 * 1024 - 1048576);
  space.bytes = 100ULL * 1024 * 1024;
  lies(f);
  // With 100 MiB free, 100 - 300 - 1 MiB plus the small file is negative, so the room is clamped
  // to 0.
  EXPECT_EQ(VideoSpeicherFrei, 0);
}

}  // namespace
