#pragma once
// Unit fliegen, camera part: places the eye point and the view angles at the end of every
// sub-step for the view the view keys chose (the cockpit view with its moving head, the outside
// cameras), and moves the glider (developer keys) or the free camera on request.
//
// Frames: x east, y south, z down (m). KameraAzimut is clockwise from east (rad); Blickkurs and
// bearings are compass degrees (north 0, east 90). Head yaw is positive to the left, head pitch
// positive up (rad). The body frame is x forward, y right, z down.
#include <cstdint>

#include "Variablen.h"

// Head and camera step of the view keys, the hat and button 1, rad.
inline constexpr float Blickschritt = 5.0f / 57.3f;

extern float SmartviewNick, SmartviewGier;  // rad, the head angles that keep the horizon in view
extern uint8_t Smartview;                   // the head follows the horizon (option key)
extern float Sichtnick, Sichtgier;          // rad, cockpit view against the glider's attitude
extern Punkt3D Augenversatz;                // eye point of the cockpit view, m, body frame
extern float Cockpitversatz;                // m, the shake's lift of the cockpit view (z down)
extern float KopfdrehungGier;               // rad, head yaw the view uses (Kopfdrehung: its pitch)
extern float KameraRollwinkel;              // rad, roll of the outside camera
extern float Vorbeiflugdistanz;             // m, 50..250: the fly-by camera jumps beyond it
extern int32_t Blickziel;    // task point looked at: 0 start, 1 Kartenpunkt, 2 turn point 1, 3 turn point 2
extern int32_t FremdobjektNr;               // traffic object viewed with Fremdansicht

// The bearing b(P, Q): compass degrees 0..360 of the vector from P to Q, from atan(dx / dy) with
// `gradProRad` degrees per radian (dy = 0 counts as 0.1).
float KameraPeilung(float px, float py, float qx, float qy, float gradProRad = 57.2958f);
// Blickkurs folded into 0..360; a value that is not finite gives 0.
float FalteBlickkurs(float grad);

// The camera of the current view: the end of BewegeFlugzeugUndKamera, every sub-step.
void BewegeKamera();
// The cockpit view (Cockpitansicht = 1).
void KameraCockpit();
void CockpitblickPlatz();
void CockpitblickZiel();
void SmartviewHorizont();
// The outside cameras, in the order they run.
void KameraStandpunkt();
void KameraPlatz();
void KameraOrbit();
void KameraVerfolger();
void KameraVorbeiflug();
void KameraZiel();
// The orbit and fly-by cameras on the viewed traffic object (Verkehrsobjekte[FremdobjektNr]); also
// run by the object pass for the viewed object. Nothing when FremdobjektNr names no object.
void KameraOrbitObjekt();
void KameraVorbeiflugObjekt();

// Developer keys that move the glider (only while Mogelfaktor is not 0); once per sub-step.
void VerschiebePosition();
// The free camera moved with the mouse buttons; once per frame while FreieKamera = 1.
void BewegeFreieKamera();

// Start values of this unit's state.
void SetzeKameraZurueck();
