/*
 * Draws the moving-map page every frame by copying a window of the task-map picture onto the
 * screen page and drawing overlays on top. ZentriereKarte places the window once, and DrawMapPage
 * then redraws it each frame. Edge scrolling from the cursor position adds to Kartenversatz,
 * KartenfensterAchse clamps the window into the picture on each axis, and the window's left and
 * top columns convert picture pixels to screen pixels for every overlay. The cursor read-out is
 * stored in Kartencursor and Kartenpunkt each frame.
 */
#include "Kartenseite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Aufgabenkarte.h"
#include "Buffer.h"
#include "Draw.h"
#include "Flugschreiber.h"
#include "Flugverkehr.h"
#include "Fonts.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"

// Filled only by setzeFenster; entries 0 and 2 are subtracted from picture coordinates to place
// overlays on the screen.
int32_t Kartenfenster[4];
KartenXY Kartenversatz, Kartenziel, Kartenursprung, Kartenklick;
float Kartencursor[2];
float Kartenpunkt[2];

namespace {

using kx::files::formatReal;

KartenXY gleiterAufKarte() { return {MeterZuKartenX(FlugzeugX), MeterZuKartenY(FlugzeugY)}; }

// The window of the picture on the screen page, its lower-left corner at the page's bottom row:
// a whole screen of the picture from the window's left column and top row, so that a window
// stopped at the picture's edge fills the screen too. What a picture smaller than the screen
// leaves uncovered is cleared, so no earlier frame shows through.
void kopiereFenster() {
  kx::kit::Buffer* bild = kx::kit::bufferByHandle(KartenPuffer);
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  // The page is cleared before the null check, so a missing picture still leaves a blank page
  // rather than the last frame.
  if (seite != nullptr) kx::kit::clear(*seite, 0);
  if (bild == nullptr || seite == nullptr) return;
  // Clamped to the picture's last column: a picture 1000 wide, a screen 800 wide and a left edge
  // at 900 give 999.
  const int32_t rechts = std::min(Kartenfenster[0] + Bildbreite, KartenBreite) - 1;
  const int32_t unten = std::min(Kartenfenster[2] + Bildhoehe, KartenHoehe) - 1;
  kx::kit::copyRect(*bild, {Kartenfenster[0], rechts, Kartenfenster[2], unten}, *seite, 0, Bildhoehe - 1);
}

// Left/top and right/bottom of the window for the offset, then clamped into the picture.
void setzeFenster(KartenXY p, KartenXY& t) {
  // Both the offset and the target's screen position t are passed by reference, so a window
  // stopped at an edge moves t and stores the clamped offset back.
  const KartenXY x = KartenfensterAchse(p.x, Kartenversatz.x, Bildbreite, KartenBreite, t.x);
  const KartenXY y = KartenfensterAchse(p.y, Kartenversatz.y, Bildhoehe, KartenHoehe, t.y);
  Kartenfenster[0] = x.x;
  Kartenfenster[1] = x.y;
  Kartenfenster[2] = y.x;
  Kartenfenster[3] = y.y;
}

// Metres per picture pixel.
float massstabX() { return KartenBreite > 0 ? (Kartengrenzen.xmax - Kartengrenzen.xmin) / KartenBreite : 0.0f; }
float massstabY() { return KartenHoehe > 0 ? (Kartengrenzen.ymax - Kartengrenzen.ymin) / KartenHoehe : 0.0f; }

void rechteck(int32_t x1, int32_t y1, int32_t x2, int32_t y2, FarbeRGB f) {
  ZeichneRechteck(x1, y1, x2, y2, f.rot, f.gruen, f.blau);
}
void text(int32_t x, int32_t y, int32_t ausrichtung, FarbeRGB f, std::string_view t) {
  ZeichneText(x, y, ausrichtung, f.rot, f.gruen, f.blau, t);
}

// A box of the page: light yellow with a black frame of one pixel.
void kasten(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  rechteck(x1, y1, x2, y2, Kartenfarbe(241, 246, 186));
  ZeichneRahmen(x1, y1, x2, y2, 1, 1, 0, 0, 0);
}

// The clicked point: a magenta disc in green rings under a green cross three pixels thick. The
// magenta is handed over as it is in every build.
void zeichneKlickmarke(KartenXY k) {
  ZeichneKreisGefuellt(k.x, k.y, 10, 247, 0, 250);
  for (int32_t r = 10; r <= 12; ++r) ZeichneKreis(k.x, k.y, r, 0, 255, 0);
  for (int32_t d = -1; d <= 1; ++d) {
    ZeichneLinie(k.x + d, k.y - 20, k.x + d, k.y + 20, 0, 255, 0);
    ZeichneLinie(k.x - 20, k.y + d, k.x + 20, k.y + d, 0, 255, 0);
  }
}

void zeichneWindrose() {
  // The rose is centred 35 pixels in from the view's right edge and 35 pixels down from the top.
  const int32_t cx = Sichtfenster[1] - 35, cy = 35;
  const FarbeRGB grund = Kartenfarbe(241, 246, 186);
  ZeichneKreisGefuellt(cx, cy, 29, grund.rot, grund.gruen, grund.blau);
  for (int32_t r : {29, 30, 15, 8, 22}) ZeichneKreis(cx, cy, r, 0, 0, 0);
  // A new random number each frame makes the arrow wobble around the wind direction; its length is
  // 3 pixels per unit of Windstaerke, so Windstaerke 10 gives 30 pixels.
  const double a = Windrosenrichtung(RandomReal());
  const double l = 3.0 * Windstaerke;
  // The x offset uses sin and the y offset uses -cos, so angle 0 points up the screen, whose y
  // grows downwards.
  auto ecke = [&](double w) {
    return kx::kit::Point{cx + static_cast<int>(std::nearbyint(l * std::sin(w))),
                          cy + static_cast<int>(std::nearbyint(-l * std::cos(w)))};
  };
  // The tip lies at angle a and the two back corners at a+160° and a+200°, 20° either side of the
  // opposite direction, all at distance l.
  const kx::kit::Point d[3] = {ecke(a), ecke(a + 160 / 57.3), ecke(a + 200 / 57.3)};
  const FarbeRGB rot = Kartenfarbe(255, 0, 0);
  kx::kit::fillPolygon(kx::kit::activeBuffer(), d, kx::kit::rgb(rot.rot, rot.gruen, rot.blau));
}

bool konkurrentenAufKarte() {
  return KumpelInfo == 1 && Aufgabentyp >= 2 && Aufgabentyp <= 4 && AnzahlKonkurrenten > 0;
}

// The traffic record of competitor i (the competitors are the last AnzahlKonkurrenten records),
// nullptr when the table holds no such record.
const VerkehrsobjektTyp* konkurrentenobjekt(int32_t i) {
  // With 12 traffic records and 3 competitors, competitor 0 is record 9 and competitor 2 is record
  // 11.
  const int32_t k = AnzahlVerkehrsobjekte - AnzahlKonkurrenten + i;
  return k >= 0 && k < AnzahlVerkehrsobjekte && k < kVerkehrsobjekteMax ? &Verkehrsobjekte[k] : nullptr;
}

void zeichneKonkurrenten(int32_t links, int32_t oben) {
  for (int32_t i = 0; i < AnzahlKonkurrenten && i < kMaxKonkurrenten; ++i) {
    const VerkehrsobjektTyp* o = konkurrentenobjekt(i);
    if (o == nullptr) continue;
    // Inactive competitors are drawn almost black.
    const FarbeRGB f = o->Aktiv == 1 ? Kartenfarbe(Konkurrentenfarbe(i)) : FarbeRGB{1, 1, 1};
    ZeichneFlugzeugsymbol(MeterZuKartenX(o->X) - links, MeterZuKartenY(o->Y) - oben, o->Kurs, f.rot, f.gruen, f.blau);
  }
}

void zeichneAblesung(const Kartenablesung& a) {
  kx::kit::selectFont(arial10);
  kasten(2, 2, 362, 36);
  const FarbeRGB dunkel{5, 5, 5};
  text(182, 15, 0, dunkel, Positionszeile(MeterZuBreite(a.cursorY), MeterZuLaenge(a.cursorX)));
  text(27, 30, -1, dunkel,
       std::string(TxtEntfernung.view()) + formatReal(a.entfernung * Einheitenfaktoren[3], 5, 1) + " " +
           std::string(EinheitStrecke.view()));
  text(215, 30, -1, dunkel, std::string(TxtRichtung.view()) + formatReal(a.peilung, 5, 1) + " [\xB0]");
}

void zeichneFlugweg(int32_t links, int32_t oben) {
  const FarbeRGB gelb = Kartenfarbe(255, 240, 5);
  // Index 0 is unused, so only samples 1 to FlugwegAnzahl-1 are drawn, and never more than the
  // table holds.
  for (int32_t i = 1; i < FlugwegAnzahl && i <= kx::flightfiles::kMaxFlugwegpunkte; ++i) {
    // Stored degrees go back to landscape metres and then to picture pixels, and the window's
    // top-left corner is then subtracted.
    const int32_t x = MeterZuKartenX(LaengeZuMeter(Flugweg[i].Laengengrad));
    const int32_t y = MeterZuKartenY(BreiteZuMeter(Flugweg[i].Breitengrad));
    ZeichneKreisGefuellt(x - links, y - oben, 1, gelb.rot, gelb.gruen, gelb.blau);
  }
}

std::string gekuerzt(std::string s) {
  // Cuts by bytes, so a multi-byte character at position 53 can be split.
  if (s.size() > 53) s.resize(53);
  return s;
}

void zeichneKonkurrentenliste() {
  kx::kit::selectFont(arial10);
  const int32_t n = std::min(AnzahlKonkurrenten, kMaxKonkurrenten);
  const int32_t unten = Sichtfenster[3];
  // The box grows by 15 pixels a row and the rows by 13: with fewer than five competitors the box
  // is raised until the last row and its descenders lie inside it, above the screen's edge.
  const int32_t y0 = std::min(unten - 15 * (n + 1) + 4, unten - 2 - 4 - 28 - 13 * (n - 1));
  kasten(2, y0, 350, unten - 2);
  const FarbeRGB dunkel{5, 5, 5};
  text(65, y0 + 13, 0, dunkel, TxtKonkurrent.view());
  text(180, y0 + 13, 0, dunkel, EinheitHoeheAchse.view());
  text(250, y0 + 13, 0, dunkel, EinheitFahrtAchse.view());
  text(315, y0 + 13, 0, dunkel, EinheitSteigenAchse.view());
  for (int32_t i = 0; i < n; ++i) {
    const VerkehrsobjektTyp* o = konkurrentenobjekt(i);
    if (o == nullptr) continue;
    const KonkurrentTyp& k = Konkurrenten[i];
    const FarbeRGB f = Kartenfarbe(Konkurrentenfarbe(i));
    const int32_t y = y0 + 28 + 13 * i;
    // A competitor that is inactive but not at the goal falls through to the outlanding text,
    // whatever its Feldlandung says.
    if (o->Aktiv == 1 && k.ImZiel == 0) {
      text(10, y, -1, f, k.Konkurrentenname);
      // Altitude is -Z, as with the glider's track samples, and speed is Fahrt converted from m/s
      // to km/h before the unit factor.
      text(205, y, 1, f, formatReal(-o->Z * Einheitenfaktoren[0], 4, 1));
      text(265, y, 1, f, formatReal(o->Fahrt * 3.6f * Einheitenfaktoren[3], 4, 1));
      text(320, y, 1, f, formatReal(-o->Steigrate * Einheitenfaktoren[2], 4, 2));
    } else if (k.ImZiel == 1) {
      text(10, y, -1, f, gekuerzt(k.Konkurrentenname + std::string(TxtIstAmZiel.view())));
      text(305, y, 1, f,
           formatReal(k.Schnitt * Einheitenfaktoren[3], 4, 2) + " " + std::string(EinheitFahrt.view()) + ")");
    } else {
      text(10, y, -1, f, gekuerzt(k.Konkurrentenname + std::string(TxtAussenlandungListe.view())));
    }
  }
}

}  // namespace

