#include "Landeflaechen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "Gelaende.h"
#include "Kumpelinfo.h"
#include "Landeflaechen_Zeichnen.h"
#include "Landschafttools.h"
#include "Variablen.h"

namespace {

constexpr float kGelaende = -300.0f;  // flat ground 300 m up

class LandeflaechenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeKumpelinfoZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeLandeflaechenZurueck();
    SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
    for (auto& spalte : Hoehengitter)
      for (float& z : spalte) z = kGelaende;
  }
  // Airfield i: runway point 1 and reference point at (x, y), runway towards the north.
  static void setzeFlugplatz(int i, float x, float y, int32_t seite = 1, float laenge = 800.0f) {
    FlugplatzTyp& f = Flugplaetze[i];
    f.Bahnpunkt1 = f.Bezugspunkt = Punkt3D{x, y, kGelaende};
    f.Bahnrichtung = 0.0f;
    f.Platzrundenseite = seite;
    f.Bahnlaenge = laenge;
    f.Bahnbreite = 30.0f;
    AnzahlFlugplaetze = std::max(AnzahlFlugplaetze, i + 1);
  }
  static void setzeGleiter(float x, float y) {
    FlugzeugX = x;
    FlugzeugY = y;
  }
};

TEST_F(LandeflaechenTest, RunwayAreaLiesAwayFromTheCircuitSide) {
  // Runway north from (20000, 20000), 30 m wide: 19.8 m away from the circuit, 9.9 m towards it;
  // from 60 m before the reference point to length - 60 m beyond it.
  struct Fall {
    int32_t seite;
    float laenge;
    float ecken[4][2];
  };
  const Fall faelle[] = {
      {1, 800, {{19980.2f, 20060}, {19980.2f, 19260}, {20009.9f, 19260}, {20009.9f, 20060}}},
      {0, 800, {{19980.2f, 20060}, {19980.2f, 19260}, {20009.9f, 19260}, {20009.9f, 20060}}},
      {-1, 800, {{20019.8f, 20060}, {20019.8f, 19260}, {19990.1f, 19260}, {19990.1f, 20060}}},
      {1, 60, {{19980.2f, 20060}, {19980.2f, 20000}, {20009.9f, 20000}, {20009.9f, 20060}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "side " << f.seite << ", length " << f.laenge);
    setzeFlugplatz(0, 20000, 20000, f.seite, f.laenge);
    BaueLandebahnFlaeche(0);
    const LandeflaecheTyp& bahn = Landeflaechen[0];
    EXPECT_FLOAT_EQ(bahn.X, 20000);
    EXPECT_FLOAT_EQ(bahn.Y, 20000);
    EXPECT_FLOAT_EQ(bahn.Z, kGelaende);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(bahn.Ecken[k][0], f.ecken[k][0], 0.02f) << "corner " << k;
      EXPECT_NEAR(bahn.Ecken[k][1], f.ecken[k][1], 0.02f) << "corner " << k;
      EXPECT_FLOAT_EQ(bahn.Ecken[k][2], kGelaende - 0.5f) << "corner " << k;
    }
  }
  // The approach markers: 5 m before to 60 m beyond the reference point, 10 m either side.
  const float marker[4][2] = {{19990, 20005}, {19990, 19940}, {20010, 19940}, {20010, 20005}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Anflugpunkte.Ecken[k][0], marker[k][0], 0.02f) << "marker " << k;
    EXPECT_NEAR(Anflugpunkte.Ecken[k][1], marker[k][1], 0.02f) << "marker " << k;
    EXPECT_FLOAT_EQ(Anflugpunkte.Ecken[k][2], kGelaende - 0.3f) << "marker " << k;
  }
}

TEST_F(LandeflaechenTest, AnAirfieldOutsideTheTableLeavesNoArea) {
  setzeFlugplatz(0, 20000, 20000);
  BaueLandebahnFlaeche(0);
  BaueLandebahnFlaeche(1);
  BaueLandebahnFlaeche(-1);
  for (const auto& ecke : Landeflaechen[0].Ecken) EXPECT_EQ(ecke[0], 0.0f);
  for (const auto& ecke : Anflugpunkte.Ecken) EXPECT_EQ(ecke[0], 0.0f);
  // No airfield at all: the periodic check reads nothing and leaves no area.
  AnzahlFlugplaetze = 0;
  AktuellerFlugplatz = 0;
  Bildzaehler = kFlugplatzPruefabstand;
  PruefeNaechstenFlugplatz();
  EXPECT_EQ(AktuellerFlugplatz, 0);
  EXPECT_EQ(Landeflaechen[0].Ecken[1][1], 0.0f);
}

