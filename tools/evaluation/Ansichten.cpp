/*
 * Window-free rules behind the evaluation views, working on the global track `Flugwegdaten` and
 * the wind components. BarogrammFenster and CursorSchritt compute the barogram window and the
 * cursor position after a key. Luftversatz gives the displacement between two records in the
 * moving air. Kreisplot keeps a sliding chain of up to kMax plotted records, each placed at its
 * neighbour plus that displacement, and shifts the whole chain so that the newest or oldest entry
 * stays inside the margins. Teilungspunkt tells the plot where a segment changes colour.
 */
#include "Ansichten.h"

#include <algorithm>
#include <cmath>

#include "modAuswertung.h"

namespace kx::tallyview {

Zeitfenster BarogrammFenster(double anfang, double dauer, int zoom, double t) {
  // A flight of one record, or of no duration, still gets a window of one second.
  const double L = std::max(dauer / std::max(zoom, 1), 1.0);
  // Example: anfang 0, dauer 600, zoom 3 gives L = 200; t = 450 gives m = floor(2.25) + 1 = 3, so
  // the window is [400, 600]. A t before anfang is held at m = 1.
  const double m = std::max(std::floor((t - anfang) / L) + 1, 1.0);
  return {anfang + (m - 1) * L, anfang + m * L};
}

int CursorSchritt(int cursor, int n, int richtung, bool ctrl, bool shiftOderAlt) {
  // A Shift or Alt step of 0 leaves the cursor where it is. With max(n, 1), an empty track still
  // clamps to 1.
  const int schritt = shiftOderAlt ? 0 : ctrl ? 30 : 1;
  return std::clamp(cursor + richtung * schritt, 1, std::max(n, 1));
}

Versatz Luftversatz(int a, int b) {
  const Datensatz& p = Flugwegdaten[a];
  const Datensatz& q = Flugwegdaten[b];
  const StreckeKurs sk = StreckeUndKurs(p.Breite, p.Laenge, q.Breite, q.Laenge);
  const double dt = q.Zeit - p.Zeit;
  // The ground distance is scaled by 1000 and the wind drift over the records' time difference is
  // subtracted, giving the displacement in the air mass.
  return {sk.Ost * 1000 - WindOst * dt, sk.Nord * 1000 - WindNord * dt};
}

void Kreisplot::holeHerein(const Ploteintrag& e) {
  double dx = 0, dy = 0;
  // Margins: 25 on the left and right of 0..750, 75 at the bottom (y = 0 is south) and 25 at the
  // top. Example: x = 740 gives dx = -15. The whole chain moves, not just this entry.
  if (e.x < 25) dx = 25 - e.x;
  if (e.x > 725) dx = 725 - e.x;
  if (e.y < 75) dy = 75 - e.y;
  if (e.y > H - 25) dy = H - 25 - e.y;
  verschiebe(dx, dy);
}

void Kreisplot::verschiebe(double dx, double dy) {
  for (Ploteintrag& e : eintraege) {
    e.x += dx;
    e.y += dy;
  }
}

void Kreisplot::folge(int cursor) {
  // A cursor already inside the chain changes nothing.
  if (!eintraege.empty() && cursor >= erster() && cursor <= letzter()) return;
  // One step forward: the new entry goes at the last one plus the air displacement, and the oldest
  // is dropped when the chain is full.
  if (!eintraege.empty() && cursor == letzter() + 1) {
    const Ploteintrag alt = eintraege.back();
    const Versatz v = Luftversatz(alt.Datensatz, cursor);
    if (static_cast<int>(eintraege.size()) == kMax) eintraege.erase(eintraege.begin());
    eintraege.push_back({cursor, alt.x + v.x, alt.y + v.y});
    holeHerein(eintraege.back());
    return;
  }
  // One step back: the new entry goes before the first one, at minus the displacement, and the
  // newest is dropped when the chain is full. The `cursor >= 1` check keeps record 0 out.
  if (!eintraege.empty() && cursor == erster() - 1 && cursor >= 1) {
    const Ploteintrag zweiter = eintraege.front();
    const Versatz v = Luftversatz(cursor, zweiter.Datensatz);
    if (static_cast<int>(eintraege.size()) == kMax) eintraege.pop_back();
    eintraege.insert(eintraege.begin(), {cursor, zweiter.x - v.x, zweiter.y - v.y});
    holeHerein(eintraege.front());
    return;
  }
  eintraege.clear();
  // Rebuild: example cursor 50 gives records 31..50, with the first at the plot centre (375, H/2).
  // Only the last entry is brought inside the margins.
  const int erste = std::max(1, cursor - (kMax - 1));
  eintraege.push_back({erste, 375, H / 2});
  for (int r = erste + 1; r <= cursor; ++r) {
    const Versatz v = Luftversatz(r - 1, r);
    eintraege.push_back({r, eintraege.back().x + v.x, eintraege.back().y + v.y});
  }
  holeHerein(eintraege.back());
}

double Teilungspunkt(double v1, double v2, double m) {
  // Example: v1 = -1, v2 = 3, m = 0 gives 0.25. Equal values, or two values on one side of m (>=
  // counts as above), give -1.
  if (v1 == v2) return -1;
  if ((v1 >= m) == (v2 >= m)) return -1;
  return (m - v1) / (v2 - v1);
}

}  // namespace kx::tallyview
