#include "DemoTraffic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "AtomicWrite.h"
#include "DemoInstallation.h"
#include "DemoLandClasses.h"
#include "DemoLandscape.h"
#include "Landschafttools.h"
#include "NumberFormat.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

constexpr double kDegree = 57.3;
constexpr double kStreetGrid = 120.0;  // village streets run every 120 m, 10 m wide (ground textures)

std::string number(double v, int decimals) { return kx::files::formatReal(v, 0, decimals); }

// Point `along` m along compass heading h (deg) and `left` m to its left, from (x, y).
std::array<double, 2> offset(double x, double y, double h, double along, double left) {
  const double a = h / kDegree, l = (h - 90.0) / kDegree;
  return {x + along * std::sin(a) + left * std::sin(l), y - along * std::cos(a) - left * std::cos(l)};
}

DemoTrafficPoint ground(double x, double y, int speed, int mode, double pointSpeed = 0) {
  DemoTrafficPoint p;
  p.x = x;
  p.y = y;
  p.height = demoElevation(x, y);
  p.speed = speed;
  p.mode = mode;
  p.pointSpeed = pointSpeed;
  return p;
}

DemoTrafficPoint air(std::array<double, 2> xy, double aboveGround, int speed, int mode = 0) {
  DemoTrafficPoint p = ground(xy[0], xy[1], speed, mode);
  p.height += aboveGround;
  p.aboveGround = aboveGround;
  return p;
}

// The nearest square of two by two village blocks to (x, y) whose streets all run through the
// village: its north-west corner on the street grid's centre lines.
std::array<double, 2> villageLoop(double x, double y) {
  const auto villageStreet = [](double x0, double y0) {
    for (double s = 0; s <= 2 * kStreetGrid; s += 20) {
      for (const auto& [px, py] : {std::pair{x0 + s, y0}, std::pair{x0 + s, y0 + 2 * kStreetGrid},
                                   std::pair{x0, y0 + s}, std::pair{x0 + 2 * kStreetGrid, y0 + s}}) {
        if (demoLandClass(px, py) != LandClass::Village) return false;
      }
    }
    return true;
  };
  const int ci = static_cast<int>(x / kStreetGrid), cj = static_cast<int>(y / kStreetGrid);
  for (int r = 0; r < 80; ++r) {
    for (int i = ci - r; i <= ci + r; ++i) {
      for (int j = cj - r; j <= cj + r; ++j) {
        if (std::max(std::abs(i - ci), std::abs(j - cj)) != r) continue;
        const double x0 = i * kStreetGrid + 5, y0 = j * kStreetGrid + 5;
        if (villageStreet(x0, y0)) return {x0, y0};
      }
    }
  }
  return {x + 500, y + 500};  // no village near: the loop lies in the fields beside the airfield
}

}  // namespace

