// The map page: its projection between landscape metres, picture pixels and the screen; the
// window following the glider and stopping at the picture's edges; edge scrolling; the cursor
// read-out; the mouse on the page; and what the page draws in which order for each task type.
#include <gtest/gtest.h>

#include <cmath>

#include "Aufgabenkarte.h"
#include "Buffer.h"
#include "Flugschreiber.h"
#include "Flugverkehr.h"
#include "Fonts.h"
#include "Input.h"
#include "Kartenseite.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Maus.h"

namespace {

using kx::kit::Pixel;
using kx::kit::rgb;

void Bildschirm(int32_t w, int32_t h) {
  Bildbreite = w;
  Bildhoehe = h;
  Sichtfenster[0] = 0;
  Sichtfenster[1] = w - 1;
  Sichtfenster[2] = 0;
  Sichtfenster[3] = h - 1;
}

TEST(Kartenseite, WindowOnOneAxisFollowsTheTargetAndStopsAtThePictureEdges) {
  struct Fall {
    int32_t p, versatz;
    int32_t erst, letzt, versatzDanach, tDanach;
  };
  // Screen 200 wide (target at 100 on it), picture 1000 wide.
  const Fall faelle[] = {
      {500, 0, 400, 600, 0, 100},    // centred
      {500, 30, 430, 630, 30, 100},  // scrolled: the offset stays, the target's screen place is given
      {40, 0, 0, 199, 60, 40},       // left edge: the glider sits left of the screen centre
      {960, 0, 800, 999, -60, 160},  // right edge: right of it
  };
  for (const Fall& f : faelle) {
    int32_t versatz = f.versatz;
    int32_t t = 100;
    const KartenXY a = KartenfensterAchse(f.p, versatz, 200, 1000, t);
    EXPECT_EQ(a.x, f.erst) << f.p;
    EXPECT_EQ(a.y, f.letzt) << f.p;
    EXPECT_EQ(versatz, f.versatzDanach) << f.p;
    EXPECT_EQ(t, f.tDanach) << f.p;
  }
}

TEST(Kartenseite, CursorNearAScreenEdgeScrolls) {
  const int32_t faelle[][2] = {{10, -15}, {20, -5}, {100, 0}, {180, 5}, {190, 15}};
  for (const auto& f : faelle) EXPECT_EQ(Randverschiebung(f[0], 200), f[1]) << f[0];
}

// Landscape metres to picture pixels and to the screen, for pictures of two scales whose corner is
// not the landscape origin; the glider in the middle of the picture and near its north-west edge.
TEST(Kartenseite, ProjectionFromTheLandscapeToThePictureAndTheScreenAndBack) {
  SetzeVariablenZurueck();
  Bildschirm(400, 300);
  struct Fall {
    BereichTyp grenzen;
    int32_t breite, hoehe;
    float x, y;
    int32_t px, py, sx, sy;  // picture pixel, screen position of the glider
  };
  const Fall faelle[] = {
      // 10 m per pixel from (5000, 2000): middle of the picture, at the screen centre.
      {{5000, 15000, 2000, 12000}, 1000, 1000, 10000, 7000, 500, 500, 199, 149},
      // Near the north-west corner the window stops at the edges: the glider leaves the centre.
      {{5000, 15000, 2000, 12000}, 1000, 1000, 5500, 2300, 50, 30, 49, 29},
      // 60 m per pixel, a picture taller than wide: near the south-east corner.
      {{0, 60000, 0, 62400}, 1000, 1040, 59400, 61800, 990, 1030, 389, 289},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.px * 10000 + f.py);
    Kartengrenzen = f.grenzen;
    KartenBreite = f.breite;
    KartenHoehe = f.hoehe;
    EXPECT_EQ(MeterZuKartenX(f.x), f.px);
    EXPECT_EQ(MeterZuKartenY(f.y), f.py);
    EXPECT_FLOAT_EQ(KartenXZuMeter(static_cast<float>(f.px)), f.x);
    EXPECT_FLOAT_EQ(KartenYZuMeter(static_cast<float>(f.py)), f.y);
    const KartenXY s = ZielAufSchirm({f.px, f.py});
    EXPECT_EQ(s.x, f.sx);
    EXPECT_EQ(s.y, f.sy);
  }
}

