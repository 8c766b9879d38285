/*
 * Writes short AVI clips with AviWriter and reads them back with readAvi, checking the size, the
 * rate, the stored frames and the idx1 index for both codecs. Other cases cover the size limit, a
 * process file-size limit that makes writes fail partway, settings that open must refuse, and the
 * quality mapping. Files go into a per-process temp folder that is removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

#include "Avi.h"
#include "Pictures.h"

namespace kx::kit {
namespace {
namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    // The process id keeps test processes running at the same time out of each other's folders.
    path = fs::temp_directory_path() / ("kx_avi_" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// A w x h frame in DIB order (bottom row first): the upper half red, the lower half blue, and
// the frame number in the green of pixel (0, bottom row).
std::vector<uint8_t> frame(int w, int h, int n) {
  std::vector<uint8_t> f(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &f[(static_cast<size_t>(y) * w + x) * 3];
      // In DIB order the rows stored last are the top of the picture, so rows h / 2 and above are
      // upper: rows 5..9 when h = 10.
      const bool upper = y >= h / 2;  // row 0 is the bottom row
      // Bytes are blue, green, red: upper rows become (0, 0, 255), which is red, and lower rows
      // (255, 0, 0), which is blue.
      p[0] = upper ? 0 : 255;
      p[1] = 0;
      p[2] = upper ? 255 : 0;
    }
  f[1] = static_cast<uint8_t>(n);
  return f;
}

uint32_t le32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AviWriter, BothCodecsWriteAFileThatParsesWithSizeRateAndFrames) {
  TempDir dir;
  for (int32_t codec : {kAviUncompressed, kAviMotionJpeg}) {
    SCOPED_TRACE(codec);
    const fs::path file = dir.path / "clip.avi";
    const int w = 17, h = 10;  // 51 bytes a row: padded to 52 in the DIB
    AviWriter avi;
    ASSERT_TRUE(avi.open(file, {codec, w, h, 12, 9000}));
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(avi.writeFrame(frame(w, h, n).data()));
    EXPECT_EQ(avi.frames(), 3);
    // fileBytes is taken before close, so it must already count the index that close adds.
    const uint64_t expected = avi.fileBytes();
    ASSERT_TRUE(avi.close());

    const std::string bytes = bytesOf(file);
    EXPECT_EQ(bytes.size(), expected);
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);  // RIFF size
    const AviInfo info = readAvi(file);
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.codec, codec);
    EXPECT_EQ(info.width, w);
    EXPECT_EQ(info.height, h);
    EXPECT_EQ(info.framesPerSecond, 12);
    EXPECT_EQ(info.totalFrames, 3);
    ASSERT_EQ(info.frames.size(), 3u);
    EXPECT_NE(bytes.find("idx1"), std::string::npos);

    if (codec == kAviUncompressed) {
      const std::string& f = info.frames[2];
      // 17 x 3 = 51 bytes round up to a multiple of 4, giving 52, so the frame is 52 x 10 = 520
      // bytes.
      ASSERT_EQ(f.size(), 52u * h);
      EXPECT_EQ(uint8_t(f[1]), 2);                    // the frame's own number
      EXPECT_EQ(uint8_t(f[0]), 255);                  // bottom row first: blue
      EXPECT_EQ(uint8_t(f[52 * (h - 1) + 2]), 255);   // top row: red
    } else {
      // Each Motion-JPEG frame is a JPEG of its own, upright.
      const Picture p = decodeJpeg(info.frames[1]);
      ASSERT_TRUE(p.ok());
      ASSERT_EQ(p.image.width(), w);
      ASSERT_EQ(p.image.height(), h);
      // In the upright JPEG, row 1 lies near the top (red) and row h - 2 near the bottom (blue);
      // the loose bounds allow for JPEG loss.
      EXPECT_GT(redOf(p.image.at(8, 1)), 200);
      EXPECT_LT(blueOf(p.image.at(8, 1)), 60);
      EXPECT_GT(blueOf(p.image.at(8, h - 2)), 200);
    }
  }
}

TEST(AviWriter, StopsAtItsSizeLimitAndStaysReadable) {
  TempDir dir;
  const fs::path file = dir.path / "full.avi";
  const int w = 16, h = 8;
  AviWriter avi;
  ASSERT_TRUE(avi.open(file, {kAviUncompressed, w, h, 25, 10000}));
  // Headers 224 + 5 frames of (8 + 384) + index header 8 + 5 entries of 16 = 2272 bytes.
  avi.setSizeLimit(2272);
  int written = 0;
  while (written < 10 && avi.writeFrame(frame(w, h, written).data())) ++written;
  // The five frames fill the limit exactly, so the sixth is refused well before the cap of 10.
  EXPECT_EQ(written, 5);
  EXPECT_TRUE(avi.limitReached());
  EXPECT_FALSE(avi.writeFrame(frame(w, h, 9).data()));
  ASSERT_TRUE(avi.close());
  EXPECT_EQ(fs::file_size(file), 2272u);
  const AviInfo info = readAvi(file);
  ASSERT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.totalFrames, 5);
  EXPECT_EQ(info.frames.size(), 5u);

  // No limit above what the 32-bit size fields hold.
  avi.setSizeLimit(uint64_t(1) << 40);
  EXPECT_EQ(avi.sizeLimit(), kAviMaxFileBytes);
}

TEST(AviWriter, AFullDiskLeavesAReadableFileWithTheFramesBeforeIt) {
  TempDir dir;
  const fs::path file = dir.path / "disk.avi";
  // The disk takes the headers, two frames of 16 x 8 and their index, but not a third frame.
  auto recordOnASmallDisk = [&file] {
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default; ignoring it
    // makes the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // 224 header bytes plus two frames of 8 + 384 leave 100 bytes: room for a two-entry index (8 +
    // 2 x 16 = 40) but not for a third 392-byte frame.
    limit.rlim_cur = limit.rlim_max = 224 + 2 * (8 + 384) + 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    AviWriter avi;
    // Each exit code names the failing step: 10 is open, 11 is the frame count or close, 12 is the
    // read-back.
    if (!avi.open(file, {kAviUncompressed, 16, 8, 25, 10000})) std::exit(10);
    int written = 0;
    while (written < 5 && avi.writeFrame(frame(16, 8, written).data())) ++written;
    if (written != 2 || !avi.close()) std::exit(11);
    const AviInfo info = readAvi(file);
    std::exit(info.ok && info.totalFrames == 2 && info.frames.size() == 2 ? 0 : 12);
  };
  // The file-size limit and the ignored signal would last for the rest of the process, so they are
  // set only in the death test's child process.
  EXPECT_EXIT(recordOnASmallDisk(), ::testing::ExitedWithCode(0), "");
}

TEST(AviWriter, RefusesWhatItCannotWrite) {
  TempDir dir;
  struct Case {
    const char* what;
    AviSettings settings;
    fs::path file;
  } cases[] = {
      {"unknown codec", {('X' << 24) | ('V' << 16) | ('I' << 8) | 'D', 32, 24, 10, 5000}, dir.path / "a.avi"},
      {"no width", {kAviUncompressed, 0, 24, 10, 5000}, dir.path / "b.avi"},
      {"no frame rate", {kAviMotionJpeg, 32, 24, 0, 5000}, dir.path / "c.avi"},
      {"missing folder", {kAviUncompressed, 32, 24, 10, 5000}, dir.path / "none" / "d.avi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AviWriter avi;
    std::string error;
    EXPECT_FALSE(avi.open(c.file, c.settings, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(avi.isOpen());
    EXPECT_FALSE(fs::exists(c.file));
  }
}

TEST(AviWriter, QualityMapsOntoJpegQuality) {
  // Quality is scaled by 1/100 and clamped to 1..100, so 0 and negative values give 1 and 20000
  // gives 100.
  EXPECT_EQ(jpegQualityOf(0), 1);
  EXPECT_EQ(jpegQualityOf(5000), 50);
  EXPECT_EQ(jpegQualityOf(10000), 100);
  EXPECT_EQ(jpegQualityOf(-5), 1);
  EXPECT_EQ(jpegQualityOf(20000), 100);
}

}  // namespace
}  // namespace kx::kit
