#pragma once
// The base of the key tests: the demo glider in free flight with the key handling reset, and
// frames run with a set of keys held.
#include <gtest/gtest.h>

#include <initializer_list>

#include "FakeServices.h"

namespace kx::test {

class KeysFixture : public ::testing::Test {
 protected:
  // Loads the demo glider, resets the pending state, the key handling and then each unit of
  // `weitere`, and flies at 30 m/s and 30 frames per second from frame 1000.
  void StarteFreienFlug(std::initializer_list<void (*)()> weitere = {});
  void TearDown() override;

  // One frame with exactly these keys held.
  void frame(std::initializer_list<int> tasten = {});
  void frames(int n, std::initializer_list<int> tasten = {});

  kxtest::FakeServices fake;
};

}  // namespace kx::test
