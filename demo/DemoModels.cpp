#include "DemoModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoMotorGlider.h"
#include "Draw.h"
#include "NumberFormat.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

using Colour = std::array<int, 3>;
using UV = std::array<float, 2>;

constexpr uint32_t kTransparent = 0xFF00FFu;  // the corner colour of every demo texture

std::string number(double v) {
  std::string s = kx::files::formatReal(v, 0, 3);
  // "1.500" -> "1.5", "2.000" -> "2"
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Builds a model face by face. Corners are given counter-clockwise as seen from the side that
// shows (the right-hand normal points at the viewer); the faces store them the other way round,
// as the file holds them. Faces added while twoSided(true) is in force show both sides.
class Builder {
 public:
  explicit Builder(std::string title, int textureSize = 0, std::string texture = "-") {
    m_.title = std::move(title);
    m_.textureSize = textureSize;
    m_.texture1 = std::move(texture);
  }
  DddModel& model() { return m_; }

  int v(float x, float y, float z) {
    m_.vertices.push_back({x, y, z});
    return static_cast<int>(m_.vertices.size()) - 1;
  }
  void twoSided(bool on) { twoSided_ = on; }
  void tri(int a, int b, int c, Colour colour, int part = 0, float visibility = 1.0f) {
    m_.faces.push_back({{a, c, b}, 0, visibility, colour, part, {}, twoSided_});
  }
  void quad(int a, int b, int c, int d, Colour colour, int part = 0, float visibility = 1.0f) {
    tri(a, b, c, colour, part, visibility);
    tri(a, c, d, colour, part, visibility);
  }
  void line(int a, int b, Colour colour, int part = 0) { m_.faces.push_back({{a, b}, 0, 1.0f, colour, part, {}}); }
  void texTri(int a, int b, int c, UV ua, UV ub, UV uc, int part = 0) {
    m_.faces.push_back({{a, c, b}, 1, 1.0f, {200, 200, 200}, part, {ua, uc, ub}, twoSided_});
  }
  // Corners in order around the quad, texture rectangle (u0, v0)-(u1, v1) from a's corner.
  void texQuad(int a, int b, int c, int d, float u0, float v0, float u1, float v1, int part = 0) {
    texTri(a, b, c, {u0, v0}, {u1, v0}, {u1, v1}, part);
    texTri(a, c, d, {u0, v0}, {u1, v1}, {u0, v1}, part);
  }
  // Axis-parallel box, z0 the top (smaller z), flat in one colour; a top or bottom that another
  // part covers can be left out.
  void box(float x0, float x1, float y0, float y1, float z0, float z1, Colour colour, int part = 0, bool top = true,
           bool bottom = true) {
    const int a = v(x0, y0, z0), b = v(x1, y0, z0), c = v(x1, y1, z0), d = v(x0, y1, z0);
    const int e = v(x0, y0, z1), f = v(x1, y0, z1), g = v(x1, y1, z1), h = v(x0, y1, z1);
    if (top) quad(a, d, c, b, colour, part);
    if (bottom) quad(e, f, g, h, colour, part);
    quad(a, b, f, e, colour, part);
    quad(b, c, g, f, colour, part);
    quad(c, d, h, g, colour, part);
    quad(d, a, e, h, colour, part);
  }
  // A shadow triangle, its corners in any order: stored clockwise as seen from above, the side
  // the renderers see it from (one of them culls the other).
  void shadow(std::vector<int> indexes) {
    if (indexes.size() == 3) {
      const auto& a = m_.vertices[indexes[0]];
      const auto& b = m_.vertices[indexes[1]];
      const auto& c = m_.vertices[indexes[2]];
      if ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) < 0) std::swap(indexes[1], indexes[2]);
    }
    m_.shadows.push_back(std::move(indexes));
  }
  // A flat shadow of four corners around it.
  void shadowQuad(int a, int b, int c, int d) {
    shadow({a, b, c});
    shadow({a, c, d});
  }

 private:
  DddModel m_;
  bool twoSided_ = false;
};

// ---- Textures ----------------------------------------------------------------------------------

kx::kit::Buffer picture(int size, uint32_t fill) {
  kx::kit::Buffer b(size, size, fill);
  b.pixels()[0] = kTransparent;
  return b;
}

// Glider skin: white with a red stripe and a dark band at the top-left that shows orientation.
kx::kit::Buffer gliderTexture() {
  kx::kit::Buffer b = picture(256, 0xF2F2EEu);
  kx::kit::fillRect(b, 0, 176, 255, 189, 0xC02020u);
  kx::kit::fillRect(b, 8, 8, 71, 19, 0x303848u);
  b.pixels()[0] = kTransparent;
  return b;
}

// Upper half roof tiles, lower half wall with windows.
kx::kit::Buffer houseTexture(uint32_t wall, uint32_t roof) {
  kx::kit::Buffer b = picture(128, wall);
  kx::kit::fillRect(b, 0, 0, 127, 63, roof);
  for (int y = 4; y < 64; y += 8) kx::kit::fillRect(b, 0, y, 127, y, roof - 0x202020u);
  for (int x = 12; x < 128; x += 32) kx::kit::fillRect(b, x, 80, x + 13, 99, 0x405870u);
  kx::kit::fillRect(b, 0, 0, 0, 0, kTransparent);
  return b;
}

// A tree crown on a transparent background: green disc over a brown trunk.
kx::kit::Buffer treeTexture(bool conifer) {
  kx::kit::Buffer b = picture(128, kTransparent);
  kx::kit::fillRect(b, 58, 96, 69, 127, 0x5A3C1Eu);
  for (int y = 0; y < 110; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double dx = x - 64.0, dy = y - 52.0;
      const bool inside = conifer ? std::abs(dx) < (y + 4) * 0.45 && y > 2 : dx * dx + dy * dy < 50.0 * 50.0;
      if (inside) b.pixels()[y * 128 + x] = ((x / 6 + y / 5) % 3 == 0) ? 0x2E6A28u : 0x3C8232u;
    }
  }
  return b;
}

