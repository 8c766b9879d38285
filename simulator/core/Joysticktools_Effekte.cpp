/*
 * Plays the force-feedback effects of joystick 0. LadeKraftEffekte takes the haptic device, reads
 * the effect file and maps each effect name to the handle the device returns for it. The start,
 * stop, pause and resume routines then switch named effects through that map.
 * AktualisiereKraftEffekte runs once per frame and turns the flight state (speed, stall,
 * undercarriage, airbrakes, ground roll, tow wake, touchdown, crash, structural failure) into
 * powers, periods and forces. Every operation on one effect passes aktiv() and the name lookup, so
 * with no device, a flag off or the effect missing it does nothing.
 */
#include "Joysticktools_Effekte.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "AC.h"
#include "EffectFile.h"
#include "Haptic.h"
#include "Joysticktools.h"
#include "NumberFormat.h"
#include "AtomicWrite.h"
#include "Paths.h"
#include "fliegen_Start.h"
#include "SimulatorServices.h"
#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace {

// Owned device of joystick 0; it is null until LadeKraftEffekte is given one, and null again after
// GebeKraftEffekteFrei.
std::unique_ptr<kx::input::Haptic> g_geraet;
std::map<std::string, int> g_effekte;  // name -> the device's handle
// LadeKraftEffekte also adds effects the device refused, so their later use is not logged a second
// time.
std::set<std::string> g_gemeldet;      // missing effects already logged

// Every power, period and force below is rounded to a whole number through this.
int32_t runde(double v) { return static_cast<int32_t>(kx::files::pascalRound(v)); }

// The guard each effect operation checks: effects switched on, joystick 0 present with force
// feedback, and a device loaded.
bool aktiv() {
  return KraftEffekteAktiv == 1 && JoystickVorhanden == 1 && KraftrueckkopplungMoeglich == 1 && g_geraet;
}

// The handle of the effect; -1 (logged once) when it is missing.
int effekt(const char* name) {
  const auto it = g_effekte.find(name);
  if (it != g_effekte.end()) return it->second;
  // insert(...).second is true only the first time a name arrives, which limits the warning to one
  // per name.
  if (g_gemeldet.insert(name).second) {
    kx::sim::warn(std::string("force-feedback effect \"") + name + "\" is missing: it stays off");
  }
  return -1;
}

// The operations on one effect, each guarded like every routine of the unit.
void starte(const char* name) {
  if (!aktiv()) return;
  if (const int h = effekt(name); h >= 0) g_geraet->start(h);
}
void stoppe(const char* name) {
  if (!aktiv()) return;
  if (const int h = effekt(name); h >= 0) g_geraet->stop(h);
}
// Powers and forces go through the device library's clamps and periods are floored at 0, so the
// values derived in AktualisiereKraftEffekte need no range checks of their own.
void staerke(const char* name, int32_t p) {
  if (!aktiv()) return;
  if (const int h = effekt(name); h >= 0) g_geraet->setPower(h, kx::input::clampPower(p));
}
void periode(const char* name, int32_t ms) {
  if (!aktiv()) return;
  if (const int h = effekt(name); h >= 0) g_geraet->setPeriod(h, std::max(0, ms));
}
void kraft(const char* name, int32_t x, int32_t y) {
  if (!aktiv()) return;
  if (const int h = effekt(name); h >= 0) g_geraet->setForce(h, kx::input::clampForce(x), kx::input::clampForce(y));
}

// Reads the entry at 7 * kPolarMaxFahrt plus the flap setting, after clamping the setting to
// 1..kMaxKlappen.
float vmax(int32_t klappe) {
  return Polarkennwerte[7 * kPolarMaxFahrt + std::clamp(klappe, 1, kMaxKlappen)];
}

// v / vmax of flap setting 1; 0 when the aircraft gives no maximum speed.
float anteilVmax1(float v) {
  const float v1 = vmax(1);
  return v1 > 0 ? v / v1 : 0.0f;
}

}  // namespace

