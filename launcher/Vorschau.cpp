/*
 * Reads a preview model from a text file into a Vorschaumodell, checking every count and index
 * against fixed limits so that drawing can index its tables without checks, and draws it into a
 * fixed-size RGB32 image with its own rasterizer. VorschauAnsicht holds the view: VorschauMaus
 * sets angles and distance from the mouse or turns auto-rotation back on, DreheAnsicht advances
 * the turn once per call, and ZeichneVorschau renders. Textures are square blocks cut by
 * Texturblock and stored by setzeTextur in slots 1 and 2. Each polygon is rotated, projected with
 * perspective, split into triangles and filled pixel by pixel against a depth buffer.
 */
#include "Vorschau.h"

#include <algorithm>
#include <cmath>

#include "NumberFormat.h"
#include "Paths.h"
#include "TextReader.h"

namespace {

constexpr double kGrad = M_PI / 180.0;
// Focal length in pixels: a 15 m span at the starting distance fills most of the width.
constexpr double kBrennweite = 500.0;
// A polygon with any corner nearer than this to the eye is dropped whole, so 1/z stays positive
// and bounded.
constexpr double kNah = 1.0;

// Inclusive at both ends, so a count may equal its limit.
bool inTabelle(int64_t n, int64_t max) { return n >= 0 && n <= max; }

}  // namespace

// On any error it returns false with the reason and the reader's current line, and leaves `ziel`
// untouched, because the model is built in a local and moved in only at the end.
bool LeseVorschaumodell(const std::filesystem::path& datei, Vorschaumodell& ziel, std::string& fehler) {
  kx::files::TextReader r;
  if (!r.open(datei)) {
    fehler = "cannot be read";
    return false;
  }
  Vorschaumodell m;
  auto falsch = [&](const std::string& was) {
    fehler = was + " (line " + std::to_string(r.line()) + ")";
    return false;
  };
  // The first line is skipped and the first integer line discarded; the next integer line gives
  // the texture size T.
  r.skipLine();
  r.readIntLine();
  const int64_t t = r.readIntLine();
  if (t < 1 || t > kVorschauMaxTextur) return falsch("texture size " + std::to_string(t));
  m.T = static_cast<int>(t);
  for (std::string& name : m.Texturname) {
    name = kx::files::trim(r.readLine());
    // A name shorter than two characters counts as no texture.
    if (name.size() < 2) name.clear();
    // A texture lies beside the model.
    if (!name.empty() && !kx::files::isPlainName(name)) return falsch("not a plain file name: \"" + name + "\"");
  }
  r.skipLine();
  const int64_t nv = r.readInt();
  if (!inTabelle(nv, kVorschauMaxPunkte)) return falsch("vertex count " + std::to_string(nv));
  for (int64_t i = 0; i < nv; ++i) {
    const double x = r.readReal(), y = r.readReal(), z = r.readReal();
    // The y coordinate is stored negated; drawing uses the stored values as they are.
    m.Punkte.push_back({x, -y, z});
  }
  const int64_t np = r.readInt();
  if (!inTabelle(np, kVorschauMaxPolygone)) return falsch("polygon count " + std::to_string(np));
  for (int64_t i = 0; i < np; ++i) {
    VorschauPolygon p;
    const int64_t k = r.readInt();
    if (!inTabelle(k, kVorschauMaxEcken)) return falsch("corner count " + std::to_string(k));
    for (int64_t j = 0; j < k; ++j) {
      const int64_t e = r.readInt();
      // Corner indices are checked against the vertex count, so drawing can index Punkte directly.
      if (e < 0 || e >= nv) return falsch("vertex index " + std::to_string(e));
      p.Ecken.push_back(static_cast<int>(e));
    }
    const int64_t tex = r.readInt();
    // 0 means flat colour; 1 and 2 pick a texture slot.
    if (tex < 0 || tex > 2) return falsch("texture number " + std::to_string(tex));
    p.Texturnummer = static_cast<int>(tex);
    // One integer per polygon is read and ignored.
    r.readInt();
    p.Deckkraft = r.readReal();
    // Colour channels out of range are clamped to 0..255, not rejected.
    p.Rot = static_cast<int>(std::clamp<int64_t>(r.readInt(), 0, 255));
    p.Gruen = static_cast<int>(std::clamp<int64_t>(r.readInt(), 0, 255));
    p.Blau = static_cast<int>(std::clamp<int64_t>(r.readInt(), 0, 255));
    m.Polygone.push_back(std::move(p));
  }
  const int64_t nt = r.readInt();
  if (!inTabelle(nt, kVorschauMaxTexturkoordinaten)) return falsch("texture coordinate count " + std::to_string(nt));
  for (int64_t i = 0; i < nt; ++i) {
    const int64_t u = r.readInt(), v = r.readInt();
    // Stored as absolute values capped at 2^20, so the later modulo always yields a non-negative
    // texel index.
    m.Texturkoordinaten.push_back({static_cast<int>(std::min<int64_t>(std::llabs(u), 1 << 20)),
                                   static_cast<int>(std::min<int64_t>(std::llabs(v), 1 << 20))});
  }
  const int64_t nm = r.readInt();
  // Mapping line i belongs to polygon i, so at most np lines are allowed; polygons past the last
  // line get no Texturecken and draw in flat colour.
  if (!inTabelle(nm, np)) return falsch("mapping line count " + std::to_string(nm));
  for (int64_t i = 0; i < nm; ++i) {
    const int64_t w = r.readInt();
    if (!inTabelle(w, kVorschauMaxEcken)) return falsch("mapping count " + std::to_string(w));
    for (int64_t j = 0; j < w; ++j) {
      const int64_t c = r.readInt();
      if (c < 0 || c >= nt) return falsch("texture coordinate index " + std::to_string(c));
      m.Polygone[static_cast<size_t>(i)].Texturecken.push_back(static_cast<int>(c));
    }
  }
  // A read failure anywhere is reported here, after all reading, with the reader's own message.
  if (r.failed()) {
    fehler = r.error();
    return false;
  }
  ziel = std::move(m);
  return true;
}

