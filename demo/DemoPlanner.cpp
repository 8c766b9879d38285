#include "DemoPlanner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "AtomicWrite.h"
#include "Aufgabendateien.h"
#include "DemoInstallation.h"
#include "DemoMap.h"
#include "Draw.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

using kx::files::formatReal;

using kx::kit::rgb;

double longitudeOf(double x) { return kOriginLongitude + x / kMeterProGradLaenge; }
double latitudeOf(double y) { return kOriginLatitude - y / kMeterProGradBreite; }

std::string lines(const std::vector<std::string>& l) {
  std::string s;
  for (const auto& x : l) s += x + "\r\n";
  return s;
}

// Degrees, minutes and hundredths of a minute in a list line's two-column fields.
void putCoordinate(std::string& line, size_t degreesColumn, double degrees) {
  long long hundredths = std::llround(degrees * 6000.0);
  const long long d = hundredths / 6000;
  hundredths %= 6000;
  const auto put = [&](size_t column, long long v) {
    std::string two = std::to_string(v % 100);
    if (two.size() < 2) two.insert(0, 1, ' ');
    line.replace(column - 1, 2, two);
  };
  put(degreesColumn, d);
  put(degreesColumn + 3, hundredths / 100);
  put(degreesColumn + 6, hundredths % 100);
}

// One line of a point list: name in 7..46, kind in 50..51, latitude from 56, longitude from 69.
std::string listLine(const std::string& name, const char* kind, double x, double y) {
  std::string line(78, ' ');
  line.replace(6, name.size(), name);
  line.replace(49, 2, kind);
  putCoordinate(line, 56, latitudeOf(y));
  line.replace(63, 2, " N");
  putCoordinate(line, 69, longitudeOf(x));
  line.replace(76, 2, " E");
  return line;
}

struct Landmark {
  const char* name;
  const char* kind;
  double x, y;  // m
};

// Turn points in the offered area (18 km inside the west, east and north edges, 23 km inside
// the south edge), one landing place the simulator does not model, one point too near the edge.
constexpr Landmark kLandmarks[] = {
    {"Hohe Kuppe", "T ", 28000, 20000},
    {"Burgruine Falkenstein", "T ", 33000, 24000},
    {"Flussbruecke Auen", "T ", 25000, 31000},
    {"Kirche Tannrode", "T ", 38000, 27000},
    {"Kuhweide Moorhof", "TL", 30000, 35000},
    {"Grenzstein", "T ", 5000, 5000},
};

std::string wpListe() {
  std::vector<std::string> points;
  for (const DemoAirfield& a : kDemoAirfields) {
    // The point the planner takes for the airfield: block line 11 of Airportinfo.txt.
    const auto p = demoRunwayPoints(a, a.heading, -1)[1];
    points.push_back(listLine(a.name, "TS", p[0], p[1]));
  }
  for (const Landmark& l : kLandmarks) points.push_back(listLine(l.name, l.kind, l.x, l.y));
  std::vector<std::string> l = {std::to_string(points.size()) + "  Punkte", "Kestrix Wendepunktliste Hochwald",
                                "      Name                                       Art    Breite       Laenge",
                                std::string(80, '-')};
  l.insert(l.end(), points.begin(), points.end());
  return lines(l);
}

std::string userWpListe() {
  return lines({"Kestrix User-Wegpunkte",
                "      Name                                       Art    Breite       Laenge",
                std::string(80, '-'), listLine("Aussichtsturm", "U ", 31000, 29000)});
}

// The pin: a red head on a needle whose point is on the bottom edge, 25 pixels from the left.
kx::kit::Buffer pin() {
  const kx::kit::Pixel key = rgb(255, 0, 255);
  kx::kit::Buffer b(32, 32, key);
  for (int w = 0; w < 2; ++w) kx::kit::drawLine(b, 25 - w, 31, 14 - w, 12, rgb(90, 90, 90));
  kx::kit::fillCircle(b, 12, 10, 7, rgb(128, 0, 0));
  kx::kit::fillCircle(b, 12, 10, 6, rgb(220, 20, 20));
  kx::kit::fillCircle(b, 10, 8, 2, rgb(255, 170, 170));
  return b;
}

// The marker of a list point: a yellow ring with a black centre, drawn at the point - 5.
kx::kit::Buffer marker() {
  const kx::kit::Pixel key = rgb(255, 0, 255);
  kx::kit::Buffer b(11, 11, key);
  kx::kit::fillCircle(b, 5, 5, 5, rgb(0, 0, 0));
  kx::kit::fillCircle(b, 5, 5, 4, rgb(255, 230, 0));
  kx::kit::fillCircle(b, 5, 5, 1, rgb(0, 0, 0));
  return b;
}

bool picture(const fs::path& path, const kx::kit::Buffer& b, std::string& error) {
  if (kx::kit::writeBmp(path, b) == kx::kit::PictureStatus::Ok) return true;
  error = path.string() + ": cannot be written";
  return false;
}

// A triangle from Waldwiese over two turn points of the list, to load in the planner.
WPSDatei dreieck() {
  const DemoAirfield& start = kDemoAirfields[0];
  const auto p = demoRunwayPoints(start, start.heading, -1)[1];
  const Landmark& wp1 = kLandmarks[0];
  const Landmark& wp2 = kLandmarks[3];
  WPSDatei w;
  w.Laenge = {longitudeOf(p[0]), longitudeOf(wp1.x), longitudeOf(wp2.x)};
  w.Breite = {latitudeOf(p[1]), latitudeOf(wp1.y), latitudeOf(wp2.y)};
  w.Name = {start.name, wp1.name, wp2.name};
  return w;
}

