/*
 * Checks the launcher's page rules as plain functions, each against a table of inputs and expected
 * outputs. The rules cover unit conversion of the departure height, what each start scenario shows
 * and forces, the input-device and driver codes and how they clash with force feedback and photo
 * documentation, radio-group lookup, video codecs and number parsing, the video-file check and the
 * wind rose. Where a rule has an inverse, the value is also run there and back and must come back
 * unchanged. Only the video-file test touches the disk and forks a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PageRules.h"

namespace fs = std::filesystem;

namespace {

// Units 1 keeps metres and units 2 shows feet, rounded to the nearest foot: 1000 m / 0.3048 =
// 3280.8 gives 3281, 914 m gives 2998.7 and so 2999, and 10 m gives 32.8 and so 33.
TEST(PageRules, DepartureHeightInMetresOrFeet) {
  struct Fall { int32_t meter; int32_t einheiten; int32_t gezeigt; };
  const Fall faelle[] = {{1000, 2, 3281}, {914, 2, 2999}, {1000, 1, 1000}, {10, 2, 33}, {15000, 1, 15000}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(shownDepartureHeight(f.meter, f.einheiten), f.gezeigt) << f.meter;
  }
  // The way back rounds too: 3000 ft × 0.3048 = 914.4 m is stored as 914.
  EXPECT_EQ(storedDepartureHeight(3000, 2), 914);
  EXPECT_EQ(storedDepartureHeight(3000, 1), 3000);
  // Showing in feet and storing again never moves the metres.
  for (int32_t m = 10; m <= 4572; ++m) {
    ASSERT_EQ(storedDepartureHeight(shownDepartureHeight(m, 2), 2), m) << m;
  }
}

// Per the table, scenarios 1, 3 and 6 show the competitors, while 9, 14 and the unknown 99 hide
// the departure height. A thermal strength of 4 comes back as 7 in scenarios 1 and 3, and 9 stays
// 9 in scenario 6. Scenarios from 7 on keep the strength given.
TEST(PageRules, ScenarioInterlocks) {
  struct Fall { int32_t szenario; int32_t thermik; bool gruppe; bool hoehe; int32_t thermikDanach; };
  const Fall faelle[] = {
      {1, 4, true, true, 7},   {3, 4, true, true, 7},    {6, 9, true, true, 9},
      {7, 4, false, true, 4},  {8, 4, false, true, 4},   {9, 4, false, false, 4},
      {10, 2, false, true, 2}, {11, 2, false, true, 2},  {12, 2, false, true, 2},
      {13, 2, false, true, 2}, {14, 2, false, false, 2}, {99, 2, false, false, 2},
  };
  for (const Fall& f : faelle) {
    const ScenarioLayout l = scenarioLayout(f.szenario, f.thermik);
    EXPECT_EQ(l.competitorsVisible, f.gruppe) << f.szenario;
    EXPECT_EQ(l.departureHeightVisible, f.hoehe) << f.szenario;
    EXPECT_EQ(l.Thermikstaerke, f.thermikDanach) << f.szenario;
  }
  // Called directly: with 6 as the second argument, 3 is raised to 7 and 8 is kept; with 7, the 3
  // passes unchanged.
  EXPECT_EQ(thermalStrength(3, 6), 7);
  EXPECT_EQ(thermalStrength(8, 6), 8);
  EXPECT_EQ(thermalStrength(3, 7), 3);
}

// The stored code counts keyboard 0, joystick 1 and joystick with pedals 2, plus 3 and 4 for the
// two joystick options with force feedback. The keyboard has no feedback variant, so its flag is
// dropped.
TEST(PageRules, InputDeviceAndForceFeedback) {
  // option (1 keyboard, 2 joystick, 3 joystick + pedals) x force feedback -> Eingabegeraet
  EXPECT_EQ(inputDevice(1, false), 0);
  EXPECT_EQ(inputDevice(1, true), 0);
  EXPECT_EQ(inputDevice(2, false), 1);
  EXPECT_EQ(inputDevice(2, true), 3);
  EXPECT_EQ(inputDevice(3, false), 2);
  EXPECT_EQ(inputDevice(3, true), 4);
  // What the start-up shows for each stored value gives the value back.
  for (int32_t g = 0; g <= 4; ++g) {
    EXPECT_EQ(inputDevice(inputDeviceOption(g), inputDeviceForceFeedback(g)), g) << g;
  }
  // Switching feedback on moves 1 to 3 and 2 to 4, and switching it off moves them back. The
  // keyboard's 0, and a code already in the asked state, come back unchanged.
  struct Fall { int32_t vorher; bool an; int32_t nachher; };
  const Fall faelle[] = {{1, true, 3}, {2, true, 4}, {3, false, 1}, {4, false, 2},
                         {0, true, 0}, {0, false, 0}, {3, true, 3}, {1, false, 1}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(forceFeedbackToggled(f.vorher, f.an), f.nachher) << f.vorher << " " << f.an;
  }
}

// Reversing the rudder flips only the sign of the sensitivity.
TEST(PageRules, RudderReverseGivesTheSign) {
  EXPECT_EQ(rudderSensitivity(5, false), 5);
  EXPECT_EQ(rudderSensitivity(5, true), -5);
  EXPECT_EQ(rudderSensitivity(1, true), -1);
  EXPECT_EQ(rudderSensitivity(10, false), 10);
}

// Options 1 to 3 choose drivers 1 to 3 with one window and keep photo documentation. Options 4 and
// 5 choose driver 1 with two-window setting 1 or 2 and clear the documentation; they ask for the
// photo message only when documentation had been on. Only option 1 shows the colour depth.
TEST(PageRules, DriverOptionsAgainstPhotoDocumentation) {
  struct Fall {
    int option;
    int32_t doku;
    int32_t treiber, zweiFenster, dokuDanach;
    bool meldung, farbtiefe;
  };
  const Fall faelle[] = {
      {1, 1, 1, 0, 1, false, true},  {2, 1, 2, 0, 1, false, false}, {3, 1, 3, 0, 1, false, false},
      {4, 0, 1, 1, 0, false, false}, {5, 0, 1, 2, 0, false, false}, {4, 1, 1, 1, 0, true, false},
      {5, 1, 1, 2, 0, true, false},
  };
  for (const Fall& f : faelle) {
    const DriverChoice c = driverChosen(f.option, f.doku);
    EXPECT_EQ(c.Grafiktreiber, f.treiber) << f.option;
    EXPECT_EQ(c.ZweiFensterEinstellung, f.zweiFenster) << f.option;
    EXPECT_EQ(c.WPDokumentation, f.dokuDanach) << f.option << " " << f.doku;
    EXPECT_EQ(c.photoMessage, f.meldung) << f.option << " " << f.doku;
    EXPECT_EQ(c.colourDepthVisible, f.farbtiefe) << f.option;
    // The chosen driver and window setting must map back to the option that was clicked.
    EXPECT_EQ(driverOption(c.Grafiktreiber, c.ZweiFensterEinstellung), f.option);
  }
  EXPECT_EQ(driverOption(2, 1), 4);  // two windows always run the OpenGL build
  EXPECT_EQ(driverOption(3, 2), 5);

  // The other way: photos asked for while two windows are set.
  struct Doku { int32_t gewuenscht, zweiFenster, danach; bool abgelehnt; };
  // A photo request while either two-window setting is active is refused and stored as 0. With one
  // window the request stands, and neither case without a request is refused.
  const Doku dokus[] = {{1, 0, 1, false}, {1, 1, 0, true}, {1, 2, 0, true}, {0, 2, 0, false}, {0, 0, 0, false}};
  for (const Doku& d : dokus) {
    const DocumentationChoice c = documentationChosen(d.gewuenscht, d.zweiFenster);
    EXPECT_EQ(c.WPDokumentation, d.danach) << d.gewuenscht << " " << d.zweiFenster;
    EXPECT_EQ(c.refused, d.abgelehnt) << d.gewuenscht << " " << d.zweiFenster;
  }
}

TEST(PageRules, OptionGroupsAtStart) {
  // Finds a group by the name of its first control. An unknown name throws, which fails the test
  // with that name as the message.
  const auto gruppe = [](const char* erstes) -> const OptionGroupRule& {
    for (const auto& r : optionGroupRules()) {
      if (std::string(r.Controls[0]) == erstes) return r;
    }
    throw std::runtime_error(erstes);
  };
  // optionForValue gives the index of the button whose value matches. Colour depth 32 is button 1
  // and 24 is button 0. The animation group is inverted, so 1 is button 0. In the graphics group 6
  // gives button 5, and a value with no button gives -1.
  EXPECT_EQ(optionForValue(gruppe("FarbtiefeRadioButton1"), 32), 1);
  EXPECT_EQ(optionForValue(gruppe("FarbtiefeRadioButton1"), 24), 0);
  EXPECT_EQ(optionForValue(gruppe("ATIRadioButton1"), 5), 0);
  EXPECT_EQ(optionForValue(gruppe("AnimRadioButton1"), 1), 0);
  EXPECT_EQ(optionForValue(gruppe("AnimRadioButton1"), 0), 1);
  EXPECT_EQ(optionForValue(gruppe("GrafikRadioButton1"), 6), 5);
  EXPECT_EQ(optionForValue(gruppe("GrafikRadioButton1"), -2), -1);
  // A frame-rate limit of 0 or below reads as no limit, in German for language 1 and English for
  // 2. Start times count seconds after midnight, so 43200 is 12:00 and 36000 is 10:00; language 1
  // adds " Uhr".
  EXPECT_EQ(frameRateLimitText(0, 1), "unbegrenzt");
  EXPECT_EQ(frameRateLimitText(-5, 2), "unlimited");
  EXPECT_EQ(frameRateLimitText(45, 1), "45");
  EXPECT_EQ(startTimeText(43200, 1), "12:00 Uhr");
  EXPECT_EQ(startTimeText(36000, 2), "10:00");
}

TEST(PageRules, VideoCodecs) {
  // The packing of the settings file: first character in the top byte.
  EXPECT_EQ(fourCC('I', 'V', '3', '2'), 1230385970);
  EXPECT_EQ(fourCC('M', 'S', 'V', 'C'), 1297307203);
  EXPECT_EQ(fourCC('M', 'R', 'L', 'E'), 1297239109);
  EXPECT_EQ(fourCC('C', 'V', 'I', 'D'), 1129728324);
  EXPECT_EQ(kCodecMJPEG, 0x4D4A5047);
  EXPECT_EQ(kCodecUncompressed, 0);

  // Uncompressed 0 maps to option 0, and each listed compressed code maps to option 1. An unknown
  // code, negative ones included, gives -1.
  struct Fall { int32_t code; int option; };
  const Fall faelle[] = {{0, 0},          {kCodecMJPEG, 1}, {1230385970, 1}, {1297307203, 1},
                         {1297239109, 1}, {1129728324, 1},  {12345, -1},     {-1, -1}};
  for (const Fall& f : faelle) EXPECT_EQ(videoCodecOption(f.code), f.option) << f.code;

  // Option 0 with a compressed second argument warns of large files, while option 0 with 0 does
  // not. Option 1 stores the MJPEG code and shows the compression setting.
  CodecChoice c = videoCodecChosen(0, kCodecMJPEG);
  EXPECT_EQ(c.AviCodec, 0);
  EXPECT_TRUE(c.bigFileMessage);
  EXPECT_FALSE(c.compressionVisible);
  c = videoCodecChosen(0, 0);
  EXPECT_FALSE(c.bigFileMessage);
  c = videoCodecChosen(1, 0);
  EXPECT_EQ(c.AviCodec, kCodecMJPEG);
  EXPECT_FALSE(c.bigFileMessage);
  EXPECT_TRUE(c.compressionVisible);
}

// Accepted text is optional leading blanks, an optional sign and digits that fit in 32 bits.
// Trailing blanks, letters, an empty or sign-only text, and the overflowing 3000000000 all give 1
// with replaced set.
TEST(PageRules, VideoEditsTakeIntegersOrOne) {
  struct Fall { const char* text; int32_t wert; bool ersetzt; };
  const Fall faelle[] = {{"320", 320, false},  {"  42", 42, false}, {"-5", -5, false},  {"+7", 7, false},
                         {"0", 0, false},      {"abc", 1, true},    {"", 1, true},      {"12a", 1, true},
                         {"4 ", 1, true},      {"-", 1, true},      {"3000000000", 1, true},
                         {"2147483647", 2147483647, false}};
  for (const Fall& f : faelle) {
    const NumberText n = videoNumber(f.text);
    EXPECT_EQ(n.value, f.wert) << '"' << f.text << '"';
    EXPECT_EQ(n.replaced, f.ersetzt) << '"' << f.text << '"';
  }
  // Competitor names are padded with blanks to 15 characters, and a 15-character name stays as it
  // is.
  EXPECT_EQ(competitorName("Anna"), "Anna           ");
  EXPECT_EQ(competitorName("Fuenfzehn Zeich"), "Fuenfzehn Zeich");
  // The name edit takes letters and blanks but refuses "!".
  EXPECT_TRUE(editAccepts("Erika Mustermann"));
  EXPECT_FALSE(editAccepts("Hallo!"));
}

TEST(PageRules, VideoFileCheckLeavesAnExistingFileAsItIs) {
  // The directory carries the process id, so parallel runs do not share files. Removing it first
  // clears what an earlier run with the same id left behind.
  const fs::path dir = fs::temp_directory_path() / ("kx_pagerules_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path alt = dir / "alt.avi";
  std::ofstream(alt, std::ios::binary) << "RIFF recording";
  // An existing file must be reported writable without any change to its bytes, as the read-back
  // below shows.
  EXPECT_EQ(checkVideoFile(alt), VideoFileCheck::Writable);
  std::ifstream in(alt, std::ios::binary);
  std::stringstream inhalt;
  inhalt << in.rdbuf();
  EXPECT_EQ(inhalt.str(), "RIFF recording");

  const fs::path neu = dir / "neu.avi";
  EXPECT_EQ(checkVideoFile(neu), VideoFileCheck::Writable);
  EXPECT_FALSE(fs::exists(neu));  // the test's own file is gone again
  // A file in a directory that does not exist cannot be created, so it is reported as not
  // writable.
  EXPECT_EQ(checkVideoFile(dir / "fehlt" / "x.avi"), VideoFileCheck::NotWritable);
  // A file its user may not write. Root may write any file: then the check runs in a child that
  // has become the unprivileged user "nobody".
  ::chmod(alt.c_str(), 0444);
  // The child exits with 0 when the read-only file is refused, 1 when it is not, and 2 when it
  // could not give up root. Only 0 passes in the parent.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(checkVideoFile(alt) == VideoFileCheck::NotWritable ? 0 : 1);
  }
  int status = -1;
  // Waits for this child only. WIFEXITED fails a child that was ended by a signal.
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  fs::remove_all(dir);
}

TEST(PageRules, WindRoseFromADragPoint) {
  // A 121 x 121 rose: its centre is (60, 60) (60.5 rounds to even).
  struct Fall { int x, y; int32_t staerke, richtung; };
  const Fall faelle[] = {
      {110, 60, 10, 92},   // 50 right: the vertical offset 0 counts as 2
      {60, 10, 10, 2},     // 50 up: the wind blows towards north
      {10, 60, 10, 268},   // 50 left
      {60, 110, 10, 178},  // 50 down
      {60, 60, 1, 135},    // the centre: both offsets become 2
      {61, 59, 1, 45},     // dx 1 -> 2, dy -1 -> -2
      {300, 60, 10, 90},   // far out: strength stays at 10
      {85, 85, 7, 135},    // 25 right and down: sqrt(1250) / 5 = 7.07
  };
  // Strength is the drag distance divided by 5, rounded and capped at 10: 35.36 / 5 gives 7, and
  // 240 px gives 10. Direction runs clockwise from up. A zero offset counts as 2, so a straight
  // drag lands 2 degrees off its axis: 50 right gives 92 and 50 left gives 268.
  for (const Fall& f : faelle) {
    const WindFromDrag w = windRoseDrag(f.x, f.y, 121, 121);
    EXPECT_EQ(w.Windstaerke, f.staerke) << f.x << "," << f.y;
    EXPECT_EQ(w.Windrichtung, f.richtung) << f.x << "," << f.y;
  }
}

}  // namespace
