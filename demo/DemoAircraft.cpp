#include "DemoAircraft.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "AtomicWrite.h"
#include "DemoCockpit.h"
#include "DemoInstallation.h"
#include "NumberFormat.h"
#include "PolarDatei.h"

namespace kx::demo {
namespace fs = std::filesystem;
using kx::files::formatInt;
using kx::files::formatReal;

namespace {

// The demo glider is a 15 m standard-class single-seater without flaps or engine (span 15 m, wing
// area 10.58 m^2, aspect ratio 21.3, 350 kg without ballast). Its drag polar is made to the
// published speed polar of a 15 m standard-class glider at 350 kg (sea level):
//   sink 0.72 m/s at 104 km/h, 1.55 m/s at 156 km/h, 3.1 m/s at 190 km/h,
//   best glide ratio near 40 at about 100 km/h, minimum sink near 0.6 m/s at about 80 km/h,
//   stall at about 69 km/h (CLmax 1.45).
// The drag coefficient is the induced drag CL^2 / (pi AR e) with e = 0.95 plus a profile drag with
// a laminar bucket: least at CL 0.45, rising gently with CL, steeply below CL 0.28 (the high-speed
// end, where the bucket is left) and above CL 1.0 (towards the stall). With the table's linear
// interpolation this gives, at 350 kg: 0.60 m/s at 80 to 85 km/h, best glide 41 near 100 km/h,
// 0.70 m/s at 104 km/h, 1.61 m/s at 156 km/h, 3.11 m/s at 190 km/h.
//
// Handling, at 1.4 times the stall speed (about 97 km/h):
//   roll rate 0.3 x 1.4 = 0.42 rad/s with full aileron: a 45 to 45 degree roll takes about 3.2 s
//   with the keys (full rate after two frames) and about 4.9 s with the stick (its dead zone
//   leaves 87 % of the rate, reached with a lag of 1/3 s);
//   full rudder gives 0.04 rad of sideslip: half rudder costs about a third of the glide ratio;
//   three quarters of the rudder (0.03 rad) in a stall start a spin; the stall yaw grows into a
//   spin of 1.2 rad/s while the wing drops (spin roll 0.3 rad/s, nose down 0.3 rad/s);
//   full airbrakes add 0.10 to the drag coefficient at the stall speed (less as the speed rises):
//   at 100 km/h the sink is about four times the clean sink.
constexpr double kPi = 3.14159265358979;
constexpr double kOswald = 0.95;
constexpr double kCaMax = 1.45;                  // at 9 degrees
constexpr double kCaMin = -0.95;                 // at about -16 degrees
constexpr int kAlphaMax = 9;
constexpr int kAlphaMin = -16;
constexpr double kAlphaNull = -6.0;              // zero lift
constexpr double kLiftSlope = kCaMax / (kAlphaMax - kAlphaNull);  // per degree
constexpr double kMaxFahrt = 69.4;               // never-exceed speed, 250 km/h
constexpr double kMaxWasserballast = 180.0;      // kg

double profileDrag(double ca) {
  double cw = 0.0089 + 0.0045 * (ca - 0.45) * (ca - 0.45);
  // Below the bucket: quadratic to CL 0.1, then on along its tangent (inverted flight).
  constexpr double kBucketLow = 0.28, kKnee = 0.18;
  const double d = kBucketLow - ca;
  if (d > kKnee) {
    cw += 0.16 * kKnee * kKnee + 2 * 0.16 * kKnee * (d - kKnee);
  } else if (d > 0) {
    cw += 0.16 * d * d;
  }
  if (ca > 1.0) cw += 0.05 * (ca - 1.0) * (ca - 1.0);
  return cw;
}

double dragCoefficient(double ca) {
  double cw = profileDrag(ca) + ca * ca / (kPi * kAircraftAspectRatio * kOswald);
  // Beyond the stall the drag rises steeply.
  if (ca > kCaMax) cw += (ca - kCaMax) * (ca - kCaMax);
  if (ca < kCaMin) cw += (ca - kCaMin) * (ca - kCaMin);
  return cw;
}

// Lift curve over the fuselage's angle of attack, about 0.1 per degree (5.54 per rad). The wing is
// set at an incidence, so zero lift lies at -6 degrees and the untrimmed glider (trim 0, CL 0.58)
// flies near 110 km/h, as an air start expects; beyond the stall the lift falls off on both sides.
double liftCoefficient(int alpha) {
  if (alpha > kAlphaMax) return kCaMax - 0.05 * (alpha - kAlphaMax);
  if (alpha < kAlphaMin) return kCaMin + 0.05 * (kAlphaMin - alpha);
  return std::max(kCaMin, kLiftSlope * (alpha - kAlphaNull));
}

class Text {
 public:
  Text& line(std::string_view s) {
    out_.append(s);
    out_.append("\r\n");
    return *this;
  }
  // A value line with its comment (no commas: the polar tool splits items at commas).
  Text& value(const std::string& v, std::string_view comment) {
    return line(v + "   " + std::string(comment));
  }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

std::string real(double v, int decimals) { return formatReal(v, 0, decimals); }

std::string aircraftData() {
  // K of the induced drag CL^2 K / (pi AR), as the final glide reads it.
  const double kFaktor = 1.0 / kOswald;
  Text t;
  t.line(kAircraftName);
  t.line("Kestrix demo glider - 15 m standard class");
  t.line("Polar after the published figures of a 15 m standard-class glider");
  t.line("Lines are read by position; comments follow the values");
  t.line("1 number of flap settings");
  t.line(real(kMaxFahrt, 1));
  // The tables and keyword lines are written with the polar tool's number texts, so that the tool
  // stores the file unedited without changing a byte.
  using kx::aircraft::ZahlFeld;
  for (int k = 0; k < 31; ++k) {
    const double ca = (k - 10) / 10.0;
    t.line(kx::aircraft::ZahlText1(ca) + "\t" + kx::aircraft::ZahlText4(dragCoefficient(ca)));
  }
  t.line("\t" + ZahlFeld(kAlphaMax, 2, 0));
  t.line("\t" + ZahlFeld(kCaMax, 2, 2));
  for (int alpha = -20; alpha <= 20; ++alpha) {
    t.line(ZahlFeld(alpha, 3, 0) + "\t" + ZahlFeld(liftCoefficient(alpha), 2, 2));
  }
  t.line(ZahlFeld(-5.0, 4, 1) + ZahlFeld(8.0, 8, 1) + "   trimm region (degrees)");
  t.line(ZahlFeld(kLiftSlope * 57.3, 5, 2) + "     dcl/dc lift slope per radian");
  t.value("0.8", "side force per radian of sideslip");
  t.value(real(kFaktor, 4), "K-factor of the induced drag");
  t.value(real(kAircraftAspectRatio, 1), "Aspect ratio");
  t.value(real(kAircraftWingArea, 2), "reference area (m^2)");
  t.value("0.0", "not used");
  t.value(real(kAircraftMass, 0), "Takeoff weight without water ballast (kg)");
  t.line(ZahlFeld(0.10, 5, 2) + " dCDmax airbrakes fully out");
  t.line(ZahlFeld(0.02, 5, 2) + " dCDsteps airbrake step per key press");
  t.value(real(kMaxWasserballast, 0), "maximum possible waterballast (kg)");
  t.value("1.5", "inertia factor");
  t.value("0.6", "pitch rate limit");
  t.value("0.7", "pitch rate factor (rad/s)");
  t.value("0.3", "roll rate factor (rad/s)");
  t.value("0.15", "roll acceleration factor (rad/s^2)");
  t.value("0.8", "spiral stability term");
  t.value("0.04", "rudder sideslip (rad)");
  t.value("0.1", "rudder rate (rad/s)");
  t.value("0.3", "rudder roll factor");
  t.value("0.2", "adverse yaw factor");
  t.value("1.0", "stall margin (degrees)");
  t.value("-1.5", "buffet onset (degrees)");
  t.value("0.03", "spin entry threshold (rad of rudder sideslip)");
  t.value("1.2", "spin yaw rate (rad/s)");
  t.value("1", "spin kind");
  t.value("-0.3", "spin pitch rate (rad/s)");
  t.value("0.3", "spin roll rate (rad/s)");
  t.value("0.0", "not used");
  t.value("1.0", "force-feedback spring strength");
  t.value("-0.5", "nose drop rate in the stall (rad/s)");
  t.value("0.14", "angle of attack on the ground (rad)");
  t.value("5.3", "load factor limit");
  t.value("-1.5", "wing incidence (degrees)");
  t.value("0.2", "drag per rad^2 of sideslip");
  t.value("0.5", "wing flex");
  t.value("0.1 0.0 0.5", "winch hook (m)");
  t.value("2.9 0.0 0.3", "aerotow hook (m)");
  t.value(real(kAircraftScoringFactor, 1), "scoring factor");
  t.value("1.0", "wind noise factor");
  t.value(std::to_string(kAircraftClass), "aircraft class");
  t.value("0", "two-seater");
  t.line(kAircraftInstrumentSheet);
  t.line(kAircraftCockpitFile);
  t.line(kAircraftPanelPicture);
  t.line(kAircraftInteriorModel);
  t.line(kAircraftExteriorModel);
  t.value("0", "engine");
  t.value("0", "highest engine start speed (m/s)");
  t.value("0", "fuel");
  t.line("end of data");
  t.line("");
  return t.str();
}

// The launcher's catalogue entry: names cut to 12 characters, flags "TRUE"/"FALSE".
std::string catalogueEntry() {
  Text t;
  t.line("Kestrix aircraft catalogue entry");
  t.line(kGliderType);
  t.line(kAircraftPreviewModel);
  t.line("Beschr_D.txt");
  t.line("Beschr_E.txt");
  t.line("TRUE");
  t.line("FALSE");
  t.line("Beschr_F.txt");
  t.line("FALSE");
  return t.str();
}

struct Datei {
  const char* name;
  std::string inhalt;
};

}  // namespace

std::string demoAircraftData() { return aircraftData(); }

double demoSinkRate(double airspeed, double bank) {
  // In a turn the wing carries the weight / cos(bank): CL and the induced drag grow with it.
  constexpr double kRho = 1.225, kG = 9.81;  // sea level
  const double ca = 2.0 * kAircraftMass * kG / (kRho * kAircraftWingArea * airspeed * airspeed * std::cos(bank));
  return airspeed * dragCoefficient(ca) / ca / std::cos(bank);
}

bool writeDemoAircraft(const fs::path& root, std::string& error) {
  const fs::path folder = root / "Daten" / "AC-Daten" / kGliderType;
  const Datei dateien[] = {
      {"Kestrel15ACData.txt", aircraftData()},
      {kAircraftCockpitFile, demoCockpitDefinition()},
      {"Flugzeug.ini", catalogueEntry()},
      {"Beschr_D.txt", "Kestrel 15\r\nEinsitziges Segelflugzeug der 15-m-Standardklasse ohne "
                       "Woelbklappen.\r\nBestes Gleiten 1:41 bei 100 km/h.\r\n"},
      {"Beschr_E.txt", "Kestrel 15\r\nSingle-seat 15 m standard-class glider without flaps.\r\n"
                       "Best glide ratio 41 at 100 km/h.\r\n"},
      {"Beschr_F.txt", "Kestrel 15\r\nPlaneur monoplace de la classe standard 15 m.\r\n"
                       "Finesse maximale 41 a 100 km/h.\r\n"},
  };
  for (const Datei& d : dateien) {
    if (!kx::files::writeFileAtomic(folder / d.name, d.inhalt, &error)) return false;
  }
  return writeDemoCockpitPictures(folder, kAircraftPanelPicture, kAircraftInstrumentSheet, error);
}

}  // namespace kx::demo