// "52°15.402N, 9°12.198E" in code page 1252, as the planner shows a position.
std::string positionText(double x, double y) {
  const auto gradMinuten = [](double v) {
    const long long tausendstel = std::llround(v * 60000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%lld\xB0%lld.%03lld", tausendstel / 60000, tausendstel % 60000 / 1000,
                  tausendstel % 1000);
    return std::string(text);
  };
  return gradMinuten(latitudeOf(y)) + "N, " + gradMinuten(longitudeOf(x)) + "E";
}

// The last task of each task scenario, so that the planner's first start shows a real task:
// 1, 2 goal flight Waldwiese - Eulenheide; 3, 4 out and return to Hohe Kuppe; 5, 6 the triangle
// of Dreieck.WPS; 7 the orientation flight's goal Eulenheide. Unused points are "n/a" at 0/0.
LetzteStrecke letzteStrecke(int32_t szenario) {
  struct Punkt {
    const char* name;
    double x, y;
  };
  const auto flugplatz = [](const DemoAirfield& a) {
    const auto p = demoRunwayPoints(a, a.heading, -1)[1];
    return Punkt{a.name, p[0], p[1]};
  };
  const Punkt start = flugplatz(kDemoAirfields[0]), ziel = flugplatz(kDemoAirfields[1]);
  const Punkt wp1{kLandmarks[0].name, kLandmarks[0].x, kLandmarks[0].y};
  const Punkt wp2{kLandmarks[3].name, kLandmarks[3].x, kLandmarks[3].y};
  std::vector<Punkt> punkte;
  if (szenario <= 2) punkte = {start, ziel};
  else if (szenario <= 4) punkte = {start, wp1};
  else if (szenario <= 6) punkte = {start, wp1, wp2};
  else punkte = {ziel};
  LetzteStrecke s;
  s.Szenario = szenario;
  s.Name.fill("n/a");
  s.Position.fill("n/a");
  double meter = 0;
  for (size_t i = 0; i < punkte.size(); ++i) {
    s.Name[i] = punkte[i].name;
    s.Breite[i] = latitudeOf(punkte[i].y);
    s.Laenge[i] = longitudeOf(punkte[i].x);
    s.Position[i] = positionText(punkte[i].x, punkte[i].y);
    const Punkt& naechster = punkte[(i + 1) % punkte.size()];
    // Out and return counts both ways; a goal flight only there.
    if (i + 1 < punkte.size() || szenario >= 3) meter += std::hypot(naechster.x - punkte[i].x, naechster.y - punkte[i].y);
  }
  s.Entfernung = szenario == 7 ? "n/a" : kx::files::trim(formatReal(meter / 1000, 5, 1));
  return s;
}

bool letzteStrecken(const fs::path& menu, std::string& error) {
  for (int32_t n = 1; n <= 7; ++n) {
    if (!SchreibeLetzteStreckeDatei(menu / LetzteStreckeName(n), letzteStrecke(n), error)) return false;
  }
  return true;
}

}  // namespace

bool writeDemoPlanner(const fs::path& root, std::string& error) {
  const fs::path menu = root / "Daten" / "Menu";
  const std::string landscape = std::string("..\\Daten\\Landschaften\\") + kLandscapeName + "\\";
  if (!files::writeFileAtomic(root / "EXE" / "CAIRNSET.INI",
                              lines({"Kestrix Cairnset", "..\\Daten\\Menu\\", "..\\Daten\\", kPlannerMap,
                                     kPlannerSatellite, kPlannerCalibration, "0", landscape}),
                              &error)) {
    return false;
  }
  // Calibration: the north-west corner of the first pixel and the same corner of the last one.
  const double x2 = (kPlannerMapWidth - 1) * kPlannerMetresPerPixelX;
  const double y2 = (kPlannerMapHeight - 1) * kPlannerMetresPerPixelY;
  const std::string cal = lines(
      {"Kalibrierung Hochwald: Spalte Zeile Laenge Breite (NW, SO)",
       "0 0 " + formatReal(longitudeOf(0), 0, 10) + " " + formatReal(latitudeOf(0), 0, 10),
       std::to_string(kPlannerMapWidth - 1) + " " + std::to_string(kPlannerMapHeight - 1) + " " +
           formatReal(longitudeOf(x2), 0, 10) + " " + formatReal(latitudeOf(y2), 0, 10)});
  const DemoMapArea area{0, 0, kPlannerMetresPerPixelX, kPlannerMetresPerPixelY};
  return files::writeFileAtomic(menu / kPlannerCalibration, cal, &error) &&
         picture(menu / kPlannerMap, renderDemoMap(kPlannerMapWidth, kPlannerMapHeight, area, DemoMapStyle::Map), error) &&
         picture(menu / kPlannerSatellite,
                 renderDemoMap(kPlannerMapWidth, kPlannerMapHeight, area, DemoMapStyle::Satellite), error) &&
         picture(menu / "PIN.BMP", pin(), error) && picture(menu / "MARKER.BMP", marker(), error) &&
         files::writeFileAtomic(menu / "WPListe.txt", wpListe(), &error) &&
         files::writeFileAtomic(menu / "UserWPListe.txt", userWpListe(), &error) &&
         SchreibeWPSDatei(menu / "Dreieck.WPS", dreieck(), error) && letzteStrecken(menu, error);
}

}  // namespace kx::demo
