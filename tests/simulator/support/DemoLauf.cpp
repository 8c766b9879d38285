/*
 * Runs a whole demo on fake services. The constructor installs the fakes, the clocked audio and
 * the flight-model clock, then resets the modules and calls FormCreate. The destructor closes a
 * run the test left open and uninstalls everything. A file-level pointer lets the plain function
 * handed to the flight model read the fake clock.
 */
#include "DemoLauf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DemoInstallation.h"
#include "SoundU.h"
#include "Tasten.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "fliegen.h"

namespace kxtest {
namespace {

// Set only while a DemoLauf lives; fakeUhr dereferences it, so the flight model may read its clock
// only during a run.
FakeServices* g_fake = nullptr;
int64_t fakeUhr() { return g_fake->clock.now; }

}  // namespace

bool ErzeugeDemo(const TempInstallation& inst, SetupType s, std::string& fehler) {
  if (!kx::demo::generateDemoInstallation(inst.root(), fehler)) return false;
  // No frame cap, so only the fake clock sets the pace.
  s.MaxFramerate = 0;
  s.Aufloesung = 1;
  s.SichtweitenFaktor = 1;
  s.SichtweiteObjekte = 1;
  s.Objektdichte = 1;
  s.AutoGenDichte1 = s.AutoGenDichte2 = 0;
  s.Grasbueschel = 0;
  return kx::demo::writeDemoSettings(inst.root(), s, fehler);
}

DemoLauf::DemoLauf(int bilderProSekunde)
    : bilderProSekunde_(bilderProSekunde), pilot_(fake_, 1'000'000 / bilderProSekunde) {
  g_fake = &fake_;
  useAudioOutput(&audio_);
  useFlightModelClock(fakeUhr);
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  SetzeTastenZurueck();
  FormCreate();
}

DemoLauf::~DemoLauf() {
  if (!geschlossen_) {
    // A failed close marks the test as failed but still lets the uninstalling below run.
    EXPECT_TRUE(schliesse());
  }
  useFlightModelClock(nullptr);
  useAudioOutput(nullptr);
  g_fake = nullptr;
}

int DemoLauf::bilder(double sekunden) const {
  // Rounded to the nearest frame: 0.5 s at 25 frames a second is 12.5, which lround turns into 13.
  return static_cast<int>(std::lround(sekunden * bilderProSekunde_));
}

bool DemoLauf::warteAufWaagerechteFluegel() {
  // Level means a bank under 0.1 degree, at 57.3 degrees to the radian.
  const auto waagerecht = [] { return std::fabs(Schraeglage) < 0.1f / 57.3f; };
  pilot_.frames(bilder(2.0));
  pilot_.until(waagerecht, bilder(10));
  return waagerecht();
}

bool DemoLauf::schliesse() {
  geschlossen_ = true;
  return pilot_.close();
}

}  // namespace kxtest
