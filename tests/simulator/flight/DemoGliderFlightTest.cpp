// The demo glider flown as a pilot flies it, with the values the start-up gives (stall speeds from
// the polar characteristics, the control rates of every frame): steady glides against its polar,
// stalls, turns and rolls at several frame rates, airbrakes, structural failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "FlightFixture.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

constexpr float kGrad = 57.3f;
constexpr float kGelaende = -200.0f;  // terrain z, m

// Controls a pilot holds for a frame: the stick as the joystick reads it (-1000 .. 1000, right
// and back positive) or the roll key.
struct Steuer {
  int32_t x = 0, y = 0;
  bool rollKeyRight = false;
  bool pullKey = false, rudderKeyRight = false;
};

class DemoGlider : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { useFlightModelClock(nullptr); }

  // Everything back to the start values, the demo glider loaded over flat ground.
  static void reset() {
    kx::test::loadDemoGliderOverFlatGround(kGelaende);
  }

  // Free flight at `kmh` trimmed for that speed, `hoehe` m above the flat ground.
  static void start(float kmh, float framerate, float hoehe = 1500) {
    reset();
    kx::test::setUpFreeFlight(kmh / 3.6f, framerate);
    FramerateGanzzahl = static_cast<int32_t>(std::lround(framerate));
    Bildzaehler = 100;
    FlugzeugX = 28000;
    FlugzeugY = 29000;
    FlugzeugZ = kGelaende - hoehe;
    HoeheUeberGrund = -hoehe;
    GelaendeZ = kGelaende;
    Trimmung = Anstellwinkel = trimFor(kmh);
  }

  // The angle of attack whose lift carries the weight at `kmh` at the glider's height.
  static float trimFor(float kmh) {
    const float v = kmh / 3.6f;
    const float ca = 2 * (Flugzeugmasse + Wasserballast) * 9.81f /
                     (Luftdichte(-FlugzeugZ) * Flaechengroesse * v * v);
    float lo = -10 / kGrad, hi = CaTabelle[1].AlphaMax;
    for (int i = 0; i < 40; ++i) {
      const float mid = (lo + hi) / 2;
      (Auftriebsbeiwert(1, mid) < ca ? lo : hi) = mid;
    }
    return lo;
  }

  // One frame as the frame step runs it: the stick, the control rates and the keys, then the
  // sub-step (attitude, flight model, gusts, position and ground contact).
  static void frame(const Steuer& s = {}) {
    if (JoystickAktiv == 1) {
      JoystickX = s.x;
      JoystickY = s.y;
      if (Fahrt > 4) SteuereMitKnueppel();
    }
    computeControlRates();
    if (s.rollKeyRight) RolleRechts();
    if (s.pullKey) ZieheKnueppel();
    if (s.rudderKeyRight) TreteSeitenruderRechts();
    BerechneFluglage();
    if (Landezustand == 0) {
      BerechneFlugmodell();
      BerechneLagestoerungen();
    } else if (HoeheUeberGrund < -1) {
      BerechneFlugmodell();
    }
    BewegeFlugzeugUndKamera();
    ++Bildzaehler;
  }
  static void fly(float sekunden, const Steuer& s = {}) {
    const int n = static_cast<int>(std::lround(sekunden * Framerate));
    for (int i = 0; i < n; ++i) frame(s);
  }

  static float stallSpeed() { return Polarkennwerte[1]; }
  // True airspeed of the stall at the glider's height.
  static float stallSpeedHier() {
    return std::sqrt(2 * (Flugzeugmasse + Wasserballast) * 9.81f /
                     (Luftdichte(-FlugzeugZ) * Flaechengroesse * CaTabelle[1].CaMax));
  }
};

// Sink (m/s, positive) the file's drag polar gives at airspeed v at the glider's height.
float declaredSink(float v) {
  const float gewicht = (Flugzeugmasse + Wasserballast) * 9.81f;
  float ca = 2 * gewicht / (Luftdichte(-FlugzeugZ) * Flaechengroesse * v * v);
  for (int i = 0; i < 5; ++i) {  // lift carries W cos(gamma)
    const float gamma = std::atan(Widerstandsbeiwert(1, ca) / ca);
    ca = 2 * gewicht * std::cos(gamma) / (Luftdichte(-FlugzeugZ) * Flaechengroesse * v * v);
  }
  return v * std::sin(std::atan(Widerstandsbeiwert(1, ca) / ca));
}

