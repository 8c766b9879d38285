// Entry point of the three simulator programs: hands the build's back-end to the simulator.
#include "AnzeigeBackend.h"
#include "Win_Verwaltung.h"

int main() {
  kx::sim::setBackend(kx::sim::programBackend());
  return Programmblock();
}