FarbeRGB Kartenfarbe(int32_t rot, int32_t gruen, int32_t blau) {
  // Only red and blue are exchanged; green always stays in place.
  if (kx::sim::backend::exchangesMapColours()) return {blau, gruen, rot};
  return {rot, gruen, blau};
}

FarbeRGB Konkurrentenfarbe(int32_t i) {
  static constexpr FarbeRGB kFarben[10] = {{189, 178, 3}, {254, 101, 30}, {29, 151, 255}, {59, 115, 59},
                                           {0, 0, 255},   {0, 255, 0},    {141, 7, 39},   {59, 155, 9},
                                           {255, 0, 0},   {248, 104, 240}};
  // i is clamped to 0..19 and the colours repeat from 10 on: i=13 takes entry 3 and i=25 takes
  // entry 9.
  if (i < 0) i = 0;
  if (i > 19) i = 19;
  return kFarben[i % 10];
}

bool KarteFolgtGleiter() { return Aufgabentyp != 5 && Navmodell != 0; }

KartenXY KartenfensterAchse(int32_t p, int32_t& versatz, int32_t n, int32_t k, int32_t& t) {
  // Example with screen 800 and picture 2000: p=100 gives first=-300, so versatz becomes 300, t
  // becomes 400-300=100 and the window is 0..799. p=1900 gives last=2300, so versatz becomes -300,
  // t becomes 700 and the window is 1200..1999.
  int32_t erst = p - n / 2 + versatz;
  int32_t letzt = n / 2 + p + versatz;
  if (erst <= 0) {
    versatz = n / 2 - p;
    // The target lies left of the screen centre by as much as the window would reach past the edge.
    t += erst;
    erst = 0;
    letzt = n - 1;
  }
  if (letzt >= k - 1) {
    versatz = k - n / 2 - p;
    t += letzt - k;
    letzt = k - 1;
    erst = letzt - n + 1;
  }
  return {erst, letzt};
}

