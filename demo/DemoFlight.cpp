#include "DemoFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>

#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoSettings.h"
#include "NumberFormat.h"
#include "Paths.h"

namespace kx::demo {
namespace fs = std::filesystem;
using kx::flightfiles::Ergebnisdatei;

namespace {

// The simulator's projection about the landscape origin.
constexpr double kMetresPerDegreeLon = 68530.59675852;
constexpr double kMetresPerDegreeLat = 111312.14072877;
constexpr double kG = 9.81;
constexpr double kDeg = std::numbers::pi / 180.0;

constexpr double kStep = 0.5;            // s, integration step; four steps per sample
constexpr int kStepsPerSample = 4;
constexpr double kThermalBank = 38.0 * kDeg;
// Thermalling speed for one turn in exactly 20 s at kThermalBank: v = g tan(bank) T / (2 pi).
const double kThermalSpeed = kG * std::tan(kThermalBank) * 20.0 / (2.0 * std::numbers::pi);
constexpr double kThermalLift = 2.6;     // m/s, thermal strength 7 of the demo settings
constexpr double kSearchHeight = 550.0;  // m above the ground: the glider looks for a thermal
constexpr double kClimbHeight = 1450.0;  // m above the ground where it leaves the thermal
constexpr double kCloudBase = 1900.0;    // m above sea level
constexpr double kRollRate = 12.0 * kDeg;  // rad/s

double wrap360(double deg) {
  deg = std::fmod(deg, 360.0);
  return deg < 0 ? deg + 360.0 : deg;
}

// The glider's state in the local frame (x east, y south, m), compass heading (rad, 0 north,
// clockwise), altitude above sea level (m).
struct Flieger {
  double t = 0;  // time of day, s
  double x = 0, y = 0, h = 0;
  double kurs = 0, bank = 0, pitch = 0, v = 0, vario = 0, luft = 0;
  bool amBoden = true;
};

class Synthese {
 public:
  Synthese() {
    const SetupType s = demoSettings();
    // Wind blowing towards Windrichtung (degrees clockwise from north) at Windstaerke m/s.
    windX_ = s.Windstaerke * std::sin(s.Windrichtung * kDeg);
    windY_ = -s.Windstaerke * std::cos(s.Windrichtung * kDeg);
    const DemoAirfield& a = kDemoAirfields[0];
    runway_ = a.heading * kDeg;
    f_.t = static_cast<double>(s.Startzeit) + 2.0;
    // The launch begins 250 m behind the runway centre, towards the winch.
    f_.x = a.x - 250.0 * std::sin(runway_);
    f_.y = a.y + 250.0 * std::cos(runway_);
    f_.h = ground();
    f_.kurs = runway_;
  }

  DemoFlight run() {
    sample();  // standing at the launch point
    winchLaunch();
    const DemoTaskPoint& s = kDemoTaskPoints[0];
    glideTo(s.x, s.y, 0);
    for (int k : {1, 2}) glideTo(kDemoTaskPoints[k].x, kDemoTaskPoints[k].y, k);
    glideTo(s.x, s.y, 3);
    landAtHome();
    return std::move(out_);
  }

  double zeiten_[4] = {};

 private:
  double ground() const { return demoElevation(f_.x, f_.y); }
  double agl() const { return f_.h - ground(); }

  // Moves the glider by one integration step; a sample is taken every fourth step.
  void step() {
    if (!f_.amBoden) {
      const double gx = f_.v * std::cos(f_.pitch) * std::sin(f_.kurs) + windX_;
      const double gy = -f_.v * std::cos(f_.pitch) * std::cos(f_.kurs) + windY_;
      f_.x += gx * kStep;
      f_.y += gy * kStep;
      f_.h += f_.vario * kStep;
    }
    f_.t += kStep;
    if (++steps_ % kStepsPerSample == 0) sample();
  }

  void sample() {
    FlugwegpunktTyp p;
    p.Uhrzeit = static_cast<float>(f_.t);
    p.Breitengrad = static_cast<float>(kOriginLatitude - f_.y / kMetresPerDegreeLat);
    p.Laengengrad = static_cast<float>(kOriginLongitude + f_.x / kMetresPerDegreeLon);
    p.Flughoehe = static_cast<float>(f_.h);
    p.Querlage = static_cast<float>(f_.bank / kDeg);
    p.Laengslage = static_cast<float>(f_.pitch / kDeg);
    p.Steuerkurs = static_cast<float>(wrap360(f_.kurs / kDeg));
    p.Luftgeschwindigkeit = static_cast<float>(f_.v);
    p.Variometer = static_cast<float>(f_.vario);
    p.Luftmassensteigen = static_cast<float>(f_.luft);
    p.Gelaendehoehe = static_cast<float>(ground());
    out_.track.Punkte.push_back(p);
  }

