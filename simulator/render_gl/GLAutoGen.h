#pragma once
// The OpenGL build's generated scenery: per near cell the generated model as an object with its
// instance and animation, or a village model as its flat ground patch draped on the terrain. The
// choice of model per cell, the instances and the patch models are the world's (Autogen.h,
// Autogen_Zeichnen.h).
#include <cstdint>

// The generated scenery of near-grid cell (spalte, zeile), whose landscape cell has a model.
void ZeichneAutoGenZelleGL(int32_t spalte, int32_t zeile);
// Ground-patch model `modell` of ObjektModelle draped on the terrain around (x, y) (m); `abstand`
// the cell's distance (m).
void ZeichneBodenflaecheGL(int32_t modell, float x, float y, float abstand);
// The generated scenery of one line of near cells drawn before (`spalten`: line `linie` is a
// column): every cell without placed objects whose model lies deeper than Nahgrenze - 250.
void ZeichneAutoGenLinieGL(bool spalten, int32_t linie, int32_t nx, int32_t ny);

// ---- Pure parts -------------------------------------------------------------------------------

// The generated-object range (m) for the eye's height above the ground h (m, up positive): with
// `mitHoehe` half the range at the ground, the full range from 1000 m up.
float AutoGenReichweiteGL(float reichweite, bool mitHoehe, float h);
