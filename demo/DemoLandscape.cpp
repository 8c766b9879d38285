#include "DemoLandscape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "AtomicWrite.h"
#include "DemoInstallation.h"
#include "DemoNoise.h"
#include "DemoTasks.h"
#include "Landschafttools.h"
#include "NumberFormat.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

// The height grid's geometry, as the simulator reads it.
constexpr double kDx = kZellbreite;
constexpr double kDy = kZellhoehe;
constexpr double kMetresPerDegreeLon = kMeterProGradLaenge;
constexpr double kMetresPerDegreeLat = kMeterProGradBreite;
constexpr int kGridColumns = kHoehengitterSpalten;
constexpr int kFileRows = kHoehendateiZeilen;
constexpr int kGridMargin = kGitterrand;
constexpr double kDegree = 57.3;  // the simulator's degrees per radian
// Beyond this distance from the landscape the ground is at 0 m (keeps the height file short).
constexpr double kFadeDistance = 7000.0;

// ---- Value noise with a fixed seed --------------------------------------------------------------

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Smooth noise in [0, 1) with one lattice cell per unit.
double valueNoise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto i = static_cast<int32_t>(fx), j = static_cast<int32_t>(fy);
  const double u = fade(x - fx), v = fade(y - fy);
  const double a = latticeValue(i, j, seed), b = latticeValue(i + 1, j, seed);
  const double c = latticeValue(i, j + 1, seed), d = latticeValue(i + 1, j + 1, seed);
  return (a + (b - a) * u) * (1.0 - v) + (c + (d - c) * u) * v;
}

// Fractal sum of `octaves` layers, each twice as fine and half as strong; [0, 1).
double fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0.0, amplitude = 1.0, total = 0.0, frequency = 1.0;
  for (int k = 0; k < octaves; ++k) {
    sum += amplitude * valueNoise(x * frequency, y * frequency, seed + static_cast<uint32_t>(k));
    total += amplitude;
    amplitude *= 0.5;
    frequency *= 2.0;
  }
  return sum / total;
}

double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Terrain before the airfields are levelled: rolling farmland at 150..220 m, wooded hills up to
// about 700 m where the large-scale noise is high, and a river valley meandering west to east.
double naturalElevation(double x, double y) {
  const double hills = fbm(x / 11000.0, y / 11000.0, 1001u, 5);
  const double rolling = fbm(x / 3500.0, y / 3500.0, 2002u, 3);
  double e = 150.0 + 70.0 * rolling + 520.0 * smoothstep(0.5, 0.82, hills);
  const double river = 31000.0 + 5500.0 * std::sin(x / 8500.0) + 2000.0 * std::sin(x / 3100.0 + 1.0);
  const double d = (y - river) / 1400.0;
  return e - 90.0 * std::exp(-d * d);
}

// Distance of (x, y) from the runway's centre line, extended by `extra` at both ends.
double runwayDistance(const DemoAirfield& a, double x, double y, double extra) {
  const double h = a.heading / kDegree;
  const double ux = std::sin(h), uy = -std::cos(h);
  const double half = a.length / 2.0 + extra;
  const double along = std::clamp((x - a.x) * ux + (y - a.y) * uy, -half, half);
  return std::hypot(x - (a.x + along * ux), y - (a.y + along * uy));
}

std::string number(double v, int decimals) { return kx::files::formatReal(v, 0, decimals); }

