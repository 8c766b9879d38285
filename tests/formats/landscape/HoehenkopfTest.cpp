/*
 * Checks readHeightsHeader, which reads four numbers from the lines after the first line of a
 * heights file, into a double or a float array, through a kx::files::LineFile. A value line may
 * have blanks before its number and other text after it. After success the LineFile stands on the
 * line that follows the four values. On a fault, the values already read stay in the array, the
 * others keep what they held, and the LineFile's error names the line as `:n:`.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Hoehenkopf.h"

namespace {
namespace fs = std::filesystem;

class Hoehenkopf : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(path); }
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // The file name carries the process id, so parallel test runs do not share a file; TearDown
  // removes it after each test.
  fs::path path = fs::temp_directory_path() / ("kx_heights_" + std::to_string(::getpid()) + ".txh");
};

TEST_F(Hoehenkopf, ReadsTheFourValuesAndStopsBeforeTheGrid) {
  write("Testland 2026\r\n  9.123456789 rest\r\n1\r\n2\r\n51.987654321\r\n-120\r\n");
  kx::files::LineFile lines;
  double kopf[4] = {};
  ASSERT_TRUE(kx::landscape::readHeightsHeader(lines, path, kopf));
  EXPECT_DOUBLE_EQ(kopf[0], 9.123456789);  // full precision for the debriefing
  EXPECT_DOUBLE_EQ(kopf[3], 51.987654321);
  EXPECT_EQ(lines.text(), "-120");
  float f[4] = {};
  // This second call on the same LineFile reads the file from its start again and gives the first
  // value in single precision.
  ASSERT_TRUE(kx::landscape::readHeightsHeader(lines, path, f));
  EXPECT_FLOAT_EQ(f[0], 9.123456789f);
}

TEST_F(Hoehenkopf, FaultsKeepTheValuesReadBefore) {
  const struct {
    std::string text;
    int line;         // of the fault; 0: not read
    double kopf0;     // value 1 after the call (7 before)
  } cases[] = {
      {"x\n9.5\n1\nzwei\n4\n", 4, 9.5},
      {"x\n9.5\n1\n", 4, 9.5},  // ends early
      {"x\nneun\n", 2, 7},
  };
  for (const auto& c : cases) {
    write(c.text);
    kx::files::LineFile lines;
    double kopf[4] = {7, 7, 7, 7};
    EXPECT_FALSE(kx::landscape::readHeightsHeader(lines, path, kopf)) << c.text;
    EXPECT_NE(lines.error().find(":" + std::to_string(c.line) + ":"), std::string::npos) << lines.error();
    EXPECT_EQ(kopf[0], c.kopf0) << c.text;
    EXPECT_EQ(kopf[3], 7) << c.text;
  }
  fs::remove(path);
  kx::files::LineFile lines;
  double kopf[4] = {7, 7, 7, 7};
  EXPECT_FALSE(kx::landscape::readHeightsHeader(lines, path, kopf));
  // A missing file fails before any line is read, so the line number is 0 and the array is
  // untouched.
  EXPECT_EQ(lines.line(), 0);
  EXPECT_EQ(kopf[0], 7);
}

}  // namespace
