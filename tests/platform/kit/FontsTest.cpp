#include <gtest/gtest.h>

#include "Fonts.h"

namespace kx::kit {
namespace {

constexpr Pixel W = rgb(255, 255, 255);

// The box of the pixels a drawing changed (empty when none).
Rect inked(const Buffer& b) {
  Rect r{b.width(), -1, b.height(), -1};
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.at(x, y)) {
        r.left = std::min(r.left, x);
        r.right = std::max(r.right, x);
        r.top = std::min(r.top, y);
        r.bottom = std::max(r.bottom, y);
      }
  return r;
}

TEST(FontsTest, EveryKitFontNameOpens) {
  for (const std::string& name : kitFontNames()) {
    std::string error;
    auto f = Font::open(name + ".fgf", &error);
    ASSERT_TRUE(f) << name << ": " << error;
    EXPECT_GT(f->height(), 0);
    EXPECT_GT(f->textWidth("12:30"), 0) << name;
  }
  EXPECT_TRUE(Font::open("ARIAL12.FGF"));
  std::string error;
  EXPECT_FALSE(Font::open("comic42", &error));
  EXPECT_FALSE(error.empty());
}

TEST(FontsTest, ExtentsGrowWithTextAndSize) {
  auto small = Font::open("arial10"), large = Font::open("arial20");
  ASSERT_TRUE(small && large);
  EXPECT_EQ(small->textWidth(""), 0);
  EXPECT_LT(small->textWidth("NO"), small->textWidth("NO !!!"));
  EXPECT_LT(small->textWidth("Kestrix"), large->textWidth("Kestrix"));
  EXPECT_LT(small->height(), large->height());
  // Fixed pitch: every character of ff12 is equally wide.
  auto mono = Font::open("ff12");
  EXPECT_EQ(mono->textWidth("iiii"), mono->textWidth("WWWW"));
}

TEST(FontsTest, JustificationPlacesTheTextCell) {
  auto f = Font::open("arial16");
  ASSERT_TRUE(f);
  const std::string text = "Hg 123";
  const int width = f->textWidth(text);
  struct Case {
    AlignX ax;
    AlignY ay;
  };
  for (const Case c : {Case{AlignX::Left, AlignY::Bottom}, Case{AlignX::Centre, AlignY::Centre},
                       Case{AlignX::Right, AlignY::Top}}) {
    Buffer b(200, 100);
    drawText(b, *f, 100, 50, W, text, c.ax, c.ay);
    const Rect r = inked(b);
    ASSERT_FALSE(r.empty());
    // Horizontally the ink lies within the advance box (a pixel of side bearing either way).
    const int boxLeft = c.ax == AlignX::Left ? 100 : c.ax == AlignX::Centre ? 100 - width / 2 : 100 - width + 1;
    EXPECT_GE(r.left, boxLeft - 1);
    EXPECT_LE(r.right, boxLeft + width);
    EXPECT_LE(r.left, boxLeft + 3);
    // Vertically the ink lies inside the cell.
    const int cellTop = c.ay == AlignY::Bottom ? 50 - f->height() + 1 : c.ay == AlignY::Top ? 50 : 50 - f->height() / 2;
    EXPECT_GE(r.top, cellTop);
    EXPECT_LE(r.bottom, cellTop + f->height() - 1);
  }
  // Bottom alignment: the descender of "g" reaches down close to y, never below it.
  Buffer b(200, 100);
  drawText(b, *f, 10, 50, W, "g", AlignX::Left, AlignY::Bottom);
  EXPECT_LE(inked(b).bottom, 50);
  EXPECT_GE(inked(b).bottom, 50 - 2);
}

TEST(FontsTest, TextIsClippedAndCodePage1252IsDrawn) {
  auto f = Font::open("arial12");
  Buffer b(100, 40);
  b.setClip({0, 29, 0, 39});
  drawText(b, *f, 5, 30, W, "WWWWWWWWWW");
  EXPECT_LE(inked(b).right, 29);
  // Bytes above 127 are code page 1252: "é" (0xE9), "°" (0xB0), "€" (0x80) have glyphs.
  for (const char* t : {"\xE9", "\xB0", "\x80"}) {
    Buffer c(40, 40);
    drawText(c, *f, 10, 30, W, t);
    EXPECT_FALSE(inked(c).empty()) << int(static_cast<unsigned char>(t[0]));
  }
  // The digit face lacks "/" of a date; it comes from the fallback face.
  auto digits = Font::open("digi20");
  Buffer d(60, 40);
  drawText(d, *digits, 10, 30, W, "/");
  EXPECT_FALSE(inked(d).empty());
}

TEST(FontsTest, TableSelectsTheCurrentFont) {
  freeAllFonts();
  Buffer b(100, 40);
  drawText(b, 5, 30, W, "none");  // no font selected: nothing
  EXPECT_TRUE(inked(b).empty());
  const int h = loadFont("arial14.fgf");
  ASSERT_GE(h, 0);
  EXPECT_EQ(loadFont("nosuchfont"), -1);
  EXPECT_FALSE(selectFont(h + 7));
  EXPECT_TRUE(selectFont(h));
  EXPECT_EQ(currentFont()->name(), "arial14");
  drawText(b, 5, 30, W, "text");
  EXPECT_FALSE(inked(b).empty());
  freeAllFonts();
  EXPECT_EQ(currentFont(), nullptr);
}

}  // namespace
}  // namespace kx::kit
