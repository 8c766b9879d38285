// The demo installation's aerotow airfield as the pilot sees it from the downwind start: after
// the start-up the airfield's glider on tow climbs away behind its tow plane, which keeps 50 m
// ahead of it, releases it and flies back; the gliders of the circuit fly on; nothing leaves the
// ground's surface downwards.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "moveobjekte.h"
#include "moveobjekte_Flugplatz.h"

namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second

TEST(FlugplatzlebenE2ETest, TheAerotowAirfieldLaunchesItsGliderBehindTheTowPlane) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();
  s.Startszenario = 10;  // downwind at the home airfield, in the air
  s.EigenerFlugplatz = s.Zielflugplatz = 1;
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;
  ASSERT_EQ(kx::demo::kDemoAirfields[1].launch, 2);

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  const FlugplatzTyp& platz = Flugplaetze[1];
  ASSERT_EQ(platz.Startart, 2);
  ASSERT_GE(platz.Seglerzahl, 6);
  const FlugplatzObjektTyp& schlepper = FlugplatzObjekte[1][0];
  const FlugplatzObjektTyp& geschleppt = FlugplatzObjekte[1][6];
  ASSERT_EQ(schlepper.Schleppling, 6);
  const FlugplatzObjektTyp& inDerRunde = FlugplatzObjekte[1][3];
  const float rundeX = inDerRunde.X, rundeY = inDerRunde.Y;  // slot 3 flies the circuit
  const float startZ = geschleppt.Z;

  auto bild = [&](std::set<int> tasten = {}) {
    fake.keys.down = tasten;
    fake.clock.now += kBildUs;
    ASSERT_FALSE(AppIdle());
  };
  for (int k = 0; k < 60; ++k) bild();
  for (int k = 0; k < 3; ++k) bild({scan::kSpace});  // the flight starts
  for (int k = 0; k < 5; ++k) bild();
  for (int k = 0; k < 2; ++k) bild({scan::kT});      // time lapse: four steps a frame, as a pilot waits
  ASSERT_EQ(Zeitfaktor, 4);
  bool abgeklinkt = false, zurueck = false;
  float rundeWeg = 0, rundeX0 = rundeX, rundeY0 = rundeY;
  // Three minutes of flight.
  for (int k = 0; k < 45 * 25; ++k) {
    bild();
    for (int j = 0; j <= platz.Seglerzahl; ++j) {
      const FlugplatzObjektTyp& o = FlugplatzObjekte[1][j];
      ASSERT_LE(o.Z, GelaendeHoehe(o.X, o.Y) + o.Hoehenversatz + 1e-3f) << "slot " << j;
    }
    if (schlepper.Schleppling == 6) {
      ASSERT_NEAR(std::hypot(schlepper.X - geschleppt.X, schlepper.Y - geschleppt.Y), 50, 0.5f);
      ASSERT_LE(schlepper.Z, geschleppt.Z + 1.5f + 1e-3f);
    } else if (!abgeklinkt) {
      abgeklinkt = true;
      EXPECT_GE(geschleppt.Routenpunkt, 6);
      EXPECT_LT(geschleppt.Z, startZ - 50) << "it climbed on tow";
    }
    if (abgeklinkt && schlepper.Routenpunkt >= 7) zurueck = true;
    rundeWeg += std::hypot(inDerRunde.X - rundeX0, inDerRunde.Y - rundeY0);
    rundeX0 = inDerRunde.X;
    rundeY0 = inDerRunde.Y;
  }
  EXPECT_TRUE(abgeklinkt);
  EXPECT_TRUE(zurueck) << "the tow plane heads home, route point " << schlepper.Routenpunkt;
  // Three minutes at some 22 m/s.
  EXPECT_GT(rundeWeg, 3000.0f);
  EXPECT_LT(Flugplaetze[1].AbstandAugeFlugplatz, kFlugplatzLebensweite);

  // The pilot closes the window: the run ends.
  fake.keys.close = true;
  bild();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
}

}  // namespace
