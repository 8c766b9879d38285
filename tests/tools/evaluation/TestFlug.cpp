/*
 * Builds a small triangle task flight in memory, writes it as result, track and settings files,
 * and reads those files back through the evaluation's own readers. `dreieck` fills the result
 * header first. It then appends track records through the `probe` lambda, which reads the time `t`
 * and height `h` that the loops advance after each call. `schreibe` must run before `lade`, which
 * reads from the paths `schreibe` returns.
 */
#include "TestFlug.h"

#include <cmath>

namespace kx::tallyview::test {

TestFlug dreieck(double kreisSteigen, double steigenNachKreis) {
  TestFlug f;
  const flightfiles::Position p[4] = {{51.5, 9.3}, {51.7, 9.6}, {51.4, 9.7}, {51.5, 9.3}};
  flightfiles::Ergebnisdatei& e = f.ergebnis;
  e.Datum = "14.06.26";
  e.Pilotenname = "Test Pilot";
  e.Verein = "Testverein";
  e.Flugzeugname = "Kestrel 15";
  e.Flugzeugkennung = "KX";
  e.Aufgabentyp = 4;
  e.Aufgabenname = "Dreieck";
  e.Startpunkt = p[0];
  e.Wendepunkt1 = p[1];
  e.Wendepunkt2 = p[2];
  // The flight starts 10 s before 12:00:00 (43200 s). The five records on the start point advance
  // `t` by 2 s each: 43190 + 5 × 2 = 43200, which becomes `Zeiten[0]`.
  double t = 43200 - 10;
  double h = 1500;
  int nummer = 0;
  // Each record takes the current `t` and `h`, and the caller advances both afterwards. Records
  // with bank circle and climb; level records sink.
  const auto probe = [&](double lat, double lon, double bank) {
    FlugwegpunktTyp s;
    s.Uhrzeit = static_cast<float>(t);
    s.Breitengrad = static_cast<float>(lat);
    s.Laengengrad = static_cast<float>(lon);
    s.Flughoehe = static_cast<float>(h);
    s.Gelaendehoehe = 200;
    s.Querlage = static_cast<float>(bank);
    s.Luftgeschwindigkeit = 30;
    s.Variometer = bank != 0 ? 2.0f : -1.0f;
    s.Luftmassensteigen = bank != 0 ? 2.8f : -0.2f;
    f.punkte.push_back(s);
    ++nummer;
  };
  // Before the start: 5 records on the start point.
  for (int i = 0; i < 5; ++i) {
    probe(p[0].Breite, p[0].Laenge, 0);
    t += 2;
  }
  for (int leg = 0; leg < 3; ++leg) {
    e.Zeiten[leg] = t;
    const StreckeKurs sk = StreckeUndKurs(p[leg].Breite, p[leg].Laenge, p[leg + 1].Breite, p[leg + 1].Laenge);
    // Records are spaced 60 m apart, which at one record per 2 s gives 30 m/s. For example, a 25
    // km leg gives ceil(416.67) = 417 records.
    const int schritte = static_cast<int>(std::ceil(sk.Strecke * 1000 / 60));  // 60 m per record
    for (int i = 0; i < schritte; ++i) {
      const double a = static_cast<double>(i) / schritte;
      const double lat = p[leg].Breite + a * (p[leg + 1].Breite - p[leg].Breite);
      const double lon = p[leg].Laenge + a * (p[leg + 1].Laenge - p[leg].Laenge);
      if (leg == 0 && i == 20) {
        // One circle of 40 s (20 records) about a point 100 m to the east.
        for (int k = 0; k < 20; ++k) {
          const double w = k * 2 * M_PI / 20;
          // `dx` starts at 0, so the circle begins and ends on the track point. 111120 m per
          // degree of latitude is narrowed by cos(lat) for longitude.
          const double dx = 100 * (1 - std::cos(w)), dy = 100 * std::sin(w);  // m east, north
          probe(lat + dy / 111120.0, lon + dx / (111120.0 * std::cos(lat * M_PI / 180)), 40);
          t += 2;
          h += 2 * kreisSteigen;
        }
      }
      probe(lat, lon, 0);
      t += 2;
      // Only leg 1 after its circle uses `steigenNachKreis`. Every other level record loses 2 m in
      // 2 s, which is 1 m/s of sink.
      h += leg == 0 && i >= 20 ? 2 * steigenNachKreis : -2;
    }
  }
  // The finish time is taken before the record on the start point is written.
  e.Zeiten[3] = t;
  probe(p[0].Breite, p[0].Laenge, 0);
  t += 2;
  for (int i = 0; i < 3; ++i) {
    probe(p[0].Breite, p[0].Laenge, 0);
    t += 2;
  }
  e.Flugdauer = e.Zeiten[3] - e.Zeiten[0];
  f.setup.Windstaerke = 0;
  f.setup.Windrichtung = 0;
  f.setup.Thermikstaerke = 7;
  f.setup.Aufloesung = 2;
  f.setup.Startszenario = 1;
  f.setup.Grafiktreiber = 1;
  f.setup.Sprache = 1;
  f.setup.Einheiten = 1;
  return f;
}

Flugdateien schreibe(const TestFlug& flug, const std::filesystem::path& ordner) {
  std::filesystem::create_directories(ordner);
  const Flugdateien d{ordner / "results.txt", ordner / "flightpath.trs", ordner / "KSXInfo.txt"};
  flightfiles::writeResultFile(d.Ergebnis, flug.ergebnis);
  flightfiles::writeTrackFile(d.Flugweg, flug.punkte, {});
  SchreibeSetupDatei(flug.setup, d.Einstellungen);
  return d;
}

// The result file is read before the track.
void lade(const Flugdateien& dateien) {
  LeseFlugergebnis(dateien);
  LadeFlugweg(dateien);
}

}  // namespace kx::tallyview::test
