#pragma once
// Unit fliegen, the launch: the winch launch and the aerotow of a flight that starts on the ground,
// the rope or cable break and the release. The flight model hands each sub-step of a launch to
// Schleppphase (its step 3) and Windenphase (its step 11).
//
// The pilot's tow plane is slot 0 of the airfield Schleppflugplatz; on a winch airfield slot 0 of
// AktuellerFlugplatz is the cable end, which sinks back to the winch after the release. Frames and
// compass convention as in moveobjekte.h (Kurs 0 north, clockwise; z down).
#include <cstdint>

#include "Variablen.h"

extern uint8_t SeilrissGeplant;       // a rope or cable break is planned for this launch
extern float SeilrissHoehe;           // HoeheUeberGrund at which it breaks (m, negative: -2 .. -301)
extern Punkt3D Seilkupplung;          // hook in use, body frame, m
extern int32_t Schleppflugplatz;      // airfield whose tow plane tows the glider
extern float Seilwinkel;              // rad, elevation of the winch cable at the glider
extern float MindestfahrtGespeichert; // m/s, Mindestfahrt saved at the first winch step
extern float Schleppgeschwindigkeit;  // m/s, airspeed of the tow plane; the glider's Fahrt follows it
extern float SchleppNicksoll;         // rad, pitch of the tow plane's climb; the glider is pulled towards it
extern float SchleppNickzittern;      // rad: pitch jitter of the tow plane (airfield tow planes too)
extern float SchleppRollzittern;      // rad: bank jitter of the tow plane
extern float Seildurchhang;           // m: sag of the own tow rope in its middle
extern float SchleppGierzittern;      // rad per frame at 25 a second: heading jitter of the tow plane
extern uint8_t SchleppWirbel;         // the glider is in the tow plane's wake
extern float SchleppWirbelStaerke;    // how strongly: |offset below the wake (m) x Fahrt (m/s)|

// Length of the tow rope, m.
inline constexpr float kSeillaenge = 50.0f;

// At the start key: the launch runs 0.6 s later (Startbild), the winch pulls 0.56 s after that
// (Windenbild); 15 and 14 frames at 25 frames a second.
void LegeStartbilderFest();

// Flight-model step 3: the aerotow, or the rope break at the planned height.
void Schleppphase();
// Flight-model step 11: the winch launch, the cable break at the planned height, or the release
// after a break.
void Windenphase();

// One sub-step of the winch launch: ground roll, cable pull, automatic release.
void BerechneWindenstart();
// One sub-step of the aerotow: flies the tow plane and keeps the glider on the rope behind it.
void BerechneFlugzeugschlepp();

// The sag of the own tow rope (Seildurchhang) from its ends, the glider's drag pulling it taut and
// the ground below its middle; every sub-step while the glider hangs on the rope.
void BerechneSeildurchhang();

// The pilot's release (Backspace) once lifted off on a rope or cable: the stall speed saved at the
// launch's start returns, the cable end sinks back to the winch or the tow plane leaves.
void KlinkeAus();

// The tow plane flies its own way: route point 3 set 200 m ahead of it, 1 rad left of its heading.
void SchleppflugzeugFliegtWeg();

// Start values of the launch state.
void SetzeStartZurueck();
