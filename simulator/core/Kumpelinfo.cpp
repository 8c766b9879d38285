#include "Kumpelinfo.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "AtomicWrite.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Variablen.h"

KumpelDefinition KumpelDefinitionen[kKumpelDefinitionenMax];
int32_t AnzahlKumpelDefinitionen = 0;
FlugplatzTyp Flugplaetze[kFlugplaetzeMax];
int32_t AnzahlFlugplaetze = 0;
FlugplatzObjektTyp FlugplatzObjekte[kFlugplaetzeMax][kFlugplatzObjekteMax];
std::string ObjektModellNamen[kObjektModelleMax];
int32_t AnzahlObjektModelle = 0;
std::string FlugzeugModellNamen[kFlugzeugModelleMax];
int32_t AnzahlFlugzeugModelle = 0;

namespace {

constexpr float kGradProRad = 57.3f;
// 90 / 57.3: a quarter turn as the rest of the simulator writes it.
constexpr float kViertelkreis = 1.5706806f;
// Width of the name field after the definition number; the type name is its characters 3..22.
constexpr size_t kNamensfeld = 23;
constexpr size_t kTypnameLaenge = 10;
constexpr size_t kNamenLaenge = 20;
constexpr size_t kKennungLaenge = 12;
constexpr int kBlockZeilen = 12;

// Blank-separated values of one line of text.
class Fields {
 public:
  explicit Fields(std::string_view text) : text_(text) {}

  bool readInt(int32_t& value) {
    std::string_view tok = token();
    if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
    auto [p, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), value);
    return !tok.empty() && ec == std::errc() && p == tok.data() + tok.size();
  }
  bool readReal(float& value) {
    std::string_view tok = token();
    if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
    double v = 0.0;
    auto [p, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v);
    if (tok.empty() || ec != std::errc() || p != tok.data() + tok.size() || !std::isfinite(v))
      return false;
    value = static_cast<float>(v);
    return true;
  }
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  std::string_view token() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t') ++pos_;
    return text_.substr(start, pos_ - start);
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// A text file read line by line (CR LF or LF); every fault names the file and the line.
class Lines {
 public:
  bool open(const std::filesystem::path& path, std::string& error) {
    name_ = path.string();
    if (!kx::files::readFile(path, data_)) {
      error = name_ + ": cannot be read";
      return false;
    }
    return true;
  }

  const std::string& name() const { return name_; }
  // Number of the line the next read takes.
  int lineNumber() const { return line_ + 1; }

  bool next(std::string_view& text, std::string& error) {
    if (pos_ >= data_.size()) {
      error = where(line_ + 1) + "the file ends early";
      return false;
    }
    size_t end = data_.find('\n', pos_);
    if (end == std::string::npos) end = data_.size();
    size_t stop = end;
    if (stop > pos_ && data_[stop - 1] == '\r') --stop;
    text = std::string_view(data_).substr(pos_, stop - pos_);
    pos_ = end < data_.size() ? end + 1 : end;
    ++line_;
    return true;
  }
  bool skip(int count, std::string& error) {
    std::string_view ignored;
    for (int k = 0; k < count; ++k) {
      if (!next(ignored, error)) return false;
    }
    return true;
  }
  bool intLine(int32_t& value, std::string& error) {
    std::string_view text;
    if (!next(text, error)) return false;
    if (Fields(text).readInt(value)) return true;
    error = where(line_) + "not a whole number";
    return false;
  }
  bool realLine(float& value, std::string& error) {
    std::string_view text;
    if (!next(text, error)) return false;
    if (Fields(text).readReal(value)) return true;
    error = where(line_) + "not a number";
    return false;
  }
  // A coordinate pair: longitude then latitude (deg).
  bool pairLine(float& laenge, float& breite, std::string& error) {
    std::string_view text;
    if (!next(text, error)) return false;
    Fields f(text);
    if (f.readReal(laenge) && f.readReal(breite)) return true;
    error = where(line_) + "not a pair of numbers";
    return false;
  }
  std::string where(int line) const { return name_ + ":" + std::to_string(line) + ": "; }
  void warn(const std::string& what) const {
    std::cerr << where(line_) << "warning: " << what << "\n";
  }

