/*
 * Chooses thermals and flight figures for the computer-flown competitors, and the own glider's
 * heading at an air start. Heights count downwards here: a smaller z is higher, as the cloud-base
 * and ground comparisons show. WaehleThermik gives each usable thermal a cost and keeps the
 * cheapest. SetzeLuftstart calls it with skill 10. BerechneKonkurrentPolare writes
 * Polarkoeffizienten, which BerechneKonkurrentSollfahrt reads, so the fit must run first for a
 * record.
 */
#include "Konkurrenten.h"

#include <algorithm>
#include <cmath>

#include "Aufwind.h"
#include "Flugverkehr.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "moveobjekte.h"

namespace {
constexpr float kGrad = 57.3f;
}  // namespace

int32_t WaehleThermik(int32_t koennen, float x, float y, float z, float kurs, float suchradius,
                      float fahrt, float sinken) {
  // Skill factor: koennen 10 gives 1.0, koennen 1 gives 0.73.
  const float o = (3.0f * static_cast<float>(koennen) - 30.0f) / 100.0f + 1.0f;
  const float staerke = static_cast<float>(Thermikstaerke);
  float besteKosten = 100000.0f;
  int32_t ergebnis = kKeineThermik;
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    const ThermikTyp& T = Thermiken[i];
    // The climb front must lie above z, that is, have the smaller value.
    if (T.Schwach != 0 || !(T.Steigfront < z)) continue;
    if (!((T.Lebensfaktor - 2.0f) * T.Steigzeit > T.Alter)) continue;
    // At skill 10 a thermal needs more than a third of the day's strength; lower skill lowers this
    // bar.
    if (!(T.Staerke > o * staerke / 3.0f)) continue;
    // A cheap box test rules out far thermals before the distance's square root.
    if (!(std::fabs(x - T.X) < 20000.0f && std::fabs(y - T.Y) < 20000.0f)) continue;
    const float t = Entfernung2D(x, y, T.X, T.Y);
    if (!(t < suchradius && t > 1000.0f)) continue;
    const float flugzeit = t / fahrt;
    if (!(T.Lebensfaktor * T.Steigzeit > flugzeit + T.Alter)) continue;
    // The height on arrival must be at least 200 m above the thermal's ground, after sinking at
    // `sinken` for the flight time.
    if (!(z + sinken * flugzeit <= GelaendeHoehe(T.X, T.Y) - 200.0f)) continue;
    const float peilung = Peilung(x, y, T.X, T.Y) / kGrad;
    // Turn penalty: straight ahead multiplies the cost by 1, a reversal of 180 degrees by 5.
    const float wendung = std::fabs(WinkelDifferenz(peilung, kurs)) * kGrad * 4.0f / 180.0f + 1.0f;
    // Example at o = 1 with a new thermal of the day's strength 3 at 5000 m: 3 * 5000 / 1.5 =
    // 10000, times the turn factor. Costs of 100000 or more are never chosen.
    const float kosten = wendung * (T.Alter / 2.0f + staerke * t / (T.Staerke / 2.0f) / o) / o / o;
    if (kosten < besteKosten) {
      besteKosten = kosten;
      ergebnis = i;
    }
  }
  return ergebnis;
}

int32_t NaechsteThermikImUmkreis(float x, float y, float z, float radius) {
  float besterAbstand = 100000.0f;
  int32_t ergebnis = kKeineThermik;
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    const ThermikTyp& T = Thermiken[i];
    // The thermal's column must hold z, between the climb front and Untergrenze.
    if (!(T.Steigfront < z && z < T.Untergrenze)) continue;
    if (!(std::fabs(x - T.X) < radius && std::fabs(y - T.Y) < radius)) continue;
    const float t = Entfernung2D(x, y, T.X, T.Y);
    if (t < radius && t < besterAbstand) {
      besterAbstand = t;
      ergebnis = i;
    }
  }
  return ergebnis;
}

