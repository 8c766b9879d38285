// The demo triangle's three competitors through the whole simulator: the start-up creates them
// behind the start point with their routes over the task to the landing at the home airfield; the
// pilot, air-started near the start point, flies with the time lapse on while they fly to their
// first thermals and climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "Aufwind.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "FakeServices.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Pilot.h"
#include "SettingsFixture.h"
#include "Strings.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second

TEST(KonkurrentenE2ETest, TheDemoCompetitorsSetOutAndClimb) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(4);
  // In the air near the start point: the thermals' lift fades for everyone while the own glider
  // is within 50 m of the ground.
  s.Startszenario = 6;
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(Aufgabentyp, 4);
  ASSERT_EQ(AnzahlKonkurrenten, 3);
  const int32_t erster = AnzahlVerkehrsobjekte - 3;
  for (int32_t k = erster; k < AnzahlVerkehrsobjekte; ++k) {
    const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
    const KonkurrentTyp& kon = Konkurrenten[k - erster];
    SCOPED_TRACE(o.Name);
    ASSERT_TRUE(IstKonkurrent(k));
    EXPECT_EQ(o.Aktiv, 1);
    EXPECT_EQ(o.Koennen, s.KonkurrentGeschick[static_cast<size_t>(k - erster)]);
    EXPECT_EQ(o.Modell, KumpelDefinitionen[kon.Typ].Modell);
    EXPECT_NE(o.Flugzeugmodell, 0);
    EXPECT_EQ(o.Name, std::string(std::string_view(TxtKonkurrentName)) + kon.Konkurrentenname);
    // Start, the two turn points, the finish back at the start, then the landing at home.
    EXPECT_EQ(o.AnzahlRoutenpunkte, 17);
    EXPECT_EQ(o.Routenpunkt, 1);
    EXPECT_EQ(o.Route[1].Modus, 666);
    EXPECT_LT(Entfernung2D(o.Route[1].X, o.Route[1].Y, StartpunktX, StartpunktY), 300);
    EXPECT_EQ(o.Route[2].Modus, 66);
    EXPECT_EQ(o.Route[2].X, Wendepunkt1X);
    EXPECT_EQ(o.Route[3].X, Wendepunkt2X);
    EXPECT_EQ(o.Route[4].Modus, 666);
    // The final glide aims to arrive MindestAnkunftshoehe above the hilly ground at the finish.
    EXPECT_FLOAT_EQ(o.Route[4].Grundabstand, GelaendeHoehe(o.Route[4].X, o.Route[4].Y) - MindestAnkunftshoehe);
    EXPECT_EQ(o.Route[16].Modus, 99);
    EXPECT_LT(Entfernung2D(o.Route[16].X, o.Route[16].Y, Flugplaetze[Zielflugplatz].Bezugspunkt.x,
                           Flugplaetze[Zielflugplatz].Bezugspunkt.y),
              500);
    EXPECT_NE(o.Thermik, kKeineThermik);
    EXPECT_GT(o.Polarkoeffizienten[0], 0);
    EXPECT_EQ(kon.Schnitt, 100000);
  }

  // The pilot starts the flight (Space) and turns the time lapse on (T): four sub-steps a frame.
  auto bild = [&](std::set<int> tasten = {}) {
    fake.keys.down = tasten;
    fake.clock.now += kBildUs;
    ASSERT_FALSE(AppIdle());
  };
  for (int k = 0; k < 60; ++k) bild();
  for (int k = 0; k < 3; ++k) bild({scan::kSpace});
  for (int k = 0; k < 5; ++k) bild();
  for (int k = 0; k < 2; ++k) bild({scan::kT});
  ASSERT_EQ(Zeitfaktor, 4);
  float tiefstes[3], start[3][2];
  for (int i = 0; i < 3; ++i) {
    const VerkehrsobjektTyp& o = Verkehrsobjekte[erster + i];
    tiefstes[i] = o.Z;
    start[i][0] = o.X;
    start[i][1] = o.Y;
  }
  int kreisend = 0;
  for (int n = 0; n < 25 * 30; ++n) {
    bild();
    for (int i = 0; i < 3; ++i) {
      const VerkehrsobjektTyp& o = Verkehrsobjekte[erster + i];
      ASSERT_TRUE(std::isfinite(o.X) && std::isfinite(o.Y) && std::isfinite(o.Z) && std::isfinite(o.Kurs))
          << o.Name << " at frame " << n;
      ASSERT_EQ(o.Aktiv, 1) << o.Name;
      ASSERT_LT(o.Z, GelaendeHoehe(o.X, o.Y)) << o.Name;
      tiefstes[i] = std::max(tiefstes[i], o.Z);
      if (std::fabs(o.Querneigung) > 0.25f) ++kreisend;
    }
  }
  int gestiegen = 0;
  for (int i = 0; i < 3; ++i) {
    const VerkehrsobjektTyp& o = Verkehrsobjekte[erster + i];
    EXPECT_GT(std::hypot(o.X - start[i][0], o.Y - start[i][1]), 300) << o.Name << " flies";
    // Climbed: the end of the run lies well above the lowest point it reached.
    if (o.Z < tiefstes[i] - 50) ++gestiegen;
  }
  EXPECT_GE(gestiegen, 1) << "a competitor climbs in its thermal";
  EXPECT_GT(kreisend, 100) << "and circles there";

  fake.keys.close = true;
  fake.clock.now += kBildUs;
  AppIdle();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
}