TEST(Kartenseite, ReadOutGivesLandscapePointsDistanceAndBearingFromTheClickedPointToTheCursor) {
  SetzeVariablenZurueck();
  Kartengrenzen = {5000, 15000, 2000, 12000};  // 10 m per pixel, corner away from the origin
  KartenBreite = KartenHoehe = 1000;
  struct Fall {
    KartenXY ursprung;
    float entfernung, peilung;
  };
  // Clicked picture pixel (300, 400), window from (250, 300): the click shows at (50, 100).
  const Fall faelle[] = {
      {{50, 100}, 0.0f, 0.0f},     // on the clicked point
      {{150, 100}, 1.0f, 90.0f},   // 100 px east
      {{50, 0}, 1.0f, 0.0f},       // 100 px north
      {{50, 400}, 3.0f, 180.0f},   // 300 px south
      {{-250, 100}, 3.0f, 270.0f}, // west
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.ursprung.x * 1000 + f.ursprung.y);
    const Kartenablesung a = LiesKartenpunkte({300, 400}, f.ursprung, 250, 300);
    EXPECT_FLOAT_EQ(a.punktX, 8000.0f);
    EXPECT_FLOAT_EQ(a.punktY, 6000.0f);
    EXPECT_FLOAT_EQ(a.cursorX, 5000.0f + (250 + f.ursprung.x) * 10.0f);
    EXPECT_FLOAT_EQ(a.cursorY, 2000.0f + (300 + f.ursprung.y) * 10.0f);
    EXPECT_NEAR(a.entfernung, f.entfernung, 1e-4f);
    EXPECT_NEAR(a.peilung, f.peilung, 0.05f);
  }
}

TEST(Kartenseite, CompetitorColoursWindRoseAndPositionLine) {
  const FarbeRGB farben[] = {{189, 178, 3}, {254, 101, 30}, {29, 151, 255}, {59, 115, 59},  {0, 0, 255},
                             {0, 255, 0},   {141, 7, 39},   {59, 155, 9},   {255, 0, 0},    {248, 104, 240}};
  for (int32_t i = 0; i < 25; ++i) {
    const FarbeRGB soll = farben[std::min(i, 19) % 10];
    const FarbeRGB f = Konkurrentenfarbe(i);
    EXPECT_EQ(f.rot * 65536 + f.gruen * 256 + f.blau, soll.rot * 65536 + soll.gruen * 256 + soll.blau) << i;
  }
  // The arrow flickers over Windstaerke degrees about the wind direction.
  Windrichtung = 1.0f;
  Windstaerke = 10.0f;
  EXPECT_FLOAT_EQ(Windrosenrichtung(0.5), 1.0f);
  EXPECT_NEAR(Windrosenrichtung(0.0), 1.0f - 5 / 57.3f, 1e-6f);
  EXPECT_NEAR(Windrosenrichtung(0.999999), 1.0f + 5 / 57.3f, 1e-5f);
  EXPECT_EQ(Positionszeile(51.5f, 9.25f), "51.50000N    51:30:00N       9.25000E    009:15:00E");
}

