// The winch launch and the aerotow one sub-step at a time on a made-up airfield over flat ground:
// the winch pull against speed, the automatic releases on a runway pointing about north, the
// planned cable break, and a scripted aerotow with its rope, warnings, abandonment, cloud-base
// release, the tow plane's accident on the runway and its engine sound.
#include <gtest/gtest.h>

#include <cmath>

#include "AC.h"
#include "FlightFixture.h"
#include "Kumpelinfo.h"
#include "SoundU.h"
#include "Tasten.h"
#include "Transformationen.h"
#include "fliegen.h"
#include "fliegen_Start.h"
#include "moveobjekte.h"
#include "moveobjekte_Flugplatz.h"

namespace {

// Degrees per radian, used for every angle conversion in these tests.
constexpr float kGrad = 57.3f;
// Frame rate for the fixture's free flight; also sets the number of sub-steps in the cable-end
// drift check.
constexpr float kF = 25;

// Each test starts from one made-up airfield at index 0 over flat ground. winch() or aerotow()
// then places the glider and the slot-0 airfield object, which is the cable end on a winch launch
// and the tow plane on an aerotow.
class Startvorgang : public ::testing::Test {
 protected:
  void SetUp() override {
    // The glider and ground are loaded before the free-flight setup and the airfield fields that
    // are written after them.
    kx::test::loadDemoGliderOverFlatGround(0, {SetzeMoveobjekteZurueck});
    kx::test::setUpFreeFlight(30, kF);
    FramerateGanzzahl = 25;
    RandSeed = 12345;
    Wolkenbasis = 2000;
    AnzahlFlugplaetze = 1;
    AktuellerFlugplatz = Schleppflugplatz = 0;
    FlugplatzTyp& a = Flugplaetze[0];
    a = FlugplatzTyp{};
    // The runway points 0.5 degrees east of north; the winch lies 700 m away at 359.5 degrees.
    a.Bahnpunkt1 = {10000, 20000, 0};
    a.Bahnrichtung = 0.5f / kGrad;
    // The winch is 700 m from runway point 1 on a bearing of 359.5 degrees: x is about 10000 - 6.1
    // and y about 20000 - 700. North is towards smaller y here.
    a.Startpunkt = {10000 - 700 * std::sin(0.5f / kGrad), 20000 - 700 * std::cos(0.5f / kGrad), 0};
    a.Windenzug = 12000;
    // Clears the slot that carries the cable end or the tow plane, so no state from an earlier
    // case remains.
    FlugplatzObjekte[0][0] = FlugplatzObjektTyp{};
    Klappenstellung = 1;
  }

  // The winch: the glider on the runway line `u` m from runway point 1, `hoehe` m up.
  void winch(float u, float hoehe) {
    FlugplatzTyp& a = Flugplaetze[0];
    FlugplatzObjekte[0][0] = FlugplatzObjektTyp{};
    a.Startart = 1;
    Windenstart = 1;
    FSchlepp = 0;
    Ausgeklinkt = 0;
    // Bearing from runway point 1 to the winch, in the same sin/-cos convention as Startpunkt:
    // about -0.5 degrees for SetUp's airfield.
    const float r = std::atan2(a.Startpunkt.x - a.Bahnpunkt1.x, -(a.Startpunkt.y - a.Bahnpunkt1.y));
    FlugzeugX = a.Bahnpunkt1.x + u * std::sin(r);
    FlugzeugY = a.Bahnpunkt1.y - u * std::cos(r);
    FlugzeugZ = HoeheUeberGrund = -hoehe;
    Abgehoben = hoehe > 0 ? 1 : 0;
    AmBoden = hoehe > 0 ? 0 : 1;
    Nickwinkel = Anstellwinkel = 0;
    // With Bildzaehler past Windenbild, the launch counts as already under way. The pull test sets
    // Bildzaehler to Windenbild for the first winch step.
    Startbild = 100;
    Windenbild = 114;
    Bildzaehler = 200;
    // Forces are cleared so the values read after BerechneWindenstart come from that call alone.
    Auftrieb = Widerstand = 0;
  }

