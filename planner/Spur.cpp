/*
 * Reads and writes GPS track files whose lines hold fixed columns, converts their date text to and
 * from a day count since 30 December 1899, and draws a track over the map image. LeseTRK cuts each
 * line into columns with spalten, parses degrees and minutes with grad and minuten and the time
 * with LeseDatumZeit, then signs the degrees by the hemisphere letters. SchreibeTRK formats each
 * point with TRKZeile, which uses DatumZeitText, and writes the whole text in one call. Both date
 * functions rest on the day numbers of tageSeit and datumVon.
 */
#include "Spur.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdio>

#include "AtomicWrite.h"
#include "GeoConvert.h"
#include "Kalibrierung.h"
#include "LineFile.h"
#include "Listen.h"
#include "TextReader.h"

namespace cairnset {

std::vector<TRKType> Spur;

namespace {

// Days from 1 March of year 0 (proleptic Gregorian) for a civil date.
int64_t tageSeit(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

void datumVon(int64_t z, int& y, int& m, int& d) {
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The epoch as a day number of tageSeit, so subtracting it gives the days since 30 December 1899
// kept in TRKType::Zeit.
const int64_t kNullpunkt = tageSeit(1899, 12, 30);

// Digits only, with no sign or spaces; false when the text is too short for the field.
bool zahl(const std::string& text, size_t von, size_t laenge, int& wert) {
  if (text.size() < von + laenge) return false;
  wert = 0;
  for (size_t i = von; i < von + laenge; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    wert = wert * 10 + (text[i] - '0');
  }
  return true;
}

// Columns are 1-based and inclusive. A line that ends inside the field gives the part it has, and
// one that ends before the field gives an empty field.
std::string spalten(const std::string& zeile, size_t von, size_t bis) {
  if (zeile.size() < von) return {};
  return zeile.substr(von - 1, bis - von + 1);
}

bool grad(const std::string& zeile, size_t von, size_t bis, int32_t& wert) {
  std::string f = spalten(zeile, von, bis);
  while (!f.empty() && f.front() == ' ') f.erase(f.begin());
  return kx::files::parseInt(f, wert);
}

bool minuten(const std::string& zeile, size_t von, size_t bis, double& wert) {
  std::string f = spalten(zeile, von, bis);
  while (!f.empty() && f.front() == ' ') f.erase(f.begin());
  while (!f.empty() && f.back() == ' ') f.pop_back();
  return kx::files::parseReal(f, wert) && wert >= 0 && wert < 60;
}

}  // namespace

bool LeseDatumZeit(const std::string& text, double& tage) {
  int d = 0, mo = 0, y = 0, h = 0, mi = 0, s = 0;
  if (text.size() != 17 || text[2] != '.' || text[5] != '.' || text[8] != ' ' || text[11] != ':' ||
      text[14] != ':' || !zahl(text, 0, 2, d) || !zahl(text, 3, 2, mo) || !zahl(text, 6, 2, y) ||
      !zahl(text, 9, 2, h) || !zahl(text, 12, 2, mi) || !zahl(text, 15, 2, s)) {
    return false;
  }
  // Two-digit years: 00..49 are 2000..2049 and 50..99 are 1950..1999.
  const int jahr = y < 50 ? 2000 + y : 1900 + y;
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return false;
  int yy = 0, mm = 0, dd = 0;
  // A round trip through the day number: 31.02.24 counts on to 2 March, so the month and day no
  // longer match.
  datumVon(tageSeit(jahr, mo, d), yy, mm, dd);
  if (mm != mo || dd != d) return false;  // 31.02. and the like
  tage = static_cast<double>(tageSeit(jahr, mo, d) - kNullpunkt) + (h * 3600 + mi * 60 + s) / 86400.0;
  return true;
}

std::string DatumZeitText(double tage) {
  const double ganz = std::floor(tage);
  // Rounding can reach a full day, e.g. a fraction of 0.999999 gives 86400 seconds; the carry
  // below turns that into 00:00:00 of the next day.
  long long sekunden = std::llround((tage - ganz) * 86400.0);
  int64_t tag = static_cast<int64_t>(ganz) + kNullpunkt;
  if (sekunden >= 86400) {
    sekunden -= 86400;
    ++tag;
  }
  int y = 0, m = 0, d = 0;
  datumVon(tag, y, m, d);
  char text[64];
  // The year modulo 100 is kept non-negative for years before 0.
  std::snprintf(text, sizeof text, "%02d.%02d.%02d %02lld:%02lld:%02lld", d, m, ((y % 100) + 100) % 100,
                sekunden / 3600, sekunden / 60 % 60, sekunden % 60);
  return text;
}

std::string TRKZeile(const TRKType& p) {
  // The hemisphere letter carries the sign, so the fields take the absolute degrees.
  const ListenFelder b = ListenFelderVon(std::fabs(p.Breite)), l = ListenFelderVon(std::fabs(p.Laenge));
  char text[96];
  std::snprintf(text, sizeof text, "%.1s%2d\xB0%2d.%02d %.1s%3d\xB0%2d.%02d %s", p.BreiteBuchstabe.c_str(),
                b.Grad, b.Minuten, b.Hundertstel, p.LaengeBuchstabe.c_str(), l.Grad, l.Minuten, l.Hundertstel,
                DatumZeitText(p.Zeit).c_str());
  return text;
}

Spurlesung LeseTRK(const std::filesystem::path& datei) {
  Spurlesung r;
  kx::files::TextReader reader;
  const std::string name = datei.filename().string();
  if (!reader.open(datei)) {
    r.Fehler = name + ": Datei nicht lesbar";
    return r;
  }
  while (!reader.eof()) {
    const int nummer = reader.line();
    const std::string zeile = reader.readLine();
    // Blank lines are skipped and do not count toward the limit.
    if (zeile.find_first_not_of(" \t") == std::string::npos) continue;
    // The limit is checked before the next non-blank line is parsed, so Gekuerzt is set only when
    // another line follows the kSpurMax-th point.
    if (r.Punkte.size() >= kSpurMax) {
      r.Gekuerzt = true;
      break;
    }
    TRKType p;
    int32_t bg = 0, lg = 0;
    double bm = 0, lm = 0;
    if (!grad(zeile, 2, 3, bg) || !minuten(zeile, 5, 9, bm) || !grad(zeile, 12, 14, lg) ||
        !minuten(zeile, 16, 20, lm) || !LeseDatumZeit(spalten(zeile, 22, 38), p.Zeit)) {
      r.Fehler = name + ", Zeile " + std::to_string(nummer) + ": keine Trackzeile";
      // Points read before the bad line stay in the result.
      break;
    }
    p.BreiteBuchstabe = zeile.substr(0, 1);
    p.LaengeBuchstabe = zeile.substr(10, 1);
    // The letters give the hemisphere: a southern or western track lies off a northern map.
    const GeoPunkt g = DegMinToDeg({lg, lm, bg, bm});
    p.Breite = g.Breite * (p.BreiteBuchstabe == "S" ? -1 : 1);
    p.Laenge = g.Laenge * (p.LaengeBuchstabe == "W" ? -1 : 1);
    r.Punkte.push_back(p);
  }
  return r;
}

bool SchreibeTRK(const std::filesystem::path& datei, std::vector<TRKType>& punkte, double jetzt,
                 std::string& fehler) {
  std::string text;
  for (TRKType& p : punkte) {
    if (p.Zeit <= 0) p.Zeit = jetzt;
    // Lines end with CR LF; an empty vector writes an empty file.
    text += TRKZeile(p) + "\r\n";
  }
  return kx::files::writeFileAtomic(datei, text, &fehler);
}

void ZeichneSpur(QImage& bild, const std::vector<TRKType>& punkte, const QColor& farbe) {
  if (punkte.empty()) return;
  QPolygon linie;
  for (const TRKType& p : punkte) linie << QPoint(LaengeNachPixelX(p.Laenge), BreiteNachPixelY(p.Breite));
  QPainter maler(&bild);
  maler.setPen(QPen(farbe, 2));
  maler.drawPolyline(linie);
}

}  // namespace cairnset
