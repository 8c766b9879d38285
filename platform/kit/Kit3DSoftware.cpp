#include "Kit3DSoftware.h"

#include <algorithm>
#include <cmath>

namespace kx::kit {

namespace {
constexpr uint32_t kTransparentBit = 0x01000000u;
// Guard band beyond the view rectangle for the side clip planes (pixels); spans are cut to the
// rectangle exactly, the band only keeps projected coordinates small.
constexpr double kGuard = 8.0;

int clampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Pixel index range [first, last] whose centres lie in [a, b): the top-left fill rule.
inline int firstCentre(double a) { return static_cast<int>(std::ceil(a - 0.5)); }
}  // namespace

void SoftwareRenderer3D::setTarget(const ColourTarget& target) {
  target_ = target;
  if (target.width != depthWidth_ || target.height != depthHeight_) {
    depthWidth_ = std::max(0, target.width);
    depthHeight_ = std::max(0, target.height);
    depth_.assign(static_cast<size_t>(depthWidth_) * depthHeight_, 0.0f);
  }
}

void SoftwareRenderer3D::setDepthRange(double nearDistance, double farDistance) {
  near_ = std::max(0.001, nearDistance);
  far_ = std::max(near_, farDistance);
}

void SoftwareRenderer3D::setRenderState(int32_t flags) { state_ = renderStateFor(flags); }

void SoftwareRenderer3D::setColourRGB(int red, int green, int blue) {
  colour_ = (uint32_t(clampByte(red)) << 16) | (uint32_t(clampByte(green)) << 8) | uint32_t(clampByte(blue));
}

void SoftwareRenderer3D::clearDepth() { std::fill(depth_.begin(), depth_.end(), 0.0f); }

float SoftwareRenderer3D::depthAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= depthWidth_ || y >= depthHeight_) return 0.0f;
  return depth_[static_cast<size_t>(y) * depthWidth_ + x];
}

TextureHandle SoftwareRenderer3D::createTexture(const uint32_t* texels, int width, int height,
                                                std::optional<uint32_t> transparent) {
  if (!texels || width <= 0 || height <= 0 || width > 8192 || height > 8192) return kNoTexture;
  size_t slot = 0;
  while (slot < textures_.size() && !textures_[slot].texels.empty()) ++slot;
  if (slot >= static_cast<size_t>(kMaxTextures)) return kNoTexture;
  if (slot == textures_.size()) textures_.emplace_back();
  Texture& t = textures_[slot];
  t.width = width;
  t.height = height;
  t.texels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < t.texels.size(); ++i) {
    uint32_t c = texels[i] & 0xFFFFFFu;
    t.texels[i] = (transparent && c == (*transparent & 0xFFFFFFu)) ? (c | kTransparentBit) : c;
  }
  return static_cast<TextureHandle>(slot + 1);
}

void SoftwareRenderer3D::selectTexture(TextureHandle handle) { selected_ = handle; }

void SoftwareRenderer3D::releaseTexture(TextureHandle handle) {
  if (handle < 1 || static_cast<size_t>(handle) > textures_.size()) return;
  Texture& t = textures_[static_cast<size_t>(handle) - 1];
  t.texels.clear();
  t.texels.shrink_to_fit();
  t.width = t.height = 0;
  if (selected_ == handle) selected_ = kNoTexture;
}

void SoftwareRenderer3D::releaseAllTextures() {
  textures_.clear();
  selected_ = kNoTexture;
}

int SoftwareRenderer3D::liveTextures() const {
  return static_cast<int>(std::count_if(textures_.begin(), textures_.end(),
                                        [](const Texture& t) { return !t.texels.empty(); }));
}

const SoftwareRenderer3D::Texture* SoftwareRenderer3D::selected() const {
  if (selected_ < 1 || static_cast<size_t>(selected_) > textures_.size()) return nullptr;
  const Texture& t = textures_[static_cast<size_t>(selected_) - 1];
  return t.texels.empty() ? nullptr : &t;
}

bool SoftwareRenderer3D::scissor(int& x0, int& y0, int& x1, int& y1) const {
  const ViewRect& r = projection_.view();
  x0 = std::max(0, r.left);
  y0 = std::max(0, r.top);
  x1 = std::min({r.right, target_.width - 1, depthWidth_ - 1});
  y1 = std::min({r.bottom, target_.height - 1, depthHeight_ - 1});
  return target_.pixels && x0 <= x1 && y0 <= y1;
}

