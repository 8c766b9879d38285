// The navigation page's lines by mode and task type, its number and position texts, the final-glide
// advice, the viewfinder's clock, the landing verdicts and the text height of the status texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AC.h"
#include "Flugaufgaben.h"
#include "Kumpelinfo.h"
#include "Navigationsanzeige.h"
#include "Kartenseite.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "UnitEndanflug.h"
#include "Variablen.h"

namespace {

// Each test sets the flight's global variables, calls FuelleSeitenzeilen, and compares the page
// lines it leaves in Seitenzeilen with expected texts, or calls one of the text helpers directly.
// The fixture resets the simulator's variables, the task, the final glide and the navigation page
// before every test, so no test sees state left by another. SetzeSprachtexte runs after Sprache
// and Einheitenflag are set, because the Txt strings the expectations are built from come from it.
// The aircraft stands at (1000, 2000), 800 m up, at 25 m/s on course 90, and the tests place their
// points relative to that.
class Navigationsseite_ : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeFlugaufgabenZurueck();
    SetzeEndanflugZurueck();
    SetzeNavigationsanzeigeZurueck();
    Sprache = 2;
    Einheitenflag = 0;
    SetzeSprachtexte();
    // With every unit factor at 1, no unit scaling enters the numbers in the expected texts.
    for (float& f : Einheitenfaktoren) f = 1.0f;
    Klappenzahl = 1;
    Startszenario = 1;
    FlugzeugX = 1000;
    FlugzeugY = 2000;
    FlugzeugZ = -800;
    Fahrt = 25;
    Kompasskurs = 90;
  }
  // True when every page line is empty, which is how an empty page shows.
  static bool leer() {
    for (const std::string& z : Seitenzeilen) {
      if (!z.empty()) return false;
    }
    return true;
  }
  // Joins the lines as "0[...] 1[...] " so a failure message shows the whole page.
  static std::string zeilen() {
    std::string s;
    for (int i = 0; i < kSeitenzeilen; ++i) s += std::to_string(i) + "[" + Seitenzeilen[i] + "] ";
    return s;
  }
};

TEST_F(Navigationsseite_, ModesShownByTaskType) {
  struct Fall {
    int32_t modus, aufgabe;
    std::string zeile0;  // "" for an empty page
  };
  // Modes 0 and 11 lie outside the page's modes and give an empty page. The same mode can be empty
  // for one task type and filled for another: mode 2 is empty for task 1 but starts with "START"
  // for task 2.
  const Fall faelle[] = {
      {1, 1, "current position:"}, {1, 4, "current position:"}, {1, 5, ""},
      {2, 1, ""},                  {2, 2, "START"},             {2, 3, "START/FINISH"},
      {2, 4, "START/FINISH"},      {2, 5, ""},                  {3, 1, ""},
      {3, 2, "Finish    : "},      {3, 3, "Waypoint 1: "},      {3, 4, "Waypoint 1: "},
      {4, 2, ""},                  {4, 3, ""},                  {4, 4, "Waypoint 2: "},
      {6, 1, "Status:"},           {6, 3, "Status:"},           {8, 5, "current range"},
      {0, 3, ""},                  {11, 3, ""},
  };
  for (const Fall& f : faelle) {
    Navigationsmodus = f.modus;
    Aufgabentyp = f.aufgabe;
    FuelleSeitenzeilen();
    if (f.zeile0.empty()) {
      EXPECT_TRUE(leer()) << "mode " << f.modus << " type " << f.aufgabe << ": " << zeilen();
    } else {
      EXPECT_EQ(Seitenzeilen[0].substr(0, f.zeile0.size()), f.zeile0) << "mode " << f.modus << " type " << f.aufgabe;
    }
  }
}

