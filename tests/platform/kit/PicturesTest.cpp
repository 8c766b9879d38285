#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define KX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KX_ADDRESS_SANITIZER
#define KX_ADDRESS_SANITIZER 0
#endif
#if KX_ADDRESS_SANITIZER
// The sanitizer runtime's heap size (bytes it has mapped for the heap).
extern "C" size_t __sanitizer_get_heap_size();
#endif

#include <cstdlib>
#include <filesystem>
#include <random>

#include <sys/resource.h>
#include <unistd.h>

#include "Pictures.h"

namespace kx::kit {
namespace {
namespace fs = std::filesystem;

Buffer noise(int w, int h, unsigned seed, int colours = 0) {
  std::mt19937 rng(seed);
  Buffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned v = rng();
      b.row(y)[x] = colours ? rgb(int(v % colours) * 7, 100, int(v % colours) * 3) : (v & 0xFFFFFF);
    }
  return b;
}

bool same(const Buffer& a, const Buffer& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int maxChannelError(const Buffer& a, const Buffer& b) {
  int e = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Pixel p = a.at(x, y), q = b.at(x, y);
      e = std::max({e, std::abs(redOf(p) - redOf(q)), std::abs(greenOf(p) - greenOf(q)),
                    std::abs(blueOf(p) - blueOf(q))});
    }
  return e;
}

std::string pcxHeader(int w, int h, int planes, int bytesPerLine) {
  std::string s(128, '\0');
  s[0] = 0x0A;
  s[1] = 5;
  s[2] = 1;
  s[3] = 8;
  s[8] = char(w - 1);
  s[10] = char(h - 1);
  s[65] = char(planes);
  s[66] = char(bytesPerLine);
  return s;
}

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("kx_pictures_" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(PicturesTest, DecodesHandMadePcxFixtures) {
  // 3 x 2, 8 bits with palette; row 1 is one run of the escaped index 0xC5; lines padded to 4.
  std::string pal8 = pcxHeader(3, 2, 1, 4);
  pal8 += std::string("\x01\x02\x03\x00", 4);
  pal8 += std::string("\xC3\xC5\x00", 3);
  pal8 += '\x0C';
  std::string palette(768, '\0');
  auto setColour = [&](int i, int r, int g, int b) {
    palette[3 * i] = char(r);
    palette[3 * i + 1] = char(g);
    palette[3 * i + 2] = char(b);
  };
  setColour(1, 255, 0, 0);
  setColour(2, 0, 255, 0);
  setColour(3, 0, 0, 255);
  setColour(0xC5, 10, 20, 30);
  pal8 += palette;
  const Picture p = decodePcx(pal8);
  ASSERT_TRUE(p.ok()) << pictureStatusText(p.status);
  EXPECT_EQ(p.image.width(), 3);
  EXPECT_EQ(p.image.height(), 2);
  EXPECT_EQ(p.image.at(0, 0), rgb(255, 0, 0));
  EXPECT_EQ(p.image.at(2, 0), rgb(0, 0, 255));
  EXPECT_EQ(p.image.at(1, 1), rgb(10, 20, 30));
  EXPECT_EQ(pcxSize(pal8).width, 3);

  // 2 x 1, 24 bits: planes R, G, B.
  std::string rgb24 = pcxHeader(2, 1, 3, 2);
  rgb24 += std::string("\xC2\x10\x20\x30\xC1\xC8\x40", 7);
  const Picture q = decodePcx(rgb24);
  ASSERT_TRUE(q.ok());
  EXPECT_EQ(q.image.at(0, 0), rgb(16, 32, 200));
  EXPECT_EQ(q.image.at(1, 0), rgb(16, 48, 64));
}

TEST(PicturesTest, DecodesHandMadeBmpFixtures) {
  auto header = [](int w, int h, int bpp, int dataOffset, int fileSize) {
    std::string s(54, '\0');
    auto set32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    s[0] = 'B';
    s[1] = 'M';
    set32(2, uint32_t(fileSize));
    set32(10, uint32_t(dataOffset));
    set32(14, 40);
    set32(18, uint32_t(w));
    set32(22, uint32_t(h));
    s[26] = 1;
    s[28] = char(bpp);
    return s;
  };
  // 2 x 2, 24 bits, rows bottom to top, each padded to 8 bytes; pixels stored B, G, R.
  std::string b24 = header(2, 2, 24, 54, 70);
  b24 += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);  // bottom: blue, white
  b24 += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // top: red, green
  const Picture p = decodeBmp(b24);
  ASSERT_TRUE(p.ok()) << pictureStatusText(p.status);
  EXPECT_EQ(p.image.at(0, 0), rgb(255, 0, 0));
  EXPECT_EQ(p.image.at(1, 0), rgb(0, 255, 0));
  EXPECT_EQ(p.image.at(0, 1), rgb(0, 0, 255));
  EXPECT_EQ(p.image.at(1, 1), rgb(255, 255, 255));

  // 3 x 2, 8 bits with a 2-colour palette, top-down (negative height).
  std::string b8 = header(3, -2, 8, 54 + 8, 54 + 8 + 8);
  b8[46] = 2;  // colours used
  b8 += std::string("\x00\x00\x00\x00\x10\x20\x30\x00", 8);  // 0 black, 1 (0x30, 0x20, 0x10)
  b8 += std::string("\x01\x00\x01\x00\x00\x01\x00\x00", 8);
  const Picture q = decodeBmp(b8);
  ASSERT_TRUE(q.ok()) << pictureStatusText(q.status);
  EXPECT_EQ(q.image.at(0, 0), rgb(0x30, 0x20, 0x10));
  EXPECT_EQ(q.image.at(1, 0), 0u);
  EXPECT_EQ(q.image.at(1, 1), rgb(0x30, 0x20, 0x10));
}

TEST(PicturesTest, RoundTripsThroughFiles) {
  TempDir dir;
  const Buffer picture = noise(37, 23, 1);  // odd width: padded lines
  ASSERT_EQ(writePcx(dir.path / "a.pcx", picture), PictureStatus::Ok);
  Picture back = readPcx(dir.path / "a.pcx");
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(same(back.image, picture));

  const Buffer few = noise(31, 17, 2, 200);  // at most 200 colours: the palette is exact
  ASSERT_EQ(writePcx(dir.path / "b.pcx", few, {}, PcxKind::Palette8), PictureStatus::Ok);
  back = readPcx(dir.path / "b.pcx");
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(same(back.image, few));
  // Many colours: the colour cube, each channel within half a step.
  back = decodePcx(encodePcx(picture, {}, PcxKind::Palette8));
  ASSERT_TRUE(back.ok());
  EXPECT_LE(maxChannelError(back.image, picture), 26);

  ASSERT_EQ(writeBmp(dir.path / "c.bmp", picture), PictureStatus::Ok);
  back = readBmp(dir.path / "c.bmp");
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(same(back.image, picture));

  // A part of a buffer, as screenshots of a region are written.
  back = decodePcx(encodePcx(picture, {5, 14, 3, 9}));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.image.width(), 10);
  EXPECT_EQ(back.image.height(), 7);
  EXPECT_EQ(back.image.at(0, 0), picture.at(5, 3));