// Shortest text that reads back as `v`.
std::string number(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string longitude(double x) { return number(kOriginLongitude + x / kMetresPerDegreeLon, 7); }
std::string latitude(double y) { return number(kOriginLatitude - y / kMetresPerDegreeLat, 7); }

// ---- Kumpelinfo.txt -----------------------------------------------------------------------------

struct Definition {
  const char* name;
  int selectable;  // 0: offered as a competitor
  int aircraft;    // 1: aircraft model
  double drawDistance, overlayDistance, placement;
  double polar[3][2];  // speed m/s, vertical speed m/s (gliders: sink, positive down)
  double pull, baseMass, scoreFactor, maxMass, standPitch;
  const char* model;
};

// Order = the kDefinition* indexes.
// The glider types share the three glider models by class (15 m, 18 m, two-seater); their polars
// and scoring factors follow gliders of those classes.
constexpr Definition kDefinitions[kDefinitionCount] = {
    {"Kestrel15", 0, 1, 6000, 3000, 0, {{22, 0.62}, {28, 0.70}, {42, 1.55}}, 5, 330, 1.0, 525, 4,
     "kestrel15.DDD"},
    {"Merlin18", 0, 1, 6000, 3000, 0, {{21, 0.55}, {27, 0.62}, {42, 1.40}}, 5, 380, 1.08, 600, 4,
     "merlin18.DDD"},
    {"Tandem20", 0, 1, 6000, 3000, 0, {{23, 0.65}, {29, 0.75}, {42, 1.70}}, 5, 520, 0.95, 750, 3.5,
     "tandem20.DDD"},
    {"Winde", 1, 0, 4000, 2000, 0, {{0, 0}, {0, 0}, {0, 0}}, 12000, 3000, 0, 3000, 0, "winde.DDD"},
    {"Seilende", 1, 0, 1500, 800, 0, {{0, 0}, {0, 0}, {0, 0}}, 0, 5, 0, 5, 0, "seilende.DDD"},
    {"Zugvogel", 1, 1, 8000, 4000, 0, {{25, 1.0}, {33, 4.0}, {45, 2.0}}, 100, 900, 0.17, 1100, 10,
     "zugvogel.DDD"},
    {"Sperber15", 0, 1, 6000, 3000, 0, {{22, 0.64}, {28, 0.72}, {42, 1.60}}, 5, 320, 0.98, 500, 4,
     "kestrel15.DDD"},
    {"Falke15", 0, 1, 6000, 3000, 0, {{21, 0.66}, {27, 0.74}, {40, 1.70}}, 5, 300, 0.94, 450, 4,
     "kestrel15.DDD"},
    {"Milan18", 0, 1, 6000, 3000, 0, {{21, 0.56}, {27, 0.63}, {42, 1.45}}, 5, 390, 1.06, 600, 4,
     "merlin18.DDD"},
    {"Bussard18", 0, 1, 6000, 3000, 0, {{21, 0.54}, {27, 0.61}, {42, 1.38}}, 5, 400, 1.09, 600, 4,
     "merlin18.DDD"},
    {"Duo20", 0, 1, 6000, 3000, 0, {{23, 0.66}, {29, 0.76}, {42, 1.75}}, 5, 500, 0.94, 700, 3.5,
     "tandem20.DDD"},
    {"Lehrer17", 0, 1, 6000, 3000, 0, {{20, 0.72}, {25, 0.82}, {36, 1.90}}, 5, 430, 0.84, 600, 3.5,
     "tandem20.DDD"},
    {"Club15", 0, 1, 6000, 3000, 0, {{20, 0.70}, {25, 0.78}, {36, 1.80}}, 5, 280, 0.88, 380, 4,
     "kestrel15.DDD"},
    {"Habicht15", 0, 1, 6000, 3000, 0, {{22, 0.63}, {28, 0.71}, {42, 1.58}}, 5, 325, 0.99, 525, 4,
     "kestrel15.DDD"},
    {"Adler18", 0, 1, 6000, 3000, 0, {{21, 0.53}, {27, 0.60}, {42, 1.35}}, 5, 405, 1.10, 600, 4,
     "merlin18.DDD"},
    {"Reiher15", 0, 1, 6000, 3000, 0, {{22, 0.61}, {28, 0.69}, {42, 1.52}}, 5, 335, 1.01, 525, 4,
     "kestrel15.DDD"},
    {"Kranich20", 0, 1, 6000, 3000, 0, {{23, 0.64}, {29, 0.74}, {42, 1.68}}, 5, 530, 0.96, 750, 3.5,
     "tandem20.DDD"},
    // Traffic: a car (polar speeds 8, 14 and 20 m/s on the road) and a hot-air balloon.
    {"Auto", 1, 0, 3000, 1500, 0, {{8, 0}, {14, 0}, {20, 0}}, 0, 1300, 0, 1300, 0, "auto.DDD"},
    {"Ballon", 1, 0, 15000, 8000, 0, {{0, 0}, {0, 0}, {0, 0}}, 0, 600, 0, 600, 0, "ballon.DDD"},
};

std::string kumpelinfo() {
  std::string s = "Kumpelinfo Hochwald\r\n" + std::to_string(kDefinitionCount) + "\r\n";
  s += "Nr  Typ                  Auswahl Flugzeug Zeichenweite Ueberlagerung Platzierung "
       "v1 w1 v2 w2 v3 w3 Zug Grundmasse Punktefaktor Maximalmasse Standnickwinkel Modell\r\n";
  for (int k = 0; k < kDefinitionCount; ++k) {
    const Definition& d = kDefinitions[k];
    std::string name = d.name;
    name.resize(20, ' ');
    s += std::to_string(k) + "  " + name + " " + std::to_string(d.selectable) + " " +
         std::to_string(d.aircraft);
    const double reals[] = {d.drawDistance, d.overlayDistance, d.placement, d.polar[0][0],
                            d.polar[0][1],  d.polar[1][0],     d.polar[1][1], d.polar[2][0],
                            d.polar[2][1],  d.pull,            d.baseMass,  d.scoreFactor,
                            d.maxMass,      d.standPitch};
    for (double r : reals) s += " " + number(r);
    s += " " + std::string(d.model) + "\r\n";
  }
  return s;
}

// ---- Airportinfo.txt ----------------------------------------------------------------------------

void runwayBlock(std::string& s, const DemoAirfield& a, double headingDeg, int circuitSide) {
  const auto points = demoRunwayPoints(a, headingDeg, circuitSide);
  s += number(headingDeg) + "\r\n1\r\n";
  for (const auto& p : points) s += longitude(p[0]) + " " + latitude(p[1]) + "\r\n";
  s += std::to_string(circuitSide) + "\r\n" + number(a.length) + "\r\n" + number(a.width) +
       "\r\n" + std::to_string(kDefinitionCableEnd) + "\r\n" + number(a.launchDistance) +
       "\r\n0\r\n";
}

std::string airportinfo() {
  // Glider types flying from each airfield: five at the winch airfield, seven at the aerotow one
  // (slot 6 starts on tow, slot 7 rolling back after its landing).
  const char* const gliders[] = {"0 1 2 6 12", "0 1 2 7 8 10 11"};
  const int gliderCounts[] = {5, 7};
  std::string s = std::to_string(std::size(kDemoAirfields)) + "\r\n";
  for (size_t k = 0; k < std::size(kDemoAirfields); ++k) {
    const DemoAirfield& a = kDemoAirfields[k];
    const int type = a.launch == 1 ? kDefinitionWinch : kDefinitionTowPlane;
    s += std::to_string(k) + "\r\n" + a.name + "\r\n" + a.code + "\r\n" +
         std::to_string(a.launch) + "\r\n" + std::to_string(type) + "\r\n" +
         std::to_string(gliderCounts[k]) + "\r\n" + gliders[k] + "\r\n";
    for (const DemoRunway& r : demoRunways(a)) runwayBlock(s, a, r.heading, r.circuitSide);
  }
  return s;
}

bool write(const fs::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return kx::files::writeFileAtomic(path, text, &error);
}

}  // namespace