  // The horizontal cable run from runway point 1 to the winch: 700 m for SetUp's airfield.
  float cableLength() const {
    const FlugplatzTyp& a = Flugplaetze[0];
    return std::hypot(a.Startpunkt.x - a.Bahnpunkt1.x, a.Startpunkt.y - a.Bahnpunkt1.y);
  }

  // The aerotow: the tow plane `hoehe` m up heading north, the glider on the rope behind it.
  void aerotow(float hoehe) {
    // Defines tow type 0 with three polar points, its pull and its mass. The tow plane is put at
    // (10000, 19000) heading north, with the glider exactly kSeillaenge behind it in +y, so the
    // rope starts straight.
    KumpelDefinition& d = KumpelDefinitionen[0];
    d = KumpelDefinition{};
    d.Polarpunkte[0][0] = 25;
    d.Polarpunkte[0][1] = 1;
    d.Polarpunkte[1][0] = 27;
    d.Polarpunkte[1][1] = 4;
    d.Polarpunkte[2][0] = 45;
    d.Polarpunkte[2][1] = 2;
    d.Zugwert = 100;
    d.Grundmasse = 900;
    AnzahlKumpelDefinitionen = 1;
    FlugplatzTyp& a = Flugplaetze[0];
    a.Startart = 2;
    a.Schlepptyp = 0;
    FSchlepp = 1;
    Windenstart = 0;
    Ausgeklinkt = 0;
    FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
    t = FlugplatzObjektTyp{};
    t.X = 10000;
    t.Y = 19000;
    t.Z = -hoehe;
    t.Kurs = 0;
    // On the ground (20 m or lower) the tow plane starts at rest; in the air it flies at 27.
    Schleppgeschwindigkeit = hoehe > 20 ? 27.0f : 0.0f;
    FlugzeugX = t.X;
    FlugzeugY = t.Y + kSeillaenge;
    FlugzeugZ = HoeheUeberGrund = t.Z;
    // This glider heading matches the tow plane's Kurs of 0; the scripted test uses the same
    // quarter-turn offset.
    Kurswinkel = -1.5706806f;
    Abgehoben = hoehe > 0 ? 1 : 0;
    AmBoden = hoehe > 0 ? 0 : 1;
    Startbild = 100;
    Bildzaehler = 200;
  }

