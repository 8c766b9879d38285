/*
 * Draws view-frame lines and holds the arithmetic that the OpenGL line, dot and panel routines
 * share: dot size by distance, the winch cable split into 5 m segments, and the corners and
 * texture coordinates of one instrument-sheet cell on the panel. The world-point routines call
 * these helpers and draw with their results. The sheet texture handle is a global that
 * SetzeGLLinienZurueck clears to 0.
 */
#include "GLLinien.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

uint32_t Instrumententextur;

void ZeichneLinie3DGL(float depth1, float lateral1, float vertical1, float depth2, float lateral2, float vertical2,
                      float width, float red, float green, float blue) {
  // Flat shading with the vertices given as (lateral, -vertical, -depth) turns the view frame into
  // OpenGL's eye frame, where the camera looks along negative z.
  glShadeModel(GL_FLAT);
  glColor3f(red, green, blue);
  glLineWidth(width);
  glBegin(GL_LINES);
  glVertex3f(lateral1, -vertical1, -depth1);
  glVertex3f(lateral2, -vertical2, -depth2);
  glEnd();
}

int32_t PunktgroesseGL(int32_t s) {
  // q falls from 1 at the eye to 0 at 6000 m, and the size is 30 q² clamped to 2..50 and rounded.
  // For example, s = 3000 gives q = 0.5 and 7.5, which rounds to 8; s = 6000 gives the floor of 2.
  const double q = (6000.0 - s) / 6000.0;
  return static_cast<int32_t>(std::nearbyint(std::max(std::min(50.0, 30.0 * q * q), 2.0)));
}

// Truncates towards zero, so 23 m gives 4 steps.
int32_t HaloSchritteGL(float laenge) { return static_cast<int32_t>(std::trunc(laenge / 5.0f)); }

std::vector<HaloSegmentGL> HaloSegmenteGL(int32_t n) {
  std::vector<HaloSegmentGL> segmente;
  // Below one step the cable is a single one-step segment; the caller divides by at least 1, so
  // that step spans the whole cable.
  if (n < 1) {
    segmente.push_back({0, 1, 1});
    return segmente;
  }
  // Thin from the winch up to the last 20 m, then 1, 2, 3 and 4 pixels wide towards the hook; a
  // cable shorter than 20 m has no segment beyond the winch end.
  const int32_t dick = std::max(n - 4, 0);
  if (dick > 0) segmente.push_back({0, 1, dick});
  // n = 10 gives dick 6 and the segments {0,1,6}, {6,1,1}, {7,2,1}, {8,3,1}, {9,4,1}. n = 2 gives
  // only widths 3 and 4.
  for (int32_t k = dick; k <= n - 1; ++k) segmente.push_back({k, static_cast<float>(k - (n - 4) + 1), 1});
  return segmente;
}

TexturflaecheGL TexturflaecheFuer(int32_t sheetX, int32_t sheetY, int32_t cellX, float depth, float panelY,
                                  float panelZ, int32_t cellY, float cellWidth, float cellHeight, float S) {
  TexturflaecheGL f;
  // Sheet pixel (sheetX, sheetY) sits on (panelY, panelZ), and each sheet pixel is S/1000 m. With
  // S = 2, sheetX 100 and cellX 60, the cell's left edge lies at panelY - 0.08.
  const float links = panelY - static_cast<float>(sheetX - cellX) * S / 1000.0f;
  const float oben = panelZ - static_cast<float>(sheetY - cellY) * S / 1000.0f;
  const float rechts = links + cellWidth * S / 1000.0f;
  const float unten = oben + cellHeight * S / 1000.0f;
  f.ecken[0] = {depth, links, oben};
  f.ecken[1] = {depth, rechts, oben};
  f.ecken[2] = {depth, rechts, unten};
  f.ecken[3] = {depth, links, unten};
  // Sheet rows count from row 224 of the instrument picture.
  const float s0 = static_cast<float>(cellX) / 256.0f, s1 = (static_cast<float>(cellX) + cellWidth) / 256.0f;
  const float t0 = static_cast<float>(cellY - 224) / 256.0f;
  const float t1 = (static_cast<float>(cellY - 224) + cellHeight) / 256.0f;
  // Texture corners in the same order as ecken: top-left, top-right, bottom-right, bottom-left.
  const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
  for (int i = 0; i < 4; ++i) {
    f.s[i] = s[i];
    f.t[i] = t[i];
  }
  return f;
}

void SetzeGLLinienZurueck() { Instrumententextur = 0; }
