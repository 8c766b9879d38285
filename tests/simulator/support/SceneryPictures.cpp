/*
 * Helpers for the scenery picture tests: they place the eye and glider, prepare a newly installed
 * renderer, and measure pictures. Most measures compare a picture with one drawn without the
 * object or text, count changed pixels in a window, sort pixels by simple colour tests, and rate
 * text by WCAG contrast ratios built from sRGB relative luminance.
 */
#include "SceneryPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Flugverkehr.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"

namespace kx::test {

// Augenhoehe is the eye's height over the terrain below it; the cockpit and outside views are
// switched off before the orbit view is switched on.
void SetzeOrbitkamera(float x, float y, float z, float abstand, float azimut, float elevation) {
  AugeX = x;
  AugeY = y;
  AugeZ = z;
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
  Cockpitansicht = 0;
  Fremdansicht = 0;
  Orbitansicht = 1;
  KameraAbstand = abstand;
  Navigationsseite = 0;
  KameraAzimut = azimut;
  KameraElevation = elevation;
}

// The glider sits 20 m from the eye along the bearing (east is +x, north is -y), with Z and the
// height over ground negative upwards. Kurswinkel is the bearing turned by 90 degrees, in radians:
// bearing 8 gives (8 - 90) / 57.3, about -1.43 rad.
void setzeSzenenblick(float x, float y, float peilung) {
  constexpr float kHoehe = 20.0f;
  const float h = peilung / 57.3f;
  FlugzeugX = x + 20 * std::sin(h);
  FlugzeugY = y - 20 * std::cos(h);
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - kHoehe;
  HoeheUeberGrund = -kHoehe;
  Kurswinkel = (peilung - 90.0f) / 57.3f;
  Schraeglage = Nickwinkel = 0.0f;
  ZweiFensterModus = 0;
  SetzeOrbitkamera(x, y, FlugzeugZ, 20, Kurswinkel, 0.0f);  // looking along the glider's heading
  // Negative bearings wrap into 0..360, e.g. -10 becomes 350.
  Blickkurs = peilung < 0 ? peilung + 360 : peilung;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
}

namespace {

// WCAG relative luminance: each channel is linearised from sRGB, then weighted 0.2126, 0.7152 and
// 0.0722, so white gives 1 and black 0.
double leuchtdichte(kx::kit::Pixel p) {
  const auto kanal = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * kanal(kx::kit::redOf(p)) + 0.7152 * kanal(kx::kit::greenOf(p)) + 0.0722 * kanal(kx::kit::blueOf(p));
}

}  // namespace

// The lighter colour always goes on top, so the order of a and b does not matter: black against
// white gives 1.05 / 0.05 = 21, and equal colours give 1.
double Kontrast(kx::kit::Pixel a, kx::kit::Pixel b) {
  const double la = leuchtdichte(a), lb = leuchtdichte(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first pass collects, per column, the pixels whose contrast to the picture without text
// reaches 1.3, and whether they are lighter. The second pass joins non-empty columns into one word
// while the step from the last one is at most 4: columns 10 and 14 stay together, but 10 and 15
// split.
std::vector<Wort> Woerter(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int x0, int y0, int x1, int y1) {
  struct Punkt {
    int x, y;
    double k;
    bool heller;
  };
  // With x1 < x0 there are no columns, and no words come back.
  std::vector<std::vector<Punkt>> spalten(static_cast<size_t>(std::max(0, x1 - x0 + 1)));
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      const kx::kit::Pixel p = mit.at(x, y), q = ohne.at(x, y);
      const double k = Kontrast(p, q);
      if (k >= 1.3) spalten[static_cast<size_t>(x - x0)].push_back({x, y, k, leuchtdichte(p) > leuchtdichte(q)});
    }
  std::vector<Wort> woerter;
  std::vector<Punkt> wort;
  int erste = -1, letzte = -1;
  const auto schliesse = [&] {
    if (wort.empty()) return;
    // The letters are the pixels on the side of the ground that most of them take (lighter or
    // darker); the others are an outline or a fringe.
    size_t heller = 0;
    for (const Punkt& p : wort) heller += p.heller;
    // Ties go to the lighter side, e.g. 5 lighter pixels out of 10.
    const bool hell = 2 * heller >= wort.size();
    std::vector<Punkt> buchstaben;
    for (const Punkt& p : wort)
      if (p.heller == hell) buchstaben.push_back(p);
    // Only letter pixels at contrast 4.5 or more set the word's rows; with none, both stay -1.
    int oben = -1, unten = -1;
    for (const Punkt& p : buchstaben) {
      if (p.k < 4.5) continue;
      oben = oben < 0 ? p.y : std::min(oben, p.y);
      unten = std::max(unten, p.y);
    }
    // Highest contrast first, so the first quarter, at least one pixel, is the strokes' cores: 10
    // letter pixels give n = 2. The majority rule guarantees at least one letter pixel.
    std::sort(buchstaben.begin(), buchstaben.end(), [](const Punkt& a, const Punkt& b) { return a.k > b.k; });
    const size_t n = std::max<size_t>(1, buchstaben.size() / 4);
    // Row 0 sums the cores' colours in the picture with text, row 1 the same pixels without it, so
    // the ratio is taken against the ground right under them.
    double b[2][3] = {};
    for (size_t i = 0; i < n; ++i) {
      const kx::kit::Pixel p[2] = {mit.at(buchstaben[i].x, buchstaben[i].y), ohne.at(buchstaben[i].x, buchstaben[i].y)};
      for (int j = 0; j < 2; ++j) {
        b[j][0] += kx::kit::redOf(p[j]);
        b[j][1] += kx::kit::greenOf(p[j]);
        b[j][2] += kx::kit::blueOf(p[j]);
      }
    }
    kx::kit::Pixel mittel[2];
    for (int j = 0; j < 2; ++j)
      mittel[j] = kx::kit::rgb(static_cast<int>(std::lround(b[j][0] / n)), static_cast<int>(std::lround(b[j][1] / n)),
                               static_cast<int>(std::lround(b[j][2] / n)));
    // The word's x0 and x1 are its first and last non-empty columns.
    woerter.push_back({erste, letzte, oben, unten, static_cast<int>(wort.size()), Kontrast(mittel[0], mittel[1])});
    wort.clear();
  };
  for (int x = x0; x <= x1; ++x) {
    const std::vector<Punkt>& s = spalten[static_cast<size_t>(x - x0)];
    if (s.empty()) continue;
    if (!wort.empty() && x - letzte > 4) schliesse();
    if (wort.empty()) erste = x;
    wort.insert(wort.end(), s.begin(), s.end());
    letzte = x;
  }
  // Closes the last word, which no later gap has ended.
  schliesse();
  return woerter;
}

// The box is clipped to the picture. l, r, o and u start outside it, so the first letter pixel
// sets them.
double Schriftkontrast(const kx::kit::Buffer& bild, int x0, int y0, int x1, int y1,
                       const std::function<bool(kx::kit::Pixel)>& schrift) {
  x0 = std::max(0, x0), y0 = std::max(0, y0);
  x1 = std::min(bild.width() - 1, x1), y1 = std::min(bild.height() - 1, y1);
  std::vector<kx::kit::Pixel> buchstaben;
  int l = x1 + 1, r = x0 - 1, o = y1 + 1, u = y0 - 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (schrift(bild.at(x, y))) {
        buchstaben.push_back(bild.at(x, y));
        l = std::min(l, x), r = std::max(r, x), o = std::min(o, y), u = std::max(u, y);
      }
  if (buchstaben.empty()) return 0;
  std::vector<kx::kit::Pixel> umgebung;
  // The ground is sampled from the letters' bounding box grown by two pixels and clipped, leaving
  // out every pixel that schrift takes.
  for (int y = std::max(0, o - 2); y <= std::min(bild.height() - 1, u + 2); ++y)
    for (int x = std::max(0, l - 2); x <= std::min(bild.width() - 1, r + 2); ++x)
      if (!schrift(bild.at(x, y))) umgebung.push_back(bild.at(x, y));
  // Also 0 when the letters fill the whole grown box.
  if (umgebung.empty()) return 0;
  // Ordered by ascending luminance, so nth_element puts the median at size / 2: with 9 ground
  // pixels it takes the fifth darkest.
  const auto heller = [](kx::kit::Pixel a, kx::kit::Pixel b) { return leuchtdichte(a) < leuchtdichte(b); };
  std::nth_element(umgebung.begin(), umgebung.begin() + static_cast<long>(umgebung.size() / 2), umgebung.end(), heller);
  const kx::kit::Pixel grund = umgebung[umgebung.size() / 2];
  // Brightest first; the channel means of the first quarter, at least one pixel, give the letters'
  // colour.
  std::sort(buchstaben.begin(), buchstaben.end(),
            [](kx::kit::Pixel a, kx::kit::Pixel b) { return leuchtdichte(a) > leuchtdichte(b); });
  const size_t n = std::max<size_t>(1, buchstaben.size() / 4);
  double summe[3] = {};
  for (size_t i = 0; i < n; ++i) {
    summe[0] += kx::kit::redOf(buchstaben[i]);
    summe[1] += kx::kit::greenOf(buchstaben[i]);
    summe[2] += kx::kit::blueOf(buchstaben[i]);
  }
  const auto mittel = [&](int k) { return static_cast<int>(std::lround(summe[k] / static_cast<double>(n))); };
  return Kontrast(kx::kit::rgb(mittel(0), mittel(1), mittel(2)), grund);
}

// Works on a copy: each row in [y0, y1] (clipped) becomes its median-luminance pixel, and the
// other rows are left as they are. With an even width the pixel at index width / 2 in luminance
// order is taken, e.g. index 320 of 640.
kx::kit::Buffer Zeilengrund(const kx::kit::Buffer& bild, int y0, int y1) {
  kx::kit::Buffer grund = bild;
  std::vector<kx::kit::Pixel> zeile(static_cast<size_t>(bild.width()));
  for (int y = std::max(0, y0); y <= std::min(bild.height() - 1, y1); ++y) {
    for (int x = 0; x < bild.width(); ++x) zeile[static_cast<size_t>(x)] = bild.at(x, y);
    std::nth_element(zeile.begin(), zeile.begin() + static_cast<long>(zeile.size() / 2), zeile.end(),
                     [](kx::kit::Pixel a, kx::kit::Pixel b) { return leuchtdichte(a) < leuchtdichte(b); });
    const kx::kit::Pixel median = zeile[zeile.size() / 2];
    for (int x = 0; x < bild.width(); ++x) grund.row(y)[x] = median;
  }
  return grund;
}

// Counts the pixels that differ in any way in the clipped window and averages their coordinates;
// with none, anzahl and the centre stay 0. Only mit's size bounds the window, so ohne must be at
// least as large.
Fleck unterschied(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, int rx, int ry) {
  Fleck f;
  for (int y = std::max(0, py - ry); y <= std::min(mit.height() - 1, py + ry); ++y) {
    for (int x = std::max(0, px - rx); x <= std::min(mit.width() - 1, px + rx); ++x) {
      if (mit.at(x, y) == ohne.at(x, y)) continue;
      ++f.anzahl;
      f.x += x;
      f.y += y;
    }
  }
  if (f.anzahl) {
    f.x /= f.anzahl;
    f.y /= f.anzahl;
  }
  return f;
}

// Each channel may stray by up to toleranz, inclusive: kHallenwand accepts red from 188 to 212.
bool Farbton::operator()(kx::kit::Pixel p) const {
  return std::abs(kx::kit::redOf(p) - rot) <= toleranz && std::abs(kx::kit::greenOf(p) - gruen) <= toleranz &&
         std::abs(kx::kit::blueOf(p) - blau) <= toleranz;
}

// Uses the same clipped window as unterschied and counts changed pixels whose colour in mit farbe
// accepts.
int farbpixel(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, int rx, int ry,
              const std::function<bool(kx::kit::Pixel)>& farbe) {
  int n = 0;
  for (int y = std::max(0, py - ry); y <= std::min(mit.height() - 1, py + ry); ++y)
    for (int x = std::max(0, px - rx); x <= std::min(mit.width() - 1, px + rx); ++x)
      n += mit.at(x, y) != ohne.at(x, y) && farbe(mit.at(x, y));
  return n;
}

// Blue must beat red by more than 15 and green by any amount: (100, 150, 200) passes.
bool himmel(kx::kit::Pixel p) {
  return kx::kit::blueOf(p) > kx::kit::redOf(p) + 15 && kx::kit::blueOf(p) > kx::kit::greenOf(p);
}

// Green must beat blue by more than 10 and be at least red: (120, 130, 100) passes.
bool boden(kx::kit::Pixel p) {
  return kx::kit::greenOf(p) > kx::kit::blueOf(p) + 10 && kx::kit::greenOf(p) >= kx::kit::redOf(p);
}

bool gruen(kx::kit::Pixel p) {
  return kx::kit::greenOf(p) > kx::kit::redOf(p) + 10 && kx::kit::greenOf(p) > kx::kit::blueOf(p) + 10;
}

// Every channel must be at least 215, with a spread of at most 12: (230, 235, 240) passes, (215,
// 215, 230) fails.
bool weiss(kx::kit::Pixel p) {
  const int r = kx::kit::redOf(p), g = kx::kit::greenOf(p), b = kx::kit::blueOf(p);
  return std::min({r, g, b}) >= 215 && std::max({r, g, b}) - std::min({r, g, b}) <= 12;
}

// Rows are not clipped: y0 < y1 and both must lie inside the picture.
double anteil(const kx::kit::Buffer& bild, int y0, int y1, const std::function<bool(kx::kit::Pixel)>& farbe) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < bild.width(); ++x) n += farbe(bild.at(x, y));
  return static_cast<double>(n) / (static_cast<double>(bild.width()) * (y1 - y0));
}

