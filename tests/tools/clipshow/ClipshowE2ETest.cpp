// The video player ends by itself: after a short video, at once without a file, and soon for a
// file it cannot play. Headless, so it must never wait for a screen or a sound device.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
std::string chunk(const char* tag, const std::string& data) {
  std::string s(tag, 4);
  put32(s, static_cast<uint32_t>(data.size()));
  s += data;
  if (data.size() % 2) s += '\0';
  return s;
}
std::string list(const char* tag, const std::string& data) { return chunk("LIST", std::string(tag, 4) + data); }

// An uncompressed 24-bit AVI of `frames` frames of 32 x 24 at 10 frames a second.
std::string tinyAvi(int frames) {
  const uint32_t w = 32, h = 24, fps = 10, size = w * h * 3;
  std::string avih;
  for (uint32_t v : {1000000 / fps, size * fps, 0u, 0x10u, uint32_t(frames), 0u, 1u, size, w, h, 0u, 0u, 0u, 0u})
    put32(avih, v);
  std::string strh = "vidsDIB ";
  for (uint32_t v : {0u}) put32(strh, v);
  put16(strh, 0);
  put16(strh, 0);
  for (uint32_t v : {0u, 1u, fps, 0u, uint32_t(frames), size, 0xFFFFFFFFu, 0u}) put32(strh, v);
  for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(w), uint16_t(h)}) put16(strh, v);
  std::string strf;
  put32(strf, 40);
  put32(strf, w);
  put32(strf, h);
  put16(strf, 1);
  put16(strf, 24);
  for (uint32_t v : {0u, size, 0u, 0u, 0u, 0u}) put32(strf, v);
  const std::string hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
  std::string movi, idx;
  uint32_t offset = 4;
  for (int i = 0; i < frames; ++i) {
    std::string pixels;
    for (uint32_t p = 0; p < w * h; ++p) pixels += {char(i * 25), char(100), char(200)};
    const std::string c = chunk("00db", pixels);
    idx += "00db";
    put32(idx, 0x10);
    put32(idx, offset);
    put32(idx, size);
    offset += static_cast<uint32_t>(c.size());
    movi += c;
  }
  const std::string body = "AVI " + hdrl + list("movi", movi) + chunk("idx1", idx);
  std::string riff = "RIFF";
  put32(riff, static_cast<uint32_t>(body.size()));
  return riff + body;
}

class Clipshow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kx_clipshow_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the player in `dir_` on `file`; the exit status, and the seconds it took.
  int run(const std::string& file, double& seconds) {
    const std::string cmd = "cd '" + dir_.string() + "' && QT_QPA_PLATFORM=offscreen timeout 60 '" +
                            std::string(KX_EXE_DIR) + "/Clipshow' " + file + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(cmd.c_str());
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
};

TEST_F(Clipshow, EndsByItselfAfterTheVideoAndAtOnceWithoutOne) {
  std::ofstream(dir_ / "geschafft.avi", std::ios::binary) << tinyAvi(10);
  double s = 0;
  // The simulator names the file in lower case; the name is matched as Windows would.
  fs::rename(dir_ / "geschafft.avi", dir_ / "Geschafft.AVI");
  EXPECT_EQ(run("geschafft.avi", s), 0);
  EXPECT_GE(s, 0.9);  // the whole second of video was shown
  EXPECT_LT(s, 20.0);
  EXPECT_EQ(run("absturz.avi", s), 1);
  EXPECT_LT(s, 10.0);
  EXPECT_EQ(run("", s), 1);
}

TEST_F(Clipshow, AFileItCannotPlayEndsItSoon) {
  std::string junk(5000, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) % 251);
  std::ofstream(dir_ / "aussenlandung.avi", std::ios::binary) << junk;
  std::ofstream(dir_ / "cut.avi", std::ios::binary) << tinyAvi(10).substr(0, 300);
  for (const char* f : {"aussenlandung.avi", "cut.avi"}) {
    SCOPED_TRACE(f);
    double s = 0;
    const int rc = run(f, s);
    // Ended by itself, not killed by the timeout (124); a cut file may count as played.
    EXPECT_TRUE(rc == 2 || (rc == 0 && std::string(f) == "cut.avi")) << rc;
    EXPECT_LT(s, 20.0);
  }
}

}  // namespace