void SoftwareRenderer3D::drawPolygon(const Point3* points, int n) {
  if (!points || n < 3) return;
  poly_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) poly_[i] = {points[i].x, points[i].y, points[i].z, 0.0, 0.0};
  drawConvex(poly_, nullptr);
}

void SoftwareRenderer3D::drawTexturedPolygon(const TexPoint3* points, int n) {
  const Texture* texture = selected();
  if (!points || n < 3 || !texture) return;
  poly_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    poly_[i] = {points[i].x, points[i].y, points[i].z, points[i].u, points[i].v};
  drawConvex(poly_, texture);
}

// Sutherland-Hodgman against near, far and the four side planes (with guard band). A plane is
// a.x + b.y + c.z + d >= 0 inside.
void SoftwareRenderer3D::clipPolygon(std::vector<Vertex>& poly) {
  const ViewRect& r = projection_.view();
  const double f = projection_.focal(), cx = projection_.centreX(), cy = projection_.centreY();
  const double L = r.left - kGuard, R = r.right + 1 + kGuard, T = r.top - kGuard, B = r.bottom + 1 + kGuard;
  const double planes[6][4] = {
      {0, 0, 1, -near_},       // z >= near
      {0, 0, -1, far_},        // z <= far
      {f, 0, cx - L, 0},       // sx >= L
      {-f, 0, R - cx, 0},      // sx <= R
      {0, -f, cy - T, 0},      // sy >= T
      {0, f, B - cy, 0},       // sy <= B
  };
  for (const auto& p : planes) {
    if (poly.size() < 2) break;
    scratch_.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
      const Vertex& a = poly[i];
      const Vertex& b = poly[(i + 1) % n];
      const double da = p[0] * a.x + p[1] * a.y + p[2] * a.z + p[3];
      const double db = p[0] * b.x + p[1] * b.y + p[2] * b.z + p[3];
      if (da >= 0) scratch_.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        const double t = da / (da - db);
        scratch_.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
                            a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)});
      }
    }
    poly.swap(scratch_);
  }
}

void SoftwareRenderer3D::drawConvex(std::vector<Vertex>& poly, const Texture* texture) {
  int x0, y0, x1, y1;
  if (!scissor(x0, y0, x1, y1)) return;
  clipPolygon(poly);
  if (poly.size() < 3) return;
  const double f = projection_.focal(), cx = projection_.centreX(), cy = projection_.centreY();
  std::vector<Screen>& s = screen_;
  s.resize(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) {
    const double w = 1.0 / poly[i].z;
    s[i] = {cx + f * poly[i].x * w, cy - f * poly[i].y * w, w, poly[i].u * w, poly[i].v * w};
  }
  for (size_t i = 1; i + 1 < s.size(); ++i) fillTriangle(s[0], s[i], s[i + 1], texture);
}

void SoftwareRenderer3D::fillTriangle(const Screen& a, const Screen& b, const Screen& c,
                                      const Texture* texture) {
  int sx0, sy0, sx1, sy1;
  scissor(sx0, sy0, sx1, sy1);
  const double area = (b.sx - a.sx) * (c.sy - a.sy) - (c.sx - a.sx) * (b.sy - a.sy);
  if (!(std::fabs(area) > 1e-12)) return;
  // Screen-linear gradients of w = 1/z, u/z and v/z.
  auto grad = [&](double fa, double fb, double fc, double& dx, double& dy) {
    dx = ((fb - fa) * (c.sy - a.sy) - (fc - fa) * (b.sy - a.sy)) / area;
    dy = ((fc - fa) * (b.sx - a.sx) - (fb - fa) * (c.sx - a.sx)) / area;
  };
  double wdx, wdy, udx, udy, vdx, vdy;
  grad(a.w, b.w, c.w, wdx, wdy);
  grad(a.uw, b.uw, c.uw, udx, udy);
  grad(a.vw, b.vw, c.vw, vdx, vdy);

  const Screen* v[3] = {&a, &b, &c};
  std::sort(v, v + 3, [](const Screen* p, const Screen* q) { return p->sy < q->sy; });
  const Screen &top = *v[0], &mid = *v[1], &bot = *v[2];
  auto edgeX = [](const Screen& p, const Screen& q, double y) {
    return p.sx + (y - p.sy) * (q.sx - p.sx) / (q.sy - p.sy);
  };
  const int rowFirst = std::max(sy0, firstCentre(top.sy));
  const int rowLast = std::min(sy1, firstCentre(bot.sy) - 1);
  const bool depthTest = state_.depthTest, depthWrite = state_.depthWrite;
  const double biasScale = 1.0 / (1.0 - state_.depthBias);  // 1/z of a point nearer by the bias
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double yc = y + 0.5;
    const double xLong = edgeX(top, bot, yc);
    const double xShort = yc < mid.sy ? edgeX(top, mid, yc) : edgeX(mid, bot, yc);
    const double xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
    const int xFirst = std::max(sx0, firstCentre(xl));
    const int xLast = std::min(sx1, firstCentre(xr) - 1);
    if (xFirst > xLast) continue;
    const double px = xFirst + 0.5 - a.sx, py = yc - a.sy;
    double w = a.w + wdx * px + wdy * py;
    double uw = a.uw + udx * px + udy * py;
    double vw = a.vw + vdx * px + vdy * py;
    uint32_t* out = target_.pixels + static_cast<size_t>(y) * target_.stride;
    float* zrow = depth_.data() + static_cast<size_t>(y) * depthWidth_;
    for (int x = xFirst; x <= xLast; ++x, w += wdx, uw += udx, vw += vdx) {
      const float wf = static_cast<float>(w * biasScale);
      if (depthTest && !(wf > zrow[x])) continue;
      uint32_t colour = colour_;
      if (texture) {
        const double z = 1.0 / w;
        int tx = static_cast<int>(std::floor(uw * z + 0.5));
        int ty = static_cast<int>(std::floor(vw * z + 0.5));
        tx = tx < 0 ? 0 : tx >= texture->width ? texture->width - 1 : tx;
        ty = ty < 0 ? 0 : ty >= texture->height ? texture->height - 1 : ty;
        colour = texture->texels[static_cast<size_t>(ty) * texture->width + tx];
        if (colour & kTransparentBit) continue;
      }
      out[x] = colour;
      if (depthWrite) zrow[x] = wf;
    }
  }
}