::testing::AssertionResult zeigtHimmelUndBoden(const kx::kit::Buffer& bild, int himmelBis) {
  // Rows above 20 are left out. The ground band starts at seven tenths of the height: rows 336 to
  // 479 of a 480-row picture.
  const double oben = anteil(bild, 20, himmelBis, himmel);
  const double unten = anteil(bild, bild.height() * 7 / 10, bild.height(), boden);
  if (oben >= 0.5 && unten >= 0.9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "sky in " << oben << " of rows 20.." << himmelBis << ", ground in " << unten
                                       << " of the lowest three tenths";
}

// The view and scale come from Sichtfenster and Sichtmassstab before any texture is defined.
// High-resolution tiles are loaded only when HRTexturenAn is 1.
void BereiteKitRendererVor(kx::kit::Renderer3D& renderer) {
  renderer.setView({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]}, Sichtmassstab());
  GelaendeFlagsNachTiefe = 0;
  ErzeugeTexturHandles();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  if (HRTexturenAn == 1) LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  LadeHimmelTexturen();
  LadeSonnenTextur();
  ErzeugeWolkenTexturen();
  OrdnePatchesZu();
}

// Each object stands at its distance from the eye along kSzenePeilung plus its offset, lifted by
// its angle. The horizontal reach is d cos(hoch) and the rise d sin(hoch), subtracted because Z
// grows downwards. Anna, at bearing 8 - 8 = 0, 500 m and 7 degrees, lands about 496 m north of the
// eye and 61 m above it.
void SetzeNamensschildKonkurrenten() {
  AnzahlKonkurrenten = 2;
  // AnzahlKonkurrenten is set to 2, not raised, while the traffic count grows by two; the pair
  // take the table's last two slots.
  AnzahlVerkehrsobjekte += 2;
  for (int i = 0; i < 2; ++i) {
    const Namensschild& s = kNamensschilder[i];
    VerkehrsobjektTyp& o = Verkehrsobjekte[AnzahlVerkehrsobjekte - 2 + i];
    // Cleared first so that no field of an earlier object remains.
    o = VerkehrsobjektTyp{};
    const float b = (kSzenePeilung + s.peilung) / 57.3f;
    const float waagrecht = s.abstand * std::cos(s.hoch / 57.3f);
    o.X = AugeX + waagrecht * std::sin(b);
    o.Y = AugeY - waagrecht * std::cos(b);
    o.Z = AugeZ - s.abstand * std::sin(s.hoch / 57.3f);
    o.Modell = 0;
    o.Flugzeugmodell = 1;
    o.Zeichenweite = 20000;
    o.AnzahlRoutenpunkte = 1;
  }
}

void DefiniereModelltexturenNeu() {
  SetzeTexturCacheZurueck();
  for (int32_t k = 0; k < AnzahlFlugzeugModelle; ++k) FlugzeugModelle[k].Texturslot1 = FlugzeugModelle[k].Texturslot2 = -1;
  for (int32_t k = 0; k < AnzahlObjektModelle; ++k) ObjektModelle[k].Texturslot1 = ObjektModelle[k].Texturslot2 = -1;
  for (int32_t k = 0; k < AnzahlAutoGenModelle; ++k) AutoGenModelle[k].Texturslot1 = AutoGenModelle[k].Texturslot2 = -1;
}

}  // namespace kx::test