  // The 3D distance from the tow plane to the glider, which the scripted tow asserts stays
  // kSeillaenge.
  static float ropeLength() {
    const FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
    return std::sqrt((t.X - FlugzeugX) * (t.X - FlugzeugX) + (t.Y - FlugzeugY) * (t.Y - FlugzeugY) +
                     (t.Z - FlugzeugZ) * (t.Z - FlugzeugZ));
  }
};

TEST_F(Startvorgang, WinchPullFallsToNothingNearLaunchSpeed) {
  // C stands for 1.7 times the stall speed, the speed at which the case names say the pull has
  // faded out.
  const float C = 1.7f * Polarkennwerte[1];
  struct Fall {
    const char* was;
    float hoehe, fahrt, ballast, erwartet;  // erwartet: the pull as a share of Windenzug
  };
  // Each case gives the pull as a share of the 12000 pull. For example, 5 m/s below C in the air
  // gives 1.5 * 5 / C. The ballast cases reach a negative share above C, which has faded to 0 by C
  // + 15.
  const Fall faelle[] = {
      {"ground, standing", 0, 0, 0, 0.4f},
      {"ground, half way", 0, C / 2, 0, 0.2f},
      {"ground, at 1.7 Vs", 0, C, 0, 0},
      {"air, at 1.7 Vs", 50, C, 0, 0},
      {"air, below 1.7 Vs", 50, C - 5, 0, 1.5f * 5 / C},
      {"air, at C'", 50, C + 5, 100, -1.5f * 5 / C},
      {"air, half the fade", 50, C + 10, 100, -1.5f * 10 / C / 2},
      {"air, end of the fade", 50, C + 15, 100, 0},
      {"air, above the fade", 50, C + 20, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    winch(100, f.hoehe);
    Wasserballast = f.ballast;
    Fahrt = f.fahrt;
    // On the ground the first winch step is asked for, so the glider has not lifted off yet.
    if (f.hoehe == 0) Bildzaehler = Windenbild;  // the first winch step: no lift-off yet
    BerechneWindenstart();
    ASSERT_EQ(Ausgeklinkt, 0);
    const float s = Seilwinkel;
    // In the air the pull is scaled by (cos 2s + 1) / 2, which equals cos squared of the cable
    // angle.
    const float faktor = f.hoehe > 0 ? (std::cos(2 * s) + 1) / 2 : 1.0f;
    const float P = f.erwartet * 12000 * faktor;
    EXPECT_NEAR(Widerstand, -std::cos(s) * P, 1.0f);
    EXPECT_NEAR(Auftrieb, -std::sin(s) * P - 1000, 1.0f);
    // The glider is 100 m along, so the winch is 600 m ahead: at 50 m up the angle is atan(50 /
    // 600), about 4.8 degrees.
    EXPECT_NEAR(Seilwinkel, std::atan(f.hoehe / (cableLength() - 100)), 1e-4);
  }
  EXPECT_EQ(Flugplaetze[0].WindeBelegt, 1);
}

TEST_F(Startvorgang, WinchReleasesByItselfOnEachTriggerOnly) {
  const float L = cableLength();
  struct Fall {
    const char* was;
    float u, hoehe, nick, seitlich;
    bool frei;
  };
  // With L = 700 and the glider 300 m along, 35 degrees off the line puts it 400 * tan 35, about
  // 280 m, to the side, and 25 degrees puts it about 187 m to the side. Only the first of these
  // releases.
  const Fall faelle[] = {
      {"climbing on a runway about north", 300, 150, 0.6f, 0, false},
      {"nose past 88 degrees", 300, 150, 1.3f, 0, true},
      {"off the line by 35 degrees", 300, 150, 0.6f, (L - 300) * std::tan(35 / kGrad), true},
      {"off the line by 25 degrees", 300, 150, 0.6f, (L - 300) * std::tan(25 / kGrad), false},
      {"15 m from the winch", L - 15, 100, 0.2f, 0, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    winch(f.u, f.hoehe);
    FlugzeugX += f.seitlich;
    Nickwinkel = f.nick;
    Mindestfahrt = 40;
    MindestfahrtGespeichert = 20;
    Fahrt = 30;
    BerechneWindenstart();
    EXPECT_EQ(Ausgeklinkt, f.frei ? 1 : 0);
    const FlugplatzObjektTyp& ende = FlugplatzObjekte[0][0];
    EXPECT_EQ(ende.SeilendeFaellt, f.frei ? 1 : 0);
    if (f.frei) {
      // On release the stored minimum speed of 20 replaces the current 40.
      EXPECT_FLOAT_EQ(Mindestfahrt, 20);
      EXPECT_FLOAT_EQ(ende.Z, FlugzeugZ + 20);
      // The cable end drifts at a rate that covers the x gap to the winch in 20 s, which is 500
      // sub-steps at 25 frames a second.
      EXPECT_NEAR(SeilendeDrift.x * 20 * kF, Flugplaetze[0].Startpunkt.x - FlugzeugX, 1e-2);
    }
  }
}

TEST_F(Startvorgang, PlannedCableBreakAtItsHeightThenReleased) {
  // At 119 m the planned break height of 120 m is not reached yet; Z is negative upwards.
  winch(200, 119);
  SeilrissGeplant = 1;
  SeilrissHoehe = -120;
  Fahrt = 30;
  Nickwinkel = 0.5f;
  Windenphase();
  EXPECT_EQ(Seilriss, 0);
  FlugzeugZ = HoeheUeberGrund = -120.5f;
  Auftrieb = 5000;
  Widerstand = 500;
  Windenphase();
  EXPECT_EQ(Seilriss, 1);
  EXPECT_EQ(Ausgeklinkt, 0);
  // The break takes 300 from lift and adds 100 to drag. Release only follows on the next phase,
  // with no falling cable end.
  EXPECT_FLOAT_EQ(Auftrieb, 4700);
  EXPECT_FLOAT_EQ(Widerstand, 600);
  EXPECT_EQ(Flugplaetze[0].WindeBelegt, 1);
  Windenphase();
  EXPECT_EQ(Ausgeklinkt, 1);
  EXPECT_EQ(FlugplatzObjekte[0][0].SeilendeFaellt, 0);
}

TEST_F(Startvorgang, ReleaseKeyOnTheCableLetsTheCableEndSink) {
  winch(300, 150);
  Seilwinkel = 0.4f;
  KlinkeAus();
  EXPECT_EQ(Ausgeklinkt, 1);
  const FlugplatzObjektTyp& ende = FlugplatzObjekte[0][0];
  EXPECT_EQ(ende.SeilendeFaellt, 1);
  // The released cable end starts 8 m below the glider, its pitch the cable angle minus a quarter
  // turn.
  EXPECT_FLOAT_EQ(ende.Z, FlugzeugZ + 8);
  EXPECT_NEAR(ende.Nickwinkel, 0.4f - 1.5706806f, 1e-6);
}

TEST_F(Startvorgang, ScriptedAerotowKeepsTheRopeAndReleasesBelowCloudBase) {
  aerotow(400);
  Wolkenbasis = 700;
  FahrwerkAusgefahren = 0;
  bool warnungOhneGrund = false;
  int schritte = 0;
  // Up to 60 s at 25 sub-steps a second; the climb from 400 m must end with the release near 600
  // m, 100 m below the 700 m cloud base.
  for (; schritte < 60 * 25 && Ausgeklinkt == 0; ++schritte) {
    // The glider follows the tow plane's heading and pitch.
    const FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
    Kurswinkel = t.Kurs - 1.5706806f;
    Nickwinkel = t.Nickwinkel;
    HoeheUeberGrund = FlugzeugZ;
    BerechneFlugzeugschlepp();
    ASSERT_NEAR(ropeLength(), kSeillaenge, 1e-3) << "sub-step " << schritte;
    // A release at or below 600 m counts as early.
    if (Ausgeklinkt == 1 && -t.Z <= Wolkenbasis - 100) warnungOhneGrund = true;
  }
  EXPECT_FALSE(warnungOhneGrund) << "abandoned before the cloud base";
  ASSERT_EQ(Ausgeklinkt, 1);
  const FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
  EXPECT_NEAR(-t.Z, Wolkenbasis - 100, 1.0f);
  EXPECT_LT(schritte, 60 * 25);
  // Route point 3 follows a release; 0 means the tow plane is still towing.
  EXPECT_EQ(t.Routenpunkt, 3);
  EXPECT_EQ(Flugplaetze[0].SchleppflugzeugUnterwegs, 1);
  EXPECT_FLOAT_EQ(Fahrt, 27);
}

TEST_F(Startvorgang, AerotowWarnsAtThirtyFiveDegreesAndAbandonsAtFortyFive) {
  struct Fall {
    float versatzGrad, tiefer;
    bool abgebrochen;
  };
  // Columns: heading offset in degrees, metres the glider hangs below the tow plane, and whether
  // the tow is abandoned. 35 degrees or 8 m low passes; 45 degrees either way or 25 m low
  // abandons.
  const Fall faelle[] = {{35, 0, false}, {45, 0, true}, {-45, 0, true}, {0, 25, true}, {0, 8, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.versatzGrad);
    SCOPED_TRACE(f.tiefer);
    aerotow(300);
    FlugzeugZ += f.tiefer;
    Kurswinkel = -1.5706806f + f.versatzGrad / kGrad;
    Nickwinkel = FlugplatzObjekte[0][0].Nickwinkel;
    BerechneFlugzeugschlepp();
    EXPECT_EQ(Ausgeklinkt, f.abgebrochen ? 1 : 0);
    EXPECT_EQ(FlugplatzObjekte[0][0].Routenpunkt, f.abgebrochen ? 3 : 0);
  }
}

TEST_F(Startvorgang, TowPlaneNosesOverWhenTheGliderClimbsAboveFiveMetresDuringItsRoll) {
  aerotow(0);
  Schleppgeschwindigkeit = 15;
  Abgehoben = 1;
  AmBoden = 0;
  HoeheUeberGrund = FlugzeugZ = -4;
  BerechneFlugzeugschlepp();
  EXPECT_EQ(Schlepperunfall, 0);
  HoeheUeberGrund = FlugzeugZ = -6;
  BerechneFlugzeugschlepp();
  EXPECT_EQ(Schlepperunfall, 1);
  EXPECT_EQ(Ausgeklinkt, 1);
  // After the accident the tow plane is pitched down by 0.6981 rad.
  EXPECT_FLOAT_EQ(FlugplatzObjekte[0][0].Nickwinkel, -0.6981f);
}

TEST_F(Startvorgang, TowEngineSoundsNearTheEyeAndStopsFarFromIt) {
  kx::test::SoundFolder sounds;
  aerotow(300);
  FlugplatzObjektTyp& t = FlugplatzObjekte[0][0];
  AugeX = t.X;
  AugeY = t.Y + 100;
  AugeZ = t.Z;
  // With the eye 100 m from the tow plane, slot 8 loops motor.wav; at 270 m it stops.
  AktualisiereSchleppSound();
  EXPECT_EQ(sounds.fileIn(8), "motor.wav");
  EXPECT_TRUE(sounds.audio().slot(8).looping);
  EXPECT_NEAR(t.AbstandAuge, 100, 0.5f);
  AugeY = t.Y + 270;
  AktualisiereSchleppSound();
  EXPECT_FALSE(sounds.audio().slot(8).playing);
  // Not on tow and not at an aerotow airfield: the slot is left alone.
  FSchlepp = 0;
  Flugplaetze[0].Startart = 1;
  AugeY = t.Y + 100;
  AktualisiereSchleppSound();
  EXPECT_FALSE(sounds.audio().slot(8).playing);
}

}  // namespace

TEST_F(Startvorgang, TowRopeSagsLessUnderMorePullAndRestsOnTheGround) {
  // In the air the glider's drag pulls the rope nearly straight: twice the pull, half the sag.
  aerotow(300);
  // The coupling is cleared so the tow phase starts from a fresh rope state.
  Seilkupplung = {};
  Widerstand = 450;
  Schleppphase();
  ASSERT_EQ(Ausgeklinkt, 0);
  const float sag = Seildurchhang;
  EXPECT_GT(sag, 0.1f);
  EXPECT_LT(sag, 0.5f);
  Widerstand = 900;
  // Recomputes only the sag: doubling the glider's drag halves the sag.
  BerechneSeildurchhang();
  EXPECT_NEAR(Seildurchhang, sag / 2, 0.01f);

  // Before the start both ends stand 1 m up and nothing pulls: the slack rope lies on the ground.
  aerotow(0);
  SimulationLaeuft = 0;
  FlugplatzObjekte[0][0].Z = FlugzeugZ = -1;
  Widerstand = 0;
  Schleppphase();
  // With nothing pulling, the sag equals the 1 m height of the ends, so the rope lies on the
  // ground.
  EXPECT_NEAR(Seildurchhang, 1.0f, 0.01f);
}