// Red and white checks for markers.
kx::kit::Buffer markerTexture() {
  kx::kit::Buffer b = picture(128, 0xF0F0F0u);
  for (int y = 0; y < 128; y += 32) {
    for (int x = ((y / 32) % 2) * 32; x < 128; x += 64) kx::kit::fillRect(b, x, y, x + 31, y + 31, 0xD83020u);
  }
  b.pixels()[0] = kTransparent;
  return b;
}

// Village ground: paved grey with grass strips.
kx::kit::Buffer groundTexture(uint32_t paved) {
  kx::kit::Buffer b = picture(256, paved);
  for (int k = 0; k < 256; k += 64) {
    kx::kit::fillRect(b, k, 0, k + 9, 255, 0x5E8A40u);
    kx::kit::fillRect(b, 0, k + 30, 255, k + 35, 0x5E8A40u);
  }
  b.pixels()[0] = kTransparent;
  return b;
}

// ---- Models ------------------------------------------------------------------------------------

constexpr Colour kWhite = {235, 235, 230}, kGrey = {120, 120, 125}, kDark = {40, 40, 45};
constexpr Colour kCanopy = {90, 110, 140}, kRed = {200, 40, 30};

// The wing's upper side on one side (+1 right, -1 left) of a glider of the given half span: root
// at the fuselage side, tip at the half span, 3 degrees of dihedral; leading and trailing edge
// corners at the root (rl, rt) and the tip (tl, tt), and the z of the lower side at the tip.
constexpr float kWingRootY = 0.32f, kWingRootZ = -0.2f;
struct WingTop {
  std::array<float, 3> rl, rt, tl, tt;
  float tipZ;
};
WingTop wingTop(int side, float halfSpan) {
  const float yr = side * kWingRootY, yt = side * halfSpan;
  const float zt = kWingRootZ - (halfSpan - kWingRootY) * std::tan(3.0f / 57.3f);
  return {{0.35f, yr, kWingRootZ - 0.07f}, {-0.65f, yr, kWingRootZ - 0.02f}, {0.10f, yt, zt - 0.03f},
          {-0.35f, yt, zt - 0.01f}, zt};
}

// A glider of the given half span: fuselage of four segments, tapered wing with 3 degrees of
// dihedral, fin and tailplane, canopy (visibility 0.5) and wheel (part type 2).
// Texture layout of the registration templates: the wings' tops on rows 0..120, the fuselage
// sides on rows 140..220 (u along the span and from the nose).
DddModel glider(const std::string& title, float halfSpan, const std::string& texture) {
  Builder g(title, 256, texture);
  g.v(0, 0, 0);                           // 0: reference point
  g.v(0, 0, kDemoGliderWheelDepth);       // 1: bottom of the wheel
  struct Station {
    float x, w, top, bottom;
  };
  const Station st[] = {{2.2f, 0.04f, 0.05f, 0.12f}, {1.5f, 0.30f, -0.35f, 0.45f}, {0.0f, 0.32f, -0.40f, 0.50f},
                        {-1.5f, 0.18f, -0.30f, 0.25f}, {-4.6f, 0.06f, -0.15f, 0.05f}};
  int ring[5][4];
  for (int s = 0; s < 5; ++s) {
    ring[s][0] = g.v(st[s].x, -st[s].w, st[s].top);
    ring[s][1] = g.v(st[s].x, st[s].w, st[s].top);
    ring[s][2] = g.v(st[s].x, st[s].w, st[s].bottom);
    ring[s][3] = g.v(st[s].x, -st[s].w, st[s].bottom);
  }
  auto u = [](float x) { return (2.2f - x) / 6.8f * 255.0f; };
  for (int s = 0; s < 4; ++s) {
    const float u0 = u(st[s].x), u1 = u(st[s + 1].x);
    g.texQuad(ring[s][1], ring[s + 1][1], ring[s + 1][2], ring[s][2], u0, 140, u1, 220);  // right
    g.texQuad(ring[s + 1][0], ring[s][0], ring[s][3], ring[s + 1][3], u1, 140, u0, 220);  // left
    if (s != 1) g.quad(ring[s][0], ring[s + 1][0], ring[s + 1][1], ring[s][1], kWhite);  // top
    g.quad(ring[s][3], ring[s][2], ring[s + 1][2], ring[s + 1][3], kWhite);               // bottom
  }
  g.quad(ring[0][0], ring[0][1], ring[0][2], ring[0][3], kWhite);
  g.quad(ring[4][1], ring[4][0], ring[4][3], ring[4][2], kWhite);
  // Canopy over the cockpit segment: a ridge from the nose ring to the main ring. It closes the
  // fuselage's top there, so it is drawn in every build (the kit builds leave out the own glider's
  // faces of a visibility below 1).
  const int apex = g.v(0.9f, 0.0f, -0.72f);
  g.tri(ring[1][1], ring[1][0], apex, kCanopy);
  g.tri(ring[2][0], ring[2][1], apex, kCanopy);
  g.tri(ring[2][1], ring[1][1], apex, kCanopy);
  g.tri(ring[1][0], ring[2][0], apex, kCanopy);
  // Wing: root at the fuselage side, tip at the half span, 3 degrees of dihedral.
  for (int side : {1, -1}) {
    const WingTop w = wingTop(side, halfSpan);
    const int rl = g.v(w.rl[0], w.rl[1], w.rl[2]), rt = g.v(w.rt[0], w.rt[1], w.rt[2]);
    const int tl = g.v(w.tl[0], w.tl[1], w.tl[2]), tt = g.v(w.tt[0], w.tt[1], w.tt[2]);
    const int rlb = g.v(0.35f, w.rl[1], kWingRootZ), rtb = g.v(-0.65f, w.rl[1], kWingRootZ);
    const int tlb = g.v(0.10f, w.tl[1], w.tipZ), ttb = g.v(-0.35f, w.tl[1], w.tipZ);
    if (side > 0) {
      g.texQuad(rt, tt, tl, rl, 0, 120, 255, 0);
      g.quad(tlb, ttb, rtb, rlb, kWhite);
      g.quad(tt, ttb, tlb, tl, kWhite);
      g.quad(tl, tlb, rlb, rl, kWhite);  // leading edge
    } else {
      g.texQuad(tt, rt, rl, tl, 255, 120, 0, 0);
      g.quad(rlb, rtb, ttb, tlb, kWhite);
      g.quad(ttb, tt, tl, tlb, kWhite);
      g.quad(rl, rlb, tlb, tl, kWhite);  // leading edge
    }
    g.shadow({rlb, tlb, ttb});
    g.shadow({rlb, ttb, rtb});
  }
  // Fin and tailplane: single surfaces, seen from both sides.
  g.twoSided(true);
  const int f0 = g.v(-4.6f, 0, -0.15f), f1 = g.v(-3.9f, 0, -0.25f), f2 = g.v(-4.45f, 0, -1.3f),
            f3 = g.v(-4.8f, 0, -1.3f);
  g.quad(f0, f1, f2, f3, kWhite);
  for (int side : {1, -1}) {
    const int a = g.v(-4.35f, 0, -1.3f), b = g.v(-4.5f, side * 1.3f, -1.3f), c = g.v(-4.75f, side * 1.3f, -1.3f),
              d = g.v(-4.8f, 0, -1.3f);
    g.quad(a, b, c, d, kWhite);
  }
  g.twoSided(false);
  // Main wheel (part type 2), its bottom on vertex 1's height.
  g.box(-0.2f, 0.2f, -0.06f, 0.06f, 0.5f, kDemoGliderWheelDepth, kDark, 2);
  g.shadow({ring[0][0], ring[4][1], ring[4][0]});
  g.shadow({ring[0][0], ring[2][1], ring[4][1]});
  g.shadow({ring[0][1], ring[4][0], ring[2][0]});
  return g.model();
}

