#pragma once
// A point or vector of three singles, in metres, in the frame its user names.
struct Punkt3D {
  float x = 0, y = 0, z = 0;
};
