#pragma once
// Decisions of the computer-flown competitors: which thermal to fly to, the nearest thermal in
// reach, the fit of a competitor's quadratic polar and its speed to fly; the own glider's heading
// at an air start near the start line.
#include <cstdint>

// The thermal a glider of `koennen` (1..10) at (x, y, z) heading `kurs` (rad) should fly to within
// `suchradius` m, flying there at `fahrt` m/s with vertical speed `sinken` m/s (positive = sinking);
// its index, or kKeineThermik. Only thermals more than 1000 m away that live on arrival and are
// reached 200 m above their ground count; the cheapest by strength, age, distance and turn wins.
int32_t WaehleThermik(int32_t koennen, float x, float y, float z, float kurs, float suchradius,
                      float fahrt, float sinken);

// The nearest thermal whose column holds height z, within `radius` m in x and y; kKeineThermik
// when none.
int32_t NaechsteThermikImUmkreis(float x, float y, float z, float radius);

// Fits w = a v^2 + b v + c through the three polar points of object k into its
// Polarkoeffizienten, and Gleitzahl = V2 / W2. Points whose speeds are not all different give the
// straight line through the first two distinct points (a = 0); W2 = 0 gives Gleitzahl 0.
void BerechneKonkurrentPolare(int32_t k);

// The speed to fly of competitor k towards its route point p into polar point 3 (speed and sink):
// from its polar, the day's thermal strength, its skill, the wind along the leg, its height and the
// time of day, held within V2 - 3 .. 65 m/s. A polar without curvature flies at polar point 2.
void BerechneKonkurrentSollfahrt(int32_t k, int32_t p);

// Air start near the start line: Kurswinkel (and Aufwaermkurs) towards the thermal a skilled pilot
// would choose from a point 2000 m behind the start line, or a random heading when there is none.
void SetzeLuftstart();

// Start-up, after the traffic file, the thermals, the airfields, the task and the models: in task
// types 2..4 creates competitor k of the settings in Verkehrsobjekte[AnzahlVerkehrsobjekte + k],
// started near a thermal behind the start point and routed over start, turn points and finish to
// the landing at Zielflugplatz. A competitor whose definition has no usable polar stays an empty,
// inactive record (with a console line). InitVerkehrsobjekte then counts them in.
void ErzeugeKonkurrenten();
// Appends the 12 points of the landing to the route of record R (a competitor): a circuit 400 m
// abeam Bahnpunkt1 of Zielflugplatz, the landing at its Bezugspunkt, the roll-out staggered 15 m
// per competitor, turning off the runway and parking.
void BaueLanderunde(int32_t R);

// One motion sub-step of object k heading for route point p (Modus 6, 66 or 666): final-glide
// decision, thermal search and circling, speed to fly, turn and move, and the race bookings (start,
// turn points, landing out). An object below 100 m above the ground is lifted back (traffic, and
// competitors before their start) or lands out (a competitor under way).
void FliegeKonkurrent(int32_t k, int32_t p);

// The radius (m) a competitor of skill `koennen`, record k, circles a thermal of radius
// `thermikradius` (m) and kind `art` at speed v (m/s).
float KonkurrentKreisradius(float thermikradius, char art, float v, int32_t koennen, int32_t k);
// The competitors' turn: the bank follows the heading error to `ziel` (rad) at 30 degrees a second
// up to maxQuerneigung, below 0.01 rad it halves and the heading holds; returns the new heading
// after one step at speed v (m/s) on the radius v^2 / (tan(bank) 9.81 / 0.7). Standing still the
// heading holds.
float KonkurrentKurve(float& querneigung, float kurs, float ziel, float v, float maxQuerneigung);
