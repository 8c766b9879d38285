#include "SimulatorServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>
#include <iostream>
#include <system_error>

#include "Codepage.h"
#include "Input.h"
#include "MessageBox.h"
#include "Win_Verwaltung_Bildschirme.h"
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
    kx::window::showMessage(kx::window::MessageKind::Error, "Kestrix", text);
  }
  // In the main window's page, which has the keys and cannot cover it; stderr always.
  void inform(const std::string& text) override {
    warn(text);
    if (kx::window::headlessVideo()) return;
    // The page's fonts draw code page 1252.
    if (!ZeigeHinweisbox(kx::files::utf8ToCp1252(text))) {
      kx::window::showMessage(kx::window::MessageKind::Information, "Kestrix", text);
    }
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

// Keys from a script, on top of the window's events. The script has a clock of its own that runs
// with the services' clock from the first question for a key, moved on at each pump. It passes at
// most one time at which a key goes down or up per pump, and stands still at the end of a press
// that no question has seen down yet and at the start of a press whose key has not been seen up
// since its previous press: a slow frame can neither miss a press nor merge two, and the presses
// after such a wait move back by as much.
class ScriptedKeys final : public KeyState {
 public:
  struct Druck {
    int scan;
    int64_t von, bis;  // ms on the script's clock
    bool gesehen = false;     // a question saw it down
    bool losGesehen = false;  // after its end, a question saw its key up
  };
  explicit ScriptedKeys(std::vector<Druck> plan) : plan_(std::move(plan)) {
    std::stable_sort(plan_.begin(), plan_.end(), [](const Druck& a, const Druck& b) { return a.von < b.von; });
  }
  bool isDown(int scanCode) override {
    if (letzteUhr_ < 0) weiter();
    bool unten = false;
    for (Druck& d : plan_) {
      // Scan code 0 asks for any key.
      if (scanCode != 0 && d.scan != scanCode) continue;
      if (unten_(d)) {
        d.gesehen = true;
        unten = true;
      }
    }
    if (!unten) {
      for (Druck& d : plan_) {
        if ((scanCode == 0 || d.scan == scanCode) && zeit_ >= d.bis) d.losGesehen = true;
      }
    }
    return unten;
  }
  void pump() override {
    kx::window::pumpEvents();
    weiter();
  }
  bool closeRequested() override { return kx::window::quitRequested(); }

 private:
  bool unten_(const Druck& d) const { return zeit_ >= d.von && zeit_ < d.bis; }

  // Moves the script's clock on by the time since the last call, as far as the presses allow.
  void weiter() {
    const int64_t uhr = services().clock->microseconds() / 1000;
    if (letzteUhr_ < 0) letzteUhr_ = uhr;
    int64_t ziel = zeit_ + (uhr - letzteUhr_);
    letzteUhr_ = uhr;
    for (size_t i = 0; i < plan_.size(); ++i) {
      const Druck& d = plan_[i];
      if (!d.gesehen) ziel = std::min(ziel, d.bis - 1);
      for (size_t j = i + 1; j < plan_.size(); ++j) {
        if (plan_[j].scan != d.scan) continue;
        // A press that meets or overlaps the next one of its key makes one hold with it.
        if (!d.losGesehen && d.bis < plan_[j].von) ziel = std::min(ziel, plan_[j].von - 1);
        break;
      }
    }
    // One step of the script per pump: the clock passes at most one time at which a key goes
    // down or up, so a frame lies between any two of them.
    int64_t naechste = -1;
    for (const Druck& d : plan_) {
      for (int64_t t : {d.von, d.bis}) {
        if (t > zeit_ && (naechste < 0 || t < naechste)) naechste = t;
      }
    }
    if (naechste >= 0) {
      for (const Druck& d : plan_) {
        for (int64_t t : {d.von, d.bis}) {
          if (t > naechste) ziel = std::min(ziel, t - 1);
        }
      }
    }
    zeit_ = std::max(zeit_, ziel);
  }

  std::vector<Druck> plan_;
  int64_t zeit_ = 0;
  int64_t letzteUhr_ = -1;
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
    d.bis = std::max(bis, von + 1);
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
