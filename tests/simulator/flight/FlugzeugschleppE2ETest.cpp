// The aerotow flown through the whole simulator as a pilot flies it: the demo installation with a
// ground start at the demo aerotow airfield. Space, the tow plane's roll, the lift-off and the
// climb on the rope, the release with Backspace; the tow plane leaves on its own route and the
// glider flies on.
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

TEST(FlugzeugschleppE2ETest, AerotowBehindTheTowPlaneReleaseWithBackspace) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();
  s.Startszenario = 9;
  s.EigenerFlugplatz = 1;  // the demo aerotow airfield
  s.SeilrissWahrscheinlichkeit = 0;
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  kx::audio::FakeAudio audio;
  useAudioOutput(&audio);
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(FSchlepp, 1);
  ASSERT_EQ(Windenstart, 0);
  ASSERT_EQ(Schleppflugplatz, AktuellerFlugplatz);
  const FlugplatzObjektTyp& schlepper = FlugplatzObjekte[AktuellerFlugplatz][0];
  EXPECT_NEAR(std::hypot(schlepper.X - FlugzeugX, schlepper.Y - FlugzeugY), kSeillaenge, 0.5f);

  Pilot pilot(fake);
  pilot.frames(40);
  pilot.until([] { return std::fabs(Schraeglage) < 0.1f / 57.3f; }, 10 * 25);
  const float platzHoehe = -FlugzeugZ;
  pilot.frames(2, {scan::kSpace});
  ASSERT_EQ(SimulationLaeuft, 1);

  // The tow plane rolls and pulls the glider off the ground, then climbs with it on the rope.
  pilot.until([] { return Abgehoben == 1 || Ausgeklinkt == 1; }, 40 * 25);
  ASSERT_EQ(Abgehoben, 1);
  ASSERT_EQ(Ausgeklinkt, 0);
  pilot.until([&] { return -FlugzeugZ - platzHoehe > 100 || Ausgeklinkt == 1; }, 90 * 25);
  ASSERT_EQ(Ausgeklinkt, 0) << "off the rope at " << -FlugzeugZ - platzHoehe << " m";
  EXPECT_LT(std::fabs(schlepper.Z - FlugzeugZ), 20.0f) << "inside the tow's height band";
  const float seil = std::sqrt((schlepper.X - FlugzeugX) * (schlepper.X - FlugzeugX) +
                               (schlepper.Y - FlugzeugY) * (schlepper.Y - FlugzeugY) +
                               (schlepper.Z - FlugzeugZ) * (schlepper.Z - FlugzeugZ));
  EXPECT_NEAR(seil, kSeillaenge, 2.0f);

  // Backspace: the tow plane turns away on its own route, the glider flies on.
  pilot.frame({scan::kBackspace});
  ASSERT_EQ(Ausgeklinkt, 1);
  EXPECT_EQ(schlepper.Routenpunkt, 3);
  EXPECT_EQ(Flugplaetze[Schleppflugplatz].SchleppflugzeugUnterwegs, 1);
  pilot.frames(10 * 25);
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(Abgehoben, 1);
  EXPECT_GT(std::hypot(schlepper.X - FlugzeugX, schlepper.Y - FlugzeugY), 100.0f);

  pilot.close();
  useAudioOutput(nullptr);
  useFlightModelClock(nullptr);
}

}  // namespace