void BerechneKonkurrentPolare(int32_t k) {
  VerkehrsobjektTyp& V = Verkehrsobjekte[k];
  const double v1 = V.Polarpunkte[0][0], w1 = V.Polarpunkte[0][1];
  const double v2 = V.Polarpunkte[1][0], w2 = V.Polarpunkte[1][1];
  const double v3 = V.Polarpunkte[2][0], w3 = V.Polarpunkte[2][1];
  // Determinant of the three-point system; zero means no single parabola.
  const double nenner = (v2 - v3) * v1 * v1 + (v3 - v1) * v2 * v2 + (v1 - v2) * v3 * v3;
  double a = 0, b = 0, c = 0;
  if (v1 != v2 && v2 != v3 && v1 != v3 && nenner != 0) {
    a = ((v2 - v3) * (w1 - w3) + (v3 - v1) * (w2 - w3)) / nenner;
    b = ((w2 - w3) - (v2 * v2 - v3 * v3) * a) / (v2 - v3);
    c = w3 - a * v3 * v3 - b * v3;
  } else {
    // The straight line through the first two points of different speed; one speed: level.
    double pa = v1, pw = w1, qa = v2, qw = w2;
    if (v1 == v2) {
      qa = v3;
      qw = w3;
    }
    // All three speeds are equal: a level line at the first sink value.
    if (pa == qa) {
      c = pw;
    } else {
      b = (qw - pw) / (qa - pa);
      c = pw - b * pa;
    }
  }
  V.Polarkoeffizienten[0] = static_cast<float>(a);
  V.Polarkoeffizienten[1] = static_cast<float>(b);
  V.Polarkoeffizienten[2] = static_cast<float>(c);
  V.Gleitzahl = w2 != 0 ? static_cast<float>(v2 / w2) : 0.0f;
}

void BerechneKonkurrentSollfahrt(int32_t k, int32_t p) {
  VerkehrsobjektTyp& V = Verkehrsobjekte[k];
  const float a = V.Polarkoeffizienten[0], b = V.Polarkoeffizienten[1], c = V.Polarkoeffizienten[2];
  // Without curvature there is no speed to derive, so polar point 2 is copied into point 3.
  if (a == 0.0f) {
    V.Polarpunkte[2][0] = V.Polarpunkte[1][0];
    V.Polarpunkte[2][1] = V.Polarpunkte[1][1];
    return;
  }
  const RoutenpunktTyp& P = V.Route[p];
  const float beta = Peilung(V.X, V.Y, P.X, P.Y);
  // Windrichtung is in rad and the bearing in degrees; the wind component along the leg is
  // cos(gamma) times a third of the wind strength.
  const float gamma = std::fabs(Windrichtung * kGrad - beta);
  const float wind = -std::cos(gamma / kGrad) * Windstaerke / 3.0f;
  float v = std::sqrt(std::fabs((c + static_cast<float>(Thermikstaerke) / 4.0f) / a)) - 20.0f +
            1.7f * static_cast<float>(V.Koennen) + wind + 2.0f + static_cast<float>(RandomReal()) -
            2.0f * V.Z / 900.0f;
  // Each 7000 s away from 50000 s of simulation time costs 1 m/s.
  v -= static_cast<float>(std::fabs(50000.0 - Simulationszeit) / 7000.0);
  v = std::min(65.0f, std::max(v, V.Polarpunkte[1][0] - 3.0f));
  V.Polarpunkte[2][0] = v;
  V.Polarpunkte[2][1] = a * v * v + b * v + c;
}

void SetzeLuftstart() {
  const float sx = LaengeZuMeter(StartpunktLaenge), sy = BreiteZuMeter(StartpunktBreite);
  // Bearing from turn point 1 to the start, so the 2000 m step lands beyond the start, away from
  // that turn point.
  const float b = Peilung(LaengeZuMeter(Wendepunkt1Laenge), BreiteZuMeter(Wendepunkt1Breite), sx, sy) / kGrad;
  const float x = sx + 2000.0f * std::sin(b) + 500.0f - static_cast<float>(Random(1000));
  const float y = sy - 2000.0f * std::cos(b) + 500.0f - static_cast<float>(Random(1000));
  // A departure height of 300 m or less leaves no room below it.
  const auto spanne = static_cast<int32_t>(
      std::max<int64_t>(0, kx::files::pascalRound(static_cast<double>(Abflughoehe) - 300.0)));
  // No higher than 50 m below the cloud base.
  const float z = std::max(50.0f - Wolkenbasis,
                           GelaendeHoehe(x, y) - 300.0f - static_cast<float>(Random(spanne)));
  float kurs = Windrichtung + 180.0f / kGrad;
  if (kurs < 0) kurs += 6.283f;
  if (kurs > 6.283f) kurs -= 6.283f;
  // Steigen counts climbing positive; the choice wants the sink.
  const int32_t t = WaehleThermik(10, x, y, z, kurs, 8000.0f, Fahrt, -Steigen);
  if (t == kKeineThermik) {
    Kurswinkel = static_cast<float>(Random(360)) / kGrad - 90.0f / kGrad;
  } else {
    Kurswinkel = Peilung(FlugzeugX, FlugzeugY, Thermiken[t].X, Thermiken[t].Y) / kGrad - 90.0f / kGrad;
  }
  Aufwaermkurs = Kurswinkel;
}
