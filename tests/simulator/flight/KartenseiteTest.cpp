// The map page's window: following the glider, stopping at the picture's edges, edge scrolling,
// and the picture copied onto the page with the heading arrow at the glider.
#include <gtest/gtest.h>

#include "Aufgabenkarte.h"
#include "Buffer.h"
#include "Kartenseite.h"
#include "Variablen.h"
#include "Win_Verwaltung_Maus.h"

namespace {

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

TEST(Kartenseite, PageShowsThePictureAroundTheGliderWithItsArrow) {
  SetzeVariablenZurueck();
  Bildbreite = 200;
  Bildhoehe = 100;
  Sichtfenster[0] = 0;
  Sichtfenster[1] = 199;
  Sichtfenster[2] = 0;
  Sichtfenster[3] = 99;
  KartenBreite = 1000;
  KartenHoehe = 500;
  Kartengrenzen = {0, 10000, 0, 5000};  // 10 m per pixel
  KartenPuffer = kx::kit::allocateBuffer(KartenBreite, KartenHoehe);
  Bildschirmpuffer = kx::kit::allocateBuffer(Bildbreite, Bildhoehe);
  kx::kit::Buffer& bild = *kx::kit::bufferByHandle(KartenPuffer);
  for (int y = 0; y < KartenHoehe; ++y)
    for (int x = 0; x < KartenBreite; ++x) bild.plot(x, y, kx::kit::rgb(x % 200, y % 100, 77));
  Aufgabentyp = 2;
  Navmodell = 1;
  Kompasskurs = 0;
  FlugzeugX = 5000;
  FlugzeugY = 2500;
  Kartenversatz = {0, 0};
  Kartenursprung = {100, 50};
  Kartenklick = {0, 0};
  DrawMapPage();
  const kx::kit::Buffer& seite = *kx::kit::bufferByHandle(Bildschirmpuffer);
  const int32_t links = Kartenfenster[0], oben = Kartenfenster[2];
  EXPECT_EQ(links, MeterZuKartenX(FlugzeugX) - 100);
  EXPECT_EQ(oben, MeterZuKartenY(FlugzeugY) - 50);
  // Away from the cross-hair and the arrow the page is the picture.
  for (const auto& q : {std::pair{10, 10}, std::pair{180, 90}, std::pair{150, 20}})
    EXPECT_EQ(seite.at(q.first, q.second), bild.at(links + q.first, oben + q.second)) << q.first;
  // The arrow changes the page near the glider's place at the screen centre.
  int anders = 0;
  for (int y = 30; y < 70; ++y)
    for (int x = 80; x < 120; ++x)
      if (x != 100 && y != 50 && seite.at(x, y) != bild.at(links + x, oben + y)) ++anders;
  EXPECT_GT(anders, 0);
  kx::kit::freeAllBuffers();
  KartenPuffer = -1;
}

TEST(Kartenseite, MouseOnThePageMovesTheCursorAndTheLeftButtonMarksAPicturePoint) {
  SetzeVariablenZurueck();
  Kartenseite = 1;
  Kartenfenster[0] = 300;
  Kartenfenster[2] = 150;
  Kartenklick = {0, 0};
  mausbewegung(12, 34, false, false, false);
  EXPECT_EQ(Kartenursprung.x, 12);
  EXPECT_EQ(Kartenursprung.y, 34);
  maustaste(kx::window::MouseButton::Right, 50, 60);
  EXPECT_EQ(Kartenklick.x, 0);
  maustaste(kx::window::MouseButton::Left, 50, 60);
  EXPECT_EQ(Kartenklick.x, 350);
  EXPECT_EQ(Kartenklick.y, 210);
  Kartenseite = 0;
}

}  // namespace
