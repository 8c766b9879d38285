#pragma once
// Unit fliegen, auxiliary engine: the start and stop sequences on sound slot 9, the engine speed
// following the power setting, fuel, the engine sound's pitch, the thrust the flight model adds,
// and the ground roll of a self launch up to the lift-off.
//
// States (MotorEingeschaltet, MotorLaeuft, MotorAnlassen): off (0, 0, 0); starting (1, 0, 1) while
// the start sound plays once; running (1, 1, 0) with the running sound looping; running down
// (0, 1, 0) once the fuel is used up; stopping (0, 0, 1) while the stop sound plays once. The
// sequences last as long as their sounds: with sound off they end at the next frame.
//
// The engine key (unit Tasten) starts and stops the engine and sets the power with Shift and a
// digit. Nothing here runs for an aircraft without an engine (Motorwert <= 0).
#include <cstdint>

#include "Variablen.h"

inline constexpr int32_t kHilfsmotorSlot = 9;  // the engine's sounds

extern float Gasstellung;                 // %, power setting 10..100
extern uint8_t MotorAnlassen;             // a start or stop sequence plays on slot 9

// Once per frame while the own glider is viewed: sequences, speed, fuel and sound. The speed ramp
// and the fuel use count real frames (1 / Framerate), not the time factor.
void UpdateAuxEngine();
// Once per sub-step from the flight model while the engine runs with fuel above idle: Schub (N),
// and on the ground before lift-off the self-launch roll and the lift-off.
void BerechneMotorschub();

// Start values of the engine's own state.
void SetzeHilfsmotorZurueck();