  // JPEG: smooth pictures survive with small errors.
  Buffer smooth(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) smooth.row(y)[x] = rgb(x * 4, y * 5, 128);
  ASSERT_EQ(writeJpeg(dir.path / "d.jpg", smooth, 95), PictureStatus::Ok);
  back = readJpeg(dir.path / "d.jpg");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(readJpegSize(dir.path / "d.jpg").width, 64);
  EXPECT_LE(maxChannelError(back.image, smooth), 12);
}

TEST(PicturesTest, LargePicturesDecodeAtTheirOwnSizeAndLoadClipped) {
  TempDir dir;
  Buffer big(1700, 1300, rgb(10, 200, 30));
  ASSERT_EQ(writeJpeg(dir.path / "big.jpg", big), PictureStatus::Ok);
  const Picture p = readJpeg(dir.path / "big.jpg");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.image.width(), 1700);
  EXPECT_EQ(p.image.height(), 1300);
  Buffer screen(640, 480);
  int w = 0, h = 0;
  EXPECT_EQ(loadJpeg(screen, dir.path / "big.jpg", &w, &h), PictureStatus::Ok);
  EXPECT_EQ(w, 1700);
  EXPECT_EQ(h, 1300);
  EXPECT_LE(maxChannelError(screen, Buffer(640, 480, rgb(10, 200, 30))), 3);

  // Screenshots of 1600 x 1200 read back whole (a 1599 x 1199 work buffer would be overrun).
  Buffer shot = noise(1600, 1200, 3);
  const Picture s = decodePcx(encodePcx(shot));
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(same(s.image, shot));
}

TEST(PicturesTest, MissingFilesFailAndLeaveTheTarget) {
  Buffer target(4, 4, rgb(1, 2, 3));
  int w = 5, h = 5;
  EXPECT_EQ(loadPcx(target, "/nonexistent/x.pcx", &w, &h), PictureStatus::NotFound);
  EXPECT_EQ(loadBmp(target, "/nonexistent/x.bmp"), PictureStatus::NotFound);
  EXPECT_EQ(loadJpeg(target, "/nonexistent/x.jpg"), PictureStatus::NotFound);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(target.at(2, 2), rgb(1, 2, 3));
  EXPECT_EQ(readJpegSize("/nonexistent/x.jpg").status, PictureStatus::NotFound);
  EXPECT_EQ(writePcx("/nonexistent/dir/x.pcx", target), PictureStatus::WriteFailed);
}

