#include "DemoAutogen.h"

#include <array>
#include <cmath>
#include <system_error>
#include <vector>

#include "AtomicWrite.h"
#include "Buffer.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoModels.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

constexpr double kCellWidth = 223.080215, kCellHeight = 231.899023;

struct Piece {
  int add(DddModel& m, float x, float y, float z) const {
    m.vertices.push_back({x, y, z});
    return static_cast<int>(m.vertices.size()) - 1;
  }
};

DddModel start(const std::string& title, const std::string& texture) {
  DddModel m;
  m.title = title;
  m.textureSize = 128;
  m.texture1 = texture;
  m.vertices = {{0, 0, 0}, {0, 0, 0}};
  return m;
}

// A textured triangle whose corners are given counter-clockwise as seen from the side that shows;
// the face holds them the other way round, as the file does.
void texTri(DddModel& m, int a, int b, int c, std::array<float, 2> ua, std::array<float, 2> ub,
            std::array<float, 2> uc, bool twoSided = false) {
  DddFace f;
  f.vertices = {a, c, b};
  f.texture = 1;
  f.uv = {ua, uc, ub};
  f.twoSided = twoSided;
  m.faces.push_back(f);
}

// A textured quad seen from both sides.
void twoSidedQuad(DddModel& m, int a, int b, int c, int d) {
  texTri(m, a, b, c, {0, 0}, {127, 0}, {127, 127}, true);
  texTri(m, a, c, d, {0, 0}, {127, 127}, {0, 127}, true);
}

// A tree of two crossed quads, height h, standing at (x, y) of the model.
void tree(DddModel& m, float x, float y, float h) {
  const Piece p;
  const float r = h * 0.4f;
  const int a = p.add(m, x, y - r, -h), b = p.add(m, x, y + r, -h), c = p.add(m, x, y + r, 0), d = p.add(m, x, y - r, 0);
  const int e = p.add(m, x - r, y, -h), f = p.add(m, x + r, y, -h), g = p.add(m, x + r, y, 0), k = p.add(m, x - r, y, 0);
  twoSidedQuad(m, a, b, c, d);
  twoSidedQuad(m, e, f, g, k);
}

// Trees on a grid of nx x ny over the part [x0, x1] x [y0, y1] of the cell (model x east, y south
// at heading 0), shifted a little by a fixed pattern.
DddModel forest(const std::string& title, float x0, float x1, float y0, float y1, int nx, int ny) {
  DddModel m = start(title, "Laubbaum.bmp");
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const float jitter = static_cast<float>(((i * 7 + j * 13) % 5) - 2) * 4.0f;
      const float x = x0 + (x1 - x0) * (i + 0.5f) / nx + jitter;
      const float y = y0 + (y1 - y0) * (j + 0.5f) / ny - jitter;
      tree(m, x, y, 16.0f + static_cast<float>((i + 2 * j) % 3) * 3.0f);
    }
  return m;
}

// A house of w x l m with walls of height hw and a ridge of height hr at (x, y), along x.
void house(DddModel& m, float x, float y, float w, float l, float hw, float hr) {
  const Piece p;
  const float dx = l / 2, dy = w / 2;
  const int a = p.add(m, x + dx, y - dy, -hw), b = p.add(m, x + dx, y + dy, -hw);
  const int c = p.add(m, x - dx, y + dy, -hw), d = p.add(m, x - dx, y - dy, -hw);
  const int e = p.add(m, x + dx, y - dy, 0), f = p.add(m, x + dx, y + dy, 0);
  const int g = p.add(m, x - dx, y + dy, 0), k = p.add(m, x - dx, y - dy, 0);
  const int r0 = p.add(m, x + dx, y, -hr), r1 = p.add(m, x - dx, y, -hr);
  auto wall = [&](int q0, int q1, int q2, int q3) {
    texTri(m, q0, q1, q2, {0, 64}, {127, 64}, {127, 127});
    texTri(m, q0, q2, q3, {0, 64}, {127, 127}, {0, 127});
  };
  auto roof = [&](int q0, int q1, int q2, int q3) {
    texTri(m, q0, q1, q2, {0, 63}, {127, 63}, {127, 0});
    texTri(m, q0, q2, q3, {0, 63}, {127, 0}, {0, 0});
  };
  wall(a, b, f, e);
  wall(b, c, g, f);
  wall(c, d, k, g);
  wall(d, a, e, k);
  roof(a, d, r1, r0);
  roof(c, b, r0, r1);
  DddFace gable;
  gable.vertices = {a, b, r0};
  gable.colour = {180, 170, 150};
  m.faces.push_back(gable);
  gable.vertices = {c, d, r1};
  m.faces.push_back(gable);
}

DddModel village(const std::string& title, const std::string& texture, int seed) {
  DddModel m = start(title, texture);
  for (int k = 0; k < 7; ++k) {
    const float a = 6.2831853f * k / 7 + seed;
    const float r = 35.0f + 18.0f * static_cast<float>((k + seed) % 3);
    house(m, r * std::cos(a), r * std::sin(a), 8.0f + 2 * (k % 2), 11.0f + 3 * ((k + seed) % 2), 4.0f, 8.0f);
  }
  return m;
}

struct ModelFile {
  const char* name;
  DddModel model;
};