TEST_F(DemoGlider, StallSpeedsComeFromThePolarAtStartUp) {
  // 350 kg on 10.58 m^2 at CLmax 1.45, sea level: 19.1 m/s (69 km/h).
  EXPECT_NEAR(stallSpeed() * 3.6f, 69.0f, 1.0f);
  start(100, 30);
  frame();
  EXPECT_FLOAT_EQ(Mindestfahrt, stallSpeed());
  EXPECT_NEAR(Fahrtfaktor, 100 / 3.6f / stallSpeed(), 0.02f);
}

// An air start flies at the speed where lift carries the weight at the neutral trim (0): for the
// demo glider that is a cruising speed, and the trim range reaches from a dive to near the stall.
TEST_F(DemoGlider, NeutralTrimFliesACruisingSpeed) {
  const auto trimmedKmh = [](float alpha) {
    const float gewicht = (Flugzeugmasse + Wasserballast) * 9.81f;
    return std::sqrt(2 * gewicht / (Luftdichte(0) * Flaechengroesse * Auftriebsbeiwert(1, alpha))) * 3.6f;
  };
  EXPECT_GT(trimmedKmh(0), 95.0f);
  EXPECT_LT(trimmedKmh(0), 125.0f);
  EXPECT_GT(trimmedKmh(TrimmungMin), 200.0f);
  EXPECT_LT(trimmedKmh(TrimmungMax), 1.15f * stallSpeed() * 3.6f);
  EXPECT_GT(trimmedKmh(TrimmungMax), stallSpeed() * 3.6f);
}

TEST_F(DemoGlider, PolarCharacteristicsFollowTheWingLoading) {
  const auto g = [](int gruppe) { return Polarkennwerte[7 * gruppe + 1]; };
  EXPECT_NEAR(g(kPolarMinSinkFahrt) * 3.6f, 82, 5);
  EXPECT_NEAR(g(kPolarMinSinken), -0.60f, 0.03f);
  EXPECT_NEAR(g(kPolarBestGleitFahrt) * 3.6f, 100, 8);
  EXPECT_NEAR(g(kPolarBestGleitzahl), 40, 2);
  EXPECT_NEAR(g(kPolarBestGleitSinken), -g(kPolarBestGleitFahrt) / g(kPolarBestGleitzahl), 1e-4);
  EXPECT_GT(g(kPolarDrittpunktFahrt), g(kPolarBestGleitFahrt));
  // The fitted speed polar runs through the points it was fitted to (each moved 0.5 m/s out).
  const auto w = [](float v) {
    return PolarKoeffizienten[1] * v * v + PolarKoeffizienten[8] * v + PolarKoeffizienten[15];
  };
  EXPECT_NEAR(w(g(kPolarBestGleitFahrt) + 0.5f), g(kPolarBestGleitSinken), 1e-3);
  EXPECT_NEAR(w(g(kPolarDrittpunktFahrt) + 0.5f), g(kPolarDrittpunktSinken), 1e-3);
  EXPECT_LT(PolarKoeffizienten[1], 0) << "sink grows with the speed squared";

  // Full water ballast: every speed by the root of the weight ratio, the glide ratio unchanged.
  const float vs = g(kPolarStallfahrt), vb = g(kPolarBestGleitFahrt), e = g(kPolarBestGleitzahl);
  Wasserballast = MaxWasserballast;
  BerechnePolarkennwerte();
  const float k = std::sqrt((Flugzeugmasse + MaxWasserballast) / Flugzeugmasse);
  EXPECT_NEAR(g(kPolarStallfahrt), k * vs, 1e-3f);
  EXPECT_NEAR(g(kPolarBestGleitFahrt), k * vb, 1e-3f);
  EXPECT_NEAR(g(kPolarBestGleitzahl), e, 1e-4f);
}

