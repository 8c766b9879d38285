#include "DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Draw.h"
#include "Pictures.h"

namespace kx::demo {
namespace {
namespace fs = std::filesystem;
using namespace kx::kit;

Pixel mix(Pixel a, Pixel b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return rgb(m(redOf(a), redOf(b)), m(greenOf(a), greenOf(b)), m(blueOf(a), blueOf(b)));
}

// Deterministic pseudo-random numbers (the demo data must not change between runs).
struct Lcg {
  uint32_t s;
  double next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / double(1 << 24);
  }
};

// A soft cumulus: overlapping white discs, shaded grey towards the flat base.
void cloud(Buffer& b, int cx, int cy, int size, Lcg& rnd) {
  for (int i = 0; i < 14; ++i) {
    const int r = int(size * (0.35 + 0.3 * rnd.next()));
    const int x = cx + int((rnd.next() - 0.5) * size * 2.2);
    const int y = cy - int(rnd.next() * size * 0.6);
    fillCircle(b, x, y + r / 3, r, rgb(205, 212, 222));
    fillCircle(b, x, y, r, rgb(250, 251, 253));
  }
  fillRect(b, cx - size * 2, cy + size / 2, cx + size * 2, cy + size, rgb(0, 0, 0));  // cut below
}

void background(Buffer& b) {
  const int w = b.width(), h = b.height();
  const int horizon = h * 58 / 100;
  // Sky: deep blue at the top, paling only near the horizon, so that the loading screen's white
  // text (its box lies at about 26-58 % across, 9-42 % down at every screen size) stands out.
  for (int y = 0; y < horizon; ++y)
    fillRect(b, 0, y, w - 1, y, mix(rgb(38, 92, 178), rgb(196, 220, 238), std::pow(double(y) / horizon, 2.5)));
  // Clouds drawn on a copy so that their cut-off bases can be masked with the sky again; none
  // behind the loading box.
  Buffer clouds(w, horizon, 0);
  Lcg rnd{20260101u};
  const int spots[][3] = {{115, 150, 55}, {790, 160, 60}, {960, 80, 35}, {110, 300, 30}, {640, 40, 25}};
  for (const auto& s : spots) cloud(clouds, s[0] * w / 1024, s[1] * h / 768, s[2] * w / 1024, rnd);
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < w; ++x)
      if (clouds.at(x, y)) b.row(y)[x] = mix(b.at(x, y), clouds.at(x, y), 0.92);
  // Two ranges of hills, the far one bluish in the haze.
  for (int x = 0; x < w; ++x) {
    const double u = double(x) / w;
    const int far = horizon - int(h * (0.06 + 0.03 * std::sin(u * 9.0) + 0.02 * std::sin(u * 23.0 + 1.0)));
    const int near = horizon - int(h * (0.02 + 0.025 * std::sin(u * 5.0 + 2.0)));
    fillRect(b, x, far, x, horizon, rgb(120, 146, 160));
    fillRect(b, x, near, x, horizon + 4, rgb(78, 118, 70));
  }
  // Fields below the horizon.
  for (int y = horizon; y < h; ++y)
    fillRect(b, 0, y, w - 1, y, mix(rgb(96, 140, 72), rgb(62, 102, 48), double(y - horizon) / (h - horizon)));
  // A glider high in the sky: fuselage, long wings, tail.
  const int gx = w * 75 / 100, gy = h * 32 / 100, span = w / 7;
  const Pixel white = rgb(246, 246, 246);
  const Point wing[] = {{gx - span, gy + 4}, {gx + span, gy - 6}, {gx + span, gy - 3}, {gx - span, gy + 7}};
  fillPolygon(b, wing, white);
  const Point body[] = {{gx - 14, gy - 4}, {gx + 70, gy - 14}, {gx + 72, gy - 9}, {gx - 12, gy + 6}};
  fillPolygon(b, body, white);
  const Point fin[] = {{gx + 62, gy - 12}, {gx + 74, gy - 32}, {gx + 78, gy - 30}, {gx + 71, gy - 10}};
  fillPolygon(b, fin, white);
  fillEllipse(b, gx - 4, gy - 3, 8, 4, rgb(70, 96, 120));  // canopy
  // The desk: a wooden top across the lower third with its front edge.
  const int desk = h * 74 / 100;
  for (int y = desk; y < h; ++y) {
    const double t = double(y - desk) / (h - desk);
    for (int x = 0; x < w; ++x) {
      const double grain = 0.5 + 0.5 * std::sin(x * 0.02 + std::sin(y * 0.05) * 3.0 + y * 0.004);
      b.row(y)[x] = mix(mix(rgb(150, 96, 52), rgb(112, 66, 34), grain * 0.6), rgb(80, 46, 24), t * 0.5);
    }
  }
  fillRect(b, 0, desk - 3, w - 1, desk, rgb(92, 56, 30));
  // A map and a pencil on the desk.
  const Point map[] = {{w * 12 / 100, h * 80 / 100}, {w * 40 / 100, h * 78 / 100},
                       {w * 42 / 100, h * 96 / 100}, {w * 13 / 100, h * 98 / 100}};
  fillPolygon(b, map, rgb(236, 232, 212));
  for (int i = 1; i < 6; ++i) {
    const int x = map[0].x + (map[1].x - map[0].x) * i / 6;
    drawLine(b, x, map[0].y - i * 0, x + 6, map[3].y - 2, rgb(170, 190, 200));
  }
  drawLine(b, map[0].x + 20, map[0].y + 30, map[1].x - 30, map[2].y - 20, rgb(200, 40, 40));
  const Point pencil[] = {{w * 60 / 100, h * 88 / 100}, {w * 80 / 100, h * 84 / 100},
                          {w * 80 / 100 + 2, h * 84 / 100 + 8}, {w * 60 / 100 + 2, h * 88 / 100 + 8}};
  fillPolygon(b, pencil, rgb(232, 190, 40));
}

