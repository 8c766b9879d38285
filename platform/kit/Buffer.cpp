/*
 * Implements the kit's pixel buffers and the operations on them: sized construction, clipped
 * copying, reading and writing blocks, resampling, flipping and greying. It also keeps a
 * process-wide table that hands out integer handles for buffers and tracks the active one. A
 * Buffer calls completeQueued() before its pixels are read, copied or given up, so drawing queued
 * through the hook lands first. Rects are inclusive. A Block stores its rows from a given bottom
 * row upward.
 */
#include "Buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace kx::kit {

// The result is empty when the rectangles do not overlap, and callers test empty() before using
// it.
Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::min(a.right, b.right), std::max(a.top, b.top),
          std::min(a.bottom, b.bottom)};
}

// The product is taken in 64 bits, so two large sides cannot overflow int before kMaxPixels is
// checked.
bool validSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         int64_t(width) * height <= kMaxPixels;
}

Buffer::Buffer(int width, int height, Pixel fill) {
  // An invalid size leaves the buffer empty: 0 x 0 with no pixels.
  if (!validSize(width, height)) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, fill);
  clip_ = bounds();
}

std::atomic<QueuedDrawingHook> detail::queuedDrawingHook{nullptr};

// Relaxed ordering: only the pointer value itself is published.
void setQueuedDrawingHook(QueuedDrawingHook hook) { detail::queuedDrawingHook.store(hook, std::memory_order_relaxed); }

Buffer::Buffer(const Buffer& other) : width_(other.width_), height_(other.height_), clip_(other.clip_) {
  // Pending drawing on the source is finished before its pixels are copied.
  other.completeQueued();
  pixels_ = other.pixels_;
}

Buffer::Buffer(Buffer&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), clip_(other.clip_) {
  // The source is left as an empty 0 x 0 buffer with an empty clip.
  other.width_ = other.height_ = 0;
  other.clip_ = Rect{};
}

Buffer& Buffer::operator=(const Buffer& other) {
  if (this == &other) return *this;
  // Both sides are completed: this buffer's storage is being replaced and the other's is about to
  // be read.
  completeQueued();
  other.completeQueued();
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  clip_ = other.clip_;
  return *this;
}

// The storage keeps its place when moved, so queued drawing still lands in it; only the storage
// given up here must be complete first.
Buffer& Buffer::operator=(Buffer&& other) noexcept {
  if (this == &other) return *this;
  completeQueued();
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  clip_ = other.clip_;
  other.width_ = other.height_ = 0;
  other.clip_ = Rect{};
  return *this;
}

Buffer::~Buffer() { completeQueued(); }

