// The cockpit definition file: positions of every block, scaling, view class, derived values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "AC.h"

namespace {
namespace fs = std::filesystem;

// Value j of line l is l * 10 + j (lines counted from 0), so every field differs.
float v(int line, int j = 0) { return static_cast<float>(line * 10 + j); }

// Values per line of the variable part (from T) and of the engine part; 0 marks a text line.
constexpr int kVariabel[67] = {3, 1, 1, 3, 1, 0, 2, 2, 1, 1, 1, 0, 2, 2, 0, 2, 2, 2, 0, 2, 2, 2, 2,
                               1, 0, 2, 2, 2, 2, 2, 0, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 0, 2, 2, 3,
                               0, 2, 2, 3, 0, 2, 2, 3, 0, 3, 3, 2, 0, 3, 3, 2, 0, 3, 3, 3, 0};
// The 28 engine lines follow the 67 variable lines, so a file with the engine part ends at line t
// + 95 and one without ends at t + 67.
constexpr int kMotor[28] = {2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 0, 2, 0, 2, 0, 2, 2, 0, 2, 2, 0};

// A cockpit file with `m` instruments; `ersetzt` replaces whole lines.
std::string fixture(int m, bool motor, const std::map<int, std::string>& ersetzt = {}) {
  std::map<int, int> werte;  // line -> number of values
  werte[3] = werte[4] = 3;
  for (int l = 5; l <= 14; ++l) werte[l] = 4;
  for (int l = 16; l <= 35; ++l) werte[l] = 1;
  werte[38] = 2;
  werte[39] = 1;
  for (int k = 0; k < m; ++k) {
    for (int i = 0; i < 19; ++i) werte[41 + 20 * k + i] = 1;
  }
  const int t = 41 + 20 * m;
  for (int i = 0; i < 67; ++i) werte[t + i] = kVariabel[i];
  // For example, nine instruments with the engine part give t = 221 and 316 lines in all.
  const int ende = motor ? t + 95 : t + 67;
  if (motor) {
    for (int i = 0; i < 28; ++i) werte[t + 67 + i] = kMotor[i];
  }
  std::string out;
  for (int l = 0; l < ende; ++l) {
    std::string s;
    // A replacement wins over every other rule, including the instrument-count line, so damaged
    // counts can be injected.
    if (auto it = ersetzt.find(l); it != ersetzt.end()) {
      s = it->second;
    } else if (l == 39) {
      // The count comes first and free text follows, like the trailing word on the other value
      // lines.
      s = std::to_string(m) + " instruments";
    } else if (werte[l] == 0) {
      s = "heading " + std::to_string(l);
    } else {
      // Value j of line l is written as l * 10 + j, which matches v(l, j). The trailing word
      // checks that text after the expected values is ignored.
      for (int j = 0; j < werte[l]; ++j) s += std::to_string(l * 10 + j) + " ";
      s += "comment";
    }
    // Lines end in CR LF.
    out += s + "\r\n";
  }
  return out;
}

class ACCockpitTest : public ::testing::Test {
 protected:
  // Every test starts from reset globals, a folder of its own and screen width 1024, which falls
  // in view class 3.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeACZurueck();
    // The process id in the folder name keeps test processes running at the same time from sharing
    // files.
    dir_ = fs::temp_directory_path() / ("kx_cockpit_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Datenpfade.Flugzeugordner = dir_.string() + "/";
    CockpitdateiName = "Cockpit.txt";
    Bildbreite = 1024;
  }
  void TearDown() override { fs::remove_all(dir_); }

  bool load(const std::string& content) {
    // Binary mode writes the CR LF endings exactly as the fixture built them.
    std::ofstream(dir_ / "Cockpit.txt", std::ios::binary) << content;
    error_.clear();
    // The reader's result is returned and its message is kept in error_ for the assertions.
    return LeseCockpitdatei(error_);
  }