TEST(Kartenseite, MouseOnThePageMovesTheCursorAndTheButtonsMarkAPointOrBringTheGliderBack) {
  SetzeVariablenZurueck();
  SetzeKartenseiteZurueck();
  kx::window::FakeMouse maus;
  kx::window::installMouse(&maus);
  Bildschirm(400, 300);
  Kartengrenzen = {0, 10000, 0, 10000};
  KartenBreite = KartenHoehe = 1000;
  Kartenseite = 1;
  Kartenfenster[0] = 300;
  Kartenfenster[2] = 150;
  Kartenversatz = {40, -20};
  mausbewegung(12, 34, false, false, false);
  EXPECT_EQ(Kartenursprung.x, 12);
  EXPECT_EQ(Kartenursprung.y, 34);
  maustaste(kx::window::MouseButton::Left, 50, 60);
  EXPECT_EQ(Kartenklick.x, 350);
  EXPECT_EQ(Kartenklick.y, 210);

  // Following the glider, the right button puts the cursor on it (near the picture's west edge the
  // window stops, so left of the centre) and clears the scroll offsets.
  Aufgabentyp = 2;
  Navmodell = 1;
  FlugzeugX = 1000;
  FlugzeugY = 5000;
  maustaste(kx::window::MouseButton::Right, 50, 60);
  EXPECT_EQ(Kartenklick.x, 350);
  EXPECT_EQ(Kartenursprung.x, 99);
  EXPECT_EQ(Kartenursprung.y, 149);
  EXPECT_EQ(Kartenversatz.x, 0);
  EXPECT_EQ(Kartenversatz.y, 0);
  ASSERT_FALSE(maus.warps.empty());
  EXPECT_EQ(maus.warps.back().x, 99);
  EXPECT_EQ(maus.warps.back().y, 149);
  // Without a navigation model the middle button brings the clicked point under the cursor.
  Navmodell = 0;
  maustaste(kx::window::MouseButton::Middle, 5, 5);
  EXPECT_EQ(Kartenziel.x, 350);
  EXPECT_EQ(Kartenziel.y, 210);
  EXPECT_EQ(Kartenursprung.x, 199);
  EXPECT_EQ(Kartenursprung.y, 149);
  Kartenseite = 0;
  kx::window::installMouse(nullptr);
}

// ---- What the page draws in which order ---------------------------------------------------------

constexpr Pixel kGrund = rgb(100, 100, 100);
constexpr Pixel kWeiss = rgb(255, 255, 255), kSchwarz = rgb(0, 0, 0);
constexpr Pixel kGelb = rgb(255, 240, 5), kHell = rgb(241, 246, 186);

// A plain grey picture of 1000 x 1000 pixels at 10 m per pixel on a 400 x 300 screen. The glider,
// the clicked point and one airfield lie at picture pixel (500, 500), the middle of the screen; the
// cursor stands 10 pixels right of it. One competitor flies at picture pixel (600, 560), and one
// track sample lies under the read-out box, one under the competitor list.
class Kartenbild : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeKartenseiteZurueck();
    SetzeOptionstastenZurueck();
    SetzeFlugverkehrZurueck();
    SetzeKonkurrentenZurueck();
    SetzeFlugschreiberZurueck();
    Bildschirm(400, 300);
    Sprache = 2;
    SetzeSprachtexte();
    for (float& f : Einheitenfaktoren) f = 1.0f;
    LadeSchriften();
    KartenBreite = KartenHoehe = 1000;
    Kartengrenzen = {0, 10000, 0, 10000};
    KartenPuffer = kx::kit::allocateBuffer(KartenBreite, KartenHoehe);
    Bildschirmpuffer = kx::kit::allocateBuffer(Bildbreite, Bildhoehe);
    kx::kit::clear(*kx::kit::bufferByHandle(KartenPuffer), kGrund);
    Navmodell = 1;
    Kompasskurs = 0;
    FlugzeugX = FlugzeugY = 5000;
    Kartenziel = Kartenklick = {500, 500};
    Kartenursprung = {210, 160};
    AnzahlFlugplaetze = 1;
    Flugplaetze[0].Bahnpunkt1 = {5000, 5000, 0};
    FlugplaetzeAufKarte = 1;
    Windstaerke = 5;
    KumpelInfo = 1;
    NamenAnzeigen = 1;
    AnzahlKonkurrenten = 1;
    AnzahlVerkehrsobjekte = 3;
    Verkehrsobjekte[2].X = 6000;
    Verkehrsobjekte[2].Y = 5600;
    Verkehrsobjekte[2].Aktiv = 1;
    Konkurrenten[0].Konkurrentenname = "Anna           ";
    FlugwegAufKarte = 1;
    spur(1, 100, 33);
    spur(2, 345, Sichtfenster[3] - 4);
    FlugwegAnzahl = 3;
  }
  void TearDown() override {
    kx::kit::freeAllBuffers();
    kx::kit::freeAllFonts();
    KartenPuffer = -1;
  }
  // Track sample i at screen pixel (x, y) of the window from (300, 350).
  void spur(int32_t i, int32_t x, int32_t y) {
    Flugweg[i].Laengengrad = MeterZuLaenge(KartenXZuMeter(static_cast<float>(300 + x)));
    Flugweg[i].Breitengrad = MeterZuBreite(KartenYZuMeter(static_cast<float>(350 + y)));
  }
  const kx::kit::Buffer& seite() const { return *kx::kit::bufferByHandle(Bildschirmpuffer); }
};

