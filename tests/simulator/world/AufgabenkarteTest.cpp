/*
 * Checks that loading the task map reads its description file, draws the map picture, frames the
 * flyable area, and draws course rings, legs and labels according to the task type. It also checks
 * that a missing description stops the start-up with StartupError. The fixture writes a plain
 * green picture and a description into a per-process temporary folder, then points the landscape
 * origin and data paths there. It also loads one font. Each test sets the task type and course
 * points as globals, calls LadeAufgabenkarte, and samples single pixels of the map buffer.
 * TearDown frees the fonts, map and buffer and deletes the folder.
 */
#include "Aufgabenkarte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <vector>

#include "Buffer.h"
#include "Fonts.h"
#include "Flugaufgaben.h"
#include "Landschafttools.h"
#include "Pictures.h"
#include "StartupError.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"

namespace {
namespace fs = std::filesystem;
using kx::kit::rgb;

constexpr kx::kit::Pixel kGruen = rgb(40, 160, 60);

// A 400 x 300 map of 4 x 3 km whose north-west corner is the landscape origin; the picture is
// written as PCX while ICAO.inf names it with the ending BMP.
class AufgabenkarteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("kx_karte_" + std::to_string(::getpid()));
    fs::create_directories(ordner_);
    kx::kit::Buffer bild(400, 300, kGruen);
    ASSERT_EQ(kx::kit::writePcx(ordner_ / "Karte.PCX", bild), kx::kit::PictureStatus::Ok);
    // Metres are turned into degrees with a fixed metres-per-degree factor for each axis, so the
    // map spans exactly 4000 x 3000 m. On a 400 x 300 picture that is 10 m per pixel.
    const double laenge = 4000.0 / 68530.59675852, breite = 3000.0 / 111312.14072877;
    // Twelve significant digits keep the corner coordinates precise enough that the far edges map
    // to pixel 400 and 300 exactly.
    std::ofstream(ordner_ / "TestICAO.inf", std::ios::binary)
        << std::setprecision(12) << "Karte.BMP\r\n9.0\r\n" << 9.0 + laenge << "\r\n" << 52.0 - breite << "\r\n52.0\r\n400\r\n300\r\n";
    SetzeVariablenZurueck();
    SetzeAufgabenkarteZurueck();
    LandschaftUrsprung = {9.0f, 52.0f};
    Datenpfade.Landschaftsordner = ordner_.string() + "/";
    Datenpfade.Aufgabenkarte = (ordner_ / "TestICAO.inf").string();
    // At 10 m per pixel, an edge at 1000 m falls on pixel column 100, where the first test finds
    // the frame's inner black line.
    Flugbereich = {1000, 3000, 1000, 2000};
    Bildschirmpuffer = kx::kit::allocateBuffer(10, 10);
    // The fonts as the start-up loads them: loaded, none selected.
    kx::kit::freeAllFonts();
    arial12 = kx::kit::loadFont("arial12");
    ASSERT_GE(arial12, 0);
  }
  void TearDown() override {
    kx::kit::freeAllFonts();
    arial12 = -1;
    SetzeAufgabenkarteZurueck();
    kx::kit::freeBuffer(Bildschirmpuffer);
    fs::remove_all(ordner_);
  }
  // Valid only after LadeAufgabenkarte has filled KartenPuffer.
  static kx::kit::Pixel Pixel(int x, int y) { return kx::kit::bufferByHandle(KartenPuffer)->at(x, y); }
  fs::path ordner_;
};

TEST_F(AufgabenkarteTest, MapCornersAndThePictureUnderTheOtherEnding) {
  Aufgabentyp = 1;
  LadeAufgabenkarte();
  EXPECT_EQ(Kartenbildname, "Karte.BMP");
  EXPECT_EQ(KartenBreite, 400);
  EXPECT_EQ(KartenHoehe, 300);
  // The metre-to-pixel conversion must place the map's own bounds on the picture's edges: 0 and
  // the full width or height.
  EXPECT_EQ(MeterZuKartenX(Kartengrenzen.xmin), 0);
  EXPECT_EQ(MeterZuKartenX(Kartengrenzen.xmax), 400);
  EXPECT_EQ(MeterZuKartenY(Kartengrenzen.ymin), 0);
  EXPECT_EQ(MeterZuKartenY(Kartengrenzen.ymax), 300);
  EXPECT_NEAR(Kartengrenzen.ymax, 3000, 0.5);
  EXPECT_EQ(Pixel(200, 150), kGruen);  // the PCX picture
  // Free flight: no course, only the frame of the flyable area (black, yellow, black from inside).
  EXPECT_EQ(Pixel(100, 150), rgb(0, 0, 0));
  // The frame's stripes step outward three pixels at a time: 100 black, 97 yellow, 94 black, then
  // at 91 the picture again.
  EXPECT_EQ(Pixel(97, 150), rgb(255, 241, 40));
  EXPECT_EQ(Pixel(94, 150), rgb(0, 0, 0));
  EXPECT_EQ(Pixel(91, 150), kGruen);
}

