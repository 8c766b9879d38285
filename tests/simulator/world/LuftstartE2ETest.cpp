// The air start near the start line of the demo triangle through the whole start-up: the glider
// comes up 2000 m behind the line heading for the thermal chosen from there (or on a random whole
// degree when none qualifies), and the warm-up turns leave that heading in place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Aufwind.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "SettingsFixture.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

TEST(LuftstartE2ETest, TheGliderHeadsForTheChosenThermal) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(4);
  s.Startszenario = 6;  // air start near the start point
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(LuftstartAmStartpunkt, 1);
  ASSERT_EQ(Aufgabentyp, 4);
  EXPECT_EQ(Aufwaermkurs, Kurswinkel);
  int32_t ziel = -1;
  float besteAbweichung = 1000;
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    const float kurs = Peilung(FlugzeugX, FlugzeugY, Thermiken[i].X, Thermiken[i].Y) / 57.3f - 90.0f / 57.3f;
    const float abweichung = std::fabs(kurs - Kurswinkel);
    if (abweichung < besteAbweichung) besteAbweichung = abweichung, ziel = i;
  }
  // The demo day offers a thermal in reach of the search point; the warm-up frames move the glider
  // a little along its heading.
  ASSERT_GE(ziel, 0);
  EXPECT_LT(besteAbweichung, 0.002f) << "Kurswinkel " << Kurswinkel;
  const float abstand = Entfernung2D(FlugzeugX, FlugzeugY, Thermiken[ziel].X, Thermiken[ziel].Y);
  EXPECT_LT(abstand, 10500.0f);

  fake.keys.close = true;
  fake.clock.now += 40'000;
  AppIdle();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
}

}  // namespace
