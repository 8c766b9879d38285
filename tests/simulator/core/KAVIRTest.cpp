// The serial position output: the two NMEA sentences, the one-second timer and the port.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "FakeServices.h"
#include "KAVIR_Unit.h"
#include "Paths.h"
#include "SerialPort.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"

namespace {

// The NMEA checksum, written out here on its own: XOR of the bytes between "$" and "*".
std::string pruefsumme(const std::string& koerper) {
  // The bytes are XORed together and printed as two uppercase hex digits, high nibble first.
  unsigned char x = 0;
  for (char c : koerper) x = static_cast<unsigned char>(x ^ static_cast<unsigned char>(c));
  const char* hex = "0123456789ABCDEF";
  return {hex[x >> 4], hex[x & 15]};
}

// The full sentence: "$", the body, "*", the checksum, then CR LF.
std::string erwartet(const std::string& koerper) { return "$" + koerper + "*" + pruefsumme(koerper) + "\r\n"; }

// The fields are year, month, day, hour, minute and second; the sentences print the time as
// hhmmss.00 and the date as day, month and two-digit year.
const NmeaZeit kZeit{2001, 4, 26, 12, 34, 56};

TEST(KAVIRSaetze, TheTestVectorWithAnIndependentChecksum) {
  const std::string gga = GGASatz(kZeit, 51.5, 9.25, 250);
  const std::string rmc = RMCSatz(kZeit, 51.5, 9.25, 36, 90);
  EXPECT_EQ(gga, erwartet("GPGGA,123456.00,5130.0000,N,00915.0000,E,1,07,1.1,250.0,M,,M,,"));
  EXPECT_EQ(rmc, erwartet("GPRMC,123456.00,A,5130.0000,N,00915.0000,E,19.4,90.0,260401,,"));
  EXPECT_EQ(gga.substr(gga.size() - 5), "*7F\r\n");
  EXPECT_EQ(rmc.substr(rmc.size() - 5), "*3A\r\n");
}

// For -33.8568, 0.8568 * 60 gives 51.408 minutes, written with S; 151.2153 gives 12.918 minutes
// with W. For 51.99999999, the minutes 59.9999994 round to 60.0000 at four decimals and carry into
// 52 degrees.
TEST(KAVIRSaetze, PositionFieldsByHemisphereAndMinuteCarry) {
  struct Fall {
    double breite, laenge;
    const char* felder;
  };
  const Fall faelle[] = {
      {51.5, 9.25, "5130.0000,N,00915.0000,E"},
      {-33.8568, -151.2153, "3351.4080,S,15112.9180,W"},   // south and west: letters, no minus
      {-0.5, 0.25, "0030.0000,S,00015.0000,E"},
      {51.99999999, 9.999999999, "5200.0000,N,01000.0000,E"},  // minutes round into the degrees
      {0.0, -179.999999999, "0000.0000,N,18000.0000,W"},
  };
  for (const Fall& f : faelle) {
    EXPECT_NE(GGASatz(kZeit, f.breite, f.laenge, 0).find(std::string(",") + f.felder + ",1,07,"), std::string::npos)
        << GGASatz(kZeit, f.breite, f.laenge, 0);
    EXPECT_NE(RMCSatz(kZeit, f.breite, f.laenge, 0, 0).find(std::string(",A,") + f.felder + ","), std::string::npos)
        << RMCSatz(kZeit, f.breite, f.laenge, 0, 0);
  }
}

// 180 / 1.852 is about 97.19, which gives 97.2. A course of 359.96 rounds to 360.0 and is not
// wrapped to 0. Altitudes keep one decimal and their sign.
TEST(KAVIRSaetze, SpeedCourseAltitudeAndDateFields) {
  const NmeaZeit z{2026, 12, 4, 7, 5, 9};
  EXPECT_EQ(RMCSatz(z, 1, 1, 0, 5), erwartet("GPRMC,070509.00,A,0100.0000,N,00100.0000,E,0.0,5.0,041226,,"));
  EXPECT_NE(RMCSatz(z, 1, 1, 180, 359.96).find(",97.2,360.0,041226,"), std::string::npos);
  EXPECT_NE(GGASatz(z, 1, 1, -12.34).find(",1.1,-12.3,M,"), std::string::npos);
  EXPECT_NE(GGASatz(z, 1, 1, 1234.56).find(",1.1,1234.6,M,"), std::string::npos);
}

// The timer on a fake clock and a fake port.
class KAVIRTimer : public ::testing::Test {
 protected:
  // The aircraft position set here is what the fields checked in the first timer test contain.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeKavirZurueck();
    useSerialPort(&port);
    KavirPort = "/dev/ttyKX";
    FlugzeugBreite = 51.5f;
    FlugzeugLaenge = 9.25f;
  }
  void TearDown() override { SetzeKavirZurueck(); }
  // The fake clock counts microseconds; bis sets the absolute time in ms and then polls the timer
  // once.
  void bis(int64_t ms) {
    fake.clock.now = ms * 1000;
    PruefeTimer1();
  }
  kxtest::FakeServices fake;
  kx::system::FakeSerialPort port;
};

