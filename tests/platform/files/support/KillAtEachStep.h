#pragma once
// Crash tests of writers: the writer runs in a child process that is killed (SIGKILL) right before
// its n-th write step (a write, sync, rename or folder sync, through kx::files' step hook), for
// n = 1, 2, ... until a child finishes its whole write.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kxtest {

// After each killed child `restart` runs here (what the program does when it starts again), then
// `check(n)` judges the files. Returns the steps of a complete write, in order.
std::vector<std::string> killAtEachStep(const std::function<void()>& writer, const std::function<void()>& restart,
                                        const std::function<void(int n)>& check);

// Files below `folder` whose names show a write that was never finished: temporaries and journals.
std::vector<std::filesystem::path> leftovers(const std::filesystem::path& folder);

}  // namespace kxtest
