#include "Kit3DSoftware.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

#include "BandPool.h"
#include "Buffer.h"

namespace kx::kit {

namespace {
constexpr uint32_t kTransparentBit = 0x01000000u;
// Guard band beyond the view rectangle for the side clip planes (pixels); spans are cut to the
// rectangle exactly, the band only keeps projected coordinates small.
constexpr double kGuard = 8.0;
// Rows per band: small enough to share out a frame's uneven work, large enough that a
// triangle lands in few bands.
constexpr int kBandRows = 16;
// Queued calls one thread sets up at a time.
constexpr int kChunkCommands = 256;

int clampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Pixel index range [first, last] whose centres lie in [a, b): the top-left fill rule. The
// ceiling of a - 0.5 from a truncation (screen coordinates stay far inside int's range): the
// library's exact ceil costs a dozen instructions without SSE4.1, twice a row.
inline int firstCentre(double a) {
  const double b = a - 0.5;
  const int i = static_cast<int>(b);
  return i + (i < b);
}

// Renderers with queued work, completed before their target buffer is touched. A plain array:
// it outlives every renderer, also one destroyed at the program's exit.
constexpr int kMaxQueued = 32;
SoftwareRenderer3D* gQueued[kMaxQueued] = {};
int gQueuedCount = 0;
}  // namespace

SoftwareRenderer3D::SoftwareRenderer3D() { setThreadCount(machineThreads()); }

SoftwareRenderer3D::~SoftwareRenderer3D() { discardQueue(); }

void SoftwareRenderer3D::setThreadCount(int count) {
  flush();
  threads_ = std::max(1, count);
  pool_ = std::make_unique<BandPool>(threads_);
}

void SoftwareRenderer3D::setTarget(const ColourTarget& target) {
  flush();
  target_ = target;
  viewChanged_ = true;
  if (target.width != depthWidth_ || target.height != depthHeight_) {
    depthWidth_ = std::max(0, target.width);
    depthHeight_ = std::max(0, target.height);
    depth_.assign(static_cast<size_t>(depthWidth_) * depthHeight_, 0.0f);
    covered_.assign(depth_.size(), 0);
  }
}

void SoftwareRenderer3D::setView(const ViewRect& rect, double ratio) {
  Renderer3D::setView(rect, ratio);
  viewChanged_ = true;
}

void SoftwareRenderer3D::setDepthRange(double nearDistance, double farDistance) {
  near_ = std::max(0.001, nearDistance);
  far_ = std::max(near_, farDistance);
  viewChanged_ = true;
}

void SoftwareRenderer3D::setRenderState(int32_t flags) { state_ = renderStateFor(flags); }

// The kit's texture modes trade accuracy for speed with the depth of what is drawn: the
// perspective division is made once per span of this many pixels, the texture coordinates run
// linearly in between. 4: close-up textures right in front of the eye; 8: a low-resolution texture
// magnified in place of a missing close one; 16: the ground farther off. Without a mode (models,
// sky, clouds, the cockpit) every 8 pixels.
int SoftwareRenderer3D::spanLength(int32_t mode) { return mode == 4 ? 4 : mode == 16 ? 16 : 8; }

void SoftwareRenderer3D::setTextureMode(int32_t mode) { span_ = spanLength(mode); }

void SoftwareRenderer3D::setColourRGB(int red, int green, int blue) {
  colour_ = (uint32_t(clampByte(red)) << 16) | (uint32_t(clampByte(green)) << 8) | uint32_t(clampByte(blue));
}

void SoftwareRenderer3D::clearDepth() {
  if (depthHeight_ > 0) record({Command::ClearDepth, 0});
}

bool SoftwareRenderer3D::setCoverage(Coverage coverage) {
  coverage_ = coverage;
  return true;
}

void SoftwareRenderer3D::clearCoverage() {
  if (depthHeight_ > 0) record({Command::ClearCoverage, 0});
}

float SoftwareRenderer3D::depthAt(int x, int y) {
  flush();
  if (x < 0 || y < 0 || x >= depthWidth_ || y >= depthHeight_) return 0.0f;
  return depth_[static_cast<size_t>(y) * depthWidth_ + x];
}

TextureHandle SoftwareRenderer3D::createTexture(const uint32_t* texels, int width, int height,
                                                std::optional<uint32_t> transparent) {
  if (!texels || width <= 0 || height <= 0 || width > 8192 || height > 8192) return kNoTexture;
  size_t slot = 0;
  while (slot < textures_.size() && !textures_[slot].texels.empty()) ++slot;
  if (slot >= static_cast<size_t>(kMaxTextures)) return kNoTexture;
  if (slot == textures_.size()) textures_.emplace_back();  // texel storage of the others stays put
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
  if (queued_ && !t.texels.empty()) retired_.push_back(std::move(t.texels));
  t.texels.clear();
  t.texels.shrink_to_fit();
  t.width = t.height = 0;
  if (selected_ == handle) selected_ = kNoTexture;
}

void SoftwareRenderer3D::releaseAllTextures() {
  if (queued_)
    for (Texture& t : textures_)
      if (!t.texels.empty()) retired_.push_back(std::move(t.texels));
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

// The view of the following calls, added to views_ when something it depends on has changed.
uint32_t SoftwareRenderer3D::currentView() {
  if (!viewChanged_ && !views_.empty()) return static_cast<uint32_t>(views_.size() - 1);
  viewChanged_ = false;
  const ViewRect& r = projection_.view();
  View v;
  v.f = projection_.focal();
  v.cx = projection_.centreX();
  v.cy = projection_.centreY();
  v.x0 = std::max(0, r.left);
  v.y0 = std::max(0, r.top);
  v.x1 = std::min({r.right, target_.width - 1, depthWidth_ - 1});
  v.y1 = std::min({r.bottom, target_.height - 1, depthHeight_ - 1});
  v.drawable = target_.pixels && v.x0 <= v.x1 && v.y0 <= v.y1;
  v.planes = ViewPlanes(projection_, near_, far_, kGuard);
  views_.push_back(v);
  return static_cast<uint32_t>(views_.size() - 1);
}

// Polygons are tested against the view while their points are at hand: one wholly outside a
// single plane is not queued, one wholly inside is not clipped.
template <class P>
void SoftwareRenderer3D::queuePolygon(const P* points, int n, const Texture* texture) {
  const uint32_t view = currentView();
  if (!views_[view].drawable) return;
  unsigned allOut;
  const unsigned anyOut = views_[view].planes.outside(points, n, allOut);
  if (allOut) return;
  polygons_.push_back({static_cast<uint32_t>(vertices_.size()), static_cast<uint32_t>(n), view, colour_,
                       texture ? texture->texels.data() : nullptr, texture ? texture->width : 0,
                       texture ? texture->height : 0, span_, state_.depthTest, state_.depthWrite, coverage_,
                       1.0 / (1.0 - state_.depthBias), anyOut == 0});
  if constexpr (std::is_same_v<P, Vertex>) {
    vertices_.insert(vertices_.end(), points, points + n);
  } else {
    for (int i = 0; i < n; ++i) vertices_.push_back({points[i].x, points[i].y, points[i].z, 0.0, 0.0});
  }
  record({Command::Fill, static_cast<uint32_t>(polygons_.size() - 1)});
}

void SoftwareRenderer3D::drawPolygon(const Point3* points, int n) {
  if (points && n >= 3) queuePolygon(points, n, nullptr);
}

void SoftwareRenderer3D::drawTexturedPolygon(const TexPoint3* points, int n) {
  const Texture* texture = selected();
  if (points && n >= 3 && texture) queuePolygon(points, n, texture);
}

// A polygon with every point inside all six planes is drawn as it is; one with every point
// outside a single plane is dropped; only the rest goes through Sutherland-Hodgman.
void SoftwareRenderer3D::clipPolygon(const View& view, std::vector<Vertex>& poly, std::vector<Vertex>& scratch) {
  unsigned allOut;
  const unsigned anyOut = view.planes.outside(poly.data(), static_cast<int>(poly.size()), allOut);
  if (anyOut == 0) return;
  if (allOut != 0) {
    poly.clear();
    return;
  }
  for (int k = 0; k < 6; ++k) {
    if (!(anyOut & (1u << k))) continue;
    const double* p = view.planes.planes[k];
    if (poly.size() < 2) break;
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
      const Vertex& a = poly[i];
      const Vertex& b = poly[(i + 1) % n];
      const double da = p[0] * a.x + p[1] * a.y + p[2] * a.z + p[3];
      const double db = p[0] * b.x + p[1] * b.y + p[2] * b.z + p[3];
      if (da >= 0) scratch.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        const double t = da / (da - db);
        scratch.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
                           a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)});
      }
    }
    poly.swap(scratch);
  }
}

