#pragma once
// One whole simulator run in a test process, on fake keys and a fake clock that the flight model
// follows too: the same frames and keys give the same flight however loaded the machine is.
#include <functional>

#include "Buffer.h"

namespace kxtest {

struct LaufSchritte {
  int vorher = 10;  // frames before the start
  int start = 3;    // frames with Space held
  int flug = 50;    // frames of flight
};

// The start-up, the frames of `schritte`, then `bild` takes the picture the test compares, the
// window is closed and the end of the run and the release follow.
kx::kit::Buffer FliegeGanzenLauf(const LaufSchritte& schritte, const std::function<kx::kit::Buffer()>& bild);

}  // namespace kxtest
