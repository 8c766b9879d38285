#pragma once
// Unit Steuerung: the pilot's controls.
//
// The control values are commands, not surface deflections: the ailerons command a bank change
// per simulation sub-step (`Rollrate`), the elevator an angle-of-attack offset over the trim
// (`Hoehenruder`), the rudder a sideslip angle (`Seitenruder`). `BerechneFluglage` adds them to
// the attitude every sub-step. Signs: negative `Rollrate` rolls left, positive `Hoehenruder` is
// pulled (nose up), positive `Seitenruder` is left rudder. Angles in rad unless noted.
//
// Once per frame the frame step calls VerarbeiteJoystick, then the keyboard handler calls
// computeControlRates and the keyboard steps; the three return routines run once per sub-step.
#include <cstdint>

#include "fliegen.h"  // Ca (lift coefficient) and Trudelphase (spin entry) of the flight model

// ---- Control values -----------------------------------------------------------------------------

extern float Rollrate;              // rad per sub-step, within +-RollrateMax
extern float Hoehenruder;           // rad, about -(Trimmung/2 + 12 deg) .. HoehenruderMax
extern float Trimmung;              // rad, trimmed angle of attack, TrimmungMin .. TrimmungMax
extern float Seitenruder;           // rad of sideslip, within +-SeitenruderMax
extern float Wendemoment;           // rad of sideslip from the ailerons (adverse yaw)
extern float Seitenruderrollen;     // rad per sub-step, bank change from the rudder
extern float Spiralneigung;         // rad per sub-step, bank change from spiral stability
extern float Pedalgeschwindigkeit;  // -1 .. 1, pedal follower speed in Seitenruderschritt per frame
extern uint8_t BremsklappenVoll;    // Bremsklappen is at BremsklappenMax
extern float Knueppelrest;          // 0 .. 1: 1 minus the stick's pitch deflection; 1 when neutral
extern float KnueppelQuer;          // degrees, sideways deflection of the drawn stick (right +)
extern float KnueppelLaengs;        // degrees, fore-and-aft deflection of the drawn stick (aft -)

// ---- Control rates of the current frame (computeControlRates) -----------------------------------

extern float Fahrtfaktor;           // airspeed over the flap setting's stall speed, 0.4 .. 2
extern float Bildzeit;              // s, 1 / Framerate
extern float Steuerzeit;            // s, Bildzeit * Fahrtfaktor
extern float RollrateMax;           // limit of Rollrate
extern float Rollbeschleunigung;    // Rollrate change per frame while a roll key is held
extern float HoehenruderMax;        // largest nose-up Hoehenruder
extern float Hoehenruderschritt;    // Hoehenruder change per frame while a pitch key is held
extern float SeitenruderMax;        // largest rudder sideslip
extern float Seitenruderschritt;    // rudder step per frame

// ---- Input flags (0/1): the value was driven this frame, its return routine leaves it alone -----

extern uint8_t QuerruderAktiv, HoehenruderAktiv, SeitenruderAktiv, WendemomentAktiv,
    SeitenruderrollenAktiv;
// 1 switches adverse yaw and rudder roll off.
extern uint8_t Autokoordination;

// ---- Joystick inputs, written by LiesJoystick every frame ---------------------------------------

extern int32_t JoystickX;           // -1000 .. 1000, stick left negative
extern int32_t JoystickY;           // -1000 .. 1000, stick forward negative
extern int32_t JoystickGas;         // throttle axis, -1000 .. 1000
extern int32_t JoystickRuder;       // rudder axis, -1000 .. 1000
extern int32_t JoystickHat;         // hundredths of a degree, 0 forward, 9000 right; -1 none
extern int32_t JoystickKnopf1, JoystickKnopf2;  // 0/1

// ---- Joystick calibration -----------------------------------------------------------------------

// Axis centres in the scaled range (JoystickMittelwerte).
extern int32_t JoystickMitteX, JoystickMitteY, JoystickMitteZ, JoystickMitteRuder;
extern int32_t TotzoneX, TotzoneY, TotzoneGas;              // dead zones: 70, 70, 100
extern int32_t AchsbereichX, AchsbereichY, AchsbereichRuder;  // full scale: 1000

// ---- View state of the view keys and the cameras ------------------------------------------------

extern float KopfwinkelGier;        // head-look yaw, rad, positive left (Kopfwinkel is the pitch)
// View flags of the view keys (0/1): airfield, fixed, chase and target cameras, and the cockpit
// view turned toward the airfield or a task point.
extern uint8_t Platzansicht, Standkamera, Verfolgeransicht, Zielansicht, Platzblick, Zielblick;

// ---- Routines -----------------------------------------------------------------------------------

// Control rates of this frame; the keyboard handler calls it first every frame.
void computeControlRates();

// Joystick dispatch, once per frame before the keyboard handler; nothing unless JoystickAktiv.
void VerarbeiteJoystick();
void SteuereMitKnueppel();
void SteuereSeitenruderpedal();
void SteuereBremsklappenhebel();
// View panning with button 1, cockpit view with button 2 (x, y: the stick as read).
void VerarbeiteJoystickKnoepfe(int32_t x, int32_t y, int32_t Knopf1, int32_t Knopf2);
void SchwenkeBlickMitHat();

// Keyboard steps, one call per frame while the key is held.
void RolleLinks();
void RolleRechts();
void ZieheKnueppel();
void DrueckeKnueppel();
void TreteSeitenruderLinks();
void TreteSeitenruderRechts();

// Return to neutral, once per sub-step from BerechneFluglage, in this order.
void StelleSeitenruderZurueck();
void StelleQuerruderZurueck();
void StelleHoehenruderZurueck();

// Start values: Knueppelrest 1, dead zones and full scales, Autokoordination 1, all else 0.
void SetzeSteuerungZurueck();
