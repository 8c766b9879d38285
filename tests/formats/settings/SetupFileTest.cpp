#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "AtomicWrite.h"
#include "Paths.h"
#include "SetupFile.h"

namespace fs = std::filesystem;

namespace {

// A record with a value in every field, three competitors and texts with code page 1252 umlauts.
SetupType goldenRecord() {
  SetupType s;
  s.Pilotenname = "Hans M\xFCller";
  s.Verein = "LSV Hochwald";
  s.Flugzeugkennung = "D-4711";
  s.Aufloesung = 3;
  s.Landschaftsname = "Hochwald";
  s.Flugzeugtyp = "Kestrel15";
  s.Thermikstaerke = 8;
  s.Windstaerke = 3;
  s.Windrichtung = 225;
  s.Boeenstaerke = 4;
  s.Startzeit = 41400;
  s.Wasserballast = 120;
  s.SoundAn = 1;
  s.Zufallssteuerung = -1;
  s.Flugmodell = 0;
  s.Navmodell = 1;
  s.WPDokumentation = 1;
  s.Startszenario = 3;
  s.EigenerFlugplatz = 2;
  s.Zielflugplatz = 5;
  s.StartortBreite = 51.83125;
  s.StartortLaenge = 9.45;
  s.StartlinieBreite = 51.9;
  s.StartlinieLaenge = 9.51234;
  s.Wendepunkt1Breite = 52.12345;
  s.Wendepunkt1Laenge = 10.0;
  s.Wendepunkt2Breite = -1.5;
  s.Wendepunkt2Laenge = 123456.78901;  // wider than its field
  s.Abflughoehe = 1000;
  s.MindestAnkunftshoehe = 300;
  s.Eingabegeraet = 3;
  s.Mogelfaktor = 99;
  s.AnzahlKonkurrenten = 3;
  // Fills the whole competitor table with the built-in entries first. The three set below then
  // replace entries 0-2, and entries 3-19 stay built-in, which CompetitorCounts relies on.
  setBuiltInCompetitors(s);
  s.KonkurrentName[0] = "Anna";
  s.KonkurrentDefinition[0] = 4;
  s.KonkurrentGeschick[0] = 7;
  s.KonkurrentName[1] = "J\xF6rg B.";
  s.KonkurrentDefinition[1] = 14;
  s.KonkurrentGeschick[1] = 10;
  s.KonkurrentName[2] = "Max Mustermann1";  // exactly 15
  s.KonkurrentDefinition[2] = 16;
  s.KonkurrentGeschick[2] = 1;
  s.Aussenansicht = 1;
  s.KumpelInfo = 0;
  s.Wolkenhilfe = 1;
  s.Landestoss = 0;
  s.Trudeln = 1;
  s.Unzerbrechlich = 0;
  s.Grafiktreiber = 2;
  s.Lautstaerke = 450;
  s.LetzteKarteikarte = 3;
  s.Sprache = 1;
  s.Einheiten = 2;
  s.StartZeitzaehlung = 1;
  s.WendepunkteEinzeichnen = 1;
  s.DokuKamera = 1;
  s.Copilot = 0;
  s.SeilrissWahrscheinlichkeit = 2;
  s.Wolkengrafik = 1;
  s.Animationen = 1;
  s.SichtweitenFaktor = 9;
  s.SichtweiteObjekte = 6;
  s.Objektdichte = 8;
  s.Bremsklappenbedienung = 1;
  s.JoystickKennung = 0;
  s.ZeitrafferSperre = 1;
  s.SeitenruderEmpfindlichkeit = -3;
  s.AutoGenDichte1 = 7;
  s.AutoGenDichte2 = 9;
  s.AviBreite = 640;
  s.AviHoehe = 480;
  s.AviBildrate = 15;
  s.AviKompression = 7500;
  s.AviGroesse = 650;
  s.AviCodec = 0x44495658;  // "DIVX"
  s.SichtweiteMitHoehe = 0;
  s.Videopfad = "C:\\Videos\\Flug.avi";
  s.VolleDetails = 1;
  s.Cockpitbewegung = 4;
  s.Kanzelreflexionen = 0;
  s.MotorErlaubt = 1;
  s.Selbststart = 0;
  s.Texturfarbtiefe = 32;
  s.MaxFramerate = 60;
  s.GrafikkartenModus = 1;
  s.ZweiFensterEinstellung = 2;
  s.Grasbueschel = 0;
  s.KavirPort = "/dev/ttyUSB0";
  return s;
}

// The fields of lines 52..78 with the values a file that ends after line 51 gives them.
struct TailField {
  int line;
  // A pointer to a member, so that one loop can set and check every tail field of a record.
  int32_t SetupType::*field;
  int32_t preset;
};
const TailField kTailFields[] = {
    {52, &SetupType::SichtweitenFaktor, 7},   {53, &SetupType::SichtweiteObjekte, 10},
    {54, &SetupType::Objektdichte, 10},       {55, &SetupType::Bremsklappenbedienung, 0},
    {56, &SetupType::JoystickKennung, 1},     {57, &SetupType::ZeitrafferSperre, 0},
    {58, &SetupType::SeitenruderEmpfindlichkeit, 5}, {59, &SetupType::AutoGenDichte1, 8},
    {60, &SetupType::AutoGenDichte2, 10},     {61, &SetupType::AviBreite, 320},
    {62, &SetupType::AviHoehe, 240},          {63, &SetupType::AviBildrate, 8},
    {64, &SetupType::AviKompression, 10000},  {65, &SetupType::AviGroesse, 300},
    {66, &SetupType::AviCodec, 0},            {67, &SetupType::SichtweiteMitHoehe, 1},
    {69, &SetupType::VolleDetails, 0},        {70, &SetupType::Cockpitbewegung, 7},
    {71, &SetupType::Kanzelreflexionen, 1},   {72, &SetupType::MotorErlaubt, 1},
    {73, &SetupType::Selbststart, 1},         {74, &SetupType::Texturfarbtiefe, 16},
    {75, &SetupType::MaxFramerate, 25},       {76, &SetupType::GrafikkartenModus, 0},
    {77, &SetupType::ZweiFensterEinstellung, 0}, {78, &SetupType::Grasbueschel, 1},
};

// Splits on CRLF only, so a bare LF stays inside its line. A final CRLF adds no empty entry
// because the loop stops when pos reaches the end. Without a final CRLF, end is npos and substr
// takes the rest of the text.
std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos);
    out.push_back(bytes.substr(pos, end - pos));
    pos = end == std::string::npos ? bytes.size() : end + 2;
  }
  return out;
}