TEST_F(LandeflaechenTest, NearestAirfieldWithTiesAndTheSwitchMargin) {
  // Airfields 1 and 2 equally far from the glider, airfield 0 farther.
  setzeFlugplatz(0, 10000, 20000);
  setzeFlugplatz(1, 20000, 20000);
  setzeFlugplatz(2, 22000, 20000);
  setzeGleiter(21000, 20000);
  AktuellerFlugplatz = 0;
  VorherigerFlugplatz = 0;
  SucheNaechstenFlugplatz();
  EXPECT_EQ(AktuellerFlugplatz, 1);
  EXPECT_FLOAT_EQ(Flugplaetze[0].Flugplatzabstand, 11000);
  EXPECT_FLOAT_EQ(Landeflaechen[0].X, 20000);

  // The glider flies on towards airfield 2: the check measures again, switches only for a gain of
  // more than 100 m, and only in every 112th frame.
  struct Schritt {
    float x;
    int32_t bild;
    int32_t platz;
  };
  const Schritt schritte[] = {
      {21050, 112, 1},  // 100 m nearer: stays
      {21060, 113, 1},  // not a check frame
      {21060, 224, 2},  // 120 m nearer: switches
      {21000, 336, 2},  // back to the tie: stays
      {20900, 448, 1},  // 200 m nearer to airfield 1 again
  };
  for (const Schritt& s : schritte) {
    setzeGleiter(s.x, 20000);
    Bildzaehler = s.bild;
    PruefeNaechstenFlugplatz();
    EXPECT_EQ(AktuellerFlugplatz, s.platz) << "at x " << s.x << ", frame " << s.bild;
    EXPECT_FLOAT_EQ(Landeflaechen[0].X, Flugplaetze[AktuellerFlugplatz].Bezugspunkt.x);
  }
}

