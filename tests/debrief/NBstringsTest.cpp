/*
 * Checks that InitStringTable fills the message, long and unit texts for each language and for
 * each unit setting. Each fill first empties the table and then sets the language and the unit
 * flag, because InitStringTable reads those globals.
 */
#include <gtest/gtest.h>

#include "Codepage.h"
#include "NBVariablen.h"
#include "NBstrings.h"

namespace {

// These are the message entries that must be non-empty and at most 38 characters long in every
// language.
constexpr int kShown[] = {20, 21, 22, 33, 34, 57, 69, 70, 72, 73, 80, 81, 82, 84, 89, 92, 93, 94, 95, 96,
                          110, 111, 112, 113, 119, 120, 121, 122, 123, 124, 125, 126, 128, 129, 130, 131,
                          132, 133, 134, 135, 136, 137, 143, 144, 145, 147, 148, 149};

void fill(int sprache, bool us) {
  nb::LeereStringTable();
  nb::Sprache = sprache;
  nb::Einheitenflag = us;
  nb::InitStringTable();
}

TEST(NBstrings, EveryShownEntryInEachLanguage) {
  for (int sprache : {1, 2, 3}) {
    fill(sprache, false);
    for (int e : kShown) {
      const std::string& t = nb::Meldungstexte[e];
      // In language 2, entry 137 is left empty.
      if (!(sprache == 2 && e == 137)) {
        EXPECT_FALSE(t.empty()) << sprache << " entry " << e;
      }
      EXPECT_LE(t.size(), 38u) << sprache << " entry " << e;
    }
    // Entries 92 to 96 are each exactly 13 characters long.
    for (int e = 92; e <= 96; ++e) EXPECT_EQ(nb::Meldungstexte[e].size(), 13u) << sprache << " entry " << e;
    for (int e : {0, 15}) {
      EXPECT_FALSE(nb::Langtexte[e].empty());
      EXPECT_LE(nb::Langtexte[e].size(), 130u);
    }
  }
  fill(2, false);
  EXPECT_EQ(nb::Meldungstexte[137], "");
  fill(3, false);
  EXPECT_EQ(nb::Meldungstexte[143], "Debriefing");
  // Code page 1252 once filled.
  fill(1, false);
  // The texts are stored in code page 1252, so the umlaut is the single byte 0xFC.
  EXPECT_EQ(nb::Meldungstexte[57], "Zur\xFC" "ck");
  EXPECT_EQ(kx::files::cp1252ToUtf8(nb::Meldungstexte[128]), "Höhe    :");
}

TEST(NBstrings, OtherLanguageLeavesTheTextsEmptyButSetsTheUnits) {
  // Languages 0 and 4 fill no texts, but the unit labels are still set.
  for (int sprache : {0, 4}) {
    fill(sprache, false);
    for (const std::string& t : nb::Meldungstexte) EXPECT_TRUE(t.empty());
    for (const std::string& t : nb::Langtexte) EXPECT_TRUE(t.empty());
    EXPECT_EQ(nb::Einheitentexte[2], "km");
  }
}

TEST(NBstrings, UnitLabels) {
  fill(1, true);
  EXPECT_EQ(nb::Einheitentexte[2], "nm");
  EXPECT_EQ(nb::Einheitentexte[3], "kts");
  EXPECT_EQ(nb::Einheitentexte[7], "ft");
  EXPECT_EQ(nb::Einheitentexte[9], "ft/s");
  fill(1, false);
  EXPECT_EQ(nb::Einheitentexte[3], "km/h");
  // In code page 1252 the byte 0xB0 is the degree sign.
  EXPECT_EQ(nb::Einheitentexte[8], "\xB0");
}

}  // namespace