int LadeKraftEffekte(std::unique_ptr<kx::input::Haptic> geraet, const std::string& datei) {
  // Any previous device, handles and logged names go first, so loading twice leaves no handle of
  // the old device in the map.
  GebeKraftEffekteFrei();
  g_geraet = std::move(geraet);
  if (!g_geraet) {
    kx::sim::warn("the joystick has no force feedback: the effects stay off");
    return 0;
  }
  // Auto-centre goes off before the file is read, so it stays off even when the file cannot be
  // read.
  g_geraet->setAutoCentre(false);
  std::string text;
  if (!kx::files::readFile(kx::files::resolve(datei), text)) {
    kx::sim::warn(kx::files::resolve(datei).string() + " cannot be read: the force-feedback effects stay off");
    return 0;
  }
  const kx::input::EffectFile file = kx::input::parseEffectFile(text);
  // Parser faults are logged without stopping the load: every effect the parser did return is
  // still created.
  for (const std::string& f : file.faults) kx::sim::warn(kx::files::resolve(datei).string() + ": " + f);
  for (const kx::input::EffectDefinition& e : file.effects) {
    const int h = g_geraet->create(e);
    // A negative handle means the device refused the effect.
    if (h >= 0) {
      g_effekte[e.name] = h;
    } else {
      kx::sim::warn(kx::files::resolve(datei).string() + ": the joystick cannot play the effect \"" + e.name + "\"");
      g_gemeldet.insert(e.name);
    }
  }
  // Counts distinct names created: a second effect of the same name overwrites the map entry.
  return static_cast<int>(g_effekte.size());
}

// Most forces are zeroed before their start. Rollen and Landung are not started here;
// AktualisiereKraftEffekte starts them when they are needed.
void StarteKraftEffekte() {
  kraft("bremsklappen", 0, 0);
  starte("bremsklappen");
  starte("Feder");
  kraft("vibrate1", 0, 0);
  starte("vibrate1");
  // fahrwerk and schlepperwake run only with a retractable undercarriage or on aerotow, matching
  // the conditions in StoppeKraftEffekte.
  if (Einziehfahrwerk == 1) {
    starte("fahrwerk");
    kraft("fahrwerk", 0, 0);
  }
  if (FSchlepp == 1) {
    kraft("schlepperwake", 0, 0);
    starte("schlepperwake");
  }
}

void StoppeKraftEffekte() {
  stoppe("Feder");
  stoppe("vibrate1");
  if (Einziehfahrwerk == 1) stoppe("fahrwerk");
  stoppe("bremsklappen");
  if (FSchlepp == 1) stoppe("schlepperwake");
}

// Feder and Rollen are not stopped here. fahrwerk and schlepperwake are stopped whatever the
// undercarriage or launch type.
void PausiereKraftEffekte() {
  stoppe("vibrate1");
  stoppe("fahrwerk");
  stoppe("bremsklappen");
  stoppe("schlepperwake");
  // Auto-centre comes on only under the same guard as the effects.
  if (aktiv()) g_geraet->setAutoCentre(true);
}

// Unlike StarteKraftEffekte, this restarts fahrwerk and schlepperwake whatever the undercarriage
// and launch type.
void SetzeKraftEffekteFort() {
  kraft("vibrate1", 0, 0);
  starte("vibrate1");
  starte("fahrwerk");
  kraft("fahrwerk", 0, 0);
  kraft("bremsklappen", 0, 0);
  starte("bremsklappen");
  kraft("schlepperwake", 0, 0);
  starte("schlepperwake");
  if (aktiv()) g_geraet->setAutoCentre(false);
}

// Example: s = 40 gives force 2000 on both axes before the device clamp.
void Vibriere(int32_t s) { kraft("vibrate1", runde(50.0 * s), runde(50.0 * s)); }

// Skips the KraftEffekteAktiv check of aktiv(), so it works while the effects are switched off.
void SchalteAutozentrierung(bool an) {
  if (g_geraet && JoystickVorhanden == 1 && KraftrueckkopplungMoeglich == 1) g_geraet->setAutoCentre(an);
}

