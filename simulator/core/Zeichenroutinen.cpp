/*
 * Implements the simulator's drawing routines. Arcs, the glider marker and the airfield discs go
 * into the kit's active 2D buffer. Lines, dotted lines, needles, textured panel quads and font
 * texts go through the kit's 3D renderer, and each of these returns at once when no renderer is
 * set. ladeSchrift stores the font texture in Schrifttextur and keeps the sheet's texels in
 * g_schriftbild. schriftInFarbe builds tinted copies of the sheet from those texels and caches
 * them by colour. SetzeZeichenroutinenZurueck clears the handles, the sheet and the cache, so the
 * font must be loaded again before ZeichneText3D can show glyphs.
 */
#include "Zeichenroutinen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "AC.h"
#include "Aufgabenkarte.h"
#include "Buffer.h"
#include "Draw.h"
#include "Fonts.h"
#include "Kartenseite.h"
#include "Kumpelinfo.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "Transformationen.h"

using kx::kit::Pixel;
using kx::kit::Point3;
using kx::kit::TexPoint3;

kx::kit::TextureHandle Schrifttextur = kx::kit::kNoTexture;
kx::kit::TextureHandle Zweitblatttextur = kx::kit::kNoTexture;

namespace {

// The font sheet's texels, and the sheet in other colours than its white (by colour 0xRRGGBB).
kx::kit::Picture g_schriftbild;
// Each tint is built once and reused until ladeSchrift or SetzeZeichenroutinenZurueck clears the
// map.
std::map<uint32_t, kx::kit::TextureHandle> g_schriftfarben;

}  // namespace

// Only forgets the handles, the sheet and the cache; the renderer is not called.
void SetzeZeichenroutinenZurueck() {
  Schrifttextur = kx::kit::kNoTexture;
  Zweitblatttextur = kx::kit::kNoTexture;
  g_schriftbild = kx::kit::Picture();
  g_schriftfarben.clear();
}

namespace {

Pixel farbe(int32_t r, int32_t g, int32_t b) { return kx::kit::rgb(r, g, b); }
// Round half to even.
int32_t runde(double x) { return static_cast<int32_t>(std::nearbyint(x)); }
kx::kit::Renderer3D* kit3D() { return kx::kit::renderer3D(); }

// Screen offset of a distance r along a direction (radians clockwise from up).
kx::kit::Point versatz(int32_t x, int32_t y, double r, double richtung) {
  // Screen y grows downwards, so the cosine is subtracted: r = 20 gives (x, y - 20) for richtung 0
  // and (x + 20, y) for π/2.
  return {x + runde(r * std::sin(richtung)), y - runde(r * std::cos(richtung))};
}

void ladeSchrift() {
  kx::kit::Renderer3D* r = kit3D();
  if (!r) return;
  const kx::kit::Picture bild = kx::kit::readPcx(kx::files::resolve(Datenpfade.Fontbild));
  // On a failed read, Schrifttextur, the kept sheet and the cache stay as they were.
  if (!bild.ok()) {
    std::fprintf(stderr, "panel font sheet %s: %s\n", Datenpfade.Fontbild.c_str(),
                 kx::kit::pictureStatusText(bild.status));
    return;
  }
  // The sheet's rows top to bottom are the texture's rows; black is transparent.
  Schrifttextur = r->createTexture(bild.image.pixels(), bild.image.width(), bild.image.height(), 0x000000u);
  // The texels are kept so that schriftInFarbe can tint them later without reading the file again.
  g_schriftbild = bild;
  // Tints built from an earlier sheet would no longer match the new one.
  g_schriftfarben.clear();
}

// The font sheet with its glyphs in the colour (each texel's channels scaled by the colour's);
// the white sheet itself for white.
kx::kit::TextureHandle schriftInFarbe(kx::kit::Renderer3D& r, int32_t rot, int32_t gruen, int32_t blau) {
  const auto kanal = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  const uint32_t farbe = kanal(rot) << 16 | kanal(gruen) << 8 | kanal(blau);
  // White, a sheet that was never read, or a missing texture all return Schrifttextur unchanged,
  // which may be kNoTexture.
  if (farbe == 0xFFFFFFu || !g_schriftbild.ok() || Schrifttextur == kx::kit::kNoTexture) return Schrifttextur;
  if (const auto it = g_schriftfarben.find(farbe); it != g_schriftfarben.end()) return it->second;
  const kx::kit::Buffer& b = g_schriftbild.image;
  std::vector<uint32_t> texel(static_cast<size_t>(b.width()) * b.height());
  // Integer scaling stays within 0..255, for example texel 200 with colour channel 128 gives 200 *
  // 128 / 255 = 100. Black texels stay 0x000000 and so stay transparent. For the colour black,
  // every texel becomes 0x000000.
  const auto mal = [](int t, uint32_t f) { return static_cast<uint32_t>(t) * f / 255u; };
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const Pixel p = b.at(x, y);
      // The colour is packed with red in bits 16..23, green in bits 8..15 and blue in bits 0..7,
      // and each channel is scaled by the matching byte of the colour.
      texel[static_cast<size_t>(y) * b.width() + x] = mal(kx::kit::redOf(p), farbe >> 16) << 16 |
                                                      mal(kx::kit::greenOf(p), farbe >> 8 & 255) << 8 |
                                                      mal(kx::kit::blueOf(p), farbe & 255);
    }
  const kx::kit::TextureHandle t = r.createTexture(texel.data(), b.width(), b.height(), 0x000000u);
  g_schriftfarben[farbe] = t;
  return t;
}

}  // namespace

