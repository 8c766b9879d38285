#include "Tasten_Optionen.h"
#include "fliegen_Bodenkontakt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "AC.h"
#include "Aufwind.h"
#include "Cockpit.h"
#include "FlightFixture.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "fliegen.h"
#include "SoundU.h"
#include "Strings.h"
#include "Variablen.h"

namespace {

constexpr float kGelaende = -200.0f;     // flat ground 200 m above sea level
constexpr float kBodenabstand = -0.9f;   // the resting glider's reference point 0.9 m up
constexpr float kRuheZ = kGelaende + kBodenabstand;
constexpr float kFramerate = 20.0f;

// Corners of a rectangle, clockwise on the map (x east, y south).
void setRectangle(LandeflaecheTyp& f, float x0, float x1, float y0, float y1) {
  const float ecken[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) {
    f.Ecken[i][0] = ecken[i][0];
    f.Ecken[i][1] = ecken[i][1];
    f.Ecken[i][2] = kGelaende - 0.5f;
  }
  f.X = (x0 + x1) / 2;
  f.Y = (y0 + y1) / 2;
  f.Z = kGelaende;
}

// A glider on flat ground with a runway area from x 19900 to 21000, y 19985 to 20015 (runway
// heading east), flying east at 25 m/s just above the runway's west end.
class BodenkontaktTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeACZurueck();
    SetzeSoundZurueck();
    SetzeOptionstastenZurueck();
    SetzeAufwindZurueck();
    SetzeSteuerungZurueck();
    SetzeTransformationenZurueck();
    SetzeFliegenZurueck();
    SetzeBodenkontaktZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    for (auto& spalte : Hoehengitter)
      for (float& z : spalte) z = kGelaende;
    setRectangle(Landeflaechen[0], 19900.0f, 21000.0f, 19985.0f, 20015.0f);
    NaechsteNotlandeflaeche = 9999;  // no emergency field known
    Bodenabstand = kBodenabstand;
    kx::test::setWingTips({0.0f, 7.5f, 0.0f}, {0.0f, -7.5f, 0.0f});
    Bodenanstellwinkel = 6.0f / 57.3f;
    CaTabelle[1].AlphaMax = 12.0f / 57.3f;  // far from the stall
    Polarkennwerte[7 * kPolarMaxFahrt + 1] = 70.0f;  // and from the maximum speed
    Lastgrenze = 5.3f;
    Framerate = kFramerate;
    FramerateGanzzahl = 20;
    Bildzaehler = 100;
    SimulationLaeuft = 1;
    Abgehoben = 1;
    Ausgeklinkt = 1;
    AmBoden = 0;
    Fahrt = 25.0f;
    Kurswinkel = 0.0f;  // east
    Kompasskurs = 90.0f;
    FlugzeugX = 20000.0f;
    FlugzeugY = 20000.0f;
    Gewicht = 3000.0f;
    Auftrieb = 3000.0f;
  }

  // The glider 5 cm above its resting height, upright, sinking at `steigen`.
  void justBeforeTouchdown(float steigen) {
    FlugzeugZ = kRuheZ - 0.05f;
    GelaendeZ = kGelaende;
    HoeheUeberGrund = -0.05f;
    Steigen = steigen;
    Aufrechtfaktor = std::cos(Nickwinkel) * std::cos(Schraeglage);
  }

  // One simulation sub-step as the frame runs it, then the next frame.
  void step() {
    BewegeFlugzeugUndKamera();
    ++Bildzaehler;
  }
};

