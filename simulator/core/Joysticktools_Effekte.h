#pragma once
// Unit Joysticktools, force feedback: seven named effects of the effect file KSXEffects.FFE
// (Daten/Allgemeines) played on joystick 0, and their strengths set every frame from the flight
// state.
//
//   Feder          centring spring, stiffer with speed; off while stalled, gone with the structure
//   Rollen         rumble while rolling on the ground
//   Landung        the jolt of a touchdown, again every frame after a crash
//   vibrate1       shaking near the stall, when overspeeding, none after a structural failure
//   fahrwerk       buffet of the extended undercarriage (retractable undercarriage only)
//   bremsklappen   buffet of the airbrakes
//   schlepperwake  the tow plane's wake
//
// Every routine does nothing unless KraftEffekteAktiv, JoystickVorhanden and
// KraftrueckkopplungMoeglich are 1 and a device is there. An effect the file lacks (or the device
// cannot play) is left out: its operations do nothing, and that is logged once per effect.
#include <cstdint>
#include <memory>
#include <string>

namespace kx::input {
class Haptic;
}

// The seven effect names.
inline constexpr const char* kKraftEffektNamen[7] = {"Feder",    "Rollen",       "Landung",      "vibrate1",
                                                      "fahrwerk", "bremsklappen", "schlepperwake"};

// Takes the device of joystick 0 (null: none) and creates the effects of the file `datei` on it;
// the joystick's auto-centre goes off (the spring centres the stick). A missing or faulty file is
// logged and leaves the effects it does not give out. Returns the number of effects created.
int LadeKraftEffekte(std::unique_ptr<kx::input::Haptic> geraet, const std::string& datei);

void StarteKraftEffekte();
void StoppeKraftEffekte();
// The slide show: the shaking effects stop and the joystick's own auto-centre takes over ...
void PausiereKraftEffekte();
// ... until it ends.
void SetzeKraftEffekteFort();
// Once per frame.
void AktualisiereKraftEffekte();
// "vibrate1" with the strength s (force 50 s on both axes).
void Vibriere(int32_t s);
// The joystick's own centring spring (the key that switches the effects uses it unguarded).
void SchalteAutozentrierung(bool an);

// Releases the device at the end of the run; also the start values for tests.
void GebeKraftEffekteFrei();
