// Linked into a test or benchmark that links a program's back-end library: the simulator runs with
// that back-end, as the program's main() hands it over, before any test starts.
#include "AnzeigeBackend.h"

namespace {

[[maybe_unused]] const bool g_installed = [] {
  kx::sim::setBackend(kx::sim::programBackend());
  return true;
}();

}  // namespace