  // Straight flight at an airspeed in still or sinking air; the sink follows the polar.
  void setGlide(double v, double airMass) {
    f_.v = v;
    f_.luft = airMass;
    f_.vario = airMass - demoSinkRate(v, f_.bank);
    f_.pitch = std::atan2(f_.vario - f_.luft, v) - 1.0 * kDeg;
  }

  void rollTowards(double bank) {
    const double d = std::clamp(bank - f_.bank, -kRollRate * kStep, kRollRate * kStep);
    f_.bank += d;
  }

  void winchLaunch() {
    f_.amBoden = false;
    // Ground run and rotation: 4 s to 25 m/s, then the climb at about 40 degrees to 420 m.
    for (int i = 0; i < 8; ++i) {
      f_.v = 3.2 * (i + 1);
      f_.pitch = 0;
      f_.vario = 0;
      f_.h = ground();
      f_.x += f_.v * std::sin(f_.kurs) * kStep;
      f_.y -= f_.v * std::cos(f_.kurs) * kStep;
      f_.t += kStep;
      if (++steps_ % kStepsPerSample == 0) sample();
    }
    while (agl() < 420.0) {
      f_.v = 30.0;
      f_.pitch = std::min(40.0, 5.0 + agl() / 4.0) * kDeg;
      f_.vario = f_.v * std::sin(f_.pitch);
      f_.luft = 0;
      step();
    }
    // Release: the nose comes down.
    for (int i = 0; i < 8; ++i) {
      setGlide(27.0, 0);
      step();
    }
  }

  // Cruise at 100 to 130 km/h: faster in sinking air, with a gentle swing of the air mass.
  void cruiseStep(double tx, double ty) {
    const double swing = std::sin(f_.t / 97.0) * 0.5 + std::sin(f_.t / 41.0) * 0.2;
    const double airMass = -0.45 + swing * 0.6;
    const double v = (115.0 - 30.0 * (airMass + 0.45)) / 3.6;
    // Heading into the wind so that the track points at the target.
    const double course = std::atan2(tx - f_.x, -(ty - f_.y));
    const double cross = -windX_ * std::cos(course) - windY_ * std::sin(course);
    const double kurs = course + std::asin(std::clamp(cross / v, -0.5, 0.5));
    double dk = std::remainder(kurs - f_.kurs, 2.0 * std::numbers::pi);
    // Standard-rate turns onto the course with a little bank.
    dk = std::clamp(dk, -0.2 * kStep, 0.2 * kStep);
    f_.kurs += dk;
    rollTowards(std::fabs(dk) > 0.01 * kStep ? (dk > 0 ? 15.0 : -15.0) * kDeg : 0.0);
    setGlide(std::clamp(v, 100.0 / 3.6, 130.0 / 3.6), airMass);
    step();
  }

  // Circles in a thermal until the climb height; the turns drift with the wind.
  void thermal(double climbTo) {
    climbTo = std::min(climbTo, kCloudBase);
    if (climbTo < f_.h + 100.0) return;  // already near the cloud base
    const size_t first = out_.track.Punkte.size();
    while (f_.h < climbTo) {
      rollTowards(kThermalBank);
      f_.kurs += kG * std::tan(f_.bank) / kThermalSpeed * kStep;
      f_.v = kThermalSpeed;
      f_.luft = kThermalLift + 0.3 * std::sin(f_.t / 13.0);
      f_.vario = f_.luft - demoSinkRate(f_.v, f_.bank);
      f_.pitch = 1.0 * kDeg;
      step();
    }
    // Rolling out, the nose comes down to the cruising speed.
    while (f_.bank > 0.5 * kDeg) {
      rollTowards(0);
      f_.kurs += kG * std::tan(f_.bank) / f_.v * kStep;
      f_.v = std::min(f_.v + 0.8, 29.0);
      step();
    }
    f_.bank = 0;
    f_.kurs = std::fmod(f_.kurs, 2.0 * std::numbers::pi);
    out_.thermals.push_back({first, out_.track.Punkte.size()});
  }

  // Height above sea level needed to glide from here to the home airfield with a safety margin.
  double finalGlideHeight(double x, double y) const {
    const DemoAirfield& a = kDemoAirfields[0];
    return demoElevation(a.x, a.y) + std::hypot(a.x - x, a.y - y) / 28.0 + 350.0;
  }