void SoftwareRenderer3D::setUpPolygon(const Polygon& p, Chunk& chunk) {
  const View& view = views_[p.view];
  const Vertex* poly = vertices_.data() + p.first;
  size_t n = p.count;
  if (!p.inside) {
    chunk.poly.assign(poly, poly + n);
    clipPolygon(view, chunk.poly, chunk.scratch);
    poly = chunk.poly.data();
    n = chunk.poly.size();
  }
  if (n < 3) return;
  std::vector<Screen>& s = chunk.screen;
  s.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const double w = 1.0 / poly[i].z;
    s[i] = {view.cx + view.f * poly[i].x * w, view.cy - view.f * poly[i].y * w, w, poly[i].u * w, poly[i].v * w};
  }
  for (size_t i = 1; i + 1 < s.size(); ++i) setUpTriangle(view, p, s[0], s[i], s[i + 1], chunk);
}

void SoftwareRenderer3D::setUpTriangle(const View& view, const Polygon& p, const Screen& a, const Screen& b,
                                       const Screen& c, Chunk& chunk) {
  const double area = (b.sx - a.sx) * (c.sy - a.sy) - (c.sx - a.sx) * (b.sy - a.sy);
  if (!(std::fabs(area) > 1e-12)) return;
  const Screen* v[3] = {&a, &b, &c};
  std::sort(v, v + 3, [](const Screen* l, const Screen* r) { return l->sy < r->sy; });
  Triangle t;
  t.rowFirst = std::max(view.y0, firstCentre(v[0]->sy));
  t.rowLast = std::min(view.y1, firstCentre(v[2]->sy) - 1);
  if (t.rowFirst > t.rowLast) return;
  t.colFirst = std::max(view.x0, firstCentre(std::min({a.sx, b.sx, c.sx})));
  t.colLast = std::min(view.x1, firstCentre(std::max({a.sx, b.sx, c.sx})) - 1);
  if (t.colFirst > t.colLast) return;
  t.topX = v[0]->sx, t.topY = v[0]->sy;
  t.midX = v[1]->sx, t.midY = v[1]->sy;
  t.botX = v[2]->sx, t.botY = v[2]->sy;
  // Screen-linear gradients of w = 1/z, u/z and v/z.
  auto grad = [&](double fa, double fb, double fc, double& dx, double& dy) {
    dx = ((fb - fa) * (c.sy - a.sy) - (fc - fa) * (b.sy - a.sy)) / area;
    dy = ((fc - fa) * (b.sx - a.sx) - (fb - fa) * (c.sx - a.sx)) / area;
  };
  t.ox = a.sx, t.oy = a.sy;
  t.w = a.w, t.uw = a.uw, t.vw = a.vw;
  grad(a.w, b.w, c.w, t.wdx, t.wdy);
  grad(a.uw, b.uw, c.uw, t.udx, t.udy);
  grad(a.vw, b.vw, c.vw, t.vdx, t.vdy);
  t.texels = p.texels;
  t.texWidth = p.texWidth;
  t.texHeight = p.texHeight;
  t.span = p.span;
  t.colour = p.colour;
  t.depthTest = p.depthTest;
  t.depthWrite = p.depthWrite;
  t.coverage = p.coverage;
  t.depthScale = p.depthScale;
  chunk.triangles.push_back(t);
  const Command fill{Command::Fill, static_cast<uint32_t>(chunk.triangles.size() - 1)};
  for (int band = t.rowFirst / kBandRows; band <= t.rowLast / kBandRows; ++band)
    chunk.bands[static_cast<size_t>(band)].push_back(fill);
}

