#include "Landschafttools.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "AtomicWrite.h"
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

// Walks a heights.txh line by line: one number at the start of each value line ("." decimal
// point, leading blanks allowed), the rest of the line ignored.
class HeightFileLines {
 public:
  bool open(const std::filesystem::path& path, std::string& error) {
    name_ = path.string();
    if (!kx::files::readFile(path, data_)) {
      error = name_ + ": cannot be read";
      return false;
    }
    return true;
  }

  // Passes over one line (the free-text header line).
  bool skip(std::string& error) {
    if (pos_ >= data_.size()) return endsEarly(error);
    nextLine();
    return true;
  }

  bool readNumber(float& value, std::string& error) {
    if (pos_ >= data_.size()) return endsEarly(error);
    const char* p = data_.data() + pos_;
    const char* end = data_.data() + data_.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    double v = 0.0;
    auto [q, ec] = std::from_chars(p, end, v);
    const bool terminated = q == end || *q == ' ' || *q == '\t' || *q == '\r' || *q == '\n';
    if (ec != std::errc() || !terminated || !std::isfinite(v)) {
      error = name_ + ":" + std::to_string(line_) + ": not a number";
      return false;
    }
    value = static_cast<float>(v);
    pos_ = static_cast<size_t>(q - data_.data());
    nextLine();
    return true;
  }

 private:
  bool endsEarly(std::string& error) {
    error = name_ + ":" + std::to_string(line_) + ": the file ends early";
    return false;
  }
  void nextLine() {
    const size_t nl = data_.find('\n', pos_);
    pos_ = nl == std::string::npos ? data_.size() : nl + 1;
    ++line_;
  }

  std::string name_;
  std::string data_;
  size_t pos_ = 0;
  int line_ = 1;
};

bool readHeader(HeightFileLines& lines, float (&kopf)[4], std::string& error) {
  if (!lines.skip(error)) return false;
  for (float& v : kopf) {
    if (!lines.readNumber(v, error)) return false;
  }
  return true;
}

// Grid domain of the lookup: every cell whose four corners are in the file's rows.
constexpr int kErsteZelle = -kGitterrand;                                      // -30
constexpr int kLetzteSpalte = kHoehengitterSpalten - kGitterrand - 2;          // 953
constexpr int kLetzteZeile = kHoehendateiZeilen - kGitterrand - 2;             // 820

}  // namespace

bool LeseHoehenKopf(const std::filesystem::path& datei, std::string& fehler) {
  HeightFileLines lines;
  if (!lines.open(datei, fehler)) return false;
  float kopf[4] = {};
  if (!readHeader(lines, kopf, fehler)) return false;
  for (int k = 0; k < 4; ++k) HoehenKopf[k] = kopf[k];
  LandschaftUrsprung.Laenge = HoehenKopf[0];
  LandschaftUrsprung.Breite = HoehenKopf[3];
  return true;
}

bool LeseHoehengitter(const std::filesystem::path& datei, std::string& fehler) {
  HeightFileLines lines;
  if (!lines.open(datei, fehler)) return false;
  float kopf[4] = {};
  if (!readHeader(lines, kopf, fehler)) return false;
  for (int k = 0; k < 4; ++k) HoehenKopf[k] = kopf[k];
  for (int j = 0; j < kHoehendateiZeilen; ++j) {
    for (int i = 0; i < kHoehengitterSpalten; ++i) {
      if (!lines.readNumber(Hoehengitter[i][j], fehler)) return false;
    }
  }
  for (int i = 0; i < kHoehengitterSpalten; ++i) Hoehengitter[i][kHoehendateiZeilen] = 0.0f;
  return true;
}

bool LeseHoehenKopf(std::string& fehler) {
  return LeseHoehenKopf(kx::files::resolve(Datenpfade.Hoehen), fehler);
}

bool LeseHoehengitter(std::string& fehler) {
  return LeseHoehengitter(kx::files::resolve(Datenpfade.Hoehen), fehler);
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
  int c = static_cast<int>(std::trunc((px - xmin) / kZellbreite));
  int r = static_cast<int>(std::trunc((py - ymin) / kZellhoehe));
  if (c > kLetzteSpalte) c = kLetzteSpalte;
  if (r > kLetzteZeile) r = kLetzteZeile;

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
  spalte = static_cast<int32_t>(
      std::trunc((static_cast<double>(x) - Landschaftsgrenzen.xmin) / kZellbreite));
  zeile = static_cast<int32_t>(
      std::trunc((static_cast<double>(y) - Landschaftsgrenzen.ymin) / kZellhoehe));
}

float LaengeZuMeter(float laenge) {
  return static_cast<float>((static_cast<long double>(laenge) - LandschaftUrsprung.Laenge) *
                            static_cast<long double>(kMeterProGradLaenge));
}

float BreiteZuMeter(float breite) {
  return static_cast<float>((static_cast<long double>(LandschaftUrsprung.Breite) - breite) *
                            static_cast<long double>(kMeterProGradBreite));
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
  Flugbereich = {xmin + kFlugbereichRand, xmax - kFlugbereichRand, ymin + kFlugbereichRand,
                 ymax - kFlugbereichRand};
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
