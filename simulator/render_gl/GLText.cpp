/*
 * Draws window-pixel rectangles and frames and texture-font text, and builds the geometry of panel
 * text, world-standing text and instrument needles. ladeSchrift turns the PCX font sheet into an
 * RGBA texture for one GL context. SchriftzeichenIndex maps a byte to its glyph, a band function
 * picks the cell size by text size or style, and GlyphenzelleFuer turns both into texture
 * coordinates. TextquadsGL and the 3D quad builders make no GL calls and return corner lists that
 * the drawing routines send to OpenGL; ZeichneTextGL binds Schrifttextur1, which must be loaded
 * first.
 */
#include "GLText.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Buffer.h"
#include "GLKontext.h"
#include "Paths.h"
#include "Pictures.h"

uint32_t Schrifttextur1, Schrifttextur2;

// A character's position in this table is its glyph index, and thus its cell on the font sheet.
const unsigned char Schriftzeichen[kSchriftzeichenAnzahl] = {
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v',
    'w', 'x', 'y', 'z', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
    'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    '!', '"', 0xE8, 0xE9, '%', 0xE0, '/', '(', ')', '=', '?', '`', 0xEA, '[', ']', 0xE2, '\\', '*', '+', '#',
    ',', '.', ';', ':', '-', '_', '<', '>', 0xE1, 0xB0};

namespace {

// Round half to even (the default rounding mode).
int32_t rundeGerade(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Only the projection is reset; the modelview matrix is left as it is.
void ortho2D(double right, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, right, 0, top);
}

void rechteck2D(GLenum mode, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float r, float g, float b, float a) {
  glShadeModel(GL_FLAT);
  ortho2D(Bildbreite - 1, Bildhoehe - 1);
  // The comparison is exact, so only alpha 1.0 draws opaque; blending uses whatever blend function
  // is current.
  const bool blend = a != 1.0f;
  if (blend) {
    glEnable(GL_BLEND);
    glColor4f(r, g, b, a);
  } else {
    glColor3f(r, g, b);
  }
  // Clockwise from the top left, the front face of the 3D passes, so that whatever culling they
  // leave on keeps the rectangle.
  const int32_t links = std::min(x1, x2), rechts = std::max(x1, x2), oben = std::max(y1, y2),
                unten = std::min(y1, y2);
  glBegin(mode);
  glVertex2i(links, oben);
  glVertex2i(rechts, oben);
  glVertex2i(rechts, unten);
  glVertex2i(links, unten);
  glEnd();
  if (blend) glDisable(GL_BLEND);
}

// The sheet as RGBA texels, row 0 = the top row of the picture; pure black is transparent.
void ladeSchrift(uint32_t& textur) {
  kx::kit::Buffer blatt(256, 256);
  const std::filesystem::path pfad = kx::files::resolve(Datenpfade.Fontbild);
  const kx::kit::PictureStatus status = kx::kit::loadPcx(blatt, pfad);
  // A failed load only warns; the buffer is converted and uploaded all the same.
  if (status != kx::kit::PictureStatus::Ok)
    std::fprintf(stderr, "Kestrix: font sheet %s: %s\n", pfad.string().c_str(), kx::kit::pictureStatusText(status));
  std::vector<uint8_t> texel(256 * 256 * 4);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const kx::kit::Pixel p = blatt.at(x, y);
      const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
      // Four bytes per texel, row-major: (x 1, y 2) starts at byte (2 * 256 + 1) * 4 = 2052.
      uint8_t* t = &texel[(static_cast<size_t>(y) * 256 + x) * 4];
      t[0] = static_cast<uint8_t>(r);
      t[1] = static_cast<uint8_t>(g);
      t[2] = static_cast<uint8_t>(b);
      // Only exact black is transparent; a texel of (1, 0, 0) stays opaque.
      t[3] = (r == 0 && g == 0 && b == 0) ? 0 : 255;
    }
  }
  ErzeugeTexturGL(256, 256, 0, 0, GL_RGBA, GL_RGBA, texel.data(), textur);
}

}  // namespace

