#pragma once
// Another Kestrix program writing in a folder, for the tests of a program that waits for it: it
// holds the folder's lock (a flock on the folder itself, as every writer takes it).
#include <QString>
#include <filesystem>
#include <functional>

namespace kxtest {

// What the program's wait notice showed while it waited.
struct WarteHinweis {
  bool sichtbar = false;
  QString text;
};

// Runs `schritt` while another program holds the lock of `ordner`; a timer of the event loop,
// 100 ms on, looks at the wait notice (into `gesehen`) and lets the other program end, so the step
// (which keeps the loop running while it waits) goes on.
void wartetAufAnderen(const std::filesystem::path& ordner, WarteHinweis& gesehen, const std::function<void()>& schritt);

// Runs `schritt` while another program holds the lock of `ordner`, every wait for it given up at
// once (in place of the 60 s).
void gibtAnderemNach(const std::filesystem::path& ordner, const std::function<void()>& schritt);

}  // namespace kxtest
