// The moving-map page on the demo installation as a pilot uses it: K shows the task map around the
// glider in place of the 3D view with the cursor on the glider; a left click marks the point the
// navigation page's final glide aims at, the right button brings the cursor back to the glider, O
// shows the airfields; K again brings the 3D view back.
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
#include "Input.h"
#include "Kartenseite.h"
#include "Kumpelinfo.h"
#include "Navigationsanzeige.h"
#include "Tasten_Optionen.h"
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

// The simulator on the demo installation with `s`, in-process on fake services, a fake mouse and a
// fake clock; the run is ended as the window's close ends it.
class DemoLauf {
 public:
  explicit DemoLauf(const SetupType& s) {
    std::string fehler;
    bereit_ = kx::demo::generateDemoInstallation(inst_.root(), fehler) &&
              kx::demo::writeDemoSettings(inst_.root(), s, fehler);
    EXPECT_TRUE(bereit_) << fehler;
    g_fake = &fake;
    kx::window::installMouse(&maus);
    useAudioOutput(&audio_);
    useFlightModelClock(fakeUhr);
    SetzeVariablenZurueck();
    if (bereit_) FormCreate();
  }
  ~DemoLauf() {
    if (bereit_) {
      fake.keys.close = true;
      bild(fake);
      fake.keys.close = false;
      for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
      }
    }
    useAudioOutput(nullptr);
    useFlightModelClock(nullptr);
    kx::window::installMouse(nullptr);
  }
  bool bereit() const { return bereit_; }

  kxtest::FakeServices fake;
  kx::window::FakeMouse maus;

 private:
  kxtest::TempInstallation inst_;
  kx::audio::FakeAudio audio_;
  bool bereit_ = false;
};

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
  SetupType s = kx::demo::demoAirStartSettings();
  s.MaxFramerate = 0;
  s.Navmodell = 1;  // the map follows the glider
  DemoLauf lauf(s);
  ASSERT_TRUE(lauf.bereit());
  kxtest::FakeServices& fake = lauf.fake;
  kx::window::FakeMouse& maus = lauf.maus;
  ASSERT_GE(KartenPuffer, 0);
  for (int i = 0; i < 10; ++i) bild(fake);
  bild(fake, {scan::kSpace});
  for (int i = 0; i < 10; ++i) bild(fake);
  EXPECT_EQ(Kartenseite, 0);

  bild(fake, {scan::kK});
  ASSERT_EQ(Kartenseite, 1);
  // K puts the cursor where the glider is shown.
  const KartenXY gleiter{MeterZuKartenX(FlugzeugX), MeterZuKartenY(FlugzeugY)};
  EXPECT_EQ(Kartenursprung.x, ZielAufSchirm(gleiter).x);
  EXPECT_EQ(Kartenursprung.y, ZielAufSchirm(gleiter).y);
  bild(fake);
  bild(fake);
  int punkte = 0;
  for (int y = 5; y < Bildhoehe; y += 37)
    for (int x = 5; x < Bildbreite; x += 41) ++punkte;
  // The page is the map picture, apart from the arrow, the marker and the cross-hair.
  EXPECT_GT(gleicheKartenpixel(), punkte * 9 / 10);
  // The window follows the glider.
  EXPECT_LE(Kartenfenster[0], MeterZuKartenX(FlugzeugX));
  EXPECT_GE(Kartenfenster[1], MeterZuKartenX(FlugzeugX));

  // A left click 100 pixels right of and 50 below the glider's place: the final glide of the
  // navigation page's mode 7 aims at that landscape point.
  const int32_t gx = gleiter.x - Kartenfenster[0], gy = gleiter.y - Kartenfenster[2];
  maus.move(gx + 100, gy + 50);
  maus.press(kx::window::MouseButton::Left);
  maus.release(kx::window::MouseButton::Left);
  bild(fake);
  const float klickX = KartenXZuMeter(static_cast<float>(gx + 100 + Kartenfenster[0]));
  const float klickY = KartenYZuMeter(static_cast<float>(gy + 50 + Kartenfenster[2]));
  float zielX = 0, zielY = 0;
  ASSERT_TRUE(EndanflugZiel(7, zielX, zielY));
  EXPECT_NEAR(zielX, klickX, 2 * (Kartengrenzen.xmax - Kartengrenzen.xmin) / KartenBreite);
  EXPECT_NEAR(zielY, klickY, 2 * (Kartengrenzen.ymax - Kartengrenzen.ymin) / KartenHoehe);
  EXPECT_NEAR(zielX - FlugzeugX, 100 * (Kartengrenzen.xmax - Kartengrenzen.xmin) / KartenBreite, 500);

  // The right button brings the cursor back onto the glider.
  maus.move(20, 300);
  maus.press(kx::window::MouseButton::Right);
  maus.release(kx::window::MouseButton::Right);
  bild(fake);
  ASSERT_FALSE(maus.warps.empty());
  EXPECT_NEAR(maus.warps.back().x, MeterZuKartenX(FlugzeugX) - Kartenfenster[0], 2);
  EXPECT_NEAR(maus.warps.back().y, MeterZuKartenY(FlugzeugY) - Kartenfenster[2], 2);

  // O: the airfields as yellow discs on the page.
  const auto flugplatzpixel = [] {
    const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    int n = 0;
    for (int32_t i = 0; i < AnzahlFlugplaetze; ++i) {
      const int32_t x = MeterZuKartenX(Flugplaetze[i].Bahnpunkt1.x) - Kartenfenster[0];
      const int32_t y = MeterZuKartenY(Flugplaetze[i].Bahnpunkt1.y) - Kartenfenster[2];
      if (x > 0 && y > 0 && x < Bildbreite && y < Bildhoehe && seite->at(x, y) == kx::kit::rgb(255, 240, 5)) ++n;
    }
    return n;
  };
  EXPECT_EQ(flugplatzpixel(), 0);
  bild(fake, {scan::kO});
  bild(fake);
  EXPECT_EQ(FlugplaetzeAufKarte, 1);
  EXPECT_GE(flugplatzpixel(), 1);

  for (int i = 0; i < 25; ++i) bild(fake);
  bild(fake, {scan::kK});
  bild(fake);
  EXPECT_EQ(Kartenseite, 0);
  bild(fake);
  EXPECT_LT(gleicheKartenpixel(), punkte / 2);
}

