#pragma once
// Fake platform services for simulator tests; kxtest::FakeServices installs them (with
// kx::system's fake program start and disk space) and restores the real ones when it goes out of
// scope.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DiskSpace.h"
#include "Process.h"
#include "SimulatorServices.h"

namespace kxtest {

// Time only moves when slept or when `tick` (µs per read) is set.
class FakeClock final : public kx::sim::Clock {
 public:
  int64_t now = 0;
  int64_t tick = 0;
  int64_t reads = 0;
  int64_t microseconds() override {
    ++reads;
    now += tick;
    return now;
  }
  void sleepMicroseconds(int64_t us) override { now += us > 0 ? us : 1; }
};

class FakeKeys final : public kx::sim::KeyState {
 public:
  std::set<int> down;
  std::function<void()> onPump;  // may change `down` (driven by the fake clock)
  int pumps = 0;
  bool close = false;
  bool closeRequested() override { return close; }
  // Scan code 0: any key.
  bool isDown(int scanCode) override {
    return scanCode == 0 ? !down.empty() : down.count(scanCode) > 0;
  }
  void pump() override {
    ++pumps;
    if (onPump) onPump();
  }
};

class FakeMessages final : public kx::sim::MessageSink {
 public:
  std::vector<std::string> shown;
  void show(const std::string& text) override { shown.push_back(text); }
};

// Records every call as its name; throws std::runtime_error from the call named `throwOn`.
class FakeDisplay final : public kx::sim::Display {
 public:
  std::vector<std::string> calls;
  std::string throwOn;
  std::function<void()> onPresent;  // runs at each presentation (to look at the page then)
  int count(const std::string& name) const;
  void selectPage() override { call("selectPage"); }
  void clearPage() override { call("clearPage"); }
  void present() override {
    call("present");
    if (onPresent) onPresent();
  }
  void wipe() override { call("wipe"); }
  void drawPauseScreen() override { call("drawPauseScreen"); }
  void leavePause() override { call("leavePause"); }
  void revealFirstPicture() override { call("revealFirstPicture"); }
  void showWindow() override { call("showWindow"); }
  void freeTexturesAndFonts() override { call("freeTexturesAndFonts"); }
  void freeBuffers() override { call("freeBuffers"); }
  void restoreDisplay() override { call("restoreDisplay"); }

 private:
  void call(const char* name);
};

class FakeServices {
 public:
  FakeServices();
  ~FakeServices();
  FakeClock clock;
  FakeKeys keys;
  kx::system::FakeProcessStarter processes;
  kx::system::FakeDiskSpace space;
  FakeMessages messages;
  FakeDisplay display;
};

}  // namespace kxtest