// Emits the first `count` lines, each with CRLF. A count larger than the list is limited to the
// list's size.
std::string joinLines(const std::vector<std::string>& lines, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < lines.size(); ++i) out += lines[i] + "\r\n";
  return out;
}

// A failed read is recorded without stopping the test, and the empty string then fails the
// comparison that follows.
std::string readBytes(const fs::path& p) {
  std::string bytes;
  EXPECT_TRUE(kx::files::readFile(p, bytes)) << p;
  return bytes;
}

class SetupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name in the folder name mean each test, and each parallel run, starts
    // from an empty folder of its own.
    dir_ = fs::temp_directory_path() / ("kx_setupfile_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "KSXInfo.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // An ASSERT inside a void helper ends only the helper, not the test, so a failed write shows up
  // as a later mismatch.
  void writeText(const std::string& bytes) { ASSERT_TRUE(kx::files::writeFileAtomic(file_, bytes)); }

  // Reads file_ into `s`, collecting the warnings.
  bool read(SetupType& s) {
    // Every report passed to the callback is collected in warnings_. The tests expect false
    // whenever a report was made and true when none was.
    return LeseSetupDatei(s, file_, [this](const std::string& m) { warnings_.push_back(m); });
  }

  std::vector<std::string> goldenLines() {
    // Writes the golden record to file_ and returns its lines for later tests to edit. With three
    // competitors, logical line k after the block is physical line k + 3.
    EXPECT_TRUE(SchreibeSetupDatei(goldenRecord(), file_));
    return splitLines(readBytes(file_));
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> warnings_;
};

TEST_F(SetupFileTest, WritesTheGoldenFileByteForByte) {
  std::string error;
  ASSERT_TRUE(SchreibeSetupDatei(goldenRecord(), file_, &error)) << error;
  const std::string golden = readBytes(fs::path(KX_TEST_SOURCE_DIR) / "fixtures" / "KSXInfo_golden.txt");
  const std::string written = readBytes(file_);
  // 79 fixed lines plus the three competitor lines.
  EXPECT_EQ(splitLines(written).size(), 79u + 3u);
  // The size check comes first, so the loop can report the first byte that differs rather than a
  // length mismatch.
  ASSERT_EQ(written.size(), golden.size());
  for (size_t i = 0; i < golden.size(); ++i) {
    ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
  }
}

TEST_F(SetupFileTest, ReadsBackWhatItWrote) {
  SetupType expected = goldenRecord();
  ASSERT_TRUE(SchreibeSetupDatei(expected, file_));
  SetupType s;
  EXPECT_TRUE(read(s));
  // The whole record must survive, including the umlauts, the 15-character name and the turn point
  // longitude that is wider than its field.
  EXPECT_EQ(s, expected);
  EXPECT_TRUE(warnings_.empty());

  // Run-time flags never go into the file; the reader leaves them as they were.
  SetupType withFlags;
  withFlags.FramerateUnbegrenzt = 1;
  withFlags.KavirAusgabe = 1;
  // The return value is not checked; only the run-time flags matter here.
  read(withFlags);
  EXPECT_EQ(withFlags.FramerateUnbegrenzt, 1);
  EXPECT_EQ(withFlags.KavirAusgabe, 1);
}

TEST_F(SetupFileTest, TextValuesOnTheWayThroughTheFile) {
  const std::string forty(40, 'p');
  // 79 'v', then 'W' as the 80th character, then 20 'x' that lie beyond the cut.
  const std::string hundred = std::string(79, 'v') + "W" + std::string(20, 'x');
  struct Case {
    std::string SetupType::*field;
    std::string written;
    std::string readBack;
  } cases[] = {
      {&SetupType::Pilotenname, "  Hans  ", "Hans"},
      {&SetupType::Pilotenname, forty, forty},                  // longer than 35: not cut
      {&SetupType::Verein, "LSV!Nord", "LSVNord"},              // "!" would cut the value
      {&SetupType::Flugzeugkennung, "D-\r\n12", "D-12"},        // a line end would shift the file
      {&SetupType::Videopfad, hundred, std::string(79, 'v') + "W"},  // cut to 80
      {&SetupType::Videopfad, "/tmp/a!b.avi", "/tmp/ab.avi"},
      {&SetupType::Videopfad, "", ""},
  };
  for (const auto& c : cases) {
    SetupType s = goldenRecord();
    // In each case only one text field differs from the golden record.
    s.*c.field = c.written;
    ASSERT_TRUE(SchreibeSetupDatei(s, file_));
    SetupType back;
    read(back);
    EXPECT_EQ(back.*c.field, c.readBack) << c.written;
    EXPECT_EQ(back.Grasbueschel, s.Grasbueschel) << c.written;
  }

  // Competitor names are cut at 15, so their numbers stay in their columns.
  SetupType s = goldenRecord();
  // The name is 24 characters. The writer keeps the first 15, `Alexandra von H`, and the
  // definition 4 and skill 7 written after it still read back.
  s.KonkurrentName[0] = "Alexandra von Hohenstein";
  ASSERT_TRUE(SchreibeSetupDatei(s, file_));
  SetupType back;
  EXPECT_TRUE(read(back));
  EXPECT_EQ(back.KonkurrentName[0], "Alexandra von H");
  EXPECT_EQ(back.KonkurrentDefinition[0], 4);
  EXPECT_EQ(back.KonkurrentGeschick[0], 7);
}

TEST_F(SetupFileTest, ShortAndOlderFiles) {
  const std::vector<std::string> lines = goldenLines();  // N = 3: line k after the block is k + 3
  const SetupType full = goldenRecord();

  // The record before the call: every field of lines 52..78 holds a value no case produces.
  SetupType previous = full;
  for (const auto& t : kTailFields) previous.*t.field = 1000 + t.line;
  previous.Videopfad = "previous";
  previous.KavirPort = "previous";

  enum class Tail { FromFile, Presets, Previous };
  struct Case {
    int lastLine;     // last line kept, in the file's numbering
    int firstMissing;  // first line of 52..78 not read from the file
    Tail missing;
  } cases[] = {
      {79, 80, Tail::FromFile}, {78, 79, Tail::FromFile}, {77, 78, Tail::Previous}, {76, 77, Tail::Previous},
      {58, 59, Tail::Previous}, {51, 52, Tail::Presets},
  };
  for (const auto& c : cases) {
    writeText(joinLines(lines, static_cast<size_t>(c.lastLine + 3)));
    SetupType s = previous;
    warnings_.clear();
    EXPECT_TRUE(read(s)) << c.lastLine;
    // A file that is only shorter is not a fault, so none of these cases makes a report.
    EXPECT_TRUE(warnings_.empty()) << c.lastLine;
    EXPECT_EQ(s.Animationen, full.Animationen) << c.lastLine;
    for (const auto& t : kTailFields) {
      // Fields before the first missing line come from the file. The rest take the presets when
      // the file is an older one, and otherwise keep the previous record's values.
      const int32_t expected = t.line < c.firstMissing           ? full.*t.field
                               : c.missing == Tail::Presets      ? t.preset
                                                                 : previous.*t.field;
      EXPECT_EQ(s.*t.field, expected) << "file ends after " << c.lastLine << ", line " << t.line;
    }
    // Videopfad is set to 35 blanks before the file is read.
    const std::string video = c.firstMissing > 68       ? full.Videopfad
                               : c.missing == Tail::Presets ? std::string(80, ' ')
                                                            : std::string(35, ' ');
    EXPECT_EQ(s.Videopfad, video) << c.lastLine;
    // Without line 79 the position output is off, whatever the record held.
    EXPECT_EQ(s.KavirPort, c.lastLine >= 79 ? full.KavirPort : "") << c.lastLine;
  }

  // An older file with a blank line at its end is still an older file.
  writeText(joinLines(lines, 51 + 3) + "\r\n");
  SetupType s = previous;
  EXPECT_TRUE(read(s));
  EXPECT_EQ(s.AviBreite, 320);
  EXPECT_EQ(s.Grasbueschel, 1);
}

TEST_F(SetupFileTest, FilesEndingBeforeLine51ReadAsZeroThenIntoRange) {
  const std::vector<std::string> lines = goldenLines();
  struct Case {
    size_t physicalLines;
    int32_t competitors;
  } cases[] = {{40, 3}, {35, 3}, {20, 0}, {0, 0}};
  for (const auto& c : cases) {
    writeText(joinLines(lines, c.physicalLines));
    SetupType s;
    warnings_.clear();
    EXPECT_FALSE(read(s)) << c.physicalLines;
    ASSERT_EQ(warnings_.size(), 1u) << c.physicalLines;
    EXPECT_EQ(warnings_[0].rfind(kSetupReadError, 0), 0u);
    EXPECT_EQ(s.AnzahlKonkurrenten, c.competitors);
    // Lines past the end read as 0; indexes come back into their ranges.
    EXPECT_EQ(s.Sprache, 1);
    EXPECT_EQ(s.Grafiktreiber, 1);
    EXPECT_EQ(s.Einheiten, 1);
    EXPECT_EQ(s.Lautstaerke, 0);
    // Then lines 52..78 get the presets of an older file.
    EXPECT_EQ(s.MaxFramerate, 25);
    EXPECT_EQ(s.Videopfad, std::string(80, ' '));
    // The last table entry is taken from the built-in table in each case.
    EXPECT_EQ(s.KonkurrentName[19], "F. Herbst");
  }
}

TEST_F(SetupFileTest, CompetitorCounts) {
  const SetupType golden = goldenRecord();
  SetupType twenty = golden;
  twenty.AnzahlKonkurrenten = 20;
  for (int k = 0; k < 20; ++k) {
    twenty.KonkurrentName[static_cast<size_t>(k)] = "Pilot " + std::to_string(k + 1);
    twenty.KonkurrentDefinition[static_cast<size_t>(k)] = k;
    // Twenty distinct competitors fill the table, with definition k and a skill that cycles
    // through 1..10.
    twenty.KonkurrentGeschick[static_cast<size_t>(k)] = k % 10 + 1;
  }
  ASSERT_TRUE(SchreibeSetupDatei(twenty, file_));
  const std::vector<std::string> lines20 = splitLines(readBytes(file_));
  // 79 fixed lines plus 20 competitor lines.
  ASSERT_EQ(lines20.size(), 99u);

  // N = 25: five more competitor lines behind the 20 the table holds.
  std::vector<std::string> lines25(lines20.begin(), lines20.begin() + 53);
  lines25[32] = "        25" + lines25[32].substr(10);
  // Each extra line has a 15-character name (`Extra 21` and seven blanks), then two 5-character
  // fields of 9, then ` !`.
  for (int k = 21; k <= 25; ++k) lines25.push_back("Extra " + std::to_string(k) + "           9    9 !");
  lines25.insert(lines25.end(), lines20.begin() + 53, lines20.end());

  // N = -2: no competitor line.
  std::vector<std::string> linesNegative(lines20.begin(), lines20.begin() + 33);
  linesNegative[32] = "        -2" + linesNegative[32].substr(10);
  linesNegative.insert(linesNegative.end(), lines20.begin() + 53, lines20.end());

  SetupType zero = golden;
  zero.AnzahlKonkurrenten = 0;
  ASSERT_TRUE(SchreibeSetupDatei(zero, file_));
  const std::vector<std::string> lines0 = splitLines(readBytes(file_));
  EXPECT_EQ(lines0.size(), 79u);
  EXPECT_EQ(lines0[33].substr(10, 15), " !Aussenansicht");

  struct Case {
    std::vector<std::string> lines;
    int32_t count;
    int fromFile;  // entries 1..fromFile come from the file, the rest from the built-in table
    bool warned;
  } cases[] = {
      {lines0, 0, 0, false},
      {goldenLines(), 3, 3, false},
      {lines20, 20, 20, false},
      {lines25, 20, 20, true},
      {linesNegative, 0, 0, true},
  };
  for (const auto& c : cases) {
    writeText(joinLines(c.lines, c.lines.size()));
    SetupType s;
    warnings_.clear();
    // The read succeeds exactly when no report is expected. 25 is cut to the table's 20, and -2 is
    // raised to 0, each with one report.
    EXPECT_EQ(read(s), !c.warned) << c.count;
    EXPECT_EQ(warnings_.size(), c.warned ? 1u : 0u);
    EXPECT_EQ(s.AnzahlKonkurrenten, c.count);
    // Three entries come from the golden record and 20 from the twenty-pilot record. For count 0
    // no entry is compared with a source.
    const SetupType& source = c.fromFile == 3 ? golden : twenty;
    for (int k = 0; k < kSetupMaxCompetitors; ++k) {
      const size_t i = static_cast<size_t>(k);
      if (k < c.fromFile) {
        EXPECT_EQ(s.KonkurrentName[i], source.KonkurrentName[i]) << k;
        EXPECT_EQ(s.KonkurrentDefinition[i], source.KonkurrentDefinition[i]) << k;
        EXPECT_EQ(s.KonkurrentGeschick[i], source.KonkurrentGeschick[i]) << k;
      } else {
        EXPECT_EQ(s.KonkurrentName[i], kSetupBuiltInCompetitors[i].Name) << k;
        EXPECT_EQ(s.KonkurrentDefinition[i], kSetupBuiltInCompetitors[i].Definition) << k;
        EXPECT_EQ(s.KonkurrentGeschick[i], kSetupBuiltInCompetitors[i].Geschick) << k;
      }
    }
    // The lines after the block stay in place.
    EXPECT_EQ(s.Aussenansicht, golden.Aussenansicht) << c.count;
    EXPECT_EQ(s.Lautstaerke, golden.Lautstaerke) << c.count;
    EXPECT_EQ(s.Videopfad, golden.Videopfad) << c.count;
    EXPECT_EQ(s.Grasbueschel, golden.Grasbueschel) << c.count;
  }

  // The writer never writes more lines than the table holds.
  SetupType tooMany = twenty;
  tooMany.AnzahlKonkurrenten = 25;
  ASSERT_TRUE(SchreibeSetupDatei(tooMany, file_));
  EXPECT_EQ(readBytes(file_), joinLines(lines20, lines20.size()));
}

TEST_F(SetupFileTest, MalformedAndOutOfRangeValues) {
  const std::vector<std::string> lines = goldenLines();
  const SetupType golden = goldenRecord();
  // The physical lines of the settings after the block are written as 40 + 3 and so on, their
  // place with three competitors. Index-like values that are out of range or unreadable are
  // replaced and reported. Startszenario, Sprache, Grafiktreiber and Einheiten get 1, Aufloesung
  // gets 2, and Eingabegeraet, LetzteKarteikarte and Lautstaerke get 0. An unreadable value, or
  // one that is not a whole number, on a line read as an integer becomes 0.
  struct Case {
    size_t physicalLine;  // 1-based
    std::string value;    // replaces the value field (the first 10 characters)
    int32_t SetupType::*field;
    int32_t expected;
    bool reported;
  } cases[] = {
      {18, "       abc", &SetupType::Startszenario, 1, true},
      {18, "         0", &SetupType::Startszenario, 1, true},
      {43 + 3, "         0", &SetupType::Sprache, 1, true},
      {43 + 3, "       2x3", &SetupType::Sprache, 1, true},
      {43 + 3, "          ", &SetupType::Sprache, 1, true},
      {40 + 3, "         4", &SetupType::Grafiktreiber, 1, true},
      {4, "         9", &SetupType::Aufloesung, 2, true},
      {4, "        -3", &SetupType::Aufloesung, -3, false},  // the simulator takes it as 3
      {31, "         7", &SetupType::Eingabegeraet, 0, true},
      {44 + 3, "         0", &SetupType::Einheiten, 1, true},
      {42 + 3, "        12", &SetupType::LetzteKarteikarte, 0, true},
      {41 + 3, "9999999999", &SetupType::Lautstaerke, 0, true},  // not an Int32
      {7, "        -4", &SetupType::Thermikstaerke, -4, false},  // no table behind it: kept
      // Lines the simulator reads as reals in single precision: to the nearest whole number.
      {8, "50.0000001", &SetupType::Windstaerke, 50, false},
      {9, "     235.5", &SetupType::Windrichtung, 236, false},
      {10, "    2.4e+1", &SetupType::Boeenstaerke, 24, false},
      {12, "     -0.25", &SetupType::Wasserballast, 0, false},
      {9, "      West", &SetupType::Windrichtung, 0, true},
      {9, "      3e10", &SetupType::Windrichtung, 0, true},  // not an Int32
      {7, "       7.5", &SetupType::Thermikstaerke, 0, true},  // a whole number for the simulator too
  };
  for (const auto& c : cases) {
    std::vector<std::string> edited = lines;
    // Replaces the first 10 characters, the value field, and keeps the rest of the line.
    edited[c.physicalLine - 1] = c.value + edited[c.physicalLine - 1].substr(10);
    writeText(joinLines(edited, edited.size()));
    SetupType s;
    warnings_.clear();
    const bool clean = read(s);
    EXPECT_EQ(s.*c.field, c.expected) << c.physicalLine << " \"" << c.value << "\"";
    // Reading goes on after the fault.
    EXPECT_EQ(s.Grasbueschel, golden.Grasbueschel) << c.physicalLine;
    EXPECT_EQ(s.MaxFramerate, golden.MaxFramerate) << c.physicalLine;
    if (!c.reported) {
      EXPECT_TRUE(clean);
      EXPECT_TRUE(warnings_.empty());
    } else {
      EXPECT_FALSE(clean);
      ASSERT_EQ(warnings_.size(), 1u) << c.physicalLine;
      EXPECT_EQ(warnings_[0].rfind(kSetupReadError, 0), 0u);
      // The report names the file's path.
      EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos);
    }
  }

  // A malformed number names its line; a faulty competitor line is mended field by field.
  std::vector<std::string> edited = lines;
  edited[45] = "      zwei" + edited[45].substr(10);
  edited[34] = "Jo!rg          -7    0 !";
  writeText(joinLines(edited, edited.size()));
  SetupType s;
  warnings_.clear();
  EXPECT_FALSE(read(s));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(file_.string() + ":46: keine ganze Zahl: \"zwei\""), std::string::npos)
      << warnings_[0];
  // A `!` inside a competitor name is kept as read. -7 and 0 both come back as 1, and the next
  // entry is unaffected.
  EXPECT_EQ(s.KonkurrentName[1], "Jo!rg");
  EXPECT_EQ(s.KonkurrentDefinition[1], 1);
  EXPECT_EQ(s.KonkurrentGeschick[1], 1);
  EXPECT_EQ(s.KonkurrentName[2], golden.KonkurrentName[2]);
}

