#pragma once
// The graphics kit's 3D side: one interface, drawn either by our own rasteriser (Kit3DSoftware.h)
// or through OpenGL (Kit3DOpenGL.h). Callers never know which one they have.
//
// Points are kit points in metres: x to the right, y up, z the depth in front of the eye
// (a view-frame point (depth d, right r, down w) becomes (r, -w, d)). Texture coordinates are in
// texels: u along a row, v down the rows, (0, 0) the centre of the top-left texel.
// Colours and texels are uint32_t 0x00RRGGBB, rows top to bottom: the kit's buffer format.
#include <cstdint>
#include <optional>

namespace kx::kit {

struct Point3 {
  double x = 0, y = 0, z = 0;  // right, up, depth (m)
};
struct TexPoint3 {
  double x = 0, y = 0, z = 0;  // right, up, depth (m)
  double u = 0, v = 0;         // texels
};

// The 3D view inside the target: inclusive pixel columns left..right and rows top..bottom.
struct ViewRect {
  int left = 0, right = -1, top = 0, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Colour target of the software back-end: 0x00RRGGBB pixels, rows top to bottom, stride in pixels.
struct ColourTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

// Which pixels a drawing call may touch besides its depth test, for drawing a background late,
// only where nothing covers it: Mark records every pixel drawn, Under draws only pixels not
// recorded since the last clearCoverage().
enum class Coverage { Off, Mark, Under };

using TextureHandle = int32_t;
inline constexpr TextureHandle kNoTexture = 0;  // handles of live textures are 1..kMaxTextures
inline constexpr int kMaxTextures = 1000;       // the kit's texture limit

// What a render-state number means for us. The numbers are the kit's state words that the callers
// pass (0, 1, 4, 5, 8, 9, 10, 12, 13, 14); renderStateFor is the one table that maps them.
//   test  = a pixel is drawn only when it is nearer than the depth buffer's value;
//   write = a drawn pixel stores its depth.
// Textures are drawn unlit (texel colour as it is), flat polygons and lines in the current colour,
// and a texture's transparent colour is never drawn, in every state. Polygons and lines are always
// clipped at the near and far distance of the pass.
// depthBias pulls a pixel's depth towards the eye by that fraction of its distance for the test
// and the write, so a pass drawn onto a surface it lies on (the "T" overlay over its textured
// face, a shadow on the terrain) wins over it in both back-ends alike.
struct RenderState {
  bool depthTest = false;
  bool depthWrite = false;
  float depthBias = 0.0f;
  bool operator==(const RenderState&) const = default;
};
RenderState renderStateFor(int32_t flags);

// Fraction of the distance by which the shadow (8) and the overlay and line (14) passes are pulled
// towards the eye.
inline constexpr float kDepthBias = 1.0f / 512.0f;

// The projection shared by both back-ends. Screen coordinates are continuous pixels: pixel (i, j)
// covers [i, i+1) x [j, j+1). A point straight ahead lands on the centre of the view rectangle;
// the focal length in pixels is ratio x (view width / 2), so ratio 1 gives 90 degrees across.
class Projection {
 public:
  void setView(const ViewRect& rect, double ratio);
  const ViewRect& view() const { return rect_; }
  double ratio() const { return ratio_; }
  double focal() const { return focal_; }
  double centreX() const { return cx_; }
  double centreY() const { return cy_; }
  // Continuous screen position; false (outputs untouched) when the depth is not positive.
  bool project(const Point3& p, double& sx, double& sy) const;
  // Pixel that holds the projection; false when the depth is not positive.
  bool projectToPixel(const Point3& p, int& px, int& py) const;
  // Full horizontal opening angle of the view in degrees.
  double horizontalFieldOfView() const;

 private:
  ViewRect rect_{0, 799, 0, 599};
  double ratio_ = 1.0;
  double focal_ = 400.0, cx_ = 400.0, cy_ = 300.0;
};

// The six planes that bound what a pass can draw, a.x + b.y + c.z + d >= 0 inside: the near and
// far distance and the view rectangle's four sides, widened by `guard` pixels.
struct ViewPlanes {
  double planes[6][4] = {};

  ViewPlanes() = default;
  ViewPlanes(const Projection& projection, double nearDistance, double farDistance, double guard);
  // Bits (k: planes[k]) of the planes some point lies outside of; outsideOfAll gets those every
  // point lies outside of, so a polygon with any such bit draws nothing. The planes' zero
  // coefficients are left out, which gives the same values.
  template <class P>
  unsigned outside(const P* points, int n, unsigned& outsideOfAll) const {
    const auto& q = planes;
    unsigned anyOut = 0, allOut = 0x3F;
    for (int i = 0; i < n; ++i) {
      const P& a = points[i];
      const unsigned out = unsigned(!(a.z + q[0][3] >= 0)) | unsigned(!(-a.z + q[1][3] >= 0)) << 1 |
                           unsigned(!(q[2][0] * a.x + q[2][2] * a.z >= 0)) << 2 |
                           unsigned(!(q[3][0] * a.x + q[3][2] * a.z >= 0)) << 3 |
                           unsigned(!(q[4][1] * a.y + q[4][2] * a.z >= 0)) << 4 |
                           unsigned(!(q[5][1] * a.y + q[5][2] * a.z >= 0)) << 5;
      anyOut |= out;
      allOut &= out;
    }
    outsideOfAll = allOut;
    return anyOut;
  }
};

class Renderer3D {
 public:
  virtual ~Renderer3D() = default;