void AktualisiereKraftEffekte() {
  // Only KraftEffekteAktiv is checked here; each effect call below checks the rest.
  if (KraftEffekteAktiv != 1) return;
  const float v = Fahrt;

  // 1. Spring: stiffer with speed, 5 .. 100 % of the range above 5 m/s.
  int32_t s = v <= 5 ? 0 : runde(std::min(100.0f, std::max(5.0f, anteilVmax1(v) * 100)));
  // A stall drops the spring to its base power of 4000, whatever Federstaerke is.
  if (Ueberzogen == 1) s = 0;
  // Example: vmax(1) = 50 and v = 25 give s = 50; with Federstaerke 1 the power is 50 * 50 + 4000
  // = 6500.
  staerke("Feder", runde(s * 50.0 * Federstaerke + 4000));

  // 2. Undercarriage.
  if (Einziehfahrwerk == 1) {
    if (FahrwerkAusgefahren == 1) {
      // The force grows with speed: v = 20 m/s gives 600 on the Y axis.
      kraft("fahrwerk", 0, 30 * runde(v));
    } else if (FahrwerkWarAusgefahren == 1) {
      kraft("fahrwerk", 0, 0);
    }
  }

  // 3. Airbrakes.
  const int32_t a = Bremsklappen > 0.002f ? runde(v) : 0;
  // The airbrakes count as out above 0.002: v = 30 gives 900 on both axes.
  kraft("bremsklappen", 30 * a, 30 * a);

  // 4. Ground roll: faster rumble with speed.
  if (Bodenrumpeln == 1 && std::fabs(v) >= 5) {
    // fabs lets rolling backwards rumble too. Example: v = 10 gives a period of 150 ms; from v =
    // 38 on the period stays at 10 ms.
    starte("Rollen");
    periode("Rollen", runde(std::min(200.0f, std::max(10.0f, 200 - 5 * v))));
    // Example: at half of vmax(1) the factor is 60, so the power is 60 * 50 + 5000 = 8000.
    staerke("Rollen", runde(std::min(80.0f, std::max(20.0f, anteilVmax1(v) * 80 + 20)) * 50.0 + 5000));
  } else {
    stoppe("Rollen");
  }

  // 5. The tow plane's wake.
  kraft("schlepperwake", 0, SchleppWirbel == 1 ? 40 * runde(SchleppWirbelStaerke) : 0);

  // 6. Touchdown: the harder of the sink-rate and the speed jolt.
  if (AufsetzStoss == 1) {
    // Example: Steigen = -3 gives 1500 / 60 = 25 for c; at half of vmax(1) d = 60, so j = 60, with
    // force 6000 and power 8000.
    const float c = std::max(20.0f, std::min(6000.0f, 500 * std::fabs(Steigen)) / 60);
    const float d = std::max(20.0f, std::min(100.0f, anteilVmax1(v) * 80 + 20));
    const int32_t j = runde(std::max(c, d));
    kraft("Landung", 0, 100 * j);
    staerke("Landung", runde(50.0 * j + 5000));
    starte("Landung");
    // Clearing AufsetzStoss makes the jolt play once per touchdown.
    AufsetzStoss = 0;
  }

  // 7. Crash.
  if (Bruch == 1) starte("Landung");

  // 8. Vibration: structural failure silences it, overspeed wins over the buffet.
  if (Strukturbruch == 1) {
    Vibriere(0);
  } else if (UeberfahrtVibration == 1) {
    // Example: 4 m/s above the vmax of the current flap setting gives 4 / 8 * 100 = 50.
    Vibriere(runde(std::max(0.0f, (v - vmax(Klappenstellung)) / 8 * 100)));
  } else if (StallVibration == 1 && Schuettelbeginn < 0) {
    // The band of the buffet begins Schuettelbeginn (degrees, negative) below the stall angle;
    // at or above 0 there is no band and no buffet.
    const float beginn = Schuettelbeginn / 57.3f;
    const float amax = CaTabelle[std::clamp(Klappenstellung, 1, kMaxKlappen)].AlphaMax;
    // Example: Schuettelbeginn = -5.73 gives beginn = -0.1; with AlphaMax 0.2 and Anstellwinkel
    // 0.15 the strength is (0.15 - 0.1) / 0.1 * 30 = 15, capped at 40.
    Vibriere(runde(std::min(40.0f, std::max(0.0f, (Anstellwinkel - (beginn + amax)) / -beginn * 30))));
  } else {
    Vibriere(0);
  }

  // 9. The stick goes limp when the structure has failed.
  if (Strukturbruch == 1) stoppe("Feder");
}

void GebeKraftEffekteFrei() {
  // Resetting the device drops every handle, so the map and the logged names are cleared with it.
  g_geraet.reset();
  g_effekte.clear();
  g_gemeldet.clear();
}