void DreheAnsicht(VorschauAnsicht& a) {
  // Turns 2 degrees per call and wraps: 360 stays, 362 becomes 2.
  if (!a.AutoDrehung) return;
  a.Drehung += 2;
  if (a.Drehung > 360) a.Drehung -= 360;
}

// No button resets to 80 and 0 degrees with auto-rotation. The left button takes the angles from
// the cursor's offset to the centre of the rectangle L, T, W, H: with L=0, W=200 and x=150,
// Winkel2 is 150-100+180 = 230. The right button sets the distance from y/H*30, rounded and held
// in 5..30: y=100 and H=300 give 10.
void VorschauMaus(VorschauAnsicht& a, bool links, bool rechts, int x, int y, int L, int T, int W, int H) {
  if (!links && !rechts) {
    a.Winkel1 = 80;
    a.Winkel2 = 0;
    a.AutoDrehung = true;
    return;
  }
  a.AutoDrehung = false;
  if (links) {
    a.Winkel2 = x - (L + static_cast<int>(std::lround(W / 2.0))) + 180;
    a.Winkel1 = (T + static_cast<int>(std::lround(H / 2.0))) - y - 180;
  }
  if (rechts && H > 0) {
    a.Abstand = std::clamp<double>(std::lround(static_cast<double>(y) / H * 30), 5, 30);
  }
}

// Takes the top-left T by T square; a null image stays null, which leaves the slot empty.
QImage Texturblock(const QImage& bild, int T) {
  if (bild.isNull()) return {};
  return bild.copy(0, 0, T, T).convertToFormat(QImage::Format_RGB32);
}

TVorschau::TVorschau()
    : bild_(kVorschauBreite, kVorschauHoehe, QImage::Format_RGB32),
      tiefe_(static_cast<size_t>(kVorschauBreite) * kVorschauHoehe) {
  bild_.fill(Qt::white);
}

void TVorschau::setzeTextur(int k, QImage block) {
  // Only slots 1 and 2 exist; any other k is ignored.
  if (k < 1 || k > 2) return;
  textur_[static_cast<size_t>(k - 1)] = block.isNull() ? QImage() : block.convertToFormat(QImage::Format_RGB32);
}