  // Glides to a task point, climbing in thermals on the way; records the time the track passes it.
  void glideTo(double tx, double ty, int zeit) {
    const bool heim = zeit == 3;
    double best = 1e9;
    for (;;) {
      const double d = std::hypot(tx - f_.x, ty - f_.y);
      if (d < 60.0) break;
      if (agl() < kSearchHeight) thermal(ground() + kClimbHeight);
      if (heim && f_.h < finalGlideHeight(f_.x, f_.y) && agl() < 1200.0) {
        thermal(std::max(ground() + kClimbHeight, finalGlideHeight(f_.x, f_.y) + 150.0));
      }
      cruiseStep(tx, ty);
      best = std::min(best, d);
    }
    // The sample taken closest to the point dates the passage.
    size_t nearest = out_.track.Punkte.size() - 1;
    double nd = 1e12;
    for (size_t i = out_.track.Punkte.size(); i-- > 0 && i + 12 >= out_.track.Punkte.size();) {
      const FlugwegpunktTyp& p = out_.track.Punkte[i];
      const double px = (p.Laengengrad - kOriginLongitude) * kMetresPerDegreeLon;
      const double py = (kOriginLatitude - p.Breitengrad) * kMetresPerDegreeLat;
      const double dd = std::hypot(px - tx, py - ty);
      if (dd < nd) {
        nd = dd;
        nearest = i;
      }
    }
    zeiten_[zeit] = out_.track.Punkte[nearest].Uhrzeit;
  }

  // Into the wind onto the runway: a circle down with airbrakes when too high, a straight final
  // on a steady slope, touch-down and the roll to rest.
  void landAtHome() {
    const DemoAirfield& a = kDemoAirfields[0];
    // Land towards the wind's source: of the two runway directions the one with the wind ahead.
    double dir = runway_;
    if (windX_ * std::sin(dir) - windY_ * std::cos(dir) > 0) dir += std::numbers::pi;
    const double field = demoElevation(a.x, a.y);
    const double tdx = a.x - 200.0 * std::sin(dir), tdy = a.y + 200.0 * std::cos(dir);
    const double ax = tdx - 1800.0 * std::sin(dir), ay = tdy + 1800.0 * std::cos(dir);
    while (std::hypot(ax - f_.x, ay - f_.y) > 60.0) cruiseStep(ax, ay);
    // Too high for the final: turns with airbrakes down to 180 m above the field.
    while (f_.h > field + 180.0) {
      rollTowards(35.0 * kDeg);
      f_.v = 27.0;
      f_.kurs += kG * std::tan(f_.bank) / f_.v * kStep;
      f_.luft = 0;
      f_.vario = -3.0;
      f_.pitch = -6.0 * kDeg;
      step();
    }
    while (std::hypot(ax - f_.x, ay - f_.y) > 60.0) cruiseStep(ax, ay);
    // Final approach: straight towards the touch-down point, reaching the ground there.
    const double start = f_.h;
    const double total = std::hypot(tdx - f_.x, tdy - f_.y);
    for (;;) {
      const double d = std::hypot(tdx - f_.x, tdy - f_.y);
      if (d < 20.0 || f_.h <= ground()) break;
      const double target = ground() + (start - field) * d / total;
      const double v = 25.0;
      f_.kurs += std::clamp(std::remainder(std::atan2(tdx - f_.x, -(tdy - f_.y)) - f_.kurs,
                                           2.0 * std::numbers::pi),
                            -0.1 * kStep, 0.1 * kStep);
      rollTowards(0);
      f_.v = v;
      f_.luft = 0;
      f_.vario = std::clamp((target - f_.h) / 4.0 - 1.0, -5.0, -0.5);
      f_.pitch = std::atan2(f_.vario, v);
      step();
    }
    // Roll-out: braking to rest in about 14 s, then standing.
    f_.h = ground();
    f_.vario = f_.luft = f_.pitch = f_.bank = 0;
    for (double v = 22.0; v > 0; v -= 0.8) {
      f_.v = v;
      const double gx = v * std::sin(f_.kurs), gy = -v * std::cos(f_.kurs);
      f_.x += gx * kStep;
      f_.y += gy * kStep;
      f_.h = ground();
      f_.t += kStep;
      if (++steps_ % kStepsPerSample == 0) sample();
    }
    f_.v = 0;
    f_.amBoden = true;
    for (int i = 0; i < 3 * kStepsPerSample; ++i) step();
  }

