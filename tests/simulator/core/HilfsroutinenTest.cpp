/*
 * Tests the helper routines for bearings, compass and view headings, distances, the sign, the
 * point-in-polygon test, the millisecond clock and waiting, and starting other programs. Tests
 * that read the shared simulator globals reset them first with SetzeVariablenZurueck. The clock,
 * waiting and program-start tests run against FakeServices, which holds the fake time, counts
 * event pumps and records process requests and shown messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <fstream>

#include "FakeServices.h"
#include "SettingsFixture.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {
namespace fs = std::filesystem;

// Bearings are degrees clockwise from north, with y growing to the south: (0,-100) gives 0 and
// (100,0) gives 90.
TEST(Hilfsroutinen, PeilungTable) {
  struct Case {
    float x2, y2, expected, tolerance;
  };
  const Case cases[] = {
      {0, -100, 0, 0.02f},     {100, 0, 90, 0.001f},   {0, 100, 180, 0.02f},
      {-100, 0, 270, 0.001f},  {100, -100, 45, 0.01f}, {-100, 100, 225, 0.01f},
      {-0.01f, 100, 180, 0.02f},   // treated as +0.02: still about south
      {-0.01f, -100, 0, 0.02f},    // and about north
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Peilung(0, 0, c.x2, c.y2), c.expected, c.tolerance) << c.x2 << "," << c.y2;
  }
  // The x distance 0.1 is below the minimum 0.2, so the bearing is computed as if dx were 0.2:
  // atan(-5) * 57.3 is about -78.7, which gives about 11.3 degrees.
  EXPECT_NEAR(PeilungMitMindestabstand(0, 0, 0.1f, -1, 0.2f), 90 + std::atan(-1 / 0.2f) * 57.3f,
              1e-3);
}

// Kurswinkel 0 gives a compass heading of 90, and each quarter turn adds 90, so -pi/2 gives 0. The
// eye sits on the aircraft, so the view heading must match the compass heading; both are taken mod
// 360 to compare them.
TEST(Hilfsroutinen, HeadingsOfTheNoseAndTheView) {
  SetzeVariablenZurueck();
  SetzeTransformationenZurueck();
  FlugzeugX = AugeX = 1000;
  FlugzeugY = AugeY = 2000;
  const std::pair<float, float> cases[] = {{0.0f, 90.0f}, {1.5707963f, 180.0f}, {3.1415927f, 270.0f},
                                           {-1.5707963f, 0.0f}};
  for (const auto& [kurs, kompass] : cases) {
    ViewInputs e;
    e.Kurswinkel = kurs;
    setViewInputs(e);
    // The trigonometric values come first and the rotation matrices second, before either heading
    // is read.
    BerechneWinkelfunktionen();
    BerechneDrehmatrizen();
    EXPECT_NEAR(BerechneKompasskurs(), kompass, 0.2f) << kurs;
    EXPECT_NEAR(std::fmod(BerechneBlickkurs() + 360.0f, 360.0f), std::fmod(kompass + 360.0f, 360.0f), 0.2f)
        << kurs;  // looking straight ahead
  }
}

TEST(Hilfsroutinen, DistancesAndSign) {
  SetzeVariablenZurueck();
  AugeX = 3;
  AugeY = 4;
  AugeZ = 12;
  // 3-4-12 is a Pythagorean quadruple, which gives 13 in 3D, while the 3-4 ground distance gives
  // 5.
  EXPECT_FLOAT_EQ(Entfernung3D(0, 0, 0, 3, 4, 12), 13);
  EXPECT_FLOAT_EQ(EntfernungZumAuge2D(0, 0), 5);
  EXPECT_FLOAT_EQ(EntfernungZumAuge3D(0, 0, 0), 13);
  EXPECT_EQ(Vorzeichen(-0.5f), -1);
  EXPECT_EQ(Vorzeichen(0), 0);
  EXPECT_EQ(Vorzeichen(7), 1);
}

// Corners and edges count as inside; the reversed winding counts as outside, and so does a polygon
// with zero corners.
TEST(Hilfsroutinen, PunktImPolygon) {
  // Corners clockwise on a map (x east, y south): east first, then south.
  const float quadrat[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  EXPECT_TRUE(PunktImPolygon(4, quadrat, 5, 5));
  EXPECT_TRUE(PunktImPolygon(4, quadrat, 0, 0));    // corner
  EXPECT_TRUE(PunktImPolygon(4, quadrat, 10, 5));   // edge
  EXPECT_FALSE(PunktImPolygon(4, quadrat, 11, 5));
  EXPECT_FALSE(PunktImPolygon(4, quadrat, 5, -0.1f));
  const float umgekehrt[4][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  EXPECT_FALSE(PunktImPolygon(4, umgekehrt, 5, 5));  // other winding: outside
  EXPECT_FALSE(PunktImPolygon(0, quadrat, 5, 5));
  // More points than the old 1500-point copy held: a 2000-gon around the origin.
  std::vector<float> kreis(2000 * 3);
  for (int i = 0; i < 2000; ++i) {
    const double a = 2 * std::numbers::pi * i / 2000;  // clockwise on a map
    kreis[3 * i] = static_cast<float>(100 * std::cos(a));
    kreis[3 * i + 1] = static_cast<float>(100 * std::sin(a));
  }
  // The flat vector is read as rows of three floats, x, y and z, with z left at 0.
  const auto* P = reinterpret_cast<const float(*)[3]>(kreis.data());
  EXPECT_TRUE(PunktImPolygon(2000, P, 0, 0));
  EXPECT_FALSE(PunktImPolygon(2000, P, 200, 0));
}

TEST(Hilfsroutinen, ClockAndWait) {
  kxtest::FakeServices fake;
  // The fake clock counts microseconds: 5'000'999 is cut to 5000 ms.
  fake.clock.now = 5'000'999;
  EXPECT_EQ(LiesMillisekunden(), 5000);
  const int64_t start = fake.clock.now;
  Warte(200);
  // Warte(200) must advance the clock by at least 200 ms and by less than 201 ms.
  EXPECT_GE(fake.clock.now - start, 200'000);
  EXPECT_LT(fake.clock.now - start, 201'000);
  EXPECT_GT(fake.keys.pumps, 1);  // events flow while waiting
}

// The arguments are the command line, a Windows-style working folder, a priority code and a wait
// code. Here 2 gives High and an unknown 7 gives Normal; wait 2 gives UntilExit and 1 gives
// UntilIdle.
TEST(Hilfsroutinen, StarteProgrammBuildsTheRequestAndReportsFailures) {
  kxtest::TempInstallation inst;
  std::ofstream(inst.exe() / "Clipshow") << "#!/bin/sh\n";
  kxtest::FakeServices fake;

  EXPECT_TRUE(StarteProgramm("CLIPSHOW.EXE absturz.avi", "..\\Daten\\Anim\\", 2, 2));
  ASSERT_EQ(fake.processes.requests.size(), 1u);
  const auto& r = fake.processes.requests[0];
  EXPECT_EQ(r.program, inst.exe() / "Clipshow");  // case-insensitive match in EXE
  EXPECT_EQ(r.arguments, std::vector<std::string>{"absturz.avi"});
  EXPECT_EQ(r.workingFolder, inst.daten() / "Anim");
  EXPECT_EQ(r.priority, kx::system::Priority::High);
  EXPECT_EQ(r.wait, kx::system::Wait::UntilExit);

  EXPECT_TRUE(StarteProgramm("Auswahl.EXE", "", 7, 1));
  EXPECT_EQ(fake.processes.requests[1].priority, kx::system::Priority::Normal);  // unknown priority: normal
  EXPECT_TRUE(fake.processes.requests[1].workingFolder.empty());
  EXPECT_EQ(fake.processes.requests[1].wait, kx::system::Wait::UntilIdle);
  EXPECT_TRUE(fake.messages.shown.empty());

  // Both failures show a message. The path-like name is turned away before any request is made, so
  // there are still three requests.
  fake.processes.result = {false, -1, "refused"};
  EXPECT_FALSE(StarteProgramm("Auswahl.EXE", "", 1, 1));
  EXPECT_FALSE(StarteProgramm("..\\..\\bin\\sh -c x", "", 1, 0));  // not a plain name
  ASSERT_EQ(fake.messages.shown.size(), 2u);
  EXPECT_EQ(fake.messages.shown[0], "Fehler beim Aufruf von Auswahl.EXE");
  EXPECT_EQ(fake.processes.requests.size(), 3u);  // the unsafe name never reaches the starter
}

}  // namespace