 private:
  std::string name_;
  std::string data_;
  size_t pos_ = 0;
  int line_ = 0;
};

// Unit step of compass angle a in the (x east, y south) plane.
float uX(float a) { return std::sin(a); }
float uY(float a) { return -std::cos(a); }

void setzeBodenhoehe(Punkt3D& p) { p.z = GelaendeHoehe(p.x, p.y); }

bool registriereModell(KumpelDefinition& d) {
  if (d.IstFlugzeug != 0) {
    if (AnzahlFlugzeugModelle >= kFlugzeugModelleMax) return false;
    FlugzeugModellNamen[AnzahlFlugzeugModelle] = d.Modelldatei.substr(0, kFlugzeugModellNameMax);
    d.Modell = AnzahlFlugzeugModelle++;
    return true;
  }
  const std::string name = d.Modelldatei.substr(0, kObjektModellNameMax);
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) {
    if (ObjektModellNamen[k] == name) {
      d.Modell = k;
      return true;
    }
  }
  if (AnzahlObjektModelle >= kObjektModelleMax) return false;
  ObjektModellNamen[AnzahlObjektModelle] = name;
  d.Modell = AnzahlObjektModelle++;
  return true;
}

bool leseDefinition(Lines& lines, KumpelDefinition& d, std::string& error) {
  std::string_view text;
  if (!lines.next(text, error)) return false;
  const int line = lines.lineNumber() - 1;
  // The definition number (not kept), then the name field directly after its digits.
  size_t p = 0;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
  const size_t digits = p;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
  if (p == digits) {
    error = lines.where(line) + "no definition number";
    return false;
  }
  if (text.size() - p < kNamensfeld) {
    error = lines.where(line) + "the name field is cut short";
    return false;
  }
  const std::string_view feld = text.substr(p, kNamensfeld);
  d.Typname = kx::files::padRight(kx::files::trim(feld.substr(2, kNamenLaenge)), kTypnameLaenge);
  Fields f(text.substr(p + kNamensfeld));
  float* const reals[] = {&d.Zeichenweite,      &d.Ueberlagerungsweite, &d.Platzierungswert,
                          &d.Polarpunkte[0][0], &d.Polarpunkte[0][1],   &d.Polarpunkte[1][0],
                          &d.Polarpunkte[1][1], &d.Polarpunkte[2][0],   &d.Polarpunkte[2][1],
                          &d.Zugwert,           &d.Grundmasse,          &d.Punktefaktor,
                          &d.Maximalmasse,      &d.Standnickwinkel};
  bool ok = f.readInt(d.Auswahl) && f.readInt(d.IstFlugzeug);
  for (float* r : reals) ok = ok && f.readReal(*r);
  if (!ok) {
    error = lines.where(line) + "expected two whole numbers and fourteen numbers after the name";
    return false;
  }
  d.Unbenutzt = 0.0f;
  d.Modelldatei = kx::files::trim(f.rest());
  if (d.Modelldatei.empty()) {
    error = lines.where(line) + "no model file name";
    return false;
  }
  return true;
}

bool pruefeIndex(const Lines& lines, int line, int32_t index, const char* was,
                 std::string& error) {
  if (index >= 0 && index < AnzahlKumpelDefinitionen) return true;
  error = lines.where(line) + was + " " + std::to_string(index) +
          " names no entry of the competitor definitions (" +
          std::to_string(AnzahlKumpelDefinitionen) + " read)";
  return false;
}

struct Runway {
  float heading = 0.0f;  // deg
  int32_t punkteBerechnet = 0;
  float paare[4][2] = {};  // reference point, runway points 1..3: longitude, latitude
  int32_t platzrundenseite = 0;
  float laenge = 0.0f, breite = 0.0f;
  int32_t seilende = 0;
  int seilendeZeile = 0;
  float startabstand = 0.0f;
  int32_t blockwert12 = 0;
};

// Lines 2..12 of a runway block (the heading is already read).
bool leseBlockRest(Lines& lines, Runway& b, std::string& error) {
  if (!lines.intLine(b.punkteBerechnet, error)) return false;
  for (auto& paar : b.paare) {
    if (!lines.pairLine(paar[0], paar[1], error)) return false;
  }
  if (!lines.intLine(b.platzrundenseite, error) || !lines.realLine(b.laenge, error) ||
      !lines.realLine(b.breite, error))
    return false;
  b.seilendeZeile = lines.lineNumber();
  return lines.intLine(b.seilende, error) && lines.realLine(b.startabstand, error) &&
         lines.intLine(b.blockwert12, error);
}

