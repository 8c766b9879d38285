/*
 * Crash-tests a writer by running it in forked children. Each child's write-step hook raises
 * SIGKILL when the n-th step is reached, and after each kill the parent runs restart and check(n).
 * All children write the names of the steps they reach into one shared pipe. The first child that
 * exits 0 has completed the write, and its step names are taken from the end of the pipe's
 * contents and returned. leftovers() finds the files an unfinished write leaves behind, judged by
 * their names.
 */
#include "KillAtEachStep.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <regex>

#include "AtomicWrite.h"

namespace kxtest {

std::vector<std::string> killAtEachStep(const std::function<void()>& writer, const std::function<void()>& restart,
                                        const std::function<void(int n)>& check) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  // n runs from 1 and stops at 999 if no child ever completes.
  for (int n = 1; n < 1000; ++n) {
    // Flushes stdio buffers before fork, so output still buffered is not written a second time by
    // the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      int count = 0;
      // The count lives in the child. On the n-th step the process dies before that step's name is
      // sent, so a child killed at step n sends steps 1 to n-1.
      kx::files::setWriteStepHook([&](std::string_view step, const std::filesystem::path&) {
        if (++count == n) ::raise(SIGKILL);
        // The steps of the complete write, for the caller to see.
        const std::string line = std::string(step) + "\n";
        // A child that cannot report exits with 3, which the parent treats as a failure.
        if (::write(pipeEnds[1], line.data(), line.size()) < 0) ::_exit(3);
        return true;
      });
      writer();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit 0 means the writer finished without reaching step n, so the complete write has n-1
    // steps.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ::close(pipeEnds[1]);
      // Only the last child's steps are wanted: read everything and keep the tail of n - 1 steps.
      std::string all;
      char buffer[4096];
      // Reads until EOF, which comes only because the parent closed its write end just before.
      for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(got));
      ::close(pipeEnds[0]);
      std::vector<std::string> steps;
      for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
        steps.push_back(all.substr(at, end - at));
      // Example: children killed at n=1, 2 and 3 sent 0, 1 and 2 lines. The complete child at n=4
      // sent 3 lines. Of the 6 lines read, the last 3 are kept.
      steps.erase(steps.begin(), steps.end() - std::min<size_t>(steps.size(), static_cast<size_t>(n - 1)));
      // restart and check also run after the complete write.
      restart();
      check(n);
      return steps;
    }
    // Any other end, such as a non-zero exit or a different signal, stops the loop as a failure.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      ADD_FAILURE() << "the writer ended with status " << status << " before step " << n;
      break;
    }
    restart();
    SCOPED_TRACE("killed before step " + std::to_string(n));
    check(n);
    // A fatal failure inside check ends the run, so later steps are not tried.
    if (::testing::Test::HasFatalFailure()) break;
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  return {};
}

std::vector<std::filesystem::path> leftovers(const std::filesystem::path& folder) {
  // Matches names ending in a temporary suffix of six letters or digits, or one of the fixed
  // journal suffixes.
  static const std::regex pattern(R"(.*\.(tmp[A-Za-z0-9]{6}|new[A-Za-z0-9]{6}|pending|kx41-old|kx41-import)$)");
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // The error_code form means a missing or unreadable folder gives an empty list instead of
  // throwing. An error while iterating stops the walk.
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (std::regex_match(it->path().filename().string(), pattern)) found.push_back(it->path());
  }
  return found;
}

}  // namespace kxtest
