#pragma once
// The rules behind the polar tool's windows, free of widgets so that they can be tested alone.
#include <QColor>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "Haupt.h"

// A number typed by the user: the user's locale, and "." as decimal point too.
std::optional<double> LeseZahl(const QString& text);
// A number for a box, in the user's locale with `decimals` places.
QString ZeigeZahl(double x, int decimals);

// Drag coefficient from a typed sink w (m/s) at speed v (km/h) and lift coefficient ca.
double CwAusSinken(double w, double v, double ca);
// The speed that keeps the same CL after the density changes.
double FahrtBeiDichte(double v, double dichteAlt, double dichteNeu);
// Densities the computations accept: above 0, at most 2 kg/m^3.
bool DichteGueltig(double dichte);
// Densities of the altitude list: 0, 500, ..., 3000 m.
inline constexpr double kDichteTabelle[7] = {1.225, 1.167, 1.112, 1.058, 1.007, 0.957, 0.909};

// Point values of one row of the drag polar at mass and density: speed (km/h), sink (m/s) and
// glide ratio; nothing for CL 0.
struct PunktWerte {
  double v = 0, w = 0, gz = 0;
};
std::optional<PunktWerte> BerechnePunktWerte(const Haupt& h, int zeile, int klappe, double masse,
                                             double dichte);

// Interpolated values at speed v (km/h) for the active flap; nothing outside 0 < v <= 300 or
// where the flap has no value.
struct InterpolierteWerte {
  double ca = 0, cw = 0, gz = 0, w = 0;
};
std::optional<InterpolierteWerte> BerechneInterpolation(Haupt& h, double v, double masse);

// Lift-curve edits of flap k.
void VerschiebeRechts(Haupt& h, int k);
// False (and nothing moved) when row -19 already holds a CL >= 0.
bool VerschiebeLinks(Haupt& h, int k);
void SetzePunkteZurueck(Haupt& h, int k);
void Ausrichten(Haupt& h, int k, double steigungProRad, double caMax);
// Stores `ca` (rounded to two places) at `winkel`; CLmax and its angle follow the first maximum of
// rows 0..20.
void SetzeCaMitMaus(Haupt& h, int k, int winkel, double ca);
// The CLmax hint: the CL one row below the first row from CL 0 upwards where flap k has no CD.
std::optional<double> CaMaxHinweis(const Haupt& h, int k);

// Axes of a diagram: x from, to, step; y top, bottom, step.
struct Achsen {
  double xVon = 0, xBis = 0, xSchritt = 0;
  double yOben = 0, yUnten = 0, ySchritt = 0;
};
Achsen Standardachsen(bool gleitzahl);
// Axes a user may set: min below max and steps above 0.
bool AchsenGueltig(const Achsen& a);

// One curve of the polar window.
struct Kurve {
  std::vector<QPointF> linie;   // (km/h, sink or glide ratio)
  std::vector<QPointF> punkte;  // table points
  std::vector<int> zeilen;      // the table row of each point
  QString legende;
  QColor farbe;
  int klappe = 0;  // 0: best values
};
QColor Kurvenfarbe(int nummer);
// The curve of flap k (best flap over all gliding flaps when `beste`) up to xBis; Flugmasse and
// Dichte of `h` must be set.
Kurve BerechneKurve(const Haupt& h, int k, bool beste, bool rueckenflug, bool gleitzahl,
                    double xBis, int nummer);
// The y of a point: sink (m/s) or glide ratio at |ca| and cd for speed v.
double KurvenY(bool gleitzahl, double v, double ca, double cd);
// The CD that puts a dragged point at y.
double CwAusKurvenY(bool gleitzahl, double y, double ca, double v);

// The climb-rate range of the speed-to-fly table. The message text is empty when it is valid.
struct Steigbereich {
  QString meldung;
  double von = 0, bis = 0, delta = 0;
  int zeilen = 0;       // round((bis - von) / delta)
  bool leiste = false;  // more than 18 rows: a scroll bar 1..zeilen - 17
  int leisteMax = 0;
  double erster = 0, letzter = 0;  // climb rates on screen for scroll value 1
};
Steigbereich PruefeSteigbereich(const QString& von, const QString& bis, const QString& delta);
// The rows on screen for scroll value s.
void SichtbareSteigwerte(const Steigbereich& b, int s, double& erster, double& letzter);

// One row of the speed-to-fly table; `erreicht` false: no speed up to 300 km/h gives it.
struct SollfahrtZeile {
  double steigen = 0, v = 0, w = 0, reise = 0, gz = 0;
  int klappe = 0;
  bool erreicht = false;
};
std::vector<SollfahrtZeile> SollfahrtTabelle(const Haupt& h, double erster, double letzter,
                                             double delta);

// One row of the flap table: from speed `von` (with glide ratio `gz` there) up to `bis` fly `klappe`.
struct KlappenZeile {
  int von = 0;
  double gz = 0;
  int bis = 0;  // 0 in the last row
  int klappe = 0;
};
// Stops at 300 km/h, where a flap other than 1 may still be the best.
std::vector<KlappenZeile> KlappenTabelle(const Haupt& h);
