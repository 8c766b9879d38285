// A hands-off aerotow flies the same at any frame rate: the demo's tow from its own airfield in
// calm air of a morning, flown through the whole simulator at 25, 60 and 150 frames a second, ends each time
// with the tow plane releasing the glider below the cloud base, never with the tow abandoned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Cockpit.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "SettingsFixture.h"
#include "Strings.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"

namespace {

kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

struct Schlepp {
  bool ausgeklinkt = false;
  std::string meldung;        // the message that came with the release
  float hoehe = 0;            // m above the airfield at the release
};

Schlepp Fliege(int bilderProSekunde) {
  kxtest::FakeServices fake;
  g_fake = &fake;
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  SetzeTastenZurueck();
  Schlepp s;
  {
    FormCreate();
    const float platzHoehe = -FlugzeugZ;
    kxtest::Pilot pilot(fake, 1'000'000 / bilderProSekunde);
    const auto bilder = [&](double sekunden) { return static_cast<int>(std::lround(sekunden * bilderProSekunde)); };
    pilot.frames(bilder(2.0));
    pilot.until([] { return std::fabs(Schraeglage) < 0.1f / 57.3f; }, bilder(10));
    pilot.frames(3, {scan::kSpace});
    EXPECT_EQ(SimulationLaeuft, 1);
    // The map page: the same flight, cheaper frames.
    pilot.frames(bilder(2.0));
    pilot.frame({scan::kK});
    for (int i = 0; i < bilder(300) && Ausgeklinkt == 0; ++i) pilot.frame();
    s.ausgeklinkt = Ausgeklinkt == 1;
    s.meldung = std::string(Meldungen[1].Text.view());
    s.hoehe = -FlugzeugZ - platzHoehe;
    EXPECT_TRUE(pilot.close());
  }
  useFlightModelClock(nullptr);
  g_fake = nullptr;
  return s;
}

TEST(SchleppFrameratenE2ETest, AHandsOffAerotowEndsAtTheSameHeightAt25And60And150FramesASecond) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType e = kx::demo::demoSettings();
  e.EigenerFlugplatz = 1;  // the tow airfield
  e.Windstaerke = 0;
  e.Thermikstaerke = 0;
  e.Boeenstaerke = 1;
  e.Startzeit = 9 * 3600;  // a low cloud base: the tow ends with the release below it
  e.MaxFramerate = 0;
  e.Sprache = 2;
  e.Aufloesung = 1;
  e.SichtweitenFaktor = 1;
  e.SichtweiteObjekte = 1;
  e.Objektdichte = 1;
  e.AutoGenDichte1 = e.AutoGenDichte2 = 0;
  e.Grasbueschel = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), e, fehler)) << fehler;

  Schlepp bei25;
  for (int rate : {25, 60, 150}) {
    SCOPED_TRACE(rate);
    const Schlepp s = Fliege(rate);
    ASSERT_TRUE(s.ausgeklinkt);
    EXPECT_NE(s.meldung.find("Bye bye"), std::string::npos) << s.meldung << " at " << s.hoehe << " m";
    if (rate == 25) {
      bei25 = s;
      EXPECT_GT(s.hoehe, 300.0f);
    } else {
      EXPECT_NEAR(s.hoehe, bei25.hoehe, 0.03f * bei25.hoehe);
    }
  }
}

}  // namespace