TEST_F(SetupFileTest, MissingFileKeepsThePresets) {
  SetupType s;
  s.Thermikstaerke = 5;
  s.Pilotenname = "Vorher";
  s.Sprache = 2;
  EXPECT_FALSE(read(s));
  ASSERT_EQ(warnings_.size(), 1u);
  // In the language the record held before: nothing was read to name another.
  EXPECT_EQ(warnings_[0], "Error reading KSXINFO.TXT!\n" + file_.string() + ": the file does not exist");

  SetupType expected;
  expected.Thermikstaerke = 5;
  expected.Pilotenname = "Vorher";
  expected.Sprache = 2;
  // With no file, the competitor table is still filled with `DEFAULT` padded to 15 characters and
  // definition and skill 1, and Videopfad becomes 35 blanks.
  for (auto& n : expected.KonkurrentName) n = "DEFAULT        ";
  expected.KonkurrentDefinition.fill(1);
  expected.KonkurrentGeschick.fill(1);
  expected.Videopfad = std::string(35, ' ');
  // The values other programs index with come into range.
  expected.Aufloesung = 2;
  expected.Startszenario = 1;
  expected.Grafiktreiber = 1;
  expected.Einheiten = 1;
  EXPECT_EQ(s, expected);

  // A folder in the file's place cannot be read either.
  fs::create_directories(file_);
  warnings_.clear();
  EXPECT_FALSE(read(s));
  ASSERT_EQ(warnings_.size(), 1u);
  // This text differs from the missing-file report, so the two failures can be told apart.
  EXPECT_NE(warnings_[0].find(": the file cannot be read"), std::string::npos);
}

