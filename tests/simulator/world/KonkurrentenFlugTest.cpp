// The competitors' free flight step by step on a flat stub landscape: the final-glide decision,
// the turn and speed rules, the circling radius, objects getting too low, and the polar check of
// the competitor definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Aufwind.h"
#include "Cockpit.h"
#include "Flugverkehr.h"
#include "Konkurrenten.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"

namespace {

constexpr float kFps = 20;

class KonkurrentenFlugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeAufwindZurueck();
    SetzeFlugverkehrZurueck();
    SetzeKonkurrentenZurueck();
    SetzeMeldungenZurueck();
    SetzeLandschaftsgrenzen(0, 60000, 0, 60000);  // flat ground at z = 0
    Sprache = 2;
    SetzeSprachtexte();
    Framerate = MittlereFramerate = kFps;
    Zeitfaktor = 1;
    Bildzaehler = 1;  // no search, passing or slow-update frame
    Thermikstaerke = 5;
    Wolkenbasis = 1500;
    Windstaerke = 0;
    Windrichtung = 0;
    WindversatzX = WindversatzY = 0;
    KumpelInfo = 1;
    Aufgabentyp = 4;
    RandSeed = 4711;
  }

  // One competitor (record 0, competitor 0) heading north for point 2 of a route of five points,
  // 10 km away, 1000 m up, with a level polar of 1 m/s sink.
  static VerkehrsobjektTyp& konkurrent() {
    AnzahlVerkehrsobjekte = 1;
    AnzahlKonkurrenten = 1;
    Konkurrenten[0].Konkurrentenname = "Anna           ";
    VerkehrsobjektTyp& o = Verkehrsobjekte[0];
    o.AnzahlRoutenpunkte = 5;
    for (int i = 0; i < 5; ++i) {
      o.Route[i].X = 30000;
      o.Route[i].Y = 40000 - 10000.0f * static_cast<float>(i - 1);
      o.Route[i].Modus = 66;
    }
    o.Routenpunkt = 2;
    o.X = 30000;
    o.Y = 40000;
    o.Z = -1000;
    o.Fahrt = 28;
    o.Polarpunkte[0][0] = 22;
    o.Polarpunkte[1][0] = 28;
    o.Polarpunkte[2][0] = 40;
    o.Polarpunkte[2][1] = 1.5f;
    o.Polarkoeffizienten[2] = 1;
    o.Koennen = 10;
    o.Thermik = o.Sichtthermik = kKeineThermik;
    o.Grundabstand = 0;  // looks for lift only below the ground: flies on without a thermal
    o.MaxQuerneigung = 0.8726f;
    o.AbstandZiel = 10000;
    o.Aktiv = 1;
    return o;
  }
};

TEST_F(KonkurrentenFlugTest, FinalGlideBeginsWithMoreThanTenMetresToSpare) {
  // Glide to the finish 10 km north at 40 m/s sinking 1.5 m/s, measured to one second's flight
  // beyond it: (10000 + 40) x 1.5 / 40 = 376.5 m. The point at z = 0, the object 376.5 m + the
  // reserve above it.
  struct Fall {
    float reserve;
    bool gleitet;
  };
  for (const Fall f : {Fall{10.0f, false}, Fall{10.01f, true}}) {
    SetUp();
    VerkehrsobjektTyp& o = konkurrent();
    RoutenpunktTyp& P = o.Route[2];
    P.Modus = 666;
    P.Grundabstand = 0;
    o.Z = -(10000.0f + 40.0f) * 1.5f / 40.0f - f.reserve;
    o.Thermik = 17;
    const float x = o.X, y = o.Y, z = o.Z;
    BewegeVerkehrsobjekt(0);
    SCOPED_TRACE(f.reserve);
    if (f.gleitet) {
      EXPECT_EQ(P.Modus, 0);
      EXPECT_EQ(P.Erreicht, 1);
      EXPECT_EQ(o.Thermik, kKeineThermik);
      // The glide line starts here; nothing else moved in this step.
      EXPECT_EQ(o.Route[1].X, x);
      EXPECT_EQ(o.Route[1].Y, y);
      EXPECT_EQ(o.Route[1].Z, z);
      EXPECT_EQ(o.X, x);
      EXPECT_EQ(o.Z, z);
      EXPECT_FLOAT_EQ(o.AbstandZiel, 10000);
    } else {
      EXPECT_EQ(P.Modus, 666);
      EXPECT_EQ(P.Erreicht, 0);
      EXPECT_NE(o.Y, y);  // flew on by this rule
    }
  }
}