TEST_F(Kartenbild, EachTaskTypeDrawsItsLayersInTheOrderOfThePage) {
  struct Fall {
    int32_t typ;
    bool folgen, konkurrenten, spur;
  };
  const Fall faelle[] = {{1, true, false, true}, {2, true, true, true}, {3, true, true, true},
                         {4, true, true, true},  {5, false, false, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.typ);
    Aufgabentyp = f.typ;
    DrawMapPage();
    const kx::kit::Buffer& s = seite();
    ASSERT_EQ(Kartenfenster[0], 300);
    ASSERT_EQ(Kartenfenster[2], 350);
    // Click marker under the airfield under the heading arrow: the middle shows the arrow's white
    // disc when the glider is followed, else the airfield's yellow disc (under the orientation
    // flight's yellow cover).
    EXPECT_EQ(s.at(200, 150), f.folgen ? kWeiss : kGelb);
    // Outside the arrow the click marker's green cross; the orientation flight covers it.
    const Pixel grund = f.typ == 5 ? kGelb : kGrund;
    EXPECT_EQ(s.at(200 - 15, 150), f.typ == 5 ? kGelb : rgb(0, 255, 0));
    EXPECT_EQ(s.at(200 + 15, 150), f.typ == 5 ? kGelb : rgb(0, 255, 0));
    // The cursor's cross-hair over the arrow's black rim.
    EXPECT_EQ(s.at(210, 153), kWeiss);
    // The read-out box over the wind rose's rings.
    EXPECT_EQ(s.at(364 - 22, 35), kHell);
    EXPECT_EQ(s.at(364 + 22, 35), kSchwarz);
    // A competitor symbol in its colour, the list box over the track, the track over the box.
    EXPECT_EQ(s.at(300, 210 - 13), f.konkurrenten ? rgb(189, 178, 3) : grund);
    EXPECT_EQ(s.at(345, Sichtfenster[3] - 4), f.konkurrenten ? kHell : (f.spur ? kGelb : grund));
    EXPECT_EQ(s.at(100, 33), f.spur ? kGelb : kHell);
  }
}