TEST_F(BodenkontaktTest, TouchdownTable) {
  struct Fall {
    std::string name;
    int32_t landestoss, unzerbrechlich;
    bool aufBahn, kopfueber;
    float steigen;
    int32_t zustand;       // Landezustand after the contact
    uint8_t amBoden;
    uint8_t fluegelGebrochen;
    float steigenDanach;   // checked for bounces
    const char* klang;     // last one-shot sound
  };
  const Fall faelle[] = {
      {"regular", 0, 0, true, false, -1.0f, 0, 1, 0, 0, "rumps.wav"},
      {"bounce", 0, 0, true, false, -2.5f, 0, 0, 0, 1.25f, "rumps.wav"},
      {"hard", 0, 0, true, false, -3.5f, 4, 1, 1, 0, "kreisch.wav"},
      {"crash", 0, 0, true, false, -6.5f, 3, 1, 0, 0, "bumm.wav"},
      {"unbreakable -8 counts as -1.5", 0, 1, true, false, -8.0f, 0, 1, 0, 0, "rumps.wav"},
      {"off field upright", 0, 0, false, false, -1.0f, 4, 1, 1, 0, "kreisch.wav"},
      {"off field crash", 0, 0, false, false, -6.5f, 3, 1, 0, 0, "bumm.wav"},
      {"inverted", 0, 0, true, true, -1.0f, 2, 1, 1, 0, "kreisch.wav"},
      {"inverted crash", 0, 0, true, true, -6.5f, 3, 1, 1, 0, "bumm.wav"},
      {"shock 1 regular", 1, 0, true, false, -2.5f, 0, 1, 0, 0, "rumps.wav"},
      {"shock 1 bounce", 1, 0, true, false, -3.5f, 0, 0, 0, 1.75f, "rumps.wav"},
      {"shock 1 hard", 1, 0, true, false, -6.5f, 4, 1, 1, 0, "kreisch.wav"},
      {"shock 1 crash", 1, 0, true, false, -12.5f, 3, 1, 0, 0, "bumm.wav"},
      {"shock 1 unbreakable", 1, 1, true, false, -8.0f, 0, 1, 0, 0, "rumps.wav"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    kx::test::SoundFolder klaenge;
    Landestoss = f.landestoss;
    Unzerbrechlich = f.unzerbrechlich;
    setLandingSinkLimit();
    if (!f.aufBahn) FlugzeugY = 20500.0f;
    if (f.kopfueber) Schraeglage = 3.1f;
    justBeforeTouchdown(f.steigen);
    BewerteFlugzustand();
    EXPECT_EQ(Landezustand, f.zustand);
    EXPECT_EQ(AmBoden, f.amBoden);
    EXPECT_EQ(Fluegelgebrochen, f.fluegelGebrochen);
    if (f.steigenDanach != 0) {
      EXPECT_FLOAT_EQ(Steigen, f.steigenDanach);
    }
    if (f.zustand == 3) {
      EXPECT_EQ(Fahrt, 0.0f);
    }
    EXPECT_EQ(klaenge.fileIn(6), f.klang);
    if (f.zustand == 0 && f.amBoden == 1) {
      EXPECT_EQ(klaenge.fileIn(Rollgeraeuschslot), "rollen.wav");
    }
    if (f.zustand == 0 && f.amBoden == 1) {
      EXPECT_NEAR(Nickwinkel, -1.0f / 57.3f, 1e-6f);  // settles nose down on its wheel
      EXPECT_EQ(AufsetzStoss, 1);
    }
  }
}

// A regular touchdown with a retractable undercarriage left up asks for it on row 1; bounces,
// hard landings and a fixed or extended wheel say nothing.
TEST_F(BodenkontaktTest, TouchdownWithTheWheelUpAsksForIt) {
  const struct {
    const char* name;
    uint8_t einziehfahrwerk, ausgefahren;
    float steigen;
    const char* zeile1;  // "-" when no message is live
  } faelle[] = {
      {"regular, wheel up", 1, 0, -1.0f, "He, what about your undercarriage?!"},
      {"regular, wheel down", 1, 1, -1.0f, "-"},
      {"regular, fixed wheel", 0, 0, -1.0f, "-"},
      {"bounce, wheel up", 1, 0, -2.5f, "-"},
      {"hard, wheel up", 1, 0, -3.5f, "-"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Sprache = 2;
    SetzeSprachtexte();
    setLandingSinkLimit();
    Einziehfahrwerk = f.einziehfahrwerk;
    FahrwerkAusgefahren = f.ausgefahren;
    justBeforeTouchdown(f.steigen);
    BewerteFlugzustand();
    const MeldungTyp& m = Meldungen[1];
    EXPECT_EQ(Bildzaehler < m.Ablauf ? m.Text.str() : "-", f.zeile1);
    if (Bildzaehler < m.Ablauf) {
      EXPECT_EQ(m.Farbe, 0);
      EXPECT_EQ(m.Ausrichtung, 0);
    }
  }
}

TEST_F(BodenkontaktTest, OffFieldTouchdownSlidesToAStopAndCountsAsBroken) {
  setLandingSinkLimit();
  FlugzeugY = 20500.0f;
  Fahrt = 20.0f;
  justBeforeTouchdown(-1.0f);
  BewerteFlugzustand();
  ASSERT_EQ(Landezustand, 4);
  for (int i = 0; i < 400 && Flugende == 0; ++i) step();
  EXPECT_EQ(Flugende, 1);
  EXPECT_EQ(Bruch, 1);
  EXPECT_EQ(Ausgerollt, 0);
}

TEST_F(BodenkontaktTest, RegularLandingRollsToRestAndEndsOneSecondLater) {
  setLandingSinkLimit();
  Windstaerke = 4.0f;
  Windrichtung = -3.1413613f / 2;  // blowing towards the west: head wind on an eastward roll
  WindgeschwX = -4.0f;
  Fahrt = 20.0f;
  Nickwinkel = -1.0f / 57.3f;
  justBeforeTouchdown(-0.5f);

  int tipDown = -1;
  int ende = -1;
  float xInRuhe = 0.0f;
  for (int i = 0; i < 2000 && Flugende == 0; ++i) {
    step();
    ASSERT_EQ(Landezustand, 0) << "step " << i;
    const bool tipNah =
        GelaendeZLinks - SpitzeZLinks <= 0.2f || GelaendeZRechts - SpitzeZRechts <= 0.2f;
    if (tipDown < 0 && tipNah && Fahrt == 0.0f) {
      tipDown = i;
      xInRuhe = FlugzeugX;
    }
    if (Flugende == 1) ende = i;
  }
  ASSERT_GE(tipDown, 0);
  ASSERT_GE(ende, 0);
  EXPECT_NEAR(ende - tipDown, kFramerate, 1.0f);  // one simulated second on the wing tip
  EXPECT_EQ(Ausgerollt, 1);
  EXPECT_EQ(Bruch, 0);
  EXPECT_EQ(Aussenlandung, 0);
  EXPECT_LT(Schraeglage, 0.0f);                   // tipped onto the left wing (level ground)
  EXPECT_FLOAT_EQ(FlugzeugX, xInRuhe);            // the wind does not push the resting glider
  EXPECT_FLOAT_EQ(Windstaerke, 4.0f);             // and the shared wind is left alone
  EXPECT_FLOAT_EQ(FlugzeugZ, kRuheZ);
  EXPECT_FLOAT_EQ(Anstellwinkel, Bodenanstellwinkel);  // settled on its wheel, not beyond
}

TEST_F(BodenkontaktTest, RollingOffTheRunwayEndsBroken) {
  setLandingSinkLimit();
  FlugzeugX = 20950.0f;  // 50 m before the end of the runway area
  Fahrt = 20.0f;
  Nickwinkel = -1.0f / 57.3f;
  justBeforeTouchdown(-0.5f);
  bool rolledOff = false;
  for (int i = 0; i < 2000 && Flugende == 0; ++i) {
    step();
    if (Landezustand == 6) rolledOff = true;
  }
  EXPECT_TRUE(rolledOff);
  EXPECT_EQ(Flugende, 1);
  EXPECT_EQ(Bruch, 1);
  EXPECT_EQ(Ausgerollt, 0);
  EXPECT_GT(FlugzeugX, 21000.0f);
}

TEST_F(BodenkontaktTest, WingTipStrikeInALowTurnSinksAndIsDestroyedAtTheGround) {
  setLandingSinkLimit();
  Schraeglage = 60.0f / 57.3f;  // the right tip reaches 6.5 m below the fuselage
  FlugzeugZ = kRuheZ - 5.0f;
  HoeheUeberGrund = -5.0f;
  step();
  ASSERT_EQ(Landezustand, 7);
  EXPECT_EQ(AufsetzSchraeglage, Schraeglage);
  const float z = FlugzeugZ;
  step();
  EXPECT_NEAR(FlugzeugZ - z, 3.0f / kFramerate, 1e-3f);  // sinks at 3 m/s
  for (int i = 0; i < 200 && Landezustand == 7; ++i) step();
  EXPECT_EQ(Landezustand, 3);
  for (int i = 0; i < 200 && Flugende == 0; ++i) step();
  EXPECT_EQ(Flugende, 1);
  EXPECT_EQ(Bruch, 1);
  EXPECT_EQ(Crashstaub, 1);
}

TEST_F(BodenkontaktTest, ContactsNearTheGroundBeforeAndAfterTheFlight) {
  // Still on the rope: the glider bounces back onto the runway, no landing is judged.
  setLandingSinkLimit();
  Ausgeklinkt = 0;
  Nickwinkel = -0.03f;
  justBeforeTouchdown(-1.5f);
  BewerteFlugzustand();
  EXPECT_FLOAT_EQ(Steigen, 1.0f);
  EXPECT_FLOAT_EQ(Nickwinkel, 0.02f);
  EXPECT_EQ(Abgehoben, 0);
  EXPECT_EQ(Landezustand, 0);
  EXPECT_EQ(AmBoden, 0);

  // Broken in the air: destroyed on reaching the ground, whatever the sink rate.
  SetUp();
  setLandingSinkLimit();
  Landezustand = 5;
  justBeforeTouchdown(-1.0f);
  BewerteFlugzustand();
  EXPECT_EQ(Landezustand, 3);
  EXPECT_EQ(AmBoden, 1);
}

TEST_F(BodenkontaktTest, VerticalAirMotionIgnoredBelowTenMetres) {
  // A gust that stays as it is (no new pulses); the thermal lift is 0 outside every thermal.
  Boeenstaerke = 0.0f;
  Boee = 5.0f;
  Nickwinkel = 0.0f;
  for (float hoehe : {8.0f, 20.0f}) {
    SCOPED_TRACE(hoehe);
    FlugzeugZ = kRuheZ - hoehe;
    HoeheUeberGrund = -hoehe;
    step();
    const float erwartet = hoehe < 10.0f ? 0.0f : 5.0f;
    EXPECT_FLOAT_EQ(Steigen, erwartet);
    EXPECT_NEAR(FlugzeugZ, kRuheZ - hoehe - erwartet / kFramerate, 1e-3f);
  }
}

TEST_F(BodenkontaktTest, PositionKeptInsideTheFlyableArea) {
  FlugzeugZ = kRuheZ - 300.0f;
  HoeheUeberGrund = -300.0f;
  Nickwinkel = 0.0f;
  // Beyond the east edge of the flyable area: moved back onto it.
  FlugzeugX = Flugbereich.xmax + 50.0f;
  step();
  EXPECT_FLOAT_EQ(FlugzeugX, Flugbereich.xmax);
  EXPECT_NEAR(FlugzeugY, 20000.0f, 1e-3f);
  // No bounds known yet (empty area): the glider flies on where it is.
  Flugbereich = {};
  FlugzeugX = 20000.0f;
  step();
  EXPECT_NEAR(FlugzeugX, 20000.0f + 25.0f / kFramerate, 1e-2f);
  EXPECT_NEAR(FlugzeugY, 20000.0f, 1e-3f);
}

TEST_F(BodenkontaktTest, AerotowClimbsAtTwiceThePathClimb) {
  FSchlepp = 1;
  Ausgeklinkt = 0;
  Nickwinkel = 0.1f;
  FlugzeugZ = kRuheZ - 100.0f;
  HoeheUeberGrund = -100.0f;
  step();
  EXPECT_NEAR(Steigen, 2.0f * 25.0f * std::sin(0.1f), 1e-4f);
}

TEST_F(BodenkontaktTest, LandingAreas) {
  // No emergency field known: only the runway area counts, and nothing is read from the table.
  FlugzeugX = 30000.0f;
  EXPECT_FALSE(PruefeLandeflaeche());
  NaechsteNotlandeflaeche = 1;  // a field index, but the table was never filled
  EXPECT_FALSE(PruefeLandeflaeche());

  setRectangle(Landeflaechen[1], 29900.0f, 30100.0f, 19900.0f, 20100.0f);
  EXPECT_FALSE(PruefeLandeflaeche());  // a field not placed is not in use
  AnzahlNotlandeplaetze = 1;
  EXPECT_TRUE(PruefeLandeflaeche());
  EXPECT_EQ(Aussenlandung, 1);

  FlugzeugX = 20000.0f;
  EXPECT_TRUE(PruefeLandeflaeche());
  EXPECT_EQ(Aussenlandung, 0);

  // Corners counter-clockwise are found as well.
  LandeflaecheTyp& bahn = Landeflaechen[0];
  std::swap(bahn.Ecken[1], bahn.Ecken[3]);
  Aussenlandung = 1;
  EXPECT_TRUE(PruefeLandeflaeche());
  EXPECT_EQ(Aussenlandung, 0);

  EXPECT_FALSE(PruefeLandehilfeFeld());
  setRectangle(Anflugpunkte, 19950.0f, 20060.0f, 19990.0f, 20010.0f);
  Aussenlandung = 1;
  EXPECT_TRUE(PruefeLandehilfeFeld());
  EXPECT_EQ(Aussenlandung, 0);
}

TEST_F(BodenkontaktTest, RidgeLiftOnAWindwardSlope) {
  // Ground rising towards the north by 0.1 m per metre; wind blowing towards the north.
  for (int i = 0; i < kHoehengitterSpalten; ++i)
    for (int j = 0; j < kHoehengitterZeilen; ++j)
      Hoehengitter[i][j] = -static_cast<float>(30000.0 - (j - kGitterrand) * kZellhoehe) * 0.1f;
  Windstaerke = 10.0f;
  Windrichtung = 0.0f;
  HoeheUeberGrund = -100.0f;
  const float auf = BerechneHangaufwind();
  EXPECT_GT(auf, 0.0f);
  EXPECT_LT(auf, 8.0f);
  Windrichtung = 3.1413613f;  // wind down the slope: sink, halved
  const float ab = BerechneHangaufwind();
  EXPECT_NEAR(ab, -auf * 0.5f, 0.05f);
}

}  // namespace
