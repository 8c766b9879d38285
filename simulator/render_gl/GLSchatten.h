#pragma once
// Object shadows in the OpenGL build: a model's shadow polygons projected along the sun onto the
// terrain (2 cm above it at every corner) as translucent black, drawn just before the model.
#include <cstdint>

// The own glider's shadow (aircraft model 0's polygons, alpha 0.4) when it is lower than 100 m above
// the ground. Drawn through the terrain (depth function GL_ALWAYS, culling off); leaves the depth
// function GL_LEQUAL.
void ZeichneSchattenEigenesFlugzeugGL();
// The shadow of ObjektModelle[modell] (alpha 0.4) or FlugzeugModelle[modell] (alpha 0.3) standing
// at world position (x, y, z); Objektmatrix holds the model's rotation. schattenhoehe := z minus the
// terrain z below (m, negative above the ground); nothing is drawn at -100 or below.
void ZeichneObjektschattenGL(int32_t modell, float& schattenhoehe, float x, float y, float z);
void ZeichneFlugzeugschattenGL(int32_t modell, float& schattenhoehe, float x, float y, float z);
