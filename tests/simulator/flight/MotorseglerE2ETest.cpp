// The demo motor glider flown through the whole simulator as a pilot flies it: the demo
// installation with the motor glider chosen and self launch allowed, a ground start at the home
// airfield, a winch airfield. The trim nose up, Space, the engine key, the start sequence as long as
// its sound, full power with Shift and 0, the roll with no winch cable and the lift-off, the climb under power (in time lapse, as a pilot waits for
// height), the engine stopped in the air, the run ended by closing the window. The track and
// result files carry the engine time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>

#include "AC.h"
#include "ClockedAudio.h"
#include "DemoInstallation.h"
#include "DemoMotorGlider.h"
#include "DemoSettings.h"
#include "Ergebnisdatei.h"
#include "FakeAudio.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "Flugaufgaben.h"
#include "Flugwegdatei.h"
#include "Hilfsroutinen.h"
#include "SettingsFixture.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"
#include "fliegen_Hilfsmotor.h"
#include "Landschafttools.h"
#include "Kumpelinfo.h"
#include "moveobjekte.h"

namespace {

constexpr float kF = 25;

using kxtest::ClockedAudio;

kxtest::FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

using kxtest::Pilot;

TEST(MotorseglerE2ETest, SelfLaunchClimbUnderPowerAndTheEngineTimeInTheFiles) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();
  s.Flugzeugtyp = kx::demo::kMotorGliderType;
  s.MotorErlaubt = 1;
  s.Selbststart = 1;
  s.Startszenario = 9;  // ground start at the home airfield, free flight
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  ClockedAudio audio(fake.clock);
  useAudioOutput(&audio);
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(SelbststartAktiv, 1);
  ASSERT_FLOAT_EQ(Motorwert, kx::demo::kMotorGliderEngine);

  Pilot pilot(fake);
  pilot.frames(60);  // start-up frames; the wings are levelled
  pilot.until([] { return std::fabs(Schraeglage) < 0.1f / 57.3f; }, 10 * 25);
  // As the README has it: the trim fully nose up (keypad 1 held until it stops), Space. The winch
  // airfield's cable stays with the winch: the glider waits on its wheel for its own power.
  for (int i = 0; i < 5 * 25 && Trimmung < TrimmungMax; ++i) pilot.frame({scan::kNum1});
  ASSERT_GE(Trimmung, TrimmungMax - 0.001f);
  ASSERT_EQ(Flugplaetze[AktuellerFlugplatz].Startart, 1);
  pilot.frames(3, {scan::kSpace});
  ASSERT_EQ(SimulationLaeuft, 1);
  pilot.frames(20);
  EXPECT_EQ(Windenstart, 0);
  EXPECT_EQ(SeilImBild, 0);
  const float startX = FlugzeugX, startY = FlugzeugY, platzHoehe = -FlugzeugZ, fahrt = Fahrt;

  // The engine key: the start sequence lasts as long as its 13-second sound.
  pilot.frame({scan::kE});
  ASSERT_EQ(MotorAnlassen, 1);
  const int anlassen = pilot.until([] { return MotorLaeuft == 1; }, 20 * 25);
  EXPECT_NEAR(anlassen / kF, 13.0f, 0.2f);
  EXPECT_EQ(MotorEingeschaltet, 1);
  EXPECT_FLOAT_EQ(Fahrt, fahrt) << "at idle the glider waits";
  const int motorAn = pilot.count();

  // Full power; the roll, and the lift-off on its own as the speed builds up.
  pilot.frames(3, {scan::kShift, scan::kZiffer0});
  EXPECT_FLOAT_EQ(Gasstellung, 100);
  int rollen = 0, seil = 0;
  for (; rollen < 60 * 25 && Abgehoben == 0; ++rollen) {
    pilot.frame();
    seil += SeilImBild;
  }
  ASSERT_EQ(Abgehoben, 1) << "no lift-off after 60 s at " << Fahrt * 3.6f << " km/h";
  EXPECT_EQ(seil, 0) << "a winch cable drawn during the roll";
  EXPECT_EQ(Windenstart, 0);
  EXPECT_EQ(Ausgeklinkt, 1);
  const float rollstrecke = std::hypot(FlugzeugX - startX, FlugzeugY - startY);
  EXPECT_LT(rollen / kF, 30.0f);
  EXPECT_GT(rollstrecke, 50.0f);
  EXPECT_LT(rollstrecke, 700.0f);
  EXPECT_GT(Fahrt * 3.6f, 70.0f);

  // Climb under power in time lapse: 20 s of frames are 80 s of flight.
  pilot.frames(5 * 25);
  pilot.frames(2, {scan::kT});
  ASSERT_EQ(Zeitfaktor, 4);
  pilot.frames(5 * 25);
  const float h0 = -FlugzeugZ;
  const double t0 = Simulationszeit;
  pilot.frames(15 * 25);
  const float steigen = static_cast<float>((-FlugzeugZ - h0) / (Simulationszeit - t0));
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(MotorLaeuft, 1);
  // 1430 N static thrust on 410 kg: about the 2 m/s of a 15 m self-launcher.
  EXPECT_GT(steigen, 1.5f) << Fahrt * 3.6f << " km/h";
  EXPECT_LT(steigen, 4.0f) << Fahrt * 3.6f << " km/h";
  EXPECT_GT(Fahrt * 3.6f, 70.0f);
  EXPECT_LT(Fahrt * 3.6f, 160.0f);
  EXPECT_GT(-FlugzeugZ - platzHoehe, 150.0f);
  EXPECT_LT(Kraftstoff, kx::demo::kMotorGliderFuel);

