#include "Landschafttools.h"

#include <cmath>
#include <cstdint>

#include "Hoehenkopf.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Variablen.h"

UrsprungTyp LandschaftUrsprung;
float HoehenKopf[4];
BereichTyp Landschaftsgrenzen;
BereichTyp Flugbereich;
NahbereichsrandTyp Nahbereichsrand;
float Hoehengitter[kHoehengitterSpalten][kHoehengitterZeilen];

namespace {

using kx::files::LineFile;

// A heights.txh holds one number at the start of each value line ("." decimal point, leading
// blanks allowed); the rest of the line is ignored.
bool readNumber(LineFile& lines, float& value) {
  const std::string text = lines.text();
  return lines.ok() &&
         (kx::files::LineFields(text).readReal(value) ||
          lines.fail(lines.line(), kx::files::Fehlerart::KeineZahl, kx::files::LineFields(text).next(), "not a number"));
}

// Opens the file and reads its free-text line and the four header values into HoehenKopf (which
// keeps its values when the header is damaged).
bool readHeader(LineFile& lines, const std::filesystem::path& datei, kx::files::Lesefehler& fehler) {
  float kopf[4] = {};
  if (!kx::landscape::readHeightsHeader(lines, datei, kopf)) {
    fehler = lines.fault();
    return false;
  }
  for (int k = 0; k < 4; ++k) HoehenKopf[k] = kopf[k];
  return true;
}

// Grid domain of the lookup: every cell whose four corners are in the file's rows.
constexpr int kErsteZelle = -kGitterrand;                                      // -30
constexpr int kLetzteSpalte = kHoehengitterSpalten - kGitterrand - 2;          // 953
constexpr int kLetzteZeile = kHoehendateiZeilen - kGitterrand - 2;             // 820

// The cell index of a grid coordinate (in cells from the bounds), truncated towards zero and
// kept within kErsteZelle..letzte; NaN gives kErsteZelle.
int zelleImGitter(double zellen, int letzte) {
  const double t = std::trunc(zellen);
  if (!(t >= kErsteZelle)) return kErsteZelle;
  if (t > letzte) return letzte;
  return static_cast<int>(t);
}

}  // namespace

bool LeseHoehenKopf(const std::filesystem::path& datei, kx::files::Lesefehler& fehler) {
  LineFile lines;
  if (!readHeader(lines, datei, fehler)) return false;
  LandschaftUrsprung.Laenge = HoehenKopf[0];
  LandschaftUrsprung.Breite = HoehenKopf[3];
  return true;
}

bool LeseHoehengitter(const std::filesystem::path& datei, kx::files::Lesefehler& fehler) {
  LineFile lines;
  if (!readHeader(lines, datei, fehler)) return false;
  for (int j = 0; j < kHoehendateiZeilen; ++j) {
    for (int i = 0; i < kHoehengitterSpalten; ++i) {
      if (!readNumber(lines, Hoehengitter[i][j])) {
        fehler = lines.fault();
        return false;
      }
    }
  }
  for (int i = 0; i < kHoehengitterSpalten; ++i) Hoehengitter[i][kHoehendateiZeilen] = 0.0f;
  return true;
}

bool LeseHoehenKopf(kx::files::Lesefehler& fehler) {
  return LeseHoehenKopf(kx::files::resolve(Datenpfade.Hoehen), fehler);
}

bool LeseHoehengitter(kx::files::Lesefehler& fehler) {
  return LeseHoehengitter(kx::files::resolve(Datenpfade.Hoehen), fehler);
}

bool LeseHoehenKopf(const std::filesystem::path& datei, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseHoehenKopf(datei, f); });
}

bool LeseHoehengitter(const std::filesystem::path& datei, std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseHoehengitter(datei, f); });
}

bool LeseHoehenKopf(std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseHoehenKopf(f); });
}

bool LeseHoehengitter(std::string& fehler) {
  return kx::files::alsText(fehler, [&](kx::files::Lesefehler& f) { return LeseHoehengitter(f); });
}

