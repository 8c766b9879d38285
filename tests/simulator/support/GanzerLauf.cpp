#include "GanzerLauf.h"

#include <gtest/gtest.h>

#include <set>

#include "FakeServices.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen.h"

namespace kxtest {
namespace {

constexpr int64_t kBildUs = 40'000;  // 25 frames a second on the fake clock
FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

}  // namespace

kx::kit::Buffer FliegeGanzenLauf(const LaufSchritte& schritte, const std::function<kx::kit::Buffer()>& bild) {
  FakeServices fake;
  g_fake = &fake;
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  FormCreate();
  auto frame = [&](std::set<int> tasten = {}) {
    fake.keys.down = std::move(tasten);
    fake.clock.now += kBildUs;
    EXPECT_FALSE(AppIdle());
  };
  for (int k = 0; k < schritte.vorher; ++k) frame();
  for (int k = 0; k < schritte.start; ++k) frame({scan::kSpace});
  for (int k = 0; k < schritte.flug; ++k) frame();
  EXPECT_EQ(SimulationLaeuft, 1);
  kx::kit::Buffer gesehen = bild();
  fake.keys.close = true;
  frame();
  fake.keys.close = false;
  bool ende = false;
  for (int k = 0; k < 10 && !ende; ++k) ende = AppIdle();
  EXPECT_TRUE(ende);
  GebeAnzeigeFrei();
  useFlightModelClock(nullptr);
  g_fake = nullptr;
  return gesehen;
}

}  // namespace kxtest