// The interval runs 1000 ms from enabling. Each tick writes GGA and then RMC on a port that is
// opened once and then kept.
TEST_F(KAVIRTimer, OneGgaAndOneRmcEverySecondOnThePortOpenedOnce) {
  bis(0);
  SetzeTimer1(true);
  bis(999);
  EXPECT_TRUE(port.writes.empty());
  bis(1000);
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[0].substr(0, 7), "$GPGGA,");
  EXPECT_EQ(port.writes[1].substr(0, 7), "$GPRMC,");
  EXPECT_NE(port.writes[0].find(",5130.0000,N,00915.0000,E,"), std::string::npos) << port.writes[0];
  SetzeTimer1(true);  // enabling a running timer does not restart its interval
  bis(1999);
  EXPECT_EQ(port.writes.size(), 2u);
  bis(2000);
  EXPECT_EQ(port.writes.size(), 4u);
  EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/ttyKX"});
  // Stopped and started again: a whole interval from the start.
  SetzeTimer1(false);
  bis(5000);
  EXPECT_EQ(port.writes.size(), 4u);
  SetzeTimer1(true);
  bis(5999);
  EXPECT_EQ(port.writes.size(), 4u);
  bis(6000);
  EXPECT_EQ(port.writes.size(), 6u);
}

// A failed open is logged to stderr and tried again at each tick, with nothing written. At 3000 ms
// the open succeeds and that tick's two sentences go out.
TEST_F(KAVIRTimer, APortThatCannotBeOpenedIsTriedAgainAtTheNextTick) {
  port.failOpen = true;
  SetzeTimer1(true);
  testing::internal::CaptureStderr();
  bis(1000);
  bis(2000);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("serial position output"), std::string::npos) << log;
  EXPECT_EQ(port.opened.size(), 2u);
  port.failOpen = false;
  bis(3000);
  EXPECT_EQ(port.writes.size(), 2u);
}

// Each of the 40 frames advances the clock by 100 ms, so the run covers 4 s. KavirAusgabe alone
// decides whether the loop turns the timer on.
TEST_F(KAVIRTimer, TheFrameLoopSendsOnlyWhenTheSettingsNameADevice) {
  kxtest::TempInstallation inst;
  SetzeBildschleifeZurueck();
  Basisverzeichnis = kx::files::basePathWindows();
  SimulationLaeuft = 1;
  for (int an : {0, 1}) {
    SetzeKavirZurueck();
    useSerialPort(&port);
    port.writes.clear();
    KavirAusgabe = static_cast<uint8_t>(an);
    Bildzaehler = 0;
    for (int i = 0; i < 40; ++i) {
      fake.clock.now += 100'000;
      ASSERT_FALSE(AppIdle());
    }
    // Enabled from frame 6 (0.6 s), so ticks at 1.6, 2.6 and 3.6 s of the 4 s.
    EXPECT_EQ(port.writes.size(), an == 1 ? 6u : 0u);
  }
}

}  // namespace
