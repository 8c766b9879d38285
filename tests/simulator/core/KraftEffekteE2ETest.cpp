// Force feedback through the whole simulator: the demo installation with a force-feedback stick
// (a recording fake device), started, flown, paused with the slide show, switched off and on with
// Ctrl+J and ended as a pilot does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DemoInstallation.h"
#include "FakeJoysticks.h"
#include "FakeServices.h"
#include "Joysticktools.h"
#include "SettingsFixture.h"
#include "SetupFile.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"

namespace {

using Calls = std::vector<std::string>;
using namespace scan;

bool enthaelt(const Calls& calls, const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); }

TEST(KraftEffekteE2ETest, TheStickFeelsTheFlightPausesWithTheSlideShowAndCtrlJSwitchesItOffAndOn) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), kx::demo::demoAirStartSettings(), fehler)) << fehler;
  SetupType setup;
  ASSERT_TRUE(LeseSetupDatei(setup, inst.daten() / "KSXInfo.txt"));
  setup.Eingabegeraet = 3;
  setup.MaxFramerate = 0;  // no frame-rate cap: the fake clock only moves when the test moves it
  ASSERT_TRUE(SchreibeSetupDatei(setup, inst.daten() / "KSXInfo.txt"));

  kxtest::FakeServices fake;
  kx::input::FakeJoysticks sticks;
  kx::input::FakeHaptic haptic;
  sticks.add("FFB stick", 3, 0);
  sticks.haptic = &haptic;
  useJoysticks(&sticks);
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  FormCreate();

  // The demo's effect file gave the seven effects; the spring centres the stick from the start.
  ASSERT_EQ(haptic.effects.size(), 7u);
  EXPECT_TRUE(enthaelt(haptic.calls, "autocentre off"));
  EXPECT_TRUE(enthaelt(haptic.calls, "Feder start"));

  auto frame = [&](std::set<int> tasten = {}) {
    fake.keys.down = tasten;
    fake.clock.now += 40'000;
    ASSERT_FALSE(AppIdle());
  };
  for (int i = 0; i < 10; ++i) frame();
  frame({kSpace});
  haptic.calls.clear();
  for (int i = 0; i < 30; ++i) frame();
  // Every frame sets the spring's stiffness from the speed.
  const Calls feder = haptic.callsOf("Feder");
  ASSERT_EQ(feder.size(), 30u);
  EXPECT_EQ(feder.back().rfind("Feder power ", 0), 0u);
  EXPECT_GE(std::stoi(feder.back().substr(12)), 4000);
  EXPECT_EQ(haptic.callsOf("vibrate1").size(), 30u);

  // P: the slide show hands the centring to the stick and the shaking stops until it ends.
  haptic.calls.clear();
  const int64_t beginn = fake.clock.now;
  fake.keys.onPump = [&] {
    const int64_t t = (fake.clock.now - beginn) / 1000;
    fake.keys.down.clear();
    if (t < 300 || (t >= 2000 && t < 2300)) fake.keys.down.insert(kP);
  };
  frame({kP});
  fake.keys.onPump = nullptr;
  const Calls pause = {"vibrate1 stop", "fahrwerk stop", "bremsklappen stop", "schlepperwake stop", "autocentre on"};
  ASSERT_GE(haptic.calls.size(), pause.size() + 1);
  EXPECT_EQ(Calls(haptic.calls.begin(), haptic.calls.begin() + 5), pause);
  EXPECT_TRUE(enthaelt(haptic.calls, "autocentre off")) << "the spring centres again after the show";

  // Ctrl+J off: the effects stop and the stick's own centring takes over; no frame touches it.
  frame();
  haptic.calls.clear();
  frame({kCtrl, kJ});
  EXPECT_EQ(KraftEffekteAktiv, 0);
  // The demo glider has a retractable undercarriage.
  EXPECT_EQ(haptic.calls, (Calls{"autocentre on", "Feder stop", "vibrate1 stop", "fahrwerk stop", "bremsklappen stop"}));
  haptic.calls.clear();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(haptic.calls, Calls{});
  // Ctrl+J on again.
  frame({kCtrl, kJ});
  EXPECT_EQ(KraftEffekteAktiv, 1);
  EXPECT_TRUE(enthaelt(haptic.calls, "Feder start"));
  EXPECT_TRUE(enthaelt(haptic.calls, "autocentre off"));

  // The end of the run stops the effects and lets the device go.
  frame();
  haptic.calls.clear();
  LaufZuEnde = 1;
  EXPECT_TRUE(AppIdle());
  EXPECT_EQ(haptic.calls, (Calls{"Feder stop", "vibrate1 stop", "fahrwerk stop", "bremsklappen stop"}));
  useJoysticks(nullptr);
}

}  // namespace
