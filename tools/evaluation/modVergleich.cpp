/*
 * Loads up to two archived comparison flights into shared arrays and sets them against the shown
 * flight by the time elapsed since each flight's start. LadeVergleichsflugdaten copies the
 * reference flight's point times into slot 1 and reads slots 2 and 3 through LeseVergleichsflug,
 * which keeps only the track records between a flight's first and fourth time. VergleichsText
 * takes a record of the shown flight, finds the record at the same elapsed time in each comparison
 * flight with VergleichsPunkt, and measures it along the reference task with VergleichsStrecke.
 * The names must be set before loading; the other functions read whatever the last load left.
 */
#include "modVergleich.h"

#include <algorithm>
#include <cmath>

#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "NumberFormat.h"
#include "modArchiv.h"
#include "modAuswertung.h"
#include "modStatistik.h"

namespace kx::tallyview {

namespace {
// Turns course differences from degrees into radians in VergleichsStrecke.
constexpr double kPi = 3.14159;
// Every line of the comparison text ends with a CR LF pair.
constexpr const char* kZeile = "\r\n";
}  // namespace

std::array<std::string, 4> Vergleichsnamen;
std::array<std::array<double, 5>, 4> Vergleichszeiten{};
std::array<std::vector<VergleichsDatensatz>, 4> Vergleichsflugwege;
// The minimum starts high and the maximum at zero so the kept records' altitudes replace them; the
// range spans both comparison flights.
double VergleichHoeheMin = 10000, VergleichHoeheMax = 0;

void ResetVergleich() {
  Vergleichsnamen = {};
  Vergleichszeiten = {};
  for (auto& w : Vergleichsflugwege) w.clear();
  VergleichHoeheMin = 10000;
  VergleichHoeheMax = 0;
}

// Slot f is cleared first, so any early return leaves that flight without records and with zero
// times.
std::string LeseVergleichsflug(int f, const std::filesystem::path& ordner) {
  const std::string& name = Vergleichsnamen[f];
  Vergleichsflugwege[f].clear();
  Vergleichszeiten[f] = {};
  // Returned both for an archive name that fails the check and for a track with no record inside
  // the flight's times.
  const std::string keine =
      "Flightpath von " + name + " enthält keine Auswertung!\nVermutlich kein angemeldeter Abflug!";
  if (!gueltigerArchivname(name)) return keine;
  const Flugdateien d = archivDateien(ordner, name);
  flightfiles::Ergebnisdatei e;
  const flightfiles::ReadReport er = flightfiles::readResultFile(d.Ergebnis, e);
  // Only a missing file stops the read; with any other status the loop uses whatever
  // readResultFile filled in.
  if (er.status == flightfiles::ReadStatus::kMissing) return Lesefehlertext(d.Ergebnis, er.text(1));
  auto& zeiten = Vergleichszeiten[f];
  // Times go into slots 1 to 4 from Zeittexte[0..3]; slot 0 stays zero.
  for (int i = 1; i <= 4; ++i) zeiten[i] = ZeitInSekunden(e.Zeittexte[i - 1]);
  // A zero fourth time becomes start plus Flugdauer, e.g. 36000 s and 7200 s give 43200 s.
  if (zeiten[4] == 0) zeiten[4] = zeiten[1] + e.Flugdauer;

  flightfiles::Flugwegdatei track;
  const flightfiles::ReadReport tr = flightfiles::readTrackFile(d.Flugweg, track);
  if (tr.status == flightfiles::ReadStatus::kMissing) return Lesefehlertext(d.Flugweg, tr.text(1));
  const double anfang = static_cast<double>(files::pascalRound(zeiten[1]));
  const double ende = static_cast<double>(files::pascalRound(zeiten[4]));
  for (const FlugwegpunktTyp& p : track.Punkte) {
    // Track points are taken as ascending in time: the first one after the end stops the loop.
    if (p.Uhrzeit > ende) break;
    if (p.Uhrzeit < anfang) continue;
    Vergleichsflugwege[f].push_back({p.Uhrzeit, p.Breitengrad, p.Laengengrad, p.Flughoehe});
    VergleichHoeheMin = std::min(VergleichHoeheMin, static_cast<double>(p.Flughoehe));
    VergleichHoeheMax = std::max(VergleichHoeheMax, static_cast<double>(p.Flughoehe));
  }
  return Vergleichsflugwege[f].empty() ? keine : std::string();
}

std::vector<std::string> LadeVergleichsflugdaten(const std::filesystem::path& ordner) {
  std::vector<std::string> meldungen;
  // Slot 1 gets only times; the reference track itself stays in Flugwegdaten.
  for (int i = 1; i <= 4; ++i) Vergleichszeiten[1][i] = Punktzeiten[i];
  VergleichHoeheMin = 10000;
  VergleichHoeheMax = 0;
  // A slot with an empty name is skipped and stays cleared, so it counts as having no records.
  for (int f = 2; f <= 3; ++f) {
    Vergleichsflugwege[f].clear();
    if (Vergleichsnamen[f].empty()) continue;
    const std::string m = LeseVergleichsflug(f, ordner);
    if (!m.empty()) meldungen.push_back(m);
  }
  return meldungen;
}

// The longest first-to-fourth span among the reference and the comparison flights that have
// records; e.g. 3600 s and 4000 s give 4000 s.
double VergleichsDauer() {
  double d = Punktzeiten[4] - Punktzeiten[1];
  for (int f = 2; f <= 3; ++f)
    if (!Vergleichsflugwege[f].empty()) d = std::max(d, Vergleichszeiten[f][4] - Vergleichszeiten[f][1]);
  return d;
}

// upper_bound over elapsed times needs the records in ascending time; the result is the last
// record whose elapsed time is at most e. With records at 0, 4 and 8 s elapsed, e = 5 finds the
// one at 8 s and returns index 1.
int VergleichsPunkt(int f, double e) {
  const auto& w = Vergleichsflugwege[f];
  if (w.empty()) return -1;
  const double t0 = w.front().Zeit;
  const auto it = std::upper_bound(w.begin(), w.end(), e,
                                   [t0](double x, const VergleichsDatensatz& d) { return x < d.Zeit - t0; });
  return it == w.begin() ? 0 : static_cast<int>(it - w.begin()) - 1;
}

// The record's leg k is chosen by the turn points it has passed: a point counts only when its time
// is set and the record is later, and Punktzahl limits which points apply. The result is the
// length of the legs up to point k plus the distance from point k projected onto the next leg's
// course, e.g. 10 km at 20 degrees off the leg adds about 9.4 km; a record behind point k adds a
// negative part.
double VergleichsStrecke(int f, int i) {
  const VergleichsDatensatz& d = Vergleichsflugwege[f][i];
  const auto& z = Vergleichszeiten[f];
  const auto passiert = [&](int k) { return z[k] != 0 && d.Zeit > z[k]; };
  int k = 1;
  if (Punktzahl >= 3 && passiert(2)) k = 2;
  if (Punktzahl == 4 && passiert(3)) k = 3;
  double s = 0;
  for (int j = 2; j <= k; ++j) s += Aufgabenorte[j][kStrecke];
  const StreckeKurs sk = StreckeUndKurs(Aufgabenorte[k][kBreite], Aufgabenorte[k][kLaenge], d.Breite, d.Laenge);
  return s + sk.Strecke * std::cos((sk.Kurs - Aufgabenorte[k + 1][kKurs]) * kPi / 180);
}

// Without records the text is empty; record 1 is moved to record 2 when there are two or more, so
// the elapsed time is not zero.
std::string VergleichsText(int r) {
  if (N() < 1) return {};
  if (r == 1 && N() >= 2) r = 2;
  const Datensatz& d = Flugwegdaten[r];
  const double e = d.Zeit - Flugwegdaten[1].Zeit;
  // Kilometres per second times 3600 gives km/h, e.g. 50 km in 1800 s is 100 km/h; a zero time
  // gives NaN, printed as a dash.
  const auto geschw = [](double km, double s) { return s != 0 ? km / s * 3600 : NAN; };
  std::string t = std::string("Vergleichsdaten:") + kZeile + kZeile;
  t += "Flugzeit:          " + Feld(Zahl(e, 0) + " s") + Feld(ZeitAlsText(e)) + kZeile + kZeile;
  const double strecke = StreckeEntlangAufgabe(r);
  t += Vergleichsnamen[1] + " (Rot)" + kZeile;
  t += "Strecke/Hoehe:     " + Feld(Zahl(strecke, 1) + " km") + Feld(Zahl(d.Hoehe, 0) + " m") + kZeile;
  const double v = geschw(strecke, e);
  t += "Vges:              " + Feld(std::isfinite(v) ? Zahl(v, 0) + " km/h" : "-") + kZeile + kZeile;
  // Indexed by slot; only slots 2 and 3 are used.
  const char* farben[4] = {"", "", " (Blau)", " (Gelb)"};
  for (int f = 2; f <= 3; ++f) {
    if (Vergleichsnamen[f].empty()) continue;
    t += Vergleichsnamen[f] + farben[f] + kZeile;
    // A negative index means the flight has no records: only its name and a blank line are
    // written.
    int k = VergleichsPunkt(f, e);
    if (k < 0) {
      t += kZeile;
      continue;
    }
    const auto& w = Vergleichsflugwege[f];
    // Index 0 is moved to 1 when there are more records, so the flight's elapsed time is not zero.
    if (k == 0 && w.size() > 1) k = 1;
    const double s = VergleichsStrecke(f, k);
    const double ek = w[k].Zeit - w.front().Zeit;
    t += "Strecke/Hoehe:     " + Feld(Zahl(s, 1) + " km") + Feld(Zahl(w[k].Hoehe, 0) + " m") + kZeile;
    // Differences are comparison minus reference: positive means farther along the task or higher.
    t += "dStrecke/dHoehe:   " + Feld(Zahl(s - strecke, 1) + " km") + Feld(Zahl(w[k].Hoehe - d.Hoehe, 0) + " m") + kZeile;
    const double vk = geschw(s, ek);
    t += "Vges:              " + Feld(std::isfinite(vk) ? Zahl(vk, 0) + " km/h" : "-") + kZeile + kZeile;
  }
  return t;
}

}  // namespace kx::tallyview