  // Back to real time; the engine key stops the engine in the air.
  pilot.frames(2, {scan::kT});
  ASSERT_EQ(Zeitfaktor, 1);
  pilot.frames(10);
  const double motorzeit = Motorlaufzeit;
  pilot.frame({scan::kE});
  EXPECT_EQ(MotorLaeuft, 0);
  EXPECT_EQ(MotorAnlassen, 1);
  const int abstellen = pilot.until([] { return MotorAnlassen == 0; }, 20 * 25);
  EXPECT_NEAR(abstellen / kF, 13.0f, 0.2f);
  EXPECT_EQ(MotorEingeschaltet + MotorLaeuft, 0);
  EXPECT_GT(pilot.count(), motorAn);
  pilot.frames(3 * 25);

  // The pilot closes the window: the run ends and writes its files.
  fake.keys.close = true;
  pilot.frame();
  fake.keys.close = false;
  int ende = 0;
  while (!AppIdle() && ende < 10) ++ende;
  useAudioOutput(nullptr);
  useFlightModelClock(nullptr);

  kx::flightfiles::Ergebnisdatei ergebnis;
  const auto r = kx::flightfiles::readResultFile(inst.daten() / "Allgemeines" / "results.txt", ergebnis);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(ergebnis.Flugzeugname, kx::demo::kMotorGliderName);
  EXPECT_TRUE(ergebnis.MitMotor);
  EXPECT_NEAR(ergebnis.Motorlaufzeit, motorzeit, 0.1);
  EXPECT_GT(ergebnis.Motorlaufzeit, 60.0);

  kx::flightfiles::Flugwegdatei spur;
  const auto t = kx::flightfiles::readTrackFile(inst.daten() / "Allgemeines" / "flightpath.trs", spur);
  ASSERT_TRUE(t.ok()) << t.error;
  int mitMotor = 0;
  float hoeheMotorEnde = 0, hoeheErsterMotor = 0;
  for (const auto& p : spur.Punkte) {
    if (p.MotorAn != 1.0f) continue;
    if (mitMotor++ == 0) hoeheErsterMotor = p.Flughoehe;
    hoeheMotorEnde = p.Flughoehe;
  }
  // A sample about every 2 s of flight while the engine ran (whole frames apart).
  EXPECT_NEAR(mitMotor, motorzeit / 2, 0.1 * motorzeit / 2 + 2);
  EXPECT_GT(hoeheMotorEnde - hoeheErsterMotor, 150.0f);
  EXPECT_EQ(spur.Punkte.back().MotorAn, 0.0f);
}

// The demo triangle from the ground start at the home airfield, in the motor glider: its start
// line lies across the runway where the glider waits. The pilot requests the departure (D) and
// self-launches along the runway: the line crossed on the ground roll starts no task.
TEST(MotorseglerE2ETest, AStartLineCrossedOnTheGroundRollStartsNoTask) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoTaskSettings(4);
  s.Flugzeugtyp = kx::demo::kMotorGliderType;
  s.MotorErlaubt = 1;
  s.Selbststart = 1;
  s.MaxFramerate = 0;
  s.AnzahlKonkurrenten = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  g_fake = &fake;
  ClockedAudio audio(fake.clock);
  useAudioOutput(&audio);
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  SetzeTastenZurueck();
  FormCreate();
  ASSERT_EQ(Aufgabentyp, 4);
  ASSERT_EQ(SelbststartAktiv, 1);
  // Turn point 1 10 km down the runway in use: the self-launch waits behind the start point, so its
  // roll crosses the start line whatever the demo task's first leg.
  const float bahn = Flugplaetze[AktuellerFlugplatz].Bahnrichtung;
  Wendepunkt1Laenge = MeterZuLaenge(StartpunktX + 10000 * std::sin(bahn));
  Wendepunkt1Breite = MeterZuBreite(StartpunktY - 10000 * std::cos(bahn));
  BerechneAufgabe();
  // How far the glider is past the start line along the first leg.
  auto p = [] { return Schenkel1 - Entfernung2D(FlugzeugX, FlugzeugY, Wendepunkt1X, Wendepunkt1Y); };

  Pilot pilot(fake);
  pilot.frames(60);  // start-up frames; the glider rests on a wing tip until the wings are levelled
  pilot.until([] { return std::fabs(Schraeglage) < 0.1f / 57.3f; }, 10 * 25);
  pilot.frames(24, {scan::kNum1});
  pilot.frames(3, {scan::kSpace});
  ASSERT_EQ(SimulationLaeuft, 1);
  pilot.frames(20);
  pilot.press(scan::kD);
  ASSERT_EQ(Abfluganmeldung, 1);
  pilot.frame({scan::kE});
  pilot.until([] { return MotorLaeuft == 1; }, 20 * 25);
  ASSERT_EQ(MotorLaeuft, 1);
  pilot.frames(3, {scan::kShift, scan::kZiffer0});

  // The roll, within 1 km of the start point, from one side of the line to the other.
  float pMin = p(), pMax = p();
  for (int n = 0; n < 60 * 25 && Abgehoben == 0; ++n) {
    ASSERT_EQ(AbflugGueltig, 0) << "departed on the ground at " << p() << " m";
    ASSERT_LE(Entfernung2D(FlugzeugX, FlugzeugY, StartpunktX, StartpunktY), 1000);
    pMin = std::min(pMin, p());
    pMax = std::max(pMax, p());
    pilot.frame();
  }
  EXPECT_EQ(Abgehoben, 1);
  EXPECT_LT(pMin, 0) << "the roll did not cross the start line";
  EXPECT_GT(pMax, 0) << "the roll did not cross the start line";

  pilot.close();
  useAudioOutput(nullptr);
  useFlightModelClock(nullptr);
}

}  // namespace