void logo(Buffer& b) {
  clear(b, rgb(0, 0, 0));
  fillCircle(b, 63, 63, 62, rgb(250, 250, 250));
  fillCircle(b, 63, 63, 58, rgb(28, 86, 168));
  for (int y = 40; y < 122; ++y)
    for (int x = 0; x < 128; ++x)
      if (b.at(x, y) == rgb(28, 86, 168)) b.row(y)[x] = mix(rgb(28, 86, 168), rgb(120, 180, 230), (y - 40) / 82.0);
  // A glider seen from the front-above: wings, fuselage, tail.
  const Pixel white = rgb(255, 255, 255);
  const Point wing[] = {{12, 60}, {116, 56}, {116, 61}, {12, 65}};
  fillPolygon(b, wing, white);
  const Point body[] = {{56, 50}, {70, 50}, {67, 104}, {59, 104}};
  fillPolygon(b, body, white);
  const Point tail[] = {{46, 98}, {80, 98}, {80, 102}, {46, 102}};
  fillPolygon(b, tail, white);
  fillEllipse(b, 63, 56, 4, 7, rgb(30, 40, 60));
  drawCircle(b, 63, 63, 62, rgb(180, 30, 30));
}

}  // namespace

bool writeDemoPictures(const fs::path& root, std::string& error) {
  const fs::path folder = root / "Daten" / "Allgemeines";
  Buffer desk(1024, 768);
  background(desk);
  if (writeJpeg(folder / "schreibtisch.jpg", desk, 88) != PictureStatus::Ok) {
    error = (folder / "schreibtisch.jpg").string() + ": cannot be written";
    return false;
  }
  Buffer mark(128, 128);
  logo(mark);
  if (writePcx(folder / "Logo.pcx", mark) != PictureStatus::Ok) {
    error = (folder / "Logo.pcx").string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kx::demo
