/*
 * Detects up to two game controllers (a stick and pedals), records their axes, hat and force
 * feedback in global 0/1 flags, writes a capability report, and reads positions scaled to
 * -1000..1000. The devices come from a set injected with useJoysticks, or else from an SDL set
 * made on first use. PruefeJoystick must run first, because JoystickMittelwerte and LiesJoystick
 * rely on its flags and device numbers. setUpInputDevice runs that sequence and stores the
 * centres. releaseJoysticks frees the force effects before dropping the SDL devices.
 */
#include "Joysticktools.h"

#include <cmath>
#include <iostream>
#include <memory>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "Joystick.h"
#include "Joysticktools_Effekte.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Steuerung.h"
#include "Variablen.h"

// Each flag is 0 or 1. Ruder1 means a rudder on the stick's R axis, and Ruder2 and Ruder3 a rudder
// on the pedals' Z or R axis.
uint8_t JoystickVorhanden, ZAchseVorhanden, KraftrueckkopplungMoeglich, CoolieHatVorhanden,
    Ruder1Vorhanden, Ruder2Vorhanden, Ruder3Vorhanden, RuderVorhanden;

namespace {

using kx::input::DeviceCaps;
using kx::input::DevicePosition;
using kx::input::Joysticks;

// A non-owning injected set, which takes precedence over the owned SDL set.
Joysticks* g_devices = nullptr;
// Owned; created lazily by devices() and dropped by releaseJoysticks.
std::unique_ptr<Joysticks> g_sdl;
// Device numbers of joystick 0 (the stick) and joystick 1 (the pedals); -1 none.
int g_joystick0 = -1;
int g_joystick1 = -1;

// While an injected set is present, g_sdl is neither made nor used; useJoysticks(nullptr) falls
// back to the SDL path.
Joysticks& devices() {
  if (g_devices) return *g_devices;
  if (!g_sdl) g_sdl = kx::input::makeSdlJoysticks();
  return *g_sdl;
}

// A negative device number (none) gives false without touching the devices.
bool caps(int device, DeviceCaps& c) { return device >= 0 && devices().capabilities(device, c); }

// Raw 0 .. 65535 to -1000 .. 1000, halves to even.
int32_t scaled(double raw) {
  // Raw 0 gives (0 - 32768) / 32.768 = -1000, raw 32768 gives 0, and raw 65535 gives 999.97, which
  // rounds to 1000.
  return static_cast<int32_t>(kx::files::pascalRound((raw - 32768.0) / 32.768));
}

// The centre of an axis range in the scaled units. (max + min) / 2 so that a range that does not
// start at 0 is centred too.
int32_t centre(const kx::input::AxisRange& r) {
  // For min 0 and max 65535 the midpoint is 32767.5, which scales to -0.015 and rounds to 0.
  return scaled((static_cast<double>(r.max) + static_cast<double>(r.min)) / 2.0);
}

const char* boolText(uint8_t v) { return v ? "TRUE" : "FALSE"; }

// A failure only logs to stderr with both errors joined by "; ", and detection goes on. The second
// folder is tried only when it is set.
void writeReport() {
  const std::string text = joystickReport();
  std::string error;
  // The program's folder first (where the report always was), else the shared data folder.
  const std::filesystem::path first = kx::files::exeFolder() / "JOYSTICK.TXT";
  if (kx::files::writeFileAtomic(first, text, &error)) return;
  std::string second = Datenpfade.Allgemeinordner;
  if (!second.empty()) {
    std::string error2;
    if (kx::files::writeFileAtomic(kx::files::resolve(second + "JOYSTICK.TXT"), text, &error2)) {
      return;
    }
    error += "; " + error2;
  }
  std::cerr << "Kestrix: JOYSTICK.TXT not written: " << error << "\n";
}

}  // namespace

// Does not release an SDL set already made; it is simply no longer consulted.
void useJoysticks(Joysticks* d) { g_devices = d; }