void SoftwareRenderer3D::record(Command command) {
  commands_.push_back(command);
  if (!queued_) {
    if (gQueuedCount == kMaxQueued) completeQueuedFor(nullptr, nullptr);  // every queue, to make room
    queued_ = true;
    gQueued[gQueuedCount++] = this;
    setQueuedDrawingHook(&completeQueuedFor);
  }
}

// Completes the renderers whose target lies in [begin, end); all of them when both are null.
void SoftwareRenderer3D::completeQueuedFor(const uint32_t* begin, const uint32_t* end) {
  // Flushing takes a renderer off the list: go by a copy.
  SoftwareRenderer3D* pending[kMaxQueued];
  const int n = gQueuedCount;
  std::copy(gQueued, gQueued + n, pending);
  for (int i = 0; i < n; ++i) {
    const uint32_t* p = pending[i]->target_.pixels;
    if ((!begin && !end) || (p >= begin && p < end)) pending[i]->flush();
  }
}

void SoftwareRenderer3D::discardQueue() {
  commands_.clear();
  polygons_.clear();
  vertices_.clear();
  lines_.clear();
  retired_.clear();
  chunksUsed_ = 0;
  // The views go with the queue; the next call starts a new one.
  views_.clear();
  viewChanged_ = true;
  if (!queued_) return;
  queued_ = false;
  gQueuedCount = static_cast<int>(std::remove(gQueued, gQueued + gQueuedCount, this) - gQueued);
  if (gQueuedCount == 0) setQueuedDrawingHook(nullptr);
}

