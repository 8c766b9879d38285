/*
 * Tests joystick setup and reading against a fake device list. The fixture resets the globals,
 * roots the installation in a temp folder for each process and test, installs the fakes, and
 * selects Eingabegeraet 1 and JoystickKennung 1. setUpInputDevice probes the devices, then sets
 * JoystickAktiv, Autokoordination, the presence flags and the centres, and writes the JOYSTICK.TXT
 * report. LiesJoystick then gives scaled axes, buttons, the hat and the rudder from the devices
 * chosen during setup, so each test calls setUpInputDevice before reading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "AtomicWrite.h"
#include "FakeJoysticks.h"
#include "Joysticktools.h"
#include "Paths.h"
#include "Steuerung.h"
#include "Variablen.h"

namespace fs = std::filesystem;
using kx::input::FakeJoysticks;
using kx::input::kCapsPov;
using kx::input::kCapsR;
using kx::input::kCapsZ;

namespace {

// A fake device list and an installation root with a writable EXE folder.
class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeSteuerungZurueck();
    SetzeJoysticktoolsZurueck();
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("kx_joy_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "EXE");
    kx::files::setInstallationRoot(root_);
    useJoysticks(&fake_);
    Eingabegeraet = 1;
    JoystickKennung = 1;
  }
  void TearDown() override {
    // The fake lives in the fixture, so it is detached before the fixture is destroyed.
    useJoysticks(nullptr);
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }
  std::string report() {
    std::string bytes;
    kx::files::readFile(root_ / "EXE" / "JOYSTICK.TXT", bytes);
    return bytes;
  }
  struct Reading {
    int32_t x, y, gas, k1, k2, hat, ruder;
  };
  // The reading starts zeroed, and LiesJoystick writes every field through its references.
  Reading read() {
    Reading r{};
    LiesJoystick(r.x, r.y, r.gas, r.k1, r.k2, r.hat, r.ruder);
    return r;
  }

  FakeJoysticks fake_;
  fs::path root_;
};

TEST_F(Joystick, NoDeviceFallsBackToTheKeyboard) {
  // With no device, setup returns the fallback message, turns Autokoordination on and writes a
  // report with every flag FALSE. Reading then gives hat -1 without touching the fake.
  EXPECT_EQ(setUpInputDevice(), "no joystick found, switching to keyboard!!");
  EXPECT_EQ(JoystickAktiv, 0);
  EXPECT_EQ(Autokoordination, 1);
  EXPECT_EQ(report(),
            "Joystick  :FALSE\r\nZ-Achse   :FALSE\r\nFFB       :FALSE\r\nCoolie Hat:FALSE\r\n"
            "Ruder 1   :FALSE\r\nRuder 2   :FALSE\r\nRuder 3   :FALSE\r\n");
  const Reading r = read();
  EXPECT_EQ(r.hat, -1);
  EXPECT_EQ(fake_.reads, 0);
}

// With the keyboard chosen, nothing is probed and no report file is written, even though a stick
// is present.
TEST_F(Joystick, KeyboardSettingProbesNothing) {
  Eingabegeraet = 0;
  fake_.add("Stick", 2, 0);
  EXPECT_EQ(setUpInputDevice(), "");
  EXPECT_EQ(JoystickAktiv, 0);
  EXPECT_FALSE(fs::exists(root_ / "EXE" / "JOYSTICK.TXT"));
}

// The report has seven flag lines with CRLF endings, then one line per device with its name, its
// axis count and a further number. The UTF-8 a-umlaut becomes byte 0xE4, and the name is cut at 32
// characters.
TEST_F(Joystick, ReportListsFlagsAndDevices) {
  fake_.add("Flight Stick \xC3\xA4 with a name longer than thirty-two", 4,
            kCapsZ | kCapsR | kCapsPov);
  fake_.add("Pedals", 3, kCapsZ);
  Eingabegeraet = 2;
  EXPECT_EQ(setUpInputDevice(), "");
  EXPECT_EQ(JoystickAktiv, 1);
  EXPECT_EQ(Autokoordination, 0);
  EXPECT_EQ(RuderVorhanden, 1);
  // Product names in code page 1252, cut at 32 characters.
  EXPECT_EQ(report(),
            "Joystick  :TRUE\r\nZ-Achse   :TRUE\r\nFFB       :TRUE\r\nCoolie Hat:TRUE\r\n"
            "Ruder 1   :TRUE\r\nRuder 2   :TRUE\r\nRuder 3   :FALSE\r\n"
            "Ger\xE4t 0:Flight Stick \xE4 with a name longe 4 19\r\n"
            "Ger\xE4t 1:Pedals 3 1\r\n");
}

// Autokoordination is 1 for devices 1 and 3 and 0 for devices 2 and 4.
TEST_F(Joystick, AutokoordinationByDevice) {
  fake_.add("Stick", 4, kCapsZ | kCapsR);
  for (int32_t device : {1, 2, 3, 4}) {
    Eingabegeraet = device;
    JoystickAktiv = 0;
    setUpInputDevice();
    EXPECT_EQ(JoystickAktiv, 1);
    EXPECT_EQ(Autokoordination, (device == 1 || device == 3) ? 1 : 0) << device;
  }
}

// JoystickKennung counts from 1, so 2 picks the second device, Stick, and Pedals becomes joystick
// one; its R axis gives Ruder3. Raw x 0 scales to -1000 and raw r 65535 to +1000.
TEST_F(Joystick, KennungChoosesTheStickAndTheOtherDeviceIsJoystickOne) {
  fake_.add("Pedals", 4, kCapsR);
  fake_.add("Stick", 3, kCapsZ | kCapsPov);
  JoystickKennung = 2;
  Eingabegeraet = 2;
  setUpInputDevice();
  EXPECT_EQ(ZAchseVorhanden, 1);
  EXPECT_EQ(CoolieHatVorhanden, 1);
  EXPECT_EQ(Ruder1Vorhanden, 0);
  EXPECT_EQ(Ruder3Vorhanden, 1);  // device 0's R axis
  fake_.devices[1].position.x = 0;
  fake_.devices[1].position.pov = 9000;
  fake_.devices[0].position.r = 65535;
  const Reading r = read();
  EXPECT_EQ(r.x, -1000);
  EXPECT_EQ(r.hat, 9000);
  EXPECT_EQ(r.ruder, 1000);
  // An id outside the list takes the first device.
  for (int32_t id : {0, 3, -5}) {
    JoystickKennung = id;
    PruefeJoystick();
    EXPECT_EQ(CoolieHatVorhanden, 0) << id;
    EXPECT_EQ(Ruder1Vorhanden, 1) << id;
  }
}

TEST_F(Joystick, AxisScalingHatAndButtons) {
  fake_.add("Stick", 4, kCapsZ | kCapsPov);
  setUpInputDevice();
  struct Case {
    uint32_t raw;
    int32_t scaled;
  };
  // Raw 0..65535 maps to -1000..1000 around 32768; for example, 49152 is a quarter of the range
  // above the centre and gives 500.
  for (const Case c : {Case{0, -1000}, Case{32768, 0}, Case{65535, 1000}, Case{49152, 500}}) {
    fake_.devices[0].position.x = c.raw;
    fake_.devices[0].position.y = c.raw;
    fake_.devices[0].position.z = c.raw;
    const Reading r = read();
    EXPECT_EQ(r.x, c.scaled) << c.raw;
    EXPECT_EQ(r.y, c.scaled) << c.raw;
    EXPECT_EQ(r.gas, c.scaled) << c.raw;
  }
  struct HatCase {
    uint32_t pov;
    int32_t hat;
  };
  // A POV of 65535 means centred and reads as -1; other values pass through unchanged.
  for (const HatCase c : {HatCase{65535, -1}, HatCase{0, 0}, HatCase{9000, 9000},
                          HatCase{31500, 31500}}) {
    fake_.devices[0].position.pov = c.pov;
    EXPECT_EQ(read().hat, c.hat) << c.pov;
  }
  // Bit 0 drives k1 and bit 1 drives k2; bit 2 changes neither of them.
  fake_.devices[0].position.buttons = 2;
  Reading r = read();
  EXPECT_EQ(r.k1, 0);
  EXPECT_EQ(r.k2, 1);
  fake_.devices[0].position.buttons = 1 | 4;
  r = read();
  EXPECT_EQ(r.k1, 1);
  EXPECT_EQ(r.k2, 0);
}

// The position holds pressed buttons (3), yet an unreadable device still gives zero axes, no
// buttons and hat -1.
TEST_F(Joystick, FailedReadGivesNeutralValues) {
  fake_.add("Stick", 4, kCapsZ | kCapsR | kCapsPov);
  Eingabegeraet = 2;
  setUpInputDevice();
  fake_.devices[0].position = {0, 0, 0, 0, 0, 3};
  fake_.devices[0].readable = false;
  const Reading r = read();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.gas, 0);
  EXPECT_EQ(r.ruder, 0);
  EXPECT_EQ(r.k1, 0);
  EXPECT_EQ(r.hat, -1);
}

// Rudder source by probe flags and device setting: joystick 0's R only when it is the only
// rudder; joystick 1's R wins over its Z; none unless Eingabegeraet is 2 or 4.
TEST_F(Joystick, RudderSelection) {
  struct Case {
    uint32_t caps0;
    int32_t axes1;  // 0: no second device
    uint32_t caps1;
    int32_t device;
    int32_t ruder;
  };
  const Case cases[] = {
      {kCapsR, 0, 0, 2, -1000},            // joystick 0's R
      {kCapsR, 3, kCapsZ, 2, 500},         // joystick 1's Z wins over joystick 0's R
      {0, 4, kCapsZ | kCapsR, 4, 1000},    // joystick 1's R wins over its Z
      {0, 3, kCapsZ, 1, 0},                // a rudder, but no rudder device chosen
      {0, 0, 0, 2, 0},                     // no rudder at all
  };
  for (const Case& c : cases) {
    // Each case clears the list and sets up again, so the probe flags from the earlier case do not
    // carry over.
    fake_.devices.clear();
    fake_.add("Stick", 4, c.caps0);
    fake_.devices[0].position.r = 0;
    if (c.axes1 > 0) {
      fake_.add("Pedals", c.axes1, c.caps1);
      fake_.devices[1].position.z = 49152;
      fake_.devices[1].position.r = 65535;
    }
    Eingabegeraet = c.device;
    setUpInputDevice();
    EXPECT_EQ(read().ruder, c.ruder) << c.caps0 << " " << c.caps1 << " " << c.device;
  }
  // Pedals that cannot be read give rudder 0; the stick's values stay.
  fake_.devices[1].readable = false;
  fake_.devices[0].position.x = 65535;
  const Reading r = read();
  EXPECT_EQ(r.ruder, 0);
  EXPECT_EQ(r.x, 1000);
}

// The centre is the scaled midpoint of each caps range. For y, 32768..65535 has its midpoint near
// 49152, which gives 500; z 0..32768 gives -500, and r 0..49152 gives -250. With Eingabegeraet 1
// no rudder is used, so its centre is 0.
TEST_F(Joystick, CentresAreTheMiddleOfEachRange) {
  fake_.add("Stick", 4, kCapsZ | kCapsR);
  fake_.devices[0].caps.x = {0, 65535};
  fake_.devices[0].caps.y = {32768, 65535};  // a range not starting at 0
  fake_.devices[0].caps.z = {0, 32768};
  fake_.devices[0].caps.r = {0, 49152};
  Eingabegeraet = 2;
  setUpInputDevice();
  EXPECT_EQ(JoystickMitteX, 0);
  EXPECT_EQ(JoystickMitteY, 500);
  EXPECT_EQ(JoystickMitteZ, -500);
  EXPECT_EQ(JoystickMitteRuder, -250);
  Eingabegeraet = 1;
  setUpInputDevice();
  EXPECT_EQ(JoystickMitteRuder, 0);
}

TEST_F(Joystick, UnwritableReportIsNotFatalAndFallsBackToTheDataFolder) {
  // A file where the program folder should be: no write can succeed there, even as root.
  fs::remove_all(root_ / "EXE");
  { std::ofstream(root_ / "EXE") << "x"; }
  fake_.add("Stick", 2, 0);
  Datenpfade.Allgemeinordner = "";
  EXPECT_EQ(setUpInputDevice(), "");
  EXPECT_EQ(JoystickAktiv, 1);

  fs::create_directories(root_ / "Daten" / "Allgemeines");
  Datenpfade.Allgemeinordner = (root_ / "Daten" / "Allgemeines").string() + "/";
  JoystickAktiv = 0;
  EXPECT_EQ(setUpInputDevice(), "");
  EXPECT_EQ(JoystickAktiv, 1);
  EXPECT_TRUE(fs::exists(root_ / "Daten" / "Allgemeines" / "JOYSTICK.TXT"));
  // The EXE folder is put back as a directory.
  fs::remove(root_ / "EXE");
  fs::create_directories(root_ / "EXE");
}

}  // namespace
