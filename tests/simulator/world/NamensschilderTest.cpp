// The competitors' name labels: font by the rounded eye distance, colour by competitor number and
// the label text.
#include <gtest/gtest.h>

#include "Tasten_Optionen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "moveobjekte_Namen.h"

namespace {

// Each case sits on one side of a font boundary. 300.4 and 300.6 straddle 300 m, so the distance
// is rounded before it is compared: 300.4 becomes 300 and keeps arial20, while 300.6 becomes 301
// and drops to arial18. The other boundaries are whole metres.
TEST(NamensschilderTest, FontByRoundedDistance) {
  // Distinct stand-in handles for the seven fonts.
  arial20 = 20, arial18 = 18, arial16 = 16, arial14 = 14, arial12 = 12, arial10 = 10, arial8 = 8;
  struct Fall {
    float abstand;
    int32_t schrift;
  };
  const Fall faelle[] = {{0, 20},       {300.4f, 20}, {300.6f, 18}, {500, 18},   {501, 16},    {800, 16},
                         {801, 14},     {1200, 14},   {1201, 12},   {1700, 12},  {1701, 10},   {2500, 10},
                         {2501, 8},     {7000, 8},    {7000.6f, 8}, {7001, 8},   {250000, 8}};
  // Beyond 7000 m the smallest font, not whatever font was selected last.
  for (const Fall& f : faelle) EXPECT_EQ(Namensschrift(f.abstand), f.schrift) << f.abstand;
}

// Competitors c and c+10 share a colour for c in 0..9. The fixed values at 0 and 19 pin both ends
// of the table, and numbers 20 and -1 are refused with false.
TEST(NamensschilderTest, ColourByCompetitorRepeatsAfterTenAndStopsAtTwenty) {
  int32_t r = -1, g = -1, b = -1;
  ASSERT_TRUE(Namensfarbe(0, r, g, b));
  EXPECT_EQ(r, 189);
  EXPECT_EQ(g, 178);
  EXPECT_EQ(b, 3);
  for (int32_t c = 0; c < 10; ++c) {
    int32_t r2 = -1, g2 = -1, b2 = -1;
    ASSERT_TRUE(Namensfarbe(c, r, g, b));
    ASSERT_TRUE(Namensfarbe(c + 10, r2, g2, b2));
    EXPECT_EQ(r, r2);
    EXPECT_EQ(g, g2);
    EXPECT_EQ(b, b2);
  }
  ASSERT_TRUE(Namensfarbe(19, r, g, b));
  EXPECT_EQ(r, 248);
  EXPECT_EQ(g, 104);
  EXPECT_EQ(b, 240);
  EXPECT_FALSE(Namensfarbe(20, r, g, b));
  EXPECT_FALSE(Namensfarbe(-1, r, g, b));
}

// Namenstext drops the stored name's leading and trailing blanks, and number 20 yields an empty
// string. Labels show only when NamenAnzeigen and KumpelInfo are both nonzero.
TEST(NamensschilderTest, SwitchesAndTrimmedName) {
  SetzeVariablenZurueck();
  Konkurrenten[3].Konkurrentenname = "  Ute Falk     ";
  EXPECT_EQ(Namenstext(3), "Ute Falk");
  EXPECT_EQ(Namenstext(20), "");
  const struct {
    uint8_t namen;
    int32_t info;
    bool an;
  } faelle[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
  for (const auto& f : faelle) {
    NamenAnzeigen = f.namen;
    KumpelInfo = f.info;
    EXPECT_EQ(NamensschilderAn(), f.an) << int(f.namen) << " " << f.info;
  }
  // Both switches are globals, so they are cleared here to keep later tests in the same process
  // from starting with labels on.
  NamenAnzeigen = 0;
  KumpelInfo = 0;
}

}  // namespace
