#include "MessageBox.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>

namespace kx::window {
namespace {

// The process showing a box, while it shows one; 0 otherwise.
std::atomic<pid_t> g_boxZeigendes{0};

// SDL shows a box on X11 from a forked copy of the program, which shares the program's X
// connection and so keeps its windows on screen while it lives: that copy ends with the program.
void nachForkImKind() {
  const pid_t eltern = g_boxZeigendes.load();
  if (eltern == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The program ended before the line above took effect.
  if (getppid() != eltern) _exit(1);
}

struct BoxAnzeige {
  BoxAnzeige() {
    static std::once_flag einmal;
    std::call_once(einmal, [] { pthread_atfork(nullptr, nullptr, nachForkImKind); });
    g_boxZeigendes = getpid();
  }
  ~BoxAnzeige() { g_boxZeigendes = 0; }
};

MessageBoxes*& installed() {
  static MessageBoxes* m = nullptr;
  return m;
}

SdlMessageBoxes& sdlBoxes() {
  static SdlMessageBoxes m;
  return m;
}

}  // namespace

void SdlMessageBoxes::show(MessageKind kind, const std::string& title, const std::string& text) {
  const Uint32 flags = kind == MessageKind::Error     ? SDL_MESSAGEBOX_ERROR
                       : kind == MessageKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                      : SDL_MESSAGEBOX_INFORMATION;
  // Every message goes to stderr once, for logs and headless runs; a box follows where there is
  // a display (not with the offscreen driver).
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  if (headlessVideo()) return;
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!started) return;
  // SDL turns SIGTERM and SIGINT into a quit event, which no one reads while the box waits: for
  // as long as it is open they end the program as they would without SDL.
  struct sigaction dflt{}, term{}, intr{};
  dflt.sa_handler = SIG_DFL;
  sigemptyset(&dflt.sa_mask);
  sigaction(SIGTERM, &dflt, &term);
  sigaction(SIGINT, &dflt, &intr);
  int shown = 0;
  {
    const BoxAnzeige anzeige;
    shown = SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr);
  }
  sigaction(SIGTERM, &term, nullptr);
  sigaction(SIGINT, &intr, nullptr);
  if (shown != 0) {
    std::fprintf(stderr, "%s: the message box cannot be shown: %s\n", title.c_str(), SDL_GetError());
  }
}

bool headlessVideo() {
  // Before SDL video is started (a start-up fault) the driver asked for decides.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "offscreen";
}

void installMessageBoxes(MessageBoxes* boxes) { installed() = boxes; }

MessageBoxes& messageBoxes() {
  MessageBoxes* m = installed();
  return m ? *m : sdlBoxes();
}

void showMessage(MessageKind kind, const std::string& title, const std::string& text) {
  messageBoxes().show(kind, title, text);
}

}  // namespace kx::window
