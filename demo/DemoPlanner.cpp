#include "DemoPlanner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "AtomicWrite.h"
#include "Aufgabendateien.h"
#include "DemoInstallation.h"
#include "DemoMap.h"
#include "DemoTasks.h"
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
    {kTurnPoint1Name, "T ", kTurnPoint1X, kTurnPoint1Y},
    {"Burgruine Falkenstein", "T ", 33000, 24000},
    {"Flussbruecke Auen", "T ", 25000, 31000},
    {kTurnPoint2Name, "T ", kTurnPoint2X, kTurnPoint2Y},
    {"Kuhweide Moorhof", "TL", 30000, 35000},
    {"Grenzstein", "T ", 5000, 5000},
};

std::string wpListe() {
  std::vector<std::string> points;
  for (const DemoAirfield& a : kDemoAirfields) {
    // The point the planner takes for the airfield: block line 11 of Airportinfo.txt.
    const auto p = demoRunwayInUse(a)[1];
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

// The demo's triangle, to load in the planner.
WPSDatei dreieck() {
  const DemoTask task = demoTask(4);
  WPSDatei w;
  for (size_t i = 0; i < 3; ++i) {
    w.Laenge[i] = longitudeOf(task.points[i].x);
    w.Breite[i] = latitudeOf(task.points[i].y);
    w.Name[i] = task.points[i].name;
  }
  return w;
}

// The last task of each task scenario, so that the launcher and the planner's first start show the
// task the simulator flies. Unused points are "n/a" at 0/0.
LetzteStrecke letzteStrecke(int32_t szenario) {
  const DemoTask task = demoTaskOfScenario(szenario);
  LetzteStrecke s;
  s.Szenario = szenario;
  s.Name.fill("n/a");
  s.Position.fill("n/a");
  for (size_t i = 0; i < task.points.size(); ++i) {
    const DemoTaskPoint& p = task.points[i];
    s.Name[i] = p.name;
    s.Breite[i] = latitudeOf(p.y);
    s.Laenge[i] = longitudeOf(p.x);
    s.Position[i] = LetzteStreckePosition(longitudeOf(p.x), latitudeOf(p.y));
  }
  s.Entfernung = task.length > 0 ? kx::files::trim(formatReal(task.length / 1000, 5, 1)) : "n/a";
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