  Flieger f_;
  double windX_ = 0, windY_ = 0, runway_ = 0;
  long steps_ = 0;
  DemoFlight out_;
};

}  // namespace

double demoEastOf(double longitude) { return (longitude - kOriginLongitude) * kMetresPerDegreeLon; }
double demoSouthOf(double latitude) { return (kOriginLatitude - latitude) * kMetresPerDegreeLat; }

DemoFlight synthesiseDemoFlight() {
  Synthese s;
  DemoFlight flight = s.run();
  const SetupType settings = demoSettings();

  // The task: a triangle from the start point over both turn points back to it.
  const DemoTaskPoint* p = kDemoTaskPoints;
  const double schenkel[3] = {std::hypot(p[1].x - p[0].x, p[1].y - p[0].y),
                              std::hypot(p[2].x - p[1].x, p[2].y - p[1].y),
                              std::hypot(p[0].x - p[2].x, p[0].y - p[2].y)};
  const double laenge = schenkel[0] + schenkel[1] + schenkel[2];  // m
  const auto position = [](const DemoTaskPoint& q) {
    return kx::flightfiles::Position{kOriginLatitude - q.y / kMetresPerDegreeLat,
                                     kOriginLongitude + q.x / kMetresPerDegreeLon};
  };

  const auto& punkte = flight.track.Punkte;
  const double lauf = punkte.back().Uhrzeit - punkte.front().Uhrzeit + 14.0;  // s of the whole run
  flight.track.Zusammenfassung = {static_cast<float>(lauf), static_cast<float>(laenge),
                                  static_cast<float>(laenge / 1000.0 / lauf * 3600.0)};

  Ergebnisdatei& r = flight.result;
  r.Datum = kDemoFlightDate;
  r.Pilotenname = settings.Pilotenname;
  r.Verein = settings.Verein;
  r.Flugzeugname = kAircraftName;
  r.Flugzeugkennung = settings.Flugzeugkennung;
  r.Flugzeugklasse = kAircraftClass;
  r.Aufgabentyp = 4;
  r.Aufgabenlaenge = laenge / 1000.0;
  r.Aufgabenname = "Triangle     ";  // the simulator's English task-type text
  r.Gelandet = true;
  r.Startflugplatz = kDemoAirfields[settings.EigenerFlugplatz].name;
  r.Startpunkt = position(p[0]);
  r.Wendepunkt1 = position(p[1]);
  r.Wendepunkt2 = position(p[2]);
  r.Zielflugplatz = kDemoAirfields[settings.Zielflugplatz].name;
  for (int i = 0; i < 4; ++i) r.Zeiten[i] = s.zeiten_[i];
  r.Abflughoehe = settings.Abflughoehe;
  const double e = r.Zeiten[3] - r.Zeiten[0];
  r.Flugdauer = e;
  r.Strecke = laenge / 1000.0;
  r.Schnitt = laenge / 1000.0 / e * 3600.0;
  // Points: speed x distance x scoring factor, doubled for the roll-out to rest.
  r.Punkte = std::round(r.Schnitt * r.Strecke * kAircraftScoringFactor * 2.0);
  r.EinheitZeit = "sek";
  r.EinheitStrecke = "km";
  r.EinheitFahrt = "km/h";
  r.Punktetext = "Points          ";

  // Three competitors: the first three names the settings reader gives for the demo settings,
  // flying the demo's three glider types (score factors as in Kumpelinfo.txt).
  struct Konkurrent {
    const char* typ;
    double faktor, strecke, schnitt;
    const char* status;
  };
  const Konkurrent k[3] = {
      {"Kestrel15", 1.0, laenge / 1000.0, 71.35, "did finish"},
      {"Merlin18", 1.08, 63.4, 58.12, " landed outside"},
      {"Tandem20", 0.95, 77.9, 60.72, "still on course"},
  };
  for (int i = 0; i < 3; ++i) {
    double punkteK = std::round(k[i].schnitt * k[i].strecke * k[i].faktor);
    if (k[i].strecke == laenge / 1000.0) punkteK *= 2.0;
    r.Konkurrenten.push_back({i, kx::files::padRight(settings.KonkurrentName[i], 15), k[i].strecke,
                              k[i].schnitt, punkteK, kx::files::padRight(k[i].typ, 10), k[i].status});
  }
  r.Zufallsstartwert = settings.Zufallssteuerung;  // reproducible weather: the seed is the setting
  r.Flugnummer = kDemoFlightNumber;
  r.MitMotor = false;
  return flight;
}

bool writeDemoFlight(const fs::path& root, std::string& error) {
  const DemoFlight flight = synthesiseDemoFlight();
  const fs::path track = kx::files::resolve(kx::flightfiles::kFlugwegdateiPfad, root);
  std::error_code ec;
  fs::create_directories(track.parent_path(), ec);
  return kx::flightfiles::writeTrackFile(track, flight.track.Punkte, flight.track.Zusammenfassung, &error) &&
         kx::flightfiles::writeResultFile(kx::files::resolve(kx::flightfiles::kErgebnisdateiPfad, root),
                                          flight.result, &error);
}

}  // namespace kx::demo
