#pragma once
// Start scenarios: turns the settings' Startszenario (0..11) into the glider's state at the start
// of the flight, during start-up after the airfields are read.
//
//   0          nothing is placed
//   1, 3, 5    ground start at the home airfield with a goal, out-and-return or triangle task
//   2, 4, 6    the same tasks, air start 2000 m before the start point
//   7          orientation flight, air start somewhere in the landscape
//   8          free flight, air start at the settings' start point
//   9          free flight, ground start at the home airfield
//   10, 11     free flight on the downwind leg or on final approach of the home airfield
//
// Positions in the landscape frame (x east, y south, z down, m); Kurswinkel = compass heading
// (rad) - 1.5706806.
#include <cstdint>

// Air starts begin at least this high above the terrain under the glider (m).
inline constexpr float kAirStartMinHeight = 50.0f;

void InitStartScenario();
// Lift-off speed at the present flap setting and angle of attack, and the tow plane's climb
// speed; after a key changed the aircraft set-up.
void BerechneMindestgeschwindigkeit();
