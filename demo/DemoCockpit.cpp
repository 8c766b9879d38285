#include "DemoCockpit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "Draw.h"
#include "Fonts.h"
#include "NumberFormat.h"
#include "Pictures.h"

namespace kx::demo {
namespace fs = std::filesystem;
using namespace kx::kit;

namespace {

constexpr double kPi = 3.14159265358979;

// The panel is 500 mm wide; positions are pixels of the 512-pixel picture from the top centre.
constexpr int kPanelbreiteMm = 500;

// A needle instrument of the cockpit file and its dial on the panel picture.
struct Instrument {
  int einheit, quer, tief;  // unit code; centre sideways and down (panel pixels)
  int laenge, fuss, breite, form;
  int rot, gruen, blau;
  double nullwinkel, skala, minimum, maximum, kruemmung;
};

// Variometer scale: 13 m/s a turn, 0 at nine o'clock, +-5 m/s about 138 degrees to either side.
constexpr double kVarioSkala = 13.0, kVarioNull = -kPi / 2;
// Airspeed 40 .. 280 km/h over 300 degrees from seven to five o'clock.
constexpr double kFahrtSkala = 5.235988 / 240.0, kFahrtNull = -2.617994 - 40 * kFahrtSkala;

// Records in the file's order: airspeed, altimeter long and short needle, variometer, clock,
// compass, averager, second (plain climb) and third (electric total-energy) variometer.
constexpr Instrument kInstrumente[9] = {
    {1, -125, 118, 36, -8, 3, 3, 245, 245, 245, kFahrtNull, kFahrtSkala, 40, 280, 0},
    {1, 125, 118, 36, -8, 3, 3, 245, 245, 245, 0, 1, 0, 0, 0},
    {1, 125, 118, 22, -5, 4, 2, 245, 245, 245, 0, 1, 0, 0, 0},
    {1, 0, 118, 42, -10, 3, 3, 245, 245, 245, kVarioNull, kVarioSkala, -5, 5, 0},
    {1, 188, 235, 24, -5, 2, 3, 245, 245, 245, 0, 1, 0, 0, 0},
    {1, 0, 238, 27, -27, 3, 6, 250, 70, 50, 0, 1, 0, 0, 0},
    {1, -95, 238, 24, -5, 2, 3, 245, 220, 60, kVarioNull, kVarioSkala, -5, 5, 0},
    {1, -188, 235, 24, -5, 2, 3, 245, 245, 245, kVarioNull, kVarioSkala, -5, 5, 0},
    {1, 95, 238, 24, -5, 2, 3, 245, 245, 245, kVarioNull, kVarioSkala, -5, 5, 0},
};
constexpr int kGross = 46, kKlein = 31;  // dial radii (80 mm and 57 mm instruments)

// The message window: 340 pixels wide, so that 20 pixels from the view's right edge (the kit
// builds) is where Kestrix_GL puts it, 360 pixels from the screen's edge. The navigation page: wide
// enough for its longest line in each language (the final glide's "height to spare at any speed").
constexpr int kMeldungBreite = 340, kSeiteBreite = 240;

// Compass strip: its window on the glare shield and its place in the sheet.
constexpr int kStreifenX = 128, kStreifenY = 230, kStreifenBreite = 60, kStreifenHoehe = 16;
constexpr int kStreifenQuer = 0, kStreifenTief = 46;
// Trim indicator and undercarriage lever.
constexpr int kTrimmQuer = -215, kTrimmTief = 110;
constexpr int kFahrwerkQuer = 212, kFahrwerkOben = 112, kFahrwerkUnten = 142;
// Water ballast bar (millimetres, not scaled) and the readouts.
constexpr int kBallastLinks = 228, kBallastOben = 168, kBallastRechts = 236, kBallastUnten = 228;

// The engine's controls between the two rows, in millimetres from the panel origin (not scaled):
// the rpm scale (the marker travels 70 mm per 100 % of engine speed), the three lamps, the engine
// switch, and the rpm and fuel readouts in light windows (centre of the text, baseline).
constexpr int kDrehzahlNull = -165, kDrehzahlWeg = 70, kDrehzahlTief = 174;
constexpr int kLampenTief = 176, kZuendlampe = 75, kAnlasserlampe = 90, kMotorlampe = 105;
constexpr int kSchalterQuer = 135, kSchalterTief = 176;
constexpr int kDrehzahlTextQuer = -60, kKraftstoffTextQuer = 40, kTextTief = 174;
constexpr int kTextBreite = 18, kTextHoehe = 5;
// Their cut-outs in the instrument sheet: the rpm marker (6 x 12) and the engine switch off and
// on (12 x 16 each), each with its reference point at its centre.
constexpr int kMarkeX = 10, kMarkeY = 290, kSchalterAusX = 30, kSchalterAnX = 50, kSchalterY = 290;

class Text {
 public:
  Text& line(std::string_view s) {
    out_.append(s);
    out_.append("\r\n");
    return *this;
  }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

std::string zahl(double v, int dezimalen) { return kx::files::formatReal(v, 0, dezimalen); }
std::string paar(double a, double b, int dezimalen = 0) { return zahl(a, dezimalen) + " " + zahl(b, dezimalen); }

// ---- Pictures -----------------------------------------------------------------------------------

// Never pure black on a surface: pure black is the transparent colour of the cockpit pictures.
constexpr Pixel kZifferblatt = rgb(18, 18, 20);
constexpr Pixel kWeiss = rgb(236, 236, 232);

std::unique_ptr<Font> schrift(int groesse, bool fett = false) {
  return Font::openFile(findFontFile(fett ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), groesse);
}

void text(Buffer& b, const Font* f, int x, int y, Pixel c, std::string_view t) {
  if (f) drawText(b, *f, x, y, c, t, AlignX::Centre, AlignY::Centre);
}

Point polar(double cx, double cy, double r, double winkel) {
  return {int(std::lround(cx + r * std::sin(winkel))), int(std::lround(cy - r * std::cos(winkel)))};
}

void strich(Buffer& b, double cx, double cy, double r1, double r2, double winkel, Pixel c, int dicke = 1) {
  for (int d = 0; d < dicke; ++d) {
    const double w = winkel + (d - (dicke - 1) / 2.0) * 0.6 / r2;
    const Point a = polar(cx, cy, r1, w), e = polar(cx, cy, r2, w);
    drawLine(b, a.x, a.y, e.x, e.y, c);
  }
}

// A coloured arc band between two angles on a dial.
void bogen(Buffer& b, double cx, double cy, double r1, double r2, double von, double bis, Pixel c) {
  const int n = std::max(2, int(std::fabs(bis - von) * r2 * 1.5));
  for (int i = 0; i <= n; ++i) strich(b, cx, cy, r1, r2, von + (bis - von) * i / n, c);
}

// The round case: bezel, face and the screws at the corners.
void gehaeuse(Buffer& b, int cx, int cy, int r) {
  fillCircle(b, cx, cy, r + 5, rgb(38, 40, 44));
  fillCircle(b, cx, cy, r + 3, rgb(96, 98, 104));
  fillCircle(b, cx, cy, r + 1, rgb(60, 62, 66));
  fillCircle(b, cx, cy, r, kZifferblatt);
  const int s = r + 8;
  for (const Point d : {Point{-1, -1}, Point{1, -1}, Point{-1, 1}, Point{1, 1}}) {
    const int x = cx + d.x * s * 7 / 10, y = cy + d.y * s * 7 / 10;
    fillCircle(b, x + d.x * 3, y + d.y * 3, 2, rgb(120, 122, 126));
  }
}

double varioWinkel(double v) { return kVarioNull + v * 2 * kPi / kVarioSkala; }

void variometer(Buffer& b, const Instrument& i, int r, const Font* ziffern, const Font* klein, std::string_view name) {
  gehaeuse(b, i.quer + 256, i.tief, r);
  const double cx = i.quer + 256, cy = i.tief;
  bogen(b, cx, cy, r - 5, r - 1, varioWinkel(0.2), varioWinkel(5), rgb(40, 150, 60));
  bogen(b, cx, cy, r - 5, r - 1, varioWinkel(-5), varioWinkel(-0.2), rgb(190, 50, 40));
  for (int k = -10; k <= 10; ++k) {
    const double w = varioWinkel(k * 0.5);
    strich(b, cx, cy, k % 2 == 0 ? r - 10 : r - 6, r - 1, w, kWeiss, k % 2 == 0 ? 2 : 1);
  }
  for (int k = -5; k <= 5; ++k) {
    if (k == -5) continue;
    const Point p = polar(cx, cy, r - (r > 40 ? 19 : 16), varioWinkel(k));
    text(b, ziffern, p.x, p.y, kWeiss, std::to_string(std::abs(k)));
  }
  text(b, klein, int(cx + r * 0.35), int(cy - r * 0.05), rgb(170, 170, 170), name);
  text(b, klein, int(cx + r * 0.35), int(cy + r * 0.25), rgb(170, 170, 170), "m/s");
}

void fahrtmesser(Buffer& b, const Instrument& i, const Font* ziffern, const Font* klein) {
  const int r = kGross - 4;
  gehaeuse(b, i.quer + 256, i.tief, r);
  const double cx = i.quer + 256, cy = i.tief;
  auto w = [](double v) { return kFahrtNull + kFahrtSkala * v; };
  bogen(b, cx, cy, r - 5, r - 1, w(75), w(180), rgb(40, 150, 60));
  bogen(b, cx, cy, r - 5, r - 1, w(180), w(250), rgb(220, 190, 40));
  strich(b, cx, cy, r - 12, r - 1, w(250), rgb(210, 40, 40), 3);
  for (int v = 40; v <= 280; v += 10) strich(b, cx, cy, v % 50 == 0 ? r - 11 : r - 6, r - 1, w(v), kWeiss, v % 50 == 0 ? 2 : 1);
  for (int v = 50; v <= 250; v += 50) {
    const Point p = polar(cx, cy, r - 20, w(v));
    text(b, ziffern, p.x, p.y, kWeiss, std::to_string(v));
  }
  text(b, klein, int(cx), int(cy + r * 0.45), rgb(170, 170, 170), "km/h");
}

void hoehenmesser(Buffer& b, const Instrument& i, const Font* ziffern, const Font* klein) {
  const int r = kGross - 4;
  gehaeuse(b, i.quer + 256, i.tief, r);
  const double cx = i.quer + 256, cy = i.tief;
  for (int k = 0; k < 50; ++k) strich(b, cx, cy, k % 5 == 0 ? r - 9 : r - 5, r - 1, k * 2 * kPi / 50, kWeiss, k % 5 == 0 ? 2 : 1);
  for (int k = 0; k < 10; ++k) {
    const Point p = polar(cx, cy, r - 17, k * 2 * kPi / 10);
    text(b, ziffern, p.x, p.y, kWeiss, std::to_string(k));
  }
  text(b, klein, int(cx), int(cy - r * 0.35), rgb(170, 170, 170), "x100 m");
  // The pressure window under the centre.
  fillRect(b, int(cx) - 13, int(cy) + 15, int(cx) + 13, int(cy) + 27, rgb(40, 42, 46));
  drawFrame(b, int(cx) - 14, int(cy) + 14, int(cx) + 14, int(cy) + 28, 1, 1, rgb(110, 110, 110));
}

void uhr(Buffer& b, const Instrument& i, const Font* ziffern) {
  gehaeuse(b, i.quer + 256, i.tief, kKlein);
  const double cx = i.quer + 256, cy = i.tief;
  for (int k = 0; k < 60; ++k) strich(b, cx, cy, k % 5 == 0 ? kKlein - 6 : kKlein - 3, kKlein - 1, k * 2 * kPi / 60, kWeiss);
  const char* zahlen[4] = {"12", "3", "6", "9"};
  for (int k = 0; k < 4; ++k) {
    const Point p = polar(cx, cy, kKlein - 13, k * kPi / 2);
    text(b, ziffern, p.x, p.y, kWeiss, zahlen[k]);
  }
}

void kompass(Buffer& b, const Instrument& i, const Font* ziffern) {
  gehaeuse(b, i.quer + 256, i.tief, kKlein + 3);
  const double cx = i.quer + 256, cy = i.tief;
  const int r = kKlein + 3;
  for (int k = 0; k < 36; ++k) strich(b, cx, cy, k % 3 == 0 ? r - 7 : r - 4, r - 1, k * 2 * kPi / 36, kWeiss);
  const char* namen[4] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    const Point p = polar(cx, cy, r - 14, k * kPi / 2);
    text(b, ziffern, p.x, p.y, k == 0 ? rgb(230, 70, 50) : kWeiss, namen[k]);
  }
}

void instrumentenbrett(Buffer& b) {
  clear(b, rgb(0, 0, 0));  // canopy: transparent
  // The panel face under an arched glare shield; the face darkens downwards.
  for (int x = 0; x < 512; ++x) {
    const double d = (x - 255.5) / 256.0;
    const int oben = int(30 + 80 * d * d);
    for (int y = oben; y < 512; ++y) {
      const int t = std::min(y - oben, 300);
      b.row(y)[x] = y < oben + 6 ? rgb(24, 25, 27) : y < oben + 9 ? rgb(70, 72, 76) : rgb(62 - t / 12, 66 - t / 12, 72 - t / 12);
    }
  }
  auto ziffern = schrift(9, true), klein = schrift(7), titel = schrift(8, true);
  const Font* z = ziffern.get();
  const Font* k = klein.get();
  fahrtmesser(b, kInstrumente[0], z, k);
  hoehenmesser(b, kInstrumente[1], z, k);
  variometer(b, kInstrumente[3], kGross, z, k, "TE");
  uhr(b, kInstrumente[4], z);
  kompass(b, kInstrumente[5], z);
  variometer(b, kInstrumente[6], kKlein, k, k, "AVG");
  variometer(b, kInstrumente[7], kKlein, k, k, "");
  variometer(b, kInstrumente[8], kKlein, k, k, "E");
  // The compass window on the glare shield with its lubber marks.
  const int sx = 256 + kStreifenQuer, sy = kStreifenTief;
  fillRect(b, sx - kStreifenBreite / 2 - 4, sy - 4, sx + kStreifenBreite / 2 + 3, sy + kStreifenHoehe + 3, rgb(34, 36, 40));
  const Point oben[3] = {{sx - 3, sy - 4}, {sx + 3, sy - 4}, {sx, sy + 1}};
  fillPolygon(b, oben, rgb(220, 50, 40));
  // Trim slot and undercarriage lever gate, with their labels.
  fillRect(b, 256 + kTrimmQuer - 3, kTrimmTief - 12, 256 + kTrimmQuer + 3, kTrimmTief + 34, rgb(28, 29, 31));
  text(b, titel.get(), 256 + kTrimmQuer, kTrimmTief - 22, kWeiss, "TRIM");
  fillRect(b, 256 + kFahrwerkQuer - 2, kFahrwerkOben, 256 + kFahrwerkQuer + 2, kFahrwerkUnten, rgb(28, 29, 31));
  text(b, k, 256 + kFahrwerkQuer, kFahrwerkOben - 11, kWeiss, "UP");
  text(b, k, 256 + kFahrwerkQuer, kFahrwerkUnten + 11, kWeiss, "DN");
  // The water ballast gauge's frame (its bar is drawn over it).
  const double mm = 512.0 / kPanelbreiteMm;
  drawFrame(b, 256 + int(kBallastLinks * mm) - 2, int(kBallastOben * mm) - 2, 256 + int(kBallastRechts * mm) + 2,
            int(kBallastUnten * mm) + 2, 1, 1, rgb(150, 150, 150));
  text(b, k, 256 + int((kBallastLinks + kBallastRechts) / 2 * mm), int(kBallastUnten * mm) + 11, kWeiss, "H2O");
  // Captions on the panel's face in bold white: in Kestrix_GL the panel texture is scaled down, and
  // thin grey letters fade into the face.
  text(b, titel.get(), 256 + 0, 175, kWeiss, "MC");
}

// The engine's controls on the panel picture (positions in millimetres, as in the file).
void motorbedienung(Buffer& b) {
  const double mm = 512.0 / kPanelbreiteMm;
  const auto px = [mm](double quer, double tief) { return Point{256 + int(std::lround(quer * mm)), int(std::lround(tief * mm))}; };
  auto titel = schrift(7, true);
  // rpm scale: a slot with a tick every 20 %.
  const Point a = px(kDrehzahlNull, kDrehzahlTief), e = px(kDrehzahlNull + kDrehzahlWeg, kDrehzahlTief);
  fillRect(b, a.x - 1, a.y - 2, e.x + 1, a.y + 2, rgb(28, 29, 31));
  for (int p = 0; p <= 100; p += 20) {
    const Point t = px(kDrehzahlNull + kDrehzahlWeg * p / 100.0, kDrehzahlTief);
    drawLine(b, t.x, t.y - 6, t.x, t.y - 3, kWeiss);
  }
  text(b, titel.get(), (a.x + e.x) / 2, a.y + 11, kWeiss, "RPM");
  // Lamp sockets, labelled.
  const struct {
    int quer;
    const char* name;
  } lampen[3] = {{kZuendlampe, "IGN"}, {kAnlasserlampe, "ST"}, {kMotorlampe, "ON"}};
  for (const auto& l : lampen) {
    const Point p = px(l.quer, kLampenTief);
    fillCircle(b, p.x, p.y, 6, rgb(30, 31, 33));
    text(b, titel.get(), p.x, p.y + 11, kWeiss, l.name);
  }
  const Point s = px(kSchalterQuer, kSchalterTief);
  text(b, titel.get(), s.x + 16, s.y, kWeiss, "ENG");
  // Readout windows.
  for (const auto& [quer, name] : {std::pair{kDrehzahlTextQuer, "%"}, std::pair{kKraftstoffTextQuer, "FUEL"}}) {
    const Point l = px(quer - kTextBreite / 2.0 - 2, kTextTief - 0.8 * kTextHoehe - 2);
    const Point r = px(quer + kTextBreite / 2.0 + 2, kTextTief + 1.2 * kTextHoehe + 2);
    fillRect(b, l.x, l.y, r.x, r.y, rgb(190, 202, 172));
    text(b, titel.get(), (l.x + r.x) / 2, r.y + 8, kWeiss, name);
  }
}

// Tiny 3 x 5 glyphs for the compass card.
void glyphe(Buffer& b, int x, int y, char c, Pixel farbe) {
  static const char* const muster[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                       "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                       "111101111101111", "111101111001111"};
  const char* m = nullptr;
  if (c >= '0' && c <= '9') m = muster[c - '0'];
  if (c == 'N') m = "101111111111101";
  if (c == 'E') m = "111100110100111";
  if (c == 'S') m = "111100111001111";
  if (c == 'W') m = "101101111111101";
  if (!m) return;
  for (int i = 0; i < 15; ++i)
    if (m[i] == '1') b.plot(x + i % 3, y + i / 3, farbe);
}

void instrumentenblatt(Buffer& b) {
  clear(b, rgb(90, 92, 96));
  // Message window background (light, the texts are dark) and the navigation page's LCD.
  fillRect(b, 256, 0, 256 + kMeldungBreite - 1, 129, rgb(228, 228, 214));
  drawFrame(b, 256, 0, 256 + kMeldungBreite - 1, 129, 2, 2, rgb(120, 120, 110));
  fillRect(b, 256, 140, 256 + kSeiteBreite - 1, 289, rgb(190, 202, 172));
  drawFrame(b, 256, 140, 256 + kSeiteBreite - 1, 289, 2, 2, rgb(60, 66, 56));
  // The texture block (0, 224) .. (255, 479): transparent where nothing is cut from it.
  fillRect(b, 0, 224, 255, 479, rgb(0, 0, 0));
  // Compass card: heading h at column kStreifenX + 0.4 (180 - h), so the card reads right to
  // left as a magnetic compass does; it repeats beyond 0 and 360 degrees for the window's width.
  fillRect(b, 0, kStreifenY, 255, kStreifenY + kStreifenHoehe - 1, rgb(22, 22, 24));
  for (int h = -180; h <= 540; h += 10) {
    const int x = kStreifenX + int(std::lround(0.4 * (180 - h)));
    if (x < 0 || x > 255) continue;
    const int hn = ((h % 360) + 360) % 360;
    const bool lang = hn % 30 == 0;
    drawLine(b, x, kStreifenY, x, kStreifenY + (lang ? 5 : 2), kWeiss);
    if (!lang) continue;
    std::string t;
    if (hn == 0) t = "N";
    else if (hn == 90) t = "E";
    else if (hn == 180) t = "S";
    else if (hn == 270) t = "W";
    else t = std::to_string(hn / 10);
    const int breite = int(t.size()) * 4 - 1;
    for (size_t i = 0; i < t.size(); ++i)
      glyphe(b, x - breite / 2 + int(i) * 4, kStreifenY + 8, t[i], hn % 90 == 0 ? rgb(240, 200, 60) : kWeiss);
  }
  // Trim marker (14 x 8) and undercarriage lever knob (12 x 12).
  fillRect(b, 10, 260, 23, 267, rgb(60, 62, 60));
  fillRect(b, 11, 261, 22, 266, rgb(170, 220, 60));
  fillCircle(b, 46, 266, 5, rgb(70, 70, 70));
  fillCircle(b, 46, 266, 4, rgb(235, 235, 230));
}

// The engine's cut-outs: the rpm marker and the engine switch off (lever down) and on (lever up,
// red collar).
void motorblatt(Buffer& b) {
  fillRect(b, kMarkeX, kMarkeY, kMarkeX + 5, kMarkeY + 11, rgb(60, 62, 60));
  fillRect(b, kMarkeX + 1, kMarkeY + 1, kMarkeX + 4, kMarkeY + 10, rgb(250, 150, 40));
  for (const int x : {kSchalterAusX, kSchalterAnX}) {
    const bool an = x == kSchalterAnX;
    fillRect(b, x, kSchalterY, x + 11, kSchalterY + 15, rgb(40, 42, 46));
    fillCircle(b, x + 6, kSchalterY + 8, 3, an ? rgb(200, 40, 30) : rgb(120, 122, 126));
    const int hebel = an ? kSchalterY + 1 : kSchalterY + 10;
    fillRect(b, x + 5, std::min(hebel, kSchalterY + 8), x + 7, std::max(hebel + 4, kSchalterY + 8), rgb(225, 225, 220));
  }
}

}  // namespace

std::string demoCockpitDefinition(bool engine) {
  Text t;
  t.line("Kestrix demo glider cockpit");
  t.line("Positions in pixels of the 512 pixel panel picture unless stated");
  t.line("Panel origin and eye point: forward  sideways  down (m)");
  t.line("1.25 0.00 -0.49");
  t.line("0.75 0.00 -0.55");
  // View per screen-width class: view angle, head pitch (degrees), eye forward, eye down (m). One
  // view at every size: the whole panel, both rows of instruments, under a third of the sky.
  const char* klassen[10] = {"56 -9 0.00 0.00", "56 -9 0.00 0.00", "56 -9 0.00 0.00",
                             "56 -9 0.00 0.00", "56 -9 0.00 0.00", "56 -9 0.00 0.00",
                             "56 -9 0.00 0.00", "56 -9 0.00 0.00", "56 -9 0.00 0.00",
                             "56 -9 0.00 0.00"};
  for (const char* k : klassen) t.line(k);
  t.line("Switches 1-20");
  // Everything of a glider without flaps (switch 12 would add the flap lever); retractable
  // undercarriage and ballast bar; the engine's indicators, lamps and readouts only with an engine.
  const int m = engine ? 1 : 0;
  const int schalter[20] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, m, m, m, m};
  for (int s1 : schalter) t.line(std::to_string(s1));
  t.line("Panel");
  t.line("width (mm)");
  t.line(std::to_string(kPanelbreiteMm) + " 0");
  t.line("9");
  t.line("Instruments");
  for (const Instrument& r : kInstrumente) {
    t.line(std::to_string(r.einheit));
    t.line("0");
    t.line(std::to_string(r.quer));
    t.line(std::to_string(r.tief));
    t.line(std::to_string(r.laenge));
    t.line(std::to_string(r.fuss));
    t.line(std::to_string(r.breite));
    t.line(std::to_string(r.form));
    t.line(std::to_string(r.rot));
    t.line(std::to_string(r.gruen));
    t.line(std::to_string(r.blau));
    t.line(zahl(r.nullwinkel, 6));
    t.line(zahl(r.skala, 6));
    t.line(zahl(r.minimum, 1));
    t.line(zahl(r.maximum, 1));
    t.line(zahl(r.kruemmung, 1));
    t.line("0");
    t.line("0");
    t.line("0");
    t.line("----");
  }
  t.line("2.50 0.00 -0.75   yaw string (m)");
  t.line("0");
  t.line("0");
  t.line("220 0 0   yaw string colour");
  t.line("1   triangle patch");
  t.line("Compass strip");
  t.line(paar(kStreifenX, kStreifenY));
  t.line(paar(kStreifenQuer, kStreifenTief));
  t.line("0");
  t.line(std::to_string(kStreifenHoehe));
  t.line(std::to_string(kStreifenBreite));
  t.line("Message window");
  t.line("256 0");
  t.line(std::to_string(kMeldungBreite) + " 130");
  t.line("Navigation page");
  t.line("256 140");
  t.line(std::to_string(kSeiteBreite) + " 150");
  t.line("10 0");
  t.line("Trim indicator");
  t.line("10 260");
  t.line("17 264");
  t.line(paar(kTrimmQuer, kTrimmTief));
  t.line("14 8");
  t.line("2.5");
  t.line("Undercarriage lever");
  t.line("40 260");
  t.line("46 266");
  t.line(paar(kFahrwerkQuer, kFahrwerkOben));
  t.line(paar(kFahrwerkQuer, kFahrwerkUnten));
  t.line("12 12");
  for (int block = 0; block < 2; ++block) {
    t.line("Not used");
    for (int i = 0; i < 5; ++i) t.line("0 0 0");
  }
  // The readout in the pressure window's text size: the sheet's 8 x 15 glyphs, as sharp and as tall
  // as the other readings (a letter height of 6 or 7 would take the 6 x 8 glyphs, magnified).
  t.line("MacCready readout");
  t.line("0 188");
  t.line("24 5");
  t.line("235 235 235");  // light on the dark panel
  t.line("Altimeter pressure window");
  t.line("125 142");
  t.line("24 5");
  t.line("0 0 0");
  t.line("Water ballast bar (mm)");
  t.line(paar(kBallastLinks, kBallastOben));
  t.line(paar(kBallastRechts, kBallastUnten));
  t.line("40 120 255");
  // The airbrake lever's slot on the left wall beside the panel's lower corner; the lever model is
  // in metres (scale 1) and slides 10 cm back from its closed place as the airbrakes open.
  t.line("Airbrake lever");
  t.line("1.20 -0.27 -0.30");
  t.line("0 0 0");
  t.line("0.10 1.0");
  t.line("Flap lever");
  t.line("0.90 -0.22 -0.10");
  t.line("0 0 0");
  t.line("0 1.0");
  // The stick's foot between the pilot's knees: its grip stands below the lower row of instruments.
  t.line("Control stick");
  t.line("1.10 0.00 0.19");
  t.line("0 0 0");
  t.line("15 15 0");
  t.line("End");
  if (!engine) return t.str();
  // Texture quad, reference point, panel point (mm), width and height of each cut-out.
  const auto element = [&t](int quadX, int quadY, int breite, int hoehe, int quer, int tief) {
    t.line(paar(quadX, quadY));
    t.line(paar(quadX + breite / 2, quadY + hoehe / 2));
    t.line(paar(quer, tief));
    t.line(paar(breite, hoehe));
  };
  element(kMarkeX, kMarkeY, 6, 12, kDrehzahlNull, kDrehzahlTief);
  t.line(paar(kDrehzahlWeg, 0) + "   rpm indicator travel per 100 %");
  t.line("Engine switch off");
  element(kSchalterAusX, kSchalterY, 12, 16, kSchalterQuer, kSchalterTief);
  t.line("Engine switch on");
  element(kSchalterAnX, kSchalterY, 12, 16, kSchalterQuer, kSchalterTief);
  t.line("Ignition lamp");
  t.line(paar(kZuendlampe, kLampenTief));
  t.line("Starter lamp");
  t.line(paar(kAnlasserlampe, kLampenTief));
  t.line("Engine-on lamp");
  t.line(paar(kMotorlampe, kLampenTief));
  t.line("rpm readout");
  t.line(paar(kDrehzahlTextQuer, kTextTief));
  t.line(paar(kTextBreite, kTextHoehe));
  t.line("Fuel readout");
  t.line(paar(kKraftstoffTextQuer, kTextTief));
  t.line(paar(kTextBreite, kTextHoehe));
  t.line("End of the engine part");
  return t.str();
}

bool writeDemoCockpitPictures(const fs::path& folder, const std::string& panelName, const std::string& sheetName,
                              std::string& error, bool engine) {
  Buffer brett(512, 512);
  instrumentenbrett(brett);
  if (engine) motorbedienung(brett);
  if (writeBmp(folder / panelName, brett) != PictureStatus::Ok) {
    error = (folder / panelName).string() + ": cannot be written";
    return false;
  }
  Buffer blatt(640, 480);
  instrumentenblatt(blatt);
  if (engine) motorblatt(blatt);
  if (writeBmp(folder / sheetName, blatt) != PictureStatus::Ok) {
    error = (folder / sheetName).string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kx::demo