TEST_F(Navigationsseite_, PositionAndCourseTexts) {
  // Degrees are written with three digits as degrees:minutes:seconds, with N or E chosen by the
  // flag: 7.5 gives 007:30:00 N.
  EXPECT_EQ(Positionstext("", 7.5f, true), "007:30:00 N");
  EXPECT_EQ(Positionstext("", 52.0f + 5.0f / 60 + 3.0f / 3600, false), "052:05:03 E");
  // FalteKurs brings a course into (-180, 180]: 350 gives -10, -200 gives 160, and 180 stays 180.
  EXPECT_EQ(FalteKurs(350), -10.0f);
  EXPECT_EQ(FalteKurs(-200), 160.0f);
  EXPECT_EQ(FalteKurs(180), 180.0f);

  // Mode 2 of a goal flight: the start point's position, distance, bearing and course.
  Aufgabentyp = 2;
  Navigationsmodus = 2;
  StartpunktBreite = 7.5f;
  StartpunktLaenge = 52.0f + 5.0f / 60 + 3.0f / 3600;
  // A point 5000 m due east gives 5.0 km at bearing 90. With the compass at 100, the relative
  // course is 90 - 100 = -10.
  StartpunktX = FlugzeugX + 5000;  // due east
  StartpunktY = FlugzeugY;
  AugeX = FlugzeugX;
  AugeY = FlugzeugY;
  Kompasskurs = 100;
  Windstaerke = 0;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[2], std::string(TxtLatitude) + "007:30:00 N");
  EXPECT_EQ(Seitenzeilen[3], std::string(TxtLongitude) + "052:05:03 E");
  EXPECT_EQ(Seitenzeilen[4], std::string(TxtEntfernung) + "   5.0 km");
  EXPECT_EQ(Seitenzeilen[5], std::string(TxtRichtung) + "  90.0" + std::string(EinheitGrad));
  EXPECT_EQ(Seitenzeilen[6], std::string(TxtDeltakurs) + " -10.0 " + std::string(EinheitGrad));

  // The final glide's relative course, folded.
  Navigationsmodus = 7;
  // Mode 7 measures against the reference point. A steering course of 360 against a compass of 10
  // gives -10, and 10 against 210 gives -200, folded to 160.
  Kartenpunkt[0] = FlugzeugX + 3000;
  Kartenpunkt[1] = FlugzeugY;
  EndanflugSteuerkurs = 360;
  Kompasskurs = 10;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[4], std::string(TxtDeltakurs) + " -10.0 " + std::string(EinheitGrad));
  EndanflugSteuerkurs = 10;
  Kompasskurs = 210;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[4], std::string(TxtDeltakurs) + " 160.0 " + std::string(EinheitGrad));
}

TEST_F(Navigationsseite_, AverageSpeedAndRange) {
  Navigationsmodus = 5;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[3], std::string(TxtKeinAbflug));
  EXPECT_TRUE(Seitenzeilen[2].empty());

  AbflugGueltig = 1;
  // 36 km flown from the start point in 3600 s gives 36.0 km/h. At the departure frame, with no
  // time elapsed, the speed reads 0.0.
  StartpunktX = FlugzeugX - 36000;
  StartpunktY = FlugzeugY;
  Abflugzeit = 1000;
  Simulationszeit = 1000;  // the frame of the departure
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[3], "  0.0 km/h");
  Simulationszeit = 1000 + 3600;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[2], std::string(TxtDurchschnitt));
  EXPECT_EQ(Seitenzeilen[3], " 36.0 km/h");

  Navigationsmodus = 8;
  Fahrt = 0;  // at rest
  HoeheUeberGrund = -500;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[4], "     0.0 km");
}

