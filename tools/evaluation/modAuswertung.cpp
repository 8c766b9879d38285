/*
 * Reads a flight's result, settings and track files into namespace-level state, then derives task
 * legs, flight sections and the outlanding leg from it. LeseFlugergebnis must run first: it resets
 * all state and fills in the task points, their times and the wind. LeseFlugweg then keeps only
 * the samples between the start and finish times. Auswerten, called through LadeFlugweg, computes
 * the legs before the sections, because section values use the along-task distance. Input that
 * cannot be evaluated throws Abbruch with the message to show.
 */
#include "modAuswertung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "Ergebnisdatei.h"
#include "Flugzeugdaten.h"
#include "Flugwegdatei.h"
#include "Lesefehler.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SetupFile.h"

namespace kx::tallyview {

namespace {
constexpr double kPi = 3.14159;  // the tool's own value in every angle conversion
}

KopfdatenTyp Kopfdaten;
std::string Aufgabentext;
int Punktzahl = 0;
std::array<std::array<double, 7>, 5> Aufgabenorte{};
std::array<double, 5> Punktzeiten{};
std::vector<Datensatz> Flugwegdaten(1);
double HoeheMin = 10000, HoeheMax = 0;
double Endfahrt = 0;
bool KeinZiel = false;
double Windgeschwindigkeit = 0, Windwinkel = 0, WindOst = 0, WindNord = 0;
std::vector<Sektion> Sektionen(1);
int Aussenlandeschenkel = 0;
double neverExceedSpeed = kVneOhneFlugzeugdaten;
char Dezimalzeichen = '.';

// Restores every value above except Dezimalzeichen, so a failed read leaves no data from an
// earlier flight.
void ResetAuswertung() {
  Kopfdaten = {};
  Aufgabentext.clear();
  Punktzahl = 0;
  Aufgabenorte = {};
  Punktzeiten = {};
  Flugwegdaten.assign(1, Datensatz{});
  HoeheMin = 10000;
  HoeheMax = 0;
  Endfahrt = 0;
  KeinZiel = false;
  Windgeschwindigkeit = Windwinkel = WindOst = WindNord = 0;
  Sektionen.assign(1, Sektion{});
  Aussenlandeschenkel = 0;
  neverExceedSpeed = kVneOhneFlugzeugdaten;
}

Flugdateien aktuelleDateien() {
  return {files::resolve(std::string("..\\") + flightfiles::kErgebnisdateiPfad),
          files::resolve(std::string("..\\") + flightfiles::kFlugwegdateiPfad), setupFilePath()};
}

std::string Zahl(double value, int decimals) {
  // Rounds before formatting, with ties to even under the default rounding mode. Zahl(-0.004, 2)
  // rounds to -0, which is turned into 0 before formatting.
  if (!std::isfinite(value)) return "-";
  const double scale = std::pow(10.0, decimals);
  double r = std::nearbyint(value * scale) / scale;
  if (r == 0) r = 0;  // no "-0"
  std::string text = files::formatReal(r, 0, decimals);
  if (Dezimalzeichen != '.') std::replace(text.begin(), text.end(), '.', Dezimalzeichen);
  return text;
}

double ZeitInSekunden(std::string_view text) {
  // Needs two colons or the result is 0, and an unparsable part counts as 0: "1:02:03" gives 3723,
  // "12:30" gives 0.
  const size_t c1 = text.find(':');
  if (c1 == std::string_view::npos) return 0;
  const size_t c2 = text.find(':', c1 + 1);
  if (c2 == std::string_view::npos) return 0;
  const auto number = [](std::string_view part) {
    double v = 0;
    return files::parseReal(files::trim(part), v) ? v : 0.0;
  };
  return number(text.substr(0, c1)) * 3600 + number(text.substr(c1 + 1, c2 - c1 - 1)) * 60 +
         number(text.substr(c2 + 1));
}

std::string ZeitAlsText(double s) {
  if (!std::isfinite(s)) return "-";
  // Sign and magnitude are formatted separately and hours are not wrapped: -61 gives "-00:01:01",
  // 90000 gives "25:00:00".
  const long long t = files::pascalRound(s);
  const long long a = t < 0 ? -t : t;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", t < 0 ? "-" : "", a / 3600,
                a / 60 % 60, a % 60);
  return buffer;
}

std::string Lesefehlertext(const std::filesystem::path& datei, const std::string& grund) {
  return "Fehler beim Lesen von " + datei.string() + (grund.empty() ? std::string() : ":\n" + grund);
}

