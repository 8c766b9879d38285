#pragma once
// 3D lines, dotted markers and panel quads of the OpenGL build. View-frame points (depth f,
// lateral r, vertical d; m) reach OpenGL as the vertex (r, -d, -f). World points are in the
// landscape frame (x east, y south, z down; m).
#include <cstdint>
#include <vector>

#include "Variablen.h"

// The instrument sheet's texture (filled by the cockpit's texture loader).
extern uint32_t Instrumententextur;

// A line between two view-frame points; width in pixels (left set), colour 0..1.
void ZeichneLinie3DGL(float depth1, float lateral1, float vertical1, float depth2, float lateral2, float vertical2,
                      float width, float red, float green, float blue);
// A line between two world points, seen from the cockpit or from outside; blended when alpha is not 1.
void ZeichneWeltlinie3DGL(float x1, float y1, float z1, float x2, float y2, float z2, float width, float red,
                          float green, float blue, float alpha);
// The winch cable seen from the cockpit, from the hook (point 1) to the winch (point 2): thin from
// the winch on, the last 20 m towards the hook 1, 2, 3 and 4 pixels wide.
void ZeichneHaloLinie3DGL(float x1, float y1, float z1, float x2, float y2, float z2, float red, float green,
                          float blue, float alpha);
// `count` dots from point 1 to point 2 (world), shrinking with distance; colour bytes used as
// intensities as they are (0 or 1).
void ZeichnePunktlinie3DGL(uint16_t count, float x1, float y1, float z1, float x2, float y2, float z2, uint8_t red,
                           uint8_t green, uint8_t blue);
// A cell of the instrument sheet on the panel: (sheetX, sheetY) is the sheet pixel on the panel
// point (depth, panelY, panelZ) (body frame, m); (cellX, cellY) the cell's top-left sheet pixel,
// cellWidth x cellHeight its size in pixels. The element position has no further effect.
void ZeichneTexturflaecheGL(int32_t sheetX, int32_t sheetY, int32_t cellX, float depth, float panelY, float panelZ,
                            float elementY, float elementZ, int32_t cellY, float cellWidth, float cellHeight);

// ---- Pure parts -------------------------------------------------------------------------------

// Dot size in pixels at a distance of s whole metres from the eye.
int32_t PunktgroesseGL(int32_t s);

// The segments of the winch cable: a segment runs from V2 + k * step to V2 + (k + schritte) * step.
struct HaloSegmentGL {
  int32_t k = 0;
  float breite = 1;
  int32_t schritte = 1;
};
// n = whole 5 m steps of the cable; fewer than one step draws the cable as one thin segment.
int32_t HaloSchritteGL(float laenge);
std::vector<HaloSegmentGL> HaloSegmenteGL(int32_t n);

// The panel quad of ZeichneTexturflaecheGL: corners top-left, top-right, bottom-right, bottom-left
// (body frame) and their texture coordinates (s, t).
struct TexturflaecheGL {
  Punkt3D ecken[4];
  float s[4] = {}, t[4] = {};
};
TexturflaecheGL TexturflaecheFuer(int32_t sheetX, int32_t sheetY, int32_t cellX, float depth, float panelY,
                                  float panelZ, int32_t cellY, float cellWidth, float cellHeight, float brettmassstab);

// Start values of this unit's state.
void SetzeGLLinienZurueck();
