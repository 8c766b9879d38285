// The message window drawn through the graphics kit, probed in its buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AC.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "Draw.h"
#include "Fonts.h"
#include "Variablen.h"

namespace {

using kx::kit::Buffer;
using kx::kit::Pixel;
using kx::kit::Rect;

constexpr Pixel kBlatt = kx::kit::rgb(200, 200, 200);  // the window's background in the sheet
constexpr int kX = 40, kY = 300, kW = 300, kH = 130;   // Meldungsbereich

class MeldungszeileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeCockpitZurueck();
    kx::kit::freeAllBuffers();
    Bildschirmpuffer = kx::kit::allocateBuffer(800, 600);
    Sichtfenster[1] = 799;
    Instrumentenbildpuffer = kx::kit::allocateBuffer(640, 480);
    kx::kit::fillRect(*kx::kit::bufferByHandle(Instrumentenbildpuffer), kX, kY, kX + kW - 1,
                      kY + kH - 1, kBlatt);
    Meldungspuffer = kx::kit::allocateBuffer(kW, kH);
    std::string error;
    Meldungsschrift = kx::kit::loadFont("arial12", &error);
    ASSERT_GE(Meldungsschrift, 0) << error;
    Cockpitdaten.Meldungsbereich[0] = kX;
    Cockpitdaten.Meldungsbereich[1] = kY;
    Cockpitdaten.Meldungsbereich[2] = kW;
    Cockpitdaten.Meldungsbereich[3] = kH;
    Bildzaehler = 100;
    Framerate = 15;
  }
  void TearDown() override {
    kx::kit::freeAllBuffers();
    kx::kit::freeAllFonts();
  }
  static Buffer& fenster() { return *kx::kit::bufferByHandle(Meldungspuffer); }
  static Buffer& seite() { return *kx::kit::bufferByHandle(Bildschirmpuffer); }

  // The box around every pixel of `buffer` in `area` that `match` accepts; empty when none.
  template <class Match>
  static Rect inkBox(const Buffer& buffer, const Rect& area, Match match) {
    Rect box{area.right + 1, area.left - 1, area.bottom + 1, area.top - 1};
    for (int y = area.top; y <= area.bottom; ++y) {
      for (int x = area.left; x <= area.right; ++x) {
        if (!match(buffer.at(x, y))) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    return box.left > box.right ? Rect{} : box;
  }
  static bool red(Pixel p) { return kx::kit::redOf(p) > 120 && kx::kit::greenOf(p) < 80; }
  static bool dark(Pixel p) { return p != 0 && kx::kit::redOf(p) < 100; }
};

TEST_F(MeldungszeileTest, AHighlightedCentredMessageSitsOnItsRow) {
  ZeigeMeldung(1, 0, 1, 1, "STALL!!");
  const Rect ink = inkBox(fenster(), fenster().bounds(), red);
  ASSERT_FALSE(ink.empty());
  // Lower edge of the text cell at y = 16 * 1 + 30 = 46; centred on W / 2 = 150.
  EXPECT_LE(ink.bottom, 46);
  EXPECT_GE(ink.top, 46 - 20);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 3);
  EXPECT_EQ(kx::kit::activeHandle(), Bildschirmpuffer);
}

TEST_F(MeldungszeileTest, ALeftAlignedNormalMessageStartsAtTheLeftEdge) {
  ZeigeMeldung(2, -1, 0, 1, "Towing released");
  const Rect ink = inkBox(fenster(), fenster().bounds(), dark);
  ASSERT_FALSE(ink.empty());
  EXPECT_LE(ink.left, 2);
  EXPECT_LE(ink.bottom, 62);
  EXPECT_GE(ink.top, 62 - 20);
  EXPECT_TRUE(inkBox(fenster(), fenster().bounds(), red).empty());
}

TEST_F(MeldungszeileTest, AnUnknownColourDrawsNothingButIsKept) {
  ZeigeMeldung(1, 0, 2, 1, "invisible");
  EXPECT_TRUE(inkBox(fenster(), fenster().bounds(), [](Pixel p) { return p != 0; }).empty());
  EXPECT_EQ(Meldungen[1].Text.view(), "invisible");
}