void ZeichneBogen(int32_t x, int32_t y, int32_t radius, int32_t anfang, int32_t ende, int32_t rot,
                  int32_t gruen, int32_t blau) {
  // The kit takes tenths of a degree, so anfang 90 is passed as 900.
  kx::kit::drawArc(kx::kit::activeBuffer(), x, y, radius, anfang * 10, ende * 10, farbe(rot, gruen, blau));
}

void ZeichneFlugzeugsymbol(int32_t x, int32_t y, float kurs, int32_t rot, int32_t gruen, int32_t blau) {
  // The tip lies 20 px ahead along kurs and the two rear corners lie 10 px away at kurs + 120° and
  // kurs + 240°. The triangle is filled in the colour and then outlined in black.
  const kx::kit::Point d[3] = {versatz(x, y, 20, kurs), versatz(x, y, 10, kurs + 120 / 57.3),
                               versatz(x, y, 10, kurs + 240 / 57.3)};
  kx::kit::fillPolygon(kx::kit::activeBuffer(), d, farbe(rot, gruen, blau));
  kx::kit::drawPolygon(kx::kit::activeBuffer(), d, farbe(0, 0, 0));
}

void ZeichneFlugplaetzeAufKarte() {
  const FarbeRGB gelb = Kartenfarbe(255, 240, 5);
  // The loop stops at both the read count and the array size.
  for (int32_t i = 0; i < AnzahlFlugplaetze && i < kFlugplaetzeMax; ++i) {
    // The picture position less the window's top-left pixel.
    const int32_t x = MeterZuKartenX(Flugplaetze[i].Bahnpunkt1.x) - Kartenfenster[0];
    const int32_t y = MeterZuKartenY(Flugplaetze[i].Bahnpunkt1.y) - Kartenfenster[2];
    // The black circle of radius 7 is drawn first, so the yellow disc of radius 6 drawn over it
    // leaves a 1 px ring.
    ZeichneKreis(x, y, 7, 0, 0, 0);
    ZeichneKreisGefuellt(x, y, 6, gelb.rot, gelb.gruen, gelb.blau);
  }
}

// x is the depth. A segment with both ends at depth 0 or more is drawn unchanged. If one end has
// depth 1 or more and the other less than 1, the other end is moved to depth 1 along the segment.
// Any other case returns false. For example, (3, 0, 0) and (-1, 4, 0) give t = (1 - 3) / (-1 - 3)
// = 0.5, so the second point becomes (1, 2, 0).
bool cutViewLine(Punkt3D& p1, Punkt3D& p2) {
  if (p1.x >= 0 && p2.x >= 0) return true;
  // The point at depth 1 on the segment, from the kept point (d1, q1) towards (d2, q2).
  auto tiefeEins = [](const Punkt3D& behalten, const Punkt3D& ersetzt) {
    Punkt3D q{1, 0, 0};
    if (behalten.x == ersetzt.x) {
      q.y = (behalten.y + ersetzt.y) / 2;
      q.z = (behalten.z + ersetzt.z) / 2;
    } else {
      const float t = (1 - behalten.x) / (ersetzt.x - behalten.x);
      q.y = behalten.y + t * (ersetzt.y - behalten.y);
      q.z = behalten.z + t * (ersetzt.z - behalten.z);
    }
    return q;
  };
  if (p1.x >= 1 && p2.x < 1) {
    p2 = tiefeEins(p1, p2);
    return true;
  }
  if (p2.x >= 1 && p1.x < 1) {
    p1 = tiefeEins(p2, p1);
    return true;
  }
  return false;
}

