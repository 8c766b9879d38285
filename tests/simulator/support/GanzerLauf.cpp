/*
 * Runs one whole simulator run in this process: the flight model's clock follows the fake clock, a
 * Pilot flies the given frames, and the picture is taken before the window closes.
 */
#include "GanzerLauf.h"

#include <gtest/gtest.h>

#include "FakeServices.h"
#include "Pilot.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen.h"

namespace kxtest {
namespace {

FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

}  // namespace

kx::kit::Buffer FliegeGanzenLauf(const LaufSchritte& schritte, const std::function<kx::kit::Buffer()>& bild) {
  FakeServices fake;
  g_fake = &fake;
  // fakeUhr reaches the fake only through g_fake, so g_fake is set before the hook and cleared
  // only after the hook is removed.
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  Pilot pilot(fake);
  pilot.frames(schritte.vorher);
  pilot.frames(schritte.start, {scan::kSpace});
  pilot.frames(schritte.flug);
  EXPECT_EQ(SimulationLaeuft, 1);
  kx::kit::Buffer gesehen = bild();
  EXPECT_TRUE(pilot.close());
  GebeAnzeigeFrei();
  useFlightModelClock(nullptr);
  g_fake = nullptr;
  return gesehen;
}

}  // namespace kxtest