void LeseFlugergebnis(const Flugdateien& dateien) {
  ResetAuswertung();
  flightfiles::Ergebnisdatei e;
  const flightfiles::ReadReport report = flightfiles::readResultFile(dateien.Ergebnis, e);
  // A missing file: no flight recorded yet, and the advice which flights count.
  if (!report.ok()) {
    throw Abbruch(Lesefehlertext(dateien.Ergebnis, report.text(1)) +
                  (report.status == flightfiles::ReadStatus::kMissing ? kRat : ""));
  }
  Kopfdaten.Datum = files::cp1252ToUtf8(files::trim(e.Datum));
  Kopfdaten.Pilot = files::cp1252ToUtf8(files::trim(e.Pilotenname));
  Kopfdaten.Verein = files::cp1252ToUtf8(files::trim(e.Verein));
  Kopfdaten.Flugzeug = files::cp1252ToUtf8(files::trim(e.Flugzeugname));
  Kopfdaten.Kennung = files::cp1252ToUtf8(files::trim(e.Flugzeugkennung));
  for (int i = 1; i <= 4; ++i) Punktzeiten[i] = ZeitInSekunden(e.Zeittexte[i - 1]);
  if (Punktzeiten[1] == 0) throw Abbruch(kKeinUeberflug);
  // The task type comes from its number: the name beside it is in the flight's language.
  switch (e.Aufgabentyp) {
    case 4: Aufgabentext = "DREIECK"; Punktzahl = 4; break;
    case 3: Aufgabentext = "ZIEL/RUECKKEHR"; Punktzahl = 3; break;
    case 2: Aufgabentext = "ZIELFLUG"; Punktzahl = 2; break;
    default: throw Abbruch(kFalscheAufgabe);
  }
  const auto setze = [](int i, const flightfiles::Position& p) {
    Aufgabenorte[i][kBreite] = p.Breite;
    Aufgabenorte[i][kLaenge] = p.Laenge;
  };
  // Points by type: 4 is start, Wendepunkt1, Wendepunkt2, start; 3 is start, Wendepunkt1, start,
  // start. For type 2, points 2 and 4 come from the settings file further down, so the last setze
  // is skipped.
  setze(1, e.Startpunkt);
  setze(4, e.Startpunkt);
  if (Punktzahl >= 3) setze(2, e.Wendepunkt1);
  if (Punktzahl == 4) setze(3, e.Wendepunkt2);
  if (Punktzahl != 2) setze(Punktzahl, e.Startpunkt);

  std::error_code ec;
  if (!std::filesystem::is_regular_file(dateien.Einstellungen, ec) || !std::ifstream(dateien.Einstellungen))
    throw Abbruch(Lesefehlertext(dateien.Einstellungen, files::systemGrund(dateien.Einstellungen)));
  SetupType setup;
  LeseSetupDatei(setup, dateien.Einstellungen,
                 [](const std::string& message) { std::cerr << message << '\n'; });
  Kopfdaten.Thermiktext = Thermiktext(dateien.Einstellungen);
  Windgeschwindigkeit = setup.Windstaerke;
  Windwinkel = setup.Windrichtung;
  // Only one wrap is applied: Windrichtung 90 shows 270°, and 270 shows 90°.
  int woher = setup.Windrichtung + 180;
  if (woher >= 360) woher -= 360;
  Kopfdaten.Windtext = Zahl(Windgeschwindigkeit * 3.6, 2) + " km/h/" + std::to_string(woher) + "°";
  if (Punktzahl == 2) {
    Aufgabenorte[2][kBreite] = Aufgabenorte[4][kBreite] = setup.Wendepunkt1Breite;
    Aufgabenorte[2][kLaenge] = Aufgabenorte[4][kLaenge] = setup.Wendepunkt1Laenge;
  }
  WindOst = Windgeschwindigkeit * std::sin(Windwinkel * kPi / 180);
  WindNord = Windgeschwindigkeit * std::cos(Windwinkel * kPi / 180);
  LeseHoechstfahrt(setup.Flugzeugtyp);
}

