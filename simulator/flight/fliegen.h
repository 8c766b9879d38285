#pragma once
// Unit fliegen: the glider's flight model (one step per simulation sub-step) and its attitude:
// bank, sideslip and angle of attack following the controls, stall, spin, overspeed, turbulence
// and gusts.
//
// The glider is a point mass with three attitude angles. Frame: x east, y south, z down; heights
// above the ground are stored negative. Kurswinkel is radians clockwise from east, Nickwinkel
// positive nose up (it is also the flight-path angle), Schraeglage positive right wing down; all
// three are kept in (-pi, pi].
// Increments per sub-step are rates divided by the frame rate, since a sub-step lasts one frame.
// Values sized per frame at kBezugsFramerate (the launch's delays, the jitters) are scaled to the
// frame rate flown, so that a flight is the same at any frame rate.
//
// Order in a sub-step: BerechneFluglage, BerechneFlugmodell, (position), BerechneLagestoerungen.
#include <cstdint>

#include "Variablen.h"

// ---- Flight model state -------------------------------------------------------------------------

extern float EchteFramerate;          // 1/s, measured over the last sub-step
extern float AktuelleLuftdichte;      // kg/m^3 at the glider
extern float Ca, Cw, Cq;              // lift, drag and side-force coefficients of this sub-step
extern float Auftrieb, Widerstand, Querkraft;  // N
// The load factor the glider flies (g): the path's turn and pitch change of the last step with
// gravity across the path; 1 on the ground.
extern float GeflogenesLastvielfaches;
extern float Schub;                   // N, engine thrust; 0 without a running engine
extern float Gewicht;                 // N, with water ballast and the extra mass
extern float Gesamtmasse;             // kg
extern float Gierinkrement;           // rad, heading change of this sub-step
extern float Nickinkrement;           // rad, pitch change of this sub-step
extern float NickwinkelVorher;        // rad, pitch at the start of the step (cockpit head movement)
extern float NickwinkelNorm;          // rad, pitch folded into -pi/2..pi/2
extern float ThermikNickwinkel;       // rad, offset of the angle of attack's target from the lift field
extern float ThermikRollwinkel;       // rad per sub-step, bank change from the lift field (+ right down)
extern float Mindestfahrt;            // m/s, stall speed of the current flap setting
extern int32_t Startbild;             // frame from which a winch, aerotow or self launch runs
extern int32_t Windenbild;            // frame from which the winch pulls
extern float WindversatzX, WindversatzY;  // m per sub-step, wind drift east and south
extern float Bodenneigung;            // rad, pitch of the terrain under the glider (nose up +)

// ---- Attitude state -----------------------------------------------------------------------------

extern float Ruderschieben;           // rad, sideslip commanded by rudder and adverse yaw
extern float SchiebewinkelTrudeln;    // rad, sideslip from the stall yaw or the spin
extern float Trudelgieren;            // rad per sub-step, heading change from stall yaw or spin
extern float Trudelrollen;            // rad per sub-step, bank change from the developing spin
extern int32_t Trudelphase;           // 0 none, 1 stall yaw started by sideslip, 3 started by bank
extern uint8_t TrudelnEntwickelt;     // the stall yaw is building up
extern int32_t Trudelbeginn;          // frame at which the stall yaw or spin began
extern float TrudelRichtung;          // sideslip or bank at the start of the stall yaw (its sign)
extern float Boeenrollen;             // rad per sub-step, bank change from gusts
extern float Boeenschieben;           // rad, sideslip from gusts
extern float Boeennicken;             // rad, angle-of-attack disturbance from gusts
extern float Boeensumme;              // (Boeennicken + Boeenrollen + Boeenschieben) * 50, wing flex
extern float Turbulenz;               // turbulence level 0..100
extern float WindenNickversatz;       // rad, extra target angle of attack on the winch cable
extern float FahrwerkEingezogenWinkel;  // rad, -3 deg with a retracted retractable undercarriage
extern float FahrwerkEingezogenTiefe;   // m, 0.3 with a retracted retractable undercarriage
extern float Schuettelwert;           // cockpit-shake amplitude
extern float SchuettelKopfversatz;    // rad, offset of both head angles from the shake
extern uint8_t BuffetTonAn;           // the buffet noise is playing on the roll slot
extern uint8_t StallVibration;        // force-feedback flag: buffeting near the stall

// ---- Attitude frozen at ground contact, cockpit movement -----------------------------------------

extern float AufsetzAnstellwinkel;    // rad, attitude frozen at touchdown or impact (ground contact)
extern float AufsetzSchraeglage;      // rad
extern uint8_t CockpitbewegungAn;     // movement and shaking of the cockpit view (view keys)

// ---- Routines: flight model ----------------------------------------------------------------------

// Air density, kg/m^3, at `hoehe` metres above sea level.
float Luftdichte(float hoehe);
// Lift coefficient of flap setting `klappe` at angle of attack `alpha` (rad), from CaTabelle.
float Auftriebsbeiwert(int32_t klappe, float alpha);
// Drag coefficient of flap setting `klappe` at lift coefficient `ca`, from CwTabelle.
float Widerstandsbeiwert(int32_t klappe, float ca);
// One sub-step of airspeed, heading and pitch.
void BerechneFlugmodell();
// Pitch and roll changes from lift differences under nose, tail and wing tips (realistic model).
void BerechneThermikmomente();

// The flight model's own microsecond clock (monotonic). Tests put a fake in its place; nullptr
// restores the real clock.
using FlightModelClock = int64_t (*)();
void useFlightModelClock(FlightModelClock clock);
// At the end of start-up: the previous counter value becomes the current one.
void resetFlightModelClock();

// Vertical air speed (m/s, up positive) of the thermal in use at a point; the lift field of the
// world. Until one is installed the air is still (no thermal moments).
using LiftSource = float (*)(float x, float y, float z);
void useLiftSource(LiftSource source);
// The installed lift field at a point (0 without one).
float AuftriebAmPunkt(float x, float y, float z);

// The frame rate at which the per-frame steps of the flight were sized, frames a second.
inline constexpr float kBezugsFramerate = 25.0f;
// Frames at kBezugsFramerate in one frame at the current frame rate: a change sized per frame at
// that rate, times this, changes by the same amount per second at any frame rate.
float BezugsbilderJeBild();
// Whole frames in `sekunden` at the current frame rate, at least 1.
int32_t BilderIn(float sekunden);

// Angle wrapped into (-pi, pi] (non-finite values as they are).
float wrapAngle(float a);

// Aerotow coupling towards the tow plane at (x, y, z): heading with the rudder centred, pitch in
// the air. The height difference is taken as at most one rope length (50 m).
void applyAerotowCoupling(float towX, float towY, float towZ);

// ---- Routines: attitude --------------------------------------------------------------------------

void BerechneFluglage();
void BerechneLagestoerungen();
void BerechneTurbulenz();
void SetzeUeberzogen();
void PruefeTrudeleinstieg();
void PruefeTrudelausleitung();
void DaempfeTrudelgieren();
void PruefeUeberfahrt();
void Schuetteln(float staerke);
// The in-flight checks of stall, spin, stall warning, buffet, overspeed and load, in this order;
// the flight-state judgement calls it while the glider flies.
void checkStallSpinAndLoad();

// Start values of the unit (the clock and lift source stay as installed); SetzeFliegenZurueck
// includes SetzeFluglageZurueck and SetzeHilfsmotorZurueck.
void SetzeFliegenZurueck();
void SetzeFluglageZurueck();
