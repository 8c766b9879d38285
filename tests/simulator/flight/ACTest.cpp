// The aircraft data file: the reader, the values LeseFlugzeugdaten derives, and rejected files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

#include "AC.h"
#include "Flugzeugdaten.h"

namespace {
namespace fs = std::filesystem;

// Every value of the fixture differs and lies within the reader's ranges (lines counted from 0):
// value j of line l is (l * 10 + j) / 1000, the drag polar's CL the grid (l - 16) / 10, the
// integers of lines 105, 120 and 121 l * 10 + j, and aspect ratio, area, mass and load limit lifted.
float v(int line, int j = 0) {
  if (line >= 6 && line <= 36 && j == 0) return static_cast<float>(line - 16) / 10;
  if (line == 105 || line == 120 || line == 121) return static_cast<float>(line * 10 + j);
  double w = (line * 10 + j) / 1000.0;
  // Aspect ratio and area become 10.84 and 10.85, inside the aspect-ratio range of 3 to 60.
  if (line == 84 || line == 85) w += 10;
  // The mass becomes 300.87 kg.
  if (line == 87) w += 300;
  if (line == 112) w += 3;  // a load limit below 3 becomes 7
  return static_cast<float>(w);
}

std::string text(float x) {
  char b[32];
  // Nine significant digits are enough to give back the same float, so read values compare equal
  // to v.
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(x));
  return b;
}

constexpr int kZeilen = 132;

// A complete file with N flap settings; `ersetzt` replaces whole lines (0-based).
std::string fixture(int n, const std::map<int, std::string>& ersetzt = {},
                    const char* zeilenende = "\r\n") {
  std::string out;
  for (int l = 0; l < kZeilen; ++l) {
    std::string s;
    if (auto it = ersetzt.find(l); it != ersetzt.end()) {
      s = it->second;
    } else if (l == 0) {
      s = " Testflieger 1 ";
    } else if (l <= 3 || l >= 130) {
      s = "free text " + std::to_string(l);
    } else if (l == 4) {
      s = std::to_string(n) + " flaps";
    } else if (l >= 122 && l <= 126) {
      // The names are padded with spaces on both sides so the reader's trimming can be checked.
      s = "  name" + std::to_string(l) + ".x  ";
    } else {
      int count = 1;
      if (l == 5 || l == 37 || l == 38) count = n;
      // Polar rows (6 to 36) and lift-curve rows (39 to 79) have a shared first column followed by
      // one column per flap setting, so n + 1 values.
      if ((l >= 6 && l <= 36) || (l >= 39 && l <= 79)) count = n + 1;
      if (l == 80) count = 2;
      if (l == 116 || l == 117) count = 3;
      for (int j = 0; j < count; ++j) s += text(v(l, j)) + (j + 1 < count ? "\t" : "");
      s += "  comment " + std::to_string(l);
    }
    out += s + zeilenende;
  }
  return out;
}

class ACTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeACZurueck();
    dir_ = fs::temp_directory_path() / ("kx_ac_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Datenpfade.Flugzeugordner = dir_.string() + "/";
    // The reader opens TestACData.txt for this type, the same name write() uses.
    Flugzeugtyp = "Test";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& content) {
    // Binary mode keeps the chosen line endings exactly as written.
    std::ofstream(dir_ / "TestACData.txt", std::ios::binary) << content;
  }
  bool load(const std::string& content) {
    write(content);
    error_.clear();
    return LeseFlugzeugdaten(error_);
  }

  fs::path dir_;
  std::string error_;
};

