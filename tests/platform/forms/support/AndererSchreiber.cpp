/*
 * Plays another program that holds a folder's lock by taking an exclusive flock on the folder's
 * own descriptor. wartetAufAnderen releases the lock from an event-loop timer after recording what
 * the wait notice showed. gibtAnderemNach installs a step hook that refuses "wait for lock", then
 * clears the hook and releases the lock.
 */
#include "AndererSchreiber.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "AtomicWrite.h"

namespace kxtest {

namespace {

int sperre(const std::filesystem::path& ordner) {
  // O_CLOEXEC keeps the lock descriptor out of any process the step starts. LOCK_EX blocks until
  // the lock is held.
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << ordner;
  EXPECT_EQ(::flock(fd, LOCK_EX), 0) << ordner;
  return fd;
}

}  // namespace

void wartetAufAnderen(const std::filesystem::path& ordner, WarteHinweis& gesehen, const std::function<void()>& schritt) {
  const int fd = sperre(ordner);
  bool offen = true;
  // The timer fires only while an event loop runs, either inside the step's wait or in the loop
  // below.
  QTimer::singleShot(100, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "LockWaitNotice") continue;
      gesehen.sichtbar = w->isVisible();
      gesehen.text = w->findChild<QLabel*>("Text")->text();
    }
    ::close(fd);
    offen = false;
  });
  schritt();
  // A step that never waited leaves the timer to this loop.
  while (offen) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void gibtAnderemNach(const std::filesystem::path& ordner, const std::function<void()>& schritt) {
  const int fd = sperre(ordner);
  kx::files::setWriteStepHook([](std::string_view step, const std::filesystem::path&) { return step != "wait for lock"; });
  schritt();
  // Clears the hook so later writes in the same test process wait normally.
  kx::files::setWriteStepHook({});
  ::close(fd);
}

}  // namespace kxtest
