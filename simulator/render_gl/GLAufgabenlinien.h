#pragma once
// The task's start and finish lines in the OpenGL build: red lines 5 m above the terrain, the
// start line with its green arrow and, in the easy flight model or with a navigation model, the
// red height gate. Shown by the same rules as the kit builds' lines (Flugaufgaben.h).

// Line width and alpha by the eye's distance to the start or finish point (m).
struct AufgabenlinienstilGL {
  float breite, alpha;
};
inline AufgabenlinienstilGL AufgabenlinienstilFuer(float abstand) {
  if (abstand < 2000) return {3, 1.0f};
  if (abstand < 4000) return {2, 0.75f};
  return {1, 0.5f};
}

void ZeichneStartlinieGL();
void ZeichneZiellinieGL();