// A small landscape: flat but for a steep ridge in its east, with two airfields and a few cells
// already taken by object lists. Far too small for every field, so the placement ends at its bound.
TEST_F(LandeflaechenTest, EmergencyFieldsKeepTheirDistancesFlatnessAndCells) {
  SetzeLandschaftsgrenzen(0.0f, 20000.0f, 0.0f, 20000.0f);
  // Ridge: ground rising 10 m per cell towards the east from x = 15000 m.
  for (int i = 0; i < kHoehengitterSpalten; ++i) {
    const double x = (i - kGitterrand) * kZellbreite;
    for (float& z : Hoehengitter[i]) z = x < 15000.0 ? kGelaende : kGelaende - static_cast<float>((x - 15000.0) / 22.3);
  }
  setzeFlugplatz(0, 4000, 4000);
  setzeFlugplatz(1, 9000, 15000);
  Flugplaetze[0].Flugplatzzentrum = {4000, 4000, kGelaende};
  Flugplaetze[1].Flugplatzzentrum = {9000, 15000, kGelaende};
  const std::pair<int, int> belegt[] = {{40, 40}, {41, 40}, {60, 10}, {70, 75}};
  OrdneObjekteZu();
  for (auto [c, r] : belegt) *ZellobjektindexEintrag(c, r) = 7;
  setzeGleiter(12000, 3000);
  RandSeed = 4711;

  ErzeugeNotlandeplaetze();

  ASSERT_GT(AnzahlNotlandeplaetze, 100);
  ASSERT_LT(AnzahlNotlandeplaetze, kNotlandeplaetze);
  std::set<std::pair<int32_t, int32_t>> zellen;
  int32_t naechste = 0;
  for (int32_t i = 1; i <= AnzahlNotlandeplaetze; ++i) {
    SCOPED_TRACE(testing::Message() << "field " << i);
    const LandeflaecheTyp& f = Landeflaechen[i];
    int32_t c = 0, r = 0;
    GelaendeZelle(f.X, f.Y, c, r);
    EXPECT_TRUE(zellen.insert({c, r}).second) << "a second field in cell " << c << ", " << r;
    EXPECT_EQ(ZellobjektindexBei(c, r), -i);
    // The middle of its cell, which lay at least 500 m inside the bounds.
    EXPECT_NEAR(f.X, (c + 0.5) * kZellbreite, 0.01);
    EXPECT_NEAR(f.Y, (r + 0.5) * kZellhoehe, 0.01);
    EXPECT_GE(f.X, 500 - kZellbreite / 2);
    EXPECT_LE(f.X, 19500 + kZellbreite / 2);
    EXPECT_GE(f.Y, 500 - kZellhoehe / 2);
    EXPECT_LE(f.Y, 19500 + kZellhoehe / 2);
    for (int a = 0; a < 2; ++a) {
      const Punkt3D& z = Flugplaetze[a].Flugplatzzentrum;
      EXPECT_GE(std::hypot(f.X - z.x, f.Y - z.y), 5000 - kZellbreite) << "airfield " << a;
    }
    EXPECT_FLOAT_EQ(f.Z, GelaendeHoehe(f.X, f.Y));
    for (const auto& ecke : f.Ecken) EXPECT_LT(std::fabs(ecke[2] - f.Z), 5.0f);
    EXPECT_NEAR(f.Ecken[2][0] - f.Ecken[0][0], 200.0f, 0.01f);
    EXPECT_NEAR(f.Ecken[2][1] - f.Ecken[0][1], 200.0f, 0.01f);
    EXPECT_EQ(f.Modell, -1);  // no models read
    EXPECT_FLOAT_EQ(f.Abstand, std::hypot(f.X - FlugzeugX, f.Y - FlugzeugY));
    if (naechste == 0 || f.Abstand < Landeflaechen[naechste].Abstand) naechste = i;
  }
  EXPECT_EQ(NaechsteNotlandeflaeche, naechste);
  // The cells of other objects stay theirs; the fields not placed stay empty and unused.
  for (auto [c, r] : belegt) EXPECT_EQ(ZellobjektindexBei(c, r), 7);
  EXPECT_FALSE(NotlandeplatzBenutzt(AnzahlNotlandeplaetze + 1));
  EXPECT_EQ(Landeflaechen[AnzahlNotlandeplaetze + 1].Ecken[2][0], 0.0f);
  // The ridge holds no field, and the runway area was built at the end.
  for (int32_t i = 1; i <= AnzahlNotlandeplaetze; ++i) EXPECT_LT(Landeflaechen[i].X, 15000 + 150);
  EXPECT_FLOAT_EQ(Landeflaechen[0].X, 4000);

  // The same seed gives the same fields.
  const LandeflaecheTyp erstes = Landeflaechen[1];
  const int32_t anzahl = AnzahlNotlandeplaetze;
  std::fill(Zellobjektindex.begin(), Zellobjektindex.end(), 0);
  for (auto [c, r] : belegt) *ZellobjektindexEintrag(c, r) = 7;
  RandSeed = 4711;
  ErzeugeNotlandeplaetze();
  EXPECT_EQ(AnzahlNotlandeplaetze, anzahl);
  EXPECT_EQ(Landeflaechen[1].X, erstes.X);
  EXPECT_EQ(Landeflaechen[1].Y, erstes.Y);
}

TEST_F(LandeflaechenTest, ALandscapeWithoutRoomPlacesNoFieldAndJudgesNone) {
  // Every point lies within 5000 m of the one airfield.
  SetzeLandschaftsgrenzen(0.0f, 6000.0f, 0.0f, 6000.0f);
  setzeFlugplatz(0, 3000, 3000);
  Flugplaetze[0].Flugplatzzentrum = {3000, 3000, kGelaende};
  NaechsteNotlandeflaeche = 1;
  ErzeugeNotlandeplaetze();
  EXPECT_EQ(AnzahlNotlandeplaetze, 0);
  EXPECT_EQ(NaechsteNotlandeflaeche, 1);
  EXPECT_FALSE(NotlandeplatzBenutzt(NaechsteNotlandeflaeche));
  EXPECT_FALSE(NotlandeplatzBenutzt(0));
  EXPECT_FALSE(NotlandeplatzBenutzt(kLandeflaechenMax));
}