void FuelleRechteck2DGL(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float red, float green, float blue,
                        float alpha) {
  rechteck2D(GL_POLYGON, x1, y1, x2, y2, red, green, blue, alpha);
}

void ZeichneRahmen2DGL(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t, int32_t, float red, float green,
                       float blue, float alpha) {
  rechteck2D(GL_LINE_LOOP, x1, y1, x2, y2, red, green, blue, alpha);
}

void LadeSchrifttexturGL() { ladeSchrift(Schrifttextur1); }
void LadeSchrifttextur2GL() { ladeSchrift(Schrifttextur2); }

int32_t SchriftzeichenIndex(unsigned char c) {
  for (int32_t i = 0; i < kSchriftzeichenAnzahl; ++i)
    if (Schriftzeichen[i] == c) return i;
  return -1;
}

SchriftbandGL SchriftbandTextGL(int32_t size) {
  switch (size) {
    case 6: return {7, 8, 6, 8};
    case 8: return {135, 15, 8, 15};
    case 10: return {7, 8, 6, 16};
    case 12: return {57, 16, 12, 16};
    case 16: return {137, 15, 8, 30};
    case 24: return {57, 16, 12, 32};
    // Other sizes use the 12-pixel band scaled in height: size 9 gives 16 * 9 / 12 = 12.
    default: return {57, 16, 12, rundeGerade(16.0 * size / 12.0)};
  }
}

SchriftbandGL Schriftband3DGL(int32_t style) {
  if (style == 6 || style == 7 || style == 10 || style == 11) return {7, 8, 6, 0};
  if (style == 8 || style == 9) return {135, 15, 8, 0};
  if ((style >= 12 && style <= 15) || style == 24) return {57, 16, 12, 0};
  if (style >= 16 && style <= 23) return {137, 15, 8, 0};
  // Any other style, negatives included, falls back to the band of size 8.
  return {135, 15, 8, 0};
}

GlyphenzelleGL GlyphenzelleFuer(const SchriftbandGL& band, int32_t index) {
  // For band (57, 16, 12) and index 20: r 1, c 1, s 12/256..24/256, t 57/256..73/256; row r's cell
  // ends at origin + r * row height.
  const int32_t r = index / 19, c = index % 19;
  GlyphenzelleGL z;
  z.sLinks = static_cast<float>(c * band.zellbreite) / 256.0f;
  z.sRechts = static_cast<float>((c + 1) * band.zellbreite) / 256.0f;
  z.tOben = static_cast<float>(band.ursprung + (r - 1) * band.zeilenhoehe) / 256.0f;
  z.tUnten = static_cast<float>(band.ursprung + r * band.zeilenhoehe) / 256.0f;
  return z;
}

int32_t TextanfangGL(int32_t x, int32_t alignment, int32_t length, int32_t size) {
  // Integer halving: 5 characters of size 8 at x 100 start at 84 centred and at 60 right-aligned;
  // any alignment above 0 counts as right.
  if (alignment == 0) return x - (length / 2) * size;
  if (alignment < 0) return x;
  return x - length * size;
}

std::vector<TextquadGL> TextquadsGL(int32_t x, int32_t y, int32_t size, int32_t alignment, std::string_view text) {
  const SchriftbandGL band = SchriftbandTextGL(size);
  std::vector<TextquadGL> quads;
  int32_t stift = TextanfangGL(x, alignment, static_cast<int32_t>(text.size()), size);
  for (const char ch : text) {
    const int32_t k = SchriftzeichenIndex(static_cast<unsigned char>(ch));
    if (k >= 0) quads.push_back({stift, y, stift + size, y + band.quadhoehe, GlyphenzelleFuer(band, k)});
    // The pen advances for every byte, so spaces and unknown characters leave a gap of one cell.
    stift += size;
  }
  return quads;
}

