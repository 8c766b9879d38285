#pragma once
// Starting other programs of the installation: an argument array (never a shell), a working
// folder, an advisory priority and a wait. Behind an interface so tests can use a fake.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::system {

// Priority classes of the callers: idle, normal, high, realtime. On Linux they are advice only:
// the child's nice value is set to 19, 0, -5 or -10 where the system allows it, else left alone.
enum class Priority { Idle = 0, Normal = 1, High = 2, Realtime = 3 };

// None returns once the program runs; UntilIdle waits a short settle time after that (there is
// no "waiting for input" state on Linux); UntilExit waits until the program ends.
enum class Wait { None = 0, UntilIdle = 1, UntilExit = 2 };

struct ProcessRequest {
  std::filesystem::path program;          // the executable to run
  std::vector<std::string> arguments;     // argv[1..], passed as they stand
  std::filesystem::path workingFolder;    // empty: the caller's current folder
  Priority priority = Priority::Normal;
  Wait wait = Wait::None;
};

struct ProcessResult {
  bool started = false;
  int exitCode = -1;   // with Wait::UntilExit: the exit status (128 + signal when killed), else -1
  std::string error;   // the system's text when not started
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  virtual ProcessResult start(const ProcessRequest& request) = 0;
};

// fork + exec. Children that are not waited for are detached (double fork), so none is left
// behind as a zombie. A program that cannot be executed is reported as not started.
class RealProcessStarter : public ProcessStarter {
 public:
  explicit RealProcessStarter(std::chrono::milliseconds settleTime = std::chrono::milliseconds(300))
      : settleTime_(settleTime) {}
  ProcessResult start(const ProcessRequest& request) override;

 private:
  std::chrono::milliseconds settleTime_;
};

// Records every request and answers with `result`.
class FakeProcessStarter : public ProcessStarter {
 public:
  ProcessResult start(const ProcessRequest& request) override {
    requests.push_back(request);
    if (onStart) onStart(request);
    return result;
  }
  std::vector<ProcessRequest> requests;
  ProcessResult result{true, 0, {}};
  std::function<void(const ProcessRequest&)> onStart;  // runs before the answer (tests)
};

// The starter the programs use; the real one unless a test installs another (nullptr: real).
ProcessStarter& processStarter();
void setProcessStarter(ProcessStarter* starter);

// A program name as the system writes it ("Kestrix_GL.EXE", "cairnset.exe", "Menu") to the
// executable of that name without extension in the installation's EXE folder; a Windows-style
// path ("..\\Daten\\Anim\\Clipshow.EXE") is resolved from the EXE folder, also without the
// extension. Empty for a name that cannot be a program.
std::filesystem::path programPath(std::string_view exeName);

// The command as one line for messages: program and arguments joined by blanks.
std::string commandText(const ProcessRequest& request);

}  // namespace kx::system