float GelaendeHoehe(float x, float y) {
  const double xmin = Landschaftsgrenzen.xmin;
  const double ymin = Landschaftsgrenzen.ymin;
  // Beyond the grid the point moves onto its nearest edge (also catches NaN).
  const double xlo = xmin + kErsteZelle * kZellbreite;
  const double xhi = xmin + (kLetzteSpalte + 1) * kZellbreite;
  const double ylo = ymin + kErsteZelle * kZellhoehe;
  const double yhi = ymin + (kLetzteZeile + 1) * kZellhoehe;
  double px = x, py = y;
  if (!(px >= xlo)) px = xlo;
  if (px > xhi) px = xhi;
  if (!(py >= ylo)) py = ylo;
  if (py > yhi) py = yhi;

  // Truncation towards zero: a point less than one cell west (north) of the bounds uses cell 0.
  // The cell is clamped as well: far from the origin (bounds of 1e20 m) the edge moved onto
  // above is rounded, and non-finite bounds give no cell at all.
  const int c = zelleImGitter((px - xmin) / kZellbreite, kLetzteSpalte);
  const int r = zelleImGitter((py - ymin) / kZellhoehe, kLetzteZeile);

  const float x0 = static_cast<float>(xmin + c * kZellbreite);
  const float x1 = static_cast<float>(xmin + (c + 1) * kZellbreite);
  const float y0 = static_cast<float>(ymin + r * kZellhoehe);
  const float y1 = static_cast<float>(ymin + (r + 1) * kZellhoehe);

  const int i = c + kGitterrand;
  const int j = r + kGitterrand;
  float nw = Hoehengitter[i][j];
  const float ne = Hoehengitter[i + 1][j];
  const float sw = Hoehengitter[i][j + 1];
  float se = Hoehengitter[i + 1][j + 1];

  // t >= 0 exactly when u + v >= 1 (south-east triangle NE, SW, SE). The corner outside the
  // triangle is replaced by the parallelogram completion, so the bilinear formula below gives
  // the triangle's plane.
  const double t = (static_cast<double>(x1) - x0) * (py - y1) -
                   (static_cast<double>(y0) - y1) * (px - x0);
  if (t >= 0.0) {
    nw = static_cast<float>(static_cast<double>(ne) + sw - se);
  } else {
    se = static_cast<float>(static_cast<double>(ne) + sw - nw);
  }

  double dy = static_cast<double>(y1) - y0;
  double dx = static_cast<double>(x1) - x0;
  if (dy == 0.0) dy = 0.1;
  if (dx == 0.0) dx = 0.1;
  const double fy = (py - y0) / dy;
  const float w = static_cast<float>(nw + fy * (static_cast<double>(sw) - nw));
  const float e = static_cast<float>(ne + fy * (static_cast<double>(se) - ne));
  return static_cast<float>(w + (px - x0) / dx * (static_cast<double>(e) - w));
}

float GelaendeNeigung() {
  // Kurswinkel 0 points east, -pi/2 north: the heading's step is (cos K, sin K) in (x, y).
  const float dx = std::cos(Kurswinkel) * 5.0f;
  const float dy = std::sin(Kurswinkel) * 5.0f;
  const float vorn = GelaendeHoehe(FlugzeugX + dx, FlugzeugY + dy);
  const float hinten = GelaendeHoehe(FlugzeugX - dx, FlugzeugY - dy);
  if (vorn == hinten) return 0.0f;
  // z points down: ground rising ahead (vorn < hinten) gives a positive pitch.
  return -std::atan((vorn - hinten) / 10.0f);
}

void GelaendeZelle(float x, float y, int32_t& spalte, int32_t& zeile) {
  spalte = kx::files::saturateInt32(
      std::trunc((static_cast<double>(x) - Landschaftsgrenzen.xmin) / kZellbreite));
  zeile = kx::files::saturateInt32(
      std::trunc((static_cast<double>(y) - Landschaftsgrenzen.ymin) / kZellhoehe));
}

float LaengeZuMeter(float laenge) {
  return kx::landscape::laengeZuMeter({LandschaftUrsprung.Laenge, LandschaftUrsprung.Breite}, laenge);
}

float BreiteZuMeter(float breite) {
  return kx::landscape::breiteZuMeter({LandschaftUrsprung.Laenge, LandschaftUrsprung.Breite}, breite);
}

float MeterZuLaenge(float x) {
  return static_cast<float>(static_cast<long double>(x) / kMeterProGradLaenge +
                            LandschaftUrsprung.Laenge);
}

float MeterZuBreite(float y) {
  return static_cast<float>(static_cast<long double>(LandschaftUrsprung.Breite) -
                            static_cast<long double>(y) / kMeterProGradBreite);
}

void GradZuGMS(float grad, int32_t& g, int32_t& m, int32_t& s) {
  const double wert = grad;
  // Beyond the int32 range (and for NaN or infinity) there are no minutes or seconds to give:
  // the degrees saturate (NaN gives 0).
  if (!(std::fabs(wert) < 2147483648.0)) {
    g = kx::files::saturateInt32(wert);
    m = s = 0;
    return;
  }
  const double bruch = wert - std::trunc(wert);
  const double minuten = bruch * 60.0;
  g = static_cast<int32_t>(std::trunc(wert));
  m = static_cast<int32_t>(std::trunc(minuten));
  s = static_cast<int32_t>(kx::files::pascalRound((minuten - std::trunc(minuten)) * 60.0));
  // Rounded seconds of 60 carry into the minutes, and 60 minutes into the degrees
  // (8.9999 deg is 9 deg 0' 0", not 8 deg 59' 60").
  const int32_t vorzeichen = wert < 0.0 ? -1 : 1;
  if (s == 60 * vorzeichen) {
    s = 0;
    m += vorzeichen;
  }
  if (m == 60 * vorzeichen) {
    m = 0;
    g += vorzeichen;
  }
}

void SetzeLandschaftsgrenzen(float xmin, float xmax, float ymin, float ymax) {
  Landschaftsgrenzen = {xmin, xmax, ymin, ymax};
  Nahbereichsrand = {kNahbereichsrand, kNahbereichsrand};
  const kx::landscape::Bereich f = kx::landscape::flugbereichIn({xmin, xmax, ymin, ymax});
  Flugbereich = {f.xmin, f.xmax, f.ymin, f.ymax};
}

void SetzeLandschafttoolsZurueck() {
  LandschaftUrsprung = {};
  for (float& v : HoehenKopf) v = 0.0f;
  Landschaftsgrenzen = {};
  Flugbereich = {};
  Nahbereichsrand = {};
  for (auto& spalte : Hoehengitter) {
    for (float& v : spalte) v = 0.0f;
  }
}
