// The force-feedback effects on a recording fake device: what each routine sends, the strengths
// from the flight state, and the guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tasten_Optionen.h"
#include "AC.h"
#include "AtomicWrite.h"
#include "EffectFile.h"
#include "FakeJoysticks.h"
#include "Joysticktools.h"
#include "Joysticktools_Effekte.h"
#include "fliegen_Start.h"
#include "Paths.h"
#include "SettingsFixture.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

namespace fs = std::filesystem;

using kx::input::EffectDefinition;
using kx::input::EffectType;
using Calls = std::vector<std::string>;

std::vector<EffectDefinition> alleSieben() {
  std::vector<EffectDefinition> e;
  for (const char* n : kKraftEffektNamen) {
    e.push_back({n, std::string(n) == "Feder" ? EffectType::Spring : EffectType::Sine});
  }
  return e;
}

class KraftEffekte : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from reset globals, then input device 3 (a force-feedback device in this
    // fixture), effects on and flap setting 1, so the expected strengths below follow only from
    // the values each test sets.
    SetzeVariablenZurueck();
    SetzeJoysticktoolsZurueck();
    SetzeOptionstastenZurueck();
    GebeKraftEffekteFrei();
    Basisverzeichnis = kx::files::basePathWindows();
    BaueDatenpfade();
    Bodenrumpeln = AufsetzStoss = StallVibration = FahrwerkWarAusgefahren = 0;
    Eingabegeraet = 3;
    KraftEffekteAktiv = 1;
    Klappenstellung = 1;
    // Index 7 x kPolarMaxFahrt + flap setting holds that setting's vmax; the speed-scaled
    // strengths divide by it, for example 6 / 70 for the spring and (64 - 60) / 8 for overspeed at
    // flap setting 2.
    Polarkennwerte[7 * kPolarMaxFahrt + 1] = 70.0f;  // vmax of flap setting 1, m/s
    Polarkennwerte[7 * kPolarMaxFahrt + 2] = 60.0f;
    Federstaerke = 0.8f;
    // With AlphaMax 0.2 for flap setting 1, a start of -3 degrees puts the buffet band from 0.1476
    // to 0.2 rad; the vibration cases use 0 and 2 to show that a band of no width or of the wrong
    // sign gives no buffet.
    Schuettelbeginn = -3.0f;
    CaTabelle[1].AlphaMax = 0.2f;
    CaTabelle[2].AlphaMax = 0.25f;
    // The fake stick records every haptic call as text in haptic.calls; useJoysticks makes the
    // code under test see it.
    joysticks.add("FFB stick", 3, 0);
    joysticks.haptic = &haptic;
    useJoysticks(&joysticks);
  }
  void TearDown() override {
    // Releasing and uninstalling the stick here keeps the next test's probe from finding this
    // test's device.
    releaseJoysticks();
    useJoysticks(nullptr);
  }

  // The probe with this effect file; the calls of the loading are forgotten.
  void lade(const std::vector<EffectDefinition>& effekte = alleSieben()) {
    // The effect file is written atomically into Daten/Allgemeines, where PruefeJoystick looks for
    // KSXEffects.FFE; clearing the calls afterwards drops the probe's own "autocentre off".
    fs::create_directories(inst.daten() / "Allgemeines");
    ASSERT_TRUE(kx::files::writeFileAtomic(inst.daten() / "Allgemeines" / "KSXEffects.FFE",
                                           kx::input::effectFileText(effekte)));
    PruefeJoystick();
    haptic.calls.clear();
  }

  // The calls of one frame's update that name `effekt`.
  Calls aktualisiere(const std::string& effekt) {
    // Only this update's calls are recorded, but all effects' calls stay in haptic.calls, so a
    // test can still ask for another effect with callsOf after this returns.
    haptic.calls.clear();
    AktualisiereKraftEffekte();
    return haptic.callsOf(effekt);
  }

  kxtest::TempInstallation inst;
  kx::input::FakeHaptic haptic;
  kx::input::FakeJoysticks joysticks;
};