void SoftwareRenderer3D::flush() {
  if (!queued_) return;
  const int bands = (depthHeight_ + kBandRows - 1) / kBandRows;
  chunksUsed_ = static_cast<int>((commands_.size() + kChunkCommands - 1) / kChunkCommands);
  if (static_cast<int>(chunks_.size()) < chunksUsed_) chunks_.resize(static_cast<size_t>(chunksUsed_));
  pool_->run(
      chunksUsed_, [this, bands](int chunk) { setUpChunk(chunk, bands); }, bands,
      [this](int band) { drawBand(band); });
  discardQueue();
}

// Sets up one stretch of the queue: triangles of its polygons, each call filed under the bands
// of rows it touches.
void SoftwareRenderer3D::setUpChunk(int index, int bands) {
  Chunk& chunk = chunks_[static_cast<size_t>(index)];
  chunk.triangles.clear();
  if (static_cast<int>(chunk.bands.size()) < bands) chunk.bands.resize(static_cast<size_t>(bands));
  for (auto& b : chunk.bands) b.clear();
  const size_t first = static_cast<size_t>(index) * kChunkCommands;
  const size_t last = std::min(commands_.size(), first + kChunkCommands);
  for (size_t i = first; i < last; ++i) {
    const Command& c = commands_[i];
    switch (c.kind) {
      case Command::Fill:
        setUpPolygon(polygons_[c.index], chunk);
        break;
      case Command::Stroke: {
        const Line& l = lines_[c.index];
        for (int band = l.rowFirst / kBandRows; band <= l.rowLast / kBandRows; ++band)
          chunk.bands[static_cast<size_t>(band)].push_back(c);
        break;
      }
      case Command::ClearDepth:
      case Command::ClearCoverage:
        for (int band = 0; band < bands; ++band) chunk.bands[static_cast<size_t>(band)].push_back(c);
        break;
    }
  }
}