TEST_F(AufgabenkarteTest, CourseRingsAndLabelsByTaskType) {
  // With 10 m per pixel, 1500 m and 2500 m give pixel (150, 250).
  StartpunktX = 1500, StartpunktY = 2500;  // pixel (150, 250)
  Wendepunkt1X = 3500, Wendepunkt1Y = 2500;  // (350, 250)
  Wendepunkt2X = 3500, Wendepunkt2Y = 1500;  // (350, 150)
  ZielX = 3500, ZielY = 2500;
  struct Fall {
    int32_t typ;
    bool ringT1, linieT1T2, ringT2;
  };
  // Each case lists which turn-point features must appear for that task type. Type 5 draws no
  // course at all, not even the start's ring, leg or label.
  const Fall faelle[] = {{2, true, false, false}, {3, true, false, false}, {4, true, true, true}, {5, false, false, false}};
  const kx::kit::Pixel weiss = rgb(255, 255, 255), schild = rgb(255, 240, 5);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.typ);
    Aufgabentyp = f.typ;
    LadeAufgabenkarte();
    const bool kurs = f.typ != 5;
    EXPECT_EQ(Pixel(150 + 11, 250) == weiss, kurs) << "ring around the start";
    // Row 251 sits one pixel off the leg's centre row 250, so the pixel is only white if the line
    // is at least three pixels wide.
    EXPECT_EQ(Pixel(250, 251) == weiss, kurs) << "the first leg, three pixels wide";
    EXPECT_EQ(Pixel(150 + 25, 250 - 35) == schild, kurs) << "the start's label";
    EXPECT_EQ(Pixel(350, 250 - 12) == weiss, f.ringT1) << "ring around turn point 1 or the goal";
    EXPECT_EQ(Pixel(351, 200) == weiss, f.linieT1T2) << "the second leg";
    EXPECT_EQ(Pixel(350 + 10, 150) == weiss, f.ringT2) << "ring around turn point 2";
  }
}

// Every label carries its name: dark text pixels inside the yellow box, in every language (a
// word longer than the box widens it).
TEST_F(AufgabenkarteTest, EveryLabelCarriesItsNameInEveryLanguage) {
  StartpunktX = 1500, StartpunktY = 2500;    // pixel (150, 250)
  Wendepunkt1X = 3500, Wendepunkt1Y = 2500;  // (350, 250)
  Wendepunkt2X = 2500, Wendepunkt2Y = 1200;  // (250, 120)
  ZielX = 3500, ZielY = 2500;
  struct Schild {
    int x, y;
  };
  struct Fall {
    int32_t typ;
    std::vector<Schild> schilder;
  };
  const Fall faelle[] = {{2, {{150, 250}, {350, 250}}}, {3, {{150, 250}, {350, 250}}},
                         {4, {{150, 250}, {350, 250}, {250, 120}}}};
  for (int32_t sprache = 1; sprache <= 3; ++sprache) {
    Sprache = sprache;
    // The texts are reloaded after each language switch, so every label is redrawn with that
    // language's word.
    SetzeSprachtexte();
    for (const Fall& f : faelle) {
      Aufgabentyp = f.typ;
      LadeAufgabenkarte();
      for (const Schild& s : f.schilder) {
        SCOPED_TRACE(testing::Message() << "language " << sprache << ", task " << f.typ << ", label at " << s.x);
        // The box spans rows y - 40 .. y - 20; its text is (5, 5, 5) on (255, 240, 5).
        int text = 0, gelb = 0, links = s.x, rechts = s.x;
        // The scan skips the box's top and bottom rows and searches 100 pixels either side of the
        // point, wide enough for widened boxes.
        for (int y = s.y - 39; y < s.y - 20; ++y)
          for (int x = s.x - 100; x <= s.x + 100; ++x) {
            const kx::kit::Pixel p = Pixel(x, y);
            if (p == rgb(255, 240, 5)) ++gelb;
            // Dark, but not the box's black frame.
            if (p != rgb(0, 0, 0) && kx::kit::redOf(p) < 90 && kx::kit::greenOf(p) < 90 && kx::kit::blueOf(p) < 90) {
              ++text;
              links = std::min(links, x);
              rechts = std::max(rechts, x);
            }
          }
        EXPECT_GT(gelb, 100);
        EXPECT_GT(text, 15);
        // The text lies inside the box: between its yellow edges.
        EXPECT_EQ(Pixel(links - 2, s.y - 30), rgb(255, 240, 5));
        EXPECT_EQ(Pixel(rechts + 2, s.y - 30), rgb(255, 240, 5));
      }
    }
  }
}

TEST_F(AufgabenkarteTest, AMissingDescriptionStopsTheStartUp) {
  fs::remove(ordner_ / "TestICAO.inf");
  EXPECT_THROW(LadeAufgabenkarte(), StartupError);
}

}  // namespace
