#pragma once
// The rules of the views that need no window: barogram windows, cursor steps and the circling
// plot's geometry and colouring.
#include <vector>

namespace kx::tallyview {

struct Zeitfenster {
  double Anfang, Ende;  // s
};
// The window of length dauer / zoom (at least 1 s) that holds t: [a + (m-1)L, a + mL] with the
// smallest whole m >= 1 for which t lies below its end.
Zeitfenster BarogrammFenster(double anfang, double dauer, int zoom, double t);

// The cursor after an arrow step: 1 record, 30 with Ctrl, none with Shift or Alt; kept in 1..n.
int CursorSchritt(int cursor, int n, int richtung, bool ctrl, bool shiftOderAlt);

// Displacement from record a to record b in the air mass (m, x east, y north): the ground track
// less the wind drift, so that circles flown in drifting air close.
struct Versatz {
  double x, y;
};
Versatz Luftversatz(int a, int b);

struct Ploteintrag {
  int Datensatz;
  double x, y;  // m in the plot's frame: x 0..750 east, y 0..H north
};

// The circling plot: up to 20 records up to the cursor, moved one record at a time.
class Kreisplot {
 public:
  static constexpr int kMax = 20;
  explicit Kreisplot(double hoehe = 750) : H(hoehe) {}
  // Moves the window to the cursor: one step at either end changes one entry, else it is rebuilt.
  void folge(int cursor);
  void verschiebe(double dx, double dy);
  void leeren() { eintraege.clear(); }
  const std::vector<Ploteintrag>& Eintraege() const { return eintraege; }
  int erster() const { return eintraege.empty() ? 0 : eintraege.front().Datensatz; }
  int letzter() const { return eintraege.empty() ? 0 : eintraege.back().Datensatz; }
  double H;

 private:
  void holeHerein(const Ploteintrag& e);
  std::vector<Ploteintrag> eintraege;
};

// Where a segment from value v1 to v2 crosses the threshold m, as a fraction 0..1 of the segment;
// -1 when it does not cross (both parts on one side).
double Teilungspunkt(double v1, double v2, double m);

}  // namespace kx::tallyview
