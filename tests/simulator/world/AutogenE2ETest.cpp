// The generated scenery in a run driven by keys, as a pilot flies it: the demo installation, the
// glider flying towards the densest demo village; the minus key switches the villages to their
// ground patches (no village model takes an instance while the run draws them) and back to their
// houses, which the run then draws as objects.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>

#include "Autogen.h"
#include "Autogen_Zeichnen.h"
#include "DemoAutogen.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Landschafttools.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Tasten_Ansicht.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second
kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

bool Dorfmodell(int32_t m) {
  for (int v : kx::demo::kVillageModels)
    if (m == v) return true;
  return false;
}

// Instances in use holding a village model, and holding any other model.
void ZaehleInstanzen(int& doerfer, int& andere) {
  doerfer = andere = 0;
  for (int32_t s = 0; s < AutoGenInstanzenGrenze; ++s) {
    const AutoGenInstanzTyp& i = AutoGenInstanzen[s];
    if (i.Zustand == -1) continue;
    (Dorfmodell(i.Modell) ? doerfer : andere) += 1;
  }
}

TEST(AutogenE2ETest, TheMinusKeySwitchesTheVillagesBetweenGroundPatchesAndHouses) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType einstellungen = kx::demo::demoAirStartSettings();
  einstellungen.MaxFramerate = 0;  // the frames follow the test's clock
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), einstellungen, fehler)) << fehler;
  kxtest::FakeServices fake;
  g_fake = &fake;
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Ortschaftendichte, 4);

  // The densest village: the cell with the most village cells around it.
  int32_t bestC = 0, bestR = 0, best = -1;
  for (int32_t r = 10; r < 246; ++r)
    for (int32_t c = 10; c < 246; ++c) {
      int n = 0;
      for (int dr = -3; dr <= 3; ++dr)
        for (int dc = -3; dc <= 3; ++dc) n += Dorfmodell(AutoGenZellen[c + dc][r + dr].Modell);
      if (n > best) {
        best = n;
        bestC = c;
        bestR = r;
      }
    }
  ASSERT_GT(best, 5);
  const float x = static_cast<float>(Landschaftsgrenzen.xmin + (bestC + 0.5) * kZellbreite);
  const float y = static_cast<float>(Landschaftsgrenzen.ymin + (bestR + 0.5) * kZellhoehe);

  // Flying east towards it, 300 m above the ground and 1500 m short of it.
  FlugzeugX = x - 1500.0f;
  FlugzeugY = y;
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - 300.0f;
  Kurswinkel = 0.0f;
  Drehmatrizen();
  AugeGesprungen();

  auto frame = [&](std::initializer_list<int> tasten = {}) {
    fake.keys.down = std::set<int>(tasten);
    fake.clock.now += kBildUs;
    ASSERT_FALSE(AppIdle());
  };
  for (int k = 0; k < 5; ++k) frame();
  int doerfer = 0, andere = 0;
  ZaehleInstanzen(doerfer, andere);
  EXPECT_GT(doerfer, 5);
  frame({scan::kMinus});
  EXPECT_EQ(Ortschaftendichte, 0);
  // From now on the villages are patches: the houses drawn before are forgotten, no new ones come.
  for (int32_t s = 0; s < kAutoGenInstanzenRaum; ++s) GibAutoGenObjektFrei(s);
  for (int k = 0; k < 10; ++k) frame();
  ZaehleInstanzen(doerfer, andere);
  EXPECT_EQ(doerfer, 0);
  EXPECT_GT(andere, 0);  // the forests and lone trees around it are drawn

  frame({scan::kMinus});
  EXPECT_EQ(Ortschaftendichte, 4);
  for (int k = 0; k < 10; ++k) frame();
  ZaehleInstanzen(doerfer, andere);
  EXPECT_GT(doerfer, 5);
  useFlightModelClock(nullptr);
  GebeAnzeigeFrei();
}

}  // namespace
