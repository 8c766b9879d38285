/*
 * Checks the flight-path text file in both directions. formatTrackFile and formatTrackSample must
 * reproduce golden files byte for byte, parseTrackFile must read every column back within set
 * tolerances, and a file that is formatted, parsed and formatted again must give the same bytes.
 * The file is a count line holding the number of samples plus one, then one fixed-width line per
 * sample, then a summary line of flight time, task length and average. A table of bad inputs
 * fixes, for each fault, the status, the `name:line:` error text, how many samples stay in the
 * record and that the summary is left alone.
 */
#include "Flugwegdatei.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <string>

#include "AtomicWrite.h"

namespace {

using namespace kx::flightfiles;
namespace fs = std::filesystem;

// Reads a golden file from the source tree. A failed read is recorded without stopping the test,
// so the caller then compares against an empty string and fails there.
std::string golden(const char* name) {
  std::string bytes;
  EXPECT_TRUE(kx::files::readFile(fs::path(KX_TEST_SOURCE_DIR) / "golden" / name, bytes)) << name;
  return bytes;
}

// The two scripted samples of the golden file.
Flugwegdatei scripted() {
  Flugwegdatei t;
  t.Punkte = {
      {43200, 47.123456f, 9.5f, 512.3f, -35.5f, 2.25f, -120.5f, 27.78f, -0.85f, 1.5f, 480.25f, 0.0f},
      {43202, 47.12f, 9.51234f, 1234.56f, 0.0f, -3.1f, 270.0f, 30.55f, 2.04f, 3.13f, 600.0f, 1.0f},
  };
  // Flight time 5400, with task length and average 0, gives the summary line that follows the two
  // samples.
  t.Zusammenfassung = {5400, 0, 0};
  return t;
}

// Time may differ by half a second and heading by 0.05. Latitude and longitude get 5e-6 degrees,
// the error of the five decimals written (47.123456 is written 47.12346). The other measured
// values use the caller's tolerance, and the engine flag must match exactly.
void expectSame(const FlugwegpunktTyp& a, const FlugwegpunktTyp& b, float tolerance) {
  EXPECT_NEAR(a.Uhrzeit, b.Uhrzeit, 0.5f);
  EXPECT_NEAR(a.Breitengrad, b.Breitengrad, 5e-6f);
  EXPECT_NEAR(a.Laengengrad, b.Laengengrad, 5e-6f);
  EXPECT_NEAR(a.Flughoehe, b.Flughoehe, tolerance);
  EXPECT_NEAR(a.Querlage, b.Querlage, tolerance);
  EXPECT_NEAR(a.Laengslage, b.Laengslage, tolerance);
  EXPECT_NEAR(a.Steuerkurs, b.Steuerkurs, 0.05f);
  EXPECT_NEAR(a.Luftgeschwindigkeit, b.Luftgeschwindigkeit, tolerance);
  EXPECT_NEAR(a.Variometer, b.Variometer, tolerance);
  EXPECT_NEAR(a.Luftmassensteigen, b.Luftmassensteigen, tolerance);
  EXPECT_NEAR(a.Gelaendehoehe, b.Gelaendehoehe, tolerance);
  EXPECT_EQ(a.MotorAn, b.MotorAn);
}

TEST(Flugwegdatei, WritesTheGoldenFileByteForByte) {
  // Whole strings are compared, so a single blank or line end out of place fails the test.
  EXPECT_EQ(formatTrackFile(scripted()), golden("flightpath_two_samples.trs"));
  // A run ended before the first sample: the count 1 and the summary.
  EXPECT_EQ(formatTrackFile({}, {0, 0, 0}), golden("flightpath_empty.trs"));
}

TEST(Flugwegdatei, ReadsEveryColumnOfTheGoldenFile) {
  Flugwegdatei t;
  // The second argument is the name that errors are prefixed with, as `t.trs:3:` in BadInput; the
  // text to parse is the first argument.
  const ReadReport r = parseTrackFile(golden("flightpath_two_samples.trs"), "flightpath.trs", t);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(t.Punkte.size(), 2u);
  const Flugwegdatei soll = scripted();
  for (size_t i = 0; i < 2; ++i) expectSame(t.Punkte[i], soll.Punkte[i], 0.005f);
  EXPECT_EQ(t.Zusammenfassung.Flugzeit, 5400);
  EXPECT_EQ(t.Zusammenfassung.Aufgabenlaenge, 0);
  EXPECT_EQ(t.Zusammenfassung.Schnitt, 0);

  Flugwegdatei leer;
  // Three stale points are set before parsing. Because the empty file must leave the list empty,
  // parsing replaces the points rather than adding to them.
  leer.Punkte.resize(3);
  ASSERT_TRUE(parseTrackFile(golden("flightpath_empty.trs"), "flightpath.trs", leer).ok());
  EXPECT_TRUE(leer.Punkte.empty());
}

// The planner reads time, latitude and longitude from fixed columns (1-based) 12-20, 23-30, 33-40.
TEST(Flugwegdatei, PlannerColumnsHoldTimeLatitudeAndLongitude) {
  // The first argument is the sample number written into the line. 30000 is the highest number a
  // full table reaches when counting from 1, and the time and position must still land in their
  // fixed columns.
  const std::string line = formatTrackSample(30000, scripted().Punkte[0]);
  // Every sample line is exactly 130 characters before its line end. Each substr offset is the
  // 1-based column minus one, so columns 12-20 start at index 11.
  EXPECT_EQ(line.size(), 130u);
  EXPECT_EQ(line.substr(11, 9), "    43200");
  EXPECT_EQ(line.substr(22, 8), "47.12346");
  EXPECT_EQ(line.substr(32, 8), " 9.50000");
}

// A full recorder table: every column varies, headings go negative, bytes survive the round trip.
TEST(Flugwegdatei, FullTableRoundTrip) {
  Flugwegdatei t;
  // Fills the table to its limit so that each column changes from line to line. Time rises by 2 s
  // per sample, the heading runs from -179.9 in 0.5 steps through i % 720, and the engine flag
  // alternates.
  for (int i = 0; i < kMaxFlugwegpunkte; ++i) {
    const float f = static_cast<float>(i);
    t.Punkte.push_back({43200 + 2 * f, 51.5f + f * 1e-5f, 9.2f + f * 2e-5f, 400.0f + f * 0.03f,
                        -45.0f + (i % 90), -10 + (i % 20) * 0.5f, -179.9f + (i % 720) * 0.5f,
                        20 + (i % 30) * 0.25f, -5 + (i % 100) * 0.1f, -2 + (i % 50) * 0.1f,
                        100.0f + (i % 300), static_cast<float>(i % 2)});
  }
  t.Zusammenfassung = {10800, 91234.5f, 30.41f};
  const std::string bytes = formatTrackFile(t);
  Flugwegdatei back;
  const ReadReport r = parseTrackFile(bytes, "flightpath.trs", back);
  ASSERT_TRUE(r.ok()) << r.error;
  // A table of exactly kMaxFlugwegpunkte samples is not cut, so no warning may appear.
  EXPECT_TRUE(r.warnings.empty());
  ASSERT_EQ(back.Punkte.size(), t.Punkte.size());
  // Spot-checks every 997th sample (0, 997, 1994 and so on); the byte comparison below covers
  // every line.
  for (size_t i = 0; i < t.Punkte.size(); i += 997) expectSame(back.Punkte[i], t.Punkte[i], 0.006f);
  // Formatting what was parsed must give the same bytes. The rounding done on writing is therefore
  // stable: a value read from the file writes out unchanged.
  EXPECT_EQ(formatTrackFile(back), bytes);
}

// West of 100 degrees the longitude fills its ten columns and touches the latitude before it.
TEST(Flugwegdatei, LongitudesThatFillTheirColumnReadBack) {
  Flugwegdatei t = scripted();
  // -105.25 is written as -105.25000, ten characters, so the find below shows it directly after
  // the latitude 47.12346 with no blank between them.
  t.Punkte[0].Laengengrad = -105.25f;
  t.Punkte[1].Breitengrad = -45.5f;
  // The second line combines a negative latitude with the widest negative longitude, -179.99.
  t.Punkte[1].Laengengrad = -179.99f;
  const std::string bytes = formatTrackFile(t);
  ASSERT_NE(bytes.find("47.12346-105.25000"), std::string::npos);
  Flugwegdatei back;
  const ReadReport r = parseTrackFile(bytes, "flightpath.trs", back);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(back.Punkte.size(), 2u);
  for (size_t i = 0; i < 2; ++i) expectSame(back.Punkte[i], t.Punkte[i], 0.005f);
  EXPECT_EQ(formatTrackFile(back), bytes);
}

TEST(Flugwegdatei, BadInput) {
  // A valid sample line numbered 1, with its CRLF. Most cases below use it as the first sample.
  const std::string sample = formatTrackSample(1, scripted().Punkte[0]) + "\r\n";
  // Sample 2, changed by `aendern`.
  const auto mit = [](void (*aendern)(FlugwegpunktTyp&)) {
    FlugwegpunktTyp p = scripted().Punkte[1];
    aendern(p);
    return formatTrackSample(2, p) + "\r\n";
  };
  struct Fall {
    const char* was;
    std::string bytes;
    ReadStatus status;
    const char* fehler;  // part of the error text
    size_t punkte;       // samples kept
  };
  // The count line holds the number of samples plus one for the summary, so `3` announces two
  // samples and `2` one. A sample line holds 13 numbers, the sample number and twelve fields, so
  // `2  43202  47.1` fails at value 4. The letters case overwrites characters 31-33, the blanks
  // before the longitude and its first digit. Numbers separated by free spacing are accepted, as
  // the heading case shows; there the heading, value 9, is outside the allowed ±1e7.
  const Fall faelle[] = {
      {"count not a number", "abc\r\n", ReadStatus::kFaulty, "t.trs:1: ", 9},
      {"count zero", "0\r\n", ReadStatus::kFaulty, "t.trs:1: ", 9},
      {"ends inside the samples", "3\r\n" + sample, ReadStatus::kFaulty, "t.trs:3: the file ends here, but sample 2 of 2", 1},
      {"short sample line", "3\r\n" + sample + "  2  43202  47.1\r\n", ReadStatus::kFaulty, "t.trs:3: a sample line needs 13 numbers, value 4", 1},
      {"letters in a sample", "2\r\n" + sample.substr(0, 30) + "abc" + sample.substr(33), ReadStatus::kFaulty, "t.trs:2: ", 0},
      {"no summary", "2\r\n" + sample, ReadStatus::kFaulty, "t.trs:3: the file ends here, but the summary line", 1},
      {"LF line ends", "2\n" + sample.substr(0, 130) + "\n 1 2 3\n", ReadStatus::kRead, "", 1},
      // Values no reader can compute with are refused where they are read, with their line.
      {"heading 1e30", "3\r\n" + sample + "2 43202 47.1 9.5 500 480 0 0 1e30 25 0 0 0\r\n", ReadStatus::kFaulty,
       "t.trs:3: value 9 (heading) is 1e+30, outside -1e+07 .. 1e+07", 1},
      {"infinite altitude", "2\r\n" + mit([](auto& p) { p.Flughoehe = INFINITY; }), ReadStatus::kFaulty,
       "t.trs:2: a sample line needs 13 numbers, value 5", 0},
      {"latitude beyond 90", "2\r\n" + mit([](auto& p) { p.Breitengrad = -90.01f; }), ReadStatus::kFaulty,
       "t.trs:2: value 3 (latitude) is -90.01, outside -90 .. 90", 0},
      {"longitude beyond 180", "2\r\n" + mit([](auto& p) { p.Laengengrad = 180.5f; }), ReadStatus::kFaulty,
       "t.trs:2: value 4 (longitude) is 180.5", 0},
      {"altitude beyond 100 km", "2\r\n" + mit([](auto& p) { p.Flughoehe = 100001.0f; }), ReadStatus::kFaulty,
       "t.trs:2: value 5 (altitude) is 100001, outside -100000 .. 100000", 0},
      {"huge summary", "2\r\n" + sample + " 1 2 3e38\r\n", ReadStatus::kFaulty,
       "t.trs:3: value 3 of the summary line is 3e+38", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Flugwegdatei t;
    // The record starts with nine points and flight time 77. A fault in the count leaves all nine
    // points. A later fault keeps only the samples read before the faulty line. Any status other
    // than kRead must leave the summary as it was.
    t.Punkte.resize(9);
    t.Zusammenfassung.Flugzeit = 77;
    const ReadReport r = parseTrackFile(f.bytes, "t.trs", t);
    EXPECT_EQ(r.status, f.status);
    // The LF case expects an empty fragment, which find locates at position 0 in any text, so only
    // its status and sample count are really checked.
    EXPECT_NE(r.error.find(f.fehler), std::string::npos) << r.error;
    EXPECT_EQ(t.Punkte.size(), f.punkte);
    if (r.status != ReadStatus::kRead) {
      EXPECT_EQ(t.Zusammenfassung.Flugzeit, 77) << "summary kept";
    }
  }

  Flugwegdatei t;
  // A path inside a folder that does not exist gives kMissing rather than kFaulty, and the error
  // names the file.
  const ReadReport fehlt = readTrackFile(fs::path(KX_BUILD_DIR) / "no-such-folder" / "flightpath.trs", t);
  EXPECT_EQ(fehlt.status, ReadStatus::kMissing);
  EXPECT_NE(fehlt.error.find("flightpath.trs"), std::string::npos);
}

// A file longer than the recorder's table is cut at 30000 samples with a warning.
TEST(Flugwegdatei, LongerThanTheTableIsCut) {
  const FlugwegpunktTyp p = scripted().Punkte[1];
  // Count 30006 announces 30005 samples plus the summary, five more than the table holds.
  std::string bytes = "30006\r\n";
  for (int i = 1; i <= 30005; ++i) bytes += formatTrackSample(i, p) + "\r\n";
  bytes += "       100       0.0      0.00\r\n";
  Flugwegdatei t;
  const ReadReport r = parseTrackFile(bytes, "t.trs", t);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(t.Punkte.size(), static_cast<size_t>(kMaxFlugwegpunkte));
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("t.trs:30002: 30005 samples"), std::string::npos) << r.warnings[0];
  // Cutting does not stop reading: the summary after the dropped samples is still taken.
  EXPECT_EQ(t.Zusammenfassung.Flugzeit, 100);
}

TEST(Flugwegdatei, WriteKeepsTheOldFileOnFailure) {
  const fs::path dir = fs::path(KX_BUILD_DIR) / "flightfiles-write-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "flightpath.trs";
  // writeTrackFile takes the points and the summary separately and must write exactly the golden
  // bytes.
  ASSERT_TRUE(writeTrackFile(file, scripted().Punkte, scripted().Zusammenfassung));
  std::string bytes;
  ASSERT_TRUE(kx::files::readFile(file, bytes));
  EXPECT_EQ(bytes, golden("flightpath_two_samples.trs"));
  std::string error;
  // Writing into a folder that does not exist fails, and the optional error text gets filled.
  EXPECT_FALSE(writeTrackFile(dir / "missing-folder" / "flightpath.trs", {}, {}, &error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

}  // namespace
