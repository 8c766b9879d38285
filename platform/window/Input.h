#pragma once
// Keyboard and mouse as the programs see them, behind small interfaces so tests can fake them.
//
// Keys are asked for by PC scan code (set 1): Esc 1, digits 1..9, 0 = 2..11, Q 16 ... P 25,
// Enter 28, Ctrl 29 (left only), A 30 ... L 38, Shift 42 (left only), Z 44 ... M 50, Alt 56 (left
// only), Space 57, F1..F10 = 59..68, keypad 71..83, F11 87, F12 88. As in set 1, the cursor
// and editing keys share the codes of the keypad keys (up 72, left 75, right 77, down 80,
// Home 71, PgUp 73, End 79, PgDn 81, Insert 82, Delete 83), and keypad Enter and keypad / share
// 28 and 53. keyDown(0) tells whether any key is held. Nothing is queued: a key is down while it is
// held at the moment of the question, and also when the last event pump brought its press (a tap
// shorter than a frame is seen by the next frame).
#include <set>
#include <vector>

namespace kx::window {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True while the key with this scan code is held; code 0: any key.
  virtual bool keyDown(int scanCode) const = 0;
};

enum class MouseButton { Left = 1, Middle = 2, Right = 3 };
enum class MouseEventKind { Move, Down, Up, DoubleClick };

// A mouse event in buffer pixels (the window's picture coordinates, not the desktop's).
struct MouseEvent {
  MouseEventKind kind = MouseEventKind::Move;
  MouseButton button = MouseButton::Left;  // for Down, Up, DoubleClick
  int x = 0, y = 0;
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  // Cursor position in buffer pixels and whether a button is held.
  virtual int x() const = 0;
  virtual int y() const = 0;
  virtual bool buttonDown(MouseButton button) const = 0;
  // Events since the last call (oldest first), emptied by the call.
  virtual std::vector<MouseEvent> takeEvents() = 0;
  // Moves the cursor to a buffer pixel.
  virtual void warp(int x, int y) = 0;
};

// The SDL-side keyboard (SDL_GetKeyboardState through the scan code table).
class SdlKeyboard final : public Keyboard {
 public:
  bool keyDown(int scanCode) const override;
};

// Keys set by the test.
class FakeKeyboard final : public Keyboard {
 public:
  bool keyDown(int scanCode) const override {
    return scanCode == 0 ? !down_.empty() : down_.count(scanCode) > 0;
  }
  void press(int scanCode) { down_.insert(scanCode); }
  void release(int scanCode) { down_.erase(scanCode); }
  void releaseAll() { down_.clear(); }

 private:
  std::set<int> down_;
};

// A mouse whose state follows the events it records: position, held buttons and the queue that
// takeEvents empties. The SDL mouse and the fake one differ only in where events come from.
class EventMouse : public Mouse {
 public:
  int x() const override { return x_; }
  int y() const override { return y_; }
  bool buttonDown(MouseButton b) const override { return buttons_.count(b) > 0; }
  std::vector<MouseEvent> takeEvents() override {
    std::vector<MouseEvent> e;
    e.swap(events_);
    return e;
  }
  // Queues an event and sets the state it implies.
  void record(MouseEventKind kind, MouseButton b, int x, int y) {
    x_ = x;
    y_ = y;
    if (kind == MouseEventKind::Down) buttons_.insert(b);
    if (kind == MouseEventKind::Up) buttons_.erase(b);
    events_.push_back({kind, b, x, y});
  }

 protected:
  int x_ = 0, y_ = 0;

 private:
  std::set<MouseButton> buttons_;
  std::vector<MouseEvent> events_;
};

class FakeMouse final : public EventMouse {
 public:
  void warp(int x, int y) override {
    x_ = x;
    y_ = y;
    warps.push_back({x, y});
  }
  // Test side: queue events and set the state they imply.
  void move(int x, int y) { record(MouseEventKind::Move, MouseButton::Left, x, y); }
  void press(MouseButton b) { record(MouseEventKind::Down, b, x_, y_); }
  void release(MouseButton b) { record(MouseEventKind::Up, b, x_, y_); }
  void doubleClick(MouseButton b) { record(MouseEventKind::DoubleClick, b, x_, y_); }
  struct Warp {
    int x, y;
  };
  std::vector<Warp> warps;
};

// The SDL scan codes that one PC scan code stands for (empty for an unused code).
std::vector<int> sdlScancodesFor(int pcScanCode);

// The keyboard and mouse in use: the SDL ones unless a test installed others (nullptr restores
// the SDL ones). The installed objects must outlive their use.
void installKeyboard(Keyboard* keyboard);
void installMouse(Mouse* mouse);
Keyboard& keyboard();
Mouse& mouse();
// Shorthand for keyboard().keyDown(scanCode).
bool keyDown(int scanCode);

// The event pump's side of the SDL keyboard: a pump forgets the presses of the pump before and
// notes each key pressed in it.
void forgetKeyPresses();
void noteKeyPress(int sdlScancode);

}  // namespace kx::window