TEST_F(ACTest, EveryLineLandsInItsValue) {
  ASSERT_TRUE(load(fixture(2))) << error_;
  EXPECT_EQ(Flugzeugname, " Testflieger 1 ");
  EXPECT_EQ(Klappenzahl, 2);
  // The line-5 value for flap setting f lands at 7 * kPolarMaxFahrt + f, because settings count
  // from 1.
  EXPECT_FLOAT_EQ(Polarkennwerte[7 * kPolarMaxFahrt + 1], v(5, 0));
  EXPECT_FLOAT_EQ(Polarkennwerte[7 * kPolarMaxFahrt + 2], v(5, 1));
  for (int k : {0, 17, 30}) {
    for (int f = 1; f <= 2; ++f) {
      // The CL column is stored for each setting and the drag column of setting f comes from
      // column f.
      EXPECT_FLOAT_EQ(CwTabelle[f].Ca[k], v(6 + k, 0)) << k;
      EXPECT_FLOAT_EQ(CwTabelle[f].Cw[k], v(6 + k, f)) << k;
    }
  }
  for (int f = 1; f <= 2; ++f) {
    // Angles are read in degrees and divided by 57.3.
    EXPECT_FLOAT_EQ(CaTabelle[f].AlphaMax, v(37, f - 1) / 57.3f);
    EXPECT_FLOAT_EQ(CaTabelle[f].CaMax, v(38, f - 1));
    for (int k : {0, 20, 40}) {
      EXPECT_FLOAT_EQ(CaTabelle[f].Alpha[k], v(39 + k, 0) / 57.3f) << k;
      EXPECT_FLOAT_EQ(CaTabelle[f].Ca[k], v(39 + k, f)) << k;
    }
  }
  EXPECT_FLOAT_EQ(TrimmungMin, v(80, 0) / 57.3f);
  EXPECT_FLOAT_EQ(TrimmungMax, v(80, 1) / 57.3f);
  // Each scalar is paired with the line it comes from.
  const std::pair<float*, int> skalare[] = {
      {&Seitenkraftfaktor, 82}, {&KFaktor, 83}, {&Streckung, 84}, {&Flaechengroesse, 85},
      {&Flugzeugmasse, 87}, {&BremsklappenMax, 88}, {&BremsklappenSchritt, 89},
      {&MaxWasserballast, 90}, {&Traegheitsfaktor, 91}, {&NickrateMax, 92},
      {&Nickratenfaktor, 93}, {&Rollratenfaktor, 94}, {&Rollbeschleunigungsfaktor, 95},
      {&Spiralfaktor, 96}, {&Seitenruderausschlag, 97}, {&Seitenruderrate, 98},
      {&Seitenruderrollfaktor, 99}, {&Wendemomentfaktor, 100}, {&Abreissreserve, 101},
      {&Schuettelbeginn, 102}, {&Trudelschwelle, 103}, {&Trudelrate, 104},
      {&TrudelNickrate, 106}, {&TrudelRollrate, 107}, {&Federstaerke, 109},
      {&Abkippnickrate, 110}, {&Bodenanstellwinkel, 111}, {&Lastgrenze, 112},
      {&Schiebewiderstand, 114}, {&Fluegelbiegung, 115}, {&Wertungsfaktor, 118},
      {&Windgeraeuschfaktor, 119}, {&Motorwert, 127}, {&MotorstartMaxFahrt, 128},
      {&Kraftstoff, 129}};
  for (const auto& [wert, zeile] : skalare) EXPECT_FLOAT_EQ(*wert, v(zeile)) << "line " << zeile;
  EXPECT_EQ(Trudelart, v(105));
  EXPECT_EQ(Flugzeugklasse, v(120));
  EXPECT_EQ(Doppelsitzer, v(121));
  EXPECT_FLOAT_EQ(Einstellwinkel, v(113) / 57.3f);
  // The spiral factor is stored as read, and its cosine is stored as well.
  EXPECT_FLOAT_EQ(Spiralkosinus, std::cos(v(96)));
  EXPECT_FLOAT_EQ(WindenKupplung.x, v(116, 0));
  EXPECT_FLOAT_EQ(WindenKupplung.z, v(116, 2));
  EXPECT_FLOAT_EQ(SchleppKupplung.y, v(117, 1));
  // File names are trimmed of the padding.
  EXPECT_EQ(InstrumentenbildName, "name122.x");
  EXPECT_EQ(CockpitdateiName, "name123.x");
  EXPECT_EQ(InstrumentenbrettName, "name124.x");
  EXPECT_EQ(InnenModellDatei, "name125.x");
  EXPECT_EQ(AussenModellDatei, "name126.x");
}