void releaseJoysticks() {
  // Only JoystickVorhanden is cleared here; the other flags keep their values until
  // SetzeJoysticktoolsZurueck.
  GebeKraftEffekteFrei();  // the force feedback before the joystick it belongs to
  g_sdl.reset();
  g_joystick0 = g_joystick1 = -1;
  JoystickVorhanden = 0;
}

// Touches no device and no force effect.
void SetzeJoysticktoolsZurueck() {
  JoystickVorhanden = ZAchseVorhanden = KraftrueckkopplungMoeglich = CoolieHatVorhanden = 0;
  Ruder1Vorhanden = Ruder2Vorhanden = Ruder3Vorhanden = RuderVorhanden = 0;
  g_joystick0 = g_joystick1 = -1;
}

void PruefeJoystick() {
  SetzeJoysticktoolsZurueck();
  const int n = devices().count();
  if (n > 0) {
    // JoystickKennung counts from 1, and out of range it means device 0. With n = 3 and Kennung 2
    // the stick is 1 and the pedals 0; with Kennung 1 the stick is 0 and the pedals 1, or none
    // when n = 1.
    g_joystick0 = (JoystickKennung >= 1 && JoystickKennung <= n) ? JoystickKennung - 1 : 0;
    g_joystick1 = g_joystick0 == 0 ? (n > 1 ? 1 : -1) : 0;
  }

  DeviceCaps c0, c1;
  if (caps(g_joystick0, c0)) {
    JoystickVorhanden = 1;
    // Set for any stick found, then cleared below when Eingabegeraet is 0.
    KraftrueckkopplungMoeglich = 1;
    ZAchseVorhanden = (c0.caps & kx::input::kCapsZ) ? 1 : 0;
    Ruder1Vorhanden = (c0.caps & kx::input::kCapsR) ? 1 : 0;
    CoolieHatVorhanden = (c0.caps & kx::input::kCapsPov) ? 1 : 0;
  } else {
    // A device without readable capabilities is dropped, so later reads skip it.
    g_joystick0 = -1;
  }
  if (caps(g_joystick1, c1)) {
    Ruder2Vorhanden = (c1.caps & kx::input::kCapsZ) ? 1 : 0;
    Ruder3Vorhanden = (c1.caps & kx::input::kCapsR) ? 1 : 0;
  } else {
    g_joystick1 = -1;
  }
  RuderVorhanden = (Ruder1Vorhanden || Ruder2Vorhanden || Ruder3Vorhanden) ? 1 : 0;

  // Written before the Eingabegeraet adjustment, so the report's FFB line shows what was detected.
  writeReport();

  if (Eingabegeraet == 0) KraftrueckkopplungMoeglich = 0;
  // Force effects are loaded only for input devices 3 and 4, and only with a stick present.
  if ((Eingabegeraet == 3 || Eingabegeraet == 4) && JoystickVorhanden == 1) {
    LadeKraftEffekte(devices().openHaptic(g_joystick0), Datenpfade.Allgemeinordner + "KSXEffects.FFE");
  }
}

// Lists the seven flags, then one line per device with its name converted to code page 1252 and
// cut at the first NUL and at 32 bytes. Devices whose capabilities fail are skipped but keep their
// number; all lines end in CRLF.
std::string joystickReport() {
  std::string t;
  const char* labels[7] = {"Joystick  :", "Z-Achse   :", "FFB       :", "Coolie Hat:",
                           "Ruder 1   :", "Ruder 2   :", "Ruder 3   :"};
  const uint8_t values[7] = {JoystickVorhanden, ZAchseVorhanden,  KraftrueckkopplungMoeglich,
                             CoolieHatVorhanden, Ruder1Vorhanden, Ruder2Vorhanden,
                             Ruder3Vorhanden};
  for (int i = 0; i < 7; ++i) t += std::string(labels[i]) + boolText(values[i]) + "\r\n";
  const int n = devices().count();
  for (int d = 0; d < n && d < kx::input::kMaxDevices; ++d) {
    DeviceCaps c;
    if (!devices().capabilities(d, c)) continue;
    std::string name = kx::files::utf8ToCp1252(c.name);
    const size_t nul = name.find('\0');
    if (nul != std::string::npos) name.resize(nul);
    if (name.size() > 32) name.resize(32);
    t += "Ger\xE4t " + std::to_string(d) + ":" + name + " " + std::to_string(c.axes) + " " +
         std::to_string(c.caps) + "\r\n";
  }
  return t;
}

