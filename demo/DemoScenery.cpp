#include "DemoScenery.h"

#include <cmath>

#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "NumberFormat.h"
#include "AtomicWrite.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

constexpr double kDegree = 57.29577951308232;

std::string number(double v, int decimals) { return kx::files::formatReal(v, 0, decimals); }

// A point `along` m along the runway of airfield `a` from its centre and `across` m to its left.
DemoSceneryPoint besideRunway(int airfield, double along, double across) {
  const DemoAirfield& a = kDemoAirfields[airfield];
  const double h = a.heading / kDegree;
  return {a.x + along * std::sin(h) - across * std::cos(h), a.y - along * std::cos(h) - across * std::sin(h)};
}

// The river's centre line at x, as the terrain carves it.
double riverY(double x) { return 31000.0 + 5500.0 * std::sin(x / 8500.0) + 2000.0 * std::sin(x / 3100.0 + 1.0); }

std::vector<DemoPlacedObject> build() {
  std::vector<DemoPlacedObject> o;
  for (int k = 0; k < static_cast<int>(std::size(kDemoAirfields)); ++k) {
    const double heading = kDemoAirfields[k].heading;
    const DemoSceneryPoint h = demoHangar(k), w = demoWindsock(k);
    o.push_back({h.x, h.y, heading - 90.0, "Halle.DDD"});
    o.push_back({w.x, w.y, 0.0, "Windsack.DDD"});
  }
  // A circuit diamond on show at the home airfield, south of its runway: the landscape's placed
  // objects are what registers the model the approach aid draws its circuit with (N).
  const DemoSceneryPoint d = besideRunway(0, -300.0, -150.0);
  o.push_back({d.x, d.y, 0.0, "M_Diamant1.DDD"});
  // The village: houses in two rings around the church, turned to face it.
  const DemoSceneryPoint c = demoChurch();
  o.push_back({c.x, c.y, 20.0, "B_Kirche1.DDD"});
  for (int ring = 0; ring < 2; ++ring) {
    const int count = ring == 0 ? 7 : 11;
    const double radius = ring == 0 ? 70.0 : 140.0;
    for (int k = 0; k < count; ++k) {
      const double a = 6.283185307179586 * (k + 0.5 * ring) / count;
      o.push_back({c.x + radius * std::sin(a), c.y - radius * std::cos(a), a * kDegree + 90.0,
                   (k + ring) % 3 == 0 ? "B_Haus2.DDD" : "B_Haus1.DDD"});
    }
  }
  o.push_back({c.x + 650.0, c.y + 250.0, 15.0, "B_Fabrik1.DDD"});
  // Trees along both banks of the river, south of the home airfield.
  for (double x = 19000.0; x <= 26000.0; x += 175.0) {
    const double y = riverY(x);
    const int k = static_cast<int>(x / 175.0);
    o.push_back({x, y - 90.0 - 20.0 * (k % 3), 0.0, k % 2 ? "T_Laubbaum1.DDD" : "T_Tanne1.DDD"});
    o.push_back({x + 80.0, y + 95.0 + 15.0 * (k % 2), 0.0, k % 3 ? "T_Laubbaum1.DDD" : "T_Tanne1.DDD"});
  }
  return o;
}

}  // namespace

DemoSceneryPoint demoHangar(int airfield) { return besideRunway(airfield, -120.0, 110.0); }
DemoSceneryPoint demoWindsock(int airfield) { return besideRunway(airfield, -80.0, 60.0); }
DemoSceneryPoint demoChurch() { return besideRunway(0, 350.0, 650.0); }

const std::vector<DemoPlacedObject>& demoPlacedObjects() {
  static const std::vector<DemoPlacedObject> objects = build();
  return objects;
}

std::string demoPlacedObjectsFile() {
  const auto& objects = demoPlacedObjects();
  std::string s = std::to_string(objects.size()) + "\r\n";
  s += "Nr Roll Nick Gier SkalX SkalY SkalZ Breite Laenge Hoehenversatz Sichtweite Ueberlagerung Modell\r\n";
  for (size_t k = 0; k < objects.size(); ++k) {
    const DemoPlacedObject& p = objects[k];
    const double laenge = kOriginLongitude + p.x / 68530.59675852;
    const double breite = kOriginLatitude - p.y / 111312.14072877;
    s += std::to_string(k) + " 0 0 " + number(p.yawDeg, 1) + " 1 1 1 " + number(breite, 7) + " " + number(laenge, 7) +
         " 0 6000 400 " + p.model + "\r\n";
  }
  return s;
}

std::string demoAirportObjectsFile() {
  return "Flugplatzobjekte\r\nBahnmarke.DDD\r\nLandekreuz.DDD\r\nBahnmarke.DDD\r\n";
}

bool writeDemoScenery(const fs::path& root, std::string& error) {
  const fs::path landscape = root / "Daten" / "Landschaften" / kLandscapeName;
  return kx::files::writeFileAtomic(landscape / "placedobjects.txt", demoPlacedObjectsFile(), &error) &&
         kx::files::writeFileAtomic(root / "Daten" / "Objekte" / "airportobjects.txt", demoAirportObjectsFile(),
                                    &error);
}

}  // namespace kx::demo
