#pragma once
// A pilot at the keyboard of an in-process simulator run on fake services: each frame holds the
// given keys, moves the fake clock by one frame (at 25 frames a second unless told) and runs the
// frame loop once.
#include <cstdint>
#include <initializer_list>

#include "FakeServices.h"

namespace kxtest {

class Pilot {
 public:
  static constexpr int64_t kBildUs = 40'000;  // 25 frames a second

  explicit Pilot(FakeServices& fake, int64_t bildUs = kBildUs) : fake_(fake), bildUs_(bildUs) {}
  // One frame with `tasten` held (the run must not have ended).
  void frame(std::initializer_list<int> tasten = {});
  void frames(int n, std::initializer_list<int> tasten = {});
  // One press of a key: held one frame, then released for a few.
  void press(int taste);
  // Closes the window: one frame with the close request, then the frame loop until the run has
  // ended (at most 10 more calls); whether it ended.
  bool close();
  // Frames with no key until `bis` holds, at most `max`; the frames flown.
  template <class Bedingung>
  int until(Bedingung bis, int max) {
    int n = 0;
    while (!bis() && n < max) {
      frame();
      ++n;
    }
    return n;
  }
  // Frames flown so far.
  int count() const { return frames_; }

 private:
  FakeServices& fake_;
  int64_t bildUs_;
  int frames_ = 0;
};

}  // namespace kxtest
