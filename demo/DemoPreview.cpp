/*
 * Builds the demo's registration-painting files and launcher preview model in memory, then writes
 * them below the installation root. texture1, texture2 and pilot draw Buffers, and posFile turns
 * kDemoMarks into text. Modell collects points, texture coordinates and polygons through quader,
 * flach and texturiert, and text turns them into the model file. writeDemoPreview draws the two
 * textures once, then for each of the two glider types creates its folder and writes six files,
 * stopping at the first failed write, and finally writes PILOT.BMP.
 */
#include "DemoPreview.h"

#include <array>
#include <cstdio>
#include <system_error>
#include <vector>

#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoMotorGlider.h"
#include "Draw.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;
using kx::kit::Buffer;
using kx::kit::rgb;

namespace {

// Texture 1: white wing and fuselage skin with a grey panel line grid and a red nose band.
Buffer texture1() {
  Buffer b(256, 256, rgb(245, 245, 240));
  // i takes 0, 32, …, 224, giving eight vertical and eight horizontal grid lines, each a rectangle
  // whose two x (or two y) bounds coincide.
  for (int i = 0; i < 256; i += 32) {
    kx::kit::fillRect(b, i, 0, i, 255, rgb(215, 215, 210));
    kx::kit::fillRect(b, 0, i, 255, i, rgb(215, 215, 210));
  }
  // The red band fills rows 230 to 255, below the fuselage texel rectangle (rows 140 to 220) that
  // previewModel maps.
  kx::kit::fillRect(b, 0, 230, 255, 255, rgb(200, 30, 30));
  // The corner texel is the simulator's transparent colour: one that no other texel has.
  b.row(0)[0] = rgb(245, 245, 241);
  return b;
}

// Texture 2: fin and tail skin with a blue stripe; the pilot picture goes bottom right.
Buffer texture2() {
  Buffer b(256, 256, rgb(240, 240, 245));
  // The stripe's rows 100 to 115 lie inside the fin rectangle (rows 0 to 120) that previewModel
  // maps onto the fin.
  kx::kit::fillRect(b, 0, 100, 255, 115, rgb(30, 60, 160));
  // This grey square, texels 192 to 255, is the exact rectangle previewModel maps onto the face
  // quad behind the canopy.
  kx::kit::fillRect(b, 192, 192, 255, 255, rgb(180, 180, 180));
  return b;
}

// A face: skin, hair, eyes, mouth.
Buffer pilot() {
  Buffer b(64, 64, rgb(150, 190, 230));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 34;
      // The face is an ellipse: 22 texels wide each way and about 25 tall, since dy² is scaled by
      // 3/4 with integer division. For example, at (32, 10), dy = -24 gives 576·3/4 = 432 < 484,
      // and y < 20 makes it hair.
      if (dx * dx + dy * dy * 3 / 4 < 22 * 22) b.row(y)[x] = y < 20 ? rgb(90, 60, 30) : rgb(235, 195, 160);
    }
  }
  kx::kit::fillRect(b, 22, 28, 26, 32, rgb(30, 30, 30));
  kx::kit::fillRect(b, 38, 28, 42, 32, rgb(30, 30, 30));
  kx::kit::fillRect(b, 25, 46, 39, 48, rgb(160, 40, 40));
  return b;
}

// The file holds two header lines, the mark count (3 for the current kDemoMarks), the word
// "marks", and then one line per mark with its seven fields in struct order, all ending in CR LF.
std::string posFile() {
  std::string s = "Kestrix registration marks\r\nx y height texture r g b\r\n";
  s += std::to_string(std::size(kDemoMarks)) + "\r\n";
  s += "marks\r\n";
  for (const DemoMark& m : kDemoMarks) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d\r\n", m.x, m.y, m.height, m.texture, m.r, m.g,
                  m.b);
    s += line;
  }
  return s;
}

// The preview model: boxes of flat or textured faces. x span (right), y length (forward), z up.
class Modell {
 public:
  // ecken indexes punkte_, and uv holds one uvs_ index per corner for textured quads; flat
  // polygons have textur 0 and an empty uv.
  struct Poly {
    std::vector<int> ecken;
    int textur = 0;
    double deckkraft = 1.0;
    int r = 0, g = 0, b = 0;
    std::vector<int> uv;  // texture-coordinate indices
  };

