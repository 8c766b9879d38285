/*
 * Steps the frame loop by hand: each frame sets the held keys, moves the fake clock one frame on
 * and calls AppIdle once.
 */
#include "Pilot.h"

#include <gtest/gtest.h>

#include <set>

#include "Win_Verwaltung.h"

namespace kxtest {

void Pilot::frame(std::initializer_list<int> tasten) {
  fake_.keys.down = std::set<int>(tasten);
  fake_.clock.now += bildUs_;
  ASSERT_FALSE(AppIdle());
  ++frames_;
}

void Pilot::frames(int n, std::initializer_list<int> tasten) {
  for (int i = 0; i < n; ++i) frame(tasten);
}

void Pilot::press(int taste) {
  frame({taste});
  frames(8);
}

bool Pilot::close() {
  fake_.keys.close = true;
  frame();
  fake_.keys.close = false;
  // AppIdle returning true marks the end of the run; these extra calls set no keys and do not move
  // the clock.
  for (int k = 0; k < 10; ++k)
    if (AppIdle()) return true;
  return false;
}

}  // namespace kxtest