TEST_F(KonkurrentenFlugTest, TurnTable) {
  struct Fall {
    const char* name;
    float bank, kurs, ziel, v;
    float bankDanach, kursDanach;
  };
  const float schritt = 0.5235602f / kFps;  // 0.026178 rad
  const float r = 625 / (std::tan(0.5f) * 9.81f / 0.7f);
  ASSERT_NEAR(r, 81.63f, 0.01f);
  const Fall faelle[] = {
      // Holding 0.5 rad towards a target well beyond it: the bank rises one step, the heading
      // turns on the radius of the new bank.
      {"rising bank", 0.5f - schritt, 1, 2.5f, 25, 0.5f, 1 + (25 / kFps) / (625 / (std::tan(0.5f) * 9.81f / 0.7f))},
      {"bank limited", 0.86f, 1, 2.5f, 25, 0.8726f, 1 + (25 / kFps) / (625 / (std::tan(0.8726f) * 9.81f / 0.7f))},
      {"target left", 0, 1, 0.5f, 25, -schritt, 1 + (25 / kFps) / (625 / (std::tan(-schritt) * 9.81f / 0.7f))},
      // The bank target is the heading error itself.
      {"bank stops at the error", 0.3f, 1, 1.31f, 25, 0.31f, 1 + (25 / kFps) / (625 / (std::tan(0.31f) * 9.81f / 0.7f))},
      {"below 0.01 halves, heading holds", 0.008f, 1, 1.0001f, 25, 0.004f, 1},
      {"standing still holds the heading", 0.5f, 1, 2.5f, 0, 0.5f + schritt, 1},
  };
  for (const Fall& f : faelle) {
    float q = f.bank;
    const float k = KonkurrentKurve(q, f.kurs, f.ziel, f.v, 0.8726f);
    EXPECT_NEAR(q, f.bankDanach, 1e-5f) << f.name;
    EXPECT_NEAR(k, f.kursDanach, 1e-5f) << f.name;
    EXPECT_TRUE(std::isfinite(k)) << f.name;
  }
}

TEST_F(KonkurrentenFlugTest, SpeedRuleExchangesSpeedForHeight) {
  // Without a thermal the competitor flies at polar point 2 (28 m/s): 0.075 m/s per step at
  // 20 frames a second, 3 m of height per m/s; the level polar adds 1 m/s sink = 0.05 m a step.
  struct Fall {
    float fahrt, fahrtDanach, hoehenaenderung;
  };
  const Fall faelle[] = {
      {30, 30 - 0.075f, -0.225f + 0.05f},   // slowing climbs
      {26, 26 + 0.075f, 0.225f + 0.05f},    // speeding up sinks
      {28.05f, 28, 0.05f},                  // within one step: the target, no exchange
  };
  for (const Fall& f : faelle) {
    SetUp();
    VerkehrsobjektTyp& o = konkurrent();
    o.Fahrt = f.fahrt;
    BewegeVerkehrsobjekt(0);
    EXPECT_NEAR(o.Fahrt, f.fahrtDanach, 1e-4f) << f.fahrt;
    EXPECT_NEAR(o.Z - (-1000), f.hoehenaenderung, 1e-3f) << f.fahrt;
    EXPECT_FLOAT_EQ(o.Nickwinkel, (140 - 4 * o.Fahrt) / 573);
  }
}

TEST_F(KonkurrentenFlugTest, CirclingRadius) {
  EXPECT_FLOAT_EQ(KonkurrentKreisradius(100, 'a', 25, 10, 30), 100);
  EXPECT_FLOAT_EQ(KonkurrentKreisradius(100, 'b', 25, 10, 30), 65);
  EXPECT_FLOAT_EQ(KonkurrentKreisradius(100, 'a', 25, 1, 0), 88);
}

TEST_F(KonkurrentenFlugTest, ASearchFrameThatFindsAThermalTurnsTowardsIt) {
  // A thermal 3 km east, none ahead: the search finds it and the bank goes right at once.
  AnzahlThermiken = 1;
  ThermikTyp& T = Thermiken[0];
  T.X = 33000;
  T.Y = 40000;
  T.Staerke = 3;
  T.Steigzeit = 1000;
  T.Lebensfaktor = 6;
  T.Alter = 100;
  T.Steigfront = -3000;
  VerkehrsobjektTyp& o = konkurrent();
  o.Grundabstand = -2000;  // search mode
  o.Gleitzahl = 40;
  Bildzaehler = 45;
  BewegeVerkehrsobjekt(0);
  EXPECT_EQ(o.Thermik, 0);
  EXPECT_GT(o.Querneigung, 0);
}