// A competitor under way sent low over the first leg, 5 km past its start, with no thermal in
// view: it lands out. The pilot's time lapse (T) must not change what it is credited with.
struct Aussenlandung {
  float strecke = 0;                          // m, the competitor's distance at the end of the run
  kx::flightfiles::KonkurrentenZeile zeile;   // its line of the result file
  float gerolltNachLandung = 0;               // m moved after it landed
};

Aussenlandung landeAus(bool zeitraffer) {
  Aussenlandung a;
  kxtest::TempInstallation inst;
  std::string fehler;
  EXPECT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(4);
  s.Startszenario = 6;
  s.MaxFramerate = 0;
  EXPECT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  SetzeTastenZurueck();
  FormCreate();
  kxtest::Pilot pilot(fake);
  pilot.frames(60);
  pilot.frames(3, {scan::kSpace});
  pilot.frames(5);
  if (zeitraffer) pilot.frames(2, {scan::kT});
  EXPECT_EQ(Zeitfaktor, zeitraffer ? 4 : 1);

  const int32_t c = 0, k = AnzahlVerkehrsobjekte - AnzahlKonkurrenten + c;
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  KonkurrentTyp& kon = Konkurrenten[c];
  const RoutenpunktTyp& start = o.Route[1];
  const RoutenpunktTyp& wp1 = o.Route[2];
  const float leg = Entfernung2D(start.X, start.Y, wp1.X, wp1.Y);
  o.Routenpunkt = 2;
  o.X = start.X + (wp1.X - start.X) * 5000 / leg;
  o.Y = start.Y + (wp1.Y - start.Y) * 5000 / leg;
  o.Kurs = Peilung(o.X, o.Y, wp1.X, wp1.Y) / 57.3f;
  o.Z = GelaendeHoehe(o.X, o.Y) - 103;
  o.Fahrt = o.Polarpunkte[1][0];
  o.Thermik = o.Sichtthermik = kKeineThermik;
  o.Grundabstand = 0;  // below it: no search for lift
  o.AbstandZiel = leg - 5000;
  kon.Startuhrzeit = static_cast<float>(Simulationszeit) - 600;
  kon.Strecke = 0;

  pilot.until([&] { return kon.Feldlandung == 1; }, 25 * 60);
  EXPECT_EQ(kon.Feldlandung, 1) << "no landing out after a minute";
  EXPECT_EQ(o.Aktiv, 0);
  const float x = o.X, y = o.Y;
  a.strecke = kon.Strecke;
  pilot.frames(50);
  a.gerolltNachLandung = Entfernung2D(x, y, o.X, o.Y);
  EXPECT_FLOAT_EQ(kon.Strecke, a.strecke) << "credited again after the landing";

  fake.keys.close = true;
  pilot.frame();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
  kx::flightfiles::Ergebnisdatei ergebnis;
  const auto r = kx::flightfiles::readResultFile(inst.daten() / "Allgemeines" / "results.txt", ergebnis);
  EXPECT_TRUE(r.ok()) << r.error;
  if (ergebnis.Konkurrenten.size() == 3) a.zeile = ergebnis.Konkurrenten[c];
  else ADD_FAILURE() << ergebnis.Konkurrenten.size() << " competitor lines";
  return a;
}

TEST(KonkurrentenE2ETest, ALandedOutCompetitorIsCreditedOnceAlsoInTimeLapse) {
  const Aussenlandung echt = landeAus(false);
  const Aussenlandung raffer = landeAus(true);
  for (const Aussenlandung* a : {&echt, &raffer}) {
    SCOPED_TRACE(a == &echt ? "time factor 1" : "time factor 4");
    // 5 km from the start plus the short glide from 103 m.
    EXPECT_GT(a->strecke, 5000);
    EXPECT_LT(a->strecke, 5000 + 103 * 60);
    EXPECT_EQ(a->gerolltNachLandung, 0) << "it stands where it landed";
    EXPECT_NEAR(a->zeile.Strecke, a->strecke / 1000, 0.051);  // written with one decimal
    std::string aussen = TxtAussenlandungListe.str();
    aussen.erase(aussen.find_last_not_of(' ') + 1);
    EXPECT_NE(a->zeile.Status.find(aussen), std::string::npos) << a->zeile.Status;
  }
  // The glide differs by less than a frame's sub-steps; a stretch counted twice is kilometres.
  EXPECT_NEAR(raffer.strecke, echt.strecke, 50);
  EXPECT_NEAR(raffer.zeile.Schnitt, echt.zeile.Schnitt, 0.5);
  EXPECT_NEAR(raffer.zeile.Punkte, echt.zeile.Punkte, 1 + 0.02 * echt.zeile.Punkte);
}

}  // namespace