  // The index returned stays valid for the model's lifetime, because points are only ever
  // appended.
  int punkt(double x, double y, double z) {
    punkte_.push_back({x, y, z});
    return static_cast<int>(punkte_.size()) - 1;
  }
  int uv(int u, int v) {
    uvs_.push_back({u, v});
    return static_cast<int>(uvs_.size()) - 1;
  }
  void flach(std::vector<int> ecken, int r, int g, int b, double deckkraft = 1.0) {
    polys_.push_back({std::move(ecken), 0, deckkraft, r, g, b, {}});
  }
  // A textured quad: corners in order with the texel rectangle (u0, v0) .. (u1, v1).
  void texturiert(std::vector<int> ecken, int textur, int u0, int v0, int u1, int v1) {
    // Every call appends four fresh uv entries, none shared. They pair with the corners in order:
    // (u0,v0), (u1,v0), (u1,v1), (u0,v1).
    std::vector<int> k = {uv(u0, v0), uv(u1, v0), uv(u1, v1), uv(u0, v1)};
    // Textured polygons still carry a colour, 200,200,200, because text writes r, g, b for every
    // polygon.
    polys_.push_back({std::move(ecken), textur, 1.0, 200, 200, 200, std::move(k)});
  }
  // A box from (x0, y0, z0) to (x1, y1, z1); its top is textured when `textur` is not 0.
  void quader(double x0, double y0, double z0, double x1, double y1, double z1, int r, int g, int b,
              int textur = 0, std::array<int, 4> texel = {}) {
    // Corners 0 to 3 are the z0 face and corners 4 to 7 the z1 face, both running x0y0, x1y0,
    // x1y1, x0y1, so corner i+4 sits above corner i.
    const int p[8] = {punkt(x0, y0, z0), punkt(x1, y0, z0), punkt(x1, y1, z0), punkt(x0, y1, z0),
                      punkt(x0, y0, z1), punkt(x1, y0, z1), punkt(x1, y1, z1), punkt(x0, y1, z1)};
    flach({p[0], p[1], p[2], p[3]}, r, g, b);
    if (textur != 0) {
      texturiert({p[4], p[5], p[6], p[7]}, textur, texel[0], texel[1], texel[2], texel[3]);
    } else {
      flach({p[4], p[5], p[6], p[7]}, r, g, b);
    }
    // Each side joins one bottom edge with the top edge above it, giving six faces in all.
    flach({p[0], p[1], p[5], p[4]}, r, g, b);
    flach({p[1], p[2], p[6], p[5]}, r, g, b);
    flach({p[2], p[3], p[7], p[6]}, r, g, b);
    flach({p[3], p[0], p[4], p[7]}, r, g, b);
  }

  std::string text(const std::string& textur1, const std::string& textur2) const {
    // The text is laid out as: header, point count and coordinates, polygon count and lines
    // (corner count, indices, texture, 0, opacity, colour), uv count and pairs, polygon count
    // again with each polygon's uv list, and a final 0.
    std::string s = "Kestrix preview model\r\n1\r\n256\r\n" + textur1 + "\r\n" + textur2 + "\r\nmodel\r\n";
    char line[160];
    s += std::to_string(punkte_.size()) + "\r\n";
    for (const auto& p : punkte_) {
      std::snprintf(line, sizeof line, "%.3f %.3f %.3f\r\n", p[0], p[1], p[2]);
      s += line;
    }
    s += std::to_string(polys_.size()) + "\r\n";
    for (const Poly& q : polys_) {
      s += std::to_string(q.ecken.size());
      for (int e : q.ecken) s += " " + std::to_string(e);
      std::snprintf(line, sizeof line, " %d 0 %.2f %d %d %d\r\n", q.textur, q.deckkraft, q.r, q.g, q.b);
      s += line;
    }
    s += std::to_string(uvs_.size()) + "\r\n";
    for (const auto& t : uvs_) s += std::to_string(t[0]) + " " + std::to_string(t[1]) + "\r\n";
    // The polygon count is repeated so the uv lists follow one per polygon in the same order; flat
    // polygons write "0".
    s += std::to_string(polys_.size()) + "\r\n";
    for (const Poly& q : polys_) {
      s += std::to_string(q.uv.size());
      for (int i : q.uv) s += " " + std::to_string(i);
      s += "\r\n";
    }
    s += "0\r\n";
    return s;
  }

 private:
  std::vector<std::array<double, 3>> punkte_;
  std::vector<std::array<int, 2>> uvs_;
  std::vector<Poly> polys_;
};

