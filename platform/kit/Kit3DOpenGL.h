#pragma once
// The kit's 3D side drawn through OpenGL (compatibility profile) into the current context; the
// hardware back-end of the Kestrix_D3D build. Same projection, clipping, render-state table and
// texel addressing as the software back-end, so both draw the same picture.
//
// Depth: every fragment stores log(depth) scaled into 0..1, so values from passes with different
// near and far distances compare as real distances, as in the software depth buffer.
#include <memory>
#include <vector>

#include "Buffer.h"
#include "Kit3D.h"

namespace kx::kit {

// Looks up an OpenGL function of the current context (SDL_GL_GetProcAddress, eglGetProcAddress).
using GLProcLoader = void* (*)(const char* name);

class OpenGLRenderer3D : public Renderer3D {
 public:
  // Needs a current context of OpenGL 2.1 or later; ok() is false when the functions or the
  // shader program are missing. targetWidth x targetHeight is the drawable's size in pixels.
  OpenGLRenderer3D(GLProcLoader loader, int targetWidth, int targetHeight);
  ~OpenGLRenderer3D() override;
  OpenGLRenderer3D(const OpenGLRenderer3D&) = delete;
  OpenGLRenderer3D& operator=(const OpenGLRenderer3D&) = delete;

  bool ok() const;
  void setTargetSize(int width, int height);

  void setView(const ViewRect& rect, double ratio) override;
  void setDepthRange(double nearDistance, double farDistance) override;
  void setRenderState(int32_t flags) override;
  void setColourRGB(int red, int green, int blue) override;
  void drawPolygon(const Point3* points, int n) override;
  void drawTexturedPolygon(const TexPoint3* points, int n) override;
  void drawLine(const Point3& a, const Point3& b) override;
  TextureHandle createTexture(const uint32_t* texels, int width, int height,
                              std::optional<uint32_t> transparent) override;
  void selectTexture(TextureHandle handle) override;
  void releaseTexture(TextureHandle handle) override;
  void releaseAllTextures() override;
  void clearDepth() override;
  // Fills the drawable with a colour (0x00RRGGBB); the depth stays.
  void clearColour(uint32_t colour);
  bool setCoverage(Coverage coverage) override;
  void clearCoverage() override;
  void flush() override;

  // Reads the drawn picture (after flushing) into a target of the kit's pixel format; the
  // target's size is the part read, from the drawable's top-left corner.
  void readBack(const ColourTarget& target);
  // The same, into only those pixels of the target that hold `key` (a page with 2D drawing over
  // the scene keeps the rest).
  void readBackUnderKey(const ColourTarget& target, uint32_t key);
  // The tiles (tile x tile pixels, from the top-left corner) in which `page` differs from the
  // picture last read back: a page presented over the drawable need only bring these. False when
  // something was drawn since that read or the page's size is not the size read.
  bool changedTiles(const Buffer& page, int tile, std::vector<Rect>& tiles) const;

 private:
  void readInto(const ColourTarget& target, bool keyed, uint32_t key);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kx::kit