// The frame's redraw restores the background, draws the live rows again and puts the window 20
// pixels from the right edge of the view, below the top 30 rows.
TEST_F(MeldungszeileTest, TheFrameRedrawShowsOnlyLiveRowsOnTheScreenPage) {
  ZeigeMeldung(1, 0, 1, 1, "STALL!!");
  ZeigeMeldung(4, 0, 1, 0, "not kept");
  const Rect fensterAufSeite{799 - kW - 20, 799 - 20 - 1, 31, 30 + kH};
  ErneuereMeldungen();

  EXPECT_EQ(fenster().at(0, 0), kBlatt);
  EXPECT_TRUE(inkBox(fenster(), {0, kW - 1, 16 * 4 + 10, kH - 1}, red).empty());
  const Rect imFenster = inkBox(fenster(), fenster().bounds(), red);
  const Rect aufSeite = inkBox(seite(), seite().bounds(), red);
  ASSERT_FALSE(aufSeite.empty());
  EXPECT_EQ(aufSeite.left, imFenster.left + fensterAufSeite.left);
  EXPECT_EQ(aufSeite.top, imFenster.top + fensterAufSeite.top);
  EXPECT_EQ(seite().at(fensterAufSeite.left, fensterAufSeite.top), kBlatt);
  EXPECT_EQ(seite().at(fensterAufSeite.right, fensterAufSeite.bottom), kBlatt);
  EXPECT_EQ(seite().at(fensterAufSeite.left - 1, fensterAufSeite.top), 0u);
  EXPECT_EQ(seite().at(fensterAufSeite.left, fensterAufSeite.top - 1), 0u);

  // Once every row has expired the screen page is left alone.
  kx::kit::clear(seite(), 0);
  Bildzaehler = 130;
  ErneuereMeldungen();
  EXPECT_TRUE(inkBox(seite(), seite().bounds(), [](Pixel p) { return p != 0; }).empty());
}

// The stall's end blanks its rows with empty texts: the old text is gone at once, and while only
// blank rows live no empty window is put on the screen page.
TEST_F(MeldungszeileTest, BlankedRowsAloneShowNoEmptyWindow) {
  ZeigeMeldung(1, 0, 1, 1, "STALL!!");
  ErneuereMeldungen();
  for (int zeile = 1; zeile <= 3; ++zeile) ZeigeMeldung(zeile, 0, 0, 1, "");
  kx::kit::clear(seite(), 0);
  ErneuereMeldungen();
  EXPECT_TRUE(inkBox(seite(), seite().bounds(), [](Pixel p) { return p != 0; }).empty());
  // A message on another row brings the window back, without the blanked text.
  ZeigeMeldung(4, 0, 0, 1, "Towing released");
  ErneuereMeldungen();
  EXPECT_FALSE(inkBox(seite(), seite().bounds(), dark).empty());
  EXPECT_TRUE(inkBox(seite(), seite().bounds(), red).empty());
}

TEST_F(MeldungszeileTest, AMessageLongerThan38CharactersIsDrawnInFullOnlyTheFirstTime) {
  const std::string lang = "A very long message that goes on and on and on";
  ZeigeMeldung(0, -1, 1, 1, lang);
  const int voll = inkBox(fenster(), fenster().bounds(), red).width();
  ErneuereMeldungen();
  const int gekuerzt = inkBox(fenster(), fenster().bounds(), red).width();
  const kx::kit::Font& schrift = *kx::kit::fontByHandle(Meldungsschrift);
  EXPECT_GT(voll, gekuerzt);
  EXPECT_NEAR(voll - gekuerzt, schrift.textWidth(lang.substr(38)), 3);
}

TEST_F(MeldungszeileTest, NothingIsDrawnWithTheFreeCamera) {
  FreieKamera = 1;
  ZeigeMeldung(1, 0, 1, 1, "STALL!!");
  EXPECT_TRUE(inkBox(fenster(), fenster().bounds(), red).empty());
}

}  // namespace