// On a screen 800 wide: c=10 gives -15, c=20 gives -5, c=780 gives 5 and c=790 gives 15 pixels per
// frame.
int32_t Randverschiebung(int32_t c, int32_t n) {
  if (c < 15) return -15;
  if (c < 30) return -5;
  if (c > n - 15) return 15;
  if (c > n - 30) return 5;
  return 0;
}

KartenXY ZielAufSchirm(KartenXY p) {
  KartenXY c{Sichtfenster[1] / 2, Sichtfenster[3] / 2};
  int32_t vx = 0, vy = 0;
  // The offsets are zeroed locals and are discarded, so only the shifted screen position c is
  // kept.
  KartenfensterAchse(p.x, vx, Bildbreite, KartenBreite, c.x);
  KartenfensterAchse(p.y, vy, Bildhoehe, KartenHoehe, c.y);
  return c;
}

float KartenXZuMeter(float px) { return Kartengrenzen.xmin + px * massstabX(); }
float KartenYZuMeter(float py) { return Kartengrenzen.ymin + py * massstabY(); }

Kartenablesung LiesKartenpunkte(KartenXY klick, KartenXY ursprung, int32_t links, int32_t oben) {
  const float sx = massstabX(), sy = massstabY();
  const KartenXY k{klick.x - links, klick.y - oben};
  // The screen distance from the clicked point to the cursor is scaled to metres: at 50 m per
  // pixel, a cursor 20 pixels right of the click gives dx=1000 and entfernung 1.0 km.
  const float dx = static_cast<float>(ursprung.x - k.x) * sx, dy = static_cast<float>(ursprung.y - k.y) * sy;
  Kartenablesung a{};
  // Picture pixels back to landscape metres: the picture's top-left corner is (xmin, ymin).
  a.punktX = KartenXZuMeter(static_cast<float>(klick.x));
  a.punktY = KartenYZuMeter(static_cast<float>(klick.y));
  a.cursorX = a.punktX + dx;
  a.cursorY = a.punktY + dy;
  a.entfernung = std::sqrt(dx * dx + dy * dy) / 1000.0f;
  // Coinciding points give a bearing of 0 without calling Peilung on a zero vector.
  a.peilung = dx != 0 || dy != 0 ? Peilung(a.punktX, a.punktY, a.cursorX, a.cursorY) : 0.0f;
  return a;
}