// Missing parts stay 0. The rudder centre is set only for input devices 2 and 4, and the pedals' R
// centre overrides their Z centre because it is assigned last.
void JoystickMittelwerte(int32_t& MitteX, int32_t& MitteY, int32_t& MitteGas,
                         int32_t& MitteRuder) {
  MitteX = MitteY = MitteGas = MitteRuder = 0;
  DeviceCaps c0, c1;
  const bool has0 = JoystickVorhanden && caps(g_joystick0, c0);
  const bool has1 = caps(g_joystick1, c1);
  if (has0) {
    MitteX = centre(c0.x);
    MitteY = centre(c0.y);
    if (ZAchseVorhanden) MitteGas = centre(c0.z);
  }
  if (Eingabegeraet != 2 && Eingabegeraet != 4) return;
  if (Ruder1Vorhanden && !Ruder2Vorhanden && !Ruder3Vorhanden && has0) MitteRuder = centre(c0.r);
  if (Ruder2Vorhanden && has1) MitteRuder = centre(c1.z);
  if (Ruder3Vorhanden && has1) MitteRuder = centre(c1.r);
}

void LiesJoystick(int32_t& x, int32_t& y, int32_t& Gas, int32_t& Knopf1, int32_t& Knopf2,
                  int32_t& Hat, int32_t& Ruder) {
  x = y = Gas = Knopf1 = Knopf2 = Ruder = 0;
  // -1 is the hat's "no direction", kept also when pov is above 36000.
  Hat = -1;
  if (!JoystickVorhanden) return;
  DevicePosition p;
  if (!devices().read(g_joystick0, p)) return;
  x = scaled(p.x);
  y = scaled(p.y);
  if (ZAchseVorhanden) Gas = scaled(p.z);
  if (Ruder1Vorhanden && !Ruder2Vorhanden && !Ruder3Vorhanden) Ruder = scaled(p.r);
  if (CoolieHatVorhanden && p.pov <= 36000) Hat = static_cast<int32_t>(p.pov);
  Knopf1 = (p.buttons & 1u) ? 1 : 0;
  Knopf2 = (p.buttons & 2u) ? 1 : 0;
  if (Ruder2Vorhanden || Ruder3Vorhanden) {
    DevicePosition p1;
    // When the pedals cannot be read only the rudder is zeroed; the stick values already set are
    // returned.
    if (!devices().read(g_joystick1, p1)) {
      Ruder = 0;
      return;
    }
    if (Ruder2Vorhanden) Ruder = scaled(p1.z);
    if (Ruder3Vorhanden) Ruder = scaled(p1.r);
  }
  // The rudder is read for every device type but kept only for input devices 2 and 4.
  if (Eingabegeraet != 2 && Eingabegeraet != 4) Ruder = 0;
}

std::string setUpInputDevice() {
  Autokoordination = 1;
  // Autokoordination stays 1 when no input device is chosen or no stick is found; with a stick it
  // is 0 only for input devices 2 and 4, which steer the rudder themselves.
  if (Eingabegeraet <= 0) return "";
  PruefeJoystick();
  if (!JoystickVorhanden) return kKeinJoystickMeldung;
  JoystickAktiv = 1;
  JoystickMittelwerte(JoystickMitteX, JoystickMitteY, JoystickMitteZ, JoystickMitteRuder);
  Autokoordination = (Eingabegeraet == 1 || Eingabegeraet == 3) ? 1 : 0;
  return "";
}