Pixel Buffer::at(int x, int y) const {
  // An out-of-range read returns 0 without waiting on queued drawing.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  completeQueued();
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

// The clip never extends outside the buffer.
void Buffer::setClip(const Rect& clip) { clip_ = intersect(clip, bounds()); }

void clear(Buffer& buffer, Pixel colour) {
  // Fills every pixel, ignoring the clip.
  std::fill(buffer.pixels(), buffer.pixels() + size_t(buffer.width()) * buffer.height(), colour);
}

void fillKeyFrom(Buffer& page, const Buffer& picture, Pixel key) {
  // Only the overlap of the two buffers is visited. Each pixel equal to key takes the picture's
  // pixel.
  const int w = std::min(page.width(), picture.width()), h = std::min(page.height(), picture.height());
  for (int y = 0; y < h; ++y) {
    Pixel* p = page.row(y);
    const Pixel* q = picture.row(y);
    for (int x = 0; x < w; ++x)
      if (p[x] == key) p[x] = q[x];
  }
}

// Clipping shifts the destination along with the source. A source starting at left -2 is cut to
// start at 0, so the copy lands two columns right of destLeft. The copy is bounded by the buffers,
// not by the destination's clip.
void copyRect(const Buffer& from, const Rect& source, Buffer& to, int destLeft, int destBottom) {
  if (source.empty()) return;
  // Destination top-left of the whole source rectangle.
  const int destTop = destBottom - source.height() + 1;
  // Clip the source to its buffer, moving the destination along.
  Rect src = intersect(source, from.bounds());
  if (src.empty()) return;
  int dx = destLeft + (src.left - source.left);
  int dy = destTop + (src.top - source.top);
  // Clip against the destination buffer.
  Rect dst{dx, dx + src.width() - 1, dy, dy + src.height() - 1};
  Rect cut = intersect(dst, to.bounds());
  if (cut.empty()) return;
  src.left += cut.left - dst.left;
  src.top += cut.top - dst.top;
  const int w = cut.width(), h = cut.height();
  // Row order matters only inside one buffer; memmove already handles overlap within a row.
  const bool same = &from == &to;
  // Same buffer with the destination below the source: copy bottom-up so rows are not overwritten.
  if (same && cut.top > src.top) {
    for (int r = h - 1; r >= 0; --r)
      std::memmove(to.row(cut.top + r) + cut.left, from.row(src.top + r) + src.left, w * sizeof(Pixel));
  } else {
    for (int r = 0; r < h; ++r)
      std::memmove(to.row(cut.top + r) + cut.left, from.row(src.top + r) + src.left, w * sizeof(Pixel));
  }
}

// The block's row r comes from buffer row bottom - r. Parts outside the buffer stay 0.
Block readBlock(const Buffer& buffer, int left, int bottom, int width, int height) {
  Block b;
  // An invalid size returns an empty block.
  if (!validSize(width, height)) return b;
  b.width = width;
  b.height = height;
  b.pixels.assign(size_t(width) * height, 0);
  for (int r = 0; r < height; ++r) {
    const int y = bottom - r;
    if (y < 0 || y >= buffer.height()) continue;
    const int x0 = std::max(left, 0), x1 = std::min(left + width - 1, buffer.width() - 1);
    if (x1 < x0) continue;
    std::memcpy(&b.pixels[size_t(r) * width + (x0 - left)], buffer.row(y) + x0, (x1 - x0 + 1) * sizeof(Pixel));
  }
  return b;
}

// Unlike copyRect, writing is confined to the destination's clip. Block row r lands on row bottom
// - r.
void writeBlock(Buffer& buffer, const Block& block, int left, int bottom) {
  // Blocks whose pixel vector is shorter than width * height are ignored.
  if (block.empty() || block.pixels.size() < size_t(block.width) * block.height) return;
  const Rect& clip = buffer.clip();
  if (clip.empty()) return;
  const int x0 = std::max(left, clip.left), x1 = std::min(left + block.width - 1, clip.right);
  if (x1 < x0) return;
  for (int r = 0; r < block.height; ++r) {
    const int y = bottom - r;
    if (y < clip.top || y > clip.bottom) continue;
    std::memcpy(buffer.row(y) + x0, &block.pixels[size_t(r) * block.width + (x0 - left)],
                (x1 - x0 + 1) * sizeof(Pixel));
  }
}

namespace {

// One axis of a resampling: for every target index the source span [a, b) in source units (16.16).
struct Span {
  int64_t a, b;
};

// With a ratio of 2.5, target column 1 covers [2.5, 5): source column 2 weighs 0.5, columns 3 and
// 4 weigh 1 each.
Pixel averageArea(const Block& s, double fx0, double fx1, double fy0, double fy1) {
  // Box filter over the source area [fx0, fx1) x [fy0, fy1) with fractional edge weights.
  double sr = 0, sg = 0, sb = 0, sw = 0;
  const int ix0 = static_cast<int>(fx0), ix1 = std::min(static_cast<int>(std::ceil(fx1)), s.width);
  const int iy0 = static_cast<int>(fy0), iy1 = std::min(static_cast<int>(std::ceil(fy1)), s.height);
  for (int y = iy0; y < iy1; ++y) {
    const double wy = std::min(fy1, y + 1.0) - std::max(fy0, double(y));
    if (wy <= 0) continue;
    const Pixel* row = &s.pixels[size_t(y) * s.width];
    for (int x = ix0; x < ix1; ++x) {
      const double wx = std::min(fx1, x + 1.0) - std::max(fx0, double(x));
      if (wx <= 0) continue;
      const double w = wx * wy;
      const Pixel p = row[x];
      sr += w * redOf(p);
      sg += w * greenOf(p);
      sb += w * blueOf(p);
      sw += w;
    }
  }
  // No covered area yields black.
  if (sw <= 0) return 0;
  // Adding 0.5 rounds each channel to the nearest integer.
  return rgb(int(sr / sw + 0.5), int(sg / sw + 0.5), int(sb / sw + 0.5));
}

}  // namespace

Block scaleBlock(const Block& s, int width, int height) {
  Block d;
  // A bad source or an invalid target size yields an empty block.
  if (s.empty() || s.pixels.size() < size_t(s.width) * s.height || !validSize(width, height)) return d;
  d.width = width;
  d.height = height;
  d.pixels.resize(size_t(width) * height);
  if (width == s.width && height == s.height) {
    d.pixels.assign(s.pixels.begin(), s.pixels.begin() + size_t(width) * height);
    return d;
  }
  const double kx = double(s.width) / width, ky = double(s.height) / height;
  // Area averaging is used only when both axes shrink; shrinking one axis while growing the other
  // falls through to bilinear.
  if (kx > 1.0 && ky > 1.0) {
    // Shrinking both ways: average the covered source area.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        d.pixels[size_t(y) * width + x] = averageArea(s, x * kx, (x + 1) * kx, y * ky, (y + 1) * ky);
    return d;
  }
  // Bilinear, sampling at pixel centres; edges clamp.
  std::vector<int> x0(width), x1(width);
  std::vector<int> fx(width);
  for (int x = 0; x < width; ++x) {
    // Maps the target pixel's centre into the source. Doubling 4 to 8 gives kx = 0.5, so x = 3
    // maps to sx = 1.25: i = 1 with weight fx = 64 of 256 toward column 2.
    double sx = (x + 0.5) * kx - 0.5;
    if (sx < 0) sx = 0;
    int i = static_cast<int>(sx);
    // Clamping keeps both neighbours inside the source at the right edge.
    if (i > s.width - 1) i = s.width - 1;
    x0[x] = i;
    x1[x] = std::min(i + 1, s.width - 1);
    fx[x] = static_cast<int>((sx - i) * 256.0);
  }
  for (int y = 0; y < height; ++y) {
    double sy = (y + 0.5) * ky - 0.5;
    if (sy < 0) sy = 0;
    int j = static_cast<int>(sy);
    if (j > s.height - 1) j = s.height - 1;
    const int j1 = std::min(j + 1, s.height - 1);
    const int fy = static_cast<int>((sy - j) * 256.0);
    const Pixel* r0 = &s.pixels[size_t(j) * s.width];
    const Pixel* r1 = &s.pixels[size_t(j1) * s.width];
    Pixel* out = &d.pixels[size_t(y) * width];
    for (int x = 0; x < width; ++x) {
      const Pixel a = r0[x0[x]], b = r0[x1[x]], c = r1[x0[x]], e = r1[x1[x]];
      const int wx = fx[x];
      auto mix = [&](int sh) {
        const int top = (((a >> sh) & 0xFF) * (256 - wx) + ((b >> sh) & 0xFF) * wx);
        const int bot = (((c >> sh) & 0xFF) * (256 - wx) + ((e >> sh) & 0xFF) * wx);
        // top and bot carry 8 fractional bits each. Weighting by fy adds 8 more, so adding 32768
        // and shifting by 16 rounds back to 0..255.
        return static_cast<Pixel>(((top * (256 - fy) + bot * fy) + 32768) >> 16);
      };
      // Only the three colour bytes are set; the bits above them stay zero.
      out[x] = (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }
  }
  return d;
}

void flipBlock(Block& block) {
  if (block.empty()) return;
  // Rows are swapped pairwise from the outside in; the middle row of an odd height stays in place.
  for (int a = 0, b = block.height - 1; a < b; ++a, --b)
    std::swap_ranges(block.pixels.begin() + size_t(a) * block.width,
                     block.pixels.begin() + size_t(a + 1) * block.width,
                     block.pixels.begin() + size_t(b) * block.width);
}

void convertToGrey(std::span<Pixel> pixels) {
  for (Pixel& p : pixels) {
    // Weights in 1/1024: 306 + 601 + 117 = 1024.
    const int v = (306 * redOf(p) + 601 * greenOf(p) + 117 * blueOf(p) + 512) >> 10;
    p = rgb(v, v, v);
  }
}

namespace {

// Handles come from next and are not reused until freeAllBuffers() resets it. active is -1 when no
// buffer is selected.
struct Table {
  std::map<int, std::unique_ptr<Buffer>> buffers;
  int next = 0;
  int active = -1;
};

Table& table() {
  static Table t;
  return t;
}

// An empty buffer stands in when the active handle names no buffer.
Buffer& noBuffer() {
  static Buffer none;
  return none;
}

}  // namespace

int allocateBuffer(int width, int height) {
  if (!validSize(width, height)) return -1;
  return addBuffer(Buffer(width, height));
}

int addBuffer(Buffer&& buffer) {
  // Empty buffers, including those from invalid sizes, get no handle.
  if (buffer.empty()) return -1;
  Table& t = table();
  // Handles only increase, so a freed handle stays invalid.
  const int handle = t.next++;
  t.buffers[handle] = std::make_unique<Buffer>(std::move(buffer));
  return handle;
}

Buffer* bufferByHandle(int handle) {
  auto& b = table().buffers;
  auto it = b.find(handle);
  return it == b.end() ? nullptr : it->second.get();
}

bool selectBuffer(int handle) {
  if (!bufferByHandle(handle)) return false;
  table().active = handle;
  return true;
}

int activeHandle() { return table().active; }

Buffer& activeBuffer() {
  Buffer* b = bufferByHandle(table().active);
  return b ? *b : noBuffer();
}

void freeBuffer(int handle) {
  Table& t = table();
  // Erasing an unknown handle does nothing. Freeing the active buffer leaves none selected.
  t.buffers.erase(handle);
  if (t.active == handle) t.active = -1;
}

void freeAllBuffers() {
  Table& t = table();
  t.buffers.clear();
  t.active = -1;
  // Numbering restarts at 0, so old handles may come to name new buffers.
  t.next = 0;
}

}  // namespace kx::kit
