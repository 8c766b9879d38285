#include <gtest/gtest.h>

#include "Buffer.h"

namespace kx::kit {
namespace {

// A buffer whose pixel (x, y) holds x + 1000 y, so positions can be read back from colours.
Buffer numbered(int w, int h) {
  Buffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.row(y)[x] = Pixel(x + 1000 * y);
  return b;
}

TEST(BufferTest, InvalidSizesGiveEmptyBuffers) {
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {kMaxSide + 1, 1}, {16384, 16384}}) {
    Buffer b(w, h);
    EXPECT_TRUE(b.empty()) << w << "x" << h;
    EXPECT_EQ(b.at(0, 0), 0u);
  }
  EXPECT_EQ(allocateBuffer(0, 5), -1);
}

TEST(BufferTest, TableSelectsFreesAndFallsBackToAnEmptyBuffer) {
  freeAllBuffers();
  EXPECT_EQ(activeHandle(), -1);
  EXPECT_TRUE(activeBuffer().empty());
  const int a = allocateBuffer(8, 4), b = allocateBuffer(3, 3);
  ASSERT_GE(a, 0);
  ASSERT_NE(a, b);
  EXPECT_TRUE(selectBuffer(a));
  EXPECT_EQ(activeBuffer().width(), 8);
  EXPECT_FALSE(selectBuffer(999));
  EXPECT_EQ(activeHandle(), a);
  freeBuffer(a);
  EXPECT_EQ(activeHandle(), -1);
  EXPECT_EQ(bufferByHandle(a), nullptr);
  activeBuffer().plot(0, 0, 1);  // nothing active: a no-op, not a crash
  ASSERT_NE(bufferByHandle(b), nullptr);
  freeAllBuffers();
  EXPECT_EQ(bufferByHandle(b), nullptr);
}

TEST(BufferTest, CopyRectPlacesTheLowerLeftCornerAndClips) {
  const Buffer src = numbered(10, 10);
  Buffer dst(6, 6, 7);
  // Columns 2..4, rows 1..2 of the source, lower-left corner at (0, 5): rows 4..5 of dst.
  copyRect(src, {2, 4, 1, 2}, dst, 0, 5);
  EXPECT_EQ(dst.at(0, 4), Pixel(2 + 1000));
  EXPECT_EQ(dst.at(2, 5), Pixel(4 + 2000));
  EXPECT_EQ(dst.at(3, 5), 7u);
  EXPECT_EQ(dst.at(0, 3), 7u);
  // Hanging over every edge of both buffers: only the overlap is copied.
  Buffer d2(4, 4, 7);
  copyRect(src, {-5, 20, -5, 20}, d2, -3, 12);
  // The 26 x 26 rectangle's top-left (-5, -5) lands at (-3, 12 - 25) = (-3, -13), so source
  // pixel (0, 8) lands at (2, 0).
  EXPECT_EQ(d2.at(2, 0), Pixel(0 + 1000 * 8));
  EXPECT_EQ(d2.at(3, 1), Pixel(1 + 1000 * 9));
  EXPECT_EQ(d2.at(1, 0), 7u);
  EXPECT_EQ(d2.at(2, 2), 7u);
  copyRect(src, {0, 9, 0, 9}, d2, 100, 100);  // entirely outside: nothing
}

TEST(BufferTest, CopyWithinOneBufferHandlesOverlap) {
  Buffer b = numbered(5, 5);
  copyRect(b, {0, 4, 0, 3}, b, 0, 4);  // rows 0..3 move down by one
  EXPECT_EQ(b.at(2, 4), Pixel(2 + 3000));
  EXPECT_EQ(b.at(2, 1), Pixel(2 + 0));
  EXPECT_EQ(b.at(2, 0), Pixel(2));
}

TEST(BufferTest, KeyPixelsOfThePageTakeThePictureWhereBothReach) {
  const Pixel key = rgb(1, 2, 3), drawn = rgb(220, 0, 0), under = rgb(0, 0, 255);
  Buffer page(3, 2, key);
  page.row(0)[1] = drawn;
  page.row(1)[0] = 0;  // black drawn on the page stays
  const Buffer picture(4, 1, under);
  fillKeyFrom(page, picture, key);
  EXPECT_EQ(page.at(0, 0), under);
  EXPECT_EQ(page.at(1, 0), drawn);
  EXPECT_EQ(page.at(2, 0), under);
  EXPECT_EQ(page.at(0, 1), 0u);
  EXPECT_EQ(page.at(1, 1), key);  // below the picture's last row
}

TEST(BufferTest, BlocksRunBottomToTopFromTheLowerLeftCorner) {
  const Buffer src = numbered(10, 10);
  Block blk = readBlock(src, 2, 5, 3, 2);  // columns 2..4, rows 4..5
  ASSERT_EQ(blk.pixels.size(), 6u);
  EXPECT_EQ(blk.pixels[0], Pixel(2 + 5000));  // first row: the bottom row
  EXPECT_EQ(blk.pixels[3], Pixel(2 + 4000));
  // Reading past the buffer gives zeros there.
  Block edge = readBlock(src, 8, 0, 4, 2);
  EXPECT_EQ(edge.pixels[0], Pixel(8));
  EXPECT_EQ(edge.pixels[2], 0u);
  EXPECT_EQ(edge.pixels[4], 0u);
  // Writing puts it back at the same corner; a clip rectangle cuts it.
  Buffer dst(10, 10);
  writeBlock(dst, blk, 2, 5);
  EXPECT_EQ(dst.at(4, 4), Pixel(4 + 4000));
  Buffer clipped(10, 10);
  clipped.setClip({0, 9, 5, 9});
  writeBlock(clipped, blk, 2, 5);
  EXPECT_EQ(clipped.at(2, 5), Pixel(2 + 5000));
  EXPECT_EQ(clipped.at(2, 4), 0u);
  writeBlock(dst, blk, -100, 1000);  // outside: nothing
  flipBlock(blk);
  EXPECT_EQ(blk.pixels[0], Pixel(2 + 4000));
}

TEST(BufferTest, ScaleFillsTheTargetSizeAndRejectsNonsense) {
  Block b;
  b.width = 2;
  b.height = 2;
  b.pixels = {rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 0, 255), rgb(255, 255, 255)};
  const Block up = scaleBlock(b, 7, 5);
  EXPECT_EQ(up.width, 7);
  EXPECT_EQ(up.pixels.size(), 35u);
  EXPECT_EQ(up.pixels[0], rgb(0, 0, 0));     // corners keep their colours
  EXPECT_EQ(up.pixels[34], rgb(255, 255, 255));
  const Block down = scaleBlock(b, 1, 1);
  EXPECT_EQ(down.pixels[0], rgb(128, 64, 128));  // the mean
  EXPECT_TRUE(scaleBlock(b, 0, 5).empty());
  EXPECT_TRUE(scaleBlock(Block{}, 5, 5).empty());
  Block bad = b;
  bad.width = 100;  // claims more pixels than it has
  EXPECT_TRUE(scaleBlock(bad, 5, 5).empty());
}

TEST(BufferTest, GreyUsesLuminanceWeights) {
  std::vector<Pixel> p = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 255)};
  convertToGrey(p);
  EXPECT_EQ(p[0], rgb(76, 76, 76));
  EXPECT_EQ(p[1], rgb(150, 150, 150));
  EXPECT_EQ(p[2], rgb(29, 29, 29));
  EXPECT_EQ(p[3], rgb(255, 255, 255));
}

}  // namespace
}  // namespace kx::kit
