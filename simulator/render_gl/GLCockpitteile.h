#pragma once
// The moving cockpit parts in the OpenGL build's cockpit view (one-window mode): the stick, the
// airbrake box and lever and, on aircraft with flaps, the flap box and lever, drawn over the
// panel after the depth buffer was cleared.

// Draws the five parts at the present stick deflection, airbrake extension and flap setting.
void ZeichneCockpitTeileGL();
