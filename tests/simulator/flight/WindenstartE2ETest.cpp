// The winch launch flown through the whole simulator as a pilot flies it: the demo installation
// with its own start, a ground start at the home airfield (the demo winch airfield). Space, the ground roll behind
// the cable, the climb, the release with Backspace at a few hundred metres, the flight going on
// with a turn; the cable end sinks back to the winch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeAudio.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "Kumpelinfo.h"
#include "SettingsFixture.h"
#include "SoundU.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"
#include "fliegen_Start.h"

namespace {

kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

using kxtest::Pilot;

TEST(WindenstartE2ETest, WinchLaunchReleaseWithBackspaceAndTheFlightGoesOn) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();  // the demo's start
  ASSERT_EQ(s.SeilrissWahrscheinlichkeit, 0);
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  kx::audio::FakeAudio audio;
  useAudioOutput(&audio);
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Windenstart, 1);
  ASSERT_EQ(FSchlepp, 0);
  ASSERT_EQ(Ausgeklinkt, 0);
  ASSERT_EQ(Abgehoben, 0);
  const FlugplatzTyp& platz = Flugplaetze[AktuellerFlugplatz];
  ASSERT_EQ(platz.Startart, 1);

  Pilot pilot(fake);
  pilot.frames(40);  // start-up frames; the wings are levelled
  pilot.until([] { return std::fabs(Schraeglage) < 0.1f / 57.3f; }, 10 * 25);
  const float startX = FlugzeugX, startY = FlugzeugY, platzHoehe = -FlugzeugZ;
  pilot.frames(2, {scan::kSpace});
  ASSERT_EQ(SimulationLaeuft, 1);

  // The cable pulls the glider off the ground within a few seconds.
  const int rollen = pilot.until([] { return Abgehoben == 1; }, 20 * 25);
  ASSERT_EQ(Abgehoben, 1) << "no lift-off at " << Fahrt * 3.6f << " km/h";
  EXPECT_LT(rollen / 25.0f, 10.0f);
  EXPECT_GT(std::hypot(FlugzeugX - startX, FlugzeugY - startY), 5.0f);
  EXPECT_EQ(platz.WindeBelegt, 1);

  // The climb on the cable: the pilot trims nose up (8 degrees, halved on the cable) and pulls
  // into it.
  pilot.frames(32, {scan::kNum1});
  for (int i = 0; i < 60 * 25 && -FlugzeugZ - platzHoehe < 150 && Ausgeklinkt == 0; ++i) {
    if (Nickwinkel < 35 / 57.3f) {
      pilot.frame({scan::kNum2});
    } else {
      pilot.frame();
    }
  }
  ASSERT_EQ(Ausgeklinkt, 0) << "released at " << -FlugzeugZ - platzHoehe << " m";
  EXPECT_GT(Seilwinkel, 0.3f);
  EXPECT_GT(Fahrt * 3.6f, 80.0f);
  EXPECT_LT(Fahrt * 3.6f, 150.0f);

  // Backspace: released, the cable end sinks towards the winch.
  pilot.frame({scan::kBackspace});
  ASSERT_EQ(Ausgeklinkt, 1);
  const FlugplatzObjektTyp& seilende = FlugplatzObjekte[AktuellerFlugplatz][0];
  EXPECT_EQ(seilende.SeilendeFaellt, 1);
  EXPECT_TRUE(audio.isPlaying(6));
  const float ausklinkhoehe = -FlugzeugZ - platzHoehe;
  const float endeVorher = std::hypot(seilende.X - platz.Startpunkt.x, seilende.Y - platz.Startpunkt.y);

  // Free flight: the glider settles, then a turn to the right with the stick.
  pilot.frames(5 * 25);
  EXPECT_LT(std::hypot(seilende.X - platz.Startpunkt.x, seilende.Y - platz.Startpunkt.y), endeVorher);
  const float kurs = Kurswinkel;
  pilot.frames(25, {scan::kNum6});
  pilot.frames(8 * 25);
  EXPECT_GT(std::fabs(wrapAngle(Kurswinkel - kurs)), 20 / 57.3f);
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(Abgehoben, 1);
  EXPECT_GT(-FlugzeugZ - platzHoehe, ausklinkhoehe - 80);
  EXPECT_GT(Fahrt * 3.6f, 60.0f);

  // After 20 s the cable end is down at the winch.
  pilot.frames(10 * 25);
  EXPECT_EQ(seilende.SeilendeFaellt, 0);

  fake.keys.close = true;
  pilot.frame();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
  useAudioOutput(nullptr);
  useFlightModelClock(nullptr);
}

}  // namespace
