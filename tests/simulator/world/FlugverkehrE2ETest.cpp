// The demo installation's traffic through the whole simulator: the start-up reads MoveObjects.txt,
// the objects move while the pilot waits at the home airfield, F10 chooses the circuit flyer, Enter
// views it and the orbit camera follows it, F7 the fly-by camera, F1 brings the cockpit back. Then
// a seeded half hour of the traffic's motion: every value finite, nothing below its ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>

#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "DemoTraffic.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "Flugverkehr.h"
#include "Landschafttools.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Tasten_Ansicht.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Kamera.h"

namespace {

using kxtest::Pilot;

int32_t objektNamens(const char* name) {
  for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
    if (Verkehrsobjekte[k].Name == name) return k;
  }
  return -1;
}

float abstandZumAuge(const VerkehrsobjektTyp& o) { return Entfernung3D(AugeX, AugeY, AugeZ, o.X, o.Y, o.Z); }

TEST(FlugverkehrE2ETest, TrafficMovesAndThePilotViewsTheCircuitFlyer) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  SetupType s = kx::demo::demoSettings();
  s.Startszenario = 9;  // ground start at the home airfield
  s.MaxFramerate = 0;
  ASSERT_TRUE(kx::demo::writeDemoSettings(inst.root(), s, fehler)) << fehler;

  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  ASSERT_EQ(AnzahlVerkehrsobjekte, static_cast<int32_t>(kx::demo::demoTrafficObjects().size()));
  const int32_t flieger = objektNamens(kx::demo::kDemoCircuitFlyer);
  const int32_t auto1 = objektNamens(kx::demo::kDemoCar1);
  const int32_t ballon = objektNamens(kx::demo::kDemoBalloon);
  const int32_t park = objektNamens(kx::demo::kDemoParkedGlider);
  ASSERT_GE(flieger, 0);
  ASSERT_GE(auto1, 0);
  ASSERT_GE(ballon, 0);
  ASSERT_GE(park, 0);

  // The pilot waits at the home airfield; the traffic moves on its own.
  Pilot pilot(fake);
  pilot.frames(20);
  const VerkehrsobjektTyp f0 = Verkehrsobjekte[flieger], a0 = Verkehrsobjekte[auto1], p0 = Verkehrsobjekte[park];
  pilot.frames(25 * 10);
  const VerkehrsobjektTyp& f = Verkehrsobjekte[flieger];
  EXPECT_GT(std::hypot(f.X - f0.X, f.Y - f0.Y), 200) << "the circuit flyer flies";
  // The car's village lies within the sight range of the airfield: it drives.
  ASSERT_LT(a0.AbstandAuge, Sichtweite[0]);
  EXPECT_GT(std::hypot(Verkehrsobjekte[auto1].X - a0.X, Verkehrsobjekte[auto1].Y - a0.Y), 20) << "the car drives";
  EXPECT_FLOAT_EQ(Verkehrsobjekte[park].X, p0.X) << "the parked aircraft stands";
  EXPECT_EQ(Verkehrsobjekte[park].Gezeichnet, 1) << "and is drawn near the airfield";

  // F10 steps through the traffic to the circuit flyer; Enter views it from 40 m.
  for (int i = 0; i < AnzahlVerkehrsobjekte && GewaehltesObjekt != flieger; ++i) pilot.press(scan::kF10);
  ASSERT_EQ(Objektwahl, 1);
  ASSERT_EQ(GewaehltesObjekt, flieger);
  pilot.press(scan::kEnter);
  EXPECT_EQ(Fremdansicht, 1);
  EXPECT_EQ(Orbitansicht, 1);
  EXPECT_EQ(Cockpitansicht, 0);
  EXPECT_EQ(FremdobjektNr, flieger);
  EXPECT_EQ(Objektwahl, 0);
  // The orbit camera follows it around its circuit.
  const float fx = f.X, fy = f.Y;
  for (int i = 0; i < 25 * 20; ++i) {
    pilot.frame();
    ASSERT_NEAR(abstandZumAuge(f), KameraAbstand, 3.5f) << "frame " << i;
  }
  EXPECT_GT(std::hypot(f.X - fx, f.Y - fy), 300);
  EXPECT_LT(f.AbstandAuge, f.Zeichenweite);

  // F7: the fly-by camera on it keeps it within reach of the fly-by distance.
  pilot.press(scan::kF7);
  EXPECT_EQ(Vorbeiflugansicht, 1);
  EXPECT_EQ(Fremdansicht, 1);
  for (int i = 0; i < 25 * 20; ++i) {
    pilot.frame();
    ASSERT_LT(abstandZumAuge(f), 1.5f * Vorbeiflugdistanz) << "frame " << i;
  }

  // F1: back in the cockpit of the own glider.
  pilot.press(scan::kF1);
  EXPECT_EQ(Cockpitansicht, 1);
  EXPECT_EQ(Fremdansicht, 0);
  EXPECT_LT(Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ), 3);

  // Half an hour of the traffic's motion from a fixed seed, the eye at the home airfield.
  RandSeed = 20261214;
  Framerate = MittlereFramerate = 25;
  Zeitfaktor = 1;
  for (int32_t bild = 0; bild < 25 * 60 * 30; ++bild) {
    for (int32_t k = 0; k < AnzahlVerkehrsobjekte; ++k) {
      if (Verkehrsobjekte[k].Aktiv == 1) BewegeVerkehrsobjekt(k);
      const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
      ASSERT_TRUE(std::isfinite(o.X) && std::isfinite(o.Y) && std::isfinite(o.Z) && std::isfinite(o.Kurs) &&
                  std::isfinite(o.Fahrt) && std::isfinite(o.Nickwinkel) && std::isfinite(o.Querneigung))
          << o.Name << " at frame " << bild;
      ASSERT_LE(o.Z, GelaendeHoehe(o.X, o.Y) + o.Hoehenversatz + 0.01f) << o.Name << " at frame " << bild;
    }
    ++Bildzaehler;
  }

  // The pilot closes the window: the run ends.
  fake.keys.close = true;
  pilot.frame();
  fake.keys.close = false;
  for (int ende = 0; ende < 10 && !AppIdle(); ++ende) {
  }
}

}  // namespace
