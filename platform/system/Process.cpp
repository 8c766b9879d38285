#include "Process.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Paths.h"

namespace kx::system {
namespace fs = std::filesystem;

namespace {

ProcessStarter* g_starter = nullptr;

int niceValue(Priority p) {
  switch (p) {
    case Priority::Idle: return 19;
    case Priority::High: return -5;
    case Priority::Realtime: return -10;
    case Priority::Normal: break;
  }
  return 0;
}

// Waits for `pid`, retrying on signals; returns the raw status or -1.
int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int exitCodeOf(int status) {
  if (status < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// In the child after fork: only async-signal-safe calls. Reports errno through `errFd` when the
// program cannot be run.
[[noreturn]] void execChild(const char* program, char* const* argv, const char* folder, int nice,
                            int errFd) {
  if (folder && ::chdir(folder) != 0) {
    const int e = errno;
    (void)!::write(errFd, &e, sizeof e);
    ::_exit(127);
  }
  if (nice != 0) (void)::setpriority(PRIO_PROCESS, 0, nice);  // advice only: refusal is fine
  ::execv(program, argv);
  const int e = errno;
  (void)!::write(errFd, &e, sizeof e);
  ::_exit(127);
}

}  // namespace

ProcessResult RealProcessStarter::start(const ProcessRequest& request) {
  ProcessResult result;
  const std::string program = request.program.string();
  if (program.empty()) {
    result.error = std::strerror(ENOENT);
    return result;
  }
  std::vector<std::string> args;
  args.push_back(program);
  args.insert(args.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string folder = request.workingFolder.string();
  const char* folderPtr = folder.empty() ? nullptr : folder.c_str();
  const int nice = niceValue(request.priority);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  const bool detach = request.wait != Wait::UntilExit;
  const pid_t pid = ::fork();
  if (pid < 0) {
    result.error = std::strerror(errno);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return result;
  }
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (detach) {
      // The middle child forks the program and ends at once, so the program is adopted by init
      // and never stays a zombie of ours.
      const pid_t grandchild = ::fork();
      if (grandchild < 0) {
        const int e = errno;
        (void)!::write(pipeFds[1], &e, sizeof e);
        ::_exit(127);
      }
      if (grandchild > 0) ::_exit(0);
    }
    execChild(program.c_str(), argv.data(), folderPtr, nice, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  // The pipe closes without data once exec succeeded (close-on-exec), or carries errno.
  int childErrno = 0;
  ssize_t n;
  do {
    n = ::read(pipeFds[0], &childErrno, sizeof childErrno);
  } while (n < 0 && errno == EINTR);
  ::close(pipeFds[0]);

  if (detach) waitFor(pid);  // the middle child
  if (n == static_cast<ssize_t>(sizeof childErrno)) {
    if (!detach) waitFor(pid);
    result.error = std::strerror(childErrno);
    return result;
  }
  result.started = true;
  if (request.wait == Wait::UntilExit) {
    result.exitCode = exitCodeOf(waitFor(pid));
  } else if (request.wait == Wait::UntilIdle) {
    std::this_thread::sleep_for(settleTime_);
  }
  return result;
}

ProcessStarter& processStarter() {
  static RealProcessStarter real;
  return g_starter ? *g_starter : real;
}

void setProcessStarter(ProcessStarter* starter) { g_starter = starter; }

fs::path programPath(std::string_view exeName) {
  std::string name(exeName);
  if (name.size() >= 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".exe") name.resize(name.size() - 4);
  }
  if (name.empty()) return {};
  // A path ("..\\Daten\\Anim\\Clipshow.EXE") starts from the EXE folder like every other path.
  if (name.find_first_of("\\/") != std::string::npos) {
    const std::string last = name.substr(name.find_last_of("\\/") + 1);
    if (!files::isPlainName(last)) return {};
    return files::resolve(name, files::exeFolder());
  }
  if (!files::isPlainName(name)) return {};
  return files::resolve(name, files::exeFolder());
}

std::string commandText(const ProcessRequest& request) {
  std::string text = request.program.string();
  for (const auto& a : request.arguments) text += " " + a;
  return text;
}

}  // namespace kx::system