// A report is in one language, the one the file names, and says what is wrong with the file.
TEST_F(SetupFileTest, ReportsAreInTheFilesLanguage) {
  std::vector<std::string> lines = goldenLines();
  const auto withLanguage = [&](const char* sprache, const char* thermik) {
    std::vector<std::string> edited = lines;
    edited[43 + 3 - 1] = std::string(sprache) + edited[43 + 3 - 1].substr(10);
    edited[6] = std::string(thermik) + edited[6].substr(10);
    return joinLines(edited, edited.size());
  };
  const auto edit = [&](std::initializer_list<std::pair<size_t, const char*>> werte) {
    std::vector<std::string> edited = lines;
    for (const auto& [zeile, wert] : werte) edited[zeile] = std::string(wert) + edited[zeile].substr(10);
    return joinLines(edited, edited.size());
  };
  // An empty or blank-only file reports that the presets apply and leaves Sprache at 1. Sprache 2
  // gives English text and 3 French. With the out-of-range 4, the language falls back to 1, so
  // that report is German. With languagesFromTwoAreEnglish, 3 and 4 become 2 without a report, and
  // two faults in one file are joined into one report, one line each.
  struct Case {
    std::string text;
    SetupReadRules rules;
    int32_t sprache;
    std::string report;  // "" for none
  } cases[] = {
      {"", {}, 1, "Fehler beim Lesen von KSXINFO.TXT!\n" + file_.string() + ": die Datei ist leer; es gelten die Voreinstellungen"},
      {" \r\n\r\n", {}, 1, "Fehler beim Lesen von KSXINFO.TXT!\n" + file_.string() + ": die Datei ist leer; es gelten die Voreinstellungen"},
      {withLanguage("         2", "      acht"), {}, 2,
       "Error reading KSXINFO.TXT!\n" + file_.string() + ":7: not a whole number: \"acht\""},
      {withLanguage("         3", "      acht"), {}, 3,
       "Erreur de lecture de KSXINFO.TXT !\n" + file_.string() + ":7: pas un nombre entier : \"acht\""},
      {withLanguage("         4", "         8"), {}, 1,
       "Fehler beim Lesen von KSXINFO.TXT!\n" + file_.string() + ":46: Sprache 4 liegt au\u00dferhalb 1..3: 1 wird verwendet"},
      // A value out of its range is named as the launcher's pages name it, never by a variable's name.
      {edit({{45, "         2"}, {44, "         9"}}), {}, 2,
       "Error reading KSXINFO.TXT!\n" + file_.string() + ":45: Page shown last 9 is outside 0..7: 0 is used"},
      {edit({{45, "         3"}, {46, "         5"}}), {}, 3,
       "Erreur de lecture de KSXINFO.TXT !\n" + file_.string() + ":47: Unit\u00e9s 5 hors de 1..2 : 1 est utilis\u00e9"},
      // The launcher takes every language from 2 up as English.
      {withLanguage("         4", "         8"), {.languagesFromTwoAreEnglish = true}, 2, ""},
      {withLanguage("         3", "         8"), {.languagesFromTwoAreEnglish = true}, 2, ""},
      {withLanguage("         0", "      acht"), {.languagesFromTwoAreEnglish = true}, 1,
       "Fehler beim Lesen von KSXINFO.TXT!\n" + file_.string() + ":7: keine ganze Zahl: \"acht\"\n" + file_.string() +
           ":46: Sprache 0 liegt au\u00dferhalb 1..3: 1 wird verwendet"},
  };
  for (const Case& c : cases) {
    writeText(c.text);
    SetupType s;
    warnings_.clear();
    // The rules go in as the fourth argument, while read() uses the defaults.
    EXPECT_EQ(LeseSetupDatei(s, file_, [&](const std::string& m) { warnings_.push_back(m); }, c.rules),
              c.report.empty());
    EXPECT_EQ(s.Sprache, c.sprache);
    EXPECT_EQ(warnings_.empty() ? std::string() : warnings_[0], c.report);
    // All faults of one read go into a single report at most.
    EXPECT_LE(warnings_.size(), 1u);
  }
}

