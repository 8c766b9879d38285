#pragma once
// Virtual buffers of the graphics kit: off-screen pages that everything is drawn into.
//
// Pixels are uint32_t 0x00RRGGBB, rows top to bottom, stride = width. Coordinates are integer
// pixels, x to the right, y downwards. Rectangles are inclusive on all four edges.
//
// The kit keeps one active buffer (selected by handle); the drawing routines of the programs draw
// into it. Every routine here is safe against coordinates and sizes outside the buffer: nothing
// is ever read or written past a buffer.
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace kx::kit {

using Pixel = uint32_t;

// A 3D back-end that queues drawing into a buffer's pixels installs this hook while it has queued
// work. Every access to a buffer's pixels (and copying, moving or freeing a buffer) calls it first
// with the buffer's pixel range, so queued 3D drawing is complete before 2D drawing or reading
// touches the buffer: both keep the order of the calls.
using QueuedDrawingHook = void (*)(const uint32_t* begin, const uint32_t* end);
void setQueuedDrawingHook(QueuedDrawingHook hook);
namespace detail {
extern std::atomic<QueuedDrawingHook> queuedDrawingHook;
}

// Colour from red, green, blue 0..255 (values outside are clamped).
constexpr Pixel rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<Pixel>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}
constexpr int redOf(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int greenOf(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int blueOf(Pixel p) { return static_cast<int>(p & 0xFF); }

// Inclusive rectangle: columns left..right, rows top..bottom. Empty when right < left or bottom < top.
struct Rect {
  int left = 0, right = -1, top = 0, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
  int width() const { return empty() ? 0 : right - left + 1; }
  int height() const { return empty() ? 0 : bottom - top + 1; }
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const Rect&) const = default;
};
Rect intersect(const Rect& a, const Rect& b);

// Largest side and pixel count the kit allocates (a 16384 x 16384 page is 1 GiB).
inline constexpr int kMaxSide = 16384;
inline constexpr int64_t kMaxPixels = int64_t(8192) * 8192;
// True when a buffer of w x h may be allocated.
bool validSize(int width, int height);

// A virtual buffer. Its clip rectangle limits every drawing routine (not the block and copy
// routines' reads); it starts as the whole buffer.
class Buffer {
 public:
  Buffer() = default;
  // A buffer of w x h filled with black; an invalid size gives an empty (0 x 0) buffer.
  Buffer(int width, int height, Pixel fill = 0);
  Buffer(const Buffer& other);
  Buffer(Buffer&& other) noexcept;
  Buffer& operator=(const Buffer& other);
  Buffer& operator=(Buffer&& other) noexcept;
  ~Buffer();

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rect bounds() const { return {0, width_ - 1, 0, height_ - 1}; }

  Pixel* pixels() {
    completeQueued();
    return pixels_.data();
  }
  const Pixel* pixels() const {
    completeQueued();
    return pixels_.data();
  }
  Pixel* row(int y) {
    completeQueued();
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const Pixel* row(int y) const {
    completeQueued();
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  // Pixel at (x, y); 0 outside the buffer.
  Pixel at(int x, int y) const;
  // Sets one pixel when inside the clip rectangle.
  void plot(int x, int y, Pixel colour) {
    completeQueued();
    if (clip_.contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  }

  const Rect& clip() const { return clip_; }
  // The clip rectangle is always kept inside the buffer.
  void setClip(const Rect& clip);
  void resetClip() { clip_ = bounds(); }

 private:
  void completeQueued() const {
    if (QueuedDrawingHook hook = detail::queuedDrawingHook.load(std::memory_order_relaxed); hook && !pixels_.empty())
      hook(pixels_.data(), pixels_.data() + pixels_.size());
  }

  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
  Rect clip_;
};

// Fills the whole buffer (ignoring the clip rectangle).
void clear(Buffer& buffer, Pixel colour);

// Every pixel of `page` that still holds `key` takes the pixel of `picture` at the same place: what
// was drawn onto a page cleared to `key` lies over a picture drawn elsewhere. Only the area both
// buffers cover is touched.
void fillKeyFrom(Buffer& page, const Buffer& picture, Pixel key);

// Copies the rectangle `source` of `from` into `to` with its lower-left corner at (destLeft,
// destBottom), as the kit's buffer copy does. Parts outside either buffer are left out.
// `from` and `to` may be the same buffer (overlap is handled).
void copyRect(const Buffer& from, const Rect& source, Buffer& to, int destLeft, int destBottom);

// A block of pixels read from or written to a buffer, in the kit's block order: the FIRST row is
// the BOTTOM row of the rectangle (rows bottom to top). flipBlock turns the rows over.
struct Block {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Reads the w x h rectangle whose lower-left corner is (left, bottom); pixels outside the buffer
// read as 0. An invalid size gives an empty block.
Block readBlock(const Buffer& buffer, int left, int bottom, int width, int height);
// Writes a block with its lower-left corner at (left, bottom), clipped to the clip rectangle.
void writeBlock(Buffer& buffer, const Block& block, int left, int bottom);
// Scales a block to w x h (bilinear when enlarging, averaging when shrinking). An empty block or
// an invalid target size gives an empty block.
Block scaleBlock(const Block& block, int width, int height);
// Turns the rows over (first row becomes last).
void flipBlock(Block& block);

// Grey levels in place: every pixel becomes its luminance 0.299 R + 0.587 G + 0.114 B.
void convertToGrey(std::span<Pixel> pixels);

// The kit's buffer table: buffers addressed by handle (>= 0) and one active buffer.
// Allocates a buffer of w x h (black); -1 when the size is invalid.
int allocateBuffer(int width, int height);
// Hands an existing buffer to the table; -1 when it is empty.
int addBuffer(Buffer&& buffer);
// The buffer of a handle; nullptr for an unknown handle.
Buffer* bufferByHandle(int handle);
// Makes a buffer active; false (and nothing changes) for an unknown handle.
bool selectBuffer(int handle);
// The active buffer's handle (-1 when none) and the buffer itself (an empty 0 x 0 buffer when
// none is active, so that drawing into it does nothing).
int activeHandle();
Buffer& activeBuffer();
// Frees one buffer (the active one too; then none is active) or all of them.
void freeBuffer(int handle);
void freeAllBuffers();

}  // namespace kx::kit