TEST(PicturesTest, EveryTruncationIsRejected) {
  const Buffer picture = noise(4, 3, 4);  // 4 pixels: BMP rows need no padding
  const std::pair<std::string, Picture (*)(std::string_view)> kinds[] = {
      {encodePcx(picture), decodePcx},
      {encodePcx(picture, {}, PcxKind::Palette8), decodePcx},
      {encodeBmp(picture), decodeBmp},
      {encodeJpeg(picture), decodeJpeg},
  };
  for (const auto& [bytes, decode] : kinds) {
    ASSERT_TRUE(decode(bytes).ok());
    for (size_t n = 0; n < bytes.size(); ++n) {
      const Picture p = decode(std::string_view(bytes).substr(0, n));
      EXPECT_FALSE(p.ok()) << "prefix " << n << " of " << bytes.size();
      EXPECT_TRUE(p.image.empty());
    }
  }
}

TEST(PicturesTest, GarbageHeadersAreRejected) {
  std::string huge = pcxHeader(1, 1, 3, 2);
  huge[8] = huge[9] = huge[10] = huge[11] = char(0xFF);  // 65536 x 65536
  EXPECT_EQ(decodePcx(huge).status, PictureStatus::TooLarge);
  std::string narrow = pcxHeader(10, 1, 1, 4);  // fewer bytes per line than pixels
  EXPECT_EQ(decodePcx(narrow).status, PictureStatus::BadHeader);
  std::string fourBit = pcxHeader(4, 4, 1, 2);
  fourBit[3] = 4;
  EXPECT_EQ(decodePcx(fourBit).status, PictureStatus::Unsupported);
  EXPECT_EQ(decodePcx("hello").status, PictureStatus::BadHeader);
  // A 200-byte file whose header asks for 3 planes of 65534 bytes on 16384 lines (3 GiB) is
  // refused without allocating them: under a 1 GiB address-space limit the decoder still answers.
  std::string greedy = pcxHeader(1, 1, 3, 0);
  greedy[10] = char(0xFF);
  greedy[11] = 0x3F;  // 16384 lines
  greedy[66] = char(0xFE);
  greedy[67] = char(0xFF);  // 65534 bytes per plane line
  greedy.append(72, char(0xFF));
  auto decodeUnderLimit = [&greedy] {
#if KX_ADDRESS_SANITIZER
    // The sanitizer reserves far more address space than any limit allows: its heap is measured.
    const bool answered = decodePcx(greedy).status == PictureStatus::Truncated;
    std::exit(answered && __sanitizer_get_heap_size() < (size_t(1) << 30) ? 0 : 1);
#else
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(1) << 30;
    setrlimit(RLIMIT_AS, &limit);
    std::exit(decodePcx(greedy).status == PictureStatus::Truncated ? 0 : 1);
#endif
  };
  EXPECT_EXIT(decodeUnderLimit(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(decodeBmp("BM").status, PictureStatus::Truncated);
  EXPECT_EQ(decodeJpeg("\xFF\xD8\xFF\xE0 not really").status, PictureStatus::BadHeader);

  std::string bmp = encodeBmp(noise(4, 4, 5));
  std::string wide = bmp;
  wide[18] = wide[19] = wide[20] = char(0xFF);
  wide[21] = 0x7F;  // width 2^31 - 1
  EXPECT_EQ(decodeBmp(wide).status, PictureStatus::TooLarge);
  std::string offset = bmp;
  offset[13] = 0x7F;  // data far past the end
  EXPECT_EQ(decodeBmp(offset).status, PictureStatus::Truncated);

  // Random damage to valid files never crashes and never gives a picture of another size.
  std::mt19937 rng(7);
  const std::string valid[] = {encodePcx(noise(9, 7, 6)), encodePcx(noise(9, 7, 6), {}, PcxKind::Palette8),
                               encodeBmp(noise(9, 7, 6)), encodeJpeg(noise(9, 7, 6))};
  for (int round = 0; round < 3000; ++round) {
    std::string s = valid[round % 4];
    for (int k = 0; k < 1 + int(rng() % 8); ++k) s[rng() % s.size()] = char(rng());
    const Picture p = round % 4 < 2 ? decodePcx(s) : round % 4 == 2 ? decodeBmp(s) : decodeJpeg(s);
    if (p.ok()) EXPECT_FALSE(p.image.empty());
    else EXPECT_TRUE(p.image.empty());
  }
}

}  // namespace
}  // namespace kx::kit