void ZeichneSichtlinie3D(int32_t rot, int32_t gruen, int32_t blau, const Punkt3D& a, const Punkt3D& b) {
  kx::kit::Renderer3D* r = kit3D();
  // The cut works on copies, so the caller's points stay unchanged.
  Punkt3D p1 = a, p2 = b;
  if (!r || !cutViewLine(p1, p2)) return;
  // No render state is set here; the line uses whatever state the caller left.
  r->setColourRGB(rot, gruen, blau);
  r->drawLine(kitPunkt(p1), kitPunkt(p2));
}

void ZeichneWeltlinie3D(int32_t rot, int32_t gruen, int32_t blau, const Punkt3D& w1, const Punkt3D& w2) {
  kx::kit::Renderer3D* r = kit3D();
  if (!r) return;
  Punkt3D s[2];
  const Punkt3D w[2] = {w1, w2};
  // The transformed points are drawn without the depth cut of ZeichneSichtlinie3D.
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(2, w, s);
  else WeltpunkteZuAussensicht(2, w, s);
  r->setRenderState(12);
  r->setColourRGB(rot, gruen, blau);
  r->drawLine(kitPunkt(s[0]), kitPunkt(s[1]));
}

int32_t dotRadius(int32_t j) {
  // For example, a distance of 150 m gives radius 14, and anything beyond 1500 m gives 1.
  if (j <= 50) return 30;
  if (j <= 100) return 20;
  if (j <= 200) return 14;
  if (j <= 400) return 8;
  if (j <= 700) return 6;
  if (j <= 1000) return 4;
  if (j <= 1500) return 2;
  return 1;
}