void LeseHoechstfahrt(const std::string& flugzeugtyp) {
  // Resetting first means every failure path below leaves the default. The type becomes a folder
  // and file name, hence the plain-name check.
  neverExceedSpeed = kVneOhneFlugzeugdaten;
  const std::string typ = files::trim(flugzeugtyp);
  if (!files::isPlainName(typ)) {
    std::cerr << "Flugzeugtyp \"" << files::cp1252ToUtf8(typ) << "\": keine Flugzeugdaten, Hoechstfahrt "
              << kVneOhneFlugzeugdaten << " km/h\n";
    return;
  }
  Flugzeugdaten daten;
  std::string fehler;
  const auto datei = files::resolve("..\\Daten\\AC-Daten\\" + typ + "\\" + aircraft::aircraftDataFileName(typ));
  if (!aircraft::readAircraftData(datei, daten, fehler)) {
    std::cerr << fehler << "\nHoechstfahrt " << kVneOhneFlugzeugdaten << " km/h\n";
    return;
  }
  double vne = 0;
  // Takes the highest MaxFahrt over flap settings 1..Klappenzahl, times 3.6. A zero result, or no
  // flap settings, keeps the default.
  for (int k = 1; k <= daten.Klappenzahl; ++k) vne = std::max(vne, static_cast<double>(daten.MaxFahrt[k]));
  if (vne > 0) neverExceedSpeed = vne * 3.6;
}

std::string Thermiktext(const std::filesystem::path& einstellungen) {
  std::string bytes;
  if (!files::readFile(einstellungen, bytes)) return {};
  size_t anfang = 0;
  // Skips six newlines to reach the seventh line: "a\nb\nc\nd\ne\nf\ng" yields "g". Fewer than
  // seven lines gives an empty text, and everything from '!' on is dropped.
  for (int zeile = 1; zeile < 7 && anfang != std::string::npos; ++zeile) {
    anfang = bytes.find('\n', anfang);
    if (anfang != std::string::npos) ++anfang;
  }
  if (anfang == std::string::npos) return {};
  std::string zeile = bytes.substr(anfang, bytes.find('\n', anfang) - anfang);
  zeile = zeile.substr(0, zeile.find('!'));
  return files::cp1252ToUtf8(files::trim(zeile));
}

void LeseFlugweg(const Flugdateien& dateien) {
  flightfiles::Flugwegdatei track;
  const flightfiles::ReadReport report = flightfiles::readTrackFile(dateien.Flugweg, track);
  if (report.status == flightfiles::ReadStatus::kMissing)
    throw Abbruch(Lesefehlertext(dateien.Flugweg, report.text(1)) + kRat);
  // A faulty line ends the reading: the samples before it are evaluated.
  if (!report.ok()) std::cerr << report.error << '\n';
  for (const std::string& w : report.warnings) std::cerr << w << '\n';

  // Times are rounded to whole seconds before filtering; without a finish time, 86400 is the
  // limit.
  const double anfang = static_cast<double>(files::pascalRound(Punktzeiten[1]));
  const double ende =
      static_cast<double>(files::pascalRound(Punktzeiten[4] == 0 ? 86400.0 : Punktzeiten[4]));
  // Copies the finish time to the task's last point index, which is a no-op for the triangle. This
  // runs before the fallback below, so only Punktzeiten[4] can receive the last sample's time.
  Punktzeiten[Punktzahl] = Punktzeiten[4];
  Flugwegdaten.assign(1, Datensatz{});
  Flugwegdaten.reserve(track.Punkte.size() + 1);
  HoeheMin = 10000;
  HoeheMax = 0;
  for (const FlugwegpunktTyp& p : track.Punkte) {
    // The first sample after the finish ends the loop, so the track is read as ordered by time.
    if (p.Uhrzeit > ende) break;
    if (p.Uhrzeit < anfang) continue;
    Flugwegdaten.push_back({p.Uhrzeit, p.Breitengrad, p.Laengengrad, p.Flughoehe, p.Gelaendehoehe,
                            p.Querlage, p.Luftgeschwindigkeit, p.Variometer, p.Luftmassensteigen});
    HoeheMin = std::min(HoeheMin, static_cast<double>(p.Flughoehe));
    HoeheMax = std::max(HoeheMax, static_cast<double>(p.Flughoehe));
  }
  if (N() == 0) throw Abbruch(kKeineAuswertung);
  if (Punktzeiten[4] == 0) {
    Punktzeiten[4] = Flugwegdaten[N()].Zeit;
    KeinZiel = true;
  }
  Endfahrt = Flugwegdaten[N()].Fahrt;
}