TEST_F(Navigationsseite_, FinalGlideAdvice) {
  struct Fall {
    int32_t modus, klappen;
    float reserve;
    int ersteZeile, letzteZeile;  // lines filled from 4 on
    int ausserReichweite;         // line of TxtZielAusserReichweite, -1 when none
  };
  const Fall faelle[] = {
      {9, 1, 50, 5, 8, -1},  {9, 4, 50, 5, 9, -1},  {10, 1, 50, 5, 8, -1},
      {10, 2, -9, 5, 9, -1}, {9, 1, -10, 4, 7, 7},  {10, 4, -200, 5, 5, 5},
      {7, 1, -500, 4, 4, -1},
  };
  Kartenpunkt[0] = FlugzeugX + 3000;
  Kartenpunkt[1] = FlugzeugY;
  ZielX = FlugzeugX - 4000;
  ZielY = FlugzeugY;
  EndanflugFahrt = 120;
  EndanflugKlappe = 3;
  EndanflugMacCready = 1.5f;
  EndanflugSteuerkurs = 95;
  for (const Fall& f : faelle) {
    Navigationsmodus = f.modus;
    Klappenzahl = f.klappen;
    EndanflugReserve = f.reserve;
    FuelleSeitenzeilen();
    const std::string was = "mode " + std::to_string(f.modus) + " flaps " + std::to_string(f.klappen) +
                            " reserve " + std::to_string(f.reserve) + ": " + zeilen();
    EXPECT_EQ(Seitenzeilen[0], f.modus == 10 ? std::string(TxtFlugziel) : std::string(TxtReferenzpunkt)) << was;
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Seitenzeilen[i].empty()) << was;
    for (int i = 4; i < kSeitenzeilen; ++i) {
      // A line is expected filled when it is the first or last of the range, or lies between them
      // while the goal is within reach.
      const bool gefuellt = i == f.ersteZeile || i == f.letzteZeile || (f.ausserReichweite < 0 && i > f.ersteZeile && i < f.letzteZeile);
      EXPECT_EQ(!Seitenzeilen[i].empty(), gefuellt) << "line " << i << " " << was;
    }
    if (f.ausserReichweite >= 0) {
      EXPECT_EQ(Seitenzeilen[f.ausserReichweite], std::string(TxtZielAusserReichweite)) << was;
    }
  }
  // The reachable advice: speed, flap, climb, heading and relative course.
  Navigationsmodus = 9;
  Klappenzahl = 4;
  EndanflugReserve = 50;
  Kompasskurs = 90;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[5], std::string(TxtAnflugMit) + " 120.0 km/h");
  EXPECT_EQ(Seitenzeilen[6], std::string(TxtKlappeZeile) + "   3");
  EXPECT_EQ(Seitenzeilen[7], std::string(TxtSteigenZeile) + "   1.5 m/s");
  EXPECT_EQ(Seitenzeilen[9], std::string(TxtDeltakurs) + "   5.0 " + std::string(EinheitGrad));
  EXPECT_EQ(Seitenzeilen[1], std::string(TxtEntfernung) + "   3.0 km");
  // A glide beyond the maximum speed: no speed, flap or climb rate, only the heading.
  EndanflugUeberGleitpfad = 1;
  FuelleSeitenzeilen();
  EXPECT_EQ(Seitenzeilen[5], std::string(TxtUeberGleitpfad));
  EXPECT_EQ(Seitenzeilen[6].rfind(std::string(TxtKursKorrektur), 0), 0u) << zeilen();
  EXPECT_EQ(Seitenzeilen[7], std::string(TxtDeltakurs) + "   5.0 " + std::string(EinheitGrad));
  EXPECT_EQ(zeilen().find(std::string(TxtAnflugMit)), std::string::npos);
  EndanflugUeberGleitpfad = 0;
}