void ZeichnePunktlinie3D(int32_t anzahl, int32_t farbwert, const Punkt3D& w1, const Punkt3D& w2) {
  kx::kit::Renderer3D* r = kit3D();
  // Fewer than two dots would make the step below a division by zero.
  if (!r || anzahl < 2) return;
  const float ex = w1.x - AugeX, ey = w1.y - AugeY, ez = w1.z - AugeZ;
  // Only w1's distance from the eye is tested; from 6000 m on, the whole line is skipped.
  if (std::sqrt(ex * ex + ey * ey + ez * ez) >= 6000) return;
  Punkt3D s[2];
  const Punkt3D w[2] = {w1, w2};
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(2, w, s);
  else WeltpunkteZuAussensicht(2, w, s);
  // Nothing is drawn when neither end lies beyond depth 5.
  if (!(s[0].x > 5 || s[1].x > 5)) return;
  const Pixel c = farbe(farbwert & 0xFF, (farbwert >> 8) & 0xFF, (farbwert >> 16) & 0xFF);
  // The dots are spaced evenly in view space from s[0] to s[1]; anzahl = 3 gives s[0], the
  // midpoint and s[1].
  const float n = static_cast<float>(anzahl - 1);
  const Punkt3D schritt{(s[1].x - s[0].x) / n, (s[1].y - s[0].y) / n, (s[1].z - s[0].z) / n};
  Punkt3D p = s[0];
  for (int32_t i = 0; i < anzahl; ++i) {
    // Single dots nearer than depth 5 are skipped, while the rest of the line is still drawn.
    if (p.x >= 5) {
      // The distance from the view origin, rounded to whole metres, picks the dot size.
      const int32_t j = runde(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
      int px, py;
      if (r->projectPoint(kitPunkt(p), px, py))
        kx::kit::drawCircle(kx::kit::activeBuffer(), px, py, dotRadius(j), c);
    }
    p.x += schritt.x;
    p.y += schritt.y;
    p.z += schritt.z;
  }
}

// For example, 640 gives 2, 1024 gives runde(3.2) = 3 and 1280 gives 4.
int32_t hubRadius(int32_t bildbreite) { return runde(2.0 * bildbreite / 640.0); }

// The points go in order round the outline, and y and z need room for 5. With shape 2, winkel 0, L
// = 0.05, T = 0, W = 0.003 and centre 0, u = (0, -1) and v = (1, 0), so the points are (-0.003,
// 0), (0, -0.05) and (0.003, 0). The tip lies above the centre because z grows downwards.
int32_t needleOutline(int32_t form, float winkel, float L, float T, float W, float cy, float cz, float* y,
                     float* z) {
  // u along the needle (angle 0 up, clockwise), v at right angles to it.
  const float uy = std::sin(winkel), uz = -std::cos(winkel);
  const float vy = std::cos(winkel), vz = std::sin(winkel);
  auto punkt = [&](int i, float py, float pz) { y[i] = py; z[i] = pz; };
  const float spitzeY = cy + L * uy, spitzeZ = cz + L * uz;
  const float by = cy + T * uy, bz = cz + T * uz;
  switch (form) {
    case 2:
      punkt(0, by - W * vy, bz - W * vz);
      punkt(1, spitzeY, spitzeZ);
      punkt(2, by + W * vy, bz + W * vz);
      return 3;
    case 3: {
      // Shape 3 keeps the full width up to 0.8 L and then narrows to the tip.
      const float my = cy + 0.8f * L * uy, mz = cz + 0.8f * L * uz;
      punkt(0, by - W * vy, bz - W * vz);
      punkt(1, my - W * vy, mz - W * vz);
      punkt(2, spitzeY, spitzeZ);
      punkt(3, my + W * vy, mz + W * vz);
      punkt(4, by + W * vy, bz + W * vz);
      return 5;
    }
    case 4:
      punkt(0, by - W * vy, bz - W * vz);
      punkt(1, spitzeY - W * vy, spitzeZ - W * vz);
      punkt(2, spitzeY + W * vy, spitzeZ + W * vz);
      punkt(3, by + W * vy, bz + W * vz);
      return 4;
    case 6: {
      // The sides run from Q = C - L u through M -/+ W v; P1 and P2 lie on them at the fraction
      // (T + L) / (1.66 L) of the way from Q, so the needle narrows towards B.
      const float my = cy + 0.66f * L * uy, mz = cz + 0.66f * L * uz;
      const float qy = cy - L * uy, qz = cz - L * uz;
      // Along u, P1 lands at -L + f * 1.66 L = T, level with B, and sideways at f * W. With T = 0,
      // f = 1 / 1.66 ≈ 0.602. L = 0 gives f = 0 and avoids the division.
      const float f = L != 0 ? (T + L) / (1.66f * L) : 0.0f;
      const float m1y = my - W * vy, m1z = mz - W * vz, m2y = my + W * vy, m2z = mz + W * vz;
      punkt(0, qy + f * (m1y - qy), qz + f * (m1z - qz));
      punkt(1, m1y, m1z);
      punkt(2, spitzeY, spitzeZ);
      punkt(3, m2y, m2z);
      punkt(4, qy + f * (m2y - qy), qz + f * (m2z - qz));
      return 5;
    }
    default:
      return 0;
  }
}

void ZeichneZeiger(int32_t form, int32_t rot, int32_t gruen, int32_t blau, float winkel, float laenge,
                   float basis, float halbeBreite, float versatzQuer, float versatzTief) {
  kx::kit::Renderer3D* r = kit3D();
  // Shapes outside 1..6 draw nothing.
  if (!r || form < 1 || form > 6) return;
  const Punkt3D& bezug = Cockpitdaten.Panelursprung;
  // The millimetre offsets become metres about the panel origin, and the depth cx stays that of
  // the origin.
  const float cx = bezug.x, cy = bezug.y + versatzQuer / 1000, cz = bezug.z + versatzTief / 1000;
  const float L = laenge / 1000, T = basis / 1000, W = halbeBreite / 1000;
  const float uy = std::sin(winkel), uz = -std::cos(winkel);
  if (form == 1 || form == 5) {
    Punkt3D a, b;
    // Shape 1 starts at the centre and sets render state 10. Shape 5 starts at the base T, keeps
    // the caller's state and adds a hub circle at the centre.
    const float von = form == 1 ? 0.0f : T;
    CockpitpunktZuSicht(cx, cy + von * uy, cz + von * uz, a.x, a.y, a.z);
    CockpitpunktZuSicht(cx, cy + L * uy, cz + L * uz, b.x, b.y, b.z);
    if (form == 1) r->setRenderState(10);
    ZeichneSichtlinie3D(rot, gruen, blau, a, b);
    if (form == 5) {
      Punkt3D mitte;
      CockpitpunktZuSicht(cx, cy, cz, mitte.x, mitte.y, mitte.z);
      int px, py;
      // The hub is drawn into the active 2D buffer at the projected pixel, and only when the
      // projection succeeds.
      if (r->projectPoint(kitPunkt(mitte), px, py))
        kx::kit::drawCircle(kx::kit::activeBuffer(), px, py, hubRadius(Bildbreite), farbe(rot, gruen, blau));
    }
    return;
  }
  float y[5], z[5];
  // needleOutline returns 0 for shape 6's neighbours outside 2, 3, 4 and 6, but those are already
  // sent to the line branch or rejected above.
  const int32_t n = needleOutline(form, winkel, L, T, W, cy, cz, y, z);
  Punkt3D panel[5], sicht[5];
  for (int32_t i = 0; i < n; ++i) panel[i] = {cx, y[i], z[i]};
  FlugzeugpunkteZuCockpitsicht(n, panel, sicht);
  Point3 kit[5];
  for (int32_t i = 0; i < n; ++i) kit[i] = kitPunkt(sicht[i]);
  // On the panel, as the panel itself: without depth, whatever state the compass strip, a lamp or
  // a line needle before it has left.
  r->setRenderState(0);
  r->setColourRGB(rot, gruen, blau);
  r->drawPolygon(kit, n);
}

void ZeichneTexturflaeche(int32_t bezugX, int32_t bezugY, int32_t quadX, int32_t quadY, float breite,
                          float hoehe, float tiefe, float quer, float tief) {
  kx::kit::Renderer3D* r = kit3D();
  if (!r) return;
  // k turns the sheet's pixels into panel metres.
  const float k = Panelmassstab / 1000;
  // The quad's top-left lies (bezugX - quadX, bezugY - quadY) pixels from the reference pixel.
  // With bezugX = 100, quadX = 120 and k = 0.001, y1 = quer + 0.02.
  const float y1 = quer - (bezugX - quadX) * k, z1 = tief - (bezugY - quadY) * k;
  const float ecken[4][2] = {{y1, z1}, {y1 + breite * k, z1}, {y1 + breite * k, z1 + hoehe * k}, {y1, z1 + hoehe * k}};
  // The texture corners use whole texels.
  const int32_t b = runde(breite), h = runde(hoehe);
  // Rows of the second sheet: 223 above the quad's top, 224 above its bottom.
  const double uv[4][2] = {{double(quadX), double(quadY - 223)},
                           {double(quadX + b), double(quadY - 223)},
                           {double(quadX + b), double(quadY - 224 + h)},
                           {double(quadX), double(quadY - 224 + h)}};
  TexPoint3 punkte[4];
  for (int i = 0; i < 4; ++i) {
    Punkt3D s;
    CockpitpunktZuSicht(tiefe, ecken[i][0], ecken[i][1], s.x, s.y, s.z);
    // The order is the same as kitPunkt (right, up, depth), followed by the texel coordinates.
    punkte[i] = {s.y, -s.z, s.x, uv[i][0], uv[i][1]};
  }
  r->setRenderState(8);
  r->selectTexture(Zweitblatttextur);
  r->drawTexturedPolygon(punkte, 4);
}

int32_t glyphNumber(unsigned char c) {
  // The order is a..z = 1..26, A..Z = 27..52, 1..9 = 53..61 and 0 = 62, and the signs below follow
  // as 63..92.
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 27;
  if (c >= '1' && c <= '9') return c - '1' + 53;
  if (c == '0') return 62;
  // The 30 signs in code page 1252.
  static const unsigned char zeichen[30] = {'!', '"', 0xE8, 0xE9, '%', 0xE0, '/', '(', ')', '=',
                                            '?', '`', 0xEA, '[', ']', 0xE2, '\\', '*', '+', '#',
                                            ',', '.', ';', ':', '-', '_', '<', '>', 0xE1, 0xB0};
  for (int32_t i = 0; i < 30; ++i)
    if (zeichen[i] == c) return 63 + i;
  // A blank and any character not listed return 0.
  return 0;
}

bool glyphCell(int32_t stil, unsigned char c, int32_t& links, int32_t& oben, int32_t& rechts, int32_t& unten) {
  const int32_t k = glyphNumber(c);
  if (k == 0) return false;
  int32_t w = 8, h = 15, ersteZeileEnde = 135;
  // Styles 6, 7, 10 and 11 use 6 x 8 cells, styles 12..15 and 24 use 12 x 16, and styles 16..23
  // use the default 8 x 15 cells two rows lower.
  if (stil == 6 || stil == 7 || stil == 10 || stil == 11) {
    w = 6; h = 8; ersteZeileEnde = 7;
  } else if ((stil >= 12 && stil <= 15) || stil == 24) {
    w = 12; h = 16; ersteZeileEnde = 57;
  } else if (stil >= 16 && stil <= 23) {
    ersteZeileEnde = 137;
  }
  // There are 19 glyphs per row. With the default style, 'A' is k = 27, so p = 208 and the row is
  // 208 / 152 = 1. This gives links 56, unten 150, oben 136 and rechts 63.
  const int32_t p = (k - 1) * w;
  const int32_t zeile = p / (19 * w);
  links = p % (19 * w);
  unten = ersteZeileEnde + zeile * h;
  oben = unten - h + 1;
  rechts = links + w - 1;
  return true;
}

void ZeichneText3D(int32_t stil, std::string_view t, float tiefe, float mitte, float grundlinie, float breite,
                   float hoehe, int32_t rot, int32_t gruen, int32_t blau) {
  kx::kit::Renderer3D* r = kit3D();
  if (!r || t.empty()) return;
  // Every character gets an equal share of the width, blanks included.
  const float zeichenbreite = breite / static_cast<float>(t.size());
  // The quad runs from 0.8 h above the baseline to 1.2 h below it, because z grows downwards.
  const float oben = grundlinie - 0.8f * hoehe, unten = grundlinie + 1.2f * hoehe;
  // One texture is selected for the whole text, and the current render state is kept.
  r->selectTexture(schriftInFarbe(*r, rot, gruen, blau));
  for (size_t i = 0; i < t.size(); ++i) {
    int32_t l, o, re, u;
    // A blank, or a character outside the glyph set, keeps its place and draws nothing.
    if (!glyphCell(stil, static_cast<unsigned char>(t[i]), l, o, re, u)) continue;
    // With breite 0.06 and three characters, each takes 0.02, so the first runs from mitte - 0.03
    // to mitte - 0.01.
    const float y0 = mitte - breite / 2 + i * zeichenbreite, y1 = y0 + zeichenbreite;
    const float ecken[4][2] = {{y0, oben}, {y1, oben}, {y1, unten}, {y0, unten}};
    const double uv[4][2] = {{double(l), double(o)}, {double(re), double(o)}, {double(re), double(u)}, {double(l), double(u)}};
    TexPoint3 punkte[4];
    for (int k = 0; k < 4; ++k) {
      Punkt3D s;
      CockpitpunktZuSicht(tiefe, ecken[k][0], ecken[k][1], s.x, s.y, s.z);
      punkte[k] = {s.y, -s.z, s.x, uv[k][0], uv[k][1]};
    }
    r->drawTexturedPolygon(punkte, 4);
  }
}

void LadeSchrifttextur() { ladeSchrift(); }
void LadeSchrifttextur2() { ladeSchrift(); }

void BlendeHintergrundEin() {
  const kx::kit::Buffer* hintergrund = kx::kit::bufferByHandle(Hintergrundpuffer);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  // Either buffer missing shows nothing.
  if (!hintergrund || !seite) return;
  const kx::kit::Buffer bild = *hintergrund;
  kx::sim::Display& anzeige = *kx::sim::services().display;
  const int32_t unten = Bildhoehe - 1;
  if (Animationen == 1) {
    // Step f shows the columns width / 2 - 8 f .. width / 2 + 8 f.
    for (int32_t f = 0; f < Bildbreite / 16; ++f) {
      const int32_t links = Bildbreite / 2 - 8 * f;
      kx::kit::copyRect(bild, {links, Bildbreite / 2 + 8 * f, 0, unten}, *seite, links, unten);
      anzeige.present();
    }
  } else {
    kx::kit::copyRect(bild, {0, Bildbreite - 1, 0, unten}, *seite, 0, unten);
    anzeige.present();
  }
}
