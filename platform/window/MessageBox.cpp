#include "MessageBox.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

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

// Characters per line of a box. SDL makes a box as wide as its longest line, also wider than the
// screen, and centres it, so both ends of a long line are cut off; lines of this length fit a
// screen 1024 pixels wide.
constexpr size_t kBoxSpalten = 72;

// The characters of a UTF-8 text: its bytes that do not continue a character.
size_t zeichen(std::string_view t) {
  size_t n = 0;
  for (const char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The bytes of the first `n` characters of `t`.
size_t bytesVon(std::string_view t, size_t n) {
  size_t i = 0;
  for (size_t gezaehlt = 0; i < t.size(); ++i) {
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && gezaehlt++ == n) break;
  }
  return i;
}

// One line of the text without line ends, broken into lines of at most `spalten` characters.
void umbrechen(std::string_view zeile, size_t spalten, std::string& aus) {
  std::string offen;  // the line being filled
  size_t offenZeichen = 0;
  bool begonnen = false;  // a word stands on it (an empty one for a blank at the start)
  size_t anfang = 0;
  for (;;) {
    const size_t blank = std::min(zeile.find(' ', anfang), zeile.size());
    std::string_view wort = zeile.substr(anfang, blank - anfang);
    size_t n = zeichen(wort);
    if (begonnen && offenZeichen + 1 + n <= spalten) {
      offen += ' ';
      offen.append(wort);
      offenZeichen += 1 + n;
    } else if (begonnen && wort.empty()) {
      // A second blank where the line breaks: the next word begins the next line.
      aus += offen + '\n';
      offen.clear();
      offenZeichen = 0;
      begonnen = false;
    } else {
      if (begonnen) aus += offen + '\n';
      while (n > spalten) {
        const size_t voll = bytesVon(wort, spalten);
        const size_t schraeg = wort.rfind('/', voll - 1);
        const size_t teil = schraeg != std::string_view::npos && schraeg > 0 ? schraeg + 1 : voll;
        aus.append(wort.substr(0, teil));
        aus += '\n';
        wort.remove_prefix(teil);
        n = zeichen(wort);
      }
      offen = wort;
      offenZeichen = n;
      begonnen = true;
    }
    if (blank == zeile.size()) break;
    anfang = blank + 1;
  }
  aus += offen;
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
    shown = SDL_ShowSimpleMessageBox(flags, title.c_str(), boxText(text, kBoxSpalten).c_str(), nullptr);
  }
  sigaction(SIGTERM, &term, nullptr);
  sigaction(SIGINT, &intr, nullptr);
  if (shown != 0) {
    std::fprintf(stderr, "%s: the message box cannot be shown: %s\n", title.c_str(), SDL_GetError());
  }
}

std::string boxText(const std::string& text, size_t spalten) {
  std::string aus;
  const std::string_view t(text);
  size_t anfang = 0;
  for (;;) {
    const size_t ende = std::min(t.find('\n', anfang), t.size());
    umbrechen(t.substr(anfang, ende - anfang), std::max<size_t>(spalten, 1), aus);
    if (ende == t.size()) return aus;
    aus += '\n';
    anfang = ende + 1;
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