  fs::path dir_;
  std::string error_;
};

TEST_F(ACCockpitTest, EveryLineLandsInItsField) {
  // A nonzero engine value makes the reader expect the engine part, which fixture(9, true)
  // supplies.
  Motorwert = 1;
  ASSERT_TRUE(load(fixture(9, true))) << error_;
  const CockpitdatenTyp& c = Cockpitdaten;
  // The panel scale is the panel width over 512: 380 / 512 = 0.7421875.
  const float s = v(38) / 512.0f;
  EXPECT_FLOAT_EQ(Panelmassstab, s);
  EXPECT_FLOAT_EQ(c.Panelursprung.x, v(3, 0));
  EXPECT_FLOAT_EQ(c.Panelursprung.z, v(3, 2));
  EXPECT_FLOAT_EQ(c.Auge.y, v(4, 1));
  EXPECT_FLOAT_EQ(c.Sichtklassen[10][3], v(14, 3));
  EXPECT_EQ(c.Schalter[1], v(16));
  EXPECT_EQ(c.Schalter[20], v(35));
  EXPECT_EQ(c.Panelbreite, v(38));
  EXPECT_EQ(c.Instrumentenzahl, 9);
  // Only the first and last of the nine instruments are checked.
  for (int k : {0, 8}) {
    const InstrumentTyp& r = c.Instrumente[k];
    // b is 41 for instrument 0 and 201 for instrument 8.
    const int b = 41 + 20 * k;
    EXPECT_EQ(r.Einheit, v(b));
    // Centre and pointer sizes are multiplied by the panel scale, while unit, shape, colour,
    // angles and range stay as read.
    EXPECT_FLOAT_EQ(r.MitteQuer, v(b + 2) * s);
    EXPECT_FLOAT_EQ(r.MitteTief, v(b + 3) * s);
    EXPECT_FLOAT_EQ(r.Zeigerlaenge, v(b + 4) * s);
    EXPECT_FLOAT_EQ(r.Zeigerfuss, v(b + 5) * s);
    EXPECT_FLOAT_EQ(r.Zeigerbreite, v(b + 6) * s);
    EXPECT_EQ(r.Zeigerform, v(b + 7));
    EXPECT_EQ(r.Zeigerfarbe[2], v(b + 10));
    EXPECT_FLOAT_EQ(r.Nullwinkel, v(b + 11));
    EXPECT_FLOAT_EQ(r.Skala, v(b + 12));
    EXPECT_FLOAT_EQ(r.Minimum, v(b + 13));
    EXPECT_FLOAT_EQ(r.Maximum, v(b + 14));
    EXPECT_FLOAT_EQ(r.Kruemmung, v(b + 15));
  }
  // t is 221.
  const int t = 41 + 20 * 9;
  EXPECT_FLOAT_EQ(c.Fadenpunkt.y, v(t, 1));
  EXPECT_EQ(c.Fadenbefestigung, v(t + 4));
  EXPECT_EQ(c.KompassTexturY, v(t + 6, 1));
  EXPECT_FLOAT_EQ(c.KompassTief, v(t + 7, 1) * s);
  EXPECT_FLOAT_EQ(c.KompassHoehe, v(t + 9) * s);
  EXPECT_FLOAT_EQ(c.KompassBreite, v(t + 10) * s);
  EXPECT_EQ(c.Meldungsbereich[0], v(t + 12, 0));
  EXPECT_EQ(c.Meldungsbereich[3], v(t + 13, 1));
  EXPECT_EQ(c.Navigationsseite[1], v(t + 15, 1));
  EXPECT_EQ(c.Navigationsseite[2], v(t + 16, 0));
  EXPECT_EQ(c.NavigationsTextY, v(t + 17, 1));
  EXPECT_EQ(c.Trimmanzeige.QuadX, v(t + 19, 0));
  EXPECT_EQ(c.Trimmanzeige.BezugY, v(t + 20, 1));
  EXPECT_FLOAT_EQ(c.Trimmanzeige.Quer, v(t + 21, 0) * s);
  EXPECT_FLOAT_EQ(c.Trimmanzeige.Hoehe, v(t + 22, 1));
  EXPECT_FLOAT_EQ(c.TrimmanzeigeWeg, v(t + 23) * s);
  EXPECT_EQ(c.Fahrwerkslampe.QuadY, v(t + 25, 1));
  EXPECT_EQ(c.Fahrwerkslampe.BezugX, v(t + 26, 0));
  EXPECT_FLOAT_EQ(c.Fahrwerkslampe.Tief, v(t + 27, 1) * s);
  EXPECT_FLOAT_EQ(c.FahrwerkslampeAusgefahren[0], v(t + 28, 0) * s);
  EXPECT_FLOAT_EQ(c.Fahrwerkslampe.Breite, v(t + 29, 0));
  EXPECT_FLOAT_EQ(c.MacCreadyAnzeige.Quer, v(t + 43, 0) * s);
  EXPECT_FLOAT_EQ(c.MacCreadyAnzeige.Buchstabenhoehe, v(t + 44, 1) * s);
  EXPECT_FLOAT_EQ(c.MacCreadyFarbe[2], v(t + 45, 2));
  EXPECT_FLOAT_EQ(c.Druckfenster.Tief, v(t + 47, 1) * s);
  EXPECT_FLOAT_EQ(c.Druckfenster.Textbreite, v(t + 48, 0) * s);
  EXPECT_EQ(c.Ballastbalken[0], v(t + 51, 0));  // millimetres, not scaled
  EXPECT_EQ(c.Ballastbalken[3], v(t + 52, 1));
  EXPECT_EQ(c.BallastbalkenFarbe[1], v(t + 53, 1));
  EXPECT_FLOAT_EQ(c.Bremsklappenkasten.Position.z, v(t + 55, 2));
  EXPECT_FLOAT_EQ(c.Bremsklappenkasten.Winkel[0], v(t + 56, 0));
  EXPECT_FLOAT_EQ(c.BremsklappenHebel[1], v(t + 57, 1));
  EXPECT_FLOAT_EQ(c.Woelbklappenkasten.Position.x, v(t + 59, 0));
  EXPECT_FLOAT_EQ(c.Woelbklappenkasten.Winkel[2], v(t + 60, 2));
  EXPECT_FLOAT_EQ(c.WoelbklappenHebel[0], v(t + 61, 0));
  EXPECT_FLOAT_EQ(c.Knueppel.Position.y, v(t + 63, 1));
  EXPECT_FLOAT_EQ(c.Knueppel.Winkel[1], v(t + 64, 1));
  EXPECT_FLOAT_EQ(c.KnueppelwegLaengs, v(t + 65, 0));
  EXPECT_FLOAT_EQ(c.KnueppelwegQuer, v(t + 65, 1));
  // Engine part: millimetres, not scaled.
  EXPECT_EQ(c.Drehzahlanzeige.QuadX, v(t + 67, 0));
  EXPECT_FLOAT_EQ(c.Drehzahlanzeige.Quer, v(t + 69, 0));
  EXPECT_FLOAT_EQ(c.Drehzahlanzeige.Hoehe, v(t + 70, 1));
  EXPECT_FLOAT_EQ(c.DrehzahlanzeigeWeg[1], v(t + 71, 1));
  EXPECT_EQ(c.MotorschalterAus.BezugY, v(t + 74, 1));
  EXPECT_FLOAT_EQ(c.MotorschalterAus.Breite, v(t + 76, 0));
  EXPECT_EQ(c.MotorschalterAn.QuadX, v(t + 78, 0));
  EXPECT_FLOAT_EQ(c.MotorschalterAn.Tief, v(t + 80, 1));
  EXPECT_EQ(c.Zuendlampe[1], v(t + 83, 1));
  EXPECT_EQ(c.Anlasserlampe[0], v(t + 85, 0));
  EXPECT_EQ(c.Motorlampe[1], v(t + 87, 1));
  EXPECT_EQ(c.DrehzahlText[0], v(t + 89, 0));
  EXPECT_EQ(c.DrehzahlText[3], v(t + 90, 1));
  EXPECT_EQ(c.KraftstoffText[1], v(t + 92, 1));
  EXPECT_EQ(c.KraftstoffText[2], v(t + 93, 0));

  // Width 1024 is class 3 (line 7): view angle, head pitch, eye offsets.
  EXPECT_FLOAT_EQ(Bildwinkel, v(7, 0));
  // Head pitch is read in degrees and divided by 57.3 to give radians.
  EXPECT_FLOAT_EQ(KopfwinkelNeutral, v(7, 1) / 57.3f);
  // The eye point moves by the class's third and fourth values in x and z, and its y stays as
  // read.
  EXPECT_FLOAT_EQ(Cockpitauge.x, v(4, 0) + v(7, 2));
  EXPECT_FLOAT_EQ(Cockpitauge.y, v(4, 1));
  EXPECT_FLOAT_EQ(Cockpitauge.z, v(4, 2) + v(7, 3));
  // Arrowheads hang on the adjusted eye: arrowhead 1 tip (0.1, 0, 0.5), arrowhead 10 base 2.
  EXPECT_FLOAT_EQ(Hilfslinienpunkte[0][0].x, Cockpitauge.x + 0.1f);
  EXPECT_FLOAT_EQ(Hilfslinienpunkte[0][0].y, 0.0f);
  EXPECT_FLOAT_EQ(Hilfslinienpunkte[0][0].z, Cockpitauge.z - 0.5f);
  EXPECT_FLOAT_EQ(Hilfslinienpunkte[9][2].x, Cockpitauge.x - 0.05f);
  EXPECT_FLOAT_EQ(Hilfslinienpunkte[9][2].y, -0.4f);
  EXPECT_FLOAT_EQ(Hilfslinienpunkte[9][2].z, Cockpitauge.z - 0.165f);
}

TEST_F(ACCockpitTest, NoInstrumentsGoStraightToTheYawString) {
  ASSERT_TRUE(load(fixture(0, false))) << error_;
  EXPECT_EQ(Cockpitdaten.Instrumentenzahl, 0);
  EXPECT_FLOAT_EQ(Cockpitdaten.Fadenpunkt.x, v(41, 0));
  EXPECT_FLOAT_EQ(Cockpitdaten.KnueppelwegQuer, v(41 + 65, 1));
}

TEST_F(ACCockpitTest, GliderWithoutEngineKeepsTheEnginePart) {
  // A marker value checks that the engine fields are left alone when the aircraft has no engine
  // and the file has no engine part.
  Cockpitdaten.Zuendlampe[0] = 77;
  Motorwert = 0;
  ASSERT_TRUE(load(fixture(2, false))) << error_;
  EXPECT_EQ(Cockpitdaten.Zuendlampe[0], 77);
}

TEST_F(ACCockpitTest, TwoWindowModeDrawsThePanel512Wide) {
  // In two-window mode the scale is 1 whatever the panel width, so instrument centres stay as read
  // (430).
  ZweiFensterModus = 1;
  ASSERT_TRUE(load(fixture(1, false, {{38, "400 0"}}))) << error_;
  EXPECT_FLOAT_EQ(Panelmassstab, 1.0f);
  EXPECT_FLOAT_EQ(Cockpitdaten.Instrumente[0].MitteQuer, v(43));
  // Back in single-window mode the same file scales by 400 / 512 = 0.78125.
  ZweiFensterModus = 0;
  ASSERT_TRUE(load(fixture(1, false, {{38, "400 0"}}))) << error_;
  EXPECT_FLOAT_EQ(Panelmassstab, 400.0f / 512.0f);
}

TEST_F(ACCockpitTest, ScreenWidthClasses) {
  struct Fall {
    int breite, klasse;
  };
  // The listed widths, then widths outside the list take the nearest listed one.
  const Fall faelle[] = {{640, 1},  {800, 2},  {1024, 3}, {1280, 4}, {1400, 5}, {1600, 5},
                         {320, 1},  {1000, 3}, {1152, 3}, {1366, 5}, {1920, 5}, {720, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.breite);
    EXPECT_EQ(kx::aircraft::screenWidthClass(f.breite), f.klasse);
    Bildbreite = f.breite;
    ASSERT_TRUE(load(fixture(0, false))) << error_;
    EXPECT_FLOAT_EQ(Bildwinkel, v(4 + f.klasse, 0));
  }
}

TEST_F(ACCockpitTest, RetractableUndercarriageAndItsLamp) {
  const int t = 41;
  struct Fall {
    const char* schalter;
    const char* breite;
    uint8_t sichtbar;
  };
  const Fall faelle[] = {{"1", "12 12", 1}, {"1", "0 12", 0}, {"0", "12 12", 0}};
  for (const Fall& f : faelle) {
    ASSERT_TRUE(load(fixture(0, false, {{26, f.schalter}, {t + 29, f.breite}}))) << error_;
    EXPECT_EQ(FahrwerkslampeSichtbar, f.sichtbar) << f.schalter << " / " << f.breite;
    EXPECT_EQ(Einziehfahrwerk, f.schalter[0] == '1' ? 1 : 0) << "gear sounds and effects follow the switch";
  }
}

TEST_F(ACCockpitTest, DamagedFilesAreRejected) {
  struct Fall {
    const char* was;
    std::string inhalt;
    bool motor;
    const char* meldung;
  };
  std::string kurz = fixture(1, false);
  kurz.resize(kurz.find("heading 103"));  // ends at T+42 of the variable part
  const Fall faelle[] = {
      {"eleven instruments", fixture(0, false, {{39, "11"}}), false, "40: the number of instruments is 11"},
      {"negative instrument count", fixture(0, false, {{39, "-1"}}), false, "40: the number of instruments is -1"},
      {"short file", kurz, false, "the file ends here"},
      {"engine part missing", fixture(0, false), true, "the file ends here"},
      {"panel width 0", fixture(0, false, {{38, "0 0"}}), false, "39: the panel width"},
      {"eye point without its height", fixture(0, false, {{4, "1.0 0.0"}}), false, "5: expected 3 values"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Each case resets the aircraft state, so a panel scale of 0 afterwards shows that the refused
    // file stored nothing. The file name is set again after the reset.
    SetzeACZurueck();
    // A nonzero engine value makes the reader require the engine part, which the "engine part
    // missing" fixture lacks.
    Motorwert = f.motor ? 1.0f : 0.0f;
    CockpitdateiName = "Cockpit.txt";
    EXPECT_FALSE(load(f.inhalt));
    EXPECT_NE(error_.find("Cockpit.txt:"), std::string::npos) << error_;
    EXPECT_NE(error_.find(f.meldung), std::string::npos) << error_;
    EXPECT_FLOAT_EQ(Panelmassstab, 0.0f) << "a refused file changes nothing";
  }
  std::string e;
  // A missing file is refused, and the message names it.
  CockpitdateiName = "Fehlt.txt";
  EXPECT_FALSE(LeseCockpitdatei(e));
  EXPECT_NE(e.find("Fehlt.txt"), std::string::npos) << e;
}

}  // namespace