  // The view rectangle and the projection scale (the kit's viewport with its ratio).
  virtual void setView(const ViewRect& rect, double ratio) { projection_.setView(rect, ratio); }
  const Projection& projection() const { return projection_; }
  bool projectPoint(const Point3& p, int& px, int& py) const { return projection_.projectToPixel(p, px, py); }

  // Near and far clip distances of the following drawing (m); near is at least 0.001 m.
  virtual void setDepthRange(double nearDistance, double farDistance) = 0;
  // Render state by the kit's number (see renderStateFor).
  virtual void setRenderState(int32_t flags) = 0;
  // The kit's texture mode for the following textured polygons: how much perspective accuracy a
  // texture gets for its depth (4 close-up, 8 a stand-in low-resolution texture, 16 the rest).
  // Only the software side spends less on far textures; others draw every mode exactly.
  virtual void setTextureMode(int32_t) {}
  // Current colour for flat polygons and lines; components clamped to 0..255.
  virtual void setColourRGB(int red, int green, int blue) = 0;
  // Convex polygon of n >= 3 points in the current colour; fewer points draw nothing.
  virtual void drawPolygon(const Point3* points, int n) = 0;
  // Convex polygon with the selected texture; nothing without a valid selected texture.
  virtual void drawTexturedPolygon(const TexPoint3* points, int n) = 0;
  // One-pixel line in the current colour.
  virtual void drawLine(const Point3& a, const Point3& b) = 0;
  // Texture from w x h texels (0x00RRGGBB, rows top to bottom, stride = width). Texels equal to
  // the transparent colour are not drawn. kNoTexture for an invalid size, no pixels or a full table.
  virtual TextureHandle createTexture(const uint32_t* texels, int width, int height,
                                      std::optional<uint32_t> transparent) = 0;
  virtual void selectTexture(TextureHandle handle) = 0;
  // Frees a texture; unknown handles are ignored. A selected texture is deselected.
  virtual void releaseTexture(TextureHandle handle) = 0;
  virtual void releaseAllTextures() = 0;
  // Sets every depth value of the target to "infinitely far" and forgets the recorded coverage:
  // a depth pass starts with both (one clear where they share a buffer, as OpenGL's depth and
  // stencil do; clearing one of them alone is a masked, slower clear there).
  virtual void clearDepth() = 0;
  // Coverage of the following drawing; false (and nothing changed) where the back-end keeps no
  // coverage, so the caller draws in the plain order instead.
  virtual bool setCoverage(Coverage) { return false; }
  // Forgets every recorded pixel.
  virtual void clearCoverage() {}
  // Completes queued drawing (the OpenGL side batches; the software side queues for its threads).
  virtual void flush() {}

 protected:
  Projection projection_;
};

// Runs drawing code for its side effects only: the view, the textures and their selection go to
// `target`, every polygon and line is dropped, and nothing reaches the target's picture.
class DiscardingRenderer3D final : public Renderer3D {
 public:
  explicit DiscardingRenderer3D(Renderer3D& target) : target_(target) { projection_ = target.projection(); }
  void setView(const ViewRect& rect, double ratio) override {
    target_.setView(rect, ratio);
    projection_ = target_.projection();
  }
  void setDepthRange(double, double) override {}
  void setRenderState(int32_t) override {}
  void setColourRGB(int, int, int) override {}
  void drawPolygon(const Point3*, int) override {}
  void drawTexturedPolygon(const TexPoint3*, int) override {}
  void drawLine(const Point3&, const Point3&) override {}
  TextureHandle createTexture(const uint32_t* texels, int width, int height,
                              std::optional<uint32_t> transparent) override {
    return target_.createTexture(texels, width, height, transparent);
  }
  void selectTexture(TextureHandle handle) override { target_.selectTexture(handle); }
  void releaseTexture(TextureHandle handle) override { target_.releaseTexture(handle); }
  void releaseAllTextures() override { target_.releaseAllTextures(); }
  void clearDepth() override {}

 private:
  Renderer3D& target_;
};

// The renderer the simulator draws through, chosen by the program at start-up.
void setRenderer3D(Renderer3D* renderer);
Renderer3D* renderer3D();

}  // namespace kx::kit
