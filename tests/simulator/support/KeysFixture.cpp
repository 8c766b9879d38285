/*
 * Sets up free flight for the key tests and steps frames by hand: each frame puts the held keys
 * into the fake and runs only the key handling once, then counts Bildzaehler up.
 */
#include "Tasten_Optionen.h"
#include "KeysFixture.h"

#include "FlightFixture.h"
#include "Landeflaechen.h"
#include "Flugverkehr.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"

namespace kx::test {

void KeysFixture::StarteFreienFlug(std::initializer_list<void (*)()> weitere) {
  loadDemoGlider();
  SetzeOptionstastenZurueck();
  SetzeFlugverkehrZurueck();
  SetzeLandeflaechenZurueck();
  SetzeTastenZurueck();
  // The caller's extra resets run after the built-in ones and before the free flight starts.
  for (void (*zuruecksetzen)() : weitere) zuruecksetzen();
  setUpFreeFlight(30, 30);
  Bildzaehler = 1000;
}

void KeysFixture::TearDown() { useFlightModelClock(nullptr); }

void KeysFixture::frame(std::initializer_list<int> tasten) {
  fake.keys.down = tasten;
  VerarbeiteTasten();
  ++Bildzaehler;
}

void KeysFixture::frames(int n, std::initializer_list<int> tasten) {
  for (int i = 0; i < n; ++i) frame(tasten);
}

}  // namespace kx::test