// The motor glider: the glider with its engine on a pylon behind the wing and a two-blade
// propeller in front of the engine (part type 7: shown while the engine runs, retracted else).
DddModel motorGlider(const std::string& title, const std::string& texture) {
  DddModel m = glider(title, kDemoGliderHalfSpan, texture);
  Builder g("");
  g.model().vertices = std::move(m.vertices);
  g.box(-1.0f, -0.8f, -0.04f, 0.04f, -1.0f, -0.3f, kGrey, 7, false, false);    // pylon, its foot inside
  g.box(-1.25f, -0.55f, -0.13f, 0.13f, -1.25f, -1.0f, kWhite, 7);              // engine
  g.box(-0.55f, -0.5f, -0.05f, 0.05f, -1.18f, -1.07f, kDark, 7);               // hub
  g.box(-0.53f, -0.51f, -0.04f, 0.04f, -1.75f, -0.5f, kDark, 7);               // blades
  m.vertices = std::move(g.model().vertices);
  m.faces.insert(m.faces.end(), g.model().faces.begin(), g.model().faces.end());
  return m;
}

// The glider seen from the cockpit: tub walls, floor, panel hood and the wings' upper sides from
// their roots to the tips (a one-piece canopy has no frame across the pilot's view).
DddModel gliderInterior(const std::string& title) {
  Builder g(title, 256, "Kestrel15.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, kDemoGliderWheelDepth);
  // The faces show towards the pilot. Each wall's texture runs from the nose back.
  for (int side : {1, -1}) {
    const float y = side * 0.31f;
    const int a = g.v(1.6f, y, -0.3f), b = g.v(-0.3f, y, -0.35f), c = g.v(-0.3f, y, 0.45f), d = g.v(1.6f, y, 0.4f);
    if (side > 0) g.texQuad(b, a, d, c, 80, 100, 0, 150);
    else g.texQuad(a, b, c, d, 0, 100, 80, 150);
  }
  g.quad(g.v(-0.3f, -0.3f, 0.45f), g.v(-0.3f, 0.3f, 0.45f), g.v(1.6f, 0.3f, 0.4f), g.v(1.6f, -0.3f, 0.4f), kGrey);
  g.quad(g.v(1.3f, -0.3f, -0.12f), g.v(1.3f, 0.3f, -0.12f), g.v(1.15f, 0.3f, -0.32f), g.v(1.15f, -0.3f, -0.32f), kDark);
  // The wings as the exterior has them, seen from above: white, the colour of their other faces.
  for (int side : {1, -1}) {
    const WingTop w = wingTop(side, kDemoGliderHalfSpan);
    const int rl = g.v(w.rl[0], w.rl[1], w.rl[2]), rt = g.v(w.rt[0], w.rt[1], w.rt[2]);
    const int tl = g.v(w.tl[0], w.tl[1], w.tl[2]), tt = g.v(w.tt[0], w.tt[1], w.tt[2]);
    if (side > 0) g.quad(rl, rt, tt, tl, kWhite);
    else g.quad(rl, tl, tt, rt, kWhite);
  }
  return g.model();
}

DddModel stick() {
  Builder g("Steuerknueppel", 128, "Cockpitteile.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-0.012f, 0.012f, -0.012f, 0.012f, -0.40f, 0.0f, kDark);
  const int a = g.v(-0.02f, -0.02f, -0.50f), b = g.v(0.02f, -0.02f, -0.50f), c = g.v(0.02f, -0.02f, -0.40f),
            d = g.v(-0.02f, -0.02f, -0.40f);
  g.twoSided(true);
  g.texQuad(a, b, c, d, 16, 16, 48, 48);  // grip, its side
  const int e = g.v(-0.02f, 0.02f, -0.50f), f = g.v(-0.02f, 0.02f, -0.40f);
  g.texQuad(a, e, f, d, 16, 16, 48, 48);  // and its back, towards the pilot
  g.twoSided(false);
  return g.model();
}

DddModel spoilerBox() {
  Builder g("Bremsklappenkasten", 128, "Cockpitteile.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-0.08f, 0.08f, -0.015f, 0.015f, -0.02f, 0.0f, kGrey);  // the lever's 10 cm slot and its ends
  return g.model();
}

DddModel spoilerLever() {
  Builder g("Bremsklappenhebel", 128, "Cockpitteile.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-0.01f, 0.01f, -0.01f, 0.01f, -0.08f, 0.0f, {30, 70, 200});
  return g.model();
}

// Tow plane: 7.5 m fuselage, 10 m high wing, tail, two wheels (part type 2), propeller (part 7).
DddModel towPlane() {
  Builder g("Zugvogel", 128, "Zugvogel.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 1.3f);
  const int a = g.v(2.0f, -0.5f, -0.6f), b = g.v(2.0f, 0.5f, -0.6f), c = g.v(2.0f, 0.5f, 0.5f), d = g.v(2.0f, -0.5f, 0.5f);
  const int e = g.v(-5.5f, -0.1f, -0.5f), f = g.v(-5.5f, 0.1f, -0.5f), h = g.v(-5.5f, 0.1f, -0.2f), i = g.v(-5.5f, -0.1f, -0.2f);
  g.texQuad(b, f, h, c, 0, 40, 127, 90);
  g.texQuad(e, a, d, i, 127, 40, 0, 90);
  g.quad(a, e, f, b, kWhite);
  g.quad(d, c, h, i, kWhite);
  g.quad(a, b, c, d, kRed);
  g.quad(f, e, i, h, kWhite);  // the tail end
  // Wings, tailplane, fin and propeller are single surfaces, seen from both sides.
  for (int side : {1, -1}) {
    const int l0 = g.v(0.8f, 0, -1.0f), l1 = g.v(0.8f, side * 5.0f, -1.0f), l2 = g.v(-0.7f, side * 5.0f, -1.0f),
              l3 = g.v(-0.7f, 0, -1.0f);
    g.twoSided(true);
    g.quad(l0, l1, l2, l3, kWhite);
    g.shadowQuad(l0, l1, l2, l3);
    const int s0 = g.v(-4.8f, 0, -0.45f), s1 = g.v(-5.0f, side * 1.7f, -0.45f), s2 = g.v(-5.5f, side * 1.7f, -0.45f);
    g.tri(s0, s1, s2, kWhite);
    g.twoSided(false);
    g.box(0.3f, 0.6f, side * 0.9f - 0.08f, side * 0.9f + 0.08f, 0.8f, 1.3f, kDark, 2);
  }
  g.twoSided(true);
  g.quad(g.v(-4.9f, 0, -0.5f), g.v(-5.5f, 0, -0.5f), g.v(-5.6f, 0, -1.8f), g.v(-5.2f, 0, -1.8f), kRed);
  g.quad(g.v(2.1f, -0.05f, -0.95f), g.v(2.1f, 0.05f, -0.95f), g.v(2.1f, 0.05f, 0.85f), g.v(2.1f, -0.05f, 0.85f), kDark, 7);
  g.twoSided(false);
  return g.model();
}

// Winch truck: the cable leaves at its front, at ground level (vertex 1).
DddModel winch() {
  Builder g("Winde", 128, "Winde.bmp");
  g.v(0, 0, 0);
  g.v(3.0f, 0, 0);
  const float x0 = -3.0f, x1 = 3.0f, y = 1.2f, top = -2.8f;
  const int a = g.v(x0, -y, top), b = g.v(x1, -y, top), c = g.v(x1, y, top), d = g.v(x0, y, top);
  const int e = g.v(x0, -y, 0), f = g.v(x1, -y, 0), h = g.v(x1, y, 0), i = g.v(x0, y, 0);
  g.quad(d, c, b, a, kGrey);
  g.texQuad(f, e, a, b, 0, 127, 127, 64);
  g.texQuad(i, h, c, d, 0, 127, 127, 64);
  g.quad(h, f, b, c, {60, 90, 60});
  g.quad(e, i, d, a, {60, 90, 60});
  g.shadow({e, f, h});
  g.shadow({e, h, i});
  return g.model();
}

// The released cable end: a small parachute above the cable's end.
DddModel cableEnd() {
  Builder g("Seilende", 128, "Markierung.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const int top = g.v(0, 0, -2.0f);
  const int r[4] = {g.v(0.6f, 0, -1.5f), g.v(0, 0.6f, -1.5f), g.v(-0.6f, 0, -1.5f), g.v(0, -0.6f, -1.5f)};
  g.twoSided(true);  // the parachute's canopy is open below
  for (int k = 0; k < 4; ++k) g.texTri(top, r[k], r[(k + 1) % 4], {64, 0}, {0, 63}, {127, 63});
  g.twoSided(false);
  g.line(0, top, kDark);
  return g.model();
}

// A car of 4.2 x 1.8 m: body, cabin with dark windows, four wheels; vertex 1 under the wheels.
DddModel car() {
  Builder g("Auto");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-2.1f, 2.1f, -0.9f, 0.9f, -0.95f, -0.3f, {170, 30, 35});
  g.box(-1.2f, 0.8f, -0.8f, 0.8f, -1.45f, -0.95f, {60, 70, 90});
  for (float x : {-1.35f, 1.35f}) {
    for (float y : {-0.8f, 0.8f}) g.box(x - 0.3f, x + 0.3f, y - 0.1f, y + 0.1f, -0.6f, 0, kDark);
  }
  const int a = g.v(-2.1f, -0.9f, 0), b = g.v(2.1f, -0.9f, 0), c = g.v(2.1f, 0.9f, 0), d = g.v(-2.1f, 0.9f, 0);
  g.shadow({a, b, c});
  g.shadow({a, c, d});
  return g.model();
}

// A hot-air balloon: an envelope of 16 m across as a double pyramid of eight sides, the basket
// hanging 6 m below it; vertex 1 under the basket.
DddModel balloon() {
  Builder g("Ballon");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const int top = g.v(0, 0, -26.0f), bottom = g.v(0, 0, -8.0f);
  int ring[8];
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 0.785398f;
    ring[k] = g.v(8.0f * std::cos(a), 8.0f * std::sin(a), -17.0f);
  }
  const Colour stripes[2] = {{230, 190, 30}, {40, 90, 190}};
  for (int k = 0; k < 8; ++k) {
    g.tri(top, ring[(k + 1) % 8], ring[k], stripes[k % 2]);
    g.tri(bottom, ring[k], ring[(k + 1) % 8], stripes[k % 2]);
  }
  g.box(-0.7f, 0.7f, -0.7f, 0.7f, -1.2f, 0, {140, 100, 60});
  for (float x : {-0.6f, 0.6f}) g.line(g.v(x, 0, -1.2f), bottom, kDark);
  g.shadow({ring[0], ring[2], ring[4]});
  g.shadow({ring[0], ring[4], ring[6]});
  return g.model();
}

// A house of w x l m with walls of height h and a ridge roof of height ridge.
DddModel house(const std::string& title, float w, float l, float h, float ridge, const std::string& texture) {
  Builder g(title, 128, texture);
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const float x = l / 2, y = w / 2;
  const int a = g.v(x, -y, -h), b = g.v(x, y, -h), c = g.v(-x, y, -h), d = g.v(-x, -y, -h);
  const int e = g.v(x, -y, 0), f = g.v(x, y, 0), k = g.v(-x, y, 0), i = g.v(-x, -y, 0);
  const int r0 = g.v(x, 0, -ridge), r1 = g.v(-x, 0, -ridge);
  g.texQuad(a, b, f, e, 0, 64, 127, 127);
  g.texQuad(b, c, k, f, 0, 64, 127, 127);
  g.texQuad(c, d, i, k, 0, 64, 127, 127);
  g.texQuad(d, a, e, i, 0, 64, 127, 127);
  g.texQuad(a, d, r1, r0, 0, 63, 127, 0);
  g.texQuad(c, b, r0, r1, 0, 63, 127, 0);
  g.tri(a, r0, b, {180, 170, 150});
  g.tri(c, r1, d, {180, 170, 150});
  g.shadow({e, f, k});
  g.shadow({e, k, i});
  return g.model();
}

DddModel factory() {
  Builder g("Fabrik", 128, "Fabrik.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const float x = 15, y = 10, h = 8;
  const int a = g.v(x, -y, -h), b = g.v(x, y, -h), c = g.v(-x, y, -h), d = g.v(-x, -y, -h);
  const int e = g.v(x, -y, 0), f = g.v(x, y, 0), k = g.v(-x, y, 0), i = g.v(-x, -y, 0);
  g.texQuad(a, b, f, e, 0, 64, 127, 127);
  g.texQuad(b, c, k, f, 0, 64, 127, 127);
  g.texQuad(c, d, i, k, 0, 64, 127, 127);
  g.texQuad(d, a, e, i, 0, 64, 127, 127);
  g.quad(a, d, c, b, kGrey);
  g.box(-12, -10, -8, -6, -22, -7.9f, {150, 70, 50});  // chimney, its foot inside the roof
  g.shadow({e, f, k});
  g.shadow({e, k, i});
  return g.model();
}

// Hangar of 24 x 30 m, 7 m walls under a flat barrel roof, its door on the +y side.
DddModel hangar() {
  Builder g("Halle", 128, "Halle.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const float x = 15, y = 12, h = 7, top = 9;
  const int a = g.v(x, -y, -h), b = g.v(x, y, -h), c = g.v(-x, y, -h), d = g.v(-x, -y, -h);
  const int e = g.v(x, -y, 0), f = g.v(x, y, 0), k = g.v(-x, y, 0), i = g.v(-x, -y, 0);
  const int r0 = g.v(x, 0, -top), r1 = g.v(-x, 0, -top);
  g.texQuad(a, b, f, e, 0, 64, 127, 127);
  g.texQuad(b, c, k, f, 0, 64, 127, 127);
  g.texQuad(c, d, i, k, 0, 64, 127, 127);
  g.texQuad(d, a, e, i, 0, 64, 127, 127);
  g.quad(a, d, r1, r0, {150, 154, 160});
  g.quad(c, b, r0, r1, {136, 140, 146});
  g.tri(a, r0, b, {190, 190, 186});
  g.tri(c, r1, d, {190, 190, 186});
  g.shadow({e, f, k});
  g.shadow({e, k, i});
  return g.model();
}

// Church: a 6 m square tower of 24 m under a pointed roof, beside a nave of 8 x 16 m.
DddModel church() {
  Builder g("Kirche", 128, "Haus.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-3, 3, -3, 3, -24, 0, {222, 214, 196}, 0, false);
  const int spitze = g.v(0, 0, -34);
  const int c[4] = {g.v(3, -3, -24), g.v(3, 3, -24), g.v(-3, 3, -24), g.v(-3, -3, -24)};
  for (int k = 0; k < 4; ++k) g.tri(c[(k + 1) % 4], c[k], spitze, {70, 90, 80});
  g.box(-19, -3, -4, 4, -9, 0, {230, 222, 204}, 0, false);
  g.quad(g.v(-3, -4, -9), g.v(-19, -4, -9), g.v(-19, 0, -14), g.v(-3, 0, -14), {160, 72, 48});
  g.quad(g.v(-19, 4, -9), g.v(-3, 4, -9), g.v(-3, 0, -14), g.v(-19, 0, -14), {160, 72, 48});
  const int e = g.v(3, -3, 0), f = g.v(3, 3, 0), k = g.v(-19, 4, 0), i = g.v(-19, -4, 0);
  g.shadow({e, f, k});
  g.shadow({e, k, i});
  return g.model();
}

// Runway-side board: 1.5 m wide, 0.6 m high, white with an orange top.
DddModel runwayMarker() {
  Builder g("Bahnmarke");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-0.1f, 0.1f, -0.75f, 0.75f, -0.6f, -0.3f, {240, 120, 20}, 0, true, false);
  g.box(-0.1f, 0.1f, -0.75f, 0.75f, -0.3f, 0.0f, {240, 240, 236}, 0, false);
  return g.model();
}

// The landing cross: a white T of 6 x 6 m lying on the ground, its bar across the runway.
DddModel landingCross() {
  Builder g("Landekreuz");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const Colour weiss = {245, 245, 245};
  g.quad(g.v(-0.5f, -3, 0), g.v(-0.5f, 3, 0), g.v(0.5f, 3, 0), g.v(0.5f, -3, 0), weiss);
  g.quad(g.v(-6, -0.5f, 0), g.v(-6, 0.5f, 0), g.v(-0.5f, 0.5f, 0), g.v(-0.5f, -0.5f, 0), weiss);
  return g.model();
}

// Two crossed textured quads of height h.
DddModel tree(const std::string& title, float h, const std::string& texture) {
  Builder g(title, 128, texture);
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const float r = h * 0.4f;
  const int a = g.v(0, -r, -h), b = g.v(0, r, -h), c = g.v(0, r, 0), d = g.v(0, -r, 0);
  const int e = g.v(-r, 0, -h), f = g.v(r, 0, -h), k = g.v(r, 0, 0), i = g.v(-r, 0, 0);
  g.twoSided(true);
  g.texQuad(a, b, c, d, 0, 0, 127, 127);
  g.texQuad(e, f, k, i, 0, 0, 127, 127);
  g.twoSided(false);
  // The crown's shadow: an octagon on the ground, 0.7 of the crown's half width across.
  int rand[8];
  for (int n = 0; n < 8; ++n) {
    const float w = static_cast<float>(n) * 0.785398f;
    rand[n] = g.v(0.7f * r * std::cos(w), 0.7f * r * std::sin(w), 0);
  }
  for (int n = 1; n < 7; ++n) g.shadow({rand[0], rand[n], rand[n + 1]});
  return g.model();
}

// Windsock of kind -3: a 6 m mast and the sock in four frames (part types -1..-4) that droop less
// and less, one cycle in two seconds.
DddModel windsock() {
  Builder g("Windsack", 128, "Markierung.bmp");
  g.model().kind = -3;
  g.model().frames = 4;
  g.model().periodMs = 2000;
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  g.box(-0.05f, 0.05f, -0.05f, 0.05f, -6.0f, 0.0f, kGrey);
  g.twoSided(true);  // the sock is open at the mast
  for (int frame = 1; frame <= 4; ++frame) {
    const float droop = 0.35f - 0.08f * frame;  // rad below the horizontal
    const float tx = 2.5f * std::cos(droop), tz = -6.0f + 2.5f * std::sin(droop);
    const int a = g.v(0, -0.25f, -6.25f), b = g.v(0, 0.25f, -6.25f), c = g.v(0, 0, -5.75f);
    const int t = g.v(tx, 0, tz);
    g.texTri(a, b, t, {0, 0}, {31, 0}, {16, 127}, -frame);
    g.texTri(b, c, t, {32, 0}, {63, 0}, {48, 127}, -frame);
    g.texTri(c, a, t, {64, 0}, {95, 0}, {80, 127}, -frame);
  }
  return g.model();
}

// Turn-point pylon of height h.
DddModel pylon(const std::string& title, float h) {
  Builder g(title, 128, "Markierung.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const int top = g.v(0, 0, -h);
  const float r = h / 8;
  const int c[4] = {g.v(r, -r, 0), g.v(r, r, 0), g.v(-r, r, 0), g.v(-r, -r, 0)};
  for (int k = 0; k < 4; ++k) g.texTri(c[(k + 1) % 4], c[k], top, {127, 127}, {0, 127}, {64, 0});
  return g.model();
}

// The turn-point cylinder: 500 m radius, 1000 m high, 16 sides.
DddModel cylinder() {
  Builder g("WP-Zylinder", 128, "Markierung.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  constexpr int kSides = 16;
  int lo[kSides], hi[kSides];
  for (int k = 0; k < kSides; ++k) {
    const float a = 6.2831853f * k / kSides;
    lo[k] = g.v(500 * std::cos(a), 500 * std::sin(a), 0);
    hi[k] = g.v(500 * std::cos(a), 500 * std::sin(a), -1000);
  }
  // An open tube: seen from above, its inside shows.
  g.twoSided(true);
  for (int k = 0; k < kSides; ++k) {
    const int n = (k + 1) % kSides;
    g.texQuad(hi[k], hi[n], lo[n], lo[k], 0, 0, 127, 127);
  }
  return g.model();
}

// The approach-aid diamond: an octahedron of 3 m.
DddModel diamond() {
  Builder g("Landehilfe", 128, "Markierung.bmp");
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const int top = g.v(0, 0, -4.5f), bottom = g.v(0, 0, -1.5f);
  const int c[4] = {g.v(1.5f, 0, -3), g.v(0, 1.5f, -3), g.v(-1.5f, 0, -3), g.v(0, -1.5f, -3)};
  for (int k = 0; k < 4; ++k) {
    g.texTri(c[(k + 1) % 4], c[k], top, {127, 127}, {0, 127}, {64, 0});
    g.tri(c[k], c[(k + 1) % 4], bottom, {240, 140, 20});
  }
  return g.model();
}

// An emergency landing field laid on the ground: 180 x 180 m in stripes of two colours, with a
// white cross in its middle; its vertices lie 0.3 m above the terrain they are draped on.
DddModel landingField(const std::string& title, Colour a, Colour b) {
  Builder g(title);
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  constexpr int kStripes = 6;
  constexpr float kHalf = 90, kUp = -0.3f;
  for (int k = 0; k < kStripes; ++k) {
    const float y0 = -kHalf + 2 * kHalf * k / kStripes, y1 = -kHalf + 2 * kHalf * (k + 1) / kStripes;
    const int p = g.v(kHalf, y0, kUp), q = g.v(kHalf, y1, kUp), r = g.v(-kHalf, y1, kUp), s = g.v(-kHalf, y0, kUp);
    g.quad(s, r, q, p, k % 2 == 0 ? a : b);
  }
  g.line(g.v(20, 0, kUp - 0.1f), g.v(-20, 0, kUp - 0.1f), {255, 255, 255});
  g.line(g.v(0, 20, kUp - 0.1f), g.v(0, -20, kUp - 0.1f), {255, 255, 255});
  return g.model();
}

// A flat ground patch of 120 x 120 m.
DddModel groundPatch(const std::string& title, const std::string& texture) {
  Builder g(title, 256, texture);
  g.v(0, 0, 0);
  g.v(0, 0, 0);
  const int a = g.v(60, -60, 0), b = g.v(60, 60, 0), c = g.v(-60, 60, 0), d = g.v(-60, -60, 0);
  g.texQuad(d, c, b, a, 0, 255, 255, 0);
  return g.model();
}

struct ModelFile {
  const char* name;
  std::function<DddModel()> build;
};

const std::vector<ModelFile>& aircraftModels() {
  static const std::vector<ModelFile> files = {
      // The own glider wears the registration texture the launcher paints.
      {kAircraftExteriorModel, [] { return glider("Kestrel 15", kDemoGliderHalfSpan, std::string(kGliderType) + "_256_1.BMP"); }},
      {kAircraftInteriorModel, [] { return gliderInterior("Kestrel 15 innen"); }},
      {"stick.DDD", stick},
      {"spoilerbox.DDD", spoilerBox},
      {"spoilerlever.DDD", spoilerLever},
  };
  return files;
}

const std::vector<ModelFile>& objectModels() {
  static const std::vector<ModelFile> files = {
      {"kestrel15.DDD", [] { return glider("Kestrel 15", 7.5f, "Segler.bmp"); }},
      {"merlin18.DDD", [] { return glider("Merlin 18", 9.0f, "Segler.bmp"); }},
      {"tandem20.DDD", [] { return glider("Tandem 20", 10.0f, "Segler.bmp"); }},
      {"zugvogel.DDD", towPlane},
      {"winde.DDD", winch},
      {"seilende.DDD", cableEnd},
      {"auto.DDD", car},
      {"ballon.DDD", balloon},
      {"B_Haus1.DDD", [] { return house("Haus", 8, 10, 3, 6, "Haus.bmp"); }},
      {"B_Haus2.DDD", [] { return house("Hof", 10, 14, 5.5f, 9, "Hof.bmp"); }},
      {"B_Fabrik1.DDD", factory},
      {"T_Laubbaum1.DDD", [] { return tree("Laubbaum", 12, "Laubbaum.bmp"); }},
      {"T_Tanne1.DDD", [] { return tree("Tanne", 18, "Tanne.bmp"); }},
      {"Windsack.DDD", windsock},
      {"Halle.DDD", hangar},
      {"B_Kirche1.DDD", church},
      {"Bahnmarke.DDD", runwayMarker},
      {"Landekreuz.DDD", landingCross},
      {"WP1Mark.DDD", [] { return pylon("Wendepunkt 1", 40); }},
      {"WP2Mark.DDD", [] { return pylon("Wendepunkt 2", 40); }},
      {"WP-ZylinderD3D.DDD", cylinder},
      {"M_Diamant1.DDD", diamond},
      {"Notlandewiese.DDD", [] { return landingField("Notlandewiese", {96, 160, 60}, {120, 180, 70}); }},
      {"Notlandeacker.DDD", [] { return landingField("Notlandeacker", {190, 170, 90}, {160, 140, 70}); }},
      {"B_Ortsboden_1.DDD", [] { return groundPatch("Ortsboden 1", "Ortsboden1.bmp"); }},
      {"B_Ortsboden_2.DDD", [] { return groundPatch("Ortsboden 2", "Ortsboden2.bmp"); }},
      {"B_Fabrikboden_1.DDD", [] { return groundPatch("Fabrikboden", "Fabrikboden.bmp"); }},
  };
  return files;
}

bool writeFile(const fs::path& p, const std::string& bytes, std::string& error) {
  return kx::files::writeFileAtomic(p, bytes, &error);
}

}  // namespace

std::string writeDdd(const DddModel& model) {
  std::string s;
  auto line = [&](const std::string& text) { s += text + "\r\n"; };
  line(model.title);
  line(model.kind < 0 ? std::to_string(model.kind) + " " + std::to_string(model.frames) + " " +
                            std::to_string(model.periodMs)
                      : std::to_string(model.kind));
  line(std::to_string(model.textureSize));
  line(model.texture1);
  line(model.texture2);
  line("0 0");
  line(std::to_string(model.vertices.size()));
  for (const auto& v : model.vertices) line(number(v[0]) + " " + number(v[1]) + " " + number(v[2]));
  line(std::to_string(model.faces.size()));
  // Texture coordinates shared by value; a flat face's list points at coordinate 0.
  std::vector<UV> coordinates = {{0, 0}};
  std::map<UV, int> known = {{{0, 0}, 0}};
  std::vector<std::string> lists;
  for (const DddFace& f : model.faces) {
    std::string face = std::to_string(f.vertices.size());
    for (int i : f.vertices) face += " " + std::to_string(i);
    face += " " + std::to_string(f.texture) + (f.twoSided ? " 1 " : " 0 ") + number(f.visibility) + " " + std::to_string(f.colour[0]) +
            " " + std::to_string(f.colour[1]) + " " + std::to_string(f.colour[2]) + " " + std::to_string(f.part);
    line(face);
    std::string list = std::to_string(f.vertices.size());
    for (size_t k = 0; k < f.vertices.size(); ++k) {
      int index = 0;
      if (k < f.uv.size()) {
        auto [it, added] = known.emplace(f.uv[k], static_cast<int>(coordinates.size()));
        if (added) coordinates.push_back(f.uv[k]);
        index = it->second;
      }
      list += " " + std::to_string(index);
    }
    lists.push_back(list);
  }
  line(std::to_string(coordinates.size()));
  for (const UV& c : coordinates) line(number(c[0]) + " " + number(c[1]));
  line(std::to_string(lists.size()));
  for (const std::string& l : lists) line(l);
  line(std::to_string(model.shadows.size()));
  for (const auto& p : model.shadows) {
    std::string l = std::to_string(p.size());
    for (int i : p) l += " " + std::to_string(i);
    line(l);
  }
  return s;
}

std::vector<std::string> demoAircraftModelFiles() {
  std::vector<std::string> names;
  for (const ModelFile& f : aircraftModels()) names.emplace_back(f.name);
  return names;
}

std::vector<std::string> demoObjectModelFiles() {
  std::vector<std::string> names;
  for (const ModelFile& f : objectModels()) names.emplace_back(f.name);
  return names;
}

bool writeDemoMotorGliderModels(const fs::path& folder, std::string& error) {
  const ModelFile files[] = {
      {kMotorGliderExteriorModel,
       [] { return motorGlider("Kestrel 15E", std::string(kMotorGliderType) + "_256_1.BMP"); }},
      {kMotorGliderInteriorModel, [] { return gliderInterior("Kestrel 15E innen"); }},
      {"stick.DDD", stick},
      {"spoilerbox.DDD", spoilerBox},
      {"spoilerlever.DDD", spoilerLever},
  };
  for (const ModelFile& f : files) {
    if (!writeFile(folder / f.name, writeDdd(f.build()), error)) return false;
  }
  for (const auto& [name, picture] : {std::pair{"Kestrel15.bmp", gliderTexture()}, std::pair{"Cockpitteile.bmp", markerTexture()}}) {
    if (kx::kit::writeBmp(folder / name, picture) != kx::kit::PictureStatus::Ok) {
      error = (folder / name).string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

bool writeDemoModels(const fs::path& aircraftFolder, const fs::path& objectsFolder, std::string& error) {
  for (const ModelFile& f : aircraftModels()) {
    if (!writeFile(aircraftFolder / f.name, writeDdd(f.build()), error)) return false;
  }
  for (const ModelFile& f : objectModels()) {
    if (!writeFile(objectsFolder / f.name, writeDdd(f.build()), error)) return false;
  }
  const std::pair<fs::path, kx::kit::Buffer> textures[] = {
      {aircraftFolder / "Kestrel15.bmp", gliderTexture()},
      {aircraftFolder / "Cockpitteile.bmp", markerTexture()},
      {objectsFolder / "Segler.bmp", gliderTexture()},
      {objectsFolder / "Zugvogel.bmp", houseTexture(0xF0F0F0u, 0xC03028u)},
      {objectsFolder / "Winde.bmp", houseTexture(0x4E7A4Eu, 0x707070u)},
      {objectsFolder / "Haus.bmp", houseTexture(0xE8DCC0u, 0xA04830u)},
      {objectsFolder / "Hof.bmp", houseTexture(0xF0ECE0u, 0x806050u)},
      {objectsFolder / "Fabrik.bmp", houseTexture(0xB0B0B4u, 0x606064u)},
      {objectsFolder / "Halle.bmp", houseTexture(0xC8CCD0u, 0x8890A0u)},
      {objectsFolder / "Laubbaum.bmp", treeTexture(false)},
      {objectsFolder / "Tanne.bmp", treeTexture(true)},
      {objectsFolder / "Markierung.bmp", markerTexture()},
      {objectsFolder / "Ortsboden1.bmp", groundTexture(0x8C8A84u)},
      {objectsFolder / "Ortsboden2.bmp", groundTexture(0x9A968Cu)},
      {objectsFolder / "Fabrikboden.bmp", groundTexture(0x7A7A7Eu)},
  };
  for (const auto& [path, picture] : textures) {
    if (kx::kit::writeBmp(path, picture) != kx::kit::PictureStatus::Ok) {
      error = path.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace kx::demo
