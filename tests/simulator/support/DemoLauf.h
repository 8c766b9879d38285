#pragma once
// The demo installation flown through the whole simulator in the test process, as a pilot flies it:
// its settings on small, near scenery (cheaper frames, the same flight), and a run on fake services
// whose clock the flight model follows too, at an exact frame rate however loaded the machine is.
#include <string>

#include "ClockedAudio.h"
#include "DemoSettings.h"
#include "FakeServices.h"
#include "Pilot.h"
#include "SettingsFixture.h"

namespace kxtest {

// The demo installation in `inst` with the settings `s` on small, near scenery and without a frame
// cap (the fake clock sets the pace); false with `fehler` when it could not be written.
bool ErzeugeDemo(const TempInstallation& inst, SetupType s, std::string& fehler);

// One run from the start-up (FormCreate) to the closed window; the pilot flies it at
// `bilderProSekunde` frames a second, and its sounds last their length on the fake clock.
class DemoLauf {
 public:
  explicit DemoLauf(int bilderProSekunde = 25);
  ~DemoLauf();
  DemoLauf(const DemoLauf&) = delete;
  DemoLauf& operator=(const DemoLauf&) = delete;

  Pilot& pilot() { return pilot_; }
  FakeServices& fake() { return fake_; }
  ClockedAudio& audio() { return audio_; }
  // Whole frames in `sekunden`.
  int bilder(double sekunden) const;
  // The start-up's first two seconds, then frames until the start-up has levelled the wings (at
  // most 10 s); whether they are level.
  bool warteAufWaagerechteFluegel();
  // Closes the window; whether the run ended.
  bool schliesse();

 private:
  FakeServices fake_;
  ClockedAudio audio_{fake_.clock};
  int bilderProSekunde_;
  Pilot pilot_;
  bool geschlossen_ = false;
};

}  // namespace kxtest
