#include "SimulatorServices.h"

#include <chrono>
#include <iostream>
#include <system_error>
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

// Until a window exists no key is down.
class NoKeys final : public KeyState {
 public:
  bool isDown(int) override { return false; }
  void pump() override {}
};

class NoProcessStarter final : public ProcessStarter {
 public:
  bool start(const ProcessRequest&, std::string& error) override {
    error = "starting programs is not available in this build";
    return false;
  }
};

class StderrMessages final : public MessageSink {
 public:
  void show(const std::string& text) override { std::cerr << "Kestrix: " << text << '\n'; }
};

class FileSystemSpace final : public FreeSpace {
 public:
  int64_t freeBytes(const std::filesystem::path& folder) override {
    std::error_code ec;
    const auto info = std::filesystem::space(folder, ec);
    if (ec) return -1;
    return static_cast<int64_t>(info.available);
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

SteadyClock g_clock;
NoDisplay g_display;
NoKeys g_keys;
NoProcessStarter g_processes;
StderrMessages g_messages;
FileSystemSpace g_space;

Services realServices() { return Services{&g_clock, &g_keys, &g_processes, &g_messages, &g_space, &g_display}; }

Services g_services = realServices();

}  // namespace

const Services& services() { return g_services; }

void setServices(const Services& r) {
  if (r.clock) g_services.clock = r.clock;
  if (r.keys) g_services.keys = r.keys;
  if (r.processes) g_services.processes = r.processes;
  if (r.messages) g_services.messages = r.messages;
  if (r.freeSpace) g_services.freeSpace = r.freeSpace;
  if (r.display) g_services.display = r.display;
}

void resetServices() { g_services = realServices(); }

void warn(const std::string& text) { std::cerr << "Kestrix: " << text << '\n'; }

}  // namespace kx::sim