TEST_F(KonkurrentenFlugTest, TooLowCases) {
  // Before the start (heading for point 1): lifted to 500 m with the restart message.
  {
    VerkehrsobjektTyp& o = konkurrent();
    o.Routenpunkt = 1;
    o.Z = -99;
    BewegeVerkehrsobjekt(0);
    EXPECT_EQ(o.Z, -500);
    EXPECT_EQ(o.Aktiv, 1);
    EXPECT_EQ(Konkurrenten[0].Feldlandung, 0);
    EXPECT_EQ(Meldungen[4].Text.str(), "Restart from Anna           ");
  }
  // Under way: lands out where it is, the last stretch counted; start and landing in one frame
  // still give a finite average speed.
  for (const float seitStart : {1800.0f, 0.0f}) {
    SetUp();
    VerkehrsobjektTyp& o = konkurrent();
    o.Hoehenversatz = -0.8f;
    o.Z = -99;
    Simulationszeit = 40000;
    Konkurrenten[0].Startuhrzeit = 40000 - seitStart;
    Konkurrenten[0].Strecke = 25000;
    BewegeVerkehrsobjekt(0);
    SCOPED_TRACE(seitStart);
    EXPECT_EQ(o.Aktiv, 0);
    EXPECT_EQ(Konkurrenten[0].Feldlandung, 1);
    // The last stretch from route point 1, where it set out, to the landing place.
    EXPECT_NEAR(Konkurrenten[0].Strecke, 25000 + Entfernung2D(o.X, o.Y, 30000, 40000), 0.01f);
    const float zeit = seitStart > 0 ? seitStart : 1 / kFps;
    EXPECT_NEAR(Konkurrenten[0].Schnitt, Konkurrenten[0].Strecke / 1000 / zeit * 3600, 0.01f);
    EXPECT_TRUE(std::isfinite(Konkurrenten[0].Schnitt));
    EXPECT_FLOAT_EQ(o.Nickwinkel, 0.0698f);
    EXPECT_FLOAT_EQ(o.Querneigung, 0.1396f);
    EXPECT_FLOAT_EQ(o.Z, -0.8f);
    EXPECT_EQ(Meldungen[1].Text.str(), "Anna           ");
    EXPECT_EQ(Meldungen[2].Text.str(), std::string(std::string_view(TxtAussenlandungMeldung)).substr(0, 38));
    EXPECT_EQ(Meldungen[3].Text.str().rfind(std::string(std::string_view(TxtFlugzeitMin)), 0), 0u);
    EXPECT_EQ(Meldungen[4].Text.str().rfind(std::string(std::string_view(TxtDurchschnitt)) + " ", 0), 0u);
    // Standing on the ground it is no longer moved, nor credited again.
    const float y = o.Y, strecke = Konkurrenten[0].Strecke;
    BewegeVerkehrsobjekt(0);
    EXPECT_EQ(o.Y, y);
    EXPECT_EQ(Konkurrenten[0].Strecke, strecke);
  }
  // Traffic on these modes is put back 800 m up; without KumpelInfo the fields are written but
  // no message is shown.
  {
    SetUp();
    KumpelInfo = 0;
    VerkehrsobjektTyp& o = konkurrent();
    AnzahlKonkurrenten = 0;
    o.Z = -50;
    BewegeVerkehrsobjekt(0);
    EXPECT_EQ(o.Z, -800);
    EXPECT_EQ(o.Aktiv, 1);
    EXPECT_EQ(Meldungen[4].Text.str(), "");
  }
}

TEST_F(KonkurrentenFlugTest, ATurnPointNamesItsNumberAndAddsTheLeg) {
  VerkehrsobjektTyp& o = konkurrent();
  o.Y = 30000.5f;  // 0.5 m short of route point 2 (turn point 1)
  o.AbstandZiel = 0.5f;
  Simulationszeit = 40000;
  Konkurrenten[0].Startuhrzeit = 40000 - 1000;
  BewegeVerkehrsobjekt(0);
  EXPECT_EQ(o.Routenpunkt, 3);
  EXPECT_NEAR(Konkurrenten[0].Strecke, 10000, 2);
  EXPECT_NEAR(Konkurrenten[0].Schnitt, 36, 0.1f);
  EXPECT_EQ(Meldungen[2].Text.str(), "at WP-No. 1");
}

TEST_F(KonkurrentenFlugTest, DefinitionsWithoutAUsablePolarAreRefused) {
  struct Fall {
    const char* name;
    float polar[3][2];
    bool brauchbar;
  };
  const Fall faelle[] = {
      {"standard class", {{22, 0.62f}, {28, 0.70f}, {42, 1.55f}}, true},
      {"equal speeds", {{22, 0.62f}, {22, 0.70f}, {42, 1.55f}}, false},
      {"no sink at point 2", {{22, 0.62f}, {28, 0}, {42, 1.55f}}, false},
      {"on one line", {{20, 0.5f}, {30, 1.0f}, {40, 1.5f}}, false},
      {"no speeds (winch)", {{0, 0}, {0, 0}, {0, 0}}, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(KonkurrentenPolarBrauchbar(f.polar), f.brauchbar) << f.name;
}

}  // namespace
