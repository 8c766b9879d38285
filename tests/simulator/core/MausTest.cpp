#include <gtest/gtest.h>

#include <cmath>

#include "Input.h"
#include "Steuerung.h"
#include "Variablen.h"
#include "Win_Verwaltung_Maus.h"

namespace {

using kx::window::MouseButton;

class Maus : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeMausZurueck();
    kx::window::installMouse(&maus);
    Bildbreite = 800;
    Bildhoehe = 600;
    KopfwinkelGier = 0;
  }
  void TearDown() override { kx::window::installMouse(nullptr); }

  kx::window::FakeMouse maus;
};

TEST_F(Maus, CockpitHeadLookFollowsTheCursor) {
  Cockpitansicht = 1;
  struct Fall {
    int x, y;
    float gierGrad, nickGrad;
  };
  // c = 400, d = 300: +-170 degrees at the edges, 80 degrees at the top row, at least -0.2 rad.
  const Fall faelle[] = {
      {400, 0, 0.0f, 80.0f},
      {0, 150, 170.0f, 80.0f - 95.0f / 2},
      {-50, 150, 170.0f, 80.0f - 95.0f / 2},   // clamped to the window
      {799, 599, -169.575f, -0.2f * 57.3f},    // pitch floored
  };
  maus.move(400, 300);
  maus.press(MouseButton::Left);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.x * 1000 + f.y);
    maus.move(f.x, f.y);
    VerarbeiteMaus();
    EXPECT_NEAR(KopfwinkelGier * 57.3f, f.gierGrad, 0.01f);
    EXPECT_NEAR(Kopfwinkel * 57.3f, f.nickGrad, 0.01f);
  }
  // Without a button (and without MausblickOhneTaste) a move does not look.
  maus.release(MouseButton::Left);
  maus.move(400, 0);
  VerarbeiteMaus();
  EXPECT_NEAR(KopfwinkelGier * 57.3f, -169.575f, 0.01f);
  MausblickOhneTaste = 1;
  maus.move(400, 0);
  VerarbeiteMaus();
  EXPECT_NEAR(KopfwinkelGier, 0.0f, 1e-6f);
}

TEST_F(Maus, CockpitPressesPlaceTheCursorAtTheLook) {
  Cockpitansicht = 1;
  KopfwinkelNeutral = 0.3f;
  KopfwinkelGier = 0.5f;
  Kopfwinkel = 1.0f;
  maustaste(MouseButton::Left, 10, 10);
  EXPECT_EQ(MausLinks, 1);
  ASSERT_EQ(maus.warps.size(), 1u);
  // x = 400 - round(0.5 * 57.3 / (170 / 400)), y = round((57.3 - 80) / (-95 / 300)).
  EXPECT_EQ(maus.warps[0].x, 400 - 67);
  EXPECT_EQ(maus.warps[0].y, 72);
  // Dragging from there keeps the look.
  mausbewegung(maus.warps[0].x, maus.warps[0].y, true, false, false);
  EXPECT_NEAR(KopfwinkelGier, 0.5f, 0.01f);
  EXPECT_NEAR(Kopfwinkel, 1.0f, 0.01f);

  maustaste(MouseButton::Right, 10, 10);
  EXPECT_EQ(MausRechts, 1);
  EXPECT_FLOAT_EQ(Kopfwinkel, 0.3f);
  EXPECT_FLOAT_EQ(KopfwinkelGier, 0.0f);
  EXPECT_EQ(maus.warps.back().x, 400);
  EXPECT_EQ(maus.warps.back().y, 300);
  maustastelos(MouseButton::Right);
  maustastelos(MouseButton::Left);
  EXPECT_EQ(MausRechts, 0);
  EXPECT_EQ(MausLinks, 0);
}

TEST_F(Maus, OrbitDragAndZoom) {
  Cockpitansicht = 0;
  Orbitansicht = 1;
  KameraAzimut = 0;
  KameraElevation = 0;
  KameraAbstand = 25;
  maus.move(100, 100);
  maus.press(MouseButton::Left);  // moves the cursor to the centre, no drag
  maus.move(410, 290);
  VerarbeiteMaus();
  EXPECT_NEAR(KameraAzimut * 57.3f, -5.0f, 1e-3f);  // half a degree per pixel
  EXPECT_NEAR(KameraElevation * 57.3f, -5.0f, 1e-3f);
  maus.release(MouseButton::Left);
  maus.press(MouseButton::Right);
  maus.move(400, 300 + 500);
  VerarbeiteMaus();
  EXPECT_FLOAT_EQ(KameraAbstand, 250.0f);
  maus.move(400, 300);
  maus.move(400, 0);
  VerarbeiteMaus();
  EXPECT_FLOAT_EQ(KameraAbstand, 12.0f);
  // Both buttons: neither drag nor zoom.
  maus.press(MouseButton::Left);
  maus.move(420, 320);
  VerarbeiteMaus();
  EXPECT_FLOAT_EQ(KameraAbstand, 12.0f);
  EXPECT_NEAR(KameraAzimut * 57.3f, -5.0f, 1e-3f);
}

TEST_F(Maus, FreeCameraLooksAndRecentresAtTheEdges) {
  Cockpitansicht = 0;
  FreieKamera = 1;
  KameraAzimut = 0;
  KameraElevation = 0;
  MausX = 400;
  MausY = 300;
  maus.move(400, 300);
  maus.press(MouseButton::Left);  // a press does not move the cursor with the free camera
  maus.move(440, 260);
  VerarbeiteMaus();
  EXPECT_TRUE(maus.warps.empty());
  EXPECT_NEAR(KameraAzimut * 57.3f, 10.0f, 1e-3f);  // a quarter degree per pixel
  EXPECT_NEAR(KameraElevation * 57.3f, 10.0f, 1e-3f);
  maus.move(798, 250);  // the right edge: back to the centre on x only, no look
  VerarbeiteMaus();
  ASSERT_EQ(maus.warps.size(), 1u);
  EXPECT_EQ(maus.warps[0].x, 400);
  EXPECT_EQ(maus.warps[0].y, 250);
  EXPECT_NEAR(KameraAzimut * 57.3f, 10.0f, 1e-3f);
  maus.doubleClick(MouseButton::Left);
  VerarbeiteMaus();
  EXPECT_EQ(maus.warps.back().x, 400);
  EXPECT_EQ(maus.warps.back().y, 300);
}

}  // namespace
