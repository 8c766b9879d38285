#pragma once
// A start-up step that cannot go on: the message names the file (and line) at fault. The program
// shows it once, restores the display and exits with a non-zero status.
#include <stdexcept>
#include <string>

class StartupError : public std::runtime_error {
 public:
  explicit StartupError(const std::string& message) : std::runtime_error(message) {}
};
