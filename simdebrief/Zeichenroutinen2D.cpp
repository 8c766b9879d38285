/*
 * Drawing routines taking colour as three ints, each passing through to kx::kit drawing in the
 * active buffer. Text takes a signed alignment and is placed by its bottom; ZeichneText ignores
 * the buffer's clip, while ZeichneText2 keeps it. ZeichneRichtungspfeil composes a direction badge
 * from circles and three triangles built by pfeildreieck via versatz.
 */
#include "Zeichenroutinen2D.h"

#include <cmath>

#include "Buffer.h"
#include "Draw.h"
#include "Fonts.h"
#include "NumberFormat.h"

namespace {

using kx::kit::Pixel;

Pixel farbe(int32_t r, int32_t g, int32_t b) { return kx::kit::rgb(r, g, b); }
// Round half to even.
int32_t runde(double x) { return kx::files::saturateInt32(std::nearbyint(x)); }

// The sign of ausrichtung sets the alignment: negative is left, positive is right, and zero is
// centred; y is the text's bottom.
void text(int32_t x, int32_t y, int32_t ausrichtung, Pixel c, std::string_view t) {
  const auto align = ausrichtung < 0 ? kx::kit::AlignX::Left
                     : ausrichtung > 0 ? kx::kit::AlignX::Right : kx::kit::AlignX::Centre;
  kx::kit::drawText(kx::kit::activeBuffer(), x, y, c, t, align, kx::kit::AlignY::Bottom);
}

// Screen offset of a distance r along a direction (radians clockwise from up).
kx::kit::Point versatz(int32_t x, int32_t y, double r, double richtung) {
  // Screen y grows downward, so the cosine is subtracted. For example, r 10 at richtung 0 gives
  // (x, y-10), straight up.
  return {x + runde(r * std::sin(richtung)), y - runde(r * std::cos(richtung))};
}

// Triangle of a tip at `spitze` and a base centre at `basis` pixels along the direction, with
// corners `halb` pixels to either side.
void pfeildreieck(int32_t x, int32_t y, double richtung, double basis, double spitze, double halb,
                  kx::kit::Point out[3]) {
  const kx::kit::Point b = versatz(x, y, basis, richtung);
  // Adding 90 / 57.3 (a quarter turn) makes `rechts` the half-width offset across the arrow's
  // direction, measured from (0, 0).
  const kx::kit::Point rechts = versatz(0, 0, halb, richtung + 90 / 57.3);
  out[0] = versatz(x, y, spitze, richtung);
  out[1] = {b.x + rechts.x, b.y + rechts.y};
  out[2] = {b.x - rechts.x, b.y - rechts.y};
}

}  // namespace

// The clip is cleared just for the text and restored afterwards, so this text can also land
// outside the clip rectangle.
void ZeichneText(int32_t x, int32_t y, int32_t ausrichtung, int32_t rot, int32_t gruen, int32_t blau,
                 std::string_view t) {
  kx::kit::Buffer& b = kx::kit::activeBuffer();
  const kx::kit::Rect clip = b.clip();
  b.resetClip();
  text(x, y, ausrichtung, farbe(rot, gruen, blau), t);
  b.setClip(clip);
}

// Unlike ZeichneText, this keeps the buffer's clip rectangle.
void ZeichneText2(int32_t x, int32_t y, int32_t ausrichtung, int32_t rot, int32_t gruen, int32_t blau,
                  std::string_view t) {
  text(x, y, ausrichtung, farbe(rot, gruen, blau), t);
}

void ZeichneKreis(int32_t x, int32_t y, int32_t radius, int32_t rot, int32_t gruen, int32_t blau) {
  kx::kit::drawCircle(kx::kit::activeBuffer(), x, y, radius, farbe(rot, gruen, blau));
}

void ZeichneKreisGefuellt(int32_t x, int32_t y, int32_t radius, int32_t rot, int32_t gruen, int32_t blau) {
  kx::kit::fillCircle(kx::kit::activeBuffer(), x, y, radius, farbe(rot, gruen, blau));
}

void ZeichneRechteck(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rot, int32_t gruen, int32_t blau) {
  kx::kit::fillRect(kx::kit::activeBuffer(), x1, y1, x2, y2, farbe(rot, gruen, blau));
}

void ZeichneRahmen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t randX, int32_t randY, int32_t rot,
                   int32_t gruen, int32_t blau) {
  kx::kit::drawFrame(kx::kit::activeBuffer(), x1, y1, x2, y2, randX, randY, farbe(rot, gruen, blau));
}

void ZeichneLinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rot, int32_t gruen, int32_t blau) {
  kx::kit::drawLine(kx::kit::activeBuffer(), x1, y1, x2, y2, farbe(rot, gruen, blau));
}

// Draws a white disc with a black rim (radius 11 over 10) and a coloured ring of radius 9. On top
// come a filled coloured triangle, then white and black outlines of ever larger triangles, so each
// outline sits outside the one before.
void ZeichneRichtungspfeil(int32_t x, int32_t y, float richtung, int32_t r, int32_t g, int32_t bl) {
  kx::kit::Buffer& b = kx::kit::activeBuffer();
  const Pixel schwarz = farbe(0, 0, 0), weiss = farbe(255, 255, 255), rot = farbe(r, g, bl);
  kx::kit::fillCircle(b, x, y, 11, schwarz);
  kx::kit::fillCircle(b, x, y, 10, weiss);
  kx::kit::drawCircle(b, x, y, 9, rot);
  // The degrees in richtung are divided by 57.3 to give the radians that pfeildreieck takes.
  const double a = richtung / 57.3;
  kx::kit::Point d[3];
  pfeildreieck(x, y, a, 15, 27, 5.5, d);
  kx::kit::fillPolygon(b, d, rot);
  pfeildreieck(x, y, a, 14, 29, 7, d);
  kx::kit::drawPolygon(b, d, weiss);
  pfeildreieck(x, y, a, 12, 31, 9.3, d);
  kx::kit::drawPolygon(b, d, schwarz);
}
