/*
 * Tests a line-by-line reader and its number parsers. Each LineFile case is built from text and a
 * file name, then read in a fixed order: a text line, two whole numbers, one real. The test
 * compares error(), which is prefixed "name:line:", and the values read. After the first fault,
 * later reads give empty or zero and the first message is kept. parseInt and parseReal are checked
 * word by word, LineFields splits one line into fields, and open() is tried on a missing path and
 * on a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LineFile.h"

using namespace kx::files;

namespace {

// Every case reads the same layout: a free-text line, a line of two whole numbers, a line of
// one number; the values are followed by comments where the file has them.
TEST(LineFile, ReadsValuesAtTheLineStartOrNamesTheFault) {
  // One input file and the exact error it must give; `was` labels the case in failure output.
  struct Case {
    const char* was;
    std::string content;
    const char* error;  // "" for a good file
  };
  // Only the first blank-separated fields of a line are values. "x" reports one value found, not a
  // bad number, so the count is checked before any field is parsed. Values are never taken from
  // the following line.
  const Case cases[] = {
      {"LF, comments behind the values", "Kopf\n1 2 Klappen\n3.5 m/s\n", ""},
      {"CR LF", "Kopf\r\n1 2\r\n3.5\r\n", ""},
      {"CR alone, no final line end", "Kopf\r1 2\r3.5", ""},
      {"tabs, leading blanks, signs", "Kopf\n\t+1\t2\n  +3.5 x\n", ""},
      {"a value missing", "Kopf\n1\n3.5\n", "t.txt:2: expected 2 values, found 1"},
      {"a blank value line", "Kopf\r\n\r\n3.5\r\n", "t.txt:2: expected 2 values, found 0"},
      {"values are counted before they are read", "Kopf\nx\n3.5\n",
       "t.txt:2: expected 2 values, found 1"},
      {"not a whole number", "Kopf\n1 2.0\n3.5\n", "t.txt:2: not a whole number: \"2.0\""},
      {"a decimal comma", "Kopf\r\n1 2\r\n3,5\r\n", "t.txt:3: not a number: \"3,5\""},
      {"the next line does not count", "Kopf\n1\n2\n3.5\n", "t.txt:2: expected 2 values, found 1"},
      {"ends early (LF)", "Kopf\n1 2\n", "t.txt:3: the file ends here, but more lines are needed"},
      {"ends early (CR LF)", "Kopf\r\n1 2\r\n",
       "t.txt:3: the file ends here, but more lines are needed"},
      {"empty file", "", "t.txt:1: the file ends here, but more lines are needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.was);
    LineFile in(c.content, "t.txt");
    const std::string kopf = in.text();
    // Zeroed so a failed ints() leaves known contents.
    int32_t ints[2] = {};
    // Called even after an earlier fault, to show that a read after a fault does no harm.
    in.ints(ints, 2);
    const float real = in.real();
    EXPECT_EQ(in.error(), c.error);
    // ok() must be true exactly when the expected error string is empty.
    EXPECT_EQ(in.ok(), *c.error == '\0');
    if (in.ok()) {
      EXPECT_EQ(kopf, "Kopf");
      EXPECT_EQ(ints[0], 1);
      EXPECT_EQ(ints[1], 2);
      EXPECT_FLOAT_EQ(real, 3.5f);
      // After three reads, line() is the number of the last line read, and the file is at its end
      // even without a final line end.
      EXPECT_EQ(in.line(), 3);
      EXPECT_TRUE(in.atEnd());
    } else {
      // After a fault, real() gives 0 instead of a parsed number.
      EXPECT_FLOAT_EQ(real, 0.0f) << "no value after a fault";
    }
  }
}

TEST(LineFile, NumbersAreStrict) {
  struct Case {
    const char* word;
    bool isInt;
    bool isFloat;
    // A double, so 2147483648 and 1e39 can be listed even though int32_t and float cannot hold
    // them.
    double value;
  };
  // 2147483647 is the largest int32_t and passes; one more fails as an int but passes as a float.
  // 1e38 fits a float, while 1e39 is beyond the float range and is refused. Hex, nan and inf are
  // refused outright.
  const Case cases[] = {
      {"7", true, true, 7.0f},
      {"+7", true, true, 7.0f},
      {"-7", true, true, -7.0f},
      {"2147483647", true, true, 2147483647.0},
      {"2147483648", false, true, 2147483648.0},
      {"1.25", false, true, 1.25f},
      {"+.5", false, true, 0.5f},
      {"-2.5e-3", false, true, -0.0025f},
      {"1e38", false, true, 1e38f},
      {"1e39", false, false, 0},
      {"", false, false, 0},
      {"+", false, false, 0},
      {"+-7", false, false, 0},
      {"++7", false, false, 0},
      {"7x", false, false, 0},
      {"1,5", false, false, 0},
      {"1.5.", false, false, 0},
      {"0x10", false, false, 0},
      {"nan", false, false, 0},
      {"inf", false, false, 0},
      {"-infinity", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Sentinels that show a refused word leaves the output unchanged.
    int32_t i = -1;
    float f = -1.0f;
    EXPECT_EQ(parseInt(c.word, i), c.isInt);
    EXPECT_EQ(parseReal(c.word, f), c.isFloat);
    if (c.isInt) {
      EXPECT_EQ(i, static_cast<int32_t>(c.value));
    } else {
      EXPECT_EQ(i, -1) << "a refused word leaves the value alone";
    }
    if (c.isFloat) {
      EXPECT_FLOAT_EQ(f, static_cast<float>(c.value));
    } else {
      EXPECT_EQ(f, -1.0f);
    }
  }
  // The double overload takes 1e39, which the float one refused.
  double d = 0.0;
  EXPECT_TRUE(parseReal("1e39", d));
  EXPECT_DOUBLE_EQ(d, 1e39);
}

TEST(LineFile, KeepsTheFirstFault) {
  LineFile in("1 2 3\n4\nfrei\n", "k.txt");
  int32_t v[3] = {};
  EXPECT_TRUE(in.ints(v, 3));
  EXPECT_EQ(in.integer(), 4);
  // fail() records a message at the given line and returns false. A second fail() keeps the first
  // message.
  EXPECT_FALSE(in.fail(2, "4 is too small"));
  EXPECT_FALSE(in.fail(3, "later faults are dropped"));
  // After the fault, text() does not advance, so line() stays 2.
  EXPECT_EQ(in.text(), "") << "no reading after a fault";
  EXPECT_EQ(in.line(), 2);
  EXPECT_EQ(in.error(), "k.txt:2: 4 is too small");

  LineFile kurz("1\n", "k.txt");
  kurz.setEndText("the file ends early");
  EXPECT_EQ(kurz.integer(), 1);
  EXPECT_EQ(kurz.integer(), 0);
  EXPECT_EQ(kurz.error(), "k.txt:2: the file ends early");
}

TEST(LineFile, FieldsAndTheRestOfTheLine) {
  const std::string line = "  12\t-3.5  Modell.ddd  ";
  LineFields f(line);
  int32_t i = 0;
  float r = 0.0f;
  EXPECT_TRUE(f.readInt(i));
  EXPECT_TRUE(f.readReal(r));
  EXPECT_EQ(i, 12);
  EXPECT_FLOAT_EQ(r, -3.5f);
  // rest() is everything after the last field read, blanks included. next() then takes the next
  // word and gives "" when none is left.
  EXPECT_EQ(f.rest(), "  Modell.ddd  ");
  EXPECT_EQ(f.next(), "Modell.ddd");
  EXPECT_EQ(f.next(), "");
  EXPECT_FALSE(f.readInt(i)) << "a missing field";
}

TEST(LineFile, MissingFileOrAFolder) {
  // A missing file and the temp folder itself both fail with the same message, and text() then
  // reads nothing.
  for (const auto& path : {std::filesystem::temp_directory_path() / "kx_line_file_missing.txt",
                           std::filesystem::temp_directory_path()}) {
    LineFile in;
    EXPECT_FALSE(in.open(path));
    EXPECT_EQ(in.error(), path.string() + ": cannot be read");
    EXPECT_EQ(in.text(), "");
  }
}

}  // namespace