std::array<std::array<double, 2>, 4> demoRunwayPoints(const DemoAirfield& a, double headingDeg,
                                                      int circuitSide) {
  const double h = headingDeg / kDegree;
  const double side = circuitSide < 0 ? -1.5706806 : 1.5706806;
  auto ux = [](double angle) { return std::sin(angle); };
  auto uy = [](double angle) { return -std::cos(angle); };
  // Reference point (touchdown) 50 m inside the threshold of this direction.
  const double back = a.length / 2.0 - 50.0;
  const double bx = a.x - back * ux(h), by = a.y - back * uy(h);
  const double w = a.width;
  return {{
      {bx, by},
      {bx + 5 * ux(h) - 0.5 * w * ux(h + side), by + 5 * uy(h) - 0.5 * w * uy(h + side)},
      {bx + 20 * ux(h), by + 20 * uy(h)},
      {bx + 70 * ux(h) + 0.3 * w * ux(h + side), by + 70 * uy(h) + 0.3 * w * uy(h + side)},
  }};
}

double demoElevation(double x, double y) {
  const double ox = std::max({0.0, -x, x - kLandscapeWidth});
  const double oy = std::max({0.0, -y, y - kLandscapeHeight});
  const double outside = std::hypot(ox, oy);
  if (outside >= kFadeDistance) return 0.0;
  double e = naturalElevation(x, y);
  // Level ground around every runway at the elevation of its centre.
  for (const DemoAirfield& a : kDemoAirfields) {
    const double level = naturalElevation(a.x, a.y);
    const double w = 1.0 - smoothstep(150.0, 1200.0, runwayDistance(a, x, y, 100.0));
    e = e * (1.0 - w) + level * w;
  }
  return e * (1.0 - smoothstep(0.0, kFadeDistance, outside));
}

std::string demoHeightFile() {
  std::string s = "Hochwald heights\r\n" + number(kOriginLongitude) + "\r\n" +
                  number(kDx / kMetresPerDegreeLon, 8) + "\r\n" +
                  number(kDy / kMetresPerDegreeLat, 8) + "\r\n" + number(kOriginLatitude) + "\r\n";
  s.reserve(4'000'000);
  for (int j = 0; j < kFileRows; ++j) {
    const double y = (j - kGridMargin) * kDy;
    for (int i = 0; i < kGridColumns; ++i) {
      const double x = (i - kGridMargin) * kDx;
      const double z = -std::round(demoElevation(x, y) * 10.0) / 10.0;
      s += z == 0.0 ? std::string("0") : number(z, 1);
      s += "\r\n";
    }
  }
  return s;
}

bool writeDemoLandscape(const fs::path& root, std::string& error) {
  const fs::path landscape = root / "Daten" / "Landschaften" / kLandscapeName;
  return write(landscape / "heights.txh", demoHeightFile(), error) &&
         write(landscape / "Airportinfo.txt", airportinfo(), error) &&
         write(landscape / "Notlandeplaetze.txt",
               "Models of the emergency landing fields\r\n2\r\nNotlandewiese.DDD\r\nNotlandeacker.DDD\r\n", error) &&
         write(root / "Daten" / "Objekte" / "Kumpelinfo.txt", kumpelinfo(), error);
}

}  // namespace kx::demo
