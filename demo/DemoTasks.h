#pragma once
// The demo's tasks, defined once: the settings file flies them and the planner's last-task files
// (which the launcher and the planner show) name them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kx::demo {

struct DemoTaskPoint {
  std::string name;
  double x, y;  // m, local frame (x east, y south)
};

// Two turn points of the planner's list.
inline constexpr const char* kTurnPoint1Name = "Hohe Kuppe";
inline constexpr double kTurnPoint1X = 28000, kTurnPoint1Y = 20000;
inline constexpr const char* kTurnPoint2Name = "Kirche Tannrode";
inline constexpr double kTurnPoint2X = 38000, kTurnPoint2Y = 27000;

struct DemoAirfield;

// A runway block of Airportinfo.txt: its direction and circuit side (-1 left).
struct DemoRunway {
  double heading;
  int circuitSide;
};
// The airfield's two runway blocks in the file's order: first the one the simulator reads in the
// demo's wind (the one pointing into it), so that the planner's and the launcher's airfield point
// (runway point 1 of block 1) is where the simulator starts.
std::array<DemoRunway, 2> demoRunways(const DemoAirfield& a);
// The runway points of the block the simulator reads in the demo's wind.
std::array<std::array<double, 2>, 4> demoRunwayInUse(const DemoAirfield& a);

struct DemoTask {
  int32_t taskType = 1;     // 2 goal flight, 3 out-and-return, 4 triangle, 5 orientation flight
  int32_t scenario = 9;     // the start scenario of its ground start (7: the orientation flight)
  int32_t homeAirfield = 0;  // airfield numbers of Airportinfo.txt
  int32_t goalAirfield = 0;
  // The planner's points 1 to 3: start, goal or turn points; the orientation flight's goal only.
  std::vector<DemoTaskPoint> points;
  // The task's length as the simulator measures it (m); 0 for the orientation flight, whose start
  // is drawn at random.
  double length = 0;
};

// The task of `taskType` (2 to 5) from the home airfield Waldwiese: goal flight to Eulenheide,
// out and return to Hohe Kuppe, the triangle over Hohe Kuppe and Kirche Tannrode, orientation
// flight to Eulenheide. An airfield stands for the point the simulator takes in the demo's wind:
// the start is where the launch begins (runway point 1), the goal the runway's reference point.
DemoTask demoTask(int32_t taskType);

// The task of start scenario 1 to 7 (the air starts 2, 4 and 6 fly the tasks of 1, 3 and 5).
DemoTask demoTaskOfScenario(int32_t scenario);

}  // namespace kx::demo