float Windrosenrichtung(double r) {
  // (r-0.5) lies in [-0.5, 0.5), so Windstaerke 10 spreads the arrow ±5° about Windrichtung,
  // converted to radians by dividing by 57.3.
  return static_cast<float>(Windrichtung + (r - 0.5) * Windstaerke / 57.3);
}

std::string Positionszeile(float breite, float laenge) {
  int32_t bg, bm, bs, lg, lm, ls;
  GradZuGMS(breite, bg, bm, bs);
  GradZuGMS(laenge, lg, lm, ls);
  char b[32], l[32];
  // Latitude degrees take two digits and longitude degrees three, each zero-padded.
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", bg, bm, bs);
  std::snprintf(l, sizeof l, "%03d:%02d:%02d", lg, lm, ls);
  return formatReal(breite, 5, 5) + "N    " + b + "N" + "       " + formatReal(laenge, 5, 5) + "E    " + l + "E";
}

void ZentriereKarte() {
  // An out-of-range destination airfield falls back to airfield 0.
  const int32_t ziel = Zielflugplatz >= 0 && Zielflugplatz < kFlugplaetzeMax ? Zielflugplatz : 0;
  const KartenXY p = KarteFolgtGleiter() ? gleiterAufKarte()
                                         : KartenXY{MeterZuKartenX(Flugplaetze[ziel].Bezugspunkt.x),
                                                    MeterZuKartenY(Flugplaetze[ziel].Bezugspunkt.y)};
  // The offset is reset so the window centres on p; c then ends up holding where p appears, and
  // the cursor origin is placed there.
  Kartenversatz = {0, 0};
  KartenXY c{Sichtfenster[1] / 2, Sichtfenster[3] / 2};
  setzeFenster(p, c);
  kopiereFenster();
  Kartenursprung = c;
  Kartenklick = {p.x - 1, p.y - 1};
  Kartenziel = p;
}

