#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Cockpit.h"
#include "Variablen.h"

namespace {

class MeldungenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeMeldungenZurueck();
  }
  // Live rows as a mask: 'x' live, '.' not, rows 0 to 5.
  static std::string liveRows() {
    std::string mask;
    for (const MeldungTyp& m : Meldungen) mask += Bildzaehler < m.Ablauf ? 'x' : '.';
    return mask;
  }
};

// The frame counter is the message line's clock: each step moves it to `frame` at `rate`, issues
// a message when `zeile` >= 0 and then looks at which rows are live.
TEST_F(MeldungenTest, TimelineOfKeptMessages) {
  struct Step {
    int32_t frame;
    float rate;
    int32_t zeile, merken;
    const char* text;
    const char* live;
  } steps[] = {
      {100, 15, 1, 1, "Departure notified", ".x...."},
      {100, 15, 2, 1, "Time started!", ".xx..."},
      {115, 15, -1, 0, nullptr, ".xx..."},
      {115, 15, 1, 1, "STALL!!", ".xx..."},    // a second later: replaces row 1, new time
      {129, 15, -1, 0, nullptr, ".xx..."},
      {130, 15, -1, 0, nullptr, ".x...."},     // row 2 ends on time: 2 s = 30 frames at 15
      {144, 15, -1, 0, nullptr, ".x...."},
      {145, 15, -1, 0, nullptr, "......"},
      {200, 60, 3, 1, "WP1 o.k.", "...x.."},
      {319, 60, -1, 0, nullptr, "...x.."},     // 120 frames at 60
      {320, 60, -1, 0, nullptr, "......"},
      {400, 15, 4, 0, "drawn, not kept", "......"},
      {400, 15, 4, 2, "only 1 keeps", "......"},
      {400, 15, 0, 1, "", "x....."},           // an empty text blanks its row
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.frame) + (s.text ? std::string(" ") + s.text : ""));
    Bildzaehler = s.frame;
    Framerate = s.rate;
    if (s.zeile >= 0) ZeigeMeldung(s.zeile, 0, 0, s.merken, s.text);
    EXPECT_EQ(liveRows(), s.live);
  }
  EXPECT_EQ(Meldungen[1].Text.view(), "STALL!!");
  EXPECT_EQ(Meldungen[1].Ablauf, 145);
}

TEST_F(MeldungenTest, TwoSecondsAreRoundedHalfToEven) {
  struct Case {
    float rate;
    int32_t frames;
  } cases[] = {{15, 30}, {60, 120}, {2.25f, 4}, {2.75f, 6}, {24.9f, 50}};
  for (const Case& c : cases) {
    Bildzaehler = 1000;
    Framerate = c.rate;
    ZeigeMeldung(2, 0, 1, 1, "x");
    EXPECT_EQ(Meldungen[2].Ablauf, 1000 + c.frames) << c.rate;
  }
}

TEST_F(MeldungenTest, KeepsRowColourAlignmentAndAtMost38Characters) {
  const std::string lang(45, 'A');
  Bildzaehler = 10;
  ZeigeMeldung(5, -1, 1, 1, lang);
  const MeldungTyp& m = Meldungen[5];
  EXPECT_EQ(m.Zeile, 5);
  EXPECT_EQ(m.Ausrichtung, -1);
  EXPECT_EQ(m.Farbe, 1);
  EXPECT_EQ(m.Text.view(), lang.substr(0, 38));
}

TEST_F(MeldungenTest, FreeCameraAndVideoRecordingLoseMessages) {
  Bildzaehler = 50;
  FreieKamera = 1;
  ZeigeMeldung(1, 0, 0, 1, "lost");
  FreieKamera = 0;
  VideoaufnahmeLaeuft = 1;
  ZeigeMeldung(2, 0, 0, 1, "lost too");
  VideoaufnahmeLaeuft = 0;
  EXPECT_EQ(liveRows(), "......");
  EXPECT_TRUE(Meldungen[1].Text.empty());
}

TEST_F(MeldungenTest, RowsOutsideTheTableAreNeverKept) {
  Bildzaehler = 50;
  for (int32_t zeile : {-1, 6, 7, 1000, INT32_MIN}) ZeigeMeldung(zeile, 0, 0, 1, "x");
  EXPECT_EQ(liveRows(), "......");
}

TEST_F(MeldungenTest, FlightInitialisationEndsEveryMessage) {
  Bildzaehler = 10;
  ZeigeMeldung(3, 0, 0, 1, "x");
  InitialisiereFlug();
  for (int i = 0; i < kMeldungszeilen; ++i) EXPECT_EQ(Meldungen[i].Ablauf, -1) << i;
  EXPECT_EQ(liveRows(), "......");
}

}  // namespace