void SoftwareRenderer3D::drawBand(int band) {
  const int yFrom = band * kBandRows;
  const int yTo = std::min(yFrom + kBandRows, depthHeight_) - 1;
  for (int k = 0; k < chunksUsed_; ++k) {
    const Chunk& chunk = chunks_[static_cast<size_t>(k)];
    for (const Command& c : chunk.bands[static_cast<size_t>(band)]) {
      switch (c.kind) {
        case Command::Fill: {
          const Triangle& t = chunk.triangles[c.index];
          fillRows(t, std::max(yFrom, t.rowFirst), std::min(yTo, t.rowLast));
          break;
        }
        case Command::Stroke: {
          const Line& l = lines_[c.index];
          strokeRows(l, std::max(yFrom, l.rowFirst), std::min(yTo, l.rowLast));
          break;
        }
        case Command::ClearDepth:
          std::fill(depth_.begin() + static_cast<ptrdiff_t>(yFrom) * depthWidth_,
                    depth_.begin() + static_cast<ptrdiff_t>(yTo + 1) * depthWidth_, 0.0f);
          [[fallthrough]];
        case Command::ClearCoverage:
          std::fill(covered_.begin() + static_cast<ptrdiff_t>(yFrom) * depthWidth_,
                    covered_.begin() + static_cast<ptrdiff_t>(yTo + 1) * depthWidth_, uint8_t{0});
          break;
      }
    }
  }
}

namespace {

// Whether pixel i may be drawn under coverage C, and what drawing it records.
template <Coverage C>
inline bool coverageBlocks(const uint8_t* m, int i) {
  return C == Coverage::Under && m[i];
}
template <Coverage C>
inline void coverageMarks(uint8_t* m, int i) {
  if constexpr (C == Coverage::Mark) m[i] = 1;
}

// One row of a flat triangle: n pixels from depth value w, stepping wdx.
template <Coverage C>
inline void flatSpan(uint32_t* out, float* z, uint8_t* m, int n, double w, double wdx, uint32_t colour, bool test,
                     bool write) {
  for (int i = 0; i < n; ++i) {
    if (coverageBlocks<C>(m, i)) continue;
    const float wf = static_cast<float>(w + wdx * i);
    if (test && !(wf > z[i])) continue;
    out[i] = colour;
    if (write) z[i] = wf;
    coverageMarks<C>(m, i);
  }
}

// Texel coordinates in 16.16 fixed point with 1/1024 texel to spare at either end: the linear
// steps between two exact ends then stay on the texture without a clamp.
inline bool fitsFixed(double a, double b, int size) {
  constexpr double kSpare = 1.0 / 1024;
  return std::min(a, b) >= kSpare && std::max(a, b) <= size - kSpare;
}

// Half away from zero, as std::lround, without its library call (two per span).
inline int32_t roundedStep(double x) { return static_cast<int32_t>(x < 0 ? x - 0.5 : x + 0.5); }

struct TexturedRow {
  const uint32_t* texels;
  int width, height;
  bool test, write;
};

// Pixels [i0, i1] of a row, texel coordinates (u, v) (already +0.5) running linearly from
// (uS, vS) at i0 to (uE, vE) at i0 + steps.
template <Coverage C>
inline void texturedPiece(const TexturedRow& t, uint32_t* out, float* z, uint8_t* m, int i0, int i1, int steps,
                          double uS, double vS, double uE, double vE, double w, double wdx) {
  if (fitsFixed(uS, uE, t.width) && fitsFixed(vS, vE, t.height)) {
    const double inv = steps > 0 ? 65536.0 / steps : 0.0;
    int32_t u = static_cast<int32_t>(uS * 65536.0), v = static_cast<int32_t>(vS * 65536.0);
    const int32_t du = roundedStep((uE - uS) * inv);
    const int32_t dv = roundedStep((vE - vS) * inv);
    for (int i = i0; i <= i1; ++i, u += du, v += dv) {
      if (coverageBlocks<C>(m, i)) continue;
      const float wf = static_cast<float>(w + wdx * i);
      if (t.test && !(wf > z[i])) continue;
      const uint32_t c = t.texels[static_cast<size_t>(v >> 16) * t.width + (u >> 16)];
      if (c & kTransparentBit) continue;
      out[i] = c;
      if (t.write) z[i] = wf;
      coverageMarks<C>(m, i);
    }
    return;
  }
  // Near or beyond the texture's edge: the kit clamps to the edge texels.
  const double du = steps > 0 ? (uE - uS) / steps : 0.0, dv = steps > 0 ? (vE - vS) / steps : 0.0;
  for (int i = i0, k = 0; i <= i1; ++i, ++k) {
    if (coverageBlocks<C>(m, i)) continue;
    const float wf = static_cast<float>(w + wdx * i);
    if (t.test && !(wf > z[i])) continue;
    const double uf = std::floor(uS + du * k), vf = std::floor(vS + dv * k);
    const int tx = uf < 0 ? 0 : uf >= t.width ? t.width - 1 : static_cast<int>(uf);
    const int ty = vf < 0 ? 0 : vf >= t.height ? t.height - 1 : static_cast<int>(vf);
    const uint32_t c = t.texels[static_cast<size_t>(ty) * t.width + tx];
    if (c & kTransparentBit) continue;
    out[i] = c;
    if (t.write) z[i] = wf;
    coverageMarks<C>(m, i);
  }
}

}  // namespace