void ZeichneTextGL(int32_t x, int32_t y, int32_t size, int32_t alignment, float red, float green, float blue,
                   std::string_view text) {
  glBindTexture(GL_TEXTURE_2D, Schrifttextur1);
  glDisable(GL_FOG);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  // Drops transparent texels; GL_MODULATE multiplies the kept ones by the requested colour.
  glAlphaFunc(GL_GREATER, 0.95f);
  ortho2D(Bildbreite, Bildhoehe);
  glColor3f(red, green, blue);
  for (const TextquadGL& q : TextquadsGL(x, y, size, alignment, text)) {
    glBegin(GL_TRIANGLE_FAN);
    // The quad's lower edge takes tUnten, the larger t, because texel row 0 is the sheet's top
    // row; this keeps glyphs upright.
    glTexCoord2f(q.zelle.sLinks, q.zelle.tUnten);
    glVertex2i(q.x0, q.y0);
    glTexCoord2f(q.zelle.sLinks, q.zelle.tOben);
    glVertex2i(q.x0, q.y1);
    glTexCoord2f(q.zelle.sRechts, q.zelle.tOben);
    glVertex2i(q.x1, q.y1);
    glTexCoord2f(q.zelle.sRechts, q.zelle.tUnten);
    glVertex2i(q.x1, q.y0);
    glEnd();
  }
  // Fog is left disabled; the texture mode returns to GL_REPLACE.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
}

std::vector<Textquad3DGL> Text3DQuadsGL(int32_t style, std::string_view text, float depth, float centreY,
                                        float centreZ, float width, float height) {
  std::vector<Textquad3DGL> quads;
  // Guards the division by the text length below.
  if (text.empty()) return quads;
  const SchriftbandGL band = Schriftband3DGL(style);
  const float zeichenbreite = width / static_cast<float>(text.size());
  // With z down, the quad spans 0.9 height above and below the centre, 1.8 height in all.
  const float oben = centreZ - 0.9f * height, unten = centreZ + 0.9f * height;
  for (size_t i = 0; i < text.size(); ++i) {
    const int32_t k = SchriftzeichenIndex(static_cast<unsigned char>(text[i]));
    if (k < 0) continue;
    // For width 0.1 and 4 characters, each is 0.025 wide, and character 1 runs from centreY -
    // 0.025 to centreY.
    const float links = centreY - width / 2 + static_cast<float>(i) * zeichenbreite;
    const float rechts = links + zeichenbreite;
    Textquad3DGL q;
    q.ecken[0] = {depth, links, oben};
    q.ecken[1] = {depth, rechts, oben};
    q.ecken[2] = {depth, rechts, unten};
    q.ecken[3] = {depth, links, unten};
    q.zelle = GlyphenzelleFuer(band, k);
    quads.push_back(q);
  }
  return quads;
}

std::vector<Textquad3DGL> Text3DGedrehtQuadsGL(int32_t style, std::string_view text, float x, float y, float z,
                                               float charWidth, float height, float winkel) {
  std::vector<Textquad3DGL> quads;
  const SchriftbandGL band = Schriftband3DGL(style);
  const float gesamt = static_cast<float>(text.size()) * charWidth;
  // Characters run along (cos winkel, sin winkel) in the ground plane, centred on (x, y).
  const float c = std::cos(winkel), s = std::sin(winkel);
  for (size_t i = 0; i < text.size(); ++i) {
    const int32_t k = SchriftzeichenIndex(static_cast<unsigned char>(text[i]));
    if (k < 0) continue;
    // For 3 characters of width 2, the total is 6 and character 0 spans -3..-1 along that
    // direction.
    const float s0 = static_cast<float>(i) * charWidth - gesamt / 2;
    const float s1 = static_cast<float>(i + 1) * charWidth - gesamt / 2;
    Textquad3DGL q;
    // Bottom corners sit at z and top ones at z - height, which is higher with z down.
    q.ecken[0] = {x + c * s0, y + s * s0, z - height};
    q.ecken[1] = {x + c * s1, y + s * s1, z - height};
    q.ecken[2] = {x + c * s1, y + s * s1, z};
    q.ecken[3] = {x + c * s0, y + s * s0, z};
    q.zelle = GlyphenzelleFuer(band, k);
    quads.push_back(q);
  }
  return quads;
}

