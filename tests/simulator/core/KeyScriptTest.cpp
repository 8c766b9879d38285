// Scripted keys (KESTRIX_KEY_SCRIPT) as frames of any speed see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServices.h"
#include "SimulatorServices.h"

namespace {

using kx::sim::services;

// Runs frames of `frameMs` each (a pump, then the questions a frame asks) until the script's last
// press is long over, and returns, for each frame, which of `keys` were down as a string such as
// "S.F" ('.' = up).
std::vector<std::string> frames(kxtest::FakeServices& fake, const char* script, int64_t frameMs,
                                const std::vector<std::pair<int, char>>& keys, int count) {
  EXPECT_TRUE(kx::sim::useKeyScript(script));
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    services().keys->pump();
    std::string f;
    for (const auto& [scan, name] : keys) f += services().keys->isDown(scan) ? name : '.';
    out.push_back(f);
    fake.clock.now += frameMs * 1000;
  }
  return out;
}

int framesDown(const std::vector<std::string>& fs, size_t slot) {
  int n = 0;
  for (const std::string& f : fs) n += f[slot] != '.';
  return n;
}

// How many separate presses of the key in `slot` the frames saw.
int pressesSeen(const std::vector<std::string>& fs, size_t slot) {
  int n = 0;
  bool was = false;
  for (const std::string& f : fs) {
    const bool now = f[slot] != '.';
    n += now && !was;
    was = now;
  }
  return n;
}

TEST(KeyScript, EveryPressIsSeenOnceOrLongerWhateverTheFrameTime) {
  struct Case {
    int64_t frameMs;
    int minFrames, maxFrames;
  };
  // A 100 ms tap of J at 5 s: several frames when they are fast, exactly one when a frame takes
  // longer than the tap (0.2 s, 0.7 s and 3 s frames).
  for (const Case& c : {Case{10, 10, 11}, Case{200, 1, 1}, Case{700, 1, 1}, Case{3000, 1, 1}}) {
    SCOPED_TRACE(c.frameMs);
    kxtest::FakeServices fake;
    const auto fs = frames(fake, "36@5000-5100", c.frameMs, {{36, 'J'}}, int(20000 / c.frameMs) + 5);
    EXPECT_GE(framesDown(fs, 0), c.minFrames);
    EXPECT_LE(framesDown(fs, 0), c.maxFrames);
  }
}

TEST(KeyScript, APressLastsAtLeastItsTimeAndTheLaterPressesWaitForAHeldOne) {
  kxtest::FakeServices fake;
  // Space from 1 s to 2.2 s on 10 ms frames: down for 1.2 s.
  auto fs = frames(fake, "57@1000-2200", 10, {{57, 'S'}}, 400);
  EXPECT_GE(framesDown(fs, 0), 120);
  EXPECT_LE(framesDown(fs, 0), 121);

  // Nobody asks for the first key for 3 s: it stays down, and the second press, 0.5 s after it in
  // the script, still comes 0.5 s after it is seen and lasts its full second.
  kxtest::FakeServices fake2;
  ASSERT_TRUE(kx::sim::useKeyScript("30@0-100,31@600-1600"));
  services().keys->pump();
  fake2.clock.now += 3000 * 1000;
  services().keys->pump();
  EXPECT_TRUE(services().keys->isDown(30));
  int64_t firstB = -1, lastB = -1;
  for (int i = 0; i < 400; ++i) {
    fake2.clock.now += 10 * 1000;
    services().keys->pump();
    services().keys->isDown(30);
    if (services().keys->isDown(31)) {
      if (firstB < 0) firstB = fake2.clock.now;
      lastB = fake2.clock.now;
    }
  }
  EXPECT_GE(firstB - 3000 * 1000, 500 * 1000);
  EXPECT_GE(lastB - firstB, 990 * 1000);
}

TEST(KeyScript, SlowFramesKeepTwoTapsApartAndAModifierUnderItsKey) {
  kxtest::FakeServices fake;
  // Two taps of F 50 ms apart, then Shift held over a short F: on 400 ms frames each tap is its
  // own press, and Shift+F is seen together.
  const auto fs = frames(fake, "33@1000-1050,33@1100-1150,42@3000-3300,33@3100-3200", 400,
                         {{33, 'F'}, {42, 'S'}}, 40);
  EXPECT_EQ(pressesSeen(fs, 0), 3);
  EXPECT_EQ(pressesSeen(fs, 1), 1);
  int together = 0;
  for (const std::string& f : fs) together += f == "FS";
  EXPECT_GE(together, 1);
  // J, then Esc 100 ms after it, on 3 s frames: a frame with neither lies between them (the video
  // J starts records a frame before the pause).
  kxtest::FakeServices fake3;
  std::vector<std::string> folge;
  for (const std::string& f : frames(fake3, "36@1000-1100,1@1200-1300", 3000, {{36, 'J'}, {1, 'E'}}, 10))
    if (folge.empty() || folge.back() != f) folge.push_back(f);
  EXPECT_EQ(folge, (std::vector<std::string>{"..", "J.", "..", ".E", ".."}));
  // A key held through to the next press of it makes one hold.
  kxtest::FakeServices fake2;
  EXPECT_EQ(pressesSeen(frames(fake2, "33@1000-1100,33@1100-1200", 10, {{33, 'F'}}, 200), 0), 1);
}

TEST(KeyScript, AMalformedScriptKeepsTheKeyboard) {
  kxtest::FakeServices fake;
  kx::sim::KeyState* before = services().keys;
  for (const char* bad : {"36@5000", "36@5000-5100,x", "x@1-2", "36@1-2;37@3-4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(kx::sim::useKeyScript(bad));
    EXPECT_EQ(services().keys, before);
  }
}

}  // namespace
