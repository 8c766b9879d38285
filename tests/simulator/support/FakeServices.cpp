#include "FakeServices.h"

#include <algorithm>
#include <stdexcept>

namespace kxtest {

FakeServices::FakeServices() {
  kx::sim::setServices({&clock, &keys, &processes, &messages, nullptr, &display});
}

int FakeDisplay::count(const std::string& name) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void FakeDisplay::call(const char* name) {
  calls.emplace_back(name);
  if (throwOn == name) throw std::runtime_error(std::string(name) + " failed");
}

FakeServices::~FakeServices() { kx::sim::resetServices(); }

}  // namespace kxtest