void DrawMapPage() {
  kx::kit::selectBuffer(Bildschirmpuffer);
  // Each frame the cursor's closeness to an edge adds to the offset, and setzeFenster then clamps
  // it at the picture's edges.
  Kartenversatz.x += Randverschiebung(Kartenursprung.x, Bildbreite);
  Kartenversatz.y += Randverschiebung(Kartenursprung.y, Bildhoehe);
  const bool folgen = KarteFolgtGleiter();
  const KartenXY p = folgen ? gleiterAufKarte() : Kartenziel;
  // The target's screen position moves against the scroll offset; after clamping, t is where the
  // glider appears and where the heading arrow is drawn.
  KartenXY t{Sichtfenster[1] / 2 - Kartenversatz.x, Sichtfenster[3] / 2 - Kartenversatz.y};
  setzeFenster(p, t);
  kopiereFenster();
  const int32_t links = Kartenfenster[0], oben = Kartenfenster[2];

  // Overlays are drawn after the copy in this order, so later ones cover earlier ones.
  zeichneKlickmarke({Kartenklick.x - links, Kartenklick.y - oben});
  if (FlugplaetzeAufKarte == 1) ZeichneFlugplaetzeAufKarte();
  if (folgen) {
    const FarbeRGB rot = Kartenfarbe(255, 0, 0);
    ZeichneRichtungspfeil(t.x, t.y, Kompasskurs, rot.rot, rot.gruen, rot.blau);
  }
  // The orientation flight covers the page's left part.
  if (Aufgabentyp == 5) rechteck(2, 0, 350, Sichtfenster[3] - 2, Kartenfarbe(255, 240, 5));
  // White crosshair lines run across the whole page through the cursor position.
  ZeichneLinie(Kartenursprung.x, 0, Kartenursprung.x, Bildhoehe - 1, 255, 255, 255);
  ZeichneLinie(0, Kartenursprung.y, Bildbreite - 1, Kartenursprung.y, 255, 255, 255);
  zeichneWindrose();
  if (konkurrentenAufKarte()) zeichneKonkurrenten(links, oben);

  const Kartenablesung a = LiesKartenpunkte(Kartenklick, Kartenursprung, links, oben);
  Kartencursor[0] = a.cursorX;
  Kartencursor[1] = a.cursorY;
  Kartenpunkt[0] = a.punktX;
  Kartenpunkt[1] = a.punktY;
  zeichneAblesung(a);

  // The track stays hidden during the orientation flight, like the yellow cover drawn above.
  if (FlugwegAufKarte == 1 && Aufgabentyp != 5) zeichneFlugweg(links, oben);
  if (NamenAnzeigen == 1 && konkurrentenAufKarte()) zeichneKonkurrentenliste();
  kx::sim::backend::mapPageDrawn();
}

void SetzeKartenseiteZurueck() {
  for (int32_t& k : Kartenfenster) k = 0;
  Kartenversatz = Kartenziel = Kartenursprung = Kartenklick = {0, 0};
  Kartencursor[0] = Kartencursor[1] = 0;
  Kartenpunkt[0] = Kartenpunkt[1] = 0;
}
