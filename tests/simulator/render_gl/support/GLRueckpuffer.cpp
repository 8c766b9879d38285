/*
 * Reads the finished back buffer as packed RGB and copies it into a kit picture with its rows
 * flipped, because OpenGL returns the bottom row first.
 */
#include "GLRueckpuffer.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Variablen.h"

kx::kit::Buffer LiesRueckpuffer() {
  glFinish();
  const int w = Bildbreite, h = Bildhoehe;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  // Uses byte alignment because a row of 3*w bytes need not be a multiple of four.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  kx::kit::Buffer bild(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
      bild.row(y)[x] = kx::kit::rgb(p[0], p[1], p[2]);
    }
  return bild;
}
