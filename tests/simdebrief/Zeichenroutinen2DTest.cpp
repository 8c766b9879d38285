/*
 * Draws into a 100 by 100 buffer that the fixture allocates and selects before each test and frees
 * after it. The tests then check single pixels: the direction arrow's head for four headings, and
 * shapes cut at a clip rectangle.
 */
#include <gtest/gtest.h>

#include "Buffer.h"
#include "Draw.h"
#include "Zeichenroutinen2D.h"

namespace {

class Zeichenroutinen2D : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = kx::kit::allocateBuffer(100, 100);
    kx::kit::selectBuffer(handle);
  }
  void TearDown() override { kx::kit::freeBuffer(handle); }
  kx::kit::Pixel at(int x, int y) { return kx::kit::activeBuffer().at(x, y); }
  int handle = -1;
};

TEST_F(Zeichenroutinen2D, ArrowHeadTurnsClockwiseFromUp) {
  const kx::kit::Pixel rot = kx::kit::rgb(255, 0, 0);
  struct Fall {
    float richtung;
    int dx, dy;  // a point of the head, 22 px from the centre
  };
  // Direction 0 points up (negative y) and 90 to the right, so the head pixel 22 px from (50, 50)
  // turns clockwise.
  for (const Fall& f : {Fall{0, 0, -22}, Fall{90, 22, 0}, Fall{180, 0, 22}, Fall{270, -22, 0}}) {
    kx::kit::clear(kx::kit::activeBuffer(), 0);
    ZeichneRichtungspfeil(50, 50, f.richtung);
    EXPECT_EQ(at(50 + f.dx, 50 + f.dy), rot) << f.richtung;
    // The opposite side holds no head.
    EXPECT_EQ(at(50 - f.dx, 50 - f.dy), 0u) << f.richtung;
    EXPECT_EQ(at(50, 50), kx::kit::rgb(255, 255, 255)) << f.richtung;
  }
}

TEST_F(Zeichenroutinen2D, ShapesKeepToTheClip) {
  // The clip keeps x to 0..49, so the rectangle and the line stop at column 49.
  kx::kit::activeBuffer().setClip({0, 49, 0, 99});
  ZeichneRechteck(40, 10, 60, 20, 0, 0, 255);
  EXPECT_EQ(at(45, 15), kx::kit::rgb(0, 0, 255));
  EXPECT_EQ(at(55, 15), 0u);
  ZeichneLinie(0, 30, 99, 30, 0, 255, 0);
  EXPECT_EQ(at(49, 30), kx::kit::rgb(0, 255, 0));
  EXPECT_EQ(at(50, 30), 0u);
}

}  // namespace