TEST_F(Kartenbild, ListShowsFlyingFinishedAndLandedOutCompetitorsAndTheMapDrawsTheLandedOneBlack) {
  Aufgabentyp = 2;
  AnzahlKonkurrenten = 3;
  AnzahlVerkehrsobjekte = 5;
  for (int32_t i = 0; i < 3; ++i) {
    Verkehrsobjekte[2 + i].X = 6000;
    Verkehrsobjekte[2 + i].Y = 4000.0f + 500.0f * i;
    Verkehrsobjekte[2 + i].Aktiv = i == 2 ? 0 : 1;
  }
  Konkurrenten[1].Konkurrentenname = "Bruno          ";
  Konkurrenten[2].Konkurrentenname = "Carla          ";
  Konkurrenten[1].ImZiel = 1;
  Konkurrenten[1].Schnitt = 87.5f;
  DrawMapPage();
  const kx::kit::Buffer& s = seite();
  // The landed-out competitor's symbol (picture (600, 500)) is drawn in (1, 1, 1).
  EXPECT_EQ(s.at(300, 150 - 8), rgb(1, 1, 1));
  // Rows in the competitors' colours: flying, finished, landed out (the box raised to hold three).
  const int32_t y0 = Sichtfenster[3] - 2 - 4 - 28 - 13 * 2;
  auto inZeile = [&](int32_t i, Pixel farbe) {
    int n = 0;
    for (int32_t y = y0 + 28 + 13 * i - 10; y <= y0 + 28 + 13 * i; ++y)
      for (int32_t x = 10; x < 350; ++x) n += s.at(x, y) == farbe;
    return n;
  };
  EXPECT_GT(inZeile(0, rgb(189, 178, 3)), 8);
  EXPECT_GT(inZeile(1, rgb(254, 101, 30)), 8);
  EXPECT_GT(inZeile(2, rgb(29, 151, 255)), 8);
  EXPECT_EQ(inZeile(0, rgb(254, 101, 30)) + inZeile(1, rgb(29, 151, 255)), 0);
}

// However few competitors there are, every row of the list is written whole inside its box, above
// the screen's bottom edge.
TEST_F(Kartenbild, EveryRowOfTheCompetitorListLiesInsideItsBox) {
  Aufgabentyp = 2;
  const Pixel farben[5] = {rgb(189, 178, 3), rgb(254, 101, 30), rgb(29, 151, 255), rgb(59, 115, 59), rgb(0, 0, 255)};
  // The text's pixels, also where its edges blend with the box.
  const auto nahe = [](Pixel p, Pixel q) {
    return std::abs(kx::kit::redOf(p) - kx::kit::redOf(q)) + std::abs(kx::kit::greenOf(p) - kx::kit::greenOf(q)) +
               std::abs(kx::kit::blueOf(p) - kx::kit::blueOf(q)) < 90;
  };
  for (int32_t n : {1, 2, 3, 5}) {
    SCOPED_TRACE(n);
    AnzahlKonkurrenten = n;
    AnzahlVerkehrsobjekte = 2 + n;
    for (int32_t i = 0; i < n; ++i) {
      Verkehrsobjekte[2 + i].X = 9000;  // off the window: only the list shows the colours
      Verkehrsobjekte[2 + i].Y = 9000;
      Verkehrsobjekte[2 + i].Aktiv = 1;
      Konkurrenten[i].Konkurrentenname = "Gyps           ";
      Konkurrenten[i].ImZiel = 0;
    }
    DrawMapPage();
    const kx::kit::Buffer& s = seite();
    const int32_t unten = Sichtfenster[3];
    for (int32_t i = 0; i < n; ++i) {
      int drin = 0, draussen = 0;
      for (int32_t y = 0; y < Bildhoehe; ++y)
        for (int32_t x = 2; x < 350; ++x)
          if (nahe(s.at(x, y), farben[i])) (y < unten - 2 ? drin : draussen) += 1;
      EXPECT_GT(drin, 8) << "row " << i;
      EXPECT_EQ(draussen, 0) << "row " << i;
    }
  }
}

TEST_F(Kartenbild, ClickedPointBecomesTheFinalGlideTargetInLandscapeMetres) {
  Aufgabentyp = 2;
  Kartengrenzen = {4000, 14000, 1000, 11000};
  FlugzeugX = 9000;
  FlugzeugY = 6000;
  Kartenklick = {520, 480};
  DrawMapPage();
  EXPECT_FLOAT_EQ(Kartenpunkt[0], 4000 + 5200.0f);
  EXPECT_FLOAT_EQ(Kartenpunkt[1], 1000 + 4800.0f);
  // The cursor 10 px right and 10 px below the glider's place, which is the picture's middle.
  EXPECT_FLOAT_EQ(Kartencursor[0], 4000 + 5100.0f);
  EXPECT_FLOAT_EQ(Kartencursor[1], 1000 + 5100.0f);
}

}  // namespace
