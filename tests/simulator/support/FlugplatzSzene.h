#pragma once
// The picture tests' view of an airfield's life (the kit builds and Kestrix_GL share it).
#include <cstdint>

namespace kx::test {

// Runs `minuten` simulated minutes of the moving objects (25 frames a second) without drawing.
void LasseFlugplatzLeben(int32_t minuten);
// Whether glider `slot` of airfield `platz` stands on the ground (waiting, rolled out or pushed).
bool SeglerAmBoden(int32_t platz, int32_t slot);
// Puts the camera 150 m across the runway from the middle of the airfield's gliders on the ground,
// 30 m up, looking at them (the own glider, its target, 20 m ahead of it).
void SetzeFlugplatzSzene(int32_t platz);

}  // namespace kx::test