TEST_F(LandeflaechenTest, OutlinePointsAreRaisedByTheHeightRule) {
  // The marker area's first three sides follow the glider's height, the fourth the eye's.
  setzeFlugplatz(0, 20000, 20000);
  BaueLandebahnFlaeche(0);
  struct Fall {
    bool drei, vierte;
    float z13, z4;  // m above the ground
  };
  const Fall faelle[] = {{true, true, 1.0f, 1.0f}, {false, false, 0.15f, 0.15f}, {true, false, 1.0f, 0.15f}};
  for (const Fall& f : faelle) {
    const auto p = Umrisspunkte(Anflugpunkte, f.drei, f.vierte);
    EXPECT_FLOAT_EQ(p[0].z, kGelaende - f.z13);
    EXPECT_FLOAT_EQ(p[29].z, kGelaende - f.z13);
    EXPECT_FLOAT_EQ(p[30].z, kGelaende - f.z4);
    EXPECT_FLOAT_EQ(p[39].z, kGelaende - f.z4);
  }
  // Ten points per side from each corner towards the next.
  const auto p = Umrisspunkte(Anflugpunkte, false, false);
  EXPECT_FLOAT_EQ(p[10].x, Anflugpunkte.Ecken[1][0]);
  EXPECT_NEAR(p[15].y, (Anflugpunkte.Ecken[1][1] + Anflugpunkte.Ecken[2][1]) / 2, 0.01f);
}

TEST_F(LandeflaechenTest, CircuitMarkersAlongASyntheticRoute) {
  // Right-hand circuit flown north on the downwind leg, east on the base leg, south on final:
  // route points 8..13, each quarter circle of radius 300 m.
  const Punkt3D p[6] = {{0, 0, -400},       {0, -1000, -400},     {300, -1300, -380},
                        {1000, -1300, -380}, {1300, -1000, -360}, {1300, 0, -310}};
  const float kurs[6] = {0, 0, 1.5706806f, 1.5706806f, 3.1413613f, 3.1413613f};
  for (int32_t seite : {1, 0}) {
    SCOPED_TRACE(seite);
    const auto m = Platzrundenmarken(p, kurs, seite);
    struct Erwartet {
      int i;
      float x, y, z, gier;
    };
    const float w = 0.2617801f;
    const Erwartet erwartet[] = {
        {0, 0, 0, -390, 0},                                          // downwind, start
        {5, 0, -500, -390, 0},                                       // downwind, middle
        {10, 0, -1000, -390, 0},                                     // downwind, end
        {13, 300 - 212.13f, -1000 - 212.13f, -380, 3 * w},          // first turn, 45 degrees
        {16, 300, -1300, -370, 1.5706806f},                          // base leg, start
        {20, 1000, -1300, -370, 1.5706806f},                         // base leg, end
        {23, 1000 + 212.13f, -1300 + 87.87f, -360, 1.5706806f + 3 * w},  // second turn
        {26, 1300, -1000, -350, 3.1413613f},                         // final, start
        {36, 1300, 0, -300, 3.1413613f},                             // final, end
    };
    for (const Erwartet& e : erwartet) {
      EXPECT_NEAR(m[e.i].x, e.x, 0.5f) << "marker " << e.i;
      EXPECT_NEAR(m[e.i].y, e.y, 0.5f) << "marker " << e.i;
      EXPECT_NEAR(m[e.i].z, e.z, 0.01f) << "marker " << e.i;
      EXPECT_NEAR(m[e.i].gier, e.gier, 1e-5f) << "marker " << e.i;
    }
  }
  // A left-hand circuit turns the other way: the first turn's quarter circle lies to the west.
  const auto links = Platzrundenmarken(p, kurs, -1);
  EXPECT_NEAR(links[13].x, -300 + 212.13f, 0.5f);
  EXPECT_NEAR(links[13].gier, -3 * 0.2617801f, 1e-5f);
}

}  // namespace