TEST_F(DemoGlider, SteadyGlidesFollowTheDeclaredPolar) {
  for (const float kmh : {100.0f, 150.0f, 190.0f}) {
    SCOPED_TRACE(kmh);
    start(kmh, 30);
    fly(60);
    const float sinken = -Fahrt * std::sin(Nickwinkel);
    EXPECT_NEAR(Fahrt * 3.6f, kmh, 0.03f * kmh) << "trimmed for the speed";
    EXPECT_NEAR(sinken, declaredSink(Fahrt), 0.02f * declaredSink(Fahrt));
    EXPECT_NEAR(-Steigen, sinken, 0.01f) << "the position follows the path";
  }
}

TEST_F(DemoGlider, AirbrakesAt100KmhSinkAtLeastThreeTimesTheCleanSink) {
  start(100, 30);
  fly(40);
  const float sauber = -Steigen;
  Bremsklappen = BremsklappenMax;
  BremsklappenVoll = 1;
  fly(30);
  EXPECT_GE(-Steigen, 3 * sauber) << "clean " << sauber << " m/s at " << Fahrt * 3.6f << " km/h";
}

TEST_F(DemoGlider, HalfRudderAt100KmhCostsAPartOfTheGlideRatio) {
  const auto gleitzahl = [] { return Fahrt * std::cos(Nickwinkel) / -Steigen; };
  start(100, 30);
  fly(40);
  const float sauber = gleitzahl();
  for (int i = 0; i < 20 * 30; ++i) {
    Seitenruder = SeitenruderMax / 2;
    SeitenruderAktiv = 1;
    frame();
  }
  EXPECT_LT(gleitzahl(), 0.85f * sauber) << "the slip costs something";
  EXPECT_GT(gleitzahl(), 0.5f * sauber) << "but not most of the glide";
}

// The same manoeuvre at 25, 60 and 200 frames per second gives the same flight.
struct Ergebnis {
  bool gespult = false;
  float maxBank = 0;
  float drehrate = 0;     // rad/s
  float rollzeit = 0;     // s from -45 to +45 degrees
};

TEST_F(DemoGlider, ManoeuvresAreTheSameAtEveryFrameRate) {
  const float raten[] = {25, 60, 200};
  Ergebnis stall[3], turn[3], rollStick[3], rollKey[3];
  for (int r = 0; r < 3; ++r) {
    const float rate = raten[r];
    SCOPED_TRACE(rate);

    // Stall in a 30 degree turn, stick held fully back for 10 s, spins allowed. A spin start
    // plays its sound on slot 6, which nothing else uses here.
    start(90, rate);
    kx::test::SoundFolder sounds;
    JoystickAktiv = 1;
    TrudelnErlaubt = 1;
    for (int i = 0; i < std::lround(10 * rate); ++i) {
      // The ailerons hold the turn until the wing stalls.
      if (Ueberzogen == 0 && TrudelnEntwickelt == 0 && ImTrudeln == 0) Schraeglage = 30 / kGrad;
      frame({0, 1000});
      stall[r].maxBank = std::max(stall[r].maxBank, std::fabs(Schraeglage));
    }
    stall[r].gespult = ImTrudeln == 1;
    EXPECT_LE(sounds.audio().slot(6).plays, 1) << "one spin start at most";
    // Stick and rudder released: the spin ends, its yaw runs down, and none starts again.
    const int starts = sounds.audio().slot(6).plays;
    fly(10);
    EXPECT_EQ(ImTrudeln, 0);
    EXPECT_EQ(Trudelgieren, 0);
    EXPECT_EQ(Trudelphase, 0);
    EXPECT_EQ(sounds.audio().slot(6).plays, starts);
    EXPECT_EQ(Strukturbruch, 0);
    EXPECT_EQ(stall[r].gespult, stall[0].gespult) << "spin or mush, alike at every rate";
    EXPECT_LT(stall[r].maxBank, 100 / kGrad);

    // A 1 degree bank turn, hands off.
    start(100, rate);
    fly(10);
    const float kurs = Kurswinkel;
    for (int i = 0; i < std::lround(20 * rate); ++i) {
      Schraeglage = 1 / kGrad;
      frame();
    }
    turn[r].drehrate = wrapAngle(Kurswinkel - kurs) / 20;
    EXPECT_NEAR(turn[r].drehrate, 9.81f * std::tan(1 / kGrad) / Fahrt, 0.1f * turn[r].drehrate);
    EXPECT_NEAR(turn[r].drehrate, turn[0].drehrate, 0.05f * turn[0].drehrate);

    // 45 to 45 degree rolls at 1.4 times the stall speed, with the stick and with the key.
    for (const bool taste : {false, true}) {
      start(1.4f * stallSpeed() * 3.6f, rate);
      JoystickAktiv = taste ? 0 : 1;
      Schraeglage = -45 / kGrad;
      float t = 0;
      while (Schraeglage < 45 / kGrad && t < 20) {
        frame(taste ? Steuer{0, 0, true} : Steuer{1000, 0});
        t += 1 / rate;
      }
      Ergebnis& e = taste ? rollKey[r] : rollStick[r];
      e.rollzeit = t;
      // The key gives the full rate; the stick's dead zone leaves 87 % of it, reached with a lag
      // of 1/3 s.
      EXPECT_GT(t, taste ? 3.0f : 3.5f) << (taste ? "key" : "stick");
      EXPECT_LT(t, 5.0f) << (taste ? "key" : "stick");
      const Ergebnis& bei25 = taste ? rollKey[0] : rollStick[0];
      EXPECT_NEAR(t, bei25.rollzeit, 0.05f * bei25.rollzeit) << (taste ? "key" : "stick");
    }
  }
}

