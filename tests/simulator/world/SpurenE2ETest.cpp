// The pilot's trails in the demo installation, driven by keys from the orbit camera: L shows the
// flight trail behind the glider in blue, L again hides it; holding W dumps the water ballast and
// leaves a white plume behind the glider while water is left.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Buffer.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "moveobjekte_Staub.h"

namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second

int Bildpunkte(kx::kit::Pixel farbe) {
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!seite) return 0;
  int n = 0;
  for (int y = 0; y < seite->height(); ++y)
    for (int x = 0; x < seite->width(); ++x) n += seite->at(x, y) == farbe;
  return n;
}

TEST(SpurenE2ETest, LShowsTheFlightTrailAndWLeavesTheWaterPlume) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();
  s.Startszenario = 10;  // downwind at the home airfield, in the air
  s.Wasserballast = 60;
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  auto bild = [&](std::set<int> tasten = {}) {
    fake.keys.down = tasten;
    fake.clock.now += kBildUs;
    ASSERT_FALSE(AppIdle());
  };
  for (int k = 0; k < 60; ++k) bild();
  for (int k = 0; k < 3; ++k) bild({scan::kSpace});  // the flight starts
  for (int k = 0; k < 5; ++k) bild();
  bild({scan::kF4});  // the orbit camera round the own glider
  for (int k = 0; k < 25; ++k) bild();
  ASSERT_EQ(Cockpitansicht, 0);
  const kx::kit::Pixel blau = kx::kit::rgb(0, 0, 240), weiss = kx::kit::rgb(250, 250, 250);
  const int blauVorher = Bildpunkte(blau), weissVorher = Bildpunkte(weiss);

  bild({scan::kL});
  ASSERT_EQ(FlugspurAn, 1);
  for (int k = 0; k < 100; ++k) bild();
  // The trail has moved on behind the glider: its points lie along the path flown.
  EXPECT_FLOAT_EQ(Flugspurpunkte[0].x, FlugzeugX);
  EXPECT_GT(std::hypot(Flugspurpunkte[99].x - FlugzeugX, Flugspurpunkte[99].y - FlugzeugY), 50.0f);
  EXPECT_GT(Bildpunkte(blau), blauVorher + 20);
  bild({scan::kL});
  bild();
  ASSERT_EQ(FlugspurAn, 0);
  EXPECT_LE(Bildpunkte(blau), blauVorher);

  const float wasser = Wasserballast;
  for (int k = 0; k < 50; ++k) bild({scan::kW});
  EXPECT_EQ(WasserAblassen, 1);
  EXPECT_LT(Wasserballast, wasser - 5);
  EXPECT_GT(Bildpunkte(weiss), weissVorher + 20);

  fake.keys.close = true;
  bild();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
}

}  // namespace