TEST_F(ACTest, LineEndsDoNotMatter) {
  Flugzeugdaten crlf, lf;
  std::string e;
  // The parser is called on text with a name for its messages, so the same file can be compared
  // with CR LF and with LF endings.
  ASSERT_TRUE(kx::aircraft::parseAircraftData(fixture(3), "a", crlf, e)) << e;
  ASSERT_TRUE(kx::aircraft::parseAircraftData(fixture(3, {}, "\n"), "b", lf, e)) << e;
  EXPECT_EQ(crlf.Flugzeugname, lf.Flugzeugname);
  EXPECT_EQ(crlf.AussenModellDatei, lf.AussenModellDatei);
  EXPECT_FLOAT_EQ(crlf.CwTabelle[3].Cw[30], lf.CwTabelle[3].Cw[30]);
  EXPECT_FLOAT_EQ(crlf.Kraftstoff, lf.Kraftstoff);
}

// Values LeseFlugzeugdaten derives from the file and the settings.
TEST_F(ACTest, DerivedValues) {
  struct Fall {
    const char* was;
    int n;
    std::map<int, std::string> zeilen;
    std::function<void()> einstellungen;
    std::function<void()> pruefe;
  };
  // Six or fewer settings: the starting setting in these four cases fits n / 2 + 1 in integer
  // division, giving 1, 2, 3 and 4. HatKlappen is 0 for a single setting.
  const Fall faelle[] = {
      {"one flap setting", 1, {}, [] {},
       [] { EXPECT_EQ(HatKlappen, 0); EXPECT_EQ(Klappenstellung, 1); }},
      {"three flap settings", 3, {}, [] {}, [] { EXPECT_EQ(HatKlappen, 1); EXPECT_EQ(Klappenstellung, 2); }},
      {"five flap settings", 5, {}, [] {}, [] { EXPECT_EQ(Klappenstellung, 3); }},
      {"six flap settings", 6, {}, [] {},
       [] {
         // With six settings the flap change starts and ends at setting 4 with no share, so no
         // change is in progress.
         EXPECT_EQ(Klappenstellung, 4);
         EXPECT_EQ(KlappenwechselVon, 4);
         EXPECT_EQ(KlappenwechselNach, 4);
         EXPECT_EQ(KlappenwechselAnteil, 0);
       }},
      {"no tanks", 2, {{90, "0 maximum possible waterballast"}}, [] { Wasserballast = 100; },
       [] { EXPECT_EQ(Wasserballast, 0); EXPECT_EQ(HatWasserballast, 0); }},
      {"ballast above the maximum", 2, {{90, "150"}}, [] { Wasserballast = 200; },
       [] { EXPECT_EQ(Wasserballast, 150); EXPECT_EQ(HatWasserballast, 1); }},
      {"ballast below the maximum", 2, {{90, "150"}}, [] { Wasserballast = 80; },
       [] { EXPECT_EQ(Wasserballast, 80); }},
      {"load limit 2.5", 2, {{112, "2.5"}}, [] {}, [] { EXPECT_FLOAT_EQ(Lastgrenze, 7.0f); }},
      {"load limit 3", 2, {{112, "3"}}, [] {}, [] { EXPECT_FLOAT_EQ(Lastgrenze, 3.0f); }},
      {"buffet onset 0", 2, {{102, "0"}}, [] {}, [] { EXPECT_FLOAT_EQ(Schuettelbeginn, -0.5f); }},
      {"buffet onset -2", 2, {{102, "-2"}}, [] {}, [] { EXPECT_FLOAT_EQ(Schuettelbeginn, -2.0f); }},
      {"copilot in a two-seater", 2, {{121, "1"}}, [] { Copilot = 1; },
       [] { EXPECT_FLOAT_EQ(Zusatzmasse, 90.0f); }},
      {"copilot in a single-seater", 2, {{121, "0"}}, [] { Copilot = 1; },
       [] { EXPECT_FLOAT_EQ(Zusatzmasse, 0.0f); }},
      {"self launch without engine", 2, {{127, "0"}}, [] { SelbststartErlaubt = 1; },
       [] { EXPECT_EQ(SelbststartAktiv, 0); }},
      {"self launch with engine", 2, {{127, "1.5"}}, [] { SelbststartErlaubt = 1; },
       [] { EXPECT_EQ(SelbststartAktiv, 1); }},
      {"engine without self launch", 2, {{127, "1.5"}}, [] { SelbststartErlaubt = 0; },
       [] { EXPECT_EQ(SelbststartAktiv, 0); }},
      {"long names are cut to 25 characters before trimming", 2,
       {{122, "  Instrumentenbild_123456789.bmp"}, {125, "   Innen Modell.ddd   "}}, [] {},
       [] {
         // The first 25 characters are two spaces and "Instrumentenbild_123456", and trimming then
         // drops the spaces.
         EXPECT_EQ(InstrumentenbildName, "Instrumentenbild_123456");
         EXPECT_EQ(InnenModellDatei, "Innen Modell.ddd");
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Each case repeats SetUp's reset and paths so its settings run on a clean state before the
    // file is read.
    SetzeVariablenZurueck();
    SetzeACZurueck();
    Datenpfade.Flugzeugordner = dir_.string() + "/";
    Flugzeugtyp = "Test";
    f.einstellungen();
    ASSERT_TRUE(load(fixture(f.n, f.zeilen))) << error_;
    f.pruefe();
  }
}

// Files that would leave zeros or write past the tables are refused with the file and line.
TEST_F(ACTest, DamagedFilesAreRejected) {
  auto bis = [](int zeilen) {
    std::string s = fixture(2);
    size_t pos = 0;
    for (int i = 0; i < zeilen; ++i) pos = s.find("\r\n", pos) + 2;
    return s.substr(0, pos);
  };
  struct Fall {
    const char* was;
    std::string inhalt;
    const char* meldung;  // part of the message, after "<file>:"
  };
  const Fall faelle[] = {
      {"no flap settings", fixture(2, {{4, "0 flaps"}}), "5: the number of flap settings is 0"},
      {"seven flap settings", fixture(2, {{4, "7 flaps"}}), "5: the number of flap settings is 7"},
      {"flap count not a number", fixture(2, {{4, "two flaps"}}), "5: not a whole number"},
      {"maximum speed of flap 2 missing", fixture(2, {{5, "40"}}), "6: expected 2 values, found 1"},
      {"polar row without its drag", fixture(2, {{20, "0.3 0.01"}}), "21: expected 3 values"},
      {"bad number", fixture(2, {{100, "1,5"}}), "101: not a number: \"1,5\""},
      {"ends inside the lift curve", bis(50), "51: the file ends here"},
      {"ends before the engine values", bis(128), "129: the file ends here"},
      {"empty file", std::string(), "1: the file ends here"},
      {"reference area 0", fixture(2, {{85, "0 reference area"}}), "86: the reference area"},
      {"take-off mass 0", fixture(2, {{87, "0"}}), "88: the take-off mass"},
      {"inertia factor 0", fixture(2, {{91, "0"}}), "92: the inertia factor"},
      {"picture outside the folder", fixture(2, {{122, "..\\..\\x.bmp"}}), "123: \"..\\..\\x.bmp\" is not"},
      {"model with a path", fixture(2, {{126, "models/glider.ddd"}}), "127: \"models/glider.ddd\""},
      {"empty cockpit file name", fixture(2, {{123, "   "}}), "124: \"\" is not"},
      // Values the final glide or the flight model cannot keep finite.
      {"aspect ratio 0", fixture(2, {{84, "0 Aspect ratio"}}), "85: the aspect ratio is 0; it must be 3 to 60"},
      {"polar row off the CL grid", fixture(2, {{16, "0.05 0.01 0.01"}}), "17: the lift coefficient of the drag polar row is 0.05; it must be 0"},
      {"CL -1.0 row missing", fixture(2, {{6, "-0.95 0.1 0.1"}}), "7: the lift coefficient of the drag polar row is -0.95; it must be -1"},
      {"drag coefficient 0", fixture(2, {{20, "0.4 0.02 0"}}), "21: a drag coefficient is 0; it must be 0.001 to 1"},
      // Values their lines cannot mean.
      {"a whole polar of -4.9", fixture(1, {{6, "-1.0 -4.9"}}),
       "7: a drag coefficient with the engine running (negative) is -4.9; it must be -1 to -0.001"},
      {"a running engine's drag on a glider without engine", fixture(2, {{20, "0.4 -0.02 0.02"}, {127, "0"}}),
       "21: a drag coefficient is -0.02; it must be 0.001 to 1"},
      {"drag coefficient above 1", fixture(2, {{20, "0.4 0.02 1.01"}}), "21: a drag coefficient is 1.01"},
      {"engine value -1", fixture(2, {{127, "-1"}}), "128: the engine value is -1; it must be 0 to 5000"},
      {"load limit -1", fixture(2, {{112, "-1"}}), "113: the load-factor limit is -1; it must be 0 to 20"},
      {"spin yaw rate 0", fixture(2, {{104, "0"}}), "105: the spin yaw rate (rad/s) is 0; it must be 0.001 to 100"},
      {"negative roll rate", fixture(2, {{94, "-0.3"}}), "95: the roll-rate factor (rad/s) is -0.3"},
      {"fuel 1001", fixture(2, {{129, "1001"}}), "130: the fuel is 1001; it must be 0 to 1000"},
      {"mass 3.4e38", fixture(2, {{87, "3.4e38"}}), "88: the take-off mass (kg) is 3.4e+38"},
      {"mass just above the range", fixture(2, {{87, "5000.5"}}), "88: the take-off mass"},
      {"wing area 1e-30", fixture(2, {{85, "1e-30"}}), "86: the reference area (m^2) is 1e-30"},
      {"wing area 3e38", fixture(2, {{85, "3e38"}}), "86: the reference area"},
      {"lift coefficient 3e38", fixture(2, {{41, "-18 0.1 3e38"}}), "42: a lift coefficient is 3e+38"},
      {"CLmax 0", fixture(2, {{38, "1.4 0"}}), "39: CLmax is 0"},
      {"maximum speed 3e38", fixture(2, {{5, "50 3e38"}}), "6: a maximum speed"},
      {"a flight-model factor 1e30", fixture(2, {{95, "1e30"}}),
       "96: the roll acceleration factor (rad/s^2) is 1e+30; it must be 0 to 100"},
      {"engine value -3e38", fixture(2, {{127, "-3e38"}}), "128: the engine value is -3e+38"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetzeACZurueck();
    EXPECT_FALSE(load(f.inhalt));
    EXPECT_NE(error_.find("TestACData.txt:"), std::string::npos) << error_;
    EXPECT_NE(error_.find(f.meldung), std::string::npos) << error_;
    // A flap count still at 0 shows that the refused file stored nothing.
    EXPECT_EQ(Klappenzahl, 0) << "a refused file changes nothing";
  }
  // Lines 130 and 131 are free text and may be missing.
  EXPECT_TRUE(load(bis(130))) << error_;
  // The edges of the ranges are taken.
  EXPECT_TRUE(load(fixture(2, {{84, "60"}, {85, "5"}, {87, "5000"}, {38, "3 0.1"}, {41, "-90 -3 3"}}))) << error_;
  // These are the lower edges: aspect ratio 3, engine-running drag -1 (accepted because the engine
  // value 1.27 is nonzero), drag 0.001 and roll acceleration factor 0.
  EXPECT_TRUE(load(fixture(2, {{84, "3"}, {85, "50"}, {87, "50"}, {20, "0.4 -1 0.001"}, {95, "0"}}))) << error_;
  // These are the upper edges of engine-running drag, drag, engine value and fuel, plus the lowest
  // spin yaw rate and load limit.
  EXPECT_TRUE(load(fixture(2, {{20, "0.4 -0.001 1"}, {104, "0.001"}, {112, "0"}, {127, "5000"}, {129, "1000"}})))
      << error_;
  // These are the load limit and roll-rate factor at their maximum and the engine and fuel at 0.
  EXPECT_TRUE(load(fixture(2, {{112, "20"}, {127, "0"}, {129, "0"}, {94, "100"}}))) << error_;
}

TEST_F(ACTest, MissingFileAndUnsafeTypeAreRejected) {
  std::string e;
  // At this point no data file exists, so the message names the file that was looked for.
  EXPECT_FALSE(LeseFlugzeugdaten(e));
  EXPECT_NE(e.find("TestACData.txt"), std::string::npos) << e;
  // A type containing path separators is refused even though the file has been written.
  Flugzeugtyp = "..\\Test";
  write(fixture(2));
  EXPECT_FALSE(LeseFlugzeugdaten(e));
  EXPECT_NE(e.find("not a plain folder name"), std::string::npos) << e;
}

}  // namespace