std::vector<ModelFile> autogenModels() {
  const float ex = static_cast<float>(kCellWidth / 2), ey = static_cast<float>(kCellHeight / 2);
  return {
      {"T_Wald_Voll.DDD", forest("Wald", -ex, ex, -ey, ey, 4, 4)},
      {"T_Wald_Ecke1.DDD", forest("Waldecke NO", 0, ex, -ey, 0, 2, 2)},
      {"T_Wald_Ecke2.DDD", forest("Waldecke NW", -ex, 0, -ey, 0, 2, 2)},
      {"T_Wald_Ecke3.DDD", forest("Waldecke SO", 0, ex, 0, ey, 2, 2)},
      {"T_Wald_Ecke4.DDD", forest("Waldecke SW", -ex, 0, 0, ey, 2, 2)},
      {"T_Wald_Einzeln.DDD", forest("Baumgruppe", -30, 30, -30, 30, 2, 2)},
      {"T_Wald_Sued.DDD", forest("Waldrand S", -ex, ex, 0, ey, 4, 2)},
      {"T_Wald_Nord.DDD", forest("Waldrand N", -ex, ex, -ey, 0, 4, 2)},
      {"T_Wald_West.DDD", forest("Waldrand W", -ex, 0, -ey, ey, 2, 4)},
      {"T_Wald_Ost.DDD", forest("Waldrand O", 0, ex, -ey, ey, 2, 4)},
      {"B_Dorf1.DDD", village("Dorf", "Haus.bmp", 0)},
      {"B_Dorf2.DDD", village("Weiler", "Hof.bmp", 1)},
  };
}

// The models the generated scenery lists, in index order, with their heading (-1 random).
struct Entry {
  const char* name;
  float heading;
};
constexpr Entry kEntries[] = {
    {"T_Wald_Voll.DDD", 0},  {"T_Wald_Ecke1.DDD", 0}, {"T_Wald_Ecke2.DDD", 0},   {"T_Wald_Ecke3.DDD", 0},
    {"T_Wald_Ecke4.DDD", 0}, {"T_Wald_Einzeln.DDD", -1}, {"T_Wald_Sued.DDD", 0}, {"T_Wald_Nord.DDD", 0},
    {"T_Wald_West.DDD", 0},  {"T_Wald_Ost.DDD", 0},   {"B_Dorf1.DDD", -1},        {"B_Dorf2.DDD", -1},
    {"B_Fabrik1.DDD", -1},   {"T_Laubbaum1.DDD", -1}, {"T_Tanne1.DDD", -1},
};

uint32_t mapColourAt(int column, int row) {
  return autogenMapColour(demoLandClass((column + 0.5) * kCellWidth, (row + 0.5) * kCellHeight));
}

}  // namespace

uint32_t autogenMapColour(LandClass c) {
  switch (c) {
    case LandClass::Forest: return 0x008000;
    case LandClass::Village: return 0x808080;
    case LandClass::Field: return 0xFFFF00;
    case LandClass::Meadow: return 0x00FF00;
    case LandClass::Water: return 0x0000FF;
    case LandClass::Marsh: return 0x787058;
    case LandClass::Moor: return 0xFFFFFF;
  }
  return 0xFFFFFF;
}

void demoRedCell(int& column, int& row) {
  // The first forest cell of the middle row, counted from the west.
  row = kLandscapeCells / 2;
  for (column = 0; column < kLandscapeCells - 1; ++column)
    if (mapColourAt(column, row) == autogenMapColour(LandClass::Forest)) return;
}

std::string demoAutogenObjectsText() {
  std::string s = std::to_string(std::size(kEntries)) + "\r\n";
  s += "Nr Rollen Nicken Kurs SkalX SkalY SkalZ Groesse Datei\r\n";
  int i = 0;
  for (const Entry& e : kEntries)
    s += std::to_string(i++) + " 0 0 " + (e.heading < 0 ? "-1" : "0") + " 1 1 1 1 " + e.name + "\r\n";
  return s;
}

std::string demoAutogenDefinitionText() {
  std::string s = "3\r\n";
  // Forest: one list of the ten pieces, an edge class.
  s += std::to_string(kForestColour16) + "\r\n1 10 1 1\r\n0 1 2 3 4 5 6 7 8 9\r\n";
  // Villages: two blocks of houses for each factory.
  s += std::to_string(kVillageColour16) + "\r\n5 1 0 1\r\n10\r\n11\r\n10\r\n11\r\n12\r\n";
  // Lone trees on every other ground, one cell in twelve.
  s += "9999\r\n2 1 0 12\r\n13\r\n14\r\n";
  return s;
}

bool writeDemoAutogen(const fs::path& root, std::string& error) {
  const fs::path folder = root / "Daten" / "Landschaften" / kLandscapeName;
  const fs::path objects = root / "Daten" / "Objekte";
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::create_directories(objects, ec);
  for (const ModelFile& f : autogenModels())
    if (!kx::files::writeFileAtomic(objects / f.name, writeDdd(f.model), &error)) return false;
  kx::kit::Buffer map(kLandscapeCells, kLandscapeCells);
  for (int row = 0; row < kLandscapeCells; ++row)
    for (int col = 0; col < kLandscapeCells; ++col) map.plot(col, row, mapColourAt(col, row));
  int rc = 0, rr = 0;
  demoRedCell(rc, rr);
  map.plot(rc, rr, 0xFF0000);
  if (kx::kit::writePcx(folder / "AutoGenKarte.PCX", map) != kx::kit::PictureStatus::Ok) {
    error = (folder / "AutoGenKarte.PCX").string() + ": cannot be written";
    return false;
  }
  return kx::files::writeFileAtomic(folder / "AutoGenObjekte.txt", demoAutogenObjectsText(), &error) &&
         kx::files::writeFileAtomic(folder / "AutoGenDefinition.txt", demoAutogenDefinitionText(), &error);
}

}  // namespace kx::demo