ZeigerGeometrieGL ZeigerGeometrie(int32_t shape, const Punkt3D& o, float centreY, float centreZ, float innerLength,
                                  float length, float width, float angle) {
  ZeigerGeometrieGL g;
  // Points in the panel plane (y sideways, z down); u along the needle, n across it.
  struct P {
    float y, z;
  };
  const P C{o.y + centreY / 1000.0f, o.z + centreZ / 1000.0f};
  // Angle 0 gives u (0, -1), straight up with z down; pi/2 gives (1, 0), sideways; n is u turned a
  // quarter.
  const P u{std::sin(angle), -std::cos(angle)}, n{std::cos(angle), std::sin(angle)};
  // Millimetres become metres, as for the centre above.
  const float R = length / 1000.0f, Q = innerLength / 1000.0f, w = width / 1000.0f;
  auto at = [&](float t) { return P{C.y + t * u.y, C.z + t * u.z}; };
  auto plus = [&](P p, float k) { return P{p.y + k * n.y, p.z + k * n.z}; };
  auto put = [&](std::initializer_list<P> ps) {
    g.anzahl = 0;
    for (const P& p : ps) g.punkte[g.anzahl++] = {o.x, p.y, p.z};
  };
  const P B = at(Q), T = at(R);
  // Shape 1 is a centre-to-tip line, 2 a triangle from a 2w-wide base at the inner length, 3 a
  // pentagon shouldered at 0.8 R, 4 a rectangle from inner length to tip, 5 a line plus a dot at
  // the centre, and 6 a pentagon with shoulders at 0.66 R.
  switch (shape) {
    case 1:
      g.art = ZeigerartGL::Linie;
      put({C, T});
      break;
    case 2:
      g.art = ZeigerartGL::Polygon;
      put({plus(B, -w), T, plus(B, w)});
      break;
    case 3: {
      g.art = ZeigerartGL::Polygon;
      const P D = at(0.8f * R);
      put({plus(B, -w), plus(D, -w), T, plus(D, w), plus(B, w)});
      break;
    }
    case 4:
      g.art = ZeigerartGL::Polygon;
      put({plus(B, -w), plus(T, -w), plus(T, w), plus(B, w)});
      break;
    case 5:
      g.art = ZeigerartGL::LinieUndPunkt;
      put({B, T});
      g.punkt = {o.x, C.y, C.z};
      break;
    case 6: {
      g.art = ZeigerartGL::Polygon;
      // The tail point E lies R behind the centre, and M is the shoulder itself.
      const P S = at(0.66f * R), E = at(-R), M = S;
      const P S1 = plus(S, -w), S2 = plus(S, w);
      // Per coordinate: the tail-to-base line scaled by where the shoulder lies between tail and middle.
      auto interpoliere = [](float e, float b, float m, float s) { return m - e == 0 ? e : e + (b - e) * (s - e) / (m - e); };
      // Where tail and shoulder share a coordinate, as y does at angle 0, the guard returns the
      // tail's value instead of dividing by zero.
      const P P0{interpoliere(E.y, B.y, M.y, S1.y), interpoliere(E.z, B.z, M.z, S1.z)};
      const P P4{interpoliere(E.y, B.y, M.y, S2.y), interpoliere(E.z, B.z, M.z, S2.z)};
      put({P0, S1, T, S2, P4});
      break;
    }
    // Unknown shapes return Nichts with no points.
    default: break;
  }
  return g;
}

// 4 px at 640 wide, scaled: 800 gives 5, and 1024 gives 6.4, rounded to 6.
int32_t ZeigerpunktGroesse(int32_t bildbreite) { return rundeGerade(bildbreite * 4.0 / 640.0); }

// Only forgets the texture names; no GL call is made.
void SetzeGLTextZurueck() { Schrifttextur1 = Schrifttextur2 = 0; }
