// An outlanding on an emergency field of the demo landscape, flown through the whole simulator:
// the final-approach start, the glider put low over the south-west corner of a demo field and
// headed along its diagonal, Space, the airbrakes held full out. The frames' field drawing finds
// the field as the nearest one; the touchdown inside it is a landing (no damage) counted as an
// outlanding, and the glider rolls to rest inside it. On a goal flight the result file scores the
// outlanding by the time to the touchdown, however long the pilot waits before ending the run.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "Flugaufgaben.h"
#include "FakeServices.h"
#include "Kumpelinfo.h"
#include "Landeflaechen.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"
#include "Hilfsroutinen.h"

namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second

kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

void bild(kxtest::FakeServices& fake, std::initializer_list<int> tasten = {}) {
  fake.keys.down = std::set<int>(tasten);
  fake.clock.now += kBildUs;
  ASSERT_FALSE(AppIdle());
}

TEST(OutlandingE2ETest, ALandingOnADemoEmergencyFieldIsAnOutlanding) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();
  s.Startszenario = 11;  // final approach
  s.Windstaerke = 0;
  s.Boeenstaerke = 0;
  s.Thermikstaerke = 1;
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_GT(AnzahlNotlandeplaetze, 1000);
  ASSERT_EQ(AnzahlNotlandeModelle, 2);
  EXPECT_EQ(ObjektModelle[NotlandeModelle[0]].Dateiname, "Notlandewiese.DDD");

  // The field nearest the airfield but for the one nearest the approach start (so the frames must
  // find it); the glider 6 m above the ground over its south-west corner,
  // heading north-east along the diagonal.
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  const int32_t ersteNaechste = NaechsteNotlandeflaeche;
  int32_t feld = ersteNaechste == 1 ? 2 : 1;
  for (int32_t i = 1; i <= AnzahlNotlandeplaetze; ++i) {
    const LandeflaecheTyp& f = Landeflaechen[i];
    if (i != ersteNaechste && std::hypot(f.X - platz.x, f.Y - platz.y) <
        std::hypot(Landeflaechen[feld].X - platz.x, Landeflaechen[feld].Y - platz.y))
      feld = i;
  }
  const LandeflaecheTyp& f = Landeflaechen[feld];
  FlugzeugX = f.X - 85.0f;
  FlugzeugY = f.Y + 85.0f;
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) + Bodenabstand - 6.0f;
  Kurswinkel = -0.7853982f;
  for (int i = 0; i < 30; ++i) bild(fake);  // the terrain follows the glider

  bild(fake, {scan::kSpace});
  ASSERT_EQ(SimulationLaeuft, 1);
  int n = 0;
  while (Flugende == 0 && n < 60 * 25) {
    bild(fake, {scan::kNumKomma});
    ++n;
  }
  EXPECT_EQ(NaechsteNotlandeflaeche, feld) << "the drawn fields keep the nearest one";
  ASSERT_EQ(Flugende, 1) << "not at rest after 60 s";
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(Bruch, 0);
  EXPECT_EQ(Ausgerollt, 1);
  EXPECT_EQ(Aussenlandung, 1);
  EXPECT_LT(std::fabs(FlugzeugX - f.X), 100.0f);
  EXPECT_LT(std::fabs(FlugzeugY - f.Y), 100.0f);

  // The pilot closes the window: the run ends.
  fake.keys.close = true;
  bild(fake);
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
  useFlightModelClock(nullptr);
}

TEST(OutlandingE2ETest, ALandedOutPilotsTaskTimeEndsAtTheTouchdown) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(2);  // goal flight to Eulenheide
  s.Startszenario = 2;                           // goal flight, air start
  s.StartZeitzaehlung = 1;                       // the task time runs from Space
  s.AnzahlKonkurrenten = 0;
  s.Windstaerke = 0;
  s.Boeenstaerke = 0;
  s.Thermikstaerke = 1;
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Aufgabentyp, 2);
  const float L0 = Aufgabenlaenge;
  ASSERT_GT(L0, 10000.0f);

  // A field on the way: between 3 km from the goal and 3 km short of the task length from it, the
  // one nearest the home airfield.
  const Punkt3D& platz = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
  int32_t feld = 0;
  float bester = 1e9f;
  for (int32_t i = 1; i <= AnzahlNotlandeplaetze; ++i) {
    const LandeflaecheTyp& f = Landeflaechen[i];
    const float zumZiel = Entfernung2D(f.X, f.Y, ZielX, ZielY);
    const float zumPlatz = Entfernung2D(f.X, f.Y, platz.x, platz.y);
    if (zumZiel > 3000 && zumZiel < L0 - 3000 && zumPlatz < bester) {
      feld = i;
      bester = zumPlatz;
    }
  }
  ASSERT_GT(feld, 0);
  const LandeflaecheTyp& f = Landeflaechen[feld];
  FlugzeugX = f.X - 85.0f;
  FlugzeugY = f.Y + 85.0f;
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) + Bodenabstand - 6.0f;
  Kurswinkel = -0.7853982f;
  for (int i = 0; i < 30; ++i) bild(fake);

  bild(fake, {scan::kSpace});
  ASSERT_EQ(SimulationLaeuft, 1);
  ASSERT_EQ(AbflugGueltig, 1);
  const double abflug = Abflugzeit;
  // The touchdown: the first frame that ends on the ground.
  double aufsetzen = 0;
  for (int n = 0; n < 60 * 25 && Flugende == 0; ++n) {
    bild(fake, {scan::kNumKomma});
    if (aufsetzen == 0 && AmBoden == 1) aufsetzen = Simulationszeit;
  }
  ASSERT_EQ(Flugende, 1) << "not at rest after 60 s";
  ASSERT_EQ(Aussenlandung, 1);
  ASSERT_EQ(Landezustand, 0);
  const float D = L0 - Entfernung2D(FlugzeugX, FlugzeugY, ZielX, ZielY);

  // A minute on the ground (in time lapse, four times as fast), then the pilot closes the window.
  bild(fake, {scan::kT});
  ASSERT_EQ(Zeitfaktor, 4);
  const double amBoden = Simulationszeit;
  while (Simulationszeit < amBoden + 60) bild(fake);
  fake.keys.close = true;
  bild(fake);
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
  useFlightModelClock(nullptr);

  kx::flightfiles::Ergebnisdatei ergebnis;
  const auto r = kx::flightfiles::readResultFile(inst.daten() / "Allgemeines" / "results.txt", ergebnis);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(ergebnis.Gelandet);
  EXPECT_NEAR(ergebnis.Strecke, D / 1000.0f, 0.1);
  // The touchdown is known to the frame here: within a frame's time of it.
  const double E = aufsetzen - abflug;
  ASSERT_GT(E, 1.0);
  EXPECT_NEAR(ergebnis.Flugdauer, E, 1.0);
  EXPECT_NEAR(ergebnis.Schnitt, D / 1000.0 / E * 3600.0, 0.01 * D / 1000.0 / E * 3600.0);
}

}  // namespace
