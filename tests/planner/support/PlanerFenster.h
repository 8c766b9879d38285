#pragma once
// The planner run as its program runs it, in the test's process: its entry function with the
// window's loop, driven by the test once the loop runs.
#include <functional>

#include "CairnsetU.h"

namespace kxtest {

// Runs the planner's entry function; `schritte` drive its window once the loop runs. Returns the
// entry function's exit status.
int fahrePlaner(const std::function<void(cairnset::TCairnsetForm&)>& schritte);

}  // namespace kxtest
