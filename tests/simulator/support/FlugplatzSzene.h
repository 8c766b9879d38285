#pragma once
// The picture tests' view of an airfield's life (the kit builds and Kestrix_GL share it).
#include <cstdint>
#include <functional>

#include "Buffer.h"

namespace kx::test {

// Runs `minuten` simulated minutes of the moving objects (25 frames a second) without drawing.
void LasseFlugplatzLeben(int32_t minuten);
// Whether glider `slot` of airfield `platz` stands on the ground (waiting, rolled out or pushed).
bool SeglerAmBoden(int32_t platz, int32_t slot);
// Puts the camera 150 m across the runway from the middle of the airfield's gliders on the ground,
// 30 m up, looking at them (the own glider, its target, 20 m ahead of it).
void SetzeFlugplatzSzene(int32_t platz);
// Puts the camera `abstand` m from the ground point (x, y) along the compass heading `richtung`
// (rad), 6 m above the glider, which flies `hoehe` m up and 20 m nearer, looking back at the point.
void SetzeBlickAufPunkt(float x, float y, float richtung, float abstand, float hoehe = 24);

// The demo's aerotow airfield made current; its tow plane rolls 10 steps of a 20 m/s ground roll
// along its heading, raising dust; the camera 30 m to its side, the glider 2 m up. Returns the airfield.
int32_t SetzeSchlepperStaubSzene();
// The own glider 24 m up with 60 kg of water, dumping it for 200 frames at 25 m/s; the camera 20 m
// behind it.
void SetzeWasserablassSzene();

// The own winch launch at the demo's winch airfield, made current: the glider 100 m up halfway along
// the cable, climbing at 30 degrees towards the winch, the chase camera 25 m behind it (30 degrees
// off its tail) and 5 m above. Returns the airfield, -1 without a winch airfield.
int32_t SetzeWindenstartSzene();
// The own winch launch about to begin at the demo's winch airfield, made current: the glider on the
// ground 20 m ahead of the runway's start (clear of the airfield's queue), waiting for the start and
// facing the winch, seen from its cockpit with the panel. Returns the airfield, -1 without one.
int32_t SetzeWindenbodenSzene();
// Where the cable of that scene shows from the seat: `pixel` maps a point of the view frame (depth,
// right, down; m) to its pixel. Of the rows the cable crosses between 25 m from the hook and 10 m
// from the winch over the grass (8 columns to either side; not behind the panel), those where it
// shows: a pixel within 2 columns of where it projects bluer by 15 or more than the grass beside.
struct Seilbefund {
  int winde = 0;  // the winch's row
  int zeilen = 0, sichtbar = 0;
};
Seilbefund SeilVomSitz(const kx::kit::Buffer& bild,
                       const std::function<bool(float f, float r, float d, int& px, int& py)>& pixel);

// The own aerotow at the demo's aerotow airfield, made current: the glider 300 m up flying along
// the runway's heading, its tow plane 50 m ahead and 3 m higher on the rope; the view from the
// cockpit, the panel off. Returns the airfield, -1 without an aerotow airfield.
int32_t SetzeSchleppSzene();

}  // namespace kx::test