TEST_F(Navigationsseite_, DestinationOfModeTen) {
  AnzahlFlugplaetze = 2;
  Flugplaetze[1].Bezugspunkt = {500, 600, 0};
  AktuellerFlugplatz = 1;
  EigenerFlugplatz = 0;
  Flugplaetze[0].Bezugspunkt = {-70, -80, 0};
  ZielX = 11;
  ZielY = 22;
  struct Fall {
    int32_t szenario, aktueller, eigener;
    bool ziel;
    float x, y;
  };
  // Scenarios 1 and 7 take ZielX/ZielY. Scenario 8 takes the current airfield's reference point, 9
  // the own airfield's, and 11 the current one when it is the own one. An airfield index of 2 with
  // two airfields, an own index of -1, and scenarios 0, 10 and 12 give no destination.
  const Fall faelle[] = {
      {0, 1, 0, false, 0, 0},   {1, 1, 0, true, 11, 22},   {7, 1, 0, true, 11, 22},
      {8, 1, 0, true, 500, 600}, {9, 1, 0, true, -70, -80}, {11, 1, 1, true, 500, 600},
      {8, 2, 0, false, 0, 0},   {10, 1, -1, false, 0, 0},  {12, 1, 0, false, 0, 0},
  };
  for (const Fall& f : faelle) {
    Startszenario = f.szenario;
    AktuellerFlugplatz = f.aktueller;
    EigenerFlugplatz = f.eigener;
    float x = -1, y = -1;
    EXPECT_EQ(EndanflugZiel(10, x, y), f.ziel) << f.szenario;
    if (f.ziel) {
      EXPECT_EQ(x, f.x) << f.szenario;
      EXPECT_EQ(y, f.y) << f.szenario;
    }
    Navigationsmodus = 10;
    FuelleSeitenzeilen();
    // The mode-10 page is empty exactly when EndanflugZiel finds no destination.
    EXPECT_EQ(leer(), !f.ziel) << f.szenario;
  }
}

TEST(Statustexte, ReadingsThatRoundToZeroHaveNoMinus) {
  const struct {
    double wert;
    int breite, stellen;
    std::string_view text;
  } faelle[] = {{-0.3, 5, 0, "    0"}, {0.3, 5, 0, "    0"},   {-0.7, 5, 0, "   -1"},   {-0.004, 5, 2, " 0.00"},
                {-0.02, 5, 2, "-0.02"}, {-0.04, 5, 1, "  0.0"}, {-12.0, 5, 0, "  -12"}, {-0.001, 0, 2, "0.00"}};
  // A value that rounds to zero shows without a minus: -0.3 gives "    0" and -0.004 at two places
  // gives " 0.00", while -0.02 keeps "-0.02". A width of 0 adds no padding.
  for (const auto& f : faelle) EXPECT_EQ(Anzeigewert(f.wert, f.breite, f.stellen), f.text) << f.wert;
}

TEST(Statustexte, ClockVerdictsAndTextHeight) {
  // The clock shows the hour, a space, a colon and two-digit minutes, and drops the seconds.
  EXPECT_EQ(FotoUhrzeit(9 * 3600 + 5 * 60), "9 :05");
  EXPECT_EQ(FotoUhrzeit(14 * 3600 + 30 * 60 + 10), "14 :30");
  EXPECT_EQ(FotoUhrzeit(10 * 3600 + 59 * 60 + 59.6), "10 :00");  // minutes of the rounded second

  Sprache = 2;
  SetzeSprachtexte();
  const struct {
    int32_t zustand;
    std::string_view text;
  } urteile[] = {{0, ""},
                 {1, ""},
                 {2, TxtSchraeglageZuGross},
                 {3, TxtSinkrateZuGross},
                 {4, TxtFlugzeugGeschreddert},
                 {5, TxtFlugzeugGeschreddert},
                 {6, TxtUeberPlatzgrenze},
                 {7, TxtBodenkontaktFluegel},
                 {8, ""}};
  // States 0, 1 and 8 give no verdict, and states 4 and 5 share the same text.
  for (const auto& u : urteile) EXPECT_EQ(Landeurteil(u.zustand), u.text) << u.zustand;

  // The text height grows with the screen width up to 22 px from 1280 on, and is 0 for 1920.
  const int32_t breiten[][2] = {{640, 12}, {800, 15}, {1024, 19}, {1280, 22}, {1400, 22}, {1600, 22}, {1920, 0}};
  for (const auto& b : breiten) EXPECT_EQ(StatustextHoehe(b[0]), b[1]) << b[0];
}

}  // namespace