std::vector<DemoTrafficObject> demoTrafficObjects() {
  std::vector<DemoTrafficObject> objects;
  const DemoAirfield& home = kDemoAirfields[0];
  const DemoAirfield& tow = kDemoAirfields[1];

  // Cars: a loop around four village blocks; at the middle of its third side a stop of 4 s, where
  // a point of mode 1 and a point of mode 10 lie on one spot.
  const auto [x0, y0] = villageLoop(home.x, home.y);
  const double d = 2 * kStreetGrid;
  for (int car = 0; car < 2; ++car) {
    DemoTrafficObject o;
    o.name = car == 0 ? kDemoCar1 : kDemoCar2;
    o.definition = kDefinitionCar;
    const int speed = car == 0 ? 0 : 2;  // 12 m/s of the points, or the car's 14 m/s
    o.route = {ground(x0, y0, speed, 1, 12),     ground(x0 + d, y0, speed, 1, 12),
               ground(x0 + d, y0 + d, speed, 1, 12), ground(x0 + d / 2, y0 + d, speed, 1, 12),
               ground(x0 + d / 2, y0 + d, 4, 10),    ground(x0, y0 + d, speed, 1, 12)};
    o.start = car == 0 ? 0 : 2;
    objects.push_back(o);
  }

  // Circuits at Eulenheide, landing in its runway direction with the circuit on the left: touchdown 50 m past the threshold, the roll ends 350 m on, the next take-off roll lifts
  // off near the runway's end; climb-out, crosswind, downwind and final at 150..300 m.
  {
    const double h = tow.heading;
    const auto [tx, ty] = offset(tow.x, tow.y, h, -(tow.length / 2 - 50), 0);
    DemoTrafficObject o;
    o.name = kDemoCircuitFlyer;
    o.definition = kDefinitionTowPlane;
    const auto roll = offset(tx, ty, h, 350, 0), liftOff = offset(tx, ty, h, 780, 0);
    o.route = {ground(tx, ty, 1, 0),
               ground(roll[0], roll[1], 1, 11),
               ground(liftOff[0], liftOff[1], 1, 0),
               air(offset(tx, ty, h, 2200, 0), 150, 1),
               air(offset(tx, ty, h, 2200, 1100), 250, 2),
               air(offset(tx, ty, h, -1300, 1100), 300, 2),
               air(offset(tx, ty, h, -1300, 0), 130, 1)};
    o.start = 4;
    objects.push_back(o);
  }

  // A low-level flyer around Waldwiese at 5 km, one height for the whole route 150 m above its
  // highest ground; near the eye it keeps at least 200 m above the terrain ahead.
  {
    DemoTrafficObject o;
    o.name = kDemoTerrainFlyer;
    o.definition = kDefinitionTowPlane;
    const std::array<double, 2> corners[4] = {{home.x - 5000, home.y - 5000}, {home.x + 5000, home.y - 5000},
                                              {home.x + 5000, home.y + 5000}, {home.x - 5000, home.y + 5000}};
    double highest = 0;
    for (int k = 0; k < 4; ++k) {
      const auto& a = corners[k];
      const auto& b = corners[(k + 1) % 4];
      for (double t = 0; t <= 1.0; t += 0.005) {
        highest = std::max(highest, demoElevation(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])));
      }
    }
    for (const auto& c : corners) {
      DemoTrafficPoint p = ground(c[0], c[1], 2, 5);
      p.height = highest + 150;
      p.aboveGround = 200;
      o.route.push_back(p);
    }
    objects.push_back(o);
  }

  // A hot-air balloon 2 km north of Waldwiese, rising and sinking at 1.5 m/s between 250 m and
  // 700 m above the ground.
  {
    DemoTrafficObject o;
    o.name = kDemoBalloon;
    o.definition = kDefinitionBalloon;
    DemoTrafficPoint p = ground(home.x, home.y - 2000, 0, 4);
    p.height = 700;
    p.aboveGround = 250;
    p.pointClimb = 1.5;
    o.route = {p};
    objects.push_back(o);
  }

  // Parked beside Waldwiese's runway, 40 m off its centre line on the side away from the circuit.
  for (int k = 0; k < 2; ++k) {
    DemoTrafficObject o;
    o.name = k == 0 ? kDemoParkedGlider : kDemoParkedTowPlane;
    o.definition = k == 0 ? kDefinitionFirstGlider : kDefinitionTowPlane;
    const auto xy = offset(home.x, home.y, home.heading, -100.0 + 30 * k, -40);
    o.route = {ground(xy[0], xy[1], 0, 99)};
    objects.push_back(o);
  }
  return objects;
}

std::string demoTrafficFile() {
  const auto objects = demoTrafficObjects();
  std::string s = std::to_string(objects.size()) + "\r\n";
  for (const DemoTrafficObject& o : objects) {
    s += o.name + "\r\n" + std::to_string(o.definition) + " 0\r\n" + std::to_string(o.route.size()) + " " +
         std::to_string(o.start) + "\r\n";
    for (const DemoTrafficPoint& p : o.route) {
      s += number(kOriginLatitude - p.y / kMeterProGradBreite, 7) + " " +
           number(kOriginLongitude + p.x / kMeterProGradLaenge, 7) + " " + number(p.height, 1) + " " +
           std::to_string(p.speed) + " " + std::to_string(p.climb) + " " + std::to_string(p.mode) + " " +
           number(p.aboveGround, 1) + " " + number(p.pointSpeed, 1) + " " + number(p.pointClimb, 1) + "\r\n";
    }
  }
  return s;
}

bool writeDemoTraffic(const fs::path& root, std::string& error) {
  const fs::path path = root / "Daten" / "Landschaften" / kLandscapeName / "MoveObjects.txt";
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return kx::files::writeFileAtomic(path, demoTrafficFile(), &error);
}

}  // namespace kx::demo
