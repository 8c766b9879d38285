#include "Kit3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kx::kit {

// The one table of render-state numbers. The far scene (sky 8, sun and far terrain 0) writes no
// depth, so the near scene starts from a clear depth buffer; terrain (9, and 1, 5, 13 of the
// software build) and model faces (12, 13) test and write; overlays and lines (8, 10, 14) test
// only, so a flat "T" overlay never hides the textured face drawn over it at the same depth, and
// a flat overlay drawn after a textured face fills only its transparent holes.
RenderState renderStateFor(int32_t flags) {
  switch (flags) {
    case 1:   // near terrain, software build
    case 5:
    case 9:   // textured terrain
    case 12:  // flat model faces, cockpit model
    case 13:  // textured model faces, patches, close-ups
      return {true, true};
    case 8:   // sky, shadows, panel quad, far terrain of the software build
    case 14:  // model lines and the "T" overlay pass
      return {true, false, kDepthBias};
    case 10:  // panel lines, needles, task lines, emergency fields
      return {true, false};
    case 0:   // far terrain, sun, clouds, panel and instruments, the resting state
    case 4:   // dust dots
    default:
      return {false, false};
  }
}

void Projection::setView(const ViewRect& rect, double ratio) {
  rect_ = rect;
  if (rect_.right < rect_.left) rect_.right = rect_.left;
  if (rect_.bottom < rect_.top) rect_.bottom = rect_.top;
  ratio_ = ratio > 0 ? ratio : 1.0;
  cx_ = rect_.left + rect_.width() / 2.0;
  cy_ = rect_.top + rect_.height() / 2.0;
  focal_ = ratio_ * rect_.width() / 2.0;
}

ViewPlanes::ViewPlanes(const Projection& projection, double nearDistance, double farDistance, double guard) {
  const ViewRect& r = projection.view();
  const double f = projection.focal(), cx = projection.centreX(), cy = projection.centreY();
  const double L = r.left - guard, R = r.right + 1 + guard, T = r.top - guard, B = r.bottom + 1 + guard;
  const double p[6][4] = {
      {0, 0, 1, -nearDistance},  // z >= near
      {0, 0, -1, farDistance},   // z <= far
      {f, 0, cx - L, 0},         // sx >= L
      {-f, 0, R - cx, 0},        // sx <= R
      {0, -f, cy - T, 0},        // sy >= T
      {0, f, B - cy, 0},         // sy <= B
  };
  std::copy(&p[0][0], &p[0][0] + 24, &planes[0][0]);
}

bool Projection::project(const Point3& p, double& sx, double& sy) const {
  if (!(p.z > 1e-9)) return false;
  sx = cx_ + focal_ * p.x / p.z;
  sy = cy_ - focal_ * p.y / p.z;
  return true;
}

bool Projection::projectToPixel(const Point3& p, int& px, int& py) const {
  double sx, sy;
  if (!project(p, sx, sy)) return false;
  constexpr double lim = 1e9;
  px = static_cast<int>(std::floor(std::fmax(-lim, std::fmin(lim, sx))));
  py = static_cast<int>(std::floor(std::fmax(-lim, std::fmin(lim, sy))));
  return true;
}

double Projection::horizontalFieldOfView() const {
  return 2.0 * std::atan(1.0 / ratio_) * 180.0 / 3.14159265358979323846;
}

namespace {
Renderer3D* gRenderer = nullptr;
}
void setRenderer3D(Renderer3D* renderer) { gRenderer = renderer; }
Renderer3D* renderer3D() { return gRenderer; }

}  // namespace kx::kit