void TVorschau::ZeichneVorschau(const VorschauAnsicht& a) {
  // Every call clears the image and sets each depth far away, so the first surface drawn at a
  // pixel always passes.
  bild_.fill(kHintergrund);
  std::fill(tiefe_.begin(), tiefe_.end(), 1e30f);
  // Rotation about z by Drehung comes first, then about y by Winkel2 and about x by Winkel1; then
  // the model is moved Abstand away along z.
  const double cz = std::cos(a.Drehung * kGrad), sz = std::sin(a.Drehung * kGrad);
  const double cy = std::cos(a.Winkel2 * kGrad), sy = std::sin(a.Winkel2 * kGrad);
  const double cx = std::cos(a.Winkel1 * kGrad), sx = std::sin(a.Winkel1 * kGrad);
  struct Ecke {
    double x, y, iz, u, v;  // screen position, 1/z, texel over z
  };
  const double mx = (kVorschauBreite - 1) / 2.0, my = (kVorschauHoehe - 1) / 2.0;

  for (const VorschauPolygon& p : modell_.Polygone) {
    // Polygons with opacity below 1 are drawn only with Kanzel set.
    if (p.Deckkraft < 1.0 && !a.Kanzel) continue;
    if (p.Ecken.size() < 3) continue;
    const QImage* tex = nullptr;
    // A texture is used only when every corner has a mapping entry and the slot holds an image.
    if (p.Texturnummer != 0 && p.Texturecken.size() >= p.Ecken.size() &&
        !textur_[static_cast<size_t>(p.Texturnummer - 1)].isNull()) {
      tex = &textur_[static_cast<size_t>(p.Texturnummer - 1)];
    }
    std::vector<Ecke> ecken;
    bool sichtbar = true;
    for (size_t i = 0; i < p.Ecken.size(); ++i) {
      const auto& q = modell_.Punkte[static_cast<size_t>(p.Ecken[i])];
      double x = q[0] * cz - q[1] * sz, y = q[0] * sz + q[1] * cz, z = q[2];
      const double x2 = x * cy + z * sy, z2 = -x * sy + z * cy;
      x = x2;
      z = z2;
      const double y3 = y * cx - z * sx, z3 = y * sx + z * cx;
      y = y3;
      z = z3 + a.Abstand;
      if (z < kNah) {
        sichtbar = false;
        break;
      }
      // u and v are scaled by 1/z so they can be interpolated across the screen and divided back
      // by the interpolated 1/z for perspective-correct texturing.
      Ecke e{mx + kBrennweite * x / z, my + kBrennweite * y / z, 1.0 / z, 0, 0};
      if (tex) {
        const auto& t = modell_.Texturkoordinaten[static_cast<size_t>(p.Texturecken[i])];
        e.u = t[0] * e.iz;
        e.v = t[1] * e.iz;
      }
      ecken.push_back(e);
    }
    if (!sichtbar) continue;
    const QRgb farbe = qRgb(p.Rot, p.Gruen, p.Blau);
    const double alpha = std::clamp(p.Deckkraft, 0.0, 1.0);
    // A fan from corner 0: five corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < ecken.size(); ++i) {
      const Ecke& e0 = ecken[0];
      const Ecke& e1 = ecken[i];
      const Ecke& e2 = ecken[i + 1];
      // Twice the signed area; dividing the weights by it works for either winding, so no faces
      // are culled, and degenerate triangles are skipped.
      const double flaeche = (e1.x - e0.x) * (e2.y - e0.y) - (e2.x - e0.x) * (e1.y - e0.y);
      if (std::abs(flaeche) < 1e-9) continue;
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({e0.x, e1.x, e2.x}))));
      const int x1 = std::min(kVorschauBreite - 1, static_cast<int>(std::ceil(std::max({e0.x, e1.x, e2.x}))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({e0.y, e1.y, e2.y}))));
      const int y1 = std::min(kVorschauHoehe - 1, static_cast<int>(std::ceil(std::max({e0.y, e1.y, e2.y}))));
      for (int py = y0; py <= y1; ++py) {
        auto* zeile = reinterpret_cast<QRgb*>(bild_.scanLine(py));
        for (int px = x0; px <= x1; ++px) {
          const double fx = px, fy = py;
          const double w0 = ((e1.x - fx) * (e2.y - fy) - (e2.x - fx) * (e1.y - fy)) / flaeche;
          const double w1 = ((e2.x - fx) * (e0.y - fy) - (e0.x - fx) * (e2.y - fy)) / flaeche;
          const double w2 = 1.0 - w0 - w1;
          // A pixel is filled only when all three weights are non-negative, so pixels on an edge
          // count as inside.
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          const double iz = w0 * e0.iz + w1 * e1.iz + w2 * e2.iz;
          const float z = static_cast<float>(1.0 / iz);
          float& t = tiefe_[static_cast<size_t>(py) * kVorschauBreite + px];
          // Smaller depth wins; an equal depth keeps the earlier pixel.
          if (z >= t) continue;
          QRgb c = farbe;
          if (tex) {
            // Texels wrap modulo the smallest of T and the image sides: with n=64, u=70 reads
            // column 6.
            const int n = std::max(1, std::min({modell_.T, tex->width(), tex->height()}));
            const int u = static_cast<int>((w0 * e0.u + w1 * e1.u + w2 * e2.u) / iz) % n;
            const int v = static_cast<int>((w0 * e0.v + w1 * e1.v + w2 * e2.v) / iz) % n;
            c = tex->pixel(u, v);
          }
          if (alpha < 1.0) {
            // Glass: blended over what is behind it, and leaves the depth to it.
            const QRgb d = zeile[px];
            // With alpha 0.25, a red of 200 over a background red of 40 gives 0.25*200 + 0.75*40 =
            // 80.
            c = qRgb(static_cast<int>(alpha * qRed(c) + (1 - alpha) * qRed(d)),
                     static_cast<int>(alpha * qGreen(c) + (1 - alpha) * qGreen(d)),
                     static_cast<int>(alpha * qBlue(c) + (1 - alpha) * qBlue(d)));
          } else {
            t = z;
          }
          zeile[px] = c;
        }
      }
    }
  }
}