// The keys held for a roll and a pull from cruising speed: the turn tightens into a spiral dive
// (the speed builds, the wing reaches the stall angle only at speeds a spin cannot have) and never
// into a spin, nor a stall the load factor flown there does not reach. A stall with rudder does
// spin, and the spin comes down at about the stall speed.
TEST_F(DemoGlider, HeldRollAndPullIsASpiralDiveAStallWithRudderASpinAtTheStallSpeed) {
  for (const float rate : {25.0f, 60.0f}) {
    SCOPED_TRACE(rate);
    start(120, rate, 1500);
    kx::test::SoundFolder sounds;
    JoystickAktiv = 0;
    TrudelnErlaubt = 1;
    Unzerbrechlich = 1;
    bool gespult = false;
    float spiralFahrt = 0, schnellsterStall = 0;
    for (int i = 0; i < std::lround(12 * rate); ++i) {
      frame({0, 0, true, true});
      gespult = gespult || ImTrudeln == 1;
      spiralFahrt = std::max(spiralFahrt, Fahrt);
      if (Ueberzogen == 1) {
        schnellsterStall = std::max(schnellsterStall, Fahrt / std::sqrt(std::max(1.0f, GeflogenesLastvielfaches)));
      }
    }
    EXPECT_FALSE(gespult);
    // "Stalled" only below the stall speed at the load factor flown, with a tenth to spare (and a
    // little for the step between the check and the end of the frame).
    EXPECT_LE(schnellsterStall, 1.12f * stallSpeedHier());
    EXPECT_EQ(sounds.audio().slot(6).plays, 0) << "no spin sound";
    EXPECT_GT(spiralFahrt, 1.5f * stallSpeedHier()) << "a spiral dive gathers speed";

    // Slowed to the stall with the stick back, then full right rudder.
    start(75, rate, 3000);
    JoystickAktiv = 0;
    TrudelnErlaubt = 1;
    fly(2, {0, 0, false, true});
    float spinbeginn = -1, minFahrt = 1e9f, maxFahrt = 0;
    for (int i = 0; i < std::lround(10 * rate); ++i) {
      frame({0, 0, false, true, true});
      const float t = static_cast<float>(i) / rate;
      if (ImTrudeln == 1 && spinbeginn < 0) spinbeginn = t;
      if (spinbeginn >= 0 && t > spinbeginn + 2) {
        ASSERT_EQ(ImTrudeln, 1) << "the spin goes on while stick and rudder are held, t " << t;
        minFahrt = std::min(minFahrt, Fahrt);
        maxFahrt = std::max(maxFahrt, Fahrt);
      }
    }
    ASSERT_GE(spinbeginn, 0) << "a stall with rudder spins";
    EXPECT_LT(spinbeginn, 4);
    EXPECT_GT(minFahrt, 0.8f * stallSpeedHier());
    EXPECT_LT(maxFahrt, 1.15f * stallSpeedHier()) << "a developed spin flies near the stall speed";
  }
}