TEST_F(SetupFileTest, FailedWriteLeavesTheOldFileAndSaysSo) {
  fs::create_directories(dir_ / "Daten");
  const fs::path notAFolder = dir_ / "Daten" / "plain";
  std::ofstream(notAFolder) << "old";
  std::string error;
  // The parent `plain` is a regular file, so nothing can be created under it. The error starts
  // with kSetupWriteError and a newline, and the file in the way keeps its bytes.
  EXPECT_FALSE(SchreibeSetupDatei(goldenRecord(), notAFolder / "KSXInfo.txt", &error));
  EXPECT_EQ(error.rfind(std::string(kSetupWriteError) + "\n", 0), 0u) << error;
  EXPECT_EQ(readBytes(notAFolder), "old");

  // A folder where the file should be is not replaced, and no temporary file is left behind.
  fs::create_directories(file_ / "inside");
  error.clear();
  EXPECT_FALSE(SchreibeSetupDatei(goldenRecord(), file_, &error));
  EXPECT_EQ(error.rfind(kSetupWriteError, 0), 0u);
  EXPECT_TRUE(fs::is_directory(file_ / "inside"));
  // dir_ must hold only the folders Daten and KSXInfo.txt; a temporary file left behind by the
  // write would make three entries.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(SetupFileTest, DefaultPathIsTheInstallationsSettingsFile) {
  fs::create_directories(dir_ / "EXE");
  fs::create_directories(dir_ / "DATEN");
  // Points the installation paths at dir_ and drops any cached paths, so setupFilePath looks in
  // this folder.
  kx::files::setInstallationRoot(dir_);
  kx::files::clearPathCache();
  std::ofstream(dir_ / "DATEN" / "ksxinfo.TXT") << "x";
  // The existing file's own spelling, ksxinfo.TXT, is returned rather than a name of the code's
  // choosing.
  EXPECT_EQ(setupFilePath(), dir_ / "DATEN" / "ksxinfo.TXT");
  EXPECT_TRUE(SchreibeSetupDatei(goldenRecord()));
  SetupType s;
  EXPECT_TRUE(LeseSetupDatei(s));
  EXPECT_EQ(s, goldenRecord());
  // Resets the installation root so that later tests do not resolve paths into this folder.
  kx::files::setInstallationRoot({});
}

