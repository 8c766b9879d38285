/*
 * Builds the demo's flight tasks from the two demo airfields and the two fixed turn points.
 * Airfield positions come from the runway the simulator uses in the demo's wind. demoRunways picks
 * that runway from the settings' wind direction, and demoRunwayInUse turns it into runway points.
 * demoTask and demoTaskOfScenario map task types and start scenarios onto each other.
 */
#include "DemoTasks.h"

#include <cmath>

#include "DemoLandscape.h"
#include "DemoSettings.h"
#include "Flugplatzdatei.h"

namespace kx::demo {

std::array<std::array<double, 2>, 4> demoRunwayInUse(const DemoAirfield& a) {
  // Entry 0 is the block that demoRunways puts first, the one into the wind.
  const DemoRunway r = demoRunways(a)[0];
  return demoRunwayPoints(a, r.heading, r.circuitSide);
}

namespace {

DemoTaskPoint startAt(int32_t airfield) {
  const DemoAirfield& a = kDemoAirfields[airfield];
  // The start takes entry 1 of the runway points; goalAt takes entry 0.
  const auto p = demoRunwayInUse(a)[1];
  return {a.name, p[0], p[1]};
}

DemoTaskPoint goalAt(int32_t airfield) {
  const DemoAirfield& a = kDemoAirfields[airfield];
  const auto p = demoRunwayInUse(a)[0];
  return {a.name, p[0], p[1]};
}

double distance(const DemoTaskPoint& a, const DemoTaskPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

std::array<DemoRunway, 2> demoRunways(const DemoAirfield& a) {
  // The second block is the reverse direction with the opposite circuit side: a heading of 250
  // gives 70.
  const DemoRunway eins{a.heading, -1}, zwei{std::fmod(a.heading + 180.0, 360.0), 1};
  // Block 1 is read when it points into the wind (the wind blows towards its direction).
  if (BahnEinsImWind(static_cast<float>(demoSettings().Windrichtung), a.heading)) return {eins, zwei};
  return {zwei, eins};
}

DemoTask demoTask(int32_t taskType) {
  DemoTask t;
  // Out-of-range types return the default task: type 1, scenario 9, no points and length 0.
  if (taskType < 2 || taskType > 5) return t;
  constexpr int32_t kHome = 0, kGoal = 1;
  const DemoTaskPoint start = startAt(kHome);
  const DemoTaskPoint turnPoint1{kTurnPoint1Name, kTurnPoint1X, kTurnPoint1Y};
  const DemoTaskPoint turnPoint2{kTurnPoint2Name, kTurnPoint2X, kTurnPoint2Y};
  t.taskType = taskType;
  // Maps types to ground-start scenarios: type 2 gives 1, 3 gives 3, 4 gives 5, and the
  // orientation flight gets 7.
  t.scenario = taskType == 5 ? 7 : 2 * taskType - 3;
  t.homeAirfield = kHome;
  switch (taskType) {
    case 2:
      t.goalAirfield = kGoal;
      t.points = {start, goalAt(kGoal)};
      t.length = distance(start, t.points[1]);
      break;
    case 3:
      t.points = {start, turnPoint1};
      // The out-and-return flies the same leg twice.
      t.length = 2 * distance(start, turnPoint1);
      break;
    case 4:
      t.points = {start, turnPoint1, turnPoint2};
      // The triangle closes at the home airfield's goal point.
      t.length = distance(start, turnPoint1) + distance(turnPoint1, turnPoint2) + distance(turnPoint2, goalAt(kHome));
      break;
    case 5:
      t.goalAirfield = kGoal;
      t.points = {goalAt(kGoal)};
      break;
  }
  return t;
}

DemoTask demoTaskOfScenario(int32_t scenario) {
  if (scenario == 7) return demoTask(5);
  if (scenario < 1 || scenario > 6) return demoTask(0);
  // Each pair of scenarios maps to one task: 1 and 2 give type 2, 3 and 4 give type 3, 5 and 6
  // give type 4.
  return demoTask((scenario + 1) / 2 + 1);
}

}  // namespace kx::demo