TEST_F(KraftEffekte, TheProbeOfAForceFeedbackStickLoadsTheFileAndHandsTheCentringToTheSpring) {
  fs::create_directories(inst.daten() / "Allgemeines");
  ASSERT_TRUE(kx::files::writeFileAtomic(inst.daten() / "Allgemeines" / "KSXEffects.FFE",
                                         kx::input::effectFileText(alleSieben())));
  // With the file in place, device 1 still opens nothing: neither effects nor calls.
  Eingabegeraet = 1;  // a plain joystick: no force feedback is opened
  PruefeJoystick();
  EXPECT_TRUE(haptic.effects.empty());
  EXPECT_TRUE(haptic.calls.empty());

  // Device 4 loads all seven effects in the order of kKraftEffektNamen, and the probe's only call
  // hands the centring from the stick to the spring.
  Eingabegeraet = 4;
  PruefeJoystick();
  ASSERT_EQ(haptic.effects.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(haptic.effects[i].name, kKraftEffektNamen[i]);
  EXPECT_EQ(haptic.calls, Calls{"autocentre off"});
}

TEST_F(KraftEffekte, SpringStiffensWithSpeedAndGoesSoftWhenStalled) {
  lade();
  struct Fall {
    float fahrt, feder;
    uint8_t ueberzogen;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {0, 0.8f, 0, "Feder power 4000"},
      {5, 0.8f, 0, "Feder power 4000"},    // up to 5 m/s no stiffening
      {6, 0.8f, 0, "Feder power 4360"},    // 6/70 -> 9 %: 9 x 50 x 0.8 + 4000
      {70, 0.8f, 0, "Feder power 8000"},   // vmax1: 4000 + 5000 x Federstaerke
      {140, 0.8f, 0, "Feder power 8000"},  // at most 100 %
      {70, 1.5f, 0, "Feder power 10000"},  // 11500 is beyond the scale
      {35, 0.8f, 1, "Feder power 4000"},   // stalled
  };
  // Each case needs exactly one power call from a single update: the spring is neither started nor
  // stopped here, only retuned.
  for (const Fall& f : faelle) {
    Fahrt = f.fahrt;
    Federstaerke = f.feder;
    Ueberzogen = f.ueberzogen;
    EXPECT_EQ(aktualisiere("Feder"), Calls{f.erwartet}) << f.fahrt << " m/s";
  }
}

TEST_F(KraftEffekte, GroundRollRumblesFasterWithSpeedAndStopsBelow5MetresASecond) {
  lade();
  Bodenrumpeln = 1;
  Fahrt = 10;
  // Power: min(80, max(20, 10 / 70 x 80 + 20)) x 50 + 5000 = 6571.4.
  EXPECT_EQ(aktualisiere("Rollen"), (Calls{"Rollen start", "Rollen period 150", "Rollen power 6571"}));
  // 50 / 70 x 80 + 20 = 77.1, x 50 = 3857, + 5000 = 8857; the period falls from 150 to 10 as speed
  // rises.
  Fahrt = 50;
  EXPECT_EQ(aktualisiere("Rollen"), (Calls{"Rollen start", "Rollen period 10", "Rollen power 8857"}));
  // Below 5 m/s the rumble stops even with Bodenrumpeln set, and a cleared flag stops it at any
  // speed.
  Fahrt = 4;
  EXPECT_EQ(aktualisiere("Rollen"), Calls{"Rollen stop"});
  Fahrt = 20;
  Bodenrumpeln = 0;
  EXPECT_EQ(aktualisiere("Rollen"), Calls{"Rollen stop"});
}

TEST_F(KraftEffekte, TouchdownJoltsOnceAndACrashJoltsEveryFrame) {
  lade();
  // -3 m/s at 20 m/s: c = 1500 / 60 = 25, d = 20 / 70 x 80 + 20 = 42.9, so the jolt is 43.
  AufsetzStoss = 1;
  Steigen = -3;
  Fahrt = 20;
  // The force is the jolt x 100 and the power 5000 + jolt x 50 (5000 + 43 x 50 = 7150).
  EXPECT_EQ(aktualisiere("Landung"), (Calls{"Landung force 0 4300", "Landung power 7150", "Landung start"}));
  // The update clears the flag, so the touchdown plays once and the next frame sends nothing.
  EXPECT_EQ(AufsetzStoss, 0);
  EXPECT_EQ(aktualisiere("Landung"), Calls{});
  // A hard one: 500 x 12 / 60 = 100 over the speed term.
  AufsetzStoss = 1;
  Steigen = -12;
  EXPECT_EQ(aktualisiere("Landung"), (Calls{"Landung force 0 10000", "Landung power 10000", "Landung start"}));
  // After a crash each update only restarts the effect, without a new force and without needing
  // the flag.
  Bruch = 1;
  EXPECT_EQ(aktualisiere("Landung"), Calls{"Landung start"});
  EXPECT_EQ(aktualisiere("Landung"), Calls{"Landung start"});
}

TEST_F(KraftEffekte, VibrationTakesStructureOverOverspeedOverBuffet) {
  lade();
  struct Fall {
    uint8_t struktur, ueberfahrt, stall;
    float fahrt, schuettelbeginn;
    int32_t klappe;
    const char* erwartet;
  };
  // Buffet at 0.19 rad with amax 0.2 and a band of 3 degrees: (0.19 - 0.1476) / 0.0524 x 30 = 24.
  const Fall faelle[] = {
      {0, 0, 0, 60, -3, 1, "vibrate1 force 0 0"},
      {0, 0, 1, 60, -3, 1, "vibrate1 force 1200 1200"},
      {0, 1, 0, 78, -3, 1, "vibrate1 force 5000 5000"},   // (78 - 70) / 8 x 100 = 100
      {0, 1, 1, 78, -3, 1, "vibrate1 force 5000 5000"},   // overspeed wins over the buffet
      {0, 1, 0, 64, -3, 2, "vibrate1 force 2500 2500"},   // the current flap setting's vmax (60)
      {1, 1, 1, 78, -3, 1, "vibrate1 force 0 0"},         // the structure has failed
      {0, 0, 1, 60, 0, 1, "vibrate1 force 0 0"},          // no buffet band: no division by 0
      {0, 0, 1, 60, 2, 1, "vibrate1 force 0 0"},
  };
  // Held at 0.19 rad for every case, inside flap setting 1's band, so only the flags, the speed
  // and the band decide.
  Anstellwinkel = 0.19f;
  for (const Fall& f : faelle) {
    Strukturbruch = f.struktur;
    UeberfahrtVibration = f.ueberfahrt;
    StallVibration = f.stall;
    Fahrt = f.fahrt;
    Schuettelbeginn = f.schuettelbeginn;
    Klappenstellung = f.klappe;
    EXPECT_EQ(aktualisiere("vibrate1"), Calls{f.erwartet}) << f.erwartet << " " << f.fahrt;
    // The stick goes limp with the structure.
    EXPECT_EQ(haptic.callsOf("Feder").back() == "Feder stop", f.struktur == 1);
  }
}

// At 30 m/s with the undercarriage down, airbrakes half out and a tow vortex of 6.4, each effect
// gets one force call from a single update.
TEST_F(KraftEffekte, UndercarriageAirbrakesAndWakeFollowTheirState) {
  lade();
  Fahrt = 30;
  Einziehfahrwerk = 1;
  FahrwerkAusgefahren = 1;
  Bremsklappen = 0.5f;
  SchleppWirbel = 1;
  SchleppWirbelStaerke = 6.4f;
  EXPECT_EQ(aktualisiere("fahrwerk"), Calls{"fahrwerk force 0 900"});
  EXPECT_EQ(haptic.callsOf("bremsklappen"), Calls{"bremsklappen force 900 900"});
  EXPECT_EQ(haptic.callsOf("schlepperwake"), Calls{"schlepperwake force 0 240"});
  // Retracting (down before, up now), airbrakes at 0.001 and no vortex each send a zero force
  // rather than a stop.
  FahrwerkAusgefahren = 0;
  FahrwerkWarAusgefahren = 1;
  Bremsklappen = 0.001f;
  SchleppWirbel = 0;
  EXPECT_EQ(aktualisiere("fahrwerk"), Calls{"fahrwerk force 0 0"});
  EXPECT_EQ(haptic.callsOf("bremsklappen"), Calls{"bremsklappen force 0 0"});
  EXPECT_EQ(haptic.callsOf("schlepperwake"), Calls{"schlepperwake force 0 0"});
  // Without a retractable undercarriage the update leaves that effect alone.
  Einziehfahrwerk = 0;
  EXPECT_EQ(aktualisiere("fahrwerk"), Calls{});
}

TEST_F(KraftEffekte, StartStopPauseAndResume) {
  lade();
  Einziehfahrwerk = 1;
  FSchlepp = 1;
  // Start sets each effect's force before starting it, except the undercarriage, which is started
  // first; the spring gets only a start.
  StarteKraftEffekte();
  EXPECT_EQ(haptic.calls, (Calls{"bremsklappen force 0 0", "bremsklappen start", "Feder start", "vibrate1 force 0 0",
                                 "vibrate1 start", "fahrwerk start", "fahrwerk force 0 0",
                                 "schlepperwake force 0 0", "schlepperwake start"}));
  haptic.calls.clear();
  // A pause stops every effect but the spring and ends by giving the centring back to the stick.
  PausiereKraftEffekte();
  EXPECT_EQ(haptic.calls, (Calls{"vibrate1 stop", "fahrwerk stop", "bremsklappen stop", "schlepperwake stop",
                                 "autocentre on"}));
  haptic.calls.clear();
  // Resuming restarts what the pause stopped and ends by taking the centring back for the spring.
  SetzeKraftEffekteFort();
  EXPECT_EQ(haptic.calls, (Calls{"vibrate1 force 0 0", "vibrate1 start", "fahrwerk start", "fahrwerk force 0 0",
                                 "bremsklappen force 0 0", "bremsklappen start", "schlepperwake force 0 0",
                                 "schlepperwake start", "autocentre off"}));
  // Without the retractable undercarriage and the tow neither of their effects is touched.
  Einziehfahrwerk = 0;
  FSchlepp = 0;
  haptic.calls.clear();
  StoppeKraftEffekte();
  EXPECT_EQ(haptic.calls, (Calls{"Feder stop", "vibrate1 stop", "bremsklappen stop"}));
}

TEST_F(KraftEffekte, WithTheEffectsSwitchedOffNoRoutineTouchesTheDevice) {
  lade();
  Fahrt = 40;
  // Every trigger is set so that any routine ignoring the switch would show up as a call.
  Bodenrumpeln = AufsetzStoss = Bruch = UeberfahrtVibration = Einziehfahrwerk = FahrwerkAusgefahren = 1;
  Bremsklappen = 1;
  KraftEffekteAktiv = 0;
  StarteKraftEffekte();
  AktualisiereKraftEffekte();
  Vibriere(30);
  PausiereKraftEffekte();
  SetzeKraftEffekteFort();
  StoppeKraftEffekte();
  EXPECT_EQ(haptic.calls, Calls{});
  EXPECT_EQ(AufsetzStoss, 1) << "the jolt waits for the effects";
  // Likewise without a joystick.
  KraftEffekteAktiv = 1;
  // A set switch is not enough: without a joystick the update sends nothing either.
  JoystickVorhanden = 0;
  AktualisiereKraftEffekte();
  EXPECT_EQ(haptic.calls, Calls{});
}

TEST_F(KraftEffekte, AMissingOrUnplayableEffectStaysOffAndIsLoggedOnce) {
  std::vector<EffectDefinition> ohneRollen;
  for (const EffectDefinition& e : alleSieben()) {
    if (e.name != "Rollen") ohneRollen.push_back(e);
  }
  // The file lacks "Rollen" and the device cannot play a spring, so two of the seven effects are
  // absent.
  haptic.unsupported.insert(EffectType::Spring);  // the device has no spring: "Feder" is left out
  testing::internal::CaptureStderr();
  lade(ohneRollen);
  Bodenrumpeln = 1;
  Fahrt = 20;
  // Two updates: the log must still name each absent effect only once, not once per frame.
  AktualisiereKraftEffekte();
  AktualisiereKraftEffekte();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(haptic.callsOf("Rollen"), Calls{});
  EXPECT_EQ(haptic.callsOf("Feder"), Calls{});
  // The airbrakes play once per update, so two calls.
  EXPECT_EQ(haptic.callsOf("bremsklappen").size(), 2u) << "the other effects play";
  // Counts the occurrences of a quoted effect name in the captured stderr.
  const auto count = [&](const std::string& s) {
    size_t n = 0;
    for (size_t p = log.find(s); p != std::string::npos; p = log.find(s, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"Rollen\""), 1u) << log;
  EXPECT_EQ(count("\"Feder\""), 1u) << log;
}

}  // namespace
