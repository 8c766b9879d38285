/*
 * Installs the fake clock, keys, messages and display as the simulator's services, and the fake
 * program start and disk space for the system layer; the destructor removes them all. FakeDisplay
 * logs each call by name and can throw on one chosen call.
 */
#include "FakeServices.h"

#include <algorithm>
#include <stdexcept>

namespace kxtest {

int FakeDisplay::count(const std::string& name) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void FakeDisplay::call(const char* name) {
  calls.emplace_back(name);
  // The name is logged before the throw, so count includes the failing call.
  if (throwOn == name) throw std::runtime_error(std::string(name) + " failed");
}

FakeServices::FakeServices() {
  kx::sim::setServices({&clock, &keys, &messages, &display});
  kx::system::setProcessStarter(&processes);
  kx::system::setDiskSpace(&space);
  // Defaults to ten gigabytes free; tests can change the public field.
  space.bytes = 10'000'000'000ULL;
}

FakeServices::~FakeServices() {
  kx::sim::resetServices();
  kx::system::setProcessStarter(nullptr);
  kx::system::setDiskSpace(nullptr);
}

}  // namespace kxtest
