#pragma once
// The kit's 3D side drawn by our own rasteriser into a colour target: perspective-correct,
// depth-buffered, polygons and lines clipped at the near and far distance and at the view
// rectangle. Output depends only on the calls made, so it is the same on every machine.
#include <vector>

#include "Kit3D.h"

namespace kx::kit {

class SoftwareRenderer3D : public Renderer3D {
 public:
  SoftwareRenderer3D() = default;
  // The colour target every following call draws into. The depth buffer follows the target's size
  // (a new size clears it). The view rectangle is limited to the target when drawing.
  void setTarget(const ColourTarget& target);
  const ColourTarget& target() const { return target_; }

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

  // Depth buffer value at a pixel: 1 / depth of the nearest drawn point, 0 where nothing is.
  float depthAt(int x, int y) const;
  int liveTextures() const;

 private:
  struct Vertex {
    double x, y, z, u, v;
  };
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint32_t> texels;  // bit 24 set: transparent
  };
  struct Screen {
    double sx, sy, w, uw, vw;
  };

  void drawConvex(std::vector<Vertex>& poly, const Texture* texture);
  void clipPolygon(std::vector<Vertex>& poly);
  void fillTriangle(const Screen& a, const Screen& b, const Screen& c, const Texture* texture);
  bool scissor(int& x0, int& y0, int& x1, int& y1) const;
  const Texture* selected() const;

  ColourTarget target_;
  std::vector<float> depth_;
  int depthWidth_ = 0, depthHeight_ = 0;
  double near_ = 1.0, far_ = 15000.0;
  RenderState state_;
  uint32_t colour_ = 0xFFFFFF;
  std::vector<Texture> textures_;  // index = handle - 1; empty texels: free slot
  TextureHandle selected_ = kNoTexture;
  std::vector<Vertex> poly_, scratch_;  // reused: no allocation per polygon
  std::vector<Screen> screen_;
};

}  // namespace kx::kit