void SoftwareRenderer3D::fillRows(const Triangle& t, int yFrom, int yTo) {
  switch (t.coverage) {
    case Coverage::Off: fillRowsAs<Coverage::Off>(t, yFrom, yTo); break;
    case Coverage::Mark: fillRowsAs<Coverage::Mark>(t, yFrom, yTo); break;
    case Coverage::Under: fillRowsAs<Coverage::Under>(t, yFrom, yTo); break;
  }
}

template <Coverage C>
void SoftwareRenderer3D::fillRowsAs(const Triangle& t, int yFrom, int yTo) {
  auto edgeX = [](double px, double py, double qx, double qy, double y) {
    return px + (y - py) * (qx - px) / (qy - py);
  };
  const TexturedRow row{t.texels, t.texWidth, t.texHeight, t.depthTest, t.depthWrite};
  for (int y = yFrom; y <= yTo; ++y) {
    const double yc = y + 0.5;
    const double xLong = edgeX(t.topX, t.topY, t.botX, t.botY, yc);
    const double xShort = yc < t.midY ? edgeX(t.topX, t.topY, t.midX, t.midY, yc)
                                      : edgeX(t.midX, t.midY, t.botX, t.botY, yc);
    const double xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
    const int xFirst = std::max(t.colFirst, firstCentre(xl));
    const int xLast = std::min(t.colLast, firstCentre(xr) - 1);
    if (xFirst > xLast) continue;
    const double px = xFirst + 0.5 - t.ox, py = yc - t.oy;
    const double w = t.w + t.wdx * px + t.wdy * py;
    uint32_t* out = target_.pixels + static_cast<size_t>(y) * target_.stride + xFirst;
    float* z = depth_.data() + static_cast<size_t>(y) * depthWidth_ + xFirst;
    uint8_t* m = covered_.data() + static_cast<size_t>(y) * depthWidth_ + xFirst;
    const int n = xLast - xFirst + 1;
    if (!t.texels) {
      flatSpan<C>(out, z, m, n, w * t.depthScale, t.wdx * t.depthScale, t.colour, t.depthTest, t.depthWrite);
      continue;
    }
    // Exact texel coordinates every `span` pixels and at the last pixel, linear steps between.
    const double uw = t.uw + t.udx * px + t.udy * py;
    const double vw = t.vw + t.vdx * px + t.vdy * py;
    auto exact = [&](int i, double& u, double& v) {
      const double zi = 1.0 / (w + t.wdx * i);
      u = (uw + t.udx * i) * zi + 0.5;
      v = (vw + t.vdx * i) * zi + 0.5;
    };
    double uS, vS;
    exact(0, uS, vS);
    for (int i0 = 0; i0 < n;) {
      const int iE = std::min(i0 + t.span, n - 1);
      double uE = uS, vE = vS;
      if (iE > i0) exact(iE, uE, vE);
      // A whole span leaves its end pixel to the next one; the last one draws it.
      const int i1 = iE == n - 1 ? iE : iE - 1;
      texturedPiece<C>(row, out, z, m, i0, i1, iE - i0, uS, vS, uE, vE, w * t.depthScale, t.wdx * t.depthScale);
      i0 = i1 + 1;
      uS = uE;
      vS = vE;
    }
  }
}