StreckeKurs StreckeUndKurs(double lat1, double lon1, double lat2, double lon2) {
  // Flat-earth approximation: the latitude and longitude differences are scaled to north and east
  // distances, the east one by the cosine of the mean latitude.
  const double nord = (lat2 - lat1) * 111.12;
  const double ost = (lon2 - lon1) * 6366.707 * std::cos((lat1 + lat2) / 2 * kPi / 180) * kPi / 180;
  double kurs;
  // Course in degrees from north, folded into 0..360: nord -1 with ost -1 gives 45 + 180 = 225,
  // and nord 1 with ost -1 gives -45 + 360 = 315. Zero nord with zero ost gives 270.
  if (nord == 0) {
    kurs = ost > 0 ? 90 : 270;
  } else {
    kurs = std::atan(ost / nord) * 180 / kPi;
    if (nord < 0) kurs += 180;
    if (ost < 0 && nord > 0) kurs += 360;
  }
  return {std::sqrt(ost * ost + nord * nord), kurs, ost, nord};
}

void BerechneSchenkel() {
  double summe = 0;
  // Leg i runs from point i-1 to point i and is stored at index i; the sum of all legs goes to
  // index 1 after the loop.
  for (int i = 2; i <= Punktzahl; ++i) {
    const StreckeKurs sk = StreckeUndKurs(Aufgabenorte[i - 1][kBreite], Aufgabenorte[i - 1][kLaenge],
                                          Aufgabenorte[i][kBreite], Aufgabenorte[i][kLaenge]);
    Aufgabenorte[i][kStrecke] = sk.Strecke;
    Aufgabenorte[i][kKurs] = sk.Kurs;
    summe += sk.Strecke;
    const int k = i - 1;
    double strecke, ende;
    // A finished leg uses its full length and end time. A leg never started gets zero wind
    // component and drift. A started leg that is not finished uses the distance flown along it up
    // to sample N(). That needs this leg's course stored just above, and earlier legs' lengths
    // from previous iterations.
    if (Punktzeiten[k + 1] != 0) {
      strecke = sk.Strecke;
      ende = Punktzeiten[k + 1];
    } else if (Punktzeiten[k] == 0) {
      Aufgabenorte[i][kWindkomponente] = Aufgabenorte[i][kVorhalt] = 0;
      continue;
    } else {
      strecke = StreckeEntlangAufgabe(N());
      for (int j = 2; j <= k; ++j) strecke -= Aufgabenorte[j][kStrecke];
      ende = Flugwegdaten[N()].Zeit;
    }
    const double c = sk.Kurs;
    const double dauer = ende - Punktzeiten[k];
    // Without a duration there is no ground speed and so no drift angle.
    const double g = dauer != 0 ? strecke * 1000 / dauer : NAN;
    const double w = Windgeschwindigkeit;
    // Wind 10, ground speed 30 and a 90° difference give a drift of atan(10/30), about 18.4°. Zero
    // divisors give NaN instead of a division.
    const double delta = (c - Windwinkel) * kPi / 180;
    Aufgabenorte[i][kWindkomponente] = w * std::cos(delta);
    double h;
    if (std::fabs(c - Windwinkel) < 0.5) {
      h = g != 0 ? w / g : NAN;
    } else {
      const double nenner = g - w * std::cos(delta);
      h = nenner != 0 ? w * std::sin(delta) / nenner : NAN;
    }
    Aufgabenorte[i][kVorhalt] = std::atan(h) * 180 / kPi;
  }
  Aufgabenorte[1][kStrecke] = summe;
}

int SchenkelVonPunkt(int r) {
  // Scans from the last turnpoint down; a sample belongs to leg k once its time is strictly after
  // point k's nonzero time. With Punktzeiten[2] at 1000 and [3] at 2000, t 1500 gives 2, t 2500
  // gives 3 and t 1000 gives 1.
  const double t = Flugwegdaten[r].Zeit;
  for (int k = Punktzahl - 1; k >= 2; --k)
    if (t > Punktzeiten[k] && Punktzeiten[k] != 0) return k;
  return 1;
}

double StreckeImSchenkel(int r, int* schenkel) {
  const int k = SchenkelVonPunkt(r);
  if (schenkel) *schenkel = k;
  const Datensatz& d = Flugwegdaten[r];
  const StreckeKurs sk = StreckeUndKurs(Aufgabenorte[k][kBreite], Aufgabenorte[k][kLaenge], d.Breite, d.Laenge);
  // Projects the distance from the leg's start point onto the leg's course, so the result is
  // negative behind the start and can exceed the leg's length.
  return sk.Strecke * std::cos((sk.Kurs - Aufgabenorte[k + 1][kKurs]) * kPi / 180);
}