// Random stick, loops and rolls included, for an hour: the angles stay in one turn and every value
// stays finite.
TEST_F(DemoGlider, AnHourOfRandomStickKeepsTheAnglesInOneTurn) {
  start(100, 25, 3000);
  JoystickAktiv = 1;
  TrudelnErlaubt = 1;
  Unzerbrechlich = 1;
  uint32_t zufall = 12345;
  const auto naechster = [&zufall] {
    zufall = zufall * 1664525u + 1013904223u;
    return static_cast<int32_t>(zufall >> 16) % 2001 - 1000;
  };
  Steuer s;
  float maxNick = 0, maxBank = 0;
  for (int i = 0; i < 3600 * 25; ++i) {
    if (i % 50 == 0) s = {naechster(), naechster()};
    frame(s);
    if (HoeheUeberGrund > -500) FlugzeugZ = kGelaende - 3000;  // never the ground
    ASSERT_TRUE(std::isfinite(Fahrt) && std::isfinite(Nickwinkel) && std::isfinite(Schraeglage))
        << "frame " << i;
    maxNick = std::max(maxNick, std::fabs(Nickwinkel));
    maxBank = std::max(maxBank, std::fabs(Schraeglage));
  }
  EXPECT_LE(maxNick, 3.1416f);
  EXPECT_LE(maxBank, 3.1416f);
  EXPECT_LE(std::fabs(Kurswinkel), 3.1416f);
  EXPECT_EQ(Landezustand, 0);
}

// The warm-up turn at the end of start-up counts the heading on past a full turn while the glider
// waits on the ground: the ground contact must not fold it back.
TEST_F(DemoGlider, WarmUpTurnEndsWithTheHeadingItStartedFrom) {
  start(0, 30, 0);
  SimulationLaeuft = 0;
  Abgehoben = 0;
  AmBoden = 1;
  Ausgeklinkt = 0;
  FlugzeugZ = kGelaende + Bodenabstand;
  Kurswinkel = 2.5f;
  Aufwaermrunde();
  EXPECT_FLOAT_EQ(Kurswinkel, 2.5f);
}

// Structural failure in a dive past the never-exceed speed, and by overload in a pull-up: the
// wreck falls with the drag of a broken airframe and the run ends as a crash.
TEST_F(DemoGlider, StructuralFailureEndsInTheCrashWithTheSpeedBounded) {
  const float vne = Polarkennwerte[7 * kPolarMaxFahrt + 1];
  for (const bool ueberlast : {false, true}) {
    SCOPED_TRACE(ueberlast ? "overload" : "overspeed");
    start(240, 30, 1200);
    if (ueberlast) {
      JoystickAktiv = 1;
    } else {
      Nickwinkel = -40 / kGrad;
      Trimmung = Anstellwinkel = TrimmungMin;
    }
    float maxFahrt = 0;
    bool gebrochen = false;
    for (int i = 0; i < 30 * 120 && Flugende == 0; ++i) {
      frame(ueberlast ? Steuer{0, 1000} : Steuer{});
      maxFahrt = std::max(maxFahrt, Fahrt);
      gebrochen = gebrochen || Strukturbruch == 1;
      ASSERT_TRUE(std::isfinite(Fahrt) && std::isfinite(FlugzeugZ));
    }
    EXPECT_TRUE(gebrochen);
    EXPECT_EQ(Bruch, 1);
    EXPECT_EQ(Flugende, 1);
    EXPECT_LT(maxFahrt, vne + 12) << "the wreck does not gather speed";
  }
}

}  // namespace