void SoftwareRenderer3D::drawLine(const Point3& pa, const Point3& pb) {
  const View& view = views_[currentView()];
  if (!view.drawable) return;
  const int sx0 = view.x0, sy0 = view.y0, sx1 = view.x1, sy1 = view.y1;
  poly_.assign({{pa.x, pa.y, pa.z, 0, 0}, {pb.x, pb.y, pb.z, 0, 0}});
  // A segment is a two-point polygon: clipping keeps its inside part (possibly as a degenerate
  // polygon of two or three points on the segment).
  clipPolygon(view, poly_, scratch_);
  if (poly_.size() < 2) return;
  // The clipped part is the stretch between the points farthest apart along the segment.
  const double dx = pb.x - pa.x, dy = pb.y - pa.y, dz = pb.z - pa.z;
  auto along = [&](const Vertex& p) { return (p.x - pa.x) * dx + (p.y - pa.y) * dy + (p.z - pa.z) * dz; };
  auto [lo, hi] = std::minmax_element(poly_.begin(), poly_.end(),
                                      [&](const Vertex& p, const Vertex& q) { return along(p) < along(q); });
  const Vertex e0 = *lo, e1 = *hi;
  const double f = view.f, cx = view.cx, cy = view.cy;
  const double w0 = 1.0 / e0.z, w1 = 1.0 / e1.z;
  const double x0 = cx + f * e0.x * w0, y0 = cy - f * e0.y * w0;
  const double x1 = cx + f * e1.x * w1, y1 = cy - f * e1.y * w1;
  const double ddx = x1 - x0, ddy = y1 - y0;
  Line l;
  l.xMajor = std::fabs(ddx) >= std::fabs(ddy);
  l.m0 = l.xMajor ? x0 : y0;
  l.m1 = l.xMajor ? x1 : y1;
  if (l.m0 == l.m1) return;
  l.other0 = l.xMajor ? y0 : x0;
  l.dOther = l.xMajor ? ddy : ddx;
  l.w0 = w0;
  l.dw = w1 - w0;
  // One pixel per column (or row) whose centre lies between the end points.
  l.first = firstCentre(std::min(l.m0, l.m1));
  l.last = firstCentre(std::max(l.m0, l.m1)) - 1;
  if (l.first > l.last) return;
  l.rowFirst = std::max(sy0, static_cast<int>(std::floor(std::min(y0, y1))) - 1);
  l.rowLast = std::min(sy1, static_cast<int>(std::floor(std::max(y0, y1))) + 1);
  if (l.rowFirst > l.rowLast) return;
  l.colFirst = sx0;
  l.colLast = sx1;
  l.colour = colour_;
  l.depthTest = state_.depthTest;
  l.depthWrite = state_.depthWrite;
  l.coverage = coverage_;
  l.depthScale = 1.0 / (1.0 - state_.depthBias);
  lines_.push_back(l);
  record({Command::Stroke, static_cast<uint32_t>(lines_.size() - 1)});
}

void SoftwareRenderer3D::strokeRows(const Line& l, int yFrom, int yTo) {
  int first = l.first, last = l.last;
  if (!l.xMajor) {
    first = std::max(first, yFrom);
    last = std::min(last, yTo);
  }
  for (int i = first; i <= last; ++i) {
    const double t = (i + 0.5 - l.m0) / (l.m1 - l.m0);
    const int o = static_cast<int>(std::floor(l.other0 + t * l.dOther));
    const int px = l.xMajor ? i : o;
    const int py = l.xMajor ? o : i;
    if (px < l.colFirst || px > l.colLast || py < yFrom || py > yTo) continue;
    const float wf = static_cast<float>((l.w0 + t * l.dw) * l.depthScale);
    const size_t at = static_cast<size_t>(py) * depthWidth_ + px;
    if (l.coverage == Coverage::Under && covered_[at]) continue;
    float& z = depth_[at];
    if (l.depthTest && !(wf > z)) continue;
    target_.pixels[static_cast<size_t>(py) * target_.stride + px] = l.colour;
    if (l.depthWrite) z = wf;
    if (l.coverage == Coverage::Mark) covered_[at] = 1;
  }
}

}  // namespace kx::kit