void SoftwareRenderer3D::drawLine(const Point3& pa, const Point3& pb) {
  int sx0, sy0, sx1, sy1;
  if (!scissor(sx0, sy0, sx1, sy1)) return;
  poly_.assign({{pa.x, pa.y, pa.z, 0, 0}, {pb.x, pb.y, pb.z, 0, 0}});
  // A segment is a two-point polygon: clipping keeps its inside part (possibly as a degenerate
  // polygon of two or three points on the segment).
  clipPolygon(poly_);
  if (poly_.size() < 2) return;
  // The clipped part is the stretch between the points farthest apart along the segment.
  const double dx = pb.x - pa.x, dy = pb.y - pa.y, dz = pb.z - pa.z;
  auto along = [&](const Vertex& p) { return (p.x - pa.x) * dx + (p.y - pa.y) * dy + (p.z - pa.z) * dz; };
  auto [lo, hi] = std::minmax_element(poly_.begin(), poly_.end(),
                                      [&](const Vertex& p, const Vertex& q) { return along(p) < along(q); });
  const Vertex e0 = *lo, e1 = *hi;
  const double f = projection_.focal(), cx = projection_.centreX(), cy = projection_.centreY();
  const double w0 = 1.0 / e0.z, w1 = 1.0 / e1.z;
  const double x0 = cx + f * e0.x * w0, y0 = cy - f * e0.y * w0;
  const double x1 = cx + f * e1.x * w1, y1 = cy - f * e1.y * w1;
  const double ddx = x1 - x0, ddy = y1 - y0;
  const bool xMajor = std::fabs(ddx) >= std::fabs(ddy);
  const double m0 = xMajor ? x0 : y0, m1 = xMajor ? x1 : y1;
  if (m0 == m1) return;
  // One pixel per column (or row) whose centre lies between the end points.
  const double lo2 = std::min(m0, m1), hi2 = std::max(m0, m1);
  const int first = firstCentre(lo2), last = firstCentre(hi2) - 1;
  for (int i = first; i <= last; ++i) {
    const double t = (i + 0.5 - m0) / (m1 - m0);
    const double other = xMajor ? y0 + t * ddy : x0 + t * ddx;
    const int px = xMajor ? i : static_cast<int>(std::floor(other));
    const int py = xMajor ? static_cast<int>(std::floor(other)) : i;
    if (px < sx0 || px > sx1 || py < sy0 || py > sy1) continue;
    const float wf = static_cast<float>((w0 + t * (w1 - w0)) / (1.0 - state_.depthBias));
    float& z = depth_[static_cast<size_t>(py) * depthWidth_ + px];
    if (state_.depthTest && !(wf > z)) continue;
    target_.pixels[static_cast<size_t>(py) * target_.stride + px] = colour_;
    if (state_.depthWrite) z = wf;
  }
}

}  // namespace kx::kit