// At every screen size the launcher offers the map page is the demo's task map from edge to edge:
// no column of the page is left black (the picture is larger than the largest screen, and a window
// stopped at the picture's edge still fills the screen), and nothing of the frame before shows.
TEST(KartenseiteE2ETest, AtEveryScreenSizeTheMapPageShowsTheMapToTheEdges) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  const struct {
    int32_t aufloesung, breite, hoehe;
  } groessen[] = {{1, 640, 480}, {2, 800, 600}, {3, 1024, 768}, {4, 1280, 1024}, {5, 1400, 1050}, {6, 1600, 1200}};
  for (const auto& g : groessen) {
    SCOPED_TRACE(std::to_string(g.breite) + " x " + std::to_string(g.hoehe));
    SetupType s = kx::demo::demoAirStartSettings();
    s.MaxFramerate = 0;
    s.Aufloesung = g.aufloesung;
    ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
    kxtest::FakeServices fake;
    kx::window::FakeMouse maus;
    kx::audio::FakeAudio audio;
    g_fake = &fake;
    kx::window::installMouse(&maus);
    useAudioOutput(&audio);
    useFlightModelClock(fakeUhr);
    SetzeVariablenZurueck();
    FormCreate();
    ASSERT_EQ(Bildbreite, g.breite);
    ASSERT_EQ(Bildhoehe, g.hoehe);
    for (int i = 0; i < 3; ++i) bild(fake);
    // K, released between presses, until the page shows.
    for (int i = 0; i < 10 && Kartenseite == 0; ++i) {
      bild(fake, {scan::kK});
      if (Kartenseite == 0) bild(fake);
    }
    ASSERT_EQ(Kartenseite, 1);
    // The previous frame, in a colour the page never draws.
    const kx::kit::Pixel alt = kx::kit::rgb(3, 250, 7);
    kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    const kx::kit::Buffer* karte = kx::kit::bufferByHandle(KartenPuffer);
    ASSERT_NE(seite, nullptr);
    ASSERT_NE(karte, nullptr);
    kx::kit::clear(*seite, alt);
    bild(fake);
    int uebrig = 0;
    for (int y = 0; y < Bildhoehe; ++y)
      for (int x = 0; x < Bildbreite; ++x) uebrig += seite->at(x, y) == alt;
    EXPECT_EQ(uebrig, 0);
    // Every column (but the cursor's line) and the top and bottom rows show the picture under the
    // window, apart from the boxes, the wind rose and the arrow drawn over it.
    int leereSpalten = 0;
    for (int x = 0; x < Bildbreite; ++x) {
      if (x == Kartenursprung.x) continue;
      int gleich = 0, proben = 0;
      for (int y = 0; y < Bildhoehe; y += 5, ++proben)
        gleich += seite->at(x, y) == karte->at(Kartenfenster[0] + x, Kartenfenster[2] + y);
      if (gleich < proben * 3 / 4 && leereSpalten++ < 3) ADD_FAILURE() << "column " << x << ": " << gleich << " of " << proben;
    }
    EXPECT_EQ(leereSpalten, 0);
    for (int y : {0, Bildhoehe - 1}) {
      if (y == Kartenursprung.y) continue;
      int gleich = 0;
      for (int x = 0; x < Bildbreite; ++x) gleich += seite->at(x, y) == karte->at(Kartenfenster[0] + x, Kartenfenster[2] + y);
      EXPECT_GT(gleich, Bildbreite * 3 / 4) << "row " << y;
    }
    fake.keys.close = true;
    bild(fake);
    fake.keys.close = false;
    for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
    }
    useAudioOutput(nullptr);
    useFlightModelClock(nullptr);
    kx::window::installMouse(nullptr);
  }
}

}  // namespace
