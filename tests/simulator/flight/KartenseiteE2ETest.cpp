// The moving-map page on the demo installation as a pilot uses it: K shows the task map around the
// glider in place of the 3D view, K again brings the 3D view back.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>

#include "Aufgabenkarte.h"
#include "Buffer.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeAudio.h"
#include "FakeServices.h"
#include "Kartenseite.h"
#include "SettingsFixture.h"
#include "SoundU.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"

namespace {

kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

void bild(kxtest::FakeServices& fake, std::initializer_list<int> tasten = {}) {
  fake.keys.down = std::set<int>(tasten);
  fake.clock.now += 40'000;
  ASSERT_FALSE(AppIdle());
}

// Pixels of the page that equal the map picture's pixels under the window, on a coarse grid.
int gleicheKartenpixel() {
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  const kx::kit::Buffer* karte = kx::kit::bufferByHandle(KartenPuffer);
  if (seite == nullptr || karte == nullptr) return 0;
  int n = 0;
  for (int y = 5; y < Bildhoehe; y += 37)
    for (int x = 5; x < Bildbreite; x += 41)
      if (x != Kartenursprung.x && y != Kartenursprung.y &&
          seite->at(x, y) == karte->at(Kartenfenster[0] + x, Kartenfenster[2] + y))
        ++n;
  return n;
}

TEST(KartenseiteE2ETest, KShowsTheTaskMapAroundTheGliderAndKAgainReturnsTheView) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoAirStartSettings();
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  kx::audio::FakeAudio audio;
  useAudioOutput(&audio);
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_GE(KartenPuffer, 0);
  for (int i = 0; i < 10; ++i) bild(fake);
  bild(fake, {scan::kSpace});
  for (int i = 0; i < 10; ++i) bild(fake);
  EXPECT_EQ(Kartenseite, 0);

  bild(fake, {scan::kK});
  bild(fake);
  ASSERT_EQ(Kartenseite, 1);
  bild(fake);
  int punkte = 0;
  for (int y = 5; y < Bildhoehe; y += 37)
    for (int x = 5; x < Bildbreite; x += 41) ++punkte;
  // The page is the map picture, apart from the arrow, the marker and the cross-hair.
  EXPECT_GT(gleicheKartenpixel(), punkte * 9 / 10);
  // The window follows the glider.
  EXPECT_LE(Kartenfenster[0], MeterZuKartenX(FlugzeugX));
  EXPECT_GE(Kartenfenster[1], MeterZuKartenX(FlugzeugX));

  for (int i = 0; i < 25; ++i) bild(fake);
  bild(fake, {scan::kK});
  bild(fake);
  EXPECT_EQ(Kartenseite, 0);
  bild(fake);
  EXPECT_LT(gleicheKartenpixel(), punkte / 2);

  fake.keys.close = true;
  bild(fake);
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
  useAudioOutput(nullptr);
  useFlightModelClock(nullptr);
}

}  // namespace
