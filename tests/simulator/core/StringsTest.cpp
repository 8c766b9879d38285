/*
 * Checks the tables of language texts and the fixed-capacity text variables they fill.
 * SetzeSprachtexte reads the global Sprache and Einheitenflag and writes each row's text for that
 * language into the row's variable. Texts longer than the variable's capacity are cut, and the
 * source is compared after a round trip through code page 1252. SetzeTexteZurueck empties the
 * texts again, so each fixture test starts from empty variables.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Codepage.h"
#include "Strings.h"
#include "Variablen.h"

namespace {

class StringsTest : public ::testing::Test {
 protected:
  // Both resets run before every test, so no language, unit flag or text left by an earlier test
  // can leak into the next one.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeTexteZurueck();
  }
};

// Each row points at one variable, and the variables have different capacities, hence a variant of
// pointers. The visit returns the current content of whichever variable it holds.
std::string_view valueOf(const Sprachtext& row) {
  return std::visit([](auto* text) { return text->view(); }, row.variable);
}

// FixedText<5> keeps the first five characters of a longer value, so "abcdefgh" becomes "abcde",
// and a shorter value replaces the old one whole. ShortText keeps 38 of 45 characters.
TEST(FixedTextTest, AssignmentKeepsAtMostTheCapacityAndJoinsLikeAString) {
  FixedText<5> text;
  EXPECT_TRUE(text.empty());
  text = "abcdefgh";
  EXPECT_EQ(text.view(), "abcde");
  text = "xy";
  EXPECT_EQ(text.view(), "xy");
  const std::string name = "Meier";
  EXPECT_EQ(text + name, "xyMeier");
  EXPECT_EQ(name + text, "Meierxy");
  EXPECT_EQ(text + text, "xyxy");
  ShortText s;
  s = std::string(45, 'a');
  EXPECT_EQ(s.size(), 38u);
}

// Sets and counts show that no name or variable appears twice. They also show that 129 rows use
// the short capacity of 38 and the 18 others a larger one, for 147 rows in all.
TEST_F(StringsTest, TheTableHoldsEveryVariableOnceWithItsCapacity) {
  std::set<std::string> names;
  std::set<const void*> variables;
  int shortCount = 0, longCount = 0;
  for (const Sprachtext& row : Meldungstexte()) {
    names.insert(row.name);
    // Addresses are compared as const void* because the variant holds pointers of different types.
    variables.insert(std::visit([](auto* t) -> const void* { return t; }, row.variable));
    (row.capacity == 38 ? shortCount : longCount)++;
  }
  EXPECT_EQ(shortCount, 129);
  EXPECT_EQ(longCount, 18);
  EXPECT_EQ(names.size(), 147u);
  EXPECT_EQ(variables.size(), 147u);
  EXPECT_EQ(Meldungstexte().front().name, std::string("TxtFahrwerkAusgefahren"));
  EXPECT_EQ(Meldungstexte().back().name, std::string("TxtBremsklappenDraussen"));
}

// Every text exists in all three languages and fits its variable, in code page 1252 bytes; the
// only exceptions are the empty TxtErreicht (English, French) and the French text kept cut.
TEST_F(StringsTest, EveryLanguageFillsEveryTextWithinItsCapacity) {
  // Languages 1, 2 and 3 are the ones that fill the table; 0 and 4 are tested further down.
  for (int32_t sprache : {1, 2, 3}) {
    Sprache = sprache;
    SetzeSprachtexte();
    for (const Sprachtext& row : Meldungstexte()) {
      SCOPED_TRACE(std::string(row.name) + " Sprache " + std::to_string(sprache));
      // The source text is converted to code page 1252, and converting back must give the same
      // text. Otherwise a character has no byte in that code page.
      const std::string bytes = kx::files::utf8ToCp1252(row.text(sprache));
      EXPECT_EQ(kx::files::cp1252ToUtf8(bytes), row.text(sprache)) << "not in code page 1252";
      const bool erreicht = std::string_view(row.name) == "TxtErreicht";
      const bool cut = std::string_view(row.name) == "TxtPositionHinterSchlepper" && sprache == 3;
      if (erreicht && sprache != 1) {
        EXPECT_TRUE(bytes.empty());
      } else {
        EXPECT_FALSE(bytes.empty());
      }
      // Only the cut text may be longer than its variable, and the variable must then hold exactly
      // the first capacity bytes.
      EXPECT_EQ(bytes.size() > row.capacity, cut);
      EXPECT_EQ(valueOf(row), std::string_view(bytes).substr(0, row.capacity));
    }
  }
}

// The recording-finished texts and the start prompt while a Space waits for the wings.
TEST_F(StringsTest, TheFurtherTextsFollowTheLanguageAndAreEmptiedAgain) {
  // The sizes are asserted first because the loop below checks only the rows that are there.
  ASSERT_EQ(Videotexte().size(), 3u);
  ASSERT_EQ(Starttexte().size(), 1u);
  for (int32_t sprache : {1, 2, 3}) {
    Sprache = sprache;
    SetzeSprachtexte();
    // Both tables are walked the same way. Their texts must fit whole, so the variable equals the
    // full bytes rather than a cut prefix.
    for (const auto tabelle : {Videotexte(), Starttexte()}) {
      for (const Sprachtext& row : tabelle) {
        SCOPED_TRACE(std::string(row.name) + " Sprache " + std::to_string(sprache));
        const std::string bytes = kx::files::utf8ToCp1252(row.text(sprache));
        EXPECT_EQ(kx::files::cp1252ToUtf8(bytes), row.text(sprache)) << "not in code page 1252";
        EXPECT_FALSE(bytes.empty());
        EXPECT_LE(bytes.size(), row.capacity);
        EXPECT_EQ(valueOf(row), bytes);
      }
    }
  }
  EXPECT_EQ(TxtVideoaufnahmeBeendet.view(), "*** Enregistrement vid\xE9o termin\xE9 ***");
  EXPECT_EQ(TxtStartFolgt.view(), "*** D\xE9part d\xE8s que les ailes sont \xE0 plat ***");
  // SetzeTexteZurueck empties these further texts too, not only the main message table.
  SetzeTexteZurueck();
  EXPECT_TRUE(TxtVideoaufnahmeBeendet.empty());
  EXPECT_TRUE(TxtStartFolgt.empty());
  EXPECT_TRUE(TxtVideogroesseErreicht.empty());
}

TEST_F(StringsTest, TheCutFrenchTextEndsInRemoqueu) {
  Sprache = 3;
  SetzeSprachtexte();
  // 38 is the ShortText capacity, so the French text stops at exactly that many bytes.
  EXPECT_EQ(TxtPositionHinterSchlepper.size(), 38u);
  EXPECT_EQ(TxtPositionHinterSchlepper.view(), "MAUVAISE POSITION DERRIERE LE REMOQUEU");
}

TEST_F(StringsTest, SwitchingLanguageRewritesEveryTextAndKeepsThePartsSpellings) {
  struct Case {
    int32_t sprache;
    std::string_view pause, konkurrent, erreicht, zielRueckkehr, hoeheGroesser;
  } cases[] = {
      {1, "Pause!   Weiter durch > p <", "Konkurrent ", "erreicht!!", "Ziel/Rueckkehr",
       "H\xF6he gr\xF6\xDF" "er "},
      {2, "Paused! Press > p < to continue", "Competitor ", "", "Out/In       ", "Heigth larger "},
      {3, "Pause ! Appuyez sur > p < pour continuer", "Comp\xE9titeur ", "", "entr\xE9/sortie",
       "Hauteur sup\xE9rieure \xE0 "},
      {2, "Paused! Press > p < to continue", "Competitor ", "", "Out/In       ", "Heigth larger "},
  };
  // The last case goes back from French to English. Every checked text must be rewritten, with no
  // French left behind, and the empty English TxtErreicht must replace the French one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprache);
    Sprache = c.sprache;
    SetzeSprachtexte();
    EXPECT_EQ(TxtPause.view(), c.pause);
    EXPECT_EQ(TxtKonkurrent.view(), c.konkurrent);
    EXPECT_EQ(TxtErreicht.view(), c.erreicht);
    EXPECT_EQ(TxtZielRueckkehr.view(), c.zielRueckkehr);
    EXPECT_EQ(TxtHoeheGroesser.view(), c.hoeheGroesser);
  }
  // The competitor message joins its pieces with nothing after the number in English.
  EXPECT_EQ(TxtKonkurrent + std::string("Meier ") + TxtHatWPNr + std::string("2") + TxtErreicht,
            "Competitor Meier at WP-No. 2");
}

// Einheitenflag 0 gives metric labels and any non-zero flag, here 1 or 7, gives the other set.
// Language 0 still sets them, so the labels do not depend on Sprache.
TEST_F(StringsTest, UnitLabelsFollowTheUnitsFlagWhateverTheLanguage) {
  struct Case {
    int32_t sprache;
    uint8_t flag;
    std::string_view zeit, strecke, fahrt, hoeheAchse, fahrtAchse, steigenAchse, hoehe, grad,
        steigen, druck;
  } cases[] = {
      {2, 0, "sek", "km", "km/h", "H[m]", "v[km/h]", "w[m/s]", "m", "\xB0", "m/s", "hPa"},
      {1, 1, "sec", "nm", "kts", "H[ft]", "v[kts]", "w[ft/s]", "ft", "\xB0", "ft/s", "Torr"},
      {3, 7, "sec", "nm", "kts", "H[ft]", "v[kts]", "w[ft/s]", "ft", "\xB0", "ft/s", "Torr"},
      {0, 0, "sek", "km", "km/h", "H[m]", "v[km/h]", "w[m/s]", "m", "\xB0", "m/s", "hPa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sprache) + "/" + std::to_string(c.flag));
    Sprache = c.sprache;
    Einheitenflag = c.flag;
    SetzeSprachtexte();
    const std::string_view expected[] = {c.zeit, c.strecke, c.fahrt, c.hoeheAchse, c.fahrtAchse,
                                         c.steigenAchse, c.hoehe, c.grad, c.steigen, c.druck};
    // Einheitentexte is checked from index 1 to 10; index 0 is not part of the expected set.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Einheitentexte[i].view(), expected[i - 1]) << i;
  }
  // EinheitFahrt is the same object as Einheitentexte[3], not a copy.
  EXPECT_EQ(&EinheitFahrt, &Einheitentexte[3]);
  Sprache = 1;
  Einheitenflag = 1;
  SetzeSprachtexte();
  EXPECT_EQ(TxtUeberzogen.view(), "\xDC" "BERZOGEN!!");
  EXPECT_EQ(EinheitFahrt.view(), "kts");
}

// The reset empties the message texts first. For languages 0 and 4 they must stay empty, while the
// unit label is still written, as "m" for the reset flag.
TEST_F(StringsTest, AnUnknownLanguageLeavesTheMessageTextsAsTheyWere) {
  for (int32_t sprache : {0, 4}) {
    SetzeTexteZurueck();
    Sprache = sprache;
    SetzeSprachtexte();
    EXPECT_TRUE(TxtPause.empty());
    EXPECT_TRUE(TxtUeberzogen.empty());
    EXPECT_EQ(EinheitHoehe.view(), "m");
  }
  Sprache = 3;
  SetzeSprachtexte();
  // After French, an unknown language leaves the French texts in place.
  Sprache = 4;
  SetzeSprachtexte();
  EXPECT_EQ(TxtBeendenNein.view(), "NON !!!");
}

}  // namespace
