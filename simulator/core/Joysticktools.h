#pragma once
// Unit Joysticktools: the joystick probe at start-up, its report JOYSTICK.TXT, the axis centres
// and the per-frame reading.
//
// "Joystick 0" is the stick the pilot flies with, "joystick 1" the next device (rudder pedals).
// `JoystickKennung` chooses joystick 0 by its number in the system's list counted from 1; any other
// value takes the first device. Axes are scaled to -1000 .. 1000 with 0 in the middle.
#include <cstdint>
#include <string>

namespace kx::input {
class Joysticks;
}

// ---- Probe flags (0/1, valid after PruefeJoystick) ----------------------------------------------

extern uint8_t JoystickVorhanden;           // joystick 0 exists
extern uint8_t ZAchseVorhanden;             // joystick 0 has a Z axis (throttle)
extern uint8_t KraftrueckkopplungMoeglich;  // joystick 0 exists; cleared with Eingabegeraet 0
extern uint8_t CoolieHatVorhanden;          // joystick 0 has a hat
extern uint8_t Ruder1Vorhanden;             // joystick 0 has an R axis
extern uint8_t Ruder2Vorhanden;             // joystick 1 has a Z axis
extern uint8_t Ruder3Vorhanden;             // joystick 1 has an R axis
extern uint8_t RuderVorhanden;              // any of the three

// The message of the start-up when Eingabegeraet asks for a joystick and none is found.
inline constexpr const char* kKeinJoystickMeldung = "no joystick found, switching to keyboard!!";

// The devices the unit uses: SDL's unless a test put others in their place (nullptr: back to SDL).
// Not owned.
void useJoysticks(kx::input::Joysticks* devices);

// Probes joysticks 0 and 1, sets the probe flags and writes JOYSTICK.TXT.
void PruefeJoystick();
// Axis centres from the ranges joystick 0 and 1 report.
void JoystickMittelwerte(int32_t& MitteX, int32_t& MitteY, int32_t& MitteGas, int32_t& MitteRuder);
// Stick, throttle and rudder axes, two buttons and the hat (hundredths of a degree, -1 none).
// A failed read gives 0 for every value and -1 for the hat.
void LiesJoystick(int32_t& x, int32_t& y, int32_t& Gas, int32_t& Knopf1, int32_t& Knopf2,
                  int32_t& Hat, int32_t& Ruder);

// The input set-up of the start-up: Autokoordination 1; with Eingabegeraet > 0 the probe, then
// JoystickAktiv, the centres and Autokoordination by device. Returns the message to show the user
// ("" for none).
std::string setUpInputDevice();

// The text of JOYSTICK.TXT for the devices present (code page 1252, CR LF).
std::string joystickReport();

// Closes the devices at the end of the run.
void releaseJoysticks();

// Sets the probe flags to 0 and the chosen devices to none.
void SetzeJoysticktoolsZurueck();