std::string previewModel(const std::string& typ) {
  Modell m;
  // The fuselage top maps texels rows 140 to 220, which contain the second mark (y 170, height
  // 28). The wings' rows 0 to 120 contain the first mark (y 40, height 40).
  m.quader(-0.35, -4.2, -0.35, 0.35, 2.8, 0.35, 235, 235, 230, 1, {0, 140, 255, 220});  // fuselage
  m.quader(-7.5, 0.2, 0.2, 7.5, 1.1, 0.3, 240, 240, 235, 1, {0, 0, 255, 120});          // wings
  m.quader(-0.05, -4.2, 0.35, 0.05, -3.4, 1.6, 240, 240, 245);                           // fin
  // The fin's sides carry texture 2 with the registration.
  {
    // x = 0.06 puts this quad just outside the fin's x = 0.05 face. The order d, c, b, a sends
    // texel (0,0) to the fin's top front and v = 120 to its root.
    const int a = m.punkt(0.06, -3.4, 0.35), b = m.punkt(0.06, -4.2, 0.35), c = m.punkt(0.06, -4.2, 1.6),
              d = m.punkt(0.06, -3.4, 1.6);
    m.texturiert({d, c, b, a}, 2, 0, 0, 255, 120);
  }
  // The tailplane sits on the fin's top at z = 1.6.
  m.quader(-1.5, -4.2, 1.6, 1.5, -3.6, 1.68, 240, 240, 245);                            // tailplane
  // The pilot's face, from the picture in texture 2, behind the canopy.
  {
    // The face quad is 0.4 m square, its lower edge at z = 0.36, just above the fuselage top at
    // 0.35.
    const int a = m.punkt(-0.2, 1.2, 0.36), b = m.punkt(0.2, 1.2, 0.36), c = m.punkt(0.2, 1.2, 0.76),
              d = m.punkt(-0.2, 1.2, 0.76);
    m.texturiert({d, c, b, a}, 2, 192, 192, 255, 255);
  }
  // The canopy: translucent glass over the cockpit.
  {
    // a to d form the canopy base on the fuselage top; e and f form a ridge 0.5 m higher. The four
    // half-opaque faces are the rear slope, two side triangles and the front slope.
    const int a = m.punkt(-0.3, 0.9, 0.35), b = m.punkt(0.3, 0.9, 0.35), c = m.punkt(0.3, 2.3, 0.35),
              d = m.punkt(-0.3, 2.3, 0.35), e = m.punkt(-0.25, 1.3, 0.85), f = m.punkt(0.25, 1.3, 0.85);
    m.flach({a, b, f, e}, 150, 190, 230, 0.5);
    m.flach({b, c, f}, 150, 190, 230, 0.5);
    m.flach({a, d, e}, 150, 190, 230, 0.5);
    m.flach({e, f, c, d}, 150, 190, 230, 0.5);
  }
  // The model names the painted copies, not the .OK templates.
  return m.text(typ + "_256_1.BMP", typ + "_256_2.BMP");
}

}  // namespace

bool writeDemoPreview(const fs::path& root, std::string& error) {
  // The textures are drawn once and reused for both types and both file names.
  const Buffer t1 = texture1(), t2 = texture2();
  for (const std::string typ : {kGliderType, kMotorGliderType}) {
    const fs::path folder = root / "Daten" / "AC-Daten" / typ;
    std::error_code ec;
    // ec keeps create_directories from throwing; its error is not checked here.
    fs::create_directories(folder, ec);
    const std::pair<fs::path, std::string> dateien[] = {
        {folder / (typ + ".POS"), posFile()},
        {folder / (typ + "_256_1.OK.BMP"), kx::kit::encodeBmp(t1)},
        {folder / (typ + "_256_2.OK.BMP"), kx::kit::encodeBmp(t2)},
        {folder / (typ + "_256_1.BMP"), kx::kit::encodeBmp(t1)},
        {folder / (typ + "_256_2.BMP"), kx::kit::encodeBmp(t2)},
        {folder / kAircraftPreviewModel, previewModel(typ)},
    };
    for (const auto& [pfad, inhalt] : dateien) {
      // The first failure returns, and files written before it stay on disk.
      if (!kx::files::writeFileAtomic(pfad, inhalt, &error)) return false;
    }
  }
  // PILOT.BMP is written once, after both types; its Daten/Menu folder is not created here.
  return kx::files::writeFileAtomic(root / "Daten" / "Menu" / "PILOT.BMP", kx::kit::encodeBmp(pilot()), &error);
}

}  // namespace kx::demo
