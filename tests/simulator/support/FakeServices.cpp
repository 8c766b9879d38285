#include "FakeServices.h"

namespace kxtest {

FakeServices::FakeServices() {
  kx::sim::setServices({&clock, &keys, &processes, &messages, nullptr});
}

FakeServices::~FakeServices() { kx::sim::resetServices(); }

}  // namespace kxtest