double StreckeEntlangAufgabe(int r) {
  int k = 1;
  const double imSchenkel = StreckeImSchenkel(r, &k);
  double s = 0;
  for (int i = 2; i <= k; ++i) s += Aufgabenorte[i][kStrecke];
  return s + imSchenkel;
}

double Energiehoehe(int r) {
  const Datensatz& d = Flugwegdaten[r];
  // Adds the speed's energy relative to the final speed: Fahrt 40 with Endfahrt 30 adds (1600 -
  // 900) / 19.62, about 35.7. At sample N() the energy height equals the altitude.
  return d.Hoehe + (d.Fahrt * d.Fahrt - Endfahrt * Endfahrt) / (2 * 9.81);
}

// Returns the last sample at or before t, clamped to 1 and N(); this needs sample times in
// ascending order.
int PunktZurZeit(double t) {
  const int n = N();
  if (n < 1) return 1;
  if (t < Flugwegdaten[1].Zeit) return 1;
  if (t >= Flugwegdaten[n].Zeit) return n;
  int lo = 1, hi = n;  // time(lo) <= t < time(hi)
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (Flugwegdaten[mid].Zeit <= t) lo = mid; else hi = mid;
  }
  return lo;
}

int SektionVonPunkt(int r) {
  int lo = 1, hi = S();
  if (hi < 1) return 1;
  if (r >= Sektionen[hi].Anfang) return hi;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (Sektionen[mid].Anfang <= r) lo = mid; else hi = mid;
  }
  return lo;
}

void BestimmeSektionen(int first, int last) {
  Sektionen.assign(1, Sektion{});
  // Sections alternate between Art 1 (bank under 20°) and Art 0, using a counter n from 0 to 5 as
  // hysteresis. In Art 0 with n at 0, five consecutive samples under 20° raise n to 5 at sample r,
  // and the new section starts at r-4, the first of those five.
  const auto bank = [](int r) { return std::fabs(Flugwegdaten[r].Querlage); };
  int j = 0;
  for (int r = first; r <= first + 4 && r <= last; ++r)
    if (bank(r) <= 20) ++j;
  Sektionen.push_back({first, j > 0 ? 1 : 0});
  int n = j;
  for (int r = first + 1; r <= last - j; ++r) {
    const int art = Sektionen.back().Art;
    if (r > 5)
      for (int k = 2; k <= Punktzahl - 1; ++k)
        if (Punktzeiten[k] == Flugwegdaten[r - 4].Zeit) Sektionen.push_back({r - 4, art});
    if (bank(r) < 20) n = std::min(n + 1, 5); else n = std::max(n - 1, 0);
    if (r >= 6) {
      if (Sektionen.back().Art == 1 && n == 0) Sektionen.push_back({r - 4, 0});
      else if (Sektionen.back().Art == 0 && n == 5) Sektionen.push_back({r - 4, 1});
    }
  }
  // A closing entry at last+1 lets SektionsDaten read Sektionen[k+1] for the final section.
  Sektionen.push_back({last + 1, Sektionen.back().Art});
}

SektionsWerte SektionsDaten(int k) {
  const int anfang = Sektionen[k].Anfang;
  // Gives the along-task distance, energy height and time from the section's first sample to the
  // next section's first sample, clamped to N().
  const int ende = std::min(Sektionen[k + 1].Anfang, N());
  return {StreckeEntlangAufgabe(ende) - StreckeEntlangAufgabe(anfang), Energiehoehe(ende) - Energiehoehe(anfang),
          Flugwegdaten[ende].Zeit - Flugwegdaten[anfang].Zeit};
}

void LadeFlugweg(const Flugdateien& dateien) {
  LeseFlugweg(dateien);
  Auswerten();
}

void Auswerten() {
  BerechneSchenkel();
  BestimmeSektionen(1, N());
  Aussenlandeschenkel = 0;
  // The first leg whose end point has no time is the outlanding leg. For the triangle, KeinZiel
  // also marks leg 3, because its finish time was filled in from the last sample. Zero means no
  // such leg was found.
  for (int i = 1; i <= Punktzahl - 1; ++i)
    if ((i == 3 && KeinZiel) || Punktzeiten[i + 1] == 0) {
      Aussenlandeschenkel = i;
      break;
    }
}

}  // namespace kx::tallyview