TEST(FuelleAuf, TrimsThenPadsNeverCuts) {
  struct Case {
    std::string text;
    int32_t width;
    std::string expected;
  } cases[] = {
      {"  ab ", 5, "ab   "}, {"abcdef", 3, "abcdef"}, {"", 2, "  "}, {" x ", 0, "x"}, {"Hans", 4, "Hans"},
  };
  // `abcdef` at width 3 stays whole. Width 0 only trims, so ` x ` becomes `x`. Each case is a
  // copy, changed in place.
  for (auto c : cases) {
    FuelleAuf(c.text, c.width);
    EXPECT_EQ(c.text, c.expected);
  }
}

}  // namespace

// Settings written back after another program changed the file: each value the writer did not
// change keeps the other's; the task and the competitor block are one value each, so parts of
// them changed on both sides conflict. The other's value stands in a conflict unless the writer's
// is preferred.
TEST(GleicheSetupAb, KeepsWhatAnotherProgramChanged) {
  // The record both sides started from, as read before either one changed it.
  const SetupType gelesen = goldenRecord();
  using Aenderung = std::function<void(SetupType&)>;
  // `eigen` changes the writer's copy and `fremd` the other program's copy, whose bytes are passed
  // in; `ergebnis` checks the merged record.
  struct Fall {
    const char* was;
    Aenderung eigen, fremd;
    bool konflikt;
    std::function<bool(const SetupType&)> ergebnis;
  } faelle[] = {
      {"different lines", [](SetupType& s) { s.Thermikstaerke = 2; }, [](SetupType& s) { s.Pilotenname = "Other"; },
       false, [](const SetupType& s) { return s.Thermikstaerke == 2 && s.Pilotenname == "Other"; }},
      {"one value the same both ways", [](SetupType& s) { s.Windstaerke = 9; },
       [](SetupType& s) { s.Windstaerke = 9; }, false, [](const SetupType& s) { return s.Windstaerke == 9; }},
      {"one line", [](SetupType& s) { s.Thermikstaerke = 2; }, [](SetupType& s) { s.Thermikstaerke = 5; }, true,
       [](const SetupType& s) { return s.Thermikstaerke == 5; }},
      {"two parts of the task", [](SetupType& s) { s.Wendepunkt1Breite = 51.9; },
       [](SetupType& s) { s.Landschaftsname = "Other"; }, true,
       [&](const SetupType& s) {
         // The other's landscape stands, and Wendepunkt1Breite goes back to the read 52.12345, not
         // the writer's 51.9.
         return s.Landschaftsname == "Other" && s.Wendepunkt1Breite == gelesen.Wendepunkt1Breite;
       }},
      {"a competitor and their count", [](SetupType& s) { s.KonkurrentGeschick[0] = 9; },
       [](SetupType& s) { s.AnzahlKonkurrenten = 1; }, true,
       [&](const SetupType& s) {
         // The writer's skill 9 is dropped, and the first competitor's skill returns to the read
         // 7, while the other's count 1 stands.
         return s.AnzahlKonkurrenten == 1 && s.KonkurrentGeschick[0] == gelesen.KonkurrentGeschick[0];
       }},
      {"nothing changed by the writer", [](SetupType&) {},
       [](SetupType& s) { s.Startszenario = 1, s.Sprache = 3, s.Grasbueschel = 0, s.AnzahlKonkurrenten = 0; }, false,
       [](const SetupType& s) {
         // The writer changed nothing, so all four of the other's changes are taken without
         // conflict, count 0 included.
         return s.Startszenario == 1 && s.Sprache == 3 && s.Grasbueschel == 0 && s.AnzahlKonkurrenten == 0;
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetupType eigen = gelesen, fremd = gelesen;
    f.eigen(eigen);
    f.fremd(fremd);
    eigen.FramerateUnbegrenzt = 1;  // a run-time value stays the writer's
    // The last argument is false, so in a conflict the other's value stands.
    const SetupAbgleich a = GleicheSetupAb(gelesen, eigen, SetupDateiBytes(fremd), false);
    EXPECT_EQ(a.Konflikt, f.konflikt);
    EXPECT_TRUE(a.Fremd);
    EXPECT_TRUE(f.ergebnis(a.Setup));
    // The bytes returned are exactly those of the merged record.
    EXPECT_EQ(a.Bytes, SetupDateiBytes(a.Setup));
    EXPECT_EQ(a.Setup.FramerateUnbegrenzt, 1);
    if (f.konflikt) {
      // With true, the writer's record wins in full, the run-time flag included.
      EXPECT_EQ(GleicheSetupAb(gelesen, eigen, SetupDateiBytes(fremd), true).Setup, eigen);
    }
  }
  // Nobody else wrote: the writer's own settings, unasked.
  SetupType eigen = gelesen;
  eigen.Thermikstaerke = 2;
  // The file still holds what was read, so Fremd is false and the writer's own record gives the
  // bytes.
  const SetupAbgleich a = GleicheSetupAb(gelesen, eigen, SetupDateiBytes(gelesen), false);
  EXPECT_FALSE(a.Fremd || a.Konflikt);
  EXPECT_EQ(a.Bytes, SetupDateiBytes(eigen));
}
