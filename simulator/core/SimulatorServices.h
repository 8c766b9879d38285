#pragma once
// The platform services the simulator core uses and tests replace: the monotonic clock, the key
// state, messages to the user and the page presentation. Each has a real side (the default) and
// can be replaced by a fake through setServices(). Program start and free disk space are
// kx::system's (processStarter(), diskSpace()).
#include <cstdint>
#include <string>

namespace kx::sim {

// Monotonic microseconds since an arbitrary start; the counter behind the frame-rate cap and
// the millisecond clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t microseconds() = 0;
  // Gives up the processor for about `us` microseconds (may return early).
  virtual void sleepMicroseconds(int64_t us) = 0;
};

// Keys by PC scan code (Esc 1, digits 1..4 are 2..5, P 25, Enter 28, N 49, Space 57).
class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual bool isDown(int scanCode) = 0;
  // Processes pending window events so that the key state is current.
  virtual void pump() = 0;
  // True once the user asked to close the window.
  virtual bool closeRequested() { return false; }
};

inline constexpr int kScanEsc = 1;
inline constexpr int kScan1 = 2;
inline constexpr int kScan4 = 5;
inline constexpr int kScanP = 25;
inline constexpr int kScanEnter = 28;
inline constexpr int kScanN = 49;
inline constexpr int kScanSpace = 57;

// Messages the user must see (a message box on screen, stderr always). Texts are UTF-8: a path
// in them stays as the system gives it.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const std::string& text) = 0;
  // An information the user confirms with OK before the program goes on; a message by default.
  virtual void inform(const std::string& text) { show(text); }
};

// The page presentation the frame loop and the end of the run use. The programs install the
// display of their build; until then (and in tests) nothing is shown.
class Display {
 public:
  virtual ~Display() = default;
  // Makes the page buffer (`Bildschirmpuffer`) the active buffer.
  virtual void selectPage() = 0;
  // Fills the page with black.
  virtual void clearPage() = 0;
  // Shows the finished page (`ZeigeBild` with `Bildschirmpuffer`).
  virtual void present() = 0;
  // Shows a finished frame of the frame loop; the kit builds show the page.
  virtual void presentFrame() { present(); }
  // The end-of-run wipe (`WischeBildschirm`); only the software build has one.
  virtual void wipe() = 0;
  // The pause question (`ZeichnePausenbild`), drawn into the page.
  virtual void drawPauseScreen() = 0;
  // Puts the page back as it was before the pause question (the caller presents it), so the
  // picture shows that the simulator runs again.
  virtual void leavePause() {}
  // The first 3D picture shown in the loading box and zoomed to the screen
  // (`KopiereHintergrundbild`).
  virtual void revealFirstPicture() = 0;
  // Makes the main window visible and gives it the input focus.
  virtual void showWindow() = 0;
  virtual void freeTexturesAndFonts() = 0;
  // Frees every virtual buffer and the 3D buffer.
  virtual void freeBuffers() = 0;
  // Leaves the display mode of the run (full screen) and closes the window.
  virtual void restoreDisplay() = 0;
};

struct Services {
  Clock* clock = nullptr;
  KeyState* keys = nullptr;
  MessageSink* messages = nullptr;
  Display* display = nullptr;
};

// The services in use; members never null.
const Services& services();
// Replaces the given services; null members keep the current one.
void setServices(const Services& replacement);
// Back to the real services.
void resetServices();

// Keys from a script in place of the keyboard, for runs without a keyboard (the end-to-end tests):
// "scan@from-to,..." holds each PC scan code from `from` to `to` ms after the first question for a
// key, and in any case until a question has seen it down; a press of a key starts only once its
// previous press has been seen up. The later presses wait as long as an earlier one was held over,
// so none is missed, merged or shortened however slow the frames. Null or empty: the keyboard.
// False (and the keyboard kept) for a malformed script.
bool useKeyScript(const char* script);

// A warning on stderr ("Kestrix: ..."), for input that was cut or corrected.
void warn(const std::string& text);

}  // namespace kx::sim
