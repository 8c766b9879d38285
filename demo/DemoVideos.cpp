#include "DemoVideos.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Avi.h"
#include "Buffer.h"
#include "Draw.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

using kx::kit::Buffer;
using kx::kit::Pixel;
using kx::kit::Point;
using kx::kit::rgb;

constexpr int kWidth = 160, kHeight = 120, kRate = 10, kFrames = 20;

// A glider seen from the side, nose to the right, centred at (x, y).
void glider(Buffer& b, int x, int y, Pixel colour) {
  kx::kit::fillRect(b, x - 24, y - 1, x + 20, y + 1, colour);    // fuselage
  kx::kit::fillRect(b, x - 6, y - 2, x + 2, y - 1, colour);      // wing root
  const Point fin[] = {{x - 24, y - 1}, {x - 24, y - 10}, {x - 18, y - 1}};
  kx::kit::fillPolygon(b, fin, colour);
}

// Frame i of a video: sky, ground and the glider's path for that ending.
void drawFrame(Buffer& b, int kind, int i) {
  const int ground = 90;
  kx::kit::fillRect(b, 0, 0, kWidth - 1, ground - 1, kind == 0 ? rgb(120, 90, 90) : rgb(110, 170, 235));
  kx::kit::fillRect(b, 0, ground, kWidth - 1, kHeight - 1, kind == 1 ? rgb(190, 170, 60) : rgb(70, 140, 60));
  if (kind == 0) {
    // Crash: the glider dives into the ground and breaks up.
    if (i < 12) {
      glider(b, 30 + i * 8, 20 + i * 6, rgb(245, 245, 245));
    } else {
      for (int k = 0; k < 6; ++k) kx::kit::fillRect(b, 100 + k * 7 - (i - 12), ground - 3 - (k % 3) * (i - 11),
                                                    103 + k * 7 - (i - 12), ground - 1 - (k % 3) * (i - 11),
                                                    rgb(245, 245, 245));
      kx::kit::fillCircle(b, 120, ground, 4 + (i - 12) * 2, rgb(120, 110, 100));
    }
  } else if (kind == 1) {
    // Outlanding: a glider settles into a field.
    const int y = i < 14 ? 40 + i * 3 : ground - 3;
    glider(b, 20 + std::min(i, 16) * 6, y, rgb(245, 245, 245));
    kx::kit::fillRect(b, 0, ground + 10, kWidth - 1, ground + 11, rgb(120, 100, 40));
  } else {
    // Success: the glider crosses the finish line, the flags wave.
    kx::kit::fillRect(b, 110, 30, 111, ground - 1, rgb(40, 40, 40));
    kx::kit::fillRect(b, 112, 30 + (i % 2) * 2, 126, 38 + (i % 2) * 2, rgb(230, 40, 40));
    glider(b, 10 + i * 8, 55, rgb(245, 245, 245));
  }
}

}  // namespace

bool writeDemoVideos(const fs::path& root, std::string& error) {
  const fs::path folder = root / "Daten" / "Anim";
  const std::array<const char*, 3> names = {"absturz.avi", "aussenlandung.avi", "geschafft.avi"};
  Buffer page(kWidth, kHeight);
  std::vector<uint8_t> frame(static_cast<size_t>(kWidth) * kHeight * 3);
  for (int kind = 0; kind < 3; ++kind) {
    const fs::path file = folder / names[static_cast<size_t>(kind)];
    kx::kit::AviWriter avi;
    if (!avi.open(file, {kx::kit::kAviMotionJpeg, kWidth, kHeight, kRate, 8000}, &error)) return false;
    for (int i = 0; i < kFrames; ++i) {
      drawFrame(page, kind, i);
      // The AVI wants blue, green, red with the bottom row first.
      for (int y = 0; y < kHeight; ++y) {
        const Pixel* row = page.row(kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x) {
          uint8_t* p = &frame[(static_cast<size_t>(y) * kWidth + x) * 3];
          p[0] = static_cast<uint8_t>(kx::kit::blueOf(row[x]));
          p[1] = static_cast<uint8_t>(kx::kit::greenOf(row[x]));
          p[2] = static_cast<uint8_t>(kx::kit::redOf(row[x]));
        }
      }
      if (!avi.writeFrame(frame.data())) {
        error = file.string() + ": cannot be written";
        return false;
      }
    }
    if (!avi.close()) {
      error = file.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace kx::demo
