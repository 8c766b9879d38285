#include "SimulatorServices.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>
#include <iostream>
#include <system_error>

#include "Codepage.h"
#include "Input.h"
#include "MessageBox.h"
#include "Window.h"
#include <thread>

namespace kx::sim {
namespace {

class SteadyClock final : public Clock {
 public:
  int64_t microseconds() override {
    using namespace std::chrono;
    return duration_cast<std::chrono::microseconds>(steady_clock::now() - start_).count();
  }
  void sleepMicroseconds(int64_t us) override {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The window layer's keyboard (PC scan codes) and event pump.
class WindowKeys final : public KeyState {
 public:
  bool isDown(int scanCode) override { return kx::window::keyDown(scanCode); }
  void pump() override { kx::window::pumpEvents(); }
  bool closeRequested() override { return kx::window::quitRequested(); }
};

// A message box, and one line on stderr always (written by the box layer).
class WindowMessages final : public MessageSink {
 public:
  void show(const std::string& text) override {
    kx::window::showMessage(kx::window::MessageKind::Error, "Kestrix", kx::files::cp1252ToUtf8(text));
  }
};

class NoDisplay final : public Display {
 public:
  void selectPage() override {}
  void clearPage() override {}
  void present() override {}
  void wipe() override {}
  void drawPauseScreen() override {}
  void revealFirstPicture() override {}
  void showWindow() override {}
  void freeTexturesAndFonts() override {}
  void freeBuffers() override {}
  void restoreDisplay() override {}
};

// Keys from a script over the services' clock, on top of the window's events.
class ScriptedKeys final : public KeyState {
 public:
  struct Druck {
    int scan;
    int64_t von, bis;  // ms
  };
  explicit ScriptedKeys(std::vector<Druck> plan) : plan_(std::move(plan)) {}
  bool isDown(int scanCode) override {
    const int64_t jetzt = services().clock->microseconds() / 1000;
    if (start_ < 0) start_ = jetzt;
    for (const Druck& d : plan_) {
      // Scan code 0 asks for any key.
      if ((scanCode == 0 || d.scan == scanCode) && jetzt - start_ >= d.von && jetzt - start_ < d.bis) {
        return true;
      }
    }
    return false;
  }
  void pump() override { kx::window::pumpEvents(); }
  bool closeRequested() override { return kx::window::quitRequested(); }

 private:
  std::vector<Druck> plan_;
  int64_t start_ = -1;
};

SteadyClock g_clock;
NoDisplay g_display;
WindowKeys g_keys;
WindowMessages g_messages;

Services realServices() { return Services{&g_clock, &g_keys, &g_messages, &g_display}; }

Services g_services = realServices();

}  // namespace

const Services& services() { return g_services; }

void setServices(const Services& r) {
  if (r.clock) g_services.clock = r.clock;
  if (r.keys) g_services.keys = r.keys;
  if (r.messages) g_services.messages = r.messages;
  if (r.display) g_services.display = r.display;
}

void resetServices() { g_services = realServices(); }

bool useKeyScript(const char* script) {
  if (!script || !*script) return true;
  std::vector<ScriptedKeys::Druck> plan;
  std::string s(script);
  size_t pos = 0;
  while (pos < s.size()) {
    size_t ende = s.find(',', pos);
    if (ende == std::string::npos) ende = s.size();
    ScriptedKeys::Druck d{};
    long long von = 0, bis = 0;
    int gelesen = 0;
    const std::string teil = s.substr(pos, ende - pos);
    if (std::sscanf(teil.c_str(), "%d@%lld-%lld%n", &d.scan, &von, &bis, &gelesen) != 3 ||
        gelesen != static_cast<int>(teil.size())) {
      warn(std::string("malformed key script: ") + script);
      return false;
    }
    d.von = von;
    d.bis = bis;
    plan.push_back(d);
    pos = ende + 1;
  }
  static std::unique_ptr<ScriptedKeys> g_script;
  g_script = std::make_unique<ScriptedKeys>(std::move(plan));
  g_services.keys = g_script.get();
  return true;
}

void warn(const std::string& text) { std::cerr << "Kestrix: " << text << '\n'; }

}  // namespace kx::sim
