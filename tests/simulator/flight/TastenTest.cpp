// The keyboard handler: the repeat guard, the modifiers, the flying keys, the frame exit and the
// wings held level before the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "AC.h"
#include "Aufwind_Wolken.h"
#include "Cockpit.h"
#include "FakeServices.h"
#include "FlightFixture.h"
#include "KeysFixture.h"
#include "Flugaufgaben.h"
#include "moveobjekte_Staub.h"
#include "Sollfahrttools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Hilfsmotor.h"

namespace {

constexpr float kGrad = 57.3f;

class Keys : public kx::test::KeysFixture {
 protected:
  void SetUp() override { StarteFreienFlug(); }
};

// ---- Repeat guard ---------------------------------------------------------------------------------

int g_zaehler[3];
Druck zaehle0() { ++g_zaehler[0]; return Druck::verbraucht; }
Druck zaehle1() { ++g_zaehler[1]; return Druck::verbraucht; }
Druck zaehle2() { ++g_zaehler[2]; return Druck::verbraucht; }

TEST_F(Keys, AToggleActsOncePerPressAndASteppingKeyOncePerGuardPeriodWhateverTheFrameRate) {
  // Stand-in entries on the same key: a toggle and two stepping keys with the guards of a quarter
  // and an eighth of a second.
  const Tasteneintrag eintraege[] = {
      {scan::kQ, Halten::egal, Halten::egal, Halten::egal, 0, 4, nullptr, nullptr, zaehle0},
      {scan::kQ, Halten::egal, Halten::egal, Halten::egal, 1, 4, nullptr, nullptr, zaehle1, true},
      {scan::kQ, Halten::egal, Halten::egal, Halten::egal, 2, 8, nullptr, nullptr, zaehle2, true},
  };
  // Holds Q for `sekunden` and then lets it go for `pause` seconds.
  const auto druck = [&](float rate, double sekunden, double pause) {
    for (int i = 0; i < std::max(1, static_cast<int>(std::lround(sekunden * rate))); ++i) {
      fake.keys.down = {scan::kQ};
      verarbeiteEintraege(eintraege, 3);
      ++Bildzaehler;
    }
    fake.keys.down = {};
    for (int i = 0; i < static_cast<int>(std::lround(pause * rate)); ++i) {
      VerarbeiteTasten();
      ++Bildzaehler;
    }
  };
  for (const float rate : {10.0f, 18.0f, 30.0f, 60.0f}) {
    SCOPED_TRACE(rate);
    Framerate = rate;
    SetzeTastenZurueck();
    Bildzaehler = 1000;
    g_zaehler[0] = g_zaehler[1] = g_zaehler[2] = 0;
    for (const double tap : {0.05, 0.15, 0.2}) druck(rate, tap, 0.5);
    EXPECT_EQ(g_zaehler[0], 3) << "one toggle per tap";
    EXPECT_EQ(g_zaehler[1], 3);
    g_zaehler[0] = g_zaehler[1] = g_zaehler[2] = 0;
    druck(rate, 4.0, 0.5);  // held for four seconds
    EXPECT_EQ(g_zaehler[0], 1) << "a held toggle acts once";
    EXPECT_GE(g_zaehler[1], 4 * 3);
    EXPECT_LE(g_zaehler[1], 4 * 4 + 1) << "no faster than the guard period";
    EXPECT_GE(g_zaehler[2], 4 * 5) << "every second frame at 10 frames a second";
    EXPECT_LE(g_zaehler[2], 4 * 8 + 1);
  }
  // A slot set before the frame count restarted at the flight start does not lock the key.
  SetzeTastenZurueck();
  Tastensperre[0] = 5000;
  Bildzaehler = 20;
  g_zaehler[0] = 0;
  druck(30, 0.1, 0.1);
  EXPECT_EQ(g_zaehler[0], 1);
}

TEST_F(Keys, GuardSlotsAreKeptWhileTheGroupOrTheUndercarriageFailsAndUsedUpOtherwise) {
  Einziehfahrwerk = 1;
  // The group U .. E is skipped before the start: the slots keep their values.
  SimulationLaeuft = 0;
  Tastensperre[45] = 500;  // U
  Tastensperre[48] = 500;  // D
  frame({scan::kU, scan::kD});
  EXPECT_EQ(Tastensperre[45], 500);
  EXPECT_EQ(Tastensperre[48], 500);

  // Running, but U on the ground: tried again every frame, the slot untouched.
  SimulationLaeuft = 1;
  AmBoden = 1;
  Aufgabentyp = 1;  // no task: D passes its guard and is used up
  const int32_t bild = Bildzaehler;
  frame({scan::kU, scan::kD});
  EXPECT_EQ(Tastensperre[45], 500);
  EXPECT_EQ(Tastensperre[48], bild);
  AmBoden = 0;
  FahrwerkAusgefahren = 1;
  frame({scan::kU});
  EXPECT_EQ(FahrwerkAusgefahren, 0) << "toggled at once once its conditions hold";
  EXPECT_EQ(FahrwerkWarAusgefahren, 1);
  EXPECT_EQ(Tastensperre[45], Bildzaehler - 1);
}

// ---- Modifiers ------------------------------------------------------------------------------------

TEST_F(Keys, ModifiersNamedHeldOrUpAndTheOthersNotLookedAt) {
  // Trim keys do not look at Alt; Ctrl must be up. A frame at 25 frames a second trims by 0.25
  // degrees, one at 100 by a quarter of that.
  for (const float rate : {25.0f, 100.0f}) {
    SCOPED_TRACE(rate);
    Framerate = rate;
    Trimmung = 0;
    frame({scan::kNum1, scan::kAlt});
    EXPECT_NEAR(Trimmung, 6.25f / rate / kGrad, 1e-7);
    frame({scan::kNum1, scan::kCtrl});
    EXPECT_NEAR(Trimmung, 6.25f / rate / kGrad, 1e-7);
  }
  Framerate = 30;

  // A: Alt and Ctrl up.
  struct Fall {
    std::initializer_list<int> tasten;
    uint8_t autopilot;
  };
  for (const Fall& f : {Fall{{scan::kA, scan::kAlt}, 0}, Fall{{scan::kA, scan::kCtrl}, 0},
                        Fall{{scan::kA, scan::kShift}, 1}}) {
    Autopilot = 0;
    frames(10);  // past the guard
    frame(f.tasten);
    EXPECT_EQ(Autopilot, f.autopilot);
  }

  // D asks for the departure, Ctrl+D cancels only a request.
  Aufgabentyp = 3;
  AbflugGueltig = 0;
  frame({scan::kD, scan::kCtrl});
  EXPECT_EQ(Abfluganmeldung, 0);
  frames(10);
  frame({scan::kD});
  EXPECT_EQ(Abfluganmeldung, 1);
  frames(10);
  frame({scan::kD});
  EXPECT_EQ(Abfluganmeldung, 1) << "a second D keeps the request";
  frames(10);
  frame({scan::kD, scan::kCtrl});
  EXPECT_EQ(Abfluganmeldung, 0);
  frames(10);
  frame({scan::kD, scan::kShift});
  EXPECT_EQ(Abfluganmeldung, 0) << "Shift+D is another key";

  // Shift with digits: the last of 1 .. 9, 0 held; only with the engine running. (Shift+D above
  // passed the Shift entry's guard too.)
  MotorLaeuft = 1;
  frames(10);
  frame({scan::kShift, scan::kZiffer1 + 2, scan::kZiffer1 + 6});
  EXPECT_FLOAT_EQ(Gasstellung, 70);
  frames(10);
  frame({scan::kShift, scan::kZiffer1 + 6, scan::kZiffer0});
  EXPECT_FLOAT_EQ(Gasstellung, 100);
  frames(10);
  MotorLaeuft = 0;
  frame({scan::kShift, scan::kZiffer1});
  EXPECT_FLOAT_EQ(Gasstellung, 100);
}

// ---- Flying keys ----------------------------------------------------------------------------------

TEST_F(Keys, TimeLapseTrimFlapsAirbrakesAndWater) {
  kx::test::SoundFolder sounds;
  // T with the time lapse locked only clicks.
  ZeitrafferSperre = 1;
  frame({scan::kT});
  EXPECT_EQ(Zeitfaktor, 1);
  EXPECT_EQ(sounds.fileIn(6), "tock.wav");
  ZeitrafferSperre = 0;
  frames(10);
  frame({scan::kT});
  EXPECT_EQ(Zeitfaktor, 4);

  // Flaps stay within 1 .. Klappenzahl (the demo glider has one setting).
  frame({scan::kNum3});
  EXPECT_EQ(Klappenstellung, 1);
  frames(10);
  frame({scan::kNum9});
  EXPECT_EQ(Klappenstellung, 1);
  Klappenzahl = 3;
  frames(10);
  frame({scan::kNum3});
  EXPECT_EQ(Klappenstellung, 2);
  EXPECT_EQ(KlappenwechselNach, 2);

  // Airbrakes: at most one step past the maximum, never below 0.
  Bremsklappen = 0;
  frames(4 * 30, {scan::kNumKomma});
  EXPECT_GE(Bremsklappen, BremsklappenMax);
  EXPECT_LT(Bremsklappen, BremsklappenMax + BremsklappenSchritt);
  EXPECT_EQ(BremsklappenVoll, 1);
  frames(4 * 30, {scan::kNum0});
  EXPECT_EQ(Bremsklappen, 0);
  EXPECT_EQ(BremsklappenVoll, 0);

  // Water: 5 kg per second, the polar following; at 1 kg or less the tanks are empty.
  Wasserballast = 100;
  BerechnePolarkennwerte();
  const float stall = Polarkennwerte[1];
  frames(30, {scan::kW});
  EXPECT_NEAR(Wasserballast, 95, 0.01f);
  EXPECT_LT(Polarkennwerte[1], stall);
  EXPECT_EQ(WasserAblassen, 1);
  EXPECT_FLOAT_EQ(Flugspurpunkte[199].x, FlugzeugX);
  Wasserballast = 1.1f;
  frames(2, {scan::kW});
  EXPECT_EQ(Wasserballast, 0);
}

TEST_F(Keys, StartReleaseAndEngine) {
  kx::test::SoundFolder sounds;
  // Space before the start: the flight starts with the wings level.
  SimulationLaeuft = 0;
  Abgehoben = 0;
  AmBoden = 1;
  Ausgeklinkt = 0;
  FSchlepp = 1;
  Schraeglage = 1 / kGrad;
  frame({scan::kSpace});
  EXPECT_EQ(SimulationLaeuft, 0);
  frame();
  EXPECT_EQ(SimulationLaeuft, 0) << "kept while the wings are not level";
  // Level: the kept press starts the flight without the key.
  Schraeglage = 0;
  Seitenruder = 0.01f;
  frame();
  EXPECT_EQ(SimulationLaeuft, 1);
  EXPECT_EQ(Bildzaehler, 2);  // 1, then this frame counted
  EXPECT_EQ(Startbild, 1 + 18);  // the launch runs 0.6 s after the start: 18 frames at 30 a second
  EXPECT_EQ(Seitenruder, 0);

  // Backspace on the ground does nothing; in the air it releases.
  frames(20);
  frame({scan::kBackspace});
  EXPECT_EQ(Ausgeklinkt, 0);
  Abgehoben = 1;
  AmBoden = 0;
  frame({scan::kBackspace});
  EXPECT_EQ(Ausgeklinkt, 1);
  EXPECT_EQ(sounds.fileIn(6), "ausklin.wav");

  // Engine: E starts the sequence; a second E inside it only sets power and speed to 10.
  Motorwert = 1;
  MotorErlaubt = 1;
  MotorstartMaxFahrt = 40;
  frame({scan::kE});
  EXPECT_EQ(MotorEingeschaltet, 1);
  EXPECT_EQ(MotorAnlassen, 1);
  EXPECT_EQ(sounds.fileIn(9), "hilfsmotor_an_13s.wav");
  Gasstellung = 60;
  Motordrehzahl = 3000;
  MotorEingeschaltet = 0;
  frames(10);
  frame({scan::kE});
  EXPECT_EQ(MotorEingeschaltet, 0);
  EXPECT_FLOAT_EQ(Gasstellung, 10);
  EXPECT_FLOAT_EQ(Motordrehzahl, 10);
}

// The flying keys that act only in flight (E, D, U, H), pressed while a Space waits for the wings
// to be level, act as the flight starts, in the order pressed and with the modifiers then held;
// pressed with no start coming they count for nothing.
TEST_F(Keys, PressesWhileTheStartWaitsActInOrderAsItComes) {
  kx::test::SoundFolder sounds;
  const auto amBoden = [] {
    SimulationLaeuft = 0;
    Abgehoben = 0;
    AmBoden = 1;
    Fahrt = 0;
    Motorwert = 1;
    MotorErlaubt = 1;
    MotorstartMaxFahrt = 40;
    MotorEingeschaltet = MotorAnlassen = MotorLaeuft = 0;
    Aufgabentyp = 2;
    AbflugGueltig = 0;
    Abfluganmeldung = 0;
    Thermikhilfe = 0;
    Wolkenhilfe = 1;
  };
  struct Fall {
    const char* name;
    std::vector<std::set<int>> drucke;  // one frame each, a frame with no key after each
    uint8_t motor, anmeldung, thermik;
  };
  const Fall faelle[] = {
      {"E", {{scan::kE}}, 1, 0, 0},
      {"E held with Space", {{scan::kSpace, scan::kE}}, 1, 0, 0},
      {"D then H", {{scan::kD}, {scan::kH}}, 0, 1, 1},
      {"D then Ctrl+D", {{scan::kD}, {scan::kCtrl, scan::kD}}, 0, 0, 0},
      {"Ctrl+D then D", {{scan::kCtrl, scan::kD}, {scan::kD}}, 0, 1, 0},
      {"Shift+E is the language", {{scan::kShift, scan::kE}}, 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    StarteFreienFlug();
    amBoden();
    // Pressed before Space: nothing waits for the start.
    frame({scan::kE});
    frames(10);
    Schraeglage = 1 / kGrad;
    frame({scan::kSpace});
    frames(10);
    for (const std::set<int>& d : f.drucke) {
      fake.keys.down = d;
      VerarbeiteTasten();
      ++Bildzaehler;
      frames(10);
    }
    EXPECT_EQ(MotorAnlassen + Abfluganmeldung + Thermikhilfe, 0) << "before the start";
    Schraeglage = 0;
    frame();
    ASSERT_EQ(SimulationLaeuft, 1);
    EXPECT_EQ(MotorAnlassen, f.motor);
    EXPECT_EQ(MotorEingeschaltet, f.motor);
    EXPECT_EQ(Abfluganmeldung, f.anmeldung);
    EXPECT_EQ(Thermikhilfe, f.thermik);
  }

  // E held from the wait into the flight acts once: a second act would set the power back to 10.
  StarteFreienFlug();
  amBoden();
  Schraeglage = 1 / kGrad;
  frame({scan::kSpace});
  frames(10, {scan::kE});
  Schraeglage = 0;
  frame({scan::kE});
  ASSERT_EQ(SimulationLaeuft, 1);
  EXPECT_EQ(MotorAnlassen, 1);
  Gasstellung = 50;
  frames(20, {scan::kE});
  EXPECT_FLOAT_EQ(Gasstellung, 50);

  // Space and E in the frame the level wings start the flight: E acts at once.
  StarteFreienFlug();
  amBoden();
  Schraeglage = 0;
  frame({scan::kSpace, scan::kE});
  EXPECT_EQ(SimulationLaeuft, 1);
  EXPECT_EQ(MotorAnlassen, 1);
}

TEST_F(Keys, SpaceInFlightLevelsOffOrResetsTheEasyModel) {
  Schraeglage = 1.5f / kGrad;
  Rollrate = 0.01f;
  frame({scan::kSpace});
  EXPECT_EQ(Schraeglage, 0);
  EXPECT_EQ(Rollrate, 0);
  Schraeglage = 5 / kGrad;
  frame({scan::kSpace});
  EXPECT_FLOAT_EQ(Schraeglage, 5 / kGrad) << "only from nearly level";

  // Easy model: trimmed straight flight at trim angle 0, every frame while held.
  Flugmodell = 1;
  Gewicht = (Flugzeugmasse + Wasserballast) * 9.81f;
  Fahrt = 60;
  Nickwinkel = -0.5f;
  frame({scan::kSpace});
  const float v = std::sqrt(Gewicht / Flaechengroesse / Auftriebsbeiwert(1, 0) * 2 /
                            Luftdichte(-FlugzeugZ));
  EXPECT_FLOAT_EQ(Fahrt, v);
  EXPECT_FLOAT_EQ(Abhebefahrt, v);
  EXPECT_EQ(Nickwinkel, 0);
  EXPECT_EQ(Schraeglage, 0);
  const float w = PolarKoeffizienten[1] * v * v + PolarKoeffizienten[8] * v + PolarKoeffizienten[15];
  EXPECT_FLOAT_EQ(Steigen, w) << "the speed polar's sink";

  // A wing without lift at angle 0: the speeds stay as they are, nothing turns to NaN.
  for (float& ca : CaTabelle[1].Ca) ca -= 1;
  Fahrt = 33;
  Steigen = -1;
  frame({scan::kSpace});
  EXPECT_EQ(Fahrt, 33);
  EXPECT_EQ(Steigen, -1);
  EXPECT_FLOAT_EQ(Abhebefahrt, v);
}

// ---- Frame exit -----------------------------------------------------------------------------------

TEST_F(Keys, NoKeyEndsTheHeldKeyEffectsAHeldKeyKeepsThem) {
  frame({scan::kZ, scan::kW, scan::kNum4});
  EXPECT_LT(SchlepperKurvenrate, 0);
  EXPECT_EQ(QuerruderAktiv, 1);
  frame({scan::kNum2});  // another key held: Z's turn and the aileron flag stay
  EXPECT_LT(SchlepperKurvenrate, 0);
  EXPECT_EQ(QuerruderAktiv, 1);
  EXPECT_EQ(WasserAblassen, 1);
  frame();
  EXPECT_EQ(SchlepperKurvenrate, 0);
  EXPECT_EQ(WasserAblassen, 0);
  EXPECT_EQ(QuerruderAktiv + HoehenruderAktiv + SeitenruderAktiv + WendemomentAktiv +
                SeitenruderrollenAktiv,
            0);
  // With a joystick the stick's flags are its own.
  JoystickAktiv = 1;
  QuerruderAktiv = 1;
  frame();
  EXPECT_EQ(QuerruderAktiv, 1);
}

// ---- Wings level before the start -------------------------------------------------------------------

TEST_F(Keys, WingsLevelAfterFrameThirty) {
  SimulationLaeuft = 0;
  Schraeglage = 10 / kGrad;
  Bildzaehler = 30;
  RichteFluegelAus();
  EXPECT_FLOAT_EQ(Schraeglage, 10 / kGrad);
  int n = 0;
  for (; n < 10 * 30 && Schraeglage != 0; ++n) {
    ++Bildzaehler;
    RichteFluegelAus();
  }
  EXPECT_EQ(Schraeglage, 0);
  EXPECT_NEAR(n / 30.0f, std::log(10 / 0.2f), 0.3f) << "a time constant of one second";
}

}  // namespace