void setzeBahn(FlugplatzTyp& a, const Runway& b) {
  const float h = b.heading / kGradProRad;
  a.Bahnrichtung = h;
  a.PunkteBerechnet = b.punkteBerechnet;
  a.Platzrundenseite = b.platzrundenseite;
  a.Bahnlaenge = b.laenge;
  a.Bahnbreite = b.breite;
  a.SeilendeDefinition = b.seilende;
  a.Startabstand = b.startabstand;
  a.Blockwert12 = b.blockwert12;
  const float s = b.platzrundenseite < 0 ? -kViertelkreis : kViertelkreis;

  a.Bezugspunkt = {LaengeZuMeter(b.paare[0][0]), BreiteZuMeter(b.paare[0][1]), 0.0f};
  setzeBodenhoehe(a.Bezugspunkt);
  const Punkt3D& B = a.Bezugspunkt;
  if (b.punkteBerechnet != 0) {
    const float w = a.Bahnbreite;
    a.Bahnpunkt1 = {B.x + 5.0f * uX(h) - 0.5f * w * uX(h + s),
                    B.y + 5.0f * uY(h) - 0.5f * w * uY(h + s), 0.0f};
    a.Bahnpunkt2 = {B.x + 20.0f * uX(h), B.y + 20.0f * uY(h), 0.0f};
    a.Bahnpunkt3 = {B.x + 70.0f * uX(h) + 0.3f * w * uX(h + s),
                    B.y + 70.0f * uY(h) + 0.3f * w * uY(h + s), 0.0f};
  } else {
    Punkt3D* const punkte[] = {&a.Bahnpunkt1, &a.Bahnpunkt2, &a.Bahnpunkt3};
    for (int k = 0; k < 3; ++k) {
      *punkte[k] = {LaengeZuMeter(b.paare[k + 1][0]), BreiteZuMeter(b.paare[k + 1][1]), 0.0f};
    }
  }
  setzeBodenhoehe(a.Bahnpunkt1);
  setzeBodenhoehe(a.Bahnpunkt2);
  setzeBodenhoehe(a.Bahnpunkt3);
  a.Startpunkt = {a.Bahnpunkt1.x + a.Startabstand * uX(h),
                  a.Bahnpunkt1.y + a.Startabstand * uY(h), 0.0f};
  setzeBodenhoehe(a.Startpunkt);
}

// Reads the glider count line and the glider type line of an airfield.
bool leseSegler(Lines& lines, FlugplatzTyp& a, std::string& error) {
  int32_t n = 0;
  if (!lines.intLine(n, error)) return false;
  if (n < 0) {
    error = lines.where(lines.lineNumber() - 1) + "negative number of gliders";
    return false;
  }
  a.Seglerzahl = 0;
  if (n == 0) return true;
  std::string_view text;
  if (!lines.next(text, error)) return false;
  const int line = lines.lineNumber() - 1;
  Fields f(text);
  std::vector<int32_t> typen(static_cast<size_t>(n));
  for (int32_t& t : typen) {
    if (!f.readInt(t)) {
      error = lines.where(line) + "expected " + std::to_string(n) + " glider types";
      return false;
    }
  }
  if (n > kSeglerMax) {
    lines.warn(std::to_string(n) + " gliders at one airfield; the first " +
               std::to_string(kSeglerMax) + " are kept");
    n = kSeglerMax;
  }
  for (int32_t k = 0; k < n; ++k) {
    if (!pruefeIndex(lines, line, typen[static_cast<size_t>(k)], "glider type", error))
      return false;
    a.Seglertypen[k + 1] = typen[static_cast<size_t>(k)];
  }
  a.Seglerzahl = n;
  return true;
}

}  // namespace

bool LeseKumpelInfo(const std::filesystem::path& datei, std::string& fehler) {
  AnzahlKumpelDefinitionen = 0;
  AnzahlObjektModelle = 0;
  AnzahlFlugzeugModelle = kEigeneFlugzeugModelle;
  Lines lines;
  if (!lines.open(datei, fehler)) return false;
  int32_t anzahl = 0;
  if (!lines.skip(1, fehler) || !lines.intLine(anzahl, fehler)) return false;
  if (anzahl > kKumpelDefinitionenMax) {
    lines.warn(std::to_string(anzahl) + " definitions; the first " +
               std::to_string(kKumpelDefinitionenMax) + " are read");
    anzahl = kKumpelDefinitionenMax;
  }
  if (!lines.skip(1, fehler)) return false;
  for (int32_t k = 0; k < anzahl; ++k) {
    KumpelDefinition d;
    if (!leseDefinition(lines, d, fehler)) return false;
    if (!registriereModell(d)) {
      lines.warn("no free model slot for \"" + d.Modelldatei + "\" (at most " +
                 std::to_string(kFlugzeugModelleMax - kEigeneFlugzeugModelle) +
                 " aircraft models); the definitions end before it");
      break;
    }
    KumpelDefinitionen[k] = d;
    AnzahlKumpelDefinitionen = k + 1;
  }
  return true;
}

