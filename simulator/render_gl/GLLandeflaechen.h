#pragma once
// The OpenGL build's landing areas: the emergency field of a near cell (outline and draped model)
// and the approach aid of the airfield in use.
#include <cstdint>

// The emergency-field branch of the cell objects for field `feld`: keeps its distance and the
// nearest field, outlines it in red while NotlandefelderZeigen is on, then draws its model.
void ZeichneNotlandeplatzGL(int32_t feld);
// Field `feld`'s model laid on the terrain; `abstand` its distance from the glider (m).
void ZeichneNotlandefeldGL(int32_t feld, float abstand);
// The runway outline, the approach-marker outline and the circuit markers, while Landehilfe is on
// and the eye is near the runway.
void ZeichneLandehilfeGL();

// Line width of the outlines at a distance (m): 1, 2 below 1000 m, 3 below 500 m.
float UmrissbreiteGL(float abstand);
