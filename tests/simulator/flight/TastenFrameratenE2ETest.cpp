// The same keys, held for the same times, fly the same glider at any frame rate: the demo's ground
// start flown through the whole simulator at 25 frames a second and at 100 (a fast machine with
// no frame cap). The trim keys move the trim by the same angle in the same time, and a winch
// launch flown by a fixed script of keys (the trim fully nose up, the stick held back on the cable)
// climbs to the same height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "AC.h"
#include "DemoLauf.h"
#include "Steuerung.h"
#include "Tasten.h"
#include "Variablen.h"

namespace {

constexpr float kGrad = 57.3f;

struct Gemessen {
  float trimmGrad = 0;         // trim moved by holding keypad 7 for 0.4 s, degrees
  float trimmZurueck = 0;      // trim left after keypad 1 for 0.4 s more, degrees from the start's
  float ausklinkhoehe = 0;     // m above the airfield when the cable was released
  bool ausgeklinkt = false;
};

// One run at `bilderProSekunde`: the start-up, 0.4 s of nose-down trim and 0.4 s of nose-up trim
// back, 3 s of nose-up trim (to its end), Space, and from a second after the lift-off the stick
// held back until the cable is released.
Gemessen Fliege(int bilderProSekunde) {
  Gemessen g;
  kxtest::DemoLauf lauf(bilderProSekunde);
  kxtest::Pilot& pilot = lauf.pilot();
  const float platzHoehe = -FlugzeugZ;
  const auto bilder = [&](double sekunden) { return lauf.bilder(sekunden); };
  // Start-up: the frame rate is measured and the wings are levelled.
  EXPECT_TRUE(lauf.warteAufWaagerechteFluegel());
  EXPECT_NEAR(Framerate, bilderProSekunde, 0.5f);

  const float vorher = Trimmung;
  pilot.frames(bilder(0.4), {scan::kNum7});
  g.trimmGrad = (vorher - Trimmung) * kGrad;
  pilot.frames(bilder(0.4), {scan::kNum1});
  g.trimmZurueck = (Trimmung - vorher) * kGrad;
  // The trim fully nose up, as the README launches.
  pilot.frames(bilder(3.0), {scan::kNum1});
  EXPECT_GE(Trimmung, TrimmungMax);

  pilot.frames(bilder(0.12), {scan::kSpace});
  EXPECT_EQ(SimulationLaeuft, 1);
  pilot.until([] { return Abgehoben == 1; }, bilder(20));
  EXPECT_EQ(Abgehoben, 1);
  pilot.frames(bilder(1.0));
  for (int i = 0; i < bilder(60) && Ausgeklinkt == 0; ++i) pilot.frame({scan::kNum2});
  g.ausgeklinkt = Ausgeklinkt == 1;
  g.ausklinkhoehe = -FlugzeugZ - platzHoehe;
  return g;
}

TEST(TastenFrameratenE2ETest, TrimAndWinchLaunchAreTheSameAt25And100FramesASecond) {
  kxtest::TempInstallation inst;
  std::string fehler;
  // The demo's ground start behind the winch.
  ASSERT_TRUE(kxtest::ErzeugeDemo(inst, kx::demo::demoSettings(), fehler)) << fehler;

  const Gemessen langsam = Fliege(25);
  const Gemessen schnell = Fliege(100);
  // 0.25 degrees a frame at 25 frames a second: 2.5 degrees in 0.4 s.
  EXPECT_NEAR(langsam.trimmGrad, 2.5f, 0.01f);
  EXPECT_NEAR(schnell.trimmGrad, 2.5f, 0.01f);
  EXPECT_NEAR(langsam.trimmZurueck, 0.0f, 0.01f);
  EXPECT_NEAR(schnell.trimmZurueck, 0.0f, 0.01f);

  ASSERT_TRUE(langsam.ausgeklinkt);
  ASSERT_TRUE(schnell.ausgeklinkt);
  EXPECT_GT(langsam.ausklinkhoehe, 50.0f);
  EXPECT_NEAR(schnell.ausklinkhoehe, langsam.ausklinkhoehe, 0.02f * langsam.ausklinkhoehe);
}

}  // namespace
