#pragma once
// Message boxes, behind an interface so tests can see what would be shown.
#include <cstddef>
#include <string>
#include <vector>

namespace kx::window {

enum class MessageKind { Information, Warning, Error };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal box with an OK button and returns when it is closed.
  virtual void show(MessageKind kind, const std::string& title, const std::string& text) = 0;
};

// SDL_ShowSimpleMessageBox where there is a display; every message also goes to stderr once.
class SdlMessageBoxes final : public MessageBoxes {
 public:
  void show(MessageKind kind, const std::string& title, const std::string& text) override;
};

class FakeMessageBoxes final : public MessageBoxes {
 public:
  struct Shown {
    MessageKind kind;
    std::string title, text;
  };
  void show(MessageKind kind, const std::string& title, const std::string& text) override {
    shown.push_back({kind, title, text});
  }
  std::vector<Shown> shown;
};

// The text as a box shows it: lines of at most `spalten` characters (UTF-8), broken at blanks; a
// word longer than a line (a path) is broken after its last "/" that fits, else where the line is
// full. The text's own line ends stay.
std::string boxText(const std::string& text, size_t spalten);

// True with the offscreen video driver (asked for, or running): nothing is shown to a user there.
bool headlessVideo();

// The message boxes in use: the SDL ones unless a test installed others (nullptr restores them).
void installMessageBoxes(MessageBoxes* boxes);
MessageBoxes& messageBoxes();
// Shorthand: messageBoxes().show(...). Texts are UTF-8.
void showMessage(MessageKind kind, const std::string& title, const std::string& text);

}  // namespace kx::window
