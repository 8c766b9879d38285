#include "DemoDebrief.h"

#include <cmath>
#include <system_error>

#include "Buffer.h"
#include "Draw.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;
using namespace kx::kit;

namespace {

Pixel mix(Pixel a, Pixel b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return rgb(m(redOf(a), redOf(b)), m(greenOf(a), greenOf(b)), m(blueOf(a), blueOf(b)));
}

void menuPicture(Buffer& b) {
  // Sky from deep blue to a warm horizon.
  for (int y = 0; y < b.height(); ++y) {
    const Pixel c = mix(rgb(24, 52, 110), rgb(236, 178, 112), y / 420.0 > 1 ? 1 : y / 420.0);
    for (int x = 0; x < b.width(); ++x) b.row(y)[x] = c;
  }
  // Two ranges of hills.
  for (int x = 0; x < b.width(); ++x) {
    const int far = 430 + static_cast<int>(22 * std::sin(x / 90.0) + 12 * std::sin(x / 37.0));
    const int near = 500 + static_cast<int>(30 * std::sin(x / 140.0 + 1.3) + 9 * std::sin(x / 23.0));
    drawLine(b, x, far, x, 599, rgb(70, 92, 96));
    drawLine(b, x, near, x, 599, rgb(38, 64, 44));
  }
  // A barograph trace across the sky, on faint chart lines.
  for (int y = 100; y <= 400; y += 50) drawDashedLine(b, 40, y, 760, y, 0x3333, rgb(150, 160, 190));
  Point trace[73];
  for (int i = 0; i < 73; ++i) {
    const int x = 40 + i * 10;
    const double h = 0.25 + 0.6 * std::sin(i / 72.0 * 3.14159) + 0.08 * std::sin(i * 0.9);
    trace[i] = {x, 400 - static_cast<int>(h * 280)};
  }
  drawPolyline(b, trace, rgb(250, 250, 250));
  // A glider seen from below.
  const Point wing[] = {{560, 88}, {700, 80}, {700, 84}, {560, 92}};
  fillPolygon(b, wing, rgb(20, 20, 24));
  const Point body[] = {{620, 70}, {628, 70}, {632, 118}, {624, 118}};
  fillPolygon(b, body, rgb(20, 20, 24));
  const Point tail[] = {{612, 114}, {644, 113}, {644, 116}, {612, 117}};
  fillPolygon(b, tail, rgb(20, 20, 24));
}

}  // namespace

bool writeDemoDebrief(const fs::path& root, std::string& error) {
  std::error_code ec;
  const fs::path shots = root / "Daten" / "Fotos" / "ShootsDebrief";
  fs::create_directories(shots, ec);
  if (ec) {
    error = shots.string() + ": " + ec.message();
    return false;
  }
  Buffer menu(800, 600);
  menuPicture(menu);
  const fs::path file = root / "Daten" / "Menu" / "Nachbesprechung.jpg";
  if (writeJpeg(file, menu, 88) != PictureStatus::Ok) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kx::demo