bool LeseAirportInfo(const std::filesystem::path& datei, float windrichtung, std::string& fehler) {
  AnzahlFlugplaetze = 0;
  Lines lines;
  if (!lines.open(datei, fehler)) return false;
  int32_t anzahl = 0;
  if (!lines.intLine(anzahl, fehler)) return false;
  if (anzahl > kFlugplaetzeMax) {
    lines.warn(std::to_string(anzahl) + " airfields; the first " +
               std::to_string(kFlugplaetzeMax) + " are read");
    anzahl = kFlugplaetzeMax;
  }
  // In single precision, so a wind of whole degrees comes back as whole degrees.
  const float windGrad = windrichtung * kGradProRad;
  for (int32_t k = 0; k < anzahl; ++k) {
    FlugplatzTyp a;
    int32_t nummer = 0, typ = 0;
    std::string_view name, kennung;
    if (!lines.intLine(nummer, fehler) || !lines.next(name, fehler) ||
        !lines.next(kennung, fehler) || !lines.intLine(a.Startart, fehler))
      return false;
    a.Flugplatzname = kx::files::trim(name.substr(0, kNamenLaenge));
    a.Flugplatzkennung = kx::files::trim(kennung.substr(0, kKennungLaenge));
    const int typZeile = lines.lineNumber();
    if (!lines.intLine(typ, fehler)) return false;
    if (a.Startart == 1) {
      a.Windentyp = typ;
      if (!pruefeIndex(lines, typZeile, typ, "winch type", fehler)) return false;
    } else {
      a.Schlepptyp = typ;
      if (a.Startart == 2 && !pruefeIndex(lines, typZeile, typ, "tow-plane type", fehler))
        return false;
    }
    if (!leseSegler(lines, a, fehler)) return false;

    // Block 1 is kept when it points into the wind (the wind blows towards Windrichtung).
    Runway b;
    if (!lines.realLine(b.heading, fehler)) return false;
    const float d = std::fabs(windGrad - b.heading);
    if (d >= 90.0f && d <= 270.0f) {
      if (!leseBlockRest(lines, b, fehler) || !lines.skip(kBlockZeilen, fehler)) return false;
    } else {
      if (!lines.skip(kBlockZeilen - 1, fehler) || !lines.realLine(b.heading, fehler) ||
          !leseBlockRest(lines, b, fehler))
        return false;
    }
    if (a.Startart == 1 &&
        !pruefeIndex(lines, b.seilendeZeile, b.seilende, "cable-end type", fehler))
      return false;
    setzeBahn(a, b);
    // Aerotow airfields copy definition 0's value (unused there); 0 with no definitions.
    a.Windenzug = a.Windentyp >= 0 && a.Windentyp < AnzahlKumpelDefinitionen
                      ? KumpelDefinitionen[a.Windentyp].Zugwert
                      : 0.0f;
    Flugplaetze[k] = a;
    AnzahlFlugplaetze = k + 1;
  }
  return BerechneFlugplatzZentren(datei, fehler);
}

bool BerechneFlugplatzZentren(const std::filesystem::path& datei, std::string& fehler) {
  Lines lines;
  if (!lines.open(datei, fehler)) return false;
  int32_t anzahl = 0;
  if (!lines.intLine(anzahl, fehler)) return false;
  if (anzahl > AnzahlFlugplaetze) anzahl = AnzahlFlugplaetze;
  for (int32_t k = 0; k < anzahl; ++k) {
    int32_t n = 0;
    if (!lines.skip(5, fehler) || !lines.intLine(n, fehler)) return false;
    if (n > 0 && !lines.skip(1, fehler)) return false;
    float paar[2][2] = {};
    for (auto& p : paar) {
      if (!lines.skip(2, fehler) || !lines.pairLine(p[0], p[1], fehler) ||
          !lines.skip(kBlockZeilen - 3, fehler))
        return false;
    }
    Punkt3D& z = Flugplaetze[k].Flugplatzzentrum;
    z.x = (LaengeZuMeter(paar[0][0]) + LaengeZuMeter(paar[1][0])) / 2.0f;
    z.y = (BreiteZuMeter(paar[0][1]) + BreiteZuMeter(paar[1][1])) / 2.0f;
    setzeBodenhoehe(z);
  }
  return true;
}

bool LeseKumpelInfo(std::string& fehler) {
  return LeseKumpelInfo(kx::files::resolve(Datenpfade.Kumpelinfo), fehler);
}

bool LeseAirportInfo(std::string& fehler) {
  return LeseAirportInfo(kx::files::resolve(Datenpfade.Airportinfo), Windrichtung, fehler);
}

void SetzeKumpelinfoZurueck() {
  for (auto& d : KumpelDefinitionen) d = KumpelDefinition{};
  AnzahlKumpelDefinitionen = 0;
  for (auto& a : Flugplaetze) a = FlugplatzTyp{};
  AnzahlFlugplaetze = 0;
  for (auto& platz : FlugplatzObjekte) {
    for (auto& o : platz) o = FlugplatzObjektTyp{};
  }
  for (auto& n : ObjektModellNamen) n.clear();
  AnzahlObjektModelle = 0;
  for (auto& n : FlugzeugModellNamen) n.clear();
  AnzahlFlugzeugModelle = 0;
}
