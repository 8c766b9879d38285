#pragma once
// The view and camera keys of the keyboard: their actions (Tasten.cpp lists them at their places
// in the one ordered entry list), the return to the cockpit view and the reload of the
// surroundings that every jump of the eye point needs.
//
// View flags: Cockpitansicht, Orbitansicht, Vorbeiflugansicht, FreieKamera, Fremdansicht and
// Kartenseite are in Variablen.h; Platzansicht, Standkamera, Verfolgeransicht, Zielansicht,
// Platzblick and Zielblick in Steuerung.h. A key that chooses a view clears the others.
#include <cstdint>

#include "Tasten.h"
#include "Variablen.h"  // Punkt3D

extern uint8_t Objektwahl;        // a traffic object has been chosen with F9 or F10; Enter views it
extern uint8_t Fotosucher;        // the turn-point photo viewfinder is shown
extern int32_t GewaehltesObjekt;  // index into the traffic objects chosen by F9 and F10

// Back to the cockpit view with the head neutral (F1, joystick button 2, the free-camera key,
// cameras that fall back to the cockpit).
void SetzeCockpitsicht();
// F1's own return: at 1600 pixels it takes the neutral pitch of the cockpit definition's row 5.
void SetzeCockpitsichtTasteF1();
// Every view flag of the key table to 0 except Objektwahl; FreieKamera too when asked.
void AnsichtenAus(bool freieKameraAuch);
// Reloads the terrain grids, textures and haze around a new eye point; after every jump of the eye.
void LadeUmgebungNeu();
// A jump of the eye: LadeUmgebungNeu, then the visible thermals are listed anew.
void AugeGesprungen();
// What SetzeCockpitsicht runs when it brings the eye back from another aircraft. The start-up puts
// in AugeGesprungen; it is reached through this pointer because the cameras and the pilot controls
// fall back to the cockpit view, and the flight model that pulls them in must not pull in the
// terrain drawing and a build's back-end with them. Nothing while it is empty.
extern void (*Augensprung)();
// The tower camera's eye point at the current airfield: beside the reference point, 150 m off the
// runway on the circuit side and 8 m above the ground.
Punkt3D Turmkamerapunkt();

// Guard slots of the view keys (the key list's numbering).
namespace ansicht {
enum Sperre : int32_t {
  kF1 = 4, kStrgF1 = 5, kF4 = 6, kF5 = 7, kStrgF5 = 8, kF6 = 9, kStrgF6 = 10,
  kStrg7 = 11, kAlt7 = 12, kStrg3 = 13, kAlt3 = 14, kStrg4 = 15, kAlt4 = 16, kStrg2 = 17,
  kAlt2 = 18, kF7 = 19, kF8 = 20, kF9 = 23, kF10 = 24, kAltF11 = 25, kAltF12 = 26, kEnter = 27,
  kStrgS = 67, kStrgI = 71, kUmschaltI = 72,
};

// The entries' actions, in the order of the list.
Druck f1();
Druck strgF1();
Druck f2();
Druck f3();
Druck strgF2();
Druck strgF3();
Druck f4();
Druck f5();
Druck strgF5();
Druck f6();
Druck strgF6();
Druck strg7();
Druck alt7();
Druck strg3();
Druck alt3();
Druck strg4();
Druck alt4();
Druck strg2();
Druck alt2();
Druck f7();
Druck f8();
Druck f9();
Druck f10();
Druck f11();
Druck altF11();
Druck altF12();
Druck f12();
Druck enter();
Druck freieKameraHoch();
Druck freieKameraRunter();
Druck strgS();
Druck strgI();
Druck umschaltI();

// Group condition of the free camera's keypad + and -.
bool freieKamera();
}  // namespace ansicht

// Start values: nothing chosen, no viewfinder.
void SetzeAnsichtZurueck();
